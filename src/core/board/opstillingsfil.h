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

// A rectangle with exclusive right and bottom edges.
struct TRekt
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const TRekt&) const = default;
};

// What each record also holds of the board that wrote it: the square's
// pixel rectangle and its colour at the last paint. Nothing reads them; a
// file written without a board holds zeros there, as the converter's always
// did.
struct TFeltgrafik
{
    std::array<TRekt, 64> R{};
    std::array<TColor, 64> farve{};
};

QByteArray tilBytes(const TskakF& felter, const TFeltgrafik& grafik = {});

// Reads the first 2304 bytes. A file that is shorter, or whose bytes cannot
// be a position (a colour above 2, a square name that is not the square's),
// is refused with a Danish reason and `felter` is left untouched.
bool fraBytes(const QByteArray& bytes, TskakF& felter, QString* fejl = nullptr);

} // namespace opstillingsfil
