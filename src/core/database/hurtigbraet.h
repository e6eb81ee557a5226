#pragma once

#include "board/skaktyper.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>

struct TTraek;

namespace database {

// A half-move as the index keeps it, two bytes: from-square, to-square and
// the piece a pawn becomes (0 none, 1 knight, 2 bishop, 3 rook, 4 queen).
// A square is 8 * (rank - 1) + (file - 1): a1 = 0, h1 = 7, h8 = 63.
using TKode = quint16;
TKode kod(const TTraek& t);
TTraek afkod(TKode k);

// A position for searching many games fast: one byte a square (White's
// pieces 1 to 6 for pawn, knight, bishop, rook, queen, king; Black's the
// same negative), the side to move, the castling rights and the
// en-passant file. Half-moves are taken as given, from games the rules have
// checked: nothing is asked, only done.
//
// The key is the same exactly when two positions count as the same for
// repetition: the same pieces on the same squares, the same side to move,
// the same castling rights, and an en-passant capture only where one can
// legally be made (a double step beside no pawn that may take it gives the
// position without it).
class THurtigbraet
{
public:
    // The normal start, White to move.
    THurtigbraet();
    // The squares, side to move, castling rights (from the moved flags, as a
    // FEN writes them) and en-passant square of a board of the rules.
    THurtigbraet(const TskakF& felter, TSynsvinkel tur, int epX = 0);

    void udfoer(TKode k);
    quint64 noegle() const { return m_noegle; }
    bool hvidITraek() const { return m_hvid; }
    std::int8_t brik(int felt) const { return m_felt[size_t(felt)]; }
    // The pieces of each kind and colour, as [colour][kind 1..6]; for
    // filters that pass over games which can no longer reach a position.
    const std::array<std::array<std::int8_t, 7>, 2>& materiale() const { return m_materiale; }
    // The men on the board, and per side the files whose pawn still stands
    // on its first square (bit 0 the a-file): kept as the board changes, as
    // the search asks them after every half-move of every game.
    int antalBrikker() const { return m_antal; }
    quint8 hjemmebonder(bool hvid) const { return m_hjemme[hvid ? 0 : 1]; }

    // The position as text, for tests and reports: the FEN's first three
    // fields and the en-passant square when a capture there is legal.
    QString tekst() const;

private:
    std::array<std::int8_t, 64> m_felt{};
    std::array<std::array<std::int8_t, 7>, 2> m_materiale{};
    bool m_hvid = true;
    quint8 m_rokade = 0;  // bits: K, Q, k, q
    int m_epFil = -1;     // the file a pawn just passed over, or -1
    int m_antal = 0;
    quint8 m_hjemme[2] = {0, 0};
    quint64 m_brikNoegle = 0;
    quint64 m_noegle = 0;

    void saet(int felt, std::int8_t brik);
    void fjern(int felt);
    bool angrebet(int felt, bool afHvid) const;
    // The en-passant file when a capture on it is legal, else -1.
    int lovligEpFil() const;
    quint64 beregnNoegle() const;
};

} // namespace database
