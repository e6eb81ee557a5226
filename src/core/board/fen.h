#pragma once

#include "board/spildata.h"

#include <QString>
#include <QStringList>

// Forsyth-Edwards Notation, the one-line position other chess programs
// exchange. Castling rights live in the program as the moved flags of the
// king's and rooks' squares; the en-passant square comes from the last
// half-move of the history.
namespace fen {

struct TFen
{
    TskakF felter;  // squares named, moved flags set from the castling rights
    TSynsvinkel tur = hvid;
    int epX = 0;  // 0: no en-passant square
    int epY = 0;
    int halvtraek = 0;
    int traeknummer = 1;
};

// Reads a FEN. Refused with a Danish reason, `ud` untouched, when a field
// cannot be read or the position cannot arise (kings, pawns on the edge
// ranks, rights without king and rook, an en-passant square without the
// pawn, the side not to move in check). The clock fields may be left out;
// a move number of 0, as many puzzle exports write it, is move 1.
// With `rettelser`, castling rights without their king and rook are
// dropped instead, and what was dropped is said there.
bool laes(const QString& tekst, TFen& ud, QString* fejl = nullptr, QStringList* rettelser = nullptr);

// The FEN of squares, side to move and the rest as given.
QString skriv(const TFen& f);

// "KQkq", a part of it, or "-", from the moved flags.
QString rokaderet(const TskakF& felter);

// The FEN of the position a game has reached: en-passant square and clock
// from the half-moves made before it. `epX`/`epY` and `halvtraekFoer` are
// the start position's own, used while no half-move has been made.
QString afSpil(const TSpildata& s, int epX = 0, int epY = 0, int halvtraekFoer = 0);

} // namespace fen
