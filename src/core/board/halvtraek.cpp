// The one move path: making a half-move, taking it back and replaying it on
// the squares and in the history. The board, the position used by the PGN and
// FEN code and the converter all come here, so a fault mended here is mended
// for each of them.

#include "board/spildata.h"
#include "platform/tekst.h"

namespace {

bool erResultat(const skakmoves& e, bool* opgivet)
{
    const bool o = platform::ensAZ(e.action, QStringLiteral("Opgivet"));
    if (opgivet)
        *opgivet = o;
    return o || platform::ensAZ(e.action, QStringLiteral("Remis"));
}

} // namespace

std::uint64_t TSpildata::flyttetMaske() const
{
    std::uint64_t m = 0;
    for (int i = 0; i < 64; ++i)
        if (skakF[size_t(i)].flyttet)
            m |= std::uint64_t(1) << i;
    return m;
}

void TSpildata::fjernBrik(int x, int y)
{
    skakfelter& f = felt(x, y);
    f.brikfarve = ingen;
    f.briktype = u' ';
}

void TSpildata::placerBrik(int x, int y, TSynsvinkel farve, QChar type)
{
    skakfelter& f = felt(x, y);
    f.brikfarve = farve;
    f.briktype = type;
    f.flyttet = true;
}

void TSpildata::flytBrik(int x1, int y1, int x2, int y2)
{
    skakfelter& fra = felt(x1, y1);
    const TSynsvinkel farve = fra.brikfarve;
    const QChar type = fra.briktype;
    fra.flyttet = true;
    fra.brikfarve = ingen;
    fra.briktype = u' ';
    placerBrik(x2, y2, farve, type);
}

void TSpildata::fjernPassantBonde()
{
    if (!paaBraettet(xTil, yFra))
        return;
    skakfelter& slaaet = felt(xTil, yFra);
    slaaet.brikfarve = ingen;
    slaaet.briktype = u' ';
}

void TSpildata::flytTaarnKort()
{
    const int r = tur == hvid ? 1 : 8;
    flytBrik(8, r, 6, r);
}

void TSpildata::flytTaarnLang()
{
    const int r = tur == hvid ? 1 : 8;
    flytBrik(1, r, 4, r);
}

void TSpildata::beregnSkak()
{
    // The rules ask whether the side `tur` gives check; the side to move is
    // in check when the other side does.
    const TSynsvinkel gemt = tur;
    tur = tur == hvid ? sort : hvid;
    ErSkak = tjekSkak();
    tur = gemt;
}

void TSpildata::begyndHalvtraek(int x, int y)
{
    xFra = x;
    yFra = y;
    skakmoves& e = klipHistorik();
    // The entry is the new half-move's from now on, for either side: an old
    // Black half-move left in it would be replayed from the new piece's
    // square after a refused drop.
    e.notation.clear();
    e.action.clear();
    e.brik = felt(x, y).briktype;
    e.fraX = x;
    e.fraY = y;
    // A half-move made after stepping back is a new one: the comment of the
    // half-move it replaces does not carry over.
    e.kommentar.clear();
}

THalvtraekUdfald TSpildata::udfoerHalvtraek(QChar forvandling)
{
    THalvtraekUdfald u;
    u.side = tur;
    u.traek = moveCount;
    QList<skakmoves>& historik = tur == hvid ? moveHvid : moveSort;
    if (moveCount < 0 || !paaBraettet(xFra, yFra) || !paaBraettet(xTil, yTil))
        return u;
    if (moveCount >= historik.size())
        historik.resize(moveCount + 1);
    skakmoves& E = historik[moveCount];
    E.flyttetFoer = flyttetMaske();
    E.harFlyttetFoer = true;

    skakfelter& fra = felt(xFra, yFra);
    skakfelter& til = felt(xTil, yTil);
    E.notation = fra.feltnavn;
    if (fra.briktype != u'B')
        E.notation.prepend(fra.briktype);
    E.action.clear();
    const bool epSlag = passant;
    const QChar tegn = (!til.briktype.isSpace() || epSlag) ? QChar(u'x') : QChar(u'-');
    E.briktypeSlaaet = til.briktype;

    if (epSlag) {
        fjernPassantBonde();
        E.action = QStringLiteral("Passant");
    }
    if (!til.briktype.isSpace()) {
        u.slag = true;
        u.slaaetFarve = til.brikfarve;
        u.slaaetType = til.briktype;
        u.slaaetBillede = brikBilledIndex(xTil, yTil);
    }
    if ((yTil == 1 || yTil == 8) && fra.briktype == u'B') {
        fra.briktype = forvandling.isSpace() ? QChar(u'D') : forvandling;
        E.action = QStringLiteral("Forvandling");
    }
    flytBrik(xFra, yFra, xTil, yTil);

    // The castled rook moves before check and mate are judged, so a check
    // it gives is seen; castling still carries no mark in the notation.
    if (rokadeKort)
        flytTaarnKort();
    else if (rokadeLang)
        flytTaarnLang();

    E.tilX = xTil;
    E.tilY = yTil;
    E.briktype = felt(xTil, yTil).briktype;

    ErSkak = tjekSkak();
    ErMat = ErSkak && ingenLovligeTraek();
    const QString skakTegn = ErMat ? QStringLiteral("++") : ErSkak ? QStringLiteral("+") : QString();
    const QString epTegn = epSlag ? QStringLiteral(" ep") : QString();
    const QString tilNavn = felt(xTil, yTil).feltnavn;
    if (rokadeKort) {
        E.notation = E.action = QStringLiteral("0-0");
    } else if (rokadeLang) {
        E.notation = E.action = QStringLiteral("0-0-0");
    } else if (E.action == u"Forvandling") {
        E.notation += tegn + tilNavn + E.briktype + skakTegn + epTegn;
    } else {
        E.notation += tegn + tilNavn + skakTegn + epTegn;
    }

    passant = rokadeKort = rokadeLang = false;
    if (tur == hvid) {
        tur = sort;
    } else {
        tur = hvid;
        ++moveCount;
    }
    u.udfoert = true;
    return u;
}

THalvtraekUdfald TSpildata::fortrydHalvtraek()
{
    THalvtraekUdfald u;
    ErMat = false;
    // White to move takes back Black's half-move of the move before; Black to
    // move takes back White's half-move of this move.
    const bool hvidITraekket = tur == hvid;
    if (hvidITraekket && moveCount == 1)
        return u;
    const QList<skakmoves>& historik = hvidITraekket ? moveSort : moveHvid;
    const int i = hvidITraekket ? moveCount - 1 : moveCount;
    if (i < 0 || i >= historik.size() || historik[i].notation.isEmpty())
        return u;
    const skakmoves E = historik[i];
    u.side = hvidITraekket ? sort : hvid;
    u.traek = i;
    moveCount = i;
    xFra = E.fraX;
    yFra = E.fraY;
    xTil = E.tilX;
    yTil = E.tilY;

    if (paaBraettet(xFra, yFra) && paaBraettet(xTil, yTil)) {
        const int r = hvidITraekket ? 8 : 1;
        const TSynsvinkel slaaetFarve = hvidITraekket ? hvid : sort;
        if (platform::ensAZ(E.action, QStringLiteral("Forvandling")))
            felt(xTil, yTil).briktype = u'B';
        flytBrik(xTil, yTil, xFra, yFra);
        if (E.action.contains(QStringLiteral("0-0-0"))) {
            flytBrik(4, r, 1, r);
            felt(1, r).flyttet = false;
            felt(5, r).flyttet = false;
        } else if (E.action.contains(QStringLiteral("0-0"))) {
            flytBrik(6, r, 8, r);
            felt(8, r).flyttet = false;
            felt(5, r).flyttet = false;
        }
        if (E.action == u"Passant") {
            const int y = r == 1 ? E.tilY - 1 : E.tilY + 1;
            if (paaBraettet(E.tilX, y))
                placerBrik(E.tilX, y, slaaetFarve, u'B');
        } else if (!E.briktypeSlaaet.isSpace()) {
            placerBrik(xTil, yTil, slaaetFarve, E.briktypeSlaaet);
            u.slagFortrudt = true;
        }
        // The moved flags go back to what they were before the half-move, so
        // castling rights follow the position reached.
        if (E.harFlyttetFoer)
            for (int k = 0; k < 64; ++k)
                skakF[size_t(k)].flyttet = (E.flyttetFoer >> k) & 1;
    }
    tur = u.side;
    beregnSkak();
    u.udfoert = true;
    return u;
}

THalvtraekUdfald TSpildata::gentagHalvtraek()
{
    THalvtraekUdfald u;
    if (opgivet || remis || ErMat)
        return u;
    QList<skakmoves>& historik = tur == hvid ? moveHvid : moveSort;
    if (moveCount < 0 || moveCount >= historik.size() || historik[moveCount].notation.isEmpty())
        return u;
    skakmoves& E = historik[moveCount];
    u.side = tur;
    u.traek = moveCount;
    bool erOpgivet = false;
    if (erResultat(E, &erOpgivet)) {
        (erOpgivet ? opgivet : remis) = true;
        u.resultat = true;
        u.udfoert = true;
        return u;
    }
    xFra = E.fraX;
    yFra = E.fraY;
    xTil = E.tilX;
    yTil = E.tilY;
    if (!paaBraettet(xFra, yFra) || !paaBraettet(xTil, yTil))
        return u;

    const int r = tur == hvid ? 1 : 8;
    E.flyttetFoer = flyttetMaske();
    E.harFlyttetFoer = true;
    // A game read from text carries no piece letters; the en-passant rule
    // asks which piece made the last half-move, so the replay records it.
    E.brik = felt(xFra, yFra).briktype;
    if (E.action.contains(QStringLiteral("0-0-0"))) {
        flytBrik(1, r, 4, r);
        felt(1, r).flyttet = true;
        felt(4, r).flyttet = true;
    } else if (E.action.contains(QStringLiteral("0-0"))) {
        flytBrik(8, r, 6, r);
        felt(8, r).flyttet = true;
        felt(6, r).flyttet = true;
    }
    if (E.notation.contains(u'x'))
        E.briktypeSlaaet = felt(xTil, yTil).briktype;
    const skakfelter& til = felt(xTil, yTil);
    if (!E.briktypeSlaaet.isSpace() && !til.briktype.isSpace()) {
        u.slag = true;
        u.slaaetFarve = til.brikfarve;
        u.slaaetType = til.briktype;
        u.slaaetBillede = brikBilledIndex(xTil, yTil);
    }
    if (platform::ensAZ(E.action, QStringLiteral("Forvandling")) && E.notation.size() >= 6)
        felt(xFra, yFra).briktype = E.notation.at(5);
    flytBrik(xFra, yFra, xTil, yTil);
    if (E.action == u"Passant") {
        const int y = r == 1 ? E.tilY - 1 : E.tilY + 1;
        if (paaBraettet(E.tilX, y)) {
            felt(E.tilX, y).brikfarve = ingen;
            felt(E.tilX, y).briktype = u' ';
        }
    }
    ErMat = E.notation.contains(QStringLiteral("++"));
    if (tur == hvid) {
        tur = sort;
    } else {
        tur = hvid;
        ++moveCount;
    }
    beregnSkak();
    u.udfoert = true;
    return u;
}
