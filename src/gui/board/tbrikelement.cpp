/*
 * Carries out the board's piece and status operations on top of TGrundElement. Squares are
 * emptied, filled and moved, and each change repaints only the square it concerns. Status texts,
 * the move list, the comment panel and the opening name go to the host (vaert), and each call to
 * the host is guarded by a null check. While udsaetVisning(true) holds, label, list and comment
 * updates are only recorded; udsaetVisning(false) then shows the last of each once.
 */
#include "board/tbrikelement.h"

#include "board/aabningsbog.h"
#include "board/spiltekst.h"
#include "board/tbraetvaert.h"
#include "platform/tekst.h"

#include <utility>


TBrikElement::TBrikElement(QWidget* ejer, TBraetVaert* vaert)
    : TGrundElement(ejer, vaert)
{
}

TBrikElement::~TBrikElement() = default;

// Order matters: the board is emptied and the view side set before Paint lays the squares out for
// that side. The start pieces are placed and drawn next, and nulstilSpil runs before visTurInfo
// and the new list row, which read moveCount and tur.
void TBrikElement::StartOpstillingen(TSynsvinkel aFarve)
{
    // Clearing brikPlaceres lets tegnFelter draw the markings again.
    brikPlaceres = false;
    m_lovligeMaal.clear();
    rydBraet();
    FSynsvinkel = aFarve;
    Paint();
    placerStartbrikker();
    tegnBrikker();
    nulstilSpil();
    visTurInfo();
    opdaterTraekliste(TListeAendring::NyRaekke);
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
    // Any side other than hvid, ingen included, becomes hvid; Paint lays the squares out again for
    // the new side.
    FSynsvinkel = FSynsvinkel == hvid ? sort : hvid;
    Paint();
}

void TBrikElement::fjernBrik(int x, int y)
{
    // The type becomes a space before tegnFelt runs, so the square is not marked hidden and is
    // repainted empty.
    skakfelter& f = felt(x, y);
    f.brikfarve = ingen;
    f.briktype = u' ';
    tegnFelt(x, y);
}

void TBrikElement::placerBrik(int x, int y, TSynsvinkel farve, QChar type)
{
    // Emptying the target first repaints it without whatever it held, so a capture leaves no
    // trace; the new piece always counts as moved.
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
    // fjernBrik leaves flyttet as it was, so the source square keeps this mark after it is
    // emptied.
    felt(x1, y1).flyttet = true;
    fjernBrik(x1, y1);
    placerBrik(x2, y2, farve, type);
}

void TBrikElement::visBrikInfo(const QString& tekst, QChar type)
{
    if (!vaert())
        return;
    // A given text wins; otherwise the piece letter picks a placement prompt, and any other letter
    // writes an empty label.
    if (!tekst.isEmpty()) {
        skrivBrikLabel(tekst);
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
    skrivBrikLabel(prompt);
}

void TBrikElement::visTurInfo()
{
    if (!vaert())
        return;
    // Only the fact is remembered; the text is built from moveCount and tur when it is finally
    // shown, so it reflects the state at the end of the jump.
    if (m_visningUdsat) {
        m_turInfoVenter = true;
        return;
    }
    // Example: moveCount 12 with tur not hvid gives "12. Sorts tur".
    vaert()->skrivTurLabel(QString::number(moveCount) + QStringLiteral(". ")
                           + (tur == hvid ? QStringLiteral("Hvids tur") : QStringLiteral("Sorts tur")));
    if (vaert()->kommentarFokusOenskes())
        vaert()->fokuserKommentar();
}

void TBrikElement::regelBesked(const QString& tekst)
{
    visBrikInfo(tekst, u' ');
}

void TBrikElement::visUdfald(const THalvtraekUdfald& u)
{
    if (u.slag && vaert()) {
        QString tekst = QString::number(u.traek) + QStringLiteral(". ")
                        + (u.slaaetFarve != hvid ? QStringLiteral("Sort") : QStringLiteral("Hvid"));
        // A king or an unknown letter adds no piece word, only the number and colour.
        switch (u.slaaetType.unicode()) {
        case u'B': tekst += QStringLiteral(" bonde"); break;
        case u'D': tekst += QStringLiteral(" dronning"); break;
        case u'L': tekst += QStringLiteral(" løber"); break;
        case u'S': tekst += QStringLiteral(" springer"); break;
        case u'T': tekst += QStringLiteral(" tårn"); break;
        default: break;
        }
        vaert()->tilfoejSlaaetBrik(u.slaaetBillede, tekst);
    }
    // An undone capture removes the last row of the captured list, after any row this same outcome
    // added.
    if (u.slagFortrudt && vaert())
        vaert()->fjernSidsteSlaaetBrik();
    if (u.udfoert)
        tegnBrikker();
}

void TBrikElement::udsaetVisning(bool udsat)
{
    m_visningUdsat = udsat;
    if (udsat)
        return;
    // std::exchange clears each waiting flag as it tests it. The list goes first, then the stored
    // comment, the stored piece label, and a turn label rebuilt from the current state.
    if (std::exchange(m_listeVenter, false) && vaert())
        vaert()->visTraekliste(m_traekliste);
    if (std::exchange(m_kommentarVenter, false))
        visKommentarAf(m_ventendeKommentarSide, m_ventendeKommentarNummer);
    if (std::exchange(m_brikInfoVenter, false))
        skrivBrikLabel(m_ventendeBrikInfo);
    if (std::exchange(m_turInfoVenter, false))
        visTurInfo();
}

void TBrikElement::skrivBrikLabel(const QString& tekst)
{
    if (m_visningUdsat) {
        m_brikInfoVenter = true;
        m_ventendeBrikInfo = tekst;
    } else if (vaert()) {
        vaert()->skrivBrikLabel(tekst);
    }
}

void TBrikElement::opdaterTraekliste(TListeAendring aendring, TSynsvinkel side)
{
    using A = TListeAendring;
    const bool tilbage = aendring == A::TilbageOverHalvtraek;
    // The entry added is the one of `side` that leads to the position shown,
    // or, for a result, the one of the side to move.
    const int n = aendring == A::Halvtraek && side != tur && side == sort ? moveCount - 1 : moveCount;
    // A new row shows no comment; other changes show one only when white's history reaches entry
    // n.
    if (aendring != A::NyRaekke && moveHvid.size() - 1 >= n) {
        if (aendring == A::Halvtraek || aendring == A::FjernResultat)
            visKommentarAf(side, n);
        else
            visKommentar(true);
    }

    TTraekliste& l = m_traekliste;
    bool ok = true;
    switch (aendring) {
    case A::NyRaekke:
        l.nyRaekke(moveCount);
        break;
    case A::Halvtraek: {
        const QList<skakmoves>& historik = side == sort ? moveSort : moveHvid;
        // An index outside the chosen history sets ok false, and the change is then reported as an
        // error instead of being read.
        ok = n >= 0 && n < historik.size();
        if (ok)
            l.tilfoejHalvtraek(n, historik[n].notation);
        break;
    }
    case A::TilbageOverHalvtraek:
        ok = l.tilbageOverHalvtraek(side);
        break;
    case A::FjernResultat:
        ok = l.fjernResultat(side);
        break;
    }

    // The name is looked up only within the book depth maxMoves. aabningsside starts at 2, which
    // visAabningsnavn ignores, so unless aabningstekst sets 0 or 1 no name is found.
    if (ok && n <= maxMoves && aendring != A::NyRaekke) {
        int aabningsside = 2, antal = 0;
        moves = l.aabningstekst(&aabningsside, &antal);
        visAabningsnavn(aabningsside, antal, tilbage);
    }
    if (!ok) {
        fejlInfo = QStringLiteral("Fejl opstået.");
        if (vaert())
            vaert()->visFejl(fejlInfo);
    }
    // A deferred update only marks the list as waiting; udsaetVisning later shows m_traekliste as
    // it is at that time.
    if (m_visningUdsat)
        m_listeVenter = true;
    else if (vaert())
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
    // Only side 0 (white) or 1 (black) and a count from 1 to 6 are looked up.
    if ((aSide == 0 || aSide == 1) && aAntal >= 1 && aAntal <= 6) {
        const QStringList liste = vaert()->aabningsliste(aSide == 0 ? hvid : sort, aAntal);
        for (int a = 0; a < liste.size(); ++a)
            if (platform::ensAZ(liste[a], moves)) {
                vaert()->skrivAabning(a + 1 < liste.size() ? liste[a + 1] : QString(), moves);
                fundet = true;
                break;
            }
    }
    // When nothing matches, going on keeps the name already shown; only a step back clears it.
    if (!fundet && aTilbage)
        vaert()->skrivAabning(QString(), QString());
}

void TBrikElement::visKommentar(bool aTilbage)
{
    // Going on, the entry of the side to move at this move; going back, the
    // half-move before the position.
    if (!aTilbage)
        visKommentarAf(tur, moveCount);
    else if (tur == hvid)
        visKommentarAf(sort, moveCount - 1);
    else
        visKommentarAf(hvid, moveCount);
}

void TBrikElement::visKommentarAf(TSynsvinkel side, int nummer)
{
    if (!vaert())
        return;
    if (m_visningUdsat) {
        // Only the last request is kept, and udsaetVisning replays it with this side and number.
        m_kommentarVenter = true;
        m_ventendeKommentarSide = side;
        m_ventendeKommentarNummer = nummer;
        return;
    }
    const QList<skakmoves>& h = side == hvid ? moveHvid : moveSort;
    // A number outside the history shows an empty comment, while the labels still name the side
    // and number.
    vaert()->visKommentar(side == hvid ? QStringLiteral("Hvid") : QStringLiteral("Sort"), nummer,
                          nummer >= 0 && nummer < h.size() ? h[nummer].kommentar : QString());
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
    // After a resignation or a draw, the entry of the side to move at moveCount is written.
    // Otherwise the entry of the side that moved last is written: white's n when black is to move,
    // black's n - 1 when white is to move.
    const int n = moveCount;
    const auto gem = [&](QList<skakmoves>& h, int i, const QString& side, int nummer) {
        vaert()->skrivKommentarEtiketter(side, nummer);
        // The labels are written even for a negative index, but nothing is stored then.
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
    // At white's first move the list is read in pairs, and each pair is put out second entry
    // first; an odd last entry gets an empty entry before it.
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
