#pragma once

#include "board/fen.h"
#include "board/pgn.h"
#include "board/skaktyper.h"
#include "board/stilling.h"
#include "main/spilfilnavn.h"

#include <QStringList>

// PGN tags as name/value pairs, in the order they were read.
using TMaerker = QList<QPair<QString, QString>>;

// A whole game as the program keeps it (the history with its notations,
// comments and marks, the game data of its file name, the PGN tags its name
// cannot hold, and the position it starts from), and its ways to and from
// game text and PGN. No window: the main window and the converter share it.
struct TParti
{
    spilfilnavn::TPartidata data;
    // Tags beyond the file name's fields (Event, Site, the full Date, ECO,
    // ratings ...), and White, Black or Opening when the file name had to
    // shorten them. The game text keeps them at the head of the comment on
    // the starting position; moveSort[0].kommentar is then the user's own.
    TMaerker maerker;
    bool fraOpstilling = false;
    fen::TFen start;  // the position, when fraOpstilling
    QList<skakmoves> moveHvid = QList<skakmoves>(1);
    QList<skakmoves> moveSort = QList<skakmoves>(1);
};

// What went wrong with one half-move.
struct TTraekfejl
{
    int traek = 0;  // move number as the program counts it
    TSynsvinkel side = hvid;
    QString traekTekst;  // the half-move as written
    QString grund;       // "ulovligt træk", "tvetydigt træk", ...

    // "træk 23: ulovligt træk Sg1xe5"
    QString tekst() const;
};

namespace parti {

// Reads a game text (the lines of a game file). False when the text cannot
// be read as game text; `fejl` then names the half-move where it stops.
bool fraSpiltekst(const QStringList& linjer, TParti& p, TTraekfejl* fejl = nullptr);
// The lines of a game file.
QStringList tilSpiltekst(const TParti& p);

// Replays the game through the rules: true when every half-move is legal;
// otherwise the first that is not. `antal` gets the half-moves that were
// legal. Half-moves written after a recorded result are counted in
// `efterResultat`; they are never replayed.
bool kontroller(const TParti& p, TTraekfejl* fejl = nullptr, int* antal = nullptr, int* efterResultat = nullptr);

// The game as PGN: the seven tags from the game data and the kept tags (the
// kept Date, White, Black and Opening while the game data still agree with
// them), then the other kept tags in their order (an opening as "Opening",
// a set-up start as "SetUp" and "FEN"), SAN with the marks as
// suffixes, the comments in braces, the result from the winner, a recorded
// resignation or draw, or mate. False with the first illegal half-move,
// since SAN cannot be written for it.
bool tilPgn(const TParti& p, QString& ud, TTraekfejl* fejl = nullptr, QStringList* advarsler = nullptr);

// Takes a PGN game into the program: every half-move through the rules.
// False with the half-move that stops it; `p` is then left as it was.
// The file name's opening is the Opening tag, else the ECO code.
// `advarsler` gets what was passed over (variations, other glyphs, "%").
bool fraPgn(const pgn::TPgnParti& g, TParti& p, TTraekfejl* fejl = nullptr, QStringList* advarsler = nullptr);

// A written half-move of the history: a recorded resignation or draw; the
// marks at the end of its notation ("e2-e4!?" -> "!?"); the squares it
// names as the rules take them, for the side `side`; and the piece letter
// it is written with ("K" for castling, "B" for a pawn).
bool erResultatpost(const skakmoves& e);
QString maerkerAf(const QString& notation);
TTraek traekAf(const skakmoves& e, TSynsvinkel side);
QChar skrevetBrik(const skakmoves& e);

// A tag as one line of a comment in the game text, [Name "value"] (in the
// value "\\" is a backslash, "\"" a quote and "\x25" a "%", which game text
// cannot hold; a line break becomes a blank), and back: only a line exactly
// as maerkelinje writes it reads as one.
QString maerkelinje(const QString& navn, const QString& vaerdi);
bool laesMaerkelinje(const QString& linje, QString& navn, QString& vaerdi);

// A text made fit for a field of a file name: "_", "." and characters no
// file name can hold become "-" or go, so the name still parses.
QString filnavnsfelt(const QString& tekst);

// The PGN result ("1-0", "0-1", "1/2-1/2", "*") of a game.
QString resultat(const TParti& p);

// The comment on the starting position as the game text holds it: one line
// [Name "value"] per tag, an empty line, then the user's comment. In a value
// "\\" is a backslash, "\"" a quote and "\x25" a "%", which game text cannot
// hold; a line break becomes a blank. A user's comment that would read as
// tags gets a blank in front.
QString startkommentar(const TMaerker& maerker, const QString& kommentar);
// Splits such a comment: the tag lines at its head, when every one of them
// is written as startkommentar writes it and the empty line or the end
// follows them; the rest is the user's comment.
void delStartkommentar(const QString& tekst, TMaerker& maerker, QString& kommentar);

} // namespace parti
