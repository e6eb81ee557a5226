#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// Side to move, piece colour and viewpoint share one type: hvid (White), sort
// (Black) and ingen (none: an empty square; never a side or a viewpoint).
enum TSynsvinkel : std::uint8_t { hvid = 0, sort = 1, ingen = 2 };

// A colour as the program stores it: 0x00BBGGRR.
using TColor = std::uint32_t;

// One square. Position files carry these records with a fixed byte layout of
// their own; the layout of this struct in memory is never written anywhere.
struct skakfelter
{
    std::int32_t mCount = 0;      // a1 only: the move number of a stored position
    TSynsvinkel hvisTur = hvid;   // a1 only: the side to move of a stored position
    QString feltnavn;             // "a1" ... "h8"
    TSynsvinkel brikfarve = ingen;
    QChar briktype = u' ';        // "B", "D", "K", "L", "S", "T" or blank
    bool flyttet = false;         // a piece moved off or onto the square since the board was cleared
};

// The 64 squares, a1, a2, ..., a8, b1, ..., h8.
using TskakF = std::array<skakfelter, 64>;

// One half-move of the history.
struct skakmoves
{
    QString notation;
    QChar brik = u' ';
    std::int32_t fraX = 0;
    std::int32_t fraY = 0;
    std::int32_t tilX = 0;
    std::int32_t tilY = 0;
    QChar briktype = u' ';
    QChar briktypeSlaaet = u' ';
    QString action;
    QString kommentar;
    // The moved flags of all 64 squares just before this half-move was made
    // or replayed, so stepping back restores the castling rights of the
    // position reached. Kept in memory only; game files do not carry it.
    std::uint64_t flyttetFoer = 0;
    bool harFlyttetFoer = false;
};

// Square (x, y), both 1 to 8, is element (x - 1) * 8 + (y - 1).
constexpr int feltIndex(int x, int y)
{
    return (x - 1) * 8 + (y - 1);
}

constexpr bool paaBraettet(int x, int y)
{
    return x >= 1 && x <= 8 && y >= 1 && y <= 8;
}
