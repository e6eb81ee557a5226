#pragma once

#include <QString>
#include <QStringList>

// The opening book's lists: pairs of a move line ("1. e2-e4, c7-c5") and the
// opening's name. Lookups and insertion read only the move lines (the even
// positions), so a name never matches and a pair is never split.
namespace aabningsbog {

// The suggestions for the moves so far: for every move line beginning with
// `moves` (folding A-Z), its name and then the line itself.
QStringList forslag(const QStringList& liste, const QString& moves);

// Inserts the pair in front of the first move line that contains the longest
// beginning of the move line; an empty list takes it at the end. The index of
// the inserted move line, or -1 when the line is already in the list (or
// there is no place for it).
qsizetype indfoer(QStringList& liste, const QString& traek, const QString& navn);

} // namespace aabningsbog
