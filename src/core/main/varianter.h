#pragma once

#include "board/skaktyper.h"
#include "board/traekdata.h"

#include <QList>
#include <QString>
#include <QStringList>

// Side lines in the game text. A game file has one notation line (the main
// line) and one comment per half-move, so a side line is kept in the comment
// of the half-move it replaces, as lines at the comment's head:
//
//   [Variant "12. ..., Sg8-f6 13. e4-e5 {Skarpt} (13. d2-d4, d7-d5) 13. ..., Sf6-d5"]
//   [NAG "$14"]
//   [Ur "1:29:30"]
//   [PGN "[\x25emt 0:00:05]"]
//
//   The user's own comment.
//
// Read by a program that knows nothing of side lines, that is comment text
// in Danish notation. Only a head of such lines, each written exactly so and
// followed by an empty line or the end, is taken apart; a user's comment
// that would read as one keeps a blank in front, so it stays text.
//
// Inside a line: a half-move as the notation line writes it (marks as its
// suffix), its move number optional ("13." before White's, "13. ...," before
// Black's, a comma between the two), "$n" for a glyph other than the marks,
// a comment in braces after a half-move (or before the line's first), and a
// nested line in parentheses after the half-move it replaces. In a comment
// "\\" is a backslash, "\}" a brace and "\n" a line break. A half-move's
// data stand at the head of its comment as PGN's commands ("[%clk 0:02:59]").
namespace varianter {

struct TLinjetraek;
using TLinje = QList<TLinjetraek>;

// One half-move of a side line as written.
struct TLinjetraek
{
    QString notation;      // with its marks: "Sg1-f3!?"
    QList<int> nag;        // glyphs beyond the marks ($7 and up)
    QString forkommentar;  // before the half-move (a line's first)
    QString kommentar;     // after it
    TTraekdata data;
    QList<TLinje> varianter;  // lines that replace this half-move
};
bool operator==(const TLinjetraek& a, const TLinjetraek& b);
bool operator==(const TLinje& a, const TLinje& b);

// A half-move's comment taken apart.
struct TDele
{
    QList<TLinje> varianter;  // lines that replace the half-move
    QList<int> nag;
    QString kommentar;  // the user's own
    TTraekdata data;
};
bool operator==(const TDele& a, const TDele& b);

// Splits a comment. A head line named Variant whose text cannot be read is
// left out, and its reason is added to `fejl`.
TDele del(const QString& kommentar, QStringList* fejl = nullptr);
// The comment with its head. `nummer` and `side` are those of the half-move
// the lines replace, as the notation line numbers it.
QString saml(const TDele& d, int nummer, TSynsvinkel side);

// A line as its text, numbered from the half-move `nummer` of `side`.
QString skrivLinje(const TLinje& l, int nummer, TSynsvinkel side);
// Reads a line's text; false, with the reason, when it cannot be read.
bool laesLinje(const QString& tekst, TLinje& l, QString* fejl = nullptr);

// "$14 $18" and back; a glyph outside 0 to 255 is passed over.
QString nagTekst(const QList<int>& nag);
QList<int> laesNag(const QString& tekst);

} // namespace varianter
