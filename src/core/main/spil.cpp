#include "main/spil.h"

#include "platform/tekst.h"

using parti::erResultatpost;
using parti::skrevetBrik;
using parti::traekAf;

namespace {

QString briknavn(QChar type)
{
    switch (type.unicode()) {
    case u'B': return QStringLiteral("en bonde");
    case u'D': return QStringLiteral("en dronning");
    case u'K': return QStringLiteral("en konge");
    case u'L': return QStringLiteral("en løber");
    case u'S': return QStringLiteral("en springer");
    case u'T': return QStringLiteral("et tårn");
    default: return QStringLiteral("ingen brik");
    }
}

// The position the rules speak through: the board's messages for a refused
// drop ("Ulovligt træk: Der er skak!", "Der må ikke rokeres!") are caught
// instead of shown.
struct TBeskedStilling : TStilling
{
    QString besked;

protected:
    void regelBesked(const QString& tekst) override { besked = tekst; }
};

} // namespace

QString TSpil::grund(const TStilling& s, const skakmoves& e, QChar skrevet)
{
    const TTraek t = traekAf(e, s.tur);
    if (!paaBraettet(t.fraX, t.fraY) || !paaBraettet(t.tilX, t.tilY))
        return QStringLiteral("trækket kan ikke læses");
    const skakfelter& fra = s.felt(t.fraX, t.fraY);
    const QString navn = TSpildata::feltnavnFor(t.fraX, t.fraY);
    if (fra.briktype.isSpace())
        return QStringLiteral("der står ingen brik på ") + navn;
    if (fra.brikfarve != s.tur)
        return QStringLiteral("brikken på %1 er %2").arg(navn, s.tur == hvid ? QStringLiteral("sort") : QStringLiteral("hvid"));
    if (fra.briktype != skrevet)
        return QStringLiteral("der står ") + briknavn(fra.briktype) + QStringLiteral(" på ") + navn;
    return QStringLiteral("trækket er ulovligt");
}

TSpil::TSpil(QObject* ejer)
    : QObject(ejer)
{
    m_start.felter = TStilling().skakF;
    nyRod();
    nulstilStilling();
}

TSpil::~TSpil() = default;

void TSpil::nyRod()
{
    m_rod = std::make_unique<TKnude>();
    m_rod->side = ingen;
    m_rod->nummer = m_start.traeknummer;
    m_aktuel = m_rod.get();
}

TStilling TSpil::startstilling() const
{
    TStilling s;
    if (!m_fraOpstilling)
        return s;
    s.saetFelter(m_start.felter, m_start.tur);
    s.epX = m_start.epX;
    s.epY = m_start.epY;
    s.halvtraekFoer = m_start.halvtraek;
    const int n = qMax(1, m_start.traeknummer);
    s.moveCount = n;
    s.moveHvid.resize(n + 1);
    s.moveSort.resize(n + 1);
    return s;
}

void TSpil::nulstilStilling()
{
    m_stilling = startstilling();
}

void TSpil::nyt()
{
    m_start = fen::TFen();
    m_start.felter = TStilling().skakF;
    m_fraOpstilling = false;
    m_maerker.clear();
    nyRod();
    nulstilStilling();
    emit aendret(TAendring::Nyt);
}

void TSpil::saetStart(const fen::TFen& f)
{
    m_start = f;
    m_start.tur = f.tur == sort ? sort : hvid;
    m_start.traeknummer = qMax(1, f.traeknummer);
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y)
            m_start.felter[size_t(feltIndex(x, y))].feltnavn = TSpildata::feltnavnFor(x, y);
    m_fraOpstilling = true;
    m_maerker.clear();
    nyRod();
    nulstilStilling();
    emit aendret(TAendring::Nyt);
}

void TSpil::saetStartFelter(const TskakF& felter)
{
    fen::TFen f;
    f.felter = felter;
    f.tur = felter[0].hvisTur == sort ? sort : hvid;
    f.traeknummer = qMax(1, felter[0].mCount);
    saetStart(f);
}

bool TSpil::kanFlytte(QString* grund) const
{
    const auto afvis = [grund](const QString& g) {
        if (grund)
            *grund = g;
        return false;
    };
    if (m_stilling.ErMat)
        return afvis(QStringLiteral("Der er sat mat."));
    if (m_stilling.opgivet || m_stilling.remis)
        return afvis(QStringLiteral("Spillet er slut."));
    return true;
}

QList<int> TSpil::lovligeMaal(int x, int y) const
{
    QList<int> ud;
    if (!paaBraettet(x, y) || m_stilling.felt(x, y).brikfarve != m_stilling.tur || !kanFlytte())
        return ud;
    // The position's own rules, so a FEN's en-passant square counts.
    auto& s = const_cast<TStilling&>(m_stilling);
    for (const TTraek& t : s.lovligeTraek())
        if (t.fraX == x && t.fraY == y && !ud.contains(feltIndex(t.tilX, t.tilY)))
            ud.append(feltIndex(t.tilX, t.tilY));
    return ud;
}

TKnude* TSpil::tilfoej(std::unique_ptr<TKnude> k)
{
    // A half-move made after stepping back replaces what came after.
    m_aktuel->fortsaettelser.clear();
    k->forelder = m_aktuel;
    m_aktuel->fortsaettelser.push_back(std::move(k));
    return m_aktuel->fortsaettelser.back().get();
}

bool TSpil::udfoerKnude(TKnude* k, bool kendt)
{
    const TSynsvinkel side = m_stilling.tur;
    const int n = m_stilling.moveCount;
    if (k->resultat) {
        if (!m_stilling.registrerResultatIHistorik(k->post.action))
            return false;
    } else if (kendt) {
        m_stilling.udfoerKendt(k->traek);
    } else if (!m_stilling.udfoer(k->traek)) {
        return false;
    }
    // The history of the position reached carries the node's own text, as
    // the game gave it, with its marks and comment.
    QList<skakmoves>& h = side == hvid ? m_stilling.moveHvid : m_stilling.moveSort;
    if (n >= 0 && n < h.size()) {
        if (!k->resultat) {
            // What the move path learnt on the board: the piece that moved
            // and the one it took.
            k->post.brik = h[n].brik;
            k->post.briktype = h[n].briktype;
            k->post.briktypeSlaaet = h[n].briktypeSlaaet;
            k->post.action = h[n].action;
            k->post.flyttetFoer = h[n].flyttetFoer;
            k->post.harFlyttetFoer = h[n].harFlyttetFoer;
        }
        h[n].notation = k->tekst();
        h[n].kommentar = k->post.kommentar;
    }
    m_aktuel = k;
    return true;
}

bool TSpil::udfoer(const TTraek& t, QString* grund)
{
    if (!kanFlytte(grund))
        return false;
    const TSynsvinkel side = m_stilling.tur;
    const int n = m_stilling.moveCount;
    // The move path asks the rules and changes nothing when they refuse.
    if (!m_stilling.udfoer(t)) {
        if (grund) {
            // The board's own message for the refused drop, when the rules
            // give one.
            TBeskedStilling b;
            static_cast<TStilling&>(b) = m_stilling;
            b.xFra = t.fraX;
            b.yFra = t.fraY;
            b.xTil = t.tilX;
            b.yTil = t.tilY;
            if (paaBraettet(t.fraX, t.fraY) && paaBraettet(t.tilX, t.tilY) && !b.felt(t.fraX, t.fraY).briktype.isSpace())
                b.lovligtTraek(b.skakEfterTraek());
            *grund = b.besked.isEmpty() ? QStringLiteral("Ulovligt træk!") : b.besked;
        }
        return false;
    }
    auto k = std::make_unique<TKnude>();
    k->traek = t;
    k->side = side;
    k->nummer = n;
    k->post = (side == hvid ? m_stilling.moveHvid : m_stilling.moveSort)[n];
    k->post.kommentar.clear();
    m_aktuel = tilfoej(std::move(k));
    synkHistorik();
    emit aendret(TAendring::Halvtraek);
    return true;
}

bool TSpil::registrerResultat(const QString& tekst)
{
    if (m_stilling.opgivet || m_stilling.remis || m_stilling.ErMat)
        return false;
    auto k = std::make_unique<TKnude>();
    k->resultat = true;
    k->post.notation = k->post.action = tekst;
    k->side = m_stilling.tur;
    k->nummer = m_stilling.moveCount;
    TKnude* ny = tilfoej(std::move(k));
    udfoerKnude(ny);
    synkHistorik();
    emit aendret(TAendring::Halvtraek);
    return true;
}

bool TSpil::tilbage()
{
    if (!trinTilbage())
        return false;
    synkHistorik();
    emit aendret(TAendring::Stilling);
    return true;
}

bool TSpil::trinTilbage()
{
    if (m_aktuel == m_rod.get())
        return false;
    TKnude* k = m_aktuel;
    if (k->resultat) {
        m_stilling.opgivet = m_stilling.remis = false;
    } else {
        m_stilling.fortrydHalvtraek();
    }
    m_aktuel = k->forelder;
    if (m_aktuel == m_rod.get()) {
        m_stilling.epX = m_start.epX;
        m_stilling.epY = m_start.epY;
    }
    return true;
}

bool TSpil::frem()
{
    TKnude* k = m_aktuel->hovedfortsaettelse();
    if (!k || !udfoerKnude(k, true))
        return false;
    synkHistorik();
    emit aendret(TAendring::Stilling);
    return true;
}

void TSpil::gaaTil(TKnude* maal)
{
    if (!maal || maal == m_aktuel)
        return;
    QList<TKnude*> vej;
    for (TKnude* k = maal; k; k = k->forelder)
        vej.prepend(k);
    if (vej.isEmpty() || vej.front() != m_rod.get())
        return;
    QSignalBlocker tavs(this);
    // Back to the last node the two paths share, then down to the target;
    // the history past the node is written once, at the end.
    while (!vej.contains(m_aktuel))
        trinTilbage();
    for (qsizetype i = vej.indexOf(m_aktuel) + 1; i < vej.size(); ++i)
        if (!udfoerKnude(vej[i], true))
            break;
    if (m_aktuel == m_rod.get()) {
        m_stilling.epX = m_start.epX;
        m_stilling.epY = m_start.epY;
    }
    tavs.unblock();
    synkHistorik();
    emit aendret(TAendring::Stilling);
}

void TSpil::tilStart()
{
    gaaTil(m_rod.get());
}

void TSpil::tilSlut()
{
    TKnude* k = m_aktuel;
    while (k->hovedfortsaettelse())
        k = k->hovedfortsaettelse();
    gaaTil(k);
}

void TSpil::saetKommentar(TKnude* knude, const QString& tekst)
{
    if (!knude || knude->post.kommentar == tekst)
        return;
    knude->post.kommentar = tekst;
    // The history of the position shown holds the comment too: the start's
    // in the entry before the first half-move, as the board always kept it.
    if (knude == m_rod.get()) {
        const int n = m_start.traeknummer;
        QList<skakmoves>& h = m_fraOpstilling && m_start.tur == sort ? m_stilling.moveHvid : m_stilling.moveSort;
        const int i = m_fraOpstilling && m_start.tur == sort ? n : n - 1;
        if (i >= 0 && i < h.size())
            h[i].kommentar = tekst;
    } else if (sti().contains(knude)) {
        QList<skakmoves>& h = knude->side == hvid ? m_stilling.moveHvid : m_stilling.moveSort;
        if (knude->nummer >= 0 && knude->nummer < h.size())
            h[knude->nummer].kommentar = tekst;
    }
    synkHistorik();
    emit aendret(TAendring::Kommentar);
}

bool TSpil::tilfoejMaerke(QChar tegn)
{
    return tilfoejMaerke(m_aktuel, tegn);
}

bool TSpil::tilfoejMaerke(TKnude* k, QChar tegn)
{
    if (!k || k == m_rod.get() || k->resultat)
        return false;
    k->maerker += tegn;
    QList<skakmoves>& h = k->side == hvid ? m_stilling.moveHvid : m_stilling.moveSort;
    if (sti().contains(k) && k->nummer >= 0 && k->nummer < h.size())
        h[k->nummer].notation = k->tekst();
    synkHistorik();
    emit aendret(TAendring::Kommentar);
    return true;
}

QList<TKnude*> TSpil::sti() const
{
    QList<TKnude*> ud;
    for (TKnude* k = m_aktuel; k && k != m_rod.get(); k = k->forelder)
        ud.prepend(k);
    return ud;
}

void TSpil::synkHistorik()
{
    // The history of the position holds the main line on past the node
    // shown, as the board's history always did: what "Frem" replays and
    // what a game text is written from. The entries up to the node are the
    // move path's own and stay.
    int sidste = -1;
    for (TKnude* k = m_aktuel; k; k = k->hovedfortsaettelse())
        if (k != m_rod.get())
            sidste = k->nummer;
    if (sidste < 0)
        return;
    QList<skakmoves>& hvide = m_stilling.moveHvid;
    QList<skakmoves>& sorte = m_stilling.moveSort;
    TKnude* slut = m_aktuel;
    while (slut->hovedfortsaettelse())
        slut = slut->hovedfortsaettelse();
    // A line that ends with White's half-move (or result) has no Black
    // entry at that move.
    hvide.resize(sidste + 1);
    sorte.resize(slut->side == hvid ? sidste : sidste + 1);
    if (m_aktuel->resultat)
        return;
    const int M = m_stilling.moveCount;
    for (int n = qMax(0, M); n <= sidste; ++n) {
        if (m_stilling.tur == hvid || n > M)
            hvide[n] = skakmoves();
        if (n < sorte.size())
            sorte[n] = skakmoves();
    }
    for (TKnude* k = m_aktuel->hovedfortsaettelse(); k; k = k->hovedfortsaettelse()) {
        skakmoves& e = (k->side == hvid ? hvide : sorte)[k->nummer];
        e = k->post;
        e.notation = k->tekst();
    }
}

TTraekliste TSpil::traekliste() const
{
    TTraekliste l;
    l.nyRaekke(m_start.traeknummer);
    if (m_start.tur == sort)
        l.tilfoejHalvtraek(m_start.traeknummer, QString());
    for (TKnude* k : sti()) {
        l.tilfoejHalvtraek(k->nummer, k->tekst());
        if (k->side == sort && !k->resultat)
            l.nyRaekke(k->nummer + 1);
    }
    return l;
}

int TSpil::antalHalvtraek() const
{
    int n = 0;
    for (TKnude* k = m_rod->hovedfortsaettelse(); k; k = k->hovedfortsaettelse())
        ++n;
    return n;
}

void TSpil::hovedlinje(QList<skakmoves>& hvide, QList<skakmoves>& sorte) const
{
    hvide = QList<skakmoves>(1);
    sorte = QList<skakmoves>(1);
    const int foerste = m_start.traeknummer;
    const auto post = [&](TSynsvinkel side, int i) -> skakmoves& {
        if (hvide.size() <= i)
            hvide.resize(i + 1);
        if (sorte.size() <= i)
            sorte.resize(i + 1);
        return side == hvid ? hvide[i] : sorte[i];
    };
    // A game that begins with Black's half-move keeps the comment on its
    // start in White's empty entry of the first move, as the board always
    // stored it.
    if (m_start.tur == sort && m_fraOpstilling)
        post(hvid, 1).kommentar = m_rod->post.kommentar;
    else
        sorte[0].kommentar = m_rod->post.kommentar;
    for (TKnude* k = m_rod->hovedfortsaettelse(); k; k = k->hovedfortsaettelse()) {
        skakmoves& e = post(k->side, k->nummer - foerste + 1);
        e = k->post;
        e.notation = k->tekst();
    }
}

QString TSpil::fen() const
{
    return fen::afSpil(m_stilling, m_start.epX, m_start.epY, m_start.halvtraek);
}

TParti TSpil::parti() const
{
    TParti p;
    p.fraOpstilling = m_fraOpstilling;
    p.start = m_start;
    p.maerker = m_maerker;
    hovedlinje(p.moveHvid, p.moveSort);
    return p;
}

QStringList TSpil::spiltekst() const
{
    return parti::tilSpiltekst(parti());
}

bool TSpil::laesParti(const TParti& p, QString* fejl)
{
    // Read into a game of its own, so a game that stops half-way leaves
    // this one as it was.
    TSpil ny;
    if (p.fraOpstilling)
        ny.saetStart(p.start);
    const auto afvis = [&](int n, const QString& tekst, const QString& grund) {
        if (fejl)
            *fejl = QStringLiteral("Træk %1: %2 passer ikke til stillingen – %3.").arg(n).arg(tekst, grund);
        return false;
    };
    TKnude* rod = ny.m_rod.get();
    const bool sortBegynder = ny.m_stilling.tur == sort;
    rod->post.kommentar = p.moveSort.isEmpty() ? QString() : p.moveSort[0].kommentar;
    if (sortBegynder && p.moveHvid.size() > 1 && !p.moveHvid[1].kommentar.isEmpty())
        rod->post.kommentar = p.moveHvid[1].kommentar;
    const int sidste = int(qMax(p.moveHvid.size(), p.moveSort.size())) - 1;
    bool slut = false;
    for (int n = 1; n <= sidste && !slut; ++n) {
        for (TSynsvinkel side : {hvid, sort}) {
            const QList<skakmoves>& h = side == hvid ? p.moveHvid : p.moveSort;
            if (n >= h.size() || h[n].notation.isEmpty()) {
                if (n == 1 && side == hvid && sortBegynder)
                    continue;
                // The game text ends at the first gap.
                slut = true;
                break;
            }
            const skakmoves& e = h[n];
            if (ny.m_stilling.tur != side) {
                if (fejl)
                    *fejl = QStringLiteral("Træk %1: %2 – %3 er i trækket.")
                                .arg(n)
                                .arg(e.notation, side == hvid ? QStringLiteral("sort") : QStringLiteral("hvid"));
                return false;
            }
            auto k = std::make_unique<TKnude>();
            k->side = side;
            k->nummer = ny.m_stilling.moveCount;
            k->post = e;
            if (erResultatpost(e)) {
                k->resultat = true;
                k->post.action = platform::ensAZ(e.action, QStringLiteral("Opgivet")) ? QStringLiteral("Opgivet")
                                                                                     : QStringLiteral("Remis");
                TKnude* r = ny.tilfoej(std::move(k));
                ny.udfoerKnude(r);
                // Nothing after a recorded result is replayed.
                slut = true;
                break;
            }
            k->maerker = parti::maerkerAf(e.notation);
            k->post.notation = e.notation.chopped(k->maerker.size());
            k->traek = traekAf(e, side);
            const QChar skrevet = skrevetBrik(e);
            const TTraek& t = k->traek;
            if (!paaBraettet(t.fraX, t.fraY) || !paaBraettet(t.tilX, t.tilY)
                || ny.m_stilling.felt(t.fraX, t.fraY).briktype != skrevet
                || ny.m_stilling.felt(t.fraX, t.fraY).brikfarve != side)
                return afvis(n, e.notation, grund(ny.m_stilling, e, skrevet));
            // The move path asks the rules itself and changes nothing when
            // they refuse.
            TKnude* knude = ny.tilfoej(std::move(k));
            if (!ny.udfoerKnude(knude))
                return afvis(n, e.notation, grund(ny.m_stilling, e, skrevet));
        }
    }
    ny.m_maerker = p.maerker;
    overtag(ny);
    return true;
}

void TSpil::overtag(TSpil& ny)
{
    // The game is shown from its start.
    const QString startkommentar = ny.m_rod->post.kommentar;
    m_start = ny.m_start;
    m_fraOpstilling = ny.m_fraOpstilling;
    m_maerker = ny.m_maerker;
    m_rod = std::move(ny.m_rod);
    ny.nyRod();
    ny.nulstilStilling();
    m_rod->post.kommentar.clear();
    m_aktuel = m_rod.get();
    nulstilStilling();
    {
        const QSignalBlocker tavs(this);
        saetKommentar(m_rod.get(), startkommentar);
    }
    synkHistorik();
    emit aendret(TAendring::Nyt);
}

bool TSpil::laesSpiltekst(const QStringList& linjer, QString* fejl)
{
    TParti p = parti();
    p.moveHvid = QList<skakmoves>(1);
    p.moveSort = QList<skakmoves>(1);
    TTraekfejl tf;
    if (!parti::fraSpiltekst(linjer, p, &tf)) {
        if (fejl) {
            QString t = tf.tekst();
            if (!t.isEmpty())
                t[0] = t.at(0).toUpper();
            *fejl = t + u'.';
        }
        return false;
    }
    return laesParti(p, fejl);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_spil.cpp"
