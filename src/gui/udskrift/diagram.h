#pragma once

#include "board/skaktyper.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <memory>

class QPainter;
class TKnude;
class TMusElement;
class TSpil;

// Pictures of a position as the board shows it: its colours, piece set,
// side at the bottom, coordinates, and the arrows and coloured squares of
// the half-move, without the marks of play (the last half-move, the legal
// squares). For a file (PNG at a chosen size, SVG), the clipboard and the
// printed game.
namespace diagram {

// A copy of the board's look showing the node `knude` of `spil`, at `side`
// pixels a side (ten squares: the board and its frame).
std::unique_ptr<TMusElement> braet(const TMusElement& forbillede, TSpil* spil, int side);

QImage billede(const TMusElement& forbillede, TSpil* spil, int side);
QByteArray svg(const TMusElement& forbillede, TSpil* spil, int side);
// Into a printed page: drawn as vectors where the device takes them.
void tegn(QPainter& p, const QRectF& maal, const TMusElement& forbillede, TSpil* spil);

} // namespace diagram
