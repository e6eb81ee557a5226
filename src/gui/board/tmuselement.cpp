#include "board/tmuselement.h"

#include "board/spiltekst.h"
#include "board/tbraetvaert.h"
#include "platform/tekst.h"

#include <QMouseEvent>

TMusElement::TMusElement(QWidget* ejer, TBraetVaert* vaert)
    : TBrikflyt(ejer, vaert)
{
}

void TMusElement::mousePressEvent(QMouseEvent* e)
{
    MouseDown(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
}

void TMusElement::mouseReleaseEvent(QMouseEvent* e)
{
    MouseUp(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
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
}

void TMusElement::slip(int X, int Y)
{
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
            tur = tur == hvid ? sort : hvid;
            if (tur == hvid) {
                ++moveCount;
                opdaterTraekliste(0);
            }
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
    skakmoves& e = klipHistorik();
    // The entry is the new half-move's from now on, for either side: an old
    // Black half-move left in it would be replayed from the new piece's
    // square after a refused drop.
    e.notation.clear();
    e.action.clear();
    e.brik = felt(xFra, yFra).briktype;
    e.fraX = xFra;
    e.fraY = yFra;
    // A half-move made after stepping back is a new one: the comment of the
    // half-move it replaces does not carry over.
    e.kommentar.clear();
}

void TMusElement::udfoerTraek()
{
    const int n = moveCount;
    skakmoves& E = tur == hvid ? moveHvid[n] : moveSort[n];
    E.flyttetFoer = flyttetMaske();
    E.harFlyttetFoer = true;
    const skakfelter& fra = felt(xFra, yFra);
    const skakfelter& til = felt(xTil, yTil);

    E.notation = fra.feltnavn;
    if (fra.briktype != u'B')
        E.notation.prepend(fra.briktype);
    E.action.clear();

    if (!til.briktype.isSpace() || passant) {
        notationsTegn = u'x';
        E.briktypeSlaaet = til.briktype;
    } else {
        notationsTegn = u'-';
        E.briktypeSlaaet = u' ';
    }

    if (passant) {
        fjernPassantBonde();
        epTegn = QStringLiteral(" ep");
        E.action = QStringLiteral("Passant");
    } else {
        epTegn.clear();
    }

    if (!til.briktype.isSpace()) {
        tilfoejSlaaetBrik();
        tegnFelt(xTil, yTil);
    }

    if ((yTil == 1 || yTil == 8) && fra.briktype == u'B') {
        const QChar ny = vaert() ? vaert()->getForvandlingsbrik(tur) : QChar(u'D');
        felt(xFra, yFra).briktype = ny;
        E.action = QStringLiteral("Forvandling");
    }

    flytBrik(xFra, yFra, xTil, yTil);

    // The castled rook moves before check and mate are judged, so a check
    // it gives is seen; castling still carries no mark in the notation.
    if (rokadeKort)
        flytTaarnKort();
    else if (rokadeLang)
        flytTaarnLang();

    ErSkak = tjekSkak();
    if (ErSkak) {
        skakTegn = QStringLiteral("+");
        ErMat = ingenLovligeTraek();
        if (ErMat)
            skakTegn = QStringLiteral("++");
    } else {
        skakTegn.clear();
    }

    E.tilX = xTil;
    E.tilY = yTil;
    E.briktype = felt(xTil, yTil).briktype;

    const QString tilNavn = felt(xTil, yTil).feltnavn;
    if (rokadeKort) {
        E.notation = QStringLiteral("0-0");
        E.action = QStringLiteral("0-0");
    } else if (rokadeLang) {
        E.notation = QStringLiteral("0-0-0");
        E.action = QStringLiteral("0-0-0");
    } else if (!platform::ensAZ(E.action, QStringLiteral("Forvandling"))) {
        E.notation += notationsTegn + tilNavn + skakTegn + epTegn;
    } else {
        E.notation += notationsTegn + tilNavn + E.briktype + skakTegn + epTegn;
    }

    opdaterTraekliste(1);

    passant = false;
    rokadeKort = false;
    rokadeLang = false;
}

void TMusElement::tilfoejSlaaetBrik()
{
    const skakfelter& f = felt(xTil, yTil);
    QString tekst = QString::number(moveCount) + QStringLiteral(". ")
                    + (f.brikfarve != hvid ? QStringLiteral("Sort") : QStringLiteral("Hvid"));
    switch (f.briktype.unicode()) {
    case u'B': tekst += QStringLiteral(" bonde"); break;
    case u'D': tekst += QStringLiteral(" dronning"); break;
    case u'L': tekst += QStringLiteral(" løber"); break;
    case u'S': tekst += QStringLiteral(" springer"); break;
    case u'T': tekst += QStringLiteral(" tårn"); break;
    default: break;
    }
    if (vaert())
        vaert()->tilfoejSlaaetBrik(brikBilledIndex(xTil, yTil), tekst);
}

std::uint64_t TMusElement::flyttetMaske() const
{
    std::uint64_t m = 0;
    for (int i = 0; i < 64; ++i)
        if (skakF[size_t(i)].flyttet)
            m |= std::uint64_t(1) << i;
    return m;
}

void TMusElement::beregnSkak()
{
    const TSynsvinkel gemt = tur;
    tur = tur == hvid ? sort : hvid;
    ErSkak = tjekSkak();
    tur = gemt;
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
    ErMat = false;
    // White to move takes back Black's half-move of the move before; Black to
    // move takes back White's half-move of this move.
    const bool hvidITraekket = tur == hvid;
    if (hvidITraekket && moveCount == 1) {
        visKommentar(true);
        return;
    }
    const QList<skakmoves>& historik = hvidITraekket ? moveSort : moveHvid;
    const int i = hvidITraekket ? moveCount - 1 : moveCount;
    if (i < 0 || i >= historik.size() || historik[i].notation.isEmpty())
        return;
    const skakmoves E = historik[i];
    moveCount = i;
    xFra = E.fraX;
    yFra = E.fraY;
    xTil = E.tilX;
    yTil = E.tilY;
    fortryd(E, hvidITraekket ? 8 : 1, hvidITraekket ? hvid : sort);
    tur = hvidITraekket ? sort : hvid;
    beregnSkak();
    opdaterTraekliste(hvidITraekket ? 2 : 3);
    visTurInfo();
}

void TMusElement::fortryd(const skakmoves& E, int r, TSynsvinkel c)
{
    if (!paaBraettet(xFra, yFra) || !paaBraettet(xTil, yTil))
        return;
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
            placerBrik(E.tilX, y, c, u'B');
    } else if (!E.briktypeSlaaet.isSpace()) {
        placerBrik(xTil, yTil, c, E.briktypeSlaaet);
        if (vaert())
            vaert()->fjernSidsteSlaaetBrik();
    }
    // The moved flags go back to what they were before the half-move, so
    // castling rights follow the position reached.
    if (E.harFlyttetFoer)
        for (int i = 0; i < 64; ++i)
            skakF[size_t(i)].flyttet = (E.flyttetFoer >> i) & 1;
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
    QList<skakmoves>& historik = tur == hvid ? moveHvid : moveSort;
    if (moveCount < 0 || moveCount >= historik.size() || historik[moveCount].notation.isEmpty())
        return false;
    skakmoves& E = historik[moveCount];
    if (platform::ensAZ(E.action, QStringLiteral("Opgivet")) || platform::ensAZ(E.action, QStringLiteral("Remis"))) {
        const bool erOpgivet = platform::ensAZ(E.action, QStringLiteral("Opgivet"));
        opdaterTraekliste(1);
        (erOpgivet ? opgivet : remis) = true;
        visBrikInfo(erOpgivet ? QStringLiteral("Opgivet") : QStringLiteral("Remis"), u' ');
        return true;
    }
    xFra = E.fraX;
    yFra = E.fraY;
    xTil = E.tilX;
    yTil = E.tilY;
    if (!paaBraettet(xFra, yFra) || !paaBraettet(xTil, yTil))
        return false;
    const bool hvidTraek = tur == hvid;
    gentag(E, hvidTraek ? 1 : 8);
    opdaterTraekliste(1);
    ErMat = E.notation.contains(QStringLiteral("++"));
    if (ErMat)
        visBrikInfo(hvidTraek ? QStringLiteral("Sort er mat") : QStringLiteral("Hvid er mat"), u' ');
    if (hvidTraek) {
        tur = sort;
    } else {
        tur = hvid;
        ++moveCount;
        opdaterTraekliste(0);
    }
    beregnSkak();
    visTurInfo();
    return true;
}

void TMusElement::gentag(skakmoves& E, int r)
{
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
    if (!E.briktypeSlaaet.isSpace() && !felt(xTil, yTil).briktype.isSpace())
        tilfoejSlaaetBrik();
    if (platform::ensAZ(E.action, QStringLiteral("Forvandling")) && E.notation.size() >= 6)
        felt(xFra, yFra).briktype = E.notation.at(5);
    flytBrik(xFra, yFra, xTil, yTil);
    if (E.action == u"Passant") {
        const int y = r == 1 ? E.tilY - 1 : E.tilY + 1;
        if (paaBraettet(E.tilX, y))
            fjernBrik(E.tilX, y);
    }
}

void TMusElement::gotoMove(int moveNumber)
{
    if (moveNumber < 0)
        return;
    const int m = tur == sort ? 2 * (moveCount - moveNumber) - 1 : 2 * (moveCount - moveNumber) - 2;
    for (int i = 0; i < m; ++i)
        goBack();
}

void TMusElement::gotoStartstilling()
{
    if (moveCount < 1)
        return;
    const int m = 2 * moveCount;
    for (int i = 0; i < m; ++i)
        goBack();
}

void TMusElement::gotoSlutstilling()
{
    const int m = 2 * (int(moveHvid.size()) - moveCount);
    for (int i = 0; i < m; ++i)
        reDo();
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
    opdaterTraekliste(1);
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
    opdaterTraekliste(tur == hvid ? 5 : 4);
}

void TMusElement::fjernRemis()
{
    remis = false;
    opdaterTraekliste(tur == hvid ? 5 : 4);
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
    tur = hvid;
    opdaterTraekliste(1);
    tur = sort;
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
    opdaterTraekliste(0);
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
    opdaterTraekliste(0);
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
        tur = hvid;
        opdaterTraekliste(1);
        tur = sort;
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
    opdaterTraekliste(0);
    if (tur == sort) {
        tur = hvid;
        opdaterTraekliste(1);
        tur = sort;
    }
    FSynsvinkel = S;
    beregnSkak();
    Paint();
    visTurInfo();
}
