#include "board/tbrikelement.h"

#include "board/aabningsbog.h"
#include "board/spiltekst.h"
#include "board/tbraetvaert.h"
#include "platform/tekst.h"

#include <stdexcept>

TBrikElement::TBrikElement(QWidget* ejer, TBraetVaert* vaert)
    : TGrundElement(ejer, vaert)
{
}

TBrikElement::~TBrikElement() = default;

void TBrikElement::StartOpstillingen(TSynsvinkel aFarve)
{
    brikPlaceres = false;
    rydBraet();
    FSynsvinkel = aFarve;
    Paint();
    placerStartbrikker();
    tegnBrikker();
    nulstilSpil();
    visTurInfo();
    opdaterTraekliste(0);
    setSpilLoaded(false);
    if (vaert())
        setPopUpMenu(vaert()->spilMenu());
}

void TBrikElement::makeOpstilling()
{
    tegnBrikker();
}

void TBrikElement::vendSpil()
{
    FSynsvinkel = FSynsvinkel == hvid ? sort : hvid;
    Paint();
}

void TBrikElement::fjernBrik(int x, int y)
{
    skakfelter& f = felt(x, y);
    f.brikfarve = ingen;
    f.briktype = u' ';
    tegnFelt(x, y);
}

void TBrikElement::placerBrik(int x, int y, TSynsvinkel farve, QChar type)
{
    fjernBrik(x, y);
    skakfelter& f = felt(x, y);
    f.brikfarve = farve;
    f.briktype = type;
    f.flyttet = true;
    tegnBrik(x, y);
}

void TBrikElement::flytBrik(int x1, int y1, int x2, int y2)
{
    const TSynsvinkel farve = felt(x1, y1).brikfarve;
    const QChar type = felt(x1, y1).briktype;
    felt(x1, y1).flyttet = true;
    fjernBrik(x1, y1);
    placerBrik(x2, y2, farve, type);
}

void TBrikElement::visBrikInfo(const QString& tekst, QChar type)
{
    if (!vaert())
        return;
    if (!tekst.isEmpty()) {
        vaert()->skrivBrikLabel(tekst);
        return;
    }
    QString prompt;
    switch (type.unicode()) {
    case u'B': prompt = QStringLiteral("Placer bonde"); break;
    case u'D': prompt = QStringLiteral("Placer dronning"); break;
    case u'K': prompt = QStringLiteral("Placer konge"); break;
    case u'L': prompt = QStringLiteral("Placer løber"); break;
    case u'S': prompt = QStringLiteral("Placer springer"); break;
    case u'T': prompt = QStringLiteral("Placer tårn"); break;
    default: break;
    }
    vaert()->skrivBrikLabel(prompt);
}

void TBrikElement::visTurInfo()
{
    if (!vaert())
        return;
    vaert()->skrivTurLabel(QString::number(moveCount) + QStringLiteral(". ")
                           + (tur == hvid ? QStringLiteral("Hvids tur") : QStringLiteral("Sorts tur")));
    if (vaert()->kommentarFokusOenskes())
        vaert()->fokuserKommentar();
}

void TBrikElement::regelBesked(const QString& tekst)
{
    visBrikInfo(tekst, u' ');
}

void TBrikElement::fjernPassantBonde()
{
    const skakmoves* m = modpartensSidste();
    if (m && paaBraettet(m->tilX, m->tilY))
        fjernBrik(m->tilX, m->tilY);
}

void TBrikElement::flytTaarnKort()
{
    const int r = tur == hvid ? 1 : 8;
    flytBrik(8, r, 6, r);
}

void TBrikElement::flytTaarnLang()
{
    const int r = tur == hvid ? 1 : 8;
    flytBrik(1, r, 4, r);
}

void TBrikElement::opdaterTraekliste(int aType)
{
    const bool tilbage = aType == 2 || aType == 3;
    try {
        if (moveHvid.size() - 1 >= moveCount && aType > 0)
            visKommentar(tilbage);

        TTraekliste& l = m_traekliste;
        switch (aType) {
        case 0:
            l.tilfoejRaekke(QString::number(moveCount) + u'.');
            break;
        case 1: {
            const QList<skakmoves>& historik = tur == sort ? moveSort : moveHvid;
            if (moveCount < 0 || moveCount >= historik.size())
                throw std::out_of_range("historik");
            if (l.aktuel() < 0 || l.raekke(l.aktuel()).overskrift.isEmpty()) {
                l.ryd();
                l.tilfoejRaekke(QString::number(moveCount) + u'.');
            }
            l.tilfoejFelt(historik[moveCount].notation);
            break;
        }
        case 2:
            l.sletSidsteRaekke();
            l.sletFelt(l.antal() - 1, 1);
            l.saetAktuel(l.antal() - 1);
            break;
        case 3:
            l.sletFelt(l.antal() - 1, 0);
            l.saetAktuel(l.antal() - 1);
            break;
        case 4:
            l.sletFelt(l.aktuel(), 1);
            break;
        case 5:
            l.sletFelt(l.aktuel(), 0);
            break;
        default:
            break;
        }

        if (moveCount <= maxMoves && aType != 0) {
            int side = 2, antal = 0;
            moves = l.aabningstekst(&side, &antal);
            visAabningsnavn(side, antal, tilbage);
        }
    } catch (const std::exception&) {
        fejlInfo = QStringLiteral("Fejl opstået.");
        if (vaert())
            vaert()->visFejl(fejlInfo);
    }
    if (vaert())
        vaert()->visTraekliste(m_traekliste);
}

void TBrikElement::visAabningsnavn(int aSide, int aAntal, bool aTilbage)
{
    if (!vaert())
        return;
    if (moves.isEmpty()) {
        vaert()->skrivAabning(QString(), QString());
        return;
    }
    bool fundet = false;
    if ((aSide == 0 || aSide == 1) && aAntal >= 1 && aAntal <= 6) {
        const QStringList liste = vaert()->aabningsliste(aSide == 0 ? hvid : sort, aAntal);
        for (int a = 0; a < liste.size(); ++a)
            if (platform::ensAZ(liste[a], moves)) {
                vaert()->skrivAabning(a + 1 < liste.size() ? liste[a + 1] : QString(), moves);
                fundet = true;
                break;
            }
    }
    if (!fundet && aTilbage)
        vaert()->skrivAabning(QString(), QString());
}

void TBrikElement::visKommentar(bool aTilbage)
{
    if (!vaert())
        return;
    const int n = moveCount;
    const auto kommentar = [](const QList<skakmoves>& h, int i) { return i >= 0 && i < h.size() ? h[i].kommentar : QString(); };
    const QString hvidTekst = QStringLiteral("Hvid"), sortTekst = QStringLiteral("Sort");
    if (!aTilbage) {
        if (tur == hvid)
            vaert()->visKommentar(hvidTekst, n, kommentar(moveHvid, n));
        else
            vaert()->visKommentar(sortTekst, n, kommentar(moveSort, n));
    } else {
        if (tur == hvid)
            vaert()->visKommentar(sortTekst, n - 1, kommentar(moveSort, n - 1));
        else
            vaert()->visKommentar(hvidTekst, n, kommentar(moveHvid, n));
    }
}

QString TBrikElement::udskrivHeleSpillet() const
{
    return spiltekst::notationslinje(moveHvid, moveSort);
}

void TBrikElement::udskrivKommentarer()
{
    if (vaert())
        vaert()->tilfoejMemoLinjer(spiltekst::kommentarlinjer(moveHvid, moveSort));
}

void TBrikElement::setKommentar()
{
    if (!vaert())
        return;
    // The game text cannot hold the delimiter; the editor refuses it, and
    // nothing pasted past it may reach a stored comment.
    const QString tekst = vaert()->kommentarTekst().remove(u'%');
    const int n = moveCount;
    const auto gem = [&](QList<skakmoves>& h, int i, const QString& side, int nummer) {
        vaert()->skrivKommentarEtiketter(side, nummer);
        if (i < 0)
            return;
        if (i >= h.size())
            h.resize(i + 1);
        h[i].kommentar = tekst;
    };
    const QString hvidTekst = QStringLiteral("Hvid"), sortTekst = QStringLiteral("Sort");
    if (opgivet || remis) {
        if (tur == sort)
            gem(moveSort, n, sortTekst, n);
        else
            gem(moveHvid, n, hvidTekst, n);
    } else if (tur == sort) {
        gem(moveHvid, n, hvidTekst, n);
    } else {
        gem(moveSort, n - 1, sortTekst, n - 1);
    }
}

void TBrikElement::rydTraekliste()
{
    m_traekliste.ryd();
    if (vaert())
        vaert()->visTraekliste(m_traekliste);
}

void TBrikElement::getForslag()
{
    if (!vaert())
        return;
    QStringList raekker;
    if (moveCount == 1 && tur == hvid) {
        const QStringList liste = vaert()->aabningsliste(hvid, 1);
        for (qsizetype i = 0; i < liste.size(); i += 2)
            raekker << (i + 1 < liste.size() ? liste[i + 1] : QString()) << liste[i];
    } else if (moveCount > maxMoves) {
        raekker << QStringLiteral("Der er kun op til træk 6 i åbningsbogen.");
    } else {
        raekker = aabningsbog::forslag(vaert()->aabningsliste(tur, moveCount), moves);
        if (raekker.isEmpty())
            raekker << QStringLiteral("Åbningsbogen har ingen forslag.");
    }
    vaert()->visForslag(raekker);
}
