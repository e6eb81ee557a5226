/*
 * Wraps the board's state as a position that code without a window can test and make half-moves
 * on. reglerTillader screens a TTraek, writes it to xFra to yTil and lets the board's rules judge
 * it, leaving the en-passant and castling flags that udfoer hands on to begyndHalvtraek and
 * udfoerHalvtraek. erLovligt, kandidater and samlTraek use the same test but clear the flags
 * again. epX and epY hold an en-passant square given from outside until the next half-move made
 * here. san, fraSan and fraTekst convert between half-moves and SAN or the program's Danish
 * letters.
 */
#include "board/stilling.h"

#include <QRegularExpression>

namespace {

TSynsvinkel modsat(TSynsvinkel s)
{
    return s == hvid ? sort : hvid;
}

// The promotion pieces, in the order move lists give them; a pawn reaching its last rank must name
// one, and no other half-move may.
const QString forvandlingsbrikker = QStringLiteral("DTLS");

} // namespace

// Squares are emptied and their moved flags cleared before the start pieces go on, so every
// castling right stands.
TStilling::TStilling()
{
    nulstilSpil();
    rydBraet();
    placerStartbrikker();
    ErSkak = false;
}

// Only colour, type and moved flag are copied; the square names stay. The history starts afresh at
// move 1, an aTur other than sort becomes hvid, and the check flag is worked out from the new
// squares.
void TStilling::saetFelter(const TskakF& felter, TSynsvinkel aTur)
{
    nulstilSpil();
    for (int i = 0; i < 64; ++i) {
        skakF[size_t(i)].brikfarve = felter[size_t(i)].brikfarve;
        skakF[size_t(i)].briktype = felter[size_t(i)].briktype;
        skakF[size_t(i)].flyttet = felter[size_t(i)].flyttet;
    }
    tur = aTur == sort ? sort : hvid;
    epX = epY = 0;
    halvtraekFoer = 0;
    ErSkak = iSkak();
}

namespace {
// The program's piece letters beside the English ones of SAN and FEN.
constexpr char16_t bogstavpar[][2] = {{u'D', u'Q'}, {u'T', u'R'}, {u'L', u'B'}, {u'S', u'N'}, {u'K', u'K'}};
} // namespace

// Letters outside the table give a null QChar. The program's pawn letter B is not in it, while
// danskBogstav reads the English B as the bishop L.
QChar TStilling::engelskBogstav(QChar dansk)
{
    for (const auto& par : bogstavpar)
        if (dansk == par[0])
            return par[1];
    return QChar();
}

QChar TStilling::danskBogstav(QChar engelsk)
{
    for (const auto& par : bogstavpar)
        if (engelsk == par[1])
            return par[0];
    return QChar();
}

bool TStilling::iSkak() const
{
    // The rules ask whether the side `tur` gives check; the side to move is
    // in check when the other side does.
    auto& selv = const_cast<TStilling&>(*this);
    // tjekSkak asks whether `tur` attacks the other king, so `tur` is flipped for the question and
    // flipped back afterwards, leaving the position as it was.
    selv.tur = modsat(tur);
    const bool skak = tjekSkak();
    selv.tur = modsat(tur);
    return skak;
}

bool TStilling::erEpSlag(const TTraek& t) const
{
    const skakfelter& fra = felt(t.fraX, t.fraY);
    // Example: with epX/epY at d6 (4, 6), a White pawn from e5 to d6 moves one file across and one
    // rank forward onto an empty d6, so it counts here.
    return epX != 0 && fra.briktype == u'B' && t.tilX == epX && t.tilY == epY && qAbs(t.tilX - t.fraX) == 1
           && t.tilY - t.fraY == (tur == hvid ? 1 : -1) && felt(t.tilX, t.tilY).briktype.isSpace();
}

bool TStilling::reglerTillader(const TTraek& t)
{
    passant = rokadeKort = rokadeLang = false;
    if (!paaBraettet(t.fraX, t.fraY) || !paaBraettet(t.tilX, t.tilY))
        return false;
    const skakfelter& fra = felt(t.fraX, t.fraY);
    if (fra.briktype.isSpace() || fra.brikfarve != tur)
        return false;
    const skakfelter& til = felt(t.tilX, t.tilY);
    if (!til.briktype.isSpace() && (til.brikfarve == tur || til.briktype == u'K'))
        return false;
    const bool bonde = fra.briktype == u'B';
    const bool sidsteRaekke = bonde && t.tilY == (tur == hvid ? 8 : 1);
    // Example: a White pawn e7-e8 with forvandling ' ' reaches its last rank without a promotion
    // piece and is refused; so is a knight move naming 'D'.
    if (sidsteRaekke != forvandlingsbrikker.contains(t.forvandling) || (!sidsteRaekke && t.forvandling != u' '))
        return false;
    // A king moving two files castles; the rook must stand on the king's rank, on the h-file for
    // the g-square and on the a-file otherwise.
    if (fra.briktype == u'K' && qAbs(t.tilX - t.fraX) == 2) {
        // The rules look at the moved flags only; a position from outside
        // may lack the rook.
        const skakfelter& taarn = felt(t.tilX == 7 ? 8 : 1, t.fraY);
        if (taarn.briktype != u'T' || taarn.brikfarve != tur)
            return false;
    }
    xFra = t.fraX;
    yFra = t.fraY;
    xTil = t.tilX;
    yTil = t.tilY;

    // The rules judge en passant from the history; a FEN's square stands in
    // for the history before the first half-move. The trial of the king's
    // safety lifts the taken pawn either way.
    if (erEpSlag(t)) {
        if (skakEfterTraek())
            return false;
        passant = true;
        return true;
    }
    return lovligtTraek(false) && !skakEfterTraek();
}

// No special-move flags are left for the board's next half-move; the square fields keep what the
// test wrote.
bool TStilling::erLovligt(const TTraek& t)
{
    const bool ok = reglerTillader(t);
    passant = rokadeKort = rokadeLang = false;
    return ok;
}

// Every piece of `tur` with the letter `type` that may legally go to the square. A pawn reaching
// its last rank is tested once, with D, and then listed once per promotion piece.
QList<TTraek> TStilling::kandidater(int tilX, int tilY, QChar type)
{
    QList<TTraek> ud;
    const bool forvandling = type == u'B' && tilY == (tur == hvid ? 8 : 1);
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
            const skakfelter& f = felt(x, y);
            if (f.brikfarve != tur || f.briktype != type)
                continue;
            TTraek t{x, y, tilX, tilY, forvandling ? QChar(u'D') : QChar(u' ')};
            if (!erLovligt(t))
                continue;
            if (!forvandling) {
                ud.append(t);
                continue;
            }
            for (QChar b : forvandlingsbrikker) {
                t.forvandling = b;
                ud.append(t);
            }
        }
    return ud;
}

QList<TTraek> TStilling::samlTraek(bool kunEt)
{
    // Piece by piece, each to every square it does not hold itself; the
    // rules try the piece's own move before the king's safety.
    QList<TTraek> ud;
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
            const skakfelter& f = felt(x, y);
            if (f.briktype.isSpace() || f.brikfarve != tur)
                continue;
            const bool bonde = f.briktype == u'B';
            for (int k = 1; k <= 8; ++k)
                for (int l = 1; l <= 8; ++l) {
                    const skakfelter& maal = felt(k, l);
                    if (!maal.briktype.isSpace() && maal.brikfarve == tur)
                        continue;
                    const bool forvandling = bonde && l == (tur == hvid ? 8 : 1);
                    TTraek t{x, y, k, l, forvandling ? QChar(u'D') : QChar(u' ')};
                    if (!erLovligt(t))
                        continue;
                    if (!forvandling) {
                        ud.append(t);
                    } else {
                        for (QChar b : forvandlingsbrikker) {
                            t.forvandling = b;
                            ud.append(t);
                        }
                    }
                    // With kunEt the search ends at the first square accepted; a promotion there
                    // has already added all four pieces.
                    if (kunEt)
                        return ud;
                }
        }
    return ud;
}

QList<TTraek> TStilling::lovligeTraek()
{
    return samlTraek(false);
}

bool TStilling::ingenTraek()
{
    return samlTraek(true).isEmpty();
}

bool TStilling::erMat()
{
    // Check and no half-move; stalemate gives false.
    return iSkak() && ingenTraek();
}

bool TStilling::udfoer(const TTraek& t)
{
    // After a recorded resignation or draw no half-move is made.
    if (opgivet || remis || !reglerTillader(t))
        return false;
    // The rules have set the squares and the special-move flags of the
    // half-move; from here it is the board's own path.
    begyndHalvtraek(t.fraX, t.fraY);
    xTil = t.tilX;
    yTil = t.tilY;
    udfoerHalvtraek(t.forvandling);
    epX = epY = 0;
    return true;
}

// Makes the half-move without asking the rules or looking for a result. The flags are derived from
// its shape: a pawn changing file onto an empty square takes en passant, and a king leaving e1 or
// e8 along its rank for g or c castles. For example, a black king from (5, 8) to (7, 8) sets
// rokadeKort.
void TStilling::udfoerKendt(const TTraek& t)
{
    // The flags the rules would have set for it.
    const QChar type = felt(t.fraX, t.fraY).briktype;
    const int r = tur == hvid ? 1 : 8;
    const bool rokade = type == u'K' && t.fraX == 5 && t.fraY == r && t.tilY == r;
    passant = type == u'B' && t.tilX != t.fraX && felt(t.tilX, t.tilY).briktype.isSpace();
    rokadeKort = rokade && t.tilX == 7;
    rokadeLang = rokade && t.tilX == 3;
    begyndHalvtraek(t.fraX, t.fraY);
    xTil = t.tilX;
    yTil = t.tilY;
    udfoerHalvtraek(t.forvandling);
    epX = epY = 0;
}

// The answer of registrerResultatIHistorik is dropped; when a result or mate already stands,
// nothing changes.
void TStilling::udfoerResultat(const QString& tekst)
{
    registrerResultatIHistorik(tekst);
}

QString TStilling::san(const TTraek& t)
{
    if (!erLovligt(t))
        return QString();
    const skakfelter& fra = felt(t.fraX, t.fraY);
    const QChar type = fra.briktype;
    const bool slag = !felt(t.tilX, t.tilY).briktype.isSpace() || erEpSlag(t)
                      || (type == u'B' && t.fraX != t.tilX);
    const QString til = feltnavnFor(t.tilX, t.tilY);
    QString ud;
    if (type == u'K' && qAbs(t.tilX - t.fraX) == 2) {
        ud = t.tilX == 7 ? QStringLiteral("O-O") : QStringLiteral("O-O-O");
    } else if (type == u'B') {
        if (slag)
            ud = QString(QChar(char16_t(u'a' + t.fraX - 1))) + u'x';
        ud += til;
        if (!t.forvandling.isSpace())
            ud += u'=' + QString(engelskBogstav(t.forvandling));
    } else {
        ud = engelskBogstav(type);
        bool andre = false, sammeFil = false, sammeRaekke = false;
        // The other pieces of the same letter that may reach the square decide the prefix: the
        // file if none shares it, else the rank if none shares that, else the whole square. Rooks
        // on a1 and h1 going to d1 give "Rad1"; rooks on a1 and a5 going to a3 give "R1a3".
        for (const TTraek& a : kandidater(t.tilX, t.tilY, type)) {
            if (a.fraX == t.fraX && a.fraY == t.fraY)
                continue;
            andre = true;
            sammeFil = sammeFil || a.fraX == t.fraX;
            sammeRaekke = sammeRaekke || a.fraY == t.fraY;
        }
        if (andre) {
            if (!sammeFil)
                ud += QChar(char16_t(u'a' + t.fraX - 1));
            else if (!sammeRaekke)
                ud += QChar(char16_t(u'0' + t.fraY));
            else
                ud += feltnavnFor(t.fraX, t.fraY);
        }
        if (slag)
            ud += u'x';
        ud += til;
    }
    // The marks come from a copy that makes the half-move, so this position's squares and history
    // stay as they were.
    TStilling efter = *this;
    efter.udfoer(t);
    if (efter.ErMat)
        ud += u'#';
    else if (efter.ErSkak)
        ud += u'+';
    return ud;
}

bool TStilling::fraSan(const QString& tekst, TTraek& t, QString* fejl)
{
    const auto afvis = [&](const QString& grund) {
        if (fejl)
            *fejl = grund;
        return false;
    };
    QString s = tekst.trimmed();
    // Annotation, check and en-passant marks say nothing about which
    // half-move is meant; the position decides them.
    // Taken off from the end: each mark is known by its last character.
    for (;;) {
        // Example: "exd6 e.p.+" loses '+' and then "e.p.", and trimming leaves "exd6".
        if (s.endsWith(u"e.p."))
            s.chop(4);
        else if (s.endsWith(u"ep"))
            s.chop(2);
        else if (!s.isEmpty() && QStringView(u"!?+#").contains(s.back()))
            s.chop(1);
        else
            break;
    }
    s = s.trimmed();
    if (s.isEmpty())
        return afvis(QStringLiteral("tomt træk"));

    const int r = tur == hvid ? 1 : 8;
    // Castling is read with the letter O or with zeros, and the long form is the one of five
    // characters. The king must stand on e1 or e8.
    if (s == u"O-O" || s == u"0-0" || s == u"O-O-O" || s == u"0-0-0") {
        const bool lang = s.size() == 5;
        const TTraek k{5, r, lang ? 3 : 7, r, u' '};
        if (felt(5, r).briktype != u'K' || felt(5, r).brikfarve != tur || !erLovligt(k))
            return afvis(QStringLiteral("ulovligt træk"));
        t = k;
        return true;
    }

    // [piece][file][rank][x:-]file rank[=][(]promotion[)], read by hand
    // from both ends: this runs for every half-move of every imported game.
    const auto erFil = [](QChar c) { return c >= u'a' && c <= u'h'; };
    const auto erRaekke = [](QChar c) { return c >= u'1' && c <= u'8'; };
    const auto erBrik = [](QChar c, bool medKonge) {
        return c == u'Q' || c == u'R' || c == u'B' || c == u'N' || (medKonge && c == u'K');
    };
    QStringView v(s);
    QChar engelskForvandling;
    // "e8=Q", "e8Q", "e8(Q)" and "e8=(Q)" all give the promotion piece Q; a trailing K is never
    // one.
    if (!v.isEmpty() && (v.back() == u')' || erBrik(v.back(), false))) {
        if (v.back() == u')')
            v.chop(1);
        if (v.isEmpty() || !erBrik(v.back(), false))
            return afvis(QStringLiteral("trækket kan ikke læses"));
        engelskForvandling = v.back();
        v.chop(1);
        if (!v.isEmpty() && v.back() == u'(')
            v.chop(1);
        if (!v.isEmpty() && v.back() == u'=')
            v.chop(1);
    }
    // The last two characters are the target square. In front of it may stand a separator, then a
    // piece letter, a from-file and a from-rank in that order; anything else is unreadable. "Nbd7"
    // gives target d7, the knight S and from-file 2, and "e7-e8" gives a pawn from (5, 7).
    if (v.size() < 2 || !erFil(v.at(v.size() - 2)) || !erRaekke(v.back()))
        return afvis(QStringLiteral("trækket kan ikke læses"));
    const int tilX = v.at(v.size() - 2).unicode() - u'a' + 1;
    const int tilY = v.back().unicode() - u'0';
    v.chop(2);
    if (!v.isEmpty() && (v.back() == u'x' || v.back() == u':' || v.back() == u'-'))
        v.chop(1);
    QChar type = u'B';
    int fraFil = 0;
    int fraRaekke = 0;
    // An uppercase B here is the bishop and becomes L; a pawn has no letter and stays B, and a
    // lowercase b is a file.
    if (!v.isEmpty() && erBrik(v.front(), true)) {
        type = danskBogstav(v.front());
        v = v.mid(1);
    }
    if (!v.isEmpty() && erFil(v.front())) {
        fraFil = v.front().unicode() - u'a' + 1;
        v = v.mid(1);
    }
    if (!v.isEmpty() && erRaekke(v.front())) {
        fraRaekke = v.front().unicode() - u'0';
        v = v.mid(1);
    }
    if (!v.isEmpty())
        return afvis(QStringLiteral("trækket kan ikke læses"));
    const QChar forvandling = engelskForvandling.isNull() ? QChar(u' ') : danskBogstav(engelskForvandling);
    if (type != u'B' && !forvandling.isSpace())
        return afvis(QStringLiteral("kun en bonde kan forvandles"));
    if (type == u'B' && tilY == (tur == hvid ? 8 : 1) && forvandling.isSpace())
        return afvis(QStringLiteral("forvandlingsbrikken mangler"));

    QList<TTraek> fundne;
    for (const TTraek& k : kandidater(tilX, tilY, type)) {
        if ((fraFil && k.fraX != fraFil) || (fraRaekke && k.fraY != fraRaekke))
            continue;
        if (type == u'B' && k.forvandling != forvandling)
            continue;
        // A pawn without a file named moves straight ahead; "exd5" names one.
        if (type == u'B' && !fraFil && k.fraX != tilX)
            continue;
        fundne.append(k);
    }
    if (fundne.isEmpty())
        return afvis(QStringLiteral("ulovligt træk"));
    if (fundne.size() > 1)
        return afvis(QStringLiteral("tvetydigt træk"));
    t = fundne.first();
    return true;
}

bool TStilling::fraTekst(const QString& tekst, TTraek& t, bool* medBogstav, QString* fejl)
{
    QString s = tekst.trimmed();
    // The Danish piece letters become SAN's: the leading piece (a pawn has
    // none in either) and the piece a pawn becomes.
    static const QRegularExpression forvandling(QStringLiteral("([a-h][1-8])=?([DTLSQRBN])(?=[+#!? ]|ep|e\\.p\\.|$)"));
    const QRegularExpressionMatch f = forvandling.match(s);
    // A promotion letter right after a square, followed by a mark, "ep", "e.p." or the end, is
    // rewritten in English after '=': "e7-e8D+" becomes "e7-e8=Q+". English letters stay, and B
    // stays the bishop because B is not a Danish letter in the table.
    if (f.hasMatch()) {
        QChar b = f.captured(2).at(0);
        const QChar engelsk = engelskBogstav(b);
        if (!engelsk.isNull() && b != u'K')
            b = engelsk;
        s.replace(f.capturedStart(0), f.capturedLength(0), f.captured(1) + u'=' + b);
    }
    // A leading Danish piece letter becomes English, so "Sg1-f3" becomes "Ng1-f3".
    if (!s.isEmpty() && QStringLiteral("DTLS").contains(s.at(0)))
        s[0] = engelskBogstav(s.at(0));
    if (medBogstav)
        *medBogstav = true;
    QString grund;
    if (fraSan(s, t, &grund))
        return true;
    // Only a missing promotion piece is retried, with a queen, and medBogstav then reports false;
    // a failed retry reports the first reason.
    if (grund == u"forvandlingsbrikken mangler" && fraSan(s + QStringLiteral("=Q"), t)) {
        if (medBogstav)
            *medBogstav = false;
        return true;
    }
    if (fejl)
        *fejl = grund;
    return false;
}
