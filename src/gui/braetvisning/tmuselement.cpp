#include "braetvisning/tmuselement.h"

#include "board/spiltekst.h"
#include "board/traekdata.h"
#include "braetvisning/tbraetvaert.h"

#include <QApplication>
#include <QMouseEvent>

TMusElement::TMusElement(QWidget* ejer, TBraetVaert* vaert, TSpil* spil)
    : TBrikElement(ejer, vaert, spil)
{
}

void TMusElement::mousePressEvent(QMouseEvent* e)
{
    const int X = int(e->position().x()), Y = int(e->position().y());
    if (!m_brikPlaceres) {
        int x = 0, y = 0;
        if (e->button() == Qt::RightButton) {
            m_hoejreFelt = findFelt(X, Y, x, y) ? feltIndex(x, y) : -1;
            return;
        }
        // A left click clears what was drawn where no half-move keeps it.
        if (e->button() == Qt::LeftButton && (!m_midlPile.isEmpty() || !m_midlFelter.isEmpty())) {
            m_midlPile.clear();
            m_midlFelter.clear();
            update();
        }
    }
    MouseDown(e->button(), e->modifiers(), X, Y);
    // A press on a piece of the side to move may become a drag; until the
    // pointer moves it is the first half of a click, as it always was.
    m_trykFelt = -1;
    int x = 0, y = 0;
    const TSpildata& s = spildata();
    if (e->button() == Qt::LeftButton && kanFlytte() && !medBrik && findFelt(X, Y, x, y)
        && !s.felt(x, y).briktype.isSpace() && s.felt(x, y).brikfarve == s.tur) {
        m_trykFelt = feltIndex(x, y);
        m_trykPunkt = QPoint(X, Y);
    }
}

void TMusElement::mouseMoveEvent(QMouseEvent* e)
{
    if (m_trykFelt < 0 || !(e->buttons() & Qt::LeftButton))
        return;
    const QPoint punkt = e->position().toPoint();
    if (m_traekFelt < 0) {
        if ((punkt - m_trykPunkt).manhattanLength() < QApplication::startDragDistance())
            return;
        // The piece follows the pointer and its square shows empty.
        m_traekFelt = m_trykFelt;
        m_lovligeMaal = m_spil->lovligeMaal(m_trykFelt / 8 + 1, m_trykFelt % 8 + 1);
        setCursor(Qt::ClosedHandCursor);
    }
    m_traekPunkt = punkt;
    update();
}

bool TMusElement::afslutTraek()
{
    const bool traek = m_traekFelt >= 0;
    m_traekFelt = -1;
    m_trykFelt = -1;
    if (traek) {
        m_lovligeMaal.clear();
        unsetCursor();
        update();
    }
    return traek;
}

void TMusElement::mouseReleaseEvent(QMouseEvent* e)
{
    const int X = int(e->position().x()), Y = int(e->position().y());
    if (e->button() == Qt::RightButton && !m_brikPlaceres) {
        int x = 0, y = 0;
        const int fra = m_hoejreFelt;
        m_hoejreFelt = -1;
        if (fra >= 0 && findFelt(X, Y, x, y))
            tegn(fra, feltIndex(x, y), e->modifiers());
        return;
    }
    const int fra = m_traekFelt;
    const QPoint tryk = m_trykPunkt;
    if (!afslutTraek() || e->button() != Qt::LeftButton) {
        MouseUp(e->button(), e->modifiers(), X, Y);
        return;
    }
    // A drop goes the way of two clicks: the release on the piece's own
    // square lifts it, one on another square then drops it there. Off the
    // board the piece goes back and nothing happens.
    int x = 0, y = 0;
    if (!findFelt(X, Y, x, y))
        return;
    MouseUp(e->button(), e->modifiers(), tryk.x(), tryk.y());
    if (feltIndex(x, y) != fra && medBrik)
        MouseUp(e->button(), e->modifiers(), X, Y);
}

void TMusElement::tegn(int fra, int til, Qt::KeyboardModifiers taster)
{
    const QChar farve = taster & Qt::ShiftModifier     ? u'R'
                        : taster & Qt::ControlModifier ? u'B'
                        : taster & Qt::AltModifier     ? u'Y'
                                                       : u'G';
    const int fx = fra / 8 + 1, fy = fra % 8 + 1, tx = til / 8 + 1, ty = til % 8 + 1;
    TKnude* k = m_spil->aktuel();
    const bool gemmes = k && k != m_spil->rod() && !k->resultat;
    TTraekdata d = gemmes ? k->data : TTraekdata{};
    QStringList& pile = gemmes ? d.pile : m_midlPile;
    QStringList& felter = gemmes ? d.felter : m_midlFelter;
    if (fra == til)
        traekdata::skift(felter, traekdata::felt(farve, fx, fy));
    else
        traekdata::skift(pile, traekdata::pil(farve, fx, fy, tx, ty));
    if (gemmes && m_spil->saetData(k, d))
        emit tegningAendret();
    update();
}

bool TMusElement::kanFlytte() const
{
    return !m_brikPlaceres && !SpilLoaded() && m_spil->kanFlytte();
}

bool TMusElement::spilTekst(const QString& tekst, QString* grund)
{
    const auto afvis = [&](const QString& g) {
        if (grund)
            *grund = g;
        return false;
    };
    if (m_brikPlaceres)
        return afvis(QStringLiteral("Der kan ikke flyttes, mens brikkerne stilles op."));
    if (SpilLoaded())
        return afvis(QStringLiteral("Aktiver spillet for at flytte."));
    QString g;
    if (!m_spil->kanFlytte(&g))
        return afvis(g);

    // The rules of the position shown decide which half-move the text names.
    TStilling s = m_spil->stilling();
    TTraek t;
    bool medBogstav = true;
    QString fejl;
    if (!s.fraTekst(tekst, t, &medBogstav, &fejl)) {
        fejl[0] = fejl.at(0).toUpper();
        return afvis(fejl + QStringLiteral(": ") + tekst.trimmed());
    }
    if (medBrik)
        laegTilbage();
    // A typed promotion letter chooses the piece without asking.
    if (!medBogstav)
        t.forvandling = u' ';
    if (!spilTraek(t, &g))
        return afvis(QStringLiteral("Ulovligt træk: ") + tekst.trimmed());
    return true;
}

bool TMusElement::spilTraek(TTraek t, QString* grund)
{
    const TSpildata& s = m_spil->stilling();
    const bool forvandling = s.felt(t.fraX, t.fraY).briktype == u'B' && (t.tilY == 1 || t.tilY == 8);
    if (forvandling && t.forvandling.isSpace()) {
        // The piece a pawn becomes is asked only for a half-move the rules
        // allow, and before anything moves, so the dialog never shows a
        // half-made half-move.
        if (!m_spil->lovligeMaal(t.fraX, t.fraY).contains(feltIndex(t.tilX, t.tilY))) {
            t.forvandling = u'D';
            return m_spil->udfoer(t, grund);
        }
        t.forvandling = vaert() ? vaert()->getForvandlingsbrik(s.tur) : QChar(u'D');
    } else if (!forvandling) {
        t.forvandling = u' ';
    }
    if (!m_spil->udfoer(t, grund))
        return false;
    const TSpildata& nu = m_spil->stilling();
    if (nu.ErMat) {
        visBrikInfo(nu.tur == hvid ? QStringLiteral("Hvid er sat mat!") : QStringLiteral("Sort er sat mat!"), u' ');
    } else {
        visBrikInfo(QStringLiteral("Vælg brik"), u' ');
        visTurInfo();
    }
    return true;
}

void TMusElement::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (!m_brikPlaceres || SpilLoaded())
        return;
    int x = 0, y = 0;
    if (!findFelt(X, Y, x, y)) {
        emit OnOpstilBrik(Button, QString(), ingen, u' ', false);
        return;
    }
    skakfelter& f = m_opstilling.felt(x, y);
    const QChar foer = f.briktype;
    if (Button == Qt::LeftButton && !m_oBriktype.isSpace()) {
        f.briktype = m_oBriktype;
        f.brikfarve = m_oBrikfarve;
        f.flyttet = m_oFlyttet;
    } else {
        // Another button removes; so does a left press with no piece chosen.
        f.briktype = u' ';
        f.brikfarve = ingen;
        f.flyttet = false;
    }
    tegnBrik(x, y);
    emit OnOpstilBrik(Button, f.feltnavn, f.brikfarve, Button == Qt::LeftButton ? m_oBriktype : foer, f.flyttet);
}

void TMusElement::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    if (!kanFlytte()) {
        // A piece of a locked game does not answer; the label says why and
        // what to do.
        int x = 0, y = 0;
        if (!m_brikPlaceres && SpilLoaded() && findFelt(X, Y, x, y) && !spildata().felt(x, y).briktype.isSpace())
            visBrikInfo(QStringLiteral("Spillet er låst. Klik på \"Aktiver spil\" for at flytte."), u' ');
        return;
    }
    int x = 0, y = 0;
    if (!findFelt(X, Y, x, y)) {
        if (!medBrik)
            unsetCursor();
        else
            slip(0, 0);
        return;
    }
    if (!medBrik) {
        loeft(x, y);
        return;
    }
    const int til = feltIndex(x, y);
    const TSpildata& s = spildata();
    if (til != feltIndex(m_fraX, m_fraY) && !m_lovligeMaal.contains(til) && !s.felt(x, y).briktype.isSpace()
        && s.felt(x, y).brikfarve == s.tur) {
        // Another piece of one's own is taken instead.
        laegTilbage();
        loeft(x, y);
        return;
    }
    slip(x, y);
}

bool TMusElement::loeft(int x, int y)
{
    const TSpildata& s = spildata();
    if (s.felt(x, y).briktype.isSpace() || s.felt(x, y).brikfarve != s.tur) {
        unsetCursor();
        return false;
    }
    emit OnPlaceretBrik();
    setCursor(Qt::PointingHandCursor);
    m_fraX = x;
    m_fraY = y;
    tegnFelt(x, y);
    visBrikInfo(QString(), s.felt(x, y).briktype);
    medBrik = true;
    m_lovligeMaal = m_spil->lovligeMaal(x, y);
    update();
    return true;
}

void TMusElement::laegTilbage()
{
    tegnBrik(m_fraX, m_fraY);
    medBrik = false;
    m_lovligeMaal.clear();
    unsetCursor();
    update();
}

void TMusElement::slip(int x, int y)
{
    const int fraX = m_fraX, fraY = m_fraY;
    laegTilbage();
    QString grund;
    if (paaBraettet(x, y) && spilTraek(TTraek{fraX, fraY, x, y, u' '}, &grund))
        return;
    visBrikInfo(grund.isEmpty() ? QStringLiteral("Ulovligt træk!") : grund, u' ');
}

void TMusElement::goBack()
{
    visBrikInfo(QStringLiteral(" "), u' ');
    if (medBrik)
        return;
    if (!m_spil->tilbage()) {
        // At the start of the game the comment panel shows where it stands.
        visKommentar(true);
        return;
    }
    visTurInfo();
}

bool TMusElement::reDo()
{
    visBrikInfo(QStringLiteral(" "), u' ');
    const TSpildata& s = m_spil->stilling();
    if (medBrik || s.opgivet || s.remis)
        return false;
    if (s.ErMat) {
        visBrikInfo(QStringLiteral("Der er sat mat"), u' ');
        return false;
    }
    if (!m_spil->frem())
        return false;
    const TKnude* k = m_spil->aktuel();
    if (k->resultat) {
        visBrikInfo(s.opgivet ? QStringLiteral("Opgivet") : QStringLiteral("Remis"), u' ');
        return true;
    }
    if (s.ErMat)
        visBrikInfo(k->side == hvid ? QStringLiteral("Sort er mat") : QStringLiteral("Hvid er mat"), u' ');
    visTurInfo();
    return true;
}

void TMusElement::gotoMove(int moveNumber)
{
    if (moveNumber < 0 || medBrik)
        return;
    // The end of the list's row: the last half-move of that move number or
    // before it on the way to the position shown.
    TKnude* maal = m_spil->rod();
    for (TKnude* k : m_spil->sti())
        if (k->nummer <= moveNumber)
            maal = k;
    if (maal == m_spil->aktuel())
        return;
    m_spil->gaaTil(maal);
    visBrikInfo(QStringLiteral(" "), u' ');
    visTurInfo();
}

void TMusElement::gaaTilKnude(TKnude* k)
{
    if (!k || medBrik || k == m_spil->aktuel())
        return;
    m_spil->gaaTil(k);
    const TSpildata& s = m_spil->stilling();
    if (k->resultat)
        visBrikInfo(s.opgivet ? QStringLiteral("Opgivet") : QStringLiteral("Remis"), u' ');
    else if (s.ErMat && k != m_spil->rod())
        visBrikInfo(k->side == hvid ? QStringLiteral("Sort er mat") : QStringLiteral("Hvid er mat"), u' ');
    else
        visBrikInfo(QStringLiteral(" "), u' ');
    visTurInfo();
}

bool TMusElement::skiftVariant(int retning)
{
    if (medBrik || !m_spil->skiftVariant(retning))
        return false;
    visBrikInfo(QStringLiteral(" "), u' ');
    visTurInfo();
    return true;
}

void TMusElement::gotoStartstilling()
{
    if (medBrik)
        return;
    m_spil->tilStart();
    visBrikInfo(QStringLiteral(" "), u' ');
    visTurInfo();
}

void TMusElement::gotoSlutstilling()
{
    if (medBrik)
        return;
    m_spil->tilSlut();
    const TSpildata& s = m_spil->stilling();
    const TKnude* k = m_spil->aktuel();
    if (k->resultat)
        visBrikInfo(s.opgivet ? QStringLiteral("Opgivet") : QStringLiteral("Remis"), u' ');
    else if (s.ErMat)
        visBrikInfo(k->side == hvid ? QStringLiteral("Sort er mat") : QStringLiteral("Hvid er mat"), u' ');
    else
        visBrikInfo(QStringLiteral(" "), u' ');
    visTurInfo();
}

void TMusElement::getTurCount(TSynsvinkel& aTur, int& aCount) const
{
    const TSpildata& s = spildata();
    if (s.tur == sort) {
        aTur = hvid;
        aCount = s.moveCount;
    } else {
        aTur = sort;
        aCount = s.moveCount - 1;
    }
    if (aCount > 6)
        aCount = 6;
}

bool TMusElement::erDerFlyttetBrikker() const
{
    // A position that was set up counts as a game, moves or not.
    return !m_brikPlaceres && (m_spil->rod()->hovedfortsaettelse() || m_spil->fraOpstilling());
}

bool TMusElement::autoSpilMuligt() const
{
    return m_spil->aktuel()->hovedfortsaettelse() != nullptr;
}

void TMusElement::setOpgivet()
{
    if (!m_brikPlaceres)
        m_spil->registrerResultat(QStringLiteral("Opgivet"));
}

void TMusElement::setRemis()
{
    if (!m_brikPlaceres)
        m_spil->registrerResultat(QStringLiteral("Remis"));
}

void TMusElement::fjernOpgivet()
{
    // Annulled, the word leaves the list and the board is free; "Frem"
    // applies it again until a half-move replaces it.
    if (m_spil->aktuel()->resultat)
        m_spil->tilbage();
}

void TMusElement::fjernRemis()
{
    fjernOpgivet();
}

QString TMusElement::getMoves(TSynsvinkel aTur, int aCount) const
{
    QList<skakmoves> hvide, sorte;
    m_spil->hovedlinje(hvide, sorte);
    return spiltekst::getMoves(hvide, sorte, aTur, aCount);
}

bool TMusElement::readGame(const QStringList& linjer, QString* fejl)
{
    QStringList tekst = linjer;
    tekst.removeAll(QString());
    if (!tekst.isEmpty() && !m_spil->laesSpiltekst(linjer, fejl))
        return false;
    visIndlaest(!tekst.isEmpty());
    return true;
}

bool TMusElement::hentParti(const TParti& p, QString* fejl)
{
    TSpil ny;
    if (!ny.laesParti(p, fejl))
        return false;
    hentSpil(ny);
    return true;
}

void TMusElement::hentSpil(TSpil& ny)
{
    m_brikPlaceres = false;
    m_maalTraek = 0;
    if (ny.fraOpstilling())
        FSynsvinkel = ny.start().tur;
    m_spil->overtag(ny);
    visIndlaest(m_spil->rod()->hovedfortsaettelse() != nullptr);
}

void TMusElement::visIndlaest(bool harTraek)
{
    m_lovligeMaal.clear();
    if (m_maalTraek > 0) {
        // A position saved during a game: shown at its move; a game that
        // runs out of half-moves before it ends there.
        // Positions in order: (n, White to move), (n, Black to move), (n + 1, ...).
        const int onsket = 2 * m_maalTraek + (m_maalTur == sort ? 1 : 0);
        TKnude* maal = m_spil->rod();
        for (TKnude* k = maal->hovedfortsaettelse(); k && !k->resultat; k = k->hovedfortsaettelse()) {
            const int efter = k->side == sort ? 2 * (k->nummer + 1) : 2 * k->nummer + 1;
            if (efter > onsket)
                break;
            maal = k;
            if (efter == onsket)
                break;
        }
        m_maalTraek = 0;
        m_spil->gaaTil(maal);
    } else if (harTraek && m_spil->stilling().tur == sort) {
        // A game that begins with Black's half-move is seen from White, as
        // the board has always turned it.
        vendSpil();
    }
    Paint();
    visTurInfo();
    if (harTraek) {
        visKommentar(true);
        setSpilLoaded(true);
    }
}

bool TMusElement::insertNotation(QChar charTegn)
{
    return m_spil->tilfoejMaerke(charTegn);
}

TskakF TMusElement::gemOpstilling() const
{
    const TSpildata& s = spildata();
    TskakF felter = s.skakF;
    felter[0].hvisTur = s.tur;
    felter[0].mCount = s.moveCount;
    return felter;
}

void TMusElement::hentOpstilling(const TskakF& felter)
{
    m_lovligeMaal.clear();
    m_brikPlaceres = false;
    const TSynsvinkel tur = felter[0].hvisTur == sort ? sort : hvid;
    FSynsvinkel = tur;
    m_maalTraek = 0;
    if (felter[0].mCount > 1) {
        // A position saved during a game is restored by replaying the game
        // from the start position.
        m_spil->nyt();
        m_maalTraek = felter[0].mCount;
        m_maalTur = tur;
    } else {
        m_spil->saetStartFelter(felter);
    }
    Paint();
}

void TMusElement::tomtSpil(TSynsvinkel aSynsvinkel)
{
    m_lovligeMaal.clear();
    if (medBrik)
        laegTilbage();
    m_opstilling = TStilling();
    m_opstilling.rydBraet();
    m_opstilling.tur = aSynsvinkel;
    m_opstilling.moveCount = 1;
    m_brikPlaceres = true;
    // The game starts over; the list shows the empty position's first row.
    TskakF tom = m_opstilling.skakF;
    tom[0].hvisTur = aSynsvinkel;
    tom[0].mCount = 1;
    m_spil->saetStartFelter(tom);
    FSynsvinkel = aSynsvinkel;
    Paint();
    visTurInfo();
    setSpilLoaded(false);
    setPopUpMenu(nullptr);
}

void TMusElement::startOpstilling()
{
    if (medBrik)
        laegTilbage();
    if (!m_brikPlaceres)
        m_opstilling = m_spil->stilling();
    m_brikPlaceres = true;
    setPopUpMenu(nullptr);
    update();
}

void TMusElement::stopOpstilling()
{
    if (!m_brikPlaceres)
        return;
    m_brikPlaceres = false;
    // A position changed by hand is a new game from it, at its move number
    // and side to move; one left as it was keeps its game.
    const TSpildata& s = m_spil->stilling();
    bool samme = s.tur == m_opstilling.tur;
    for (int i = 0; i < 64 && samme; ++i) {
        const skakfelter& a = s.skakF[size_t(i)];
        const skakfelter& b = m_opstilling.skakF[size_t(i)];
        samme = a.briktype == b.briktype && a.brikfarve == b.brikfarve && a.flyttet == b.flyttet;
    }
    if (!samme) {
        TskakF felter = m_opstilling.skakF;
        felter[0].hvisTur = m_opstilling.tur;
        felter[0].mCount = m_opstilling.moveCount;
        m_spil->saetStartFelter(felter);
    }
    if (vaert())
        setPopUpMenu(vaert()->spilMenu());
    Paint();
}

void TMusElement::bestemBrik(QChar aBriktype, TSynsvinkel aBrikfarve, bool aFlyttet)
{
    m_oBriktype = aBriktype;
    m_oBrikfarve = aBrikfarve;
    m_oFlyttet = aFlyttet;
}

void TMusElement::bestemTur(TSynsvinkel aTur)
{
    if (m_brikPlaceres) {
        m_opstilling.tur = aTur;
        return;
    }
    // Outside set-up only a game without half-moves can change its side to
    // move: it starts again from the same squares.
    const TSpildata& s = m_spil->stilling();
    if (s.tur == aTur || m_spil->rod()->hovedfortsaettelse())
        return;
    TskakF felter = s.skakF;
    felter[0].hvisTur = aTur;
    felter[0].mCount = s.moveCount;
    m_spil->saetStartFelter(felter);
}

void TMusElement::saetStilling(const TskakF& felter)
{
    m_lovligeMaal.clear();
    m_brikPlaceres = false;
    m_maalTraek = 0;
    m_spil->saetStartFelter(felter);
    FSynsvinkel = m_spil->stilling().tur;
    Paint();
    visTurInfo();
}

void TMusElement::saetFen(const fen::TFen& f)
{
    m_lovligeMaal.clear();
    if (medBrik)
        laegTilbage();
    m_brikPlaceres = false;
    m_maalTraek = 0;
    m_spil->saetStart(f);
    Paint();
    visTurInfo();
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tmuselement.cpp"
