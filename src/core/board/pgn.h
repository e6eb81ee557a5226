#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Portable Game Notation as other chess programs write it: tag pairs, then
// the moves in Standard Algebraic Notation with comments, annotation glyphs
// and variations. This reads the file into its games without judging the
// moves; the rules judge them when a game is taken into the program.
namespace pgn {

struct TPgnTraek
{
    QString san;        // as written, without number and marks
    QString maerker;    // "!", "?", "!?" ... from suffixes and NAGs $1 to $6
    QList<int> nag;     // the other glyphs, $0 and $7 to $255, in order
    QStringList kommentarer;  // the comments after the half-move, one per brace pair
    // Comments before the half-move; only a variation's first keeps them
    // (in the main line they belong to the half-move before).
    QString forkommentar;
    // The variations that replace this half-move, in order.
    QList<QList<TPgnTraek>> varianter;
};

// The mark a glyph $1 to $6 stands for ("!", "?", "!!", "??", "!?", "?!"),
// else empty.
QString nagTilMaerke(int nag);

struct TPgnParti
{
    QList<QPair<QString, QString>> tags;
    QString startkommentar;  // comments before the first half-move
    QList<TPgnTraek> traek;
    QString resultat = QStringLiteral("*");  // the result that ends the moves
    int varianter = 0;                        // variations passed over (one before any half-move)
    int ukendteNag = 0;                       // glyphs passed over (one before any half-move)
    int linje = 1;                            // line of the file where the game starts
    QString fejl;                             // why the game's text cannot be read, or empty
    QStringList noter;                        // what the reader repaired or passed over, in words

    QString tag(const QString& navn) const;
};

// Decodes the bytes of a PGN file: a byte-order mark decides, then valid
// UTF-8, else Latin-1, so any file reads.
QString afkod(const QByteArray& bytes);

// The games of a PGN text, in order. A game whose text is broken (an open
// comment or variation, a tag that does not close) comes back with `fejl`
// set; the games around it are read all the same.
QList<TPgnParti> laes(const QString& tekst);

// "[Name \"" at the start of a line: the look of a tag, which ends an open
// comment when read.
bool erMaerkelinje(QStringView linje);
// A comment with a blank put before every line but the first that looks like
// a tag, so that written in braces it stays text.
QString vaernKommentar(const QString& kommentar);

// Writes a tag value with the escapes PGN asks for.
QString tagVaerdi(const QString& vaerdi);

// The text of one game: the tags in the order given, an empty line, the
// moves wrapped before 80 characters, the result, an empty line.
// The first half-move is White's unless `sortBegynder`.
// `slutkommentar` stands last, before the result. The moves are numbered
// from `foersteNummer`, the move number of the game's start. Variations are
// written in parentheses after the half-move they replace, to any depth.
QString skriv(const QList<QPair<QString, QString>>& tags, const QString& startkommentar,
              const QList<TPgnTraek>& traek, bool sortBegynder, const QString& resultat,
              const QString& slutkommentar = QString(), int foersteNummer = 1);

} // namespace pgn
