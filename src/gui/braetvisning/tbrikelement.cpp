#include "braetvisning/tbrikelement.h"

#include "board/aabningsbog.h"
#include "braetvisning/tbraetvaert.h"
#include "platform/tekst.h"

TBrikElement::TBrikElement(QWidget* ejer, TBraetVaert* vaert, TSpil* spil)
    : TGrundElement(ejer, vaert, spil)
{
    m_vist = m_spil->aktuel();
    connect(m_spil, &TSpil::aendret, this, &TBrikElement::spilAendret);
}

TBrikElement::~TBrikElement() = default;

int TBrikElement::maxMoves() const
{
    return m_spil->fraOpstilling() ? 0 : 6;
}

void TBrikElement::StartOpstillingen(TSynsvinkel aFarve)
{
    m_brikPlaceres = false;
    m_lovligeMaal.clear();
    FSynsvinkel = aFarve;
    m_spil->nyt();
    Paint();
    visTurInfo();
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

void TBrikElement::visBrikInfo(const QString& tekst, QChar type)
{
    if (!vaert())
        return;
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
    const TSpildata& s = spildata();
    vaert()->skrivTurLabel(QString::number(s.moveCount) + QStringLiteral(". ")
                           + (s.tur == hvid ? QStringLiteral("Hvids tur") : QStringLiteral("Sorts tur")));
    if (vaert()->kommentarFokusOenskes())
        vaert()->fokuserKommentar();
}

void TBrikElement::visSlag(const TKnude* k, bool frem)
{
    if (!vaert() || k == m_spil->rod() || k->resultat || k->post.briktypeSlaaet.isSpace())
        return;
    if (!frem) {
        vaert()->fjernSidsteSlaaetBrik();
        m_slagVist = qMax(0, m_slagVist - 1);
        return;
    }
    // The piece taken off the square moved to; en passant never had a row.
    const QChar type = k->post.briktypeSlaaet;
    const TSynsvinkel farve = k->side == hvid ? sort : hvid;
    QString tekst = QString::number(k->nummer) + QStringLiteral(". ")
                    + (farve != hvid ? QStringLiteral("Sort") : QStringLiteral("Hvid"));
    int billede = -1;
    switch (type.unicode()) {
    case u'B': tekst += QStringLiteral(" bonde"); billede = 0; break;
    case u'D': tekst += QStringLiteral(" dronning"); billede = 1; break;
    case u'L': tekst += QStringLiteral(" løber"); billede = 3; break;
    case u'S': tekst += QStringLiteral(" springer"); billede = 4; break;
    case u'T': tekst += QStringLiteral(" tårn"); billede = 5; break;
    default: break;
    }
    if (billede >= 0 && farve != hvid)
        billede += 6;
    vaert()->tilfoejSlaaetBrik(billede, tekst);
    ++m_slagVist;
}

void TBrikElement::spilAendret(TSpil::TAendring aendring)
{
    using A = TSpil::TAendring;
    const TKnude* nu = m_spil->aktuel();
    bool tilbage = false;
    if (aendring == A::Nyt) {
        m_moves.clear();
        m_slagVist = 0;
    } else if (aendring == A::Trae) {
        // The nodes shown before may be gone: the captured pieces are
        // listed again for the way to the node shown now.
        for (; m_slagVist > 0 && vaert(); --m_slagVist)
            vaert()->fjernSidsteSlaaetBrik();
        m_slagVist = 0;
        for (const TKnude* k : m_spil->sti())
            visSlag(k, true);
    } else if (aendring != A::Kommentar && m_vist != nu) {
        // The steps from the node shown before: back to the node both paths
        // share, then on to the node shown now.
        QList<const TKnude*> ned;
        for (const TKnude* k = nu; k; k = k->forelder)
            ned.prepend(k);
        const TKnude* k = m_vist;
        while (k && !ned.contains(k)) {
            visSlag(k, false);
            k = k->forelder;
            tilbage = true;
        }
        for (qsizetype i = k ? ned.indexOf(k) + 1 : ned.size(); i < ned.size(); ++i) {
            visSlag(ned[i], true);
            tilbage = false;
        }
    }
    m_vist = nu;
    // Whatever changed the game, the board shows it.
    if (aendring != A::Kommentar)
        update();
    TTraekliste liste = m_spil->traekliste();
    // A comment typed changes no row: the window's list is left alone.
    if (aendring == A::Kommentar && liste == m_traekliste)
        return;
    m_traekliste = std::move(liste);

    const TSpildata& s = m_spil->stilling();
    const int n = tilbage || nu == m_spil->rod() ? s.moveCount : nu->nummer;
    if (aendring != A::Nyt && n <= maxMoves()) {
        int aabningsside = 2, antal = 0;
        m_moves = m_traekliste.aabningstekst(&aabningsside, &antal);
        visAabningsnavn(aabningsside, antal, tilbage);
    }
    if (aendring == A::Halvtraek || aendring == A::Stilling || aendring == A::Trae)
        visKommentarAf(nu);
}

void TBrikElement::visAabningsnavn(int aSide, int aAntal, bool aTilbage)
{
    if (!vaert())
        return;
    if (m_moves.isEmpty()) {
        vaert()->skrivAabning(QString(), QString());
        return;
    }
    bool fundet = false;
    if ((aSide == 0 || aSide == 1) && aAntal >= 1 && aAntal <= 6) {
        const QStringList liste = vaert()->aabningsliste(aSide == 0 ? hvid : sort, aAntal);
        for (int a = 0; a < liste.size(); ++a)
            if (platform::ensAZ(liste[a], m_moves)) {
                vaert()->skrivAabning(a + 1 < liste.size() ? liste[a + 1] : QString(), m_moves);
                fundet = true;
                break;
            }
    }
    if (!fundet && aTilbage)
        vaert()->skrivAabning(QString(), QString());
}

void TBrikElement::visKommentar(bool aTilbage)
{
    // Going back, the half-move that led to the position; going on, the one
    // that follows it.
    const TKnude* k = m_spil->aktuel();
    if (!aTilbage && k->hovedfortsaettelse())
        k = k->hovedfortsaettelse();
    visKommentarAf(k);
}

namespace {

// The labels of a node's comment: whose half-move and its number. The start
// is the entry before the first half-move: Black's of the move before, or
// White's of the first move when Black begins.
QPair<QString, int> etiketter(const TSpil& spil, const TKnude* k)
{
    if (k == spil.rod()) {
        if (spil.start().tur == sort)
            return {QStringLiteral("Hvid"), spil.startnummer()};
        return {QStringLiteral("Sort"), spil.startnummer() - 1};
    }
    return {k->side == hvid ? QStringLiteral("Hvid") : QStringLiteral("Sort"), k->nummer};
}

} // namespace

void TBrikElement::visKommentarAf(const TKnude* k)
{
    if (!vaert() || !k)
        return;
    const auto [side, nummer] = etiketter(*m_spil, k);
    vaert()->visKommentar(side, nummer, k->post.kommentar);
}

QString TBrikElement::udskrivHeleSpillet() const
{
    return m_spil->spiltekst().value(0);
}

void TBrikElement::setKommentar()
{
    if (!vaert())
        return;
    // The game text cannot hold the delimiter; the editor refuses it, and
    // nothing pasted past it may reach a stored comment.
    const QString tekst = vaert()->kommentarTekst().remove(u'%');
    TKnude* k = m_spil->aktuel();
    const auto [side, nummer] = etiketter(*m_spil, k);
    vaert()->skrivKommentarEtiketter(side, nummer);
    m_spil->saetKommentar(k, tekst);
}

void TBrikElement::rydTraekliste()
{
    m_traekliste.ryd();
}

void TBrikElement::getForslag()
{
    if (!vaert())
        return;
    QStringList raekker;
    const int moveCount = m_spil->stilling().moveCount;
    const TSynsvinkel tur = m_spil->stilling().tur;
    if (moveCount == 1 && tur == hvid) {
        const QStringList liste = vaert()->aabningsliste(hvid, 1);
        for (qsizetype i = 0; i < liste.size(); i += 2)
            raekker << (i + 1 < liste.size() ? liste[i + 1] : QString()) << liste[i];
    } else if (moveCount > maxMoves()) {
        raekker << QStringLiteral("Der er kun op til træk 6 i åbningsbogen.");
    } else {
        raekker = aabningsbog::forslag(vaert()->aabningsliste(tur, moveCount), m_moves);
        if (raekker.isEmpty())
            raekker << QStringLiteral("Åbningsbogen har ingen forslag.");
    }
    vaert()->visForslag(raekker);
}

void TBrikElement::skrivBrikLabel(const QString& tekst)
{
    if (vaert())
        vaert()->skrivBrikLabel(tekst);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tbrikelement.cpp"
