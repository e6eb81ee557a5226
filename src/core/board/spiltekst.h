#pragma once

#include "board/skaktyper.h"

#include <QStringList>

// The game text: one notation line with every half-move, then one record per
// comment ("%H12%Et stærkt træk%"). Writing and parsing need no window.
namespace spiltekst {

// The notation line of the whole history.
QString notationslinje(const QList<skakmoves>& hvide, const QList<skakmoves>& sorte);
// The comment records, one line per line of text.
QStringList kommentarlinjer(const QList<skakmoves>& hvide, const QList<skakmoves>& sorte);
// The notation line cut after White's (aTur hvid) or Black's half-move of
// move aCount.
QString getMoves(const QList<skakmoves>& hvide, const QList<skakmoves>& sorte, TSynsvinkel aTur, int aCount);

// The notation text of a memo: its lines joined up to the first comment
// record. Empty lines on the way are taken out of `linjer`.
QString samlNotation(QStringList& linjer);

// Splits a notation text into half-moves and decodes their squares and
// actions. False when a half-move cannot be decoded; the history then holds
// what was read, and entries from the failing one on are not decoded.
bool laesTraek(const QString& tekst, QList<skakmoves>& hvide, QList<skakmoves>& sorte);

// Puts the comment records of a text into the history. A record whose side
// or index has no entry is passed over; a record that cannot be read stops
// the reading with false.
bool laesKommentarer(const QString& tekst, QList<skakmoves>& hvide, QList<skakmoves>& sorte);

// Decodes one half-move; false when its squares are not on the board.
bool afkod(skakmoves& e, bool hvidTraek);

} // namespace spiltekst
