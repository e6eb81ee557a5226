#pragma once

#include "board/skaktyper.h"

#include <QByteArray>
#include <QString>

// Position files (".rec"): the 64 square records a1, a2, ..., h8, 36 bytes
// each, little-endian, exactly as the program has always written them. The
// layout is spelt out field by field; the struct in memory is never dumped.
namespace opstillingsfil {

constexpr int postStoerrelse = 36;
constexpr int filStoerrelse = 64 * postStoerrelse;  // 2304

QByteArray tilBytes(const TskakF& felter);

// Reads the first 2304 bytes. A file that is shorter, or whose bytes cannot
// be a position (a colour above 2, a square name that is not the square's),
// is refused with a Danish reason and `felter` is left untouched.
bool fraBytes(const QByteArray& bytes, TskakF& felter, QString* fejl = nullptr);

} // namespace opstillingsfil
