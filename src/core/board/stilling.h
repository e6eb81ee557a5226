#pragma once

#include "board/spildata.h"

#include <QList>
#include <QString>

// One half-move by its squares; `forvandling` is the program's letter of the
// piece a pawn becomes ("D", "T", "L", "S"), blank otherwise.
struct TTraek
{
    int fraX = 0;
    int fraY = 0;
    int tilX = 0;
    int tilY = 0;
    QChar forvandling = u' ';
    bool operator==(const TTraek&) const = default;
};

// A position with the board's own rules and history, and no window: games
// read from other programs are replayed through it, and it writes each
// half-move exactly as the board would have written it.
class TStilling : public TSpildata
{
public:
    // The start position, White to move at move 1.
    TStilling();

    // The squares of a position (as a position file or a FEN gives them),
    // with the side to move; the history starts empty at move 1, as a game
    // from a set-up position does.
    void saetFelter(const TskakF& felter, TSynsvinkel aTur);

    // Every legal half-move of the side to move; a promotion counts once per
    // piece it can become.
    QList<TTraek> lovligeTraek();
    bool erLovligt(const TTraek& t);
    // Makes a legal half-move through the board's own move path
    // (udfoerHalvtraek: notation with Danish letters, check "+", mate "++",
    // " ep"). False, and nothing changed, when the half-move is not legal.
    bool udfoer(const TTraek& t);
    // Makes a half-move already found legal in this very position (stepping
    // on through a game that was checked when it was read or played), by the
    // same move path without asking the rules again.
    void udfoerKendt(const TTraek& t);
    // Records a resignation or draw ("Opgivet" or "Remis") of the side to move.
    void udfoerResultat(const QString& tekst);
    // The side to move is in check / is mated / has no legal half-move.
    bool iSkak() const;
    bool erMat();
    bool ingenTraek();

    // The half-move in Standard Algebraic Notation with English letters,
    // disambiguated against the other legal half-moves, with "+" or "#".
    QString san(const TTraek& t);
    // Finds the legal half-move a SAN text names. False with a Danish reason
    // (unreadable, illegal or ambiguous) when there is none or more than one.
    bool fraSan(const QString& tekst, TTraek& t, QString* fejl = nullptr);

    // Finds the legal half-move a typed text names: the program's own long
    // notation ("e2-e4", "Sg1-f3", "e7-e8D", "0-0"), the Danish short form
    // ("Sf3", "exd5", "e8D", "0-0-0") or SAN with English letters ("Nf3",
    // "e8=Q", "O-O"). A promotion without a letter is found as a queen's,
    // with *medBogstav false, so the caller may ask. False with a Danish
    // reason (unreadable, illegal or ambiguous) otherwise.
    bool fraTekst(const QString& tekst, TTraek& t, bool* medBogstav = nullptr, QString* fejl = nullptr);

    // The en-passant square a FEN names ("-" style: x = 0 when none). Set by
    // a FEN; a half-move made clears it, as the history then answers.
    int epX = 0;
    int epY = 0;
    // Half-moves since the last capture or pawn move, before the history.
    int halvtraekFoer = 0;

    // Piece letters: "D" <-> "Q", "T" <-> "R", "L" <-> "B", "S" <-> "N",
    // "K" <-> "K"; the pawn, "B" in Danish, has no letter in SAN ("P" in FEN).
    static QChar engelskBogstav(QChar dansk);
    static QChar danskBogstav(QChar engelsk);

protected:
    void regelBesked(const QString&) override {}

private:
    bool reglerTillader(const TTraek& t);
    bool erEpSlag(const TTraek& t) const;
    QList<TTraek> kandidater(int tilX, int tilY, QChar type);
    // Every legal half-move, or (kunEt) stops at the first one found.
    QList<TTraek> samlTraek(bool kunEt);
};
