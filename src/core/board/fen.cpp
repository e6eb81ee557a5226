/*
 * Converts between the board and FEN text. skriv writes a TFen. afSpil fills one from the game
 * data, working out the en passant square and the halfmove clock from the history. laes parses and
 * checks text into a TFen. Castling rights are kept as the moved flags of kings and rooks:
 * rokaderet reads them back, and laes sets them from the rights field. Piece letters go through
 * TStilling's letter conversion, with the pawn handled apart as P and B.
 */
#include "board/fen.h"

#include "board/stilling.h"

#include <QStringList>

namespace fen {

namespace {

QChar fenBogstav(const skakfelter& f)
{
    const QChar b = f.briktype == u'B' ? QChar(u'P') : TStilling::engelskBogstav(f.briktype);
    return f.brikfarve == sort ? b.toLower() : b;
}

// The side that moved last is the opposite of tur. With moveCount 5 and White to move, the last
// entry is moveSort[4]; with Black to move, it is moveHvid[5].
bool sidsteTraek(const TSpildata& s, const skakmoves*& e, TSynsvinkel& side, int& n)
{
    side = s.tur == sort ? hvid : sort;
    n = s.tur == sort ? s.moveCount : s.moveCount - 1;
    const QList<skakmoves>& h = side == hvid ? s.moveHvid : s.moveSort;
    e = n >= 1 && n < h.size() ? &h[n] : nullptr;
    return e && !e->notation.isEmpty();
}

// A pawn move is known by its piece or by notation that starts with a file letter, such as
// "e2-e4". "0-0" starts with a digit and does not count.
bool erBondetraek(const skakmoves& e)
{
    const QChar c = e.notation.isEmpty() ? QChar() : e.notation.at(0);
    return e.brik == u'B' || (c >= u'a' && c <= u'h');
}

} // namespace

QString rokaderet(const TskakF& felter)
{
    // A right needs the king on its start square and the rook in its corner, both of the right
    // colour and both unmoved. Rights are written in the order KQkq, and "-" is written when there
    // are none.
    const auto brik = [&](int x, int y, TSynsvinkel farve, QChar type) {
        const skakfelter& f = felter[size_t(feltIndex(x, y))];
        return f.brikfarve == farve && f.briktype == type && !f.flyttet;
    };
    QString ud;
    if (brik(5, 1, hvid, u'K')) {
        if (brik(8, 1, hvid, u'T'))
            ud += u'K';
        if (brik(1, 1, hvid, u'T'))
            ud += u'Q';
    }
    if (brik(5, 8, sort, u'K')) {
        if (brik(8, 8, sort, u'T'))
            ud += u'k';
        if (brik(1, 8, sort, u'T'))
            ud += u'q';
    }
    return ud.isEmpty() ? QStringLiteral("-") : ud;
}

QString skriv(const TFen& f)
{
    QString ud;
    // Ranks go 8 down to 1 and files a to h. A run of empty squares becomes a digit, so a rook on
    // a8 with the rest of the rank empty gives "r7".
    for (int y = 8; y >= 1; --y) {
        int tomme = 0;
        for (int x = 1; x <= 8; ++x) {
            const skakfelter& felt = f.felter[size_t(feltIndex(x, y))];
            // A square counts as empty if its letter is blank or it has no colour.
            if (felt.briktype.isSpace() || felt.brikfarve == ingen) {
                ++tomme;
                continue;
            }
            if (tomme)
                ud += QString::number(tomme);
            tomme = 0;
            ud += fenBogstav(felt);
        }
        if (tomme)
            ud += QString::number(tomme);
        if (y > 1)
            ud += u'/';
    }
    ud += f.tur == sort ? QStringLiteral(" b ") : QStringLiteral(" w ");
    ud += rokaderet(f.felter);
    ud += u' ';
    // A zero epX means no en passant square.
    ud += f.epX ? TSpildata::feltnavnFor(f.epX, f.epY) : QStringLiteral("-");
    ud += u' ' + QString::number(f.halvtraek) + u' ' + QString::number(f.traeknummer);
    return ud;
}

QString afSpil(const TSpildata& s, int epX, int epY, int halvtraekFoer)
{
    TFen f;
    f.felter = s.skakF;
    f.tur = s.tur == sort ? sort : hvid;
    f.traeknummer = qMax(1, s.moveCount);

    const skakmoves* e = nullptr;
    TSynsvinkel side;
    int n;
    // With no last half-move, the start position's own en passant square is used. Otherwise only a
    // two-square pawn step whose pawn still stands on its target gives a square, midway between
    // the two: e2-e4 gives e3.
    if (!sidsteTraek(s, e, side, n)) {
        f.epX = epX;
        f.epY = epY;
    } else if (erBondetraek(*e) && e->fraX == e->tilX && qAbs(e->fraY - e->tilY) == 2
               && paaBraettet(e->tilX, e->tilY)) {
        const skakfelter& bonde = s.felt(e->tilX, e->tilY);
        if (bonde.briktype == u'B' && bonde.brikfarve == side) {
            f.epX = e->tilX;
            f.epY = (e->fraY + e->tilY) / 2;
        }
    }

    // The clock counts back to the last capture or pawn move; a history that
    // starts before one carries the start position's own count on.
    int antal = 0;
    bool nulstillet = false;
    // The walk goes back one half-move at a time and stops at a pawn move or a capture.
    // Resignation and draw entries are passed over without counting.
    while (e && !e->notation.isEmpty()) {
        if (e->action == u"Opgivet" || e->action == u"Remis") {
            // not a half-move on the board
        } else if (erBondetraek(*e) || e->notation.contains(u'x')) {
            nulstillet = true;
            break;
        } else {
            ++antal;
        }
        // From Black the walk steps to White's move of the same number, and from White to Black's
        // move of the number before.
        if (side == sort) {
            side = hvid;
        } else {
            side = sort;
            --n;
        }
        const QList<skakmoves>& h = side == hvid ? s.moveHvid : s.moveSort;
        e = n >= 1 && n < h.size() ? &h[n] : nullptr;
    }
    // Three quiet half-moves after a start position whose clock was 4 give 7; with a reset found,
    // the start count is dropped.
    f.halvtraek = antal + (nulstillet ? 0 : halvtraekFoer);
    return skriv(f);
}

bool laes(const QString& tekst, TFen& ud, QString* fejl, QStringList* rettelser)
{
    // The reason is stored only if a pointer is given. ud is assigned only at the very end, so a
    // failure leaves it untouched.
    const auto afvis = [&](const QString& grund) {
        if (fejl)
            *fejl = grund;
        return false;
    };
    // simplified() joins runs of whitespace. The two clock fields may be left out.
    const QStringList dele = tekst.simplified().split(u' ', Qt::SkipEmptyParts);
    if (dele.size() < 4 || dele.size() > 6)
        return afvis(QStringLiteral("En FEN skal have 4 til 6 felter adskilt af mellemrum; her er der %1.")
                         .arg(dele.size()));

    TStilling tom;
    TFen f;
    // Copying TStilling's squares keeps their names and layout, and then every square is emptied.
    f.felter = tom.skakF;
    for (skakfelter& felt : f.felter) {
        felt.brikfarve = ingen;
        felt.briktype = u' ';
        felt.flyttet = false;
    }
    const QStringList raekker = dele[0].split(u'/');
    if (raekker.size() != 8)
        return afvis(QStringLiteral("Stillingen skal have 8 rækker adskilt af \"/\"; her er der %1.")
                         .arg(raekker.size()));
    int konger[2] = {0, 0};
    for (int i = 0; i < 8; ++i) {
        const int y = 8 - i;
        int x = 1;
        for (QChar c : raekker[i]) {
            // A digit skips empty squares, and x may reach exactly 9, one past h. In "4p3", x goes
            // 1 to 5, the pawn takes square 5, and the 3 brings x to 9.
            if (c >= u'1' && c <= u'8') {
                x += c.unicode() - u'0';
                if (x > 9)
                    return afvis(QStringLiteral("Række %1 har ikke 8 felter.").arg(y));
                continue;
            }
            const QChar stort = c.toUpper();
            const QChar type = stort == u'P' ? QChar(u'B') : TStilling::danskBogstav(stort);
            // An unknown letter gives a null type, and letters outside ASCII are rejected as well.
            if (type.isNull() || !c.isLetter() || c.unicode() > 127)
                return afvis(QStringLiteral("Tegnet \"%1\" i række %2 er ikke en brik.").arg(c).arg(y));
            if (x > 8)
                return afvis(QStringLiteral("Række %1 har ikke 8 felter.").arg(y));
            if (type == u'B' && (y == 1 || y == 8))
                return afvis(QStringLiteral("En bonde kan ikke stå på række %1.").arg(y));
            skakfelter& felt = f.felter[size_t(feltIndex(x, y))];
            felt.briktype = type;
            felt.brikfarve = c.isUpper() ? hvid : sort;
            if (type == u'K')
                ++konger[c.isUpper() ? 0 : 1];
            ++x;
        }
        if (x != 9)
            return afvis(QStringLiteral("Række %1 har ikke 8 felter.").arg(y));
    }
    // There must be exactly one king of each colour.
    if (konger[0] != 1 || konger[1] != 1)
        return afvis(QStringLiteral("Der skal være netop én hvid og én sort konge."));

    if (dele[1] != u"w" && dele[1] != u"b")
        return afvis(QStringLiteral("Hvem der er i trækket skal skrives \"w\" eller \"b\", ikke \"%1\".").arg(dele[1]));
    f.tur = dele[1] == u"w" ? hvid : sort;

    const QString& ret = dele[2];
    bool har[4] = {false, false, false, false};  // K Q k q
    // Each of K, Q, k and q may appear once, in any order.
    if (ret != u"-") {
        for (QChar c : ret) {
            const int i = QStringLiteral("KQkq").indexOf(c);
            if (i < 0 || har[i])
                return afvis(QStringLiteral("Rokaderettighederne \"%1\" kan ikke læses.").arg(ret));
            har[i] = true;
        }
    }
    const auto brik = [&](int x, int y, TSynsvinkel farve, QChar type) {
        const skakfelter& felt = f.felter[size_t(feltIndex(x, y))];
        return felt.brikfarve == farve && felt.briktype == type;
    };
    QString stroeget;
    // Index 0 is K (white h-rook), 1 is Q (white a-rook), 2 is k and 3 is q. Without a corrections
    // list a right that does not fit fails the parse; with one, the right is dropped and noted.
    for (int i = 0; i < 4; ++i) {
        const TSynsvinkel farve = i < 2 ? hvid : sort;
        const int r = farve == hvid ? 1 : 8;
        const int taarnX = i % 2 == 0 ? 8 : 1;
        if (har[i] && !(brik(5, r, farve, u'K') && brik(taarnX, r, farve, u'T'))) {
            if (!rettelser)
                return afvis(QStringLiteral("Rokaderetten \"%1\" passer ikke til stillingen: konge eller tårn står "
                                            "ikke på sit udgangsfelt.")
                                 .arg(QStringLiteral("KQkq").at(i)));
            // Exports of studies and puzzles often keep the rights of the
            // game they came from; such a right can never be used.
            har[i] = false;
            stroeget += QStringLiteral("KQkq").at(i);
        }
    }
    for (int i = 0; i < 4; ++i) {
        const TSynsvinkel farve = i < 2 ? hvid : sort;
        const int r = farve == hvid ? 1 : 8;
        const int taarnX = i % 2 == 0 ? 8 : 1;
        // A right that is gone is the moved flag of its rook; with both gone
        // the king counts as moved too.
        if (!har[i])
            f.felter[size_t(feltIndex(taarnX, r))].flyttet = true;
        // i - i % 2 is the side's first index, 0 or 2. With "Kq", White's a-rook and Black's
        // h-rook count as moved, but neither king does; with "-", all four rooks and both kings
        // do.
        if (!har[i - i % 2] && !har[i - i % 2 + 1])
            f.felter[size_t(feltIndex(5, r))].flyttet = true;
    }

    const QString& ep = dele[3];
    if (ep != u"-") {
        const int x = ep.size() == 2 ? TSpildata::bogstavTilKolonne(ep.at(0)) : 0;
        const int y = ep.size() == 2 ? ep.at(1).unicode() - u'0' : 0;
        const int raekke = f.tur == hvid ? 6 : 3;
        const int bondeY = f.tur == hvid ? 5 : 4;
        const int fraY = f.tur == hvid ? 7 : 2;
        const TSynsvinkel modpart = f.tur == hvid ? sort : hvid;
        const auto tomt = [&](int fx, int fy) { return f.felter[size_t(feltIndex(fx, fy))].briktype.isSpace(); };
        // The square must be on rank 6 with White to move (3 with Black to move). An enemy pawn
        // must stand just beyond it, and both the square and the pawn's start square must be
        // empty. For example, with White to move "d6" needs a black pawn on d5 and empty d6 and
        // d7.
        if (x == 0 || y != raekke || !brik(x, bondeY, modpart, u'B') || !tomt(x, y) || !tomt(x, fraY))
            return afvis(QStringLiteral("En passant-feltet \"%1\" passer ikke til stillingen.").arg(ep));
        f.epX = x;
        f.epY = y;
    }

    bool ok = true;
    // A missing clock field keeps the TFen default.
    if (dele.size() >= 5) {
        f.halvtraek = dele[4].toInt(&ok);
        if (!ok || f.halvtraek < 0 || f.halvtraek > 9999)
            return afvis(QStringLiteral("Halvtrækstælleren \"%1\" skal være et tal fra 0 til 9999.").arg(dele[4]));
    }
    if (dele.size() >= 6) {
        f.traeknummer = dele[5].toInt(&ok);
        if (!ok || f.traeknummer < 0 || f.traeknummer > 9999)
            return afvis(QStringLiteral("Træknummeret \"%1\" skal være et tal fra 1 til 9999.").arg(dele[5]));
        // A move number of 0 is accepted and raised to 1.
        f.traeknummer = qMax(1, f.traeknummer);
    }

    TStilling s;
    // The position is set up so that iSkak tests the side not to move, and a check on that side
    // fails the parse.
    s.saetFelter(f.felter, f.tur == hvid ? sort : hvid);
    if (s.iSkak())
        return afvis(QStringLiteral("Den side, der ikke er i trækket, står i skak."));
    // Corrections are reported only once every check has passed, with singular or plural wording.
    if (rettelser && !stroeget.isEmpty())
        *rettelser << (stroeget.size() == 1 ? QStringLiteral("rokaderetten \"%1\" i FEN passer ikke til stillingen og "
                                                              "er strøget")
                                            : QStringLiteral("rokaderettighederne \"%1\" i FEN passer ikke til "
                                                              "stillingen og er strøget"))
                          .arg(stroeget);
    ud = f;
    return true;
}

} // namespace fen
