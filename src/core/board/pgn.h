#pragma once

#include "board/traekdata.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;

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
    // The commands its comments carried ([%clk], and others kept as they
    // stood), written back at the head of its first comment.
    TTraekdata data;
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

// The games of a PGN file one at a time, as `laes(afkod(bytes))` gives them,
// holding no more of the file than the game being read: the monthly files
// of the game sites run to tens of gigabytes. A file packed with gzip or
// zstd is unpacked as it is read, known by its first bytes whatever its
// name. A file with a byte-order mark is read in that encoding throughout;
// without one each game is taken as UTF-8 when it is valid UTF-8, else as
// Latin-1, so a file of games from several sources reads too.
class TPgnLaeser
{
public:
    // The file at `sti`.
    explicit TPgnLaeser(const QString& sti);
    // A device open for reading (a pipe, standard input); it must outlive
    // the reader and block until it has data. The text goes to the parser
    // in pieces of about `stykke` bytes: whole lines where they are not
    // longer, a game's lines together where they fit. Where the pieces are
    // cut changes no game of a file in one encoding; in a file without a
    // byte-order mark each piece is UTF-8 or Latin-1 on its own.
    explicit TPgnLaeser(QIODevice* enhed, qsizetype stykke = standardStykke);
    ~TPgnLaeser();
    TPgnLaeser(const TPgnLaeser&) = delete;
    TPgnLaeser& operator=(const TPgnLaeser&) = delete;

    // The next game, or false when there is none: at the end of the file, or
    // when the file cannot be opened or read on (`fejl` then says why).
    // A game that a fault of the file cut short is not given.
    bool naeste(TPgnParti& spil);
    // Why the reading stopped before the end of the file, as a Danish
    // sentence ("Filen er ikke en gyldig zstd-fil: ..."); empty when all of
    // it was read or it has not stopped yet.
    QString fejl() const;
    // How far into the file the reading has come and how long the file is,
    // in bytes as they lie on the disk (packed, when packed); both -1 for
    // a pipe.
    qint64 position() const;
    qint64 stoerrelse() const;

    // A game longer than this is passed over with its fault set, so that a
    // broken file cannot fill the memory with one game that never ends.
    static constexpr qsizetype maksTegnIEtSpil = qsizetype(1) << 21;
    static constexpr qsizetype standardStykke = qsizetype(1) << 20;

private:
    struct TData;
    std::unique_ptr<TData> d;
};

// "[Name \"" at the start of a line: the look of a tag, which ends an open
// comment when read.
bool erMaerkelinje(QStringView linje);
// A comment with a blank put before every line but the first that looks like
// a tag, so that written in braces it stays text.
QString vaernKommentar(const QString& kommentar);

// Writes a tag value with the escapes PGN asks for.
QString tagVaerdi(const QString& vaerdi);
// A tag's value as one line: line breaks in it become blanks, as the value
// is written.
QString tagLinje(const QString& vaerdi);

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
