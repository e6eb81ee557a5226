#pragma once

// Judging a whole game with an engine's evaluations: which half-moves threw
// away more than a pawn, and what was better. The engine work (a search of
// the position before and after each half-move, TMotor::soeg) is the
// caller's; this is the pure judgement, so it can be tested without one.

#include "motor/uci.h"

#include <QList>
#include <QString>

namespace partitjek {

// One half-move of the game with the evaluations around it, both from
// White's view (uci::hvidsSyn), as TMotor's results give them.
struct THalvtraek
{
    TSynsvinkel side = hvid;  // who made it
    QString spillet;          // the half-move made, as the move list writes it ("Sg1-f3")
    uci::TScore foer;         // the position before it
    QString bedste;           // the engine's best half-move there, the same notation
    uci::TScore efter;        // the position after it
};

// A half-move that lost more than `graense`.
struct TFejltraek
{
    int indeks = -1;  // its place in the list given
    // Hundredths of a pawn lost, with scores clamped (a won or lost game
    // counts as 10 pawns); a mate given up in a game still won may lose little.
    int tab = 0;
    QString maerke;   // the mark to set: "?"
    // The comment to add, short and Danish: "Bedre: Sg1-f3 (+0,8). Taber
    // 2,3 bønder.", "Overser mat i 2.", "Tillader mat i 3."
    QString kommentar;
};

// A loss above this, in hundredths of a pawn, is marked.
constexpr int graense = 100;
// Scores beyond ±10 pawns and mates count as ±10 pawns: between two won
// positions nothing is lost, and a lost position that stays lost is no
// fault of the half-move.
constexpr int loft = 1000;

// The half-moves that lost more than `graense` for their side, in order.
// A forced mate given up (a mate for the mover before, none after) is always
// one; a mate allowed counts as the loss down to -10 pawns. A half-move the
// engine itself named best is never one: the difference is its own search's.
// Half-moves without both evaluations are passed over.
QList<TFejltraek> fejltraek(const QList<THalvtraek>& parti);

} // namespace partitjek
