#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What a half-move carries beside its notation and comment: the clock time
// the mover had left after it, and the commands of other programs that
// stood in its PGN comment ("[%emt 0:00:05]"), kept as they stood so they
// go back out with the game. None of it is the user's text: the comment
// panel does not show it.
struct TTraekdata
{
    qint64 urMs = -1;        // the mover's clock after the half-move; -1: not recorded
    QStringList kommandoer;  // unknown or unreadable "[%...]" commands, verbatim

    bool tom() const { return urMs < 0 && kommandoer.isEmpty(); }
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

// Takes the "[%...]" commands out of a PGN comment: a readable [%clk] gives
// the clock time (the first one; later ones are kept as commands), every
// other command (an unknown one, a [%clk] that cannot be read) is kept
// verbatim in `kommandoer`. Returns the rest of the comment, trimmed. Taking
// a command out may join the halves of another around it, so it repeats
// until none is left: what is returned holds no command.
QString udtag(const QString& kommentar, TTraekdata& d);
// The commands as PGN writes them at the head of a comment: "[%clk 0:02:59]"
// then the kept ones; empty when there are none.
QString pgnTekst(const TTraekdata& d);

} // namespace traekdata
