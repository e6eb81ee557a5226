#include "board/tmuselement.h"

#include "board/spiltekst.h"
#include "board/tbraetvaert.h"
#include "platform/tekst.h"

#include "board/stilling.h"

#include <QApplication>
#include <QMouseEvent>

TMusElement::TMusElement(QWidget* ejer, TBraetVaert* vaert)
    : TBrikflyt(ejer, vaert)
{
}

void TMusElement::mousePressEvent(QMouseEvent* e)
{
    const int X = int(e->position().x()), Y = int(e->position().y());
    MouseDown(e->button(), e->modifiers(), X, Y);
    // A press on a piece of the side to move may become a drag; until the
    // pointer moves it is the first half of a click, as it always was.
    m_trykFelt = -1;
    int x = 0, y = 0;
    if (e->button() == Qt::LeftButton && kanFlytte() && !medBrik && findFelt(X, Y, x, y)
        && !felt(x, y).briktype.isSpace() && felt(x, y).brikfarve == tur) {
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
        m_lovligeMaal = lovligeMaal(m_trykFelt / 8 + 1, m_trykFelt % 8 + 1);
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

bool TMusElement::kanFlytte() const
{
    return !(ErMat || opgivet || remis || brikPlaceres || SpilLoaded());
}

bool TMusElement::spilTekst(const QString& tekst, QString* grund)
{
    const auto afvis = [&](const QString& g) {
        if (grund)
            *grund = g;
        return false;
    };
    if (brikPlaceres)
        return afvis(QStringLiteral("Der kan ikke flyttes, mens brikkerne stilles op."));
    if (SpilLoaded())
        return afvis(QStringLiteral("Aktiver spillet for at flytte."));
    if (ErMat)
        return afvis(QStringLiteral("Der er sat mat."));
    if (opgivet || remis)
        return afvis(QStringLiteral("Spillet er slut."));

    // The rules of the position shown decide which half-move the text names.
    TStilling s;
    static_cast<TSpildata&>(s) = spildata();
    TTraek t;
    bool medBogstav = true;
    QString fejl;
    if (!s.fraTekst(tekst, t, &medBogstav, &fejl)) {
        fejl[0] = fejl.at(0).toUpper();
        return afvis(fejl + QStringLiteral(": ") + tekst.trimmed());
    }
    if (medBrik) {
        // A piece lifted by a click goes back first.
        tegnBrik(xFra, yFra);
        medBrik = false;
        m_lovligeMaal.clear();
        unsetCursor();
    }
    const QRect fra = skaermRekt(felt(t.fraX, t.fraY).R);
    const QRect til = skaermRekt(felt(t.tilX, t.tilY).R);
    m_forvalgtForvandling = medBogstav ? t.forvandling : QChar(u' ');
    loeft(fra.center().x(), fra.center().y());
    if (medBrik)
        slip(til.center().x(), til.center().y());
    m_forvalgtForvandling = u' ';
    if (medBrik) {
        // Cannot happen for a half-move the rules named; never leave a piece
        // in the air.
        tegnBrik(xFra, yFra);
        medBrik = false;
        return afvis(QStringLiteral("Ulovligt træk: ") + tekst.trimmed());
    }
    return true;
}

void TMusElement::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (!brikPlaceres || SpilLoaded())
        return;
    int x = 0, y = 0;
    if (!findFelt(X, Y, x, y)) {
        emit OnOpstilBrik(Button, QString(), ingen, u' ', false);
        return;
    }
    skakfelter& f = felt(x, y);
    const QChar foer = f.briktype;
    if (!f.briktype.isSpace())
        tegnFelt(x, y);
    if (Button == Qt::LeftButton && !oBriktype.isSpace()) {
        f.briktype = oBriktype;
        f.brikfarve = oBrikfarve;
        f.flyttet = oFlyttet;
        tegnBrik(x, y);
    } else {
        // Another button removes; so does a left press with no piece chosen.
        f.briktype = u' ';
        f.brikfarve = ingen;
        f.flyttet = false;
    }
    emit OnOpstilBrik(Button, f.feltnavn, f.brikfarve, Button == Qt::LeftButton ? oBriktype : foer, f.flyttet);
}

void TMusElement::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    if (ErMat || opgivet || remis || brikPlaceres || SpilLoaded())
        return;
    if (!medBrik)
        loeft(X, Y);
    else
        slip(X, Y);
}

void TMusElement::loeft(int X, int Y)
{
    int x = 0, y = 0;
    if (!findFelt(X, Y, x, y) || felt(x, y).briktype.isSpace() || felt(x, y).brikfarve != tur) {
        unsetCursor();
        return;
    }
    emit OnPlaceretBrik();
    setCursor(Qt::PointingHandCursor);
    xFra = x;
    yFra = y;
    tegnFelt(xFra, yFra);
    forberedTraek();
    visBrikInfo(QString(), felt(xFra, yFra).briktype);
    medBrik = true;
    m_lovligeMaal = lovligeMaal(xFra, yFra);
    update();
}

void TMusElement::slip(int X, int Y)
{
    m_lovligeMaal.clear();
    update();
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
            if (!felt(x, y).R.indeholder(X, Y))
                continue;
            xTil = x;
            yTil = y;
            const bool r = skakEfterTraek();
            if (!lovligtTraek(r))
                continue;
            udfoerTraek();
            unsetCursor();
            medBrik = false;
            if (ErMat) {
                visBrikInfo(tur == hvid ? QStringLiteral("Hvid er sat mat!") : QStringLiteral("Sort er sat mat!"), u' ');
            } else {
                visBrikInfo(QStringLiteral("Vælg brik"), u' ');
                visTurInfo();
            }
            return;
        }

    xTil = xFra;
    yTil = yFra;
    tegnBrik(xFra, yFra);
    if (!infoUdskrevet)
        visBrikInfo(QStringLiteral("Ulovligt træk!"), u' ');
    infoUdskrevet = false;
    medBrik = false;
    unsetCursor();
}

void TMusElement::forberedTraek()
{
    begyndHalvtraek(xFra, yFra);
}

void TMusElement::udfoerTraek()
{
    // The piece a pawn becomes is asked before anything moves, so the
    // promotion dialog never shows a half-made half-move.
    QChar ny = u'D';
    if ((yTil == 1 || yTil == 8) && felt(xFra, yFra).briktype == u'B')
        ny = !m_forvalgtForvandling.isSpace() ? m_forvalgtForvandling
             : vaert()                        ? vaert()->getForvandlingsbrik(tur)
                                              : QChar(u'D');
    const THalvtraekUdfald u = udfoerHalvtraek(ny);
    visUdfald(u);
    if (!u.udfoert)
        return;
    opdaterTraekliste(TListeAendring::Halvtraek, u.side);
    if (tur == hvid)
        opdaterTraekliste(TListeAendring::NyRaekke);
}

void TMusElement::tilfoejSlaaetBrik()
{
    THalvtraekUdfald u;
    const skakfelter& f = felt(xTil, yTil);
    u.slag = !f.briktype.isSpace();
    u.traek = moveCount;
    u.slaaetFarve = f.brikfarve;
    u.slaaetType = f.briktype;
    u.slaaetBillede = brikBilledIndex(xTil, yTil);
    visUdfald(u);
}

void TMusElement::goBack()
{
    visBrikInfo(QStringLiteral(" "), u' ');
    if (medBrik)
        return;
    if (opgivet) {
        fjernOpgivet();
        return;
    }
    if (remis) {
        fjernRemis();
        return;
    }
    const bool hvidITraekket = tur == hvid;
    const THalvtraekUdfald u = fortrydHalvtraek();
    if (!u.udfoert) {
        // At the start of the game the comment panel shows where it stands.
        if (hvidITraekket && moveCount == 1)
            visKommentar(true);
        return;
    }
    visUdfald(u);
    opdaterTraekliste(TListeAendring::TilbageOverHalvtraek, u.side);
    visTurInfo();
}

bool TMusElement::reDo()
{
    visBrikInfo(QStringLiteral(" "), u' ');
    if (medBrik || opgivet || remis)
        return false;
    if (ErMat) {
        visBrikInfo(QStringLiteral("Der er sat mat"), u' ');
        return false;
    }
    const THalvtraekUdfald u = gentagHalvtraek();
    if (!u.udfoert)
        return false;
    visUdfald(u);
    opdaterTraekliste(TListeAendring::Halvtraek, u.side);
    if (u.resultat) {
        visBrikInfo(opgivet ? QStringLiteral("Opgivet") : QStringLiteral("Remis"), u' ');
        return true;
    }
    if (ErMat)
        visBrikInfo(u.side == hvid ? QStringLiteral("Sort er mat") : QStringLiteral("Hvid er mat"), u' ');
    if (tur == hvid)
        opdaterTraekliste(TListeAendring::NyRaekke);
    visTurInfo();
    return true;
}

void TMusElement::gotoMove(int moveNumber)
{
    if (moveNumber < 0)
        return;
    const int m = tur == sort ? 2 * (moveCount - moveNumber) - 1 : 2 * (moveCount - moveNumber) - 2;
    udsaetVisning(true);
    for (int i = 0; i < m; ++i)
        goBack();
    udsaetVisning(false);
}

void TMusElement::gotoStartstilling()
{
    if (moveCount < 1)
        return;
    udsaetVisning(true);
    const int m = 2 * moveCount;
    for (int i = 0; i < m; ++i)
        goBack();
    udsaetVisning(false);
}

void TMusElement::gotoSlutstilling()
{
    // The window's list is shown once at the end, not once per half-move.
    udsaetVisning(true);
    const int m = 2 * (int(moveHvid.size()) - moveCount);
    for (int i = 0; i < m; ++i)
        reDo();
    udsaetVisning(false);
}

void TMusElement::getTurCount(TSynsvinkel& aTur, int& aCount) const
{
    if (tur == sort) {
        aTur = hvid;
        aCount = moveCount;
    } else {
        aTur = sort;
        aCount = moveCount - 1;
    }
    if (aCount > 6)
        aCount = 6;
}

bool TMusElement::erDerFlyttetBrikker() const
{
    return moveHvid.size() > 1;
}

bool TMusElement::autoSpilMuligt() const
{
    // Whether a recorded half-move (or result) of the side to move follows
    // the position shown: exactly when "Frem" would replay something.
    const QList<skakmoves>& historik = tur == hvid ? moveHvid : moveSort;
    return moveCount >= 0 && moveCount < historik.size() && !historik[moveCount].notation.isEmpty();
}

void TMusElement::registrerResultat(const QString& tekst)
{
    if (!registrerResultatIHistorik(tekst))
        return;
    opdaterTraekliste(TListeAendring::Halvtraek, tur);
}

void TMusElement::setOpgivet()
{
    registrerResultat(QStringLiteral("Opgivet"));
}

void TMusElement::setRemis()
{
    registrerResultat(QStringLiteral("Remis"));
}

void TMusElement::fjernOpgivet()
{
    if (!opgivet && !remis)
        return;
    opgivet = false;
    remis = false;
    opdaterTraekliste(TListeAendring::FjernResultat, tur);
}

void TMusElement::fjernRemis()
{
    remis = false;
    opdaterTraekliste(TListeAendring::FjernResultat, tur);
}

QString TMusElement::getMoves(TSynsvinkel aTur, int aCount) const
{
    return spiltekst::getMoves(moveHvid, moveSort, aTur, aCount);
}

void TMusElement::tomtSpilTilSort()
{
    // Black's half-moves go into the "Sort" column: White's column of the
    // current row gets an empty entry.
    if (moveCount >= 0 && moveCount < moveHvid.size())
        moveHvid[moveCount].notation.clear();
    opdaterTraekliste(TListeAendring::Halvtraek, hvid);
}

void TMusElement::readGame()
{
    if (!vaert())
        return;
    QStringList linjer = vaert()->memoLinjer();
    const auto udenTekst = [this] {
        moveHvid.resize(moveCount + 1);
        moveSort.resize(moveCount + 1);
        if (tur == sort)
            tomtSpilTilSort();
        Paint();
        visTurInfo();
    };
    if (linjer.isEmpty() || (linjer.size() == 1 && linjer[0].isEmpty())) {
        udenTekst();
        return;
    }

    const int antalFoer = int(linjer.size());
    const QString notation = spiltekst::samlNotation(linjer);
    if (linjer.size() != antalFoer)
        vaert()->saetMemoLinjer(linjer);

    const bool afkodet = spiltekst::laesTraek(notation, moveHvid, moveSort);
    if (!afkodet)
        return;  // reading stops; what was read stays, nothing is placed

    if (moveHvid.isEmpty()) {
        udenTekst();
        return;
    }

    if (moveHvid.size() < 2 || moveHvid[1].notation.isEmpty() || moveCount == 1) {
        if (tur == sort) {
            vendSpil();
            tomtSpilTilSort();
        }
        visTurInfo();
    } else if (moveCount > 1) {
        // A position saved during a game: replay to its move and side.
        const int M = moveCount;
        const TSynsvinkel S = felt(1, 1).hvisTur;
        tur = hvid;
        moveCount = 1;
        // A replay that runs out of recorded half-moves ends there, however
        // large the move number in the position file.
        for (int k = 1; k <= M; ++k) {
            if (k == M && S == hvid)
                break;
            if (!reDo())
                break;
            if (k == M && S == sort)
                break;
            if (!reDo())
                break;
        }
        Paint();
    }

    if (!spiltekst::laesKommentarer(linjer.join(u'\n'), moveHvid, moveSort))
        return;

    visTurInfo();
    visKommentar(true);
    setSpilLoaded(true);
}

bool TMusElement::insertNotation(QChar charTegn)
{
    // The last half-move made is the other side's. At the start there is
    // none to mark: stepping back and replaying would instead make White's
    // first half-move again.
    skakmoves* sidste = modpartensSidste();
    if (!sidste || sidste->notation.isEmpty())
        return false;
    sidste->notation += charTegn;
    goBack();
    reDo();
    return true;
}

TskakF TMusElement::gemOpstilling()
{
    felt(1, 1).hvisTur = tur;
    felt(1, 1).mCount = moveCount;
    return skakF;
}

void TMusElement::hentOpstilling(const TskakF& felter)
{
    m_lovligeMaal.clear();
    opdaterTraekliste(TListeAendring::NyRaekke);
    skakF = felter;
    tur = felt(1, 1).hvisTur;
    FSynsvinkel = tur;
    moveCount = qMax(1, felt(1, 1).mCount);
    if (moveCount > 1) {
        // A position saved during a game is restored by replaying the game
        // from the start position.
        rydBraet();
        placerStartbrikker();
    }
    Paint();
}

void TMusElement::tomtSpil(TSynsvinkel aSynsvinkel)
{
    m_lovligeMaal.clear();
    moveCount = 1;
    tur = aSynsvinkel;
    ErSkak = ErMat = opgivet = remis = false;
    infoUdskrevet = false;
    moves.clear();
    // No opening is recognised in a game from a set-up position.
    maxMoves = 0;
    moveHvid.clear();
    moveSort.clear();
    rydBraet();
    FSynsvinkel = aSynsvinkel;
    Paint();
    felt(1, 1).hvisTur = tur;
    felt(1, 1).mCount = 1;
    visTurInfo();
    m_traekliste.ryd();
    opdaterTraekliste(TListeAendring::NyRaekke);
    brikPlaceres = true;
    setSpilLoaded(false);
    setPopUpMenu(nullptr);
}

void TMusElement::startOpstilling()
{
    brikPlaceres = true;
    setPopUpMenu(nullptr);
}

void TMusElement::stopOpstilling()
{
    brikPlaceres = false;
    if (moveHvid.size() < moveCount) {
        moveHvid.resize(moveCount + 1);
        moveSort.resize(moveCount + 1);
    }
    if (tur == sort && moveCount < moveSort.size()) {
        moveHvid[moveCount].notation.clear();
        // Black's next half-move goes into the Black column.
        opdaterTraekliste(TListeAendring::Halvtraek, hvid);
    }
    if (vaert())
        setPopUpMenu(vaert()->spilMenu());
}

void TMusElement::bestemBrik(QChar aBriktype, TSynsvinkel aBrikfarve, bool aFlyttet)
{
    oBriktype = aBriktype;
    oBrikfarve = aBrikfarve;
    oFlyttet = aFlyttet;
}

void TMusElement::bestemTur(TSynsvinkel aTur)
{
    tur = aTur;
}

void TMusElement::saetStilling(const TskakF& felter)
{
    m_lovligeMaal.clear();
    const int M = qMax(1, felter[0].mCount);
    const TSynsvinkel S = felter[0].hvisTur;
    for (int i = 0; i < 64; ++i) {
        skakF[size_t(i)].briktype = felter[size_t(i)].briktype;
        skakF[size_t(i)].brikfarve = felter[size_t(i)].brikfarve;
        skakF[size_t(i)].flyttet = felter[size_t(i)].flyttet;
    }
    moveCount = M;
    tur = S;
    ErSkak = ErMat = opgivet = remis = false;
    moves.clear();
    maxMoves = 0;
    moveHvid = QList<skakmoves>(M + 1);
    moveSort = QList<skakmoves>(M + 1);
    m_traekliste.ryd();
    opdaterTraekliste(TListeAendring::NyRaekke);
    if (tur == sort)
        opdaterTraekliste(TListeAendring::Halvtraek, hvid);
    FSynsvinkel = S;
    beregnSkak();
    Paint();
    visTurInfo();
}
