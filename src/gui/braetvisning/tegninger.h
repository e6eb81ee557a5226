#pragma once

#include <QColor>
#include <QRect>
#include <QStringList>

#include <functional>

class QPainter;

// Arrows and coloured squares on a board, as PGN's [%cal] and [%csl] give
// them ("Gd1h5", "Rd4"): green, red, blue and yellow, see-through so the
// pieces show. The board and the diagrams paint them alike.
namespace tegninger {

using TFeltRekt = std::function<QRect(int x, int y)>;

QColor farve(QChar bogstav);
// Under the pieces.
void tegnFelter(QPainter& p, const QStringList& felter, const TFeltRekt& rekt);
// Over the pieces; `F` is a square's side.
void tegnPile(QPainter& p, const QStringList& pile, const TFeltRekt& rekt, int F);

} // namespace tegninger
