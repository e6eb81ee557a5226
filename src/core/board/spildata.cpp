#include "board/spildata.h"

#include <array>

TSpildata::TSpildata()
{
    // A square's name never changes; a board that is given a position
    // before it was ever cleared still writes its half-moves with names.
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y)
            felt(x, y).feltnavn = feltnavnFor(x, y);
    nulstilSpil();
    placerStartbrikker();
}

void TSpildata::nulstilSpil()
{
    moveCount = 1;
    tur = hvid;
    ErSkak = false;
    ErMat = false;
    opgivet = false;
    remis = false;
    infoUdskrevet = false;
    moveHvid = QList<skakmoves>(1);
    moveSort = QList<skakmoves>(1);
}

void TSpildata::placerStartbrikker()
{
    static const char16_t bagraekke[8] = {u'T', u'S', u'L', u'D', u'K', u'L', u'S', u'T'};
    for (int x = 1; x <= 8; ++x) {
        for (int y : {1, 2, 7, 8}) {
            skakfelter& f = felt(x, y);
            f.brikfarve = y <= 2 ? hvid : sort;
            f.briktype = (y == 2 || y == 7) ? QChar(u'B') : QChar(bagraekke[x - 1]);
        }
    }
}

void TSpildata::rydBraet()
{
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
            skakfelter& f = felt(x, y);
            f.brikfarve = ingen;
            f.briktype = u' ';
            f.flyttet = false;
            f.feltnavn = feltnavnFor(x, y);
        }
}

int TSpildata::brikBilledIndex(int x, int y) const
{
    const skakfelter& f = felt(x, y);
    int i;
    switch (f.briktype.unicode()) {
    case u'B': i = 0; break;
    case u'D': i = 1; break;
    case u'K': i = 2; break;
    case u'L': i = 3; break;
    case u'S': i = 4; break;
    case u'T': i = 5; break;
    default: return -1;
    }
    return f.brikfarve == hvid ? i : i + 6;
}

int TSpildata::bogstavTilKolonne(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'a' && c <= u'h') ? int(c - u'a') + 1 : 0;
}

QString TSpildata::feltnavnFor(int x, int y)
{
    // The 64 names are static text: a position is copied for every half-move
    // the rules try, and names that own no memory cost nothing to copy.
    static const auto navne = [] {
        std::array<std::array<char16_t, 2>, 64> n{};
        for (int i = 0; i < 64; ++i)
            n[size_t(i)] = {char16_t(u'a' + i / 8), char16_t(u'1' + i % 8)};
        return n;
    }();
    if (x < 1 || x > 8 || y < 1 || y > 8)
        return QString(QChar(char16_t(u'a' + x - 1))) + QChar(char16_t(u'0' + y));
    return QString::fromRawData(reinterpret_cast<const QChar*>(navne[size_t((x - 1) * 8 + y - 1)].data()), 2);
}

skakmoves& TSpildata::klipHistorik()
{
    const int n = moveCount;
    moveHvid.resize(n + 1);
    moveSort.resize(tur == hvid ? n : n + 1);
    return tur == hvid ? moveHvid[n] : moveSort[n];
}

const skakmoves* TSpildata::modpartensSidste() const
{
    if (tur == hvid)
        return moveCount - 1 >= 0 && moveCount - 1 < moveSort.size() ? &moveSort[moveCount - 1] : nullptr;
    return moveCount >= 0 && moveCount < moveHvid.size() ? &moveHvid[moveCount] : nullptr;
}

bool TSpildata::registrerResultatIHistorik(const QString& tekst)
{
    if (opgivet || remis || ErMat)
        return false;
    (tekst == u"Opgivet" ? opgivet : remis) = true;
    // A result recorded after stepping back ends the game there: the history
    // is cut after the result's entry, as lifting a piece cuts it.
    skakmoves& e = klipHistorik();
    e = skakmoves();
    e.action = tekst;
    e.notation = tekst;
    return true;
}
