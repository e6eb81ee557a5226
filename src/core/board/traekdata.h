#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// An evaluation of the position after a half-move, from White's side, as
// PGN's [%eval] gives it: hundredths of a pawn, or moves to a mate (below
// zero: Black mates), with the depth of the search when it was given.
struct TEval
{
    bool mat = false;
    int vaerdi = 0;
    int dybde = 0;
    bool operator==(const TEval&) const = default;
};

// What a half-move carries beside its notation and comment: the clock time
// the mover had left after it, the position's evaluation, the arrows and
// coloured squares drawn on it, and the commands of other programs that
// stood in its PGN comment ("[%emt 0:00:05]"), kept as they stood so they
// go back out with the game. None of it is the user's text: the comment
// panel does not show it.
struct TTraekdata
{
    qint64 urMs = -1;        // the mover's clock after the half-move; -1: not recorded
    std::optional<TEval> eval;
    QStringList pile;        // arrows as PGN's [%cal] writes them: "Gd1h5" (colour G, R, B or Y, from, to)
    QStringList felter;      // coloured squares as [%csl]: "Rd4"
    QStringList kommandoer;  // unknown or unreadable "[%...]" commands, verbatim

    bool tom() const { return urMs < 0 && !eval && pile.isEmpty() && felter.isEmpty() && kommandoer.isEmpty(); }
    bool operator==(const TTraekdata&) const = default;
};

namespace traekdata {

// A clock time as PGN's [%clk] writes it: "1:29:59", and the fraction of a
// second when there is one ("0:00:09.3", "0:02:58.523"), so nothing is lost.
QString tidTekst(qint64 ms);
// A clock time as a clock shows it: "1:29:59", with tenths under 20 seconds
// ("0:00:19.7"); a time below zero shows as 0.
QString urTekst(qint64 ms);
// Reads "h:mm:ss", "m:ss" or "s", each with an optional fraction of a second
// ("0:02:59.9"); false for anything else, a negative time or one beyond a
// thousand hours.
bool laesTid(QStringView tekst, qint64& ms);

// An evaluation as [%eval] writes it: "0.31", "-1.20", "#3", "#-2", with
// ",20" for the depth; and back.
QString evalTekst(const TEval& e);
bool laesEval(QStringView tekst, TEval& e);
// A list of arrows ("Gd1h5,Re7e5") or squares ("Rd4,Gf7") as [%cal] and
// [%csl] write them; false when one of them cannot be read.
bool laesPile(QStringView tekst, QStringList& pile);
bool laesFelter(QStringView tekst, QStringList& felter);

// An arrow or coloured square drawn again: the same squares in the same
// colour go, in another colour they take the new one, and new squares are
// added. `ny` is written as the lists hold it ("Gd1h5", "Rd4").
void skift(QStringList& liste, const QString& ny);
// "Gd1h5" for a colour letter and two squares (x and y 1 to 8), "Rd4" for
// one.
QString pil(QChar farve, int fraX, int fraY, int tilX, int tilY);
QString felt(QChar farve, int x, int y);

// Takes the "[%...]" commands out of a PGN comment: a readable [%clk] gives
// the clock time and a readable [%eval] the evaluation (the first of each;
// later ones are kept as commands), [%cal] and [%csl] add their arrows and
// squares, and every other command (an unknown one, one that cannot be
// read) is kept verbatim in `kommandoer`. Returns the rest of the comment, trimmed. Taking
// a command out may join the halves of another around it, so it repeats
// until none is left: what is returned holds no command.
QString udtag(const QString& kommentar, TTraekdata& d);
// The commands as PGN writes them at the head of a comment: "[%clk 0:02:59]",
// "[%eval 0.31]", "[%cal Gd1h5]", "[%csl Rd4]", then the kept ones; empty
// when there are none.
QString pgnTekst(const TTraekdata& d);

} // namespace traekdata
