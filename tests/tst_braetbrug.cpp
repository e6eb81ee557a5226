// The board as players use it beyond two clicks: it grows with the window,
// takes drags, typed half-moves and keys, and shows legal squares, the last
// half-move and a king in check.
#include "hjaelp.h"

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tforvandlingsform.h"
#include "falskvaert.h"
#include "hovedvindue/mainform.h"
#include "vinduer/tapplikation.h"
#include "vinduer/tlistevisning.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Drags the piece on `fra` to `til` (a square name, or "" for a point off the
// board), with the moves a real pointer makes on the way.
void traek(TMusElement& b, const QString& fra, const QString& til)
{
    const QPoint start = feltMidte(b, fra);
    // An empty target becomes (2, 2) in board coordinates. That point is inside the widget but in
    // its border, since a1's centre sits a whole square in from the left edge.
    const QPoint slut = til.isEmpty() ? QPoint(2, 2) : feltMidte(b, til);
    QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, start);
    for (int i = 1; i <= 4; ++i) {
        // There are four moves along the line, each a quarter further, and the first three sit 3
        // pixels to the right. So even a drag from g1 to g1 moves the pointer off the press point
        // before the release. Example: from (37, 212) to (87, 212), i = 1 gives (52.5, 212) and i
        // = 4 lands exactly on (87, 212).
        const QPointF p = start + (slut - start) * i / 4.0 + QPointF(i == 4 ? 0 : 3, 0);
        // Built by hand so each move reports the left button as held while no button changed, as a
        // real drag's moves do.
        QMouseEvent flyt(QEvent::MouseMove, p, b.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &flyt);
    }
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::NoModifier, slut);
}

// Plays half-moves as the game text writes them, each as one drag.
bool traekAlle(TMusElement& b, const QString& traekene)
{
    // Splits on spaces and skips empty pieces, so an empty string plays nothing and returns true.
    for (const QString& t : traekene.split(u' ', Qt::SkipEmptyParts)) {
        const TSpildata& d = b.spildata();
        // Castling is found from whose turn it is: White's king starts on rank 1, Black's on rank
        // 8.
        const int r = d.tur == hvid ? 1 : 8;
        QString fra, til;
        if (t == u"0-0" || t == u"0-0-0") {
            // 0-0 becomes e1-g1 or e8-g8, and 0-0-0 becomes e1-c1 or e8-c8, played as the king's
            // own drag.
            fra = QStringLiteral("e%1").arg(r);
            til = QString(QChar(t == u"0-0" ? u'g' : u'c')) + QString::number(r);
        } else {
            // A leading piece letter is dropped, so "Sg1-f3" leaves "g1-f3". Characters 0-1 are
            // the start and 3-4 the target, skipping the '-' or 'x' between. A promotion such as
            // "b7-b8" gives b7 and b8.
            const QString felter = QString(t).remove(QRegularExpression(QStringLiteral("^[DKLST]")));
            fra = felter.mid(0, 2);
            til = felter.mid(3, 2);
        }
        // The game's text before and after the drag is the only test of success. Unchanged text
        // means the board refused the drag, and the rest of the string is not played.
        const QString foer = b.udskrivHeleSpillet();
        traek(b, fra, til);
        if (b.udskrivHeleSpillet() == foer)
            return false;
    }
    return true;
}

// One character per entry of skakF in its order: '.' for an empty square, the piece letter in
// upper case for White and lower case for Black. This lets two boards be compared square by
// square.
QString brikker(const TMusElement& b)
{
    QString ud;
    for (const skakfelter& f : b.spildata().skakF)
        ud += f.briktype.isSpace() ? QChar(u'.') : f.brikfarve == hvid ? f.briktype : f.briktype.toLower();
    return ud;
}

// A pixel near a square's corner (where no piece is drawn) and its centre.
QColor hjoerne(const QImage& billede, const TMusElement& b, const QString& felt)
{
    // The square's rectangle comes from its column and rank, read from the name's letter and
    // digit. The pixel two in from its top-left corner is where the tint is read.
    const QRect r = b.feltRekt(TSpildata::bogstavTilKolonne(felt.at(0)), felt.at(1).digitValue());
    return billede.pixelColor(r.left() + 2, r.top() + 2);
}

QColor midte(const QImage& billede, const TMusElement& b, const QString& felt)
{
    // The centre is where a piece or a legal-move dot is drawn.
    return billede.pixelColor(feltMidte(b, felt));
}

QColor feltfarve(const TMusElement& b, const QString& felt)
{
    // The square's plain colour with no mark; a pixel equal to it means nothing was drawn there.
    return TGrundElement::farve(b.feltFarve(TSpildata::bogstavTilKolonne(felt.at(0)), felt.at(1).digitValue()));
}

// The first row of the promotion dialog, the queen.
void vaelgDronning(TForvandlingsform* d)
{
    // Clicked in the list's viewport, whose coordinates visualItemRect uses.
    TListeVisning* l = d->InsertBrikList;
    const QRect r = l->visualItemRect(l->topLevelItem(0));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

QImage billedeAf(TMusElement& b)
{
    // The board as drawn now, in one pixel format for every image the tests read.
    return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each test uses either m_braet, a lone board with a fake host made fresh by init, or the whole
// program opened by startProgram. cleanup tears down both.
class TstBraetbrug : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFalskVaert> m_vaert;
    // Built with a pointer to m_vaert, so it is destroyed before m_vaert.
    std::unique_ptr<TMusElement> m_braet;
    // Made only by startProgram, and kept until the program's windows are removed.
    std::unique_ptr<TTestRod> m_rod;

    // Opens the program's windows in a fresh test root and waits until the main window is exposed,
    // so sizes, layouts and grabbed images are real. A failed check here leaves only this helper,
    // not the calling test.
    void startProgram()
    {
        m_rod = std::make_unique<TTestRod>();
        opretVinduer();
        QVERIFY(mainform);
        mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainform));
    }

private slots:
    void init();
    void cleanup();

    void standardstoerrelse();
    void braettetVokserMedVinduet();
    void traekSomKlik_data();
    void traekSomKlik();
    void slipPaaSammeFeltEllerUdenfor();
    void markeringer();
    void markeringerKanSlaasFra();
    void taster();
    void skrevneTraek_data();
    void skrevneTraek();
    void skrevneAfvisninger_data();
    void skrevneAfvisninger();
    void traekFeltet();
    void stoerrelseHuskes();
    void fuldSkaerm();
};

// Each test starts with a new fake host and a board at the starting position with White to move;
// tests play e2-e4 on it at once.
void TstBraetbrug::init()
{
    m_vaert = std::make_unique<TFalskVaert>();
    m_braet = std::make_unique<TMusElement>(nullptr, m_vaert.get());
    m_braet->StartOpstillingen(hvid);
}

// The board goes before the host, the reverse of init. The windows exist only if the test called
// startProgram, and the root goes last.
void TstBraetbrug::cleanup()
{
    m_braet.reset();
    m_vaert.reset();
    if (mainform)
        fjernVinduer();
    m_rod.reset();
}

void TstBraetbrug::standardstoerrelse()
{
    startProgram();
    QCOMPARE(mainform->size(), QSize(1060, 711 + mainform->menuHoejde()));
    TMusElement* b = mainform->braet();
    // 250 = 10 squares of 25: the 8 files plus a one-square border on each side. The panel adds 2
    // pixels all round, hence 254.
    QCOMPARE(b->geometry(), QRect(2, 2, 250, 250));
    QCOMPARE(b->FeltDim(), 25);
    QCOMPARE(element<QFrame>("skakPanel")->size(), QSize(254, 254));
    QCOMPARE(element<QWidget>("spilPanel")->width(), 318);
    // a1 is one border square in and eight down: (25 + 12, 8 * 25 + 12) = (37, 212).
    QCOMPARE(feltMidte(*b, "a1"), QPoint(37, 212));
    // Hiding the comment panel narrows the window; the board stays as it was.
    QTest::mouseClick(element<QPushButton>("leftPanelKnap"), Qt::LeftButton);
    // QTRY is used because the layout settles through the event loop after the click.
    QTRY_COMPARE(b->FeltDim(), 25);
    QCOMPARE(b->geometry(), QRect(2, 2, 250, 250));
}

void TstBraetbrug::braettetVokserMedVinduet()
{
    startProgram();
    TMusElement* b = mainform->braet();
    QCOMPARE(feltMidte(*b, "a1"), QPoint(25 + 12, 8 * 25 + 12));
    mainform->resize(1600, 1000 + mainform->menuHoejde());
    // Grown 540 wide and 289 high below the menu bar: the height decides, 10 squares of 53.
    QTRY_COMPARE(b->FeltDim(), 53);
    // 10 × 53 = 530, and the panel is again 4 larger.
    QCOMPARE(b->size(), QSize(530, 530));
    QCOMPARE(element<QFrame>("skakPanel")->size(), QSize(534, 534));
    QTRY_VERIFY(b->width() <= element<QFrame>("skakPanel")->width());
    // (53 + 26, 8 * 53 + 26) = (79, 450).
    QCOMPARE(feltMidte(*b, "a1"), QPoint(53 + 26, 8 * 53 + 26));

    // Clicks, drags and promotion where the squares are now.
    spil("e2-e4 d7-d5");
    // The game goes 1. e4 d5 2. exd5 by drag, c6 typed in the field, 3. dxc6 Nf6, 4. cxb7 by drag,
    // Nd7, then 5. bxa8 by drag, promoting to the chosen queen.
    traek(*b, "e4", "d5");
    QCOMPARE(b->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, d7-d5 2. e4xd5"));
    QTest::keyClicks(element<QLineEdit>("traekEdit"), "c6");
    QTest::keyClick(element<QLineEdit>("traekEdit"), Qt::Key_Return);
    spil("d5xc6 Sg8-f6");
    traek(*b, "c6", "b7");
    spil("Sb8-d7");
    // The answer is set up before the drag, because the promotion dialog is modal and opens during
    // the release.
    besvarDialog([](QWidget*) { vaelgDronning(hvidform); });
    traek(*b, "b7", "a8");
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(b->udskrivHeleSpillet().endsWith(QStringLiteral("5. b7xa8D")), qPrintable(b->udskrivHeleSpillet()));

    // Back at the standard size, the board returns to 25-pixel squares and its first place.
    mainform->resize(1060, 711);
    QTRY_COMPARE(b->FeltDim(), 25);
    QCOMPARE(b->geometry(), QRect(2, 2, 250, 250));
    QCOMPARE(element<QWidget>("spilPanel")->width(), 318);
}

// Every game is played at two square sizes, 25 and 48, giving rows named like "kort rokade, felt
// 25".
void TstBraetbrug::traekSomKlik_data()
{
    QTest::addColumn<int>("feltDim");
    QTest::addColumn<QString>("traekene");
    const QList<QPair<const char*, QString>> partier = {
        {"kort rokade", "e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-c4 Sg8-f6 0-0"},
        {"lang rokade", "d2-d4 d7-d5 Sb1-c3 Sb8-c6 Lc1-f4 Lc8-f5 Dd1-d2 Dd8-d7 0-0-0 0-0-0"},
        {"en passant", "e2-e4 a7-a6 e4-e5 d7-d5 e5xd6"},
        {"forvandling", "a2-a4 b7-b5 a4xb5 a7-a6 b5xa6 Lc8-b7 a6xb7 Sb8-c6 b7-b8"},
        {"skak og slag", "e2-e4 f7-f6 d2-d4 g7-g5 Dd1-h5"},
    };
    for (int dim : {25, 48})
        for (const auto& [navn, traekene] : partier)
            QTest::newRow(qPrintable(QStringLiteral("%1, felt %2").arg(QLatin1String(navn)).arg(dim))) << dim << traekene;
}

// A second board plays the same half-moves through spilTraek and serves as the reference, while
// m_braet plays them only by drags. Both must agree on the game text, every square, and what each
// host was told in slaaede and brik.
void TstBraetbrug::traekSomKlik()
{
    QFETCH(int, feltDim);
    QFETCH(QString, traekene);
    TFalskVaert v;
    TMusElement klik(nullptr, &v);
    klik.StartOpstillingen(hvid);
    QString afvist;
    QVERIFY2(spilTraek(klik, traekene, &afvist), qPrintable(afvist));

    // The drags aim at squares of the size under test, so the size is set and the board painted
    // first.
    m_braet->setFeltDim(feltDim);
    m_braet->Paint();
    QVERIFY(traekAlle(*m_braet, traekene));
    QCOMPARE(m_braet->udskrivHeleSpillet(), klik.udskrivHeleSpillet());
    QCOMPARE(brikker(*m_braet), brikker(klik));
    QCOMPARE(m_vaert->slaaede, v.slaaede);
    QCOMPARE(m_vaert->brik, v.brik);
}

void TstBraetbrug::slipPaaSammeFeltEllerUdenfor()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5"));
    // White's half-moves so far; a drag that is let go off the board must leave this count
    // unchanged.
    const int historik = int(m_braet->spildata().moveHvid.size());

    // While dragging, the piece's square shows it paler.
    const QPoint g1 = feltMidte(*m_braet, "g1");
    // g1's centre with the knight resting on it, to compare with its look while lifted.
    const QColor staar = midte(billedeAf(*m_braet), *m_braet, "g1");
    QTest::mousePress(m_braet.get(), Qt::LeftButton, Qt::NoModifier, g1);
    // Forty pixels up: off g1 but still held.
    const QPointF p = g1 + QPointF(0, -40);
    QMouseEvent flyt(QEvent::MouseMove, p, m_braet->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_braet.get(), &flyt);
    const QColor traekkes = midte(billedeAf(*m_braet), *m_braet, "g1");
    // Lifted, the centre matches neither the plain square nor the resting knight.
    QVERIFY(traekkes != feltfarve(*m_braet, "g1"));
    QVERIFY(traekkes != staar);
    // Let go off the board: the piece goes back, nothing else changes.
    QTest::mouseRelease(m_braet.get(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY(!m_braet->brikLoeftet());
    QCOMPARE(m_braet->spildata().moveHvid.size(), historik);
    QVERIFY(midte(billedeAf(*m_braet), *m_braet, "g1") != feltfarve(*m_braet, "g1"));

    // Let go on its own square: lifted, as a click lifts it; a click then drops.
    traek(*m_braet, "g1", "g1");
    // The later drop on f3 plays Sg1-f3, the only change to the game.
    QVERIFY(m_braet->brikLoeftet());
    klikFelt(*m_braet, "f3");
    QVERIFY(!m_braet->brikLoeftet());
    QCOMPARE(m_braet->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"));

    // A drag to a square the piece cannot reach is refused as a drop is.
    traek(*m_braet, "b8", "b5");
    // The knight on b8 cannot reach b5, so the host is told "Ulovligt træk!".
    QCOMPARE(m_vaert->brik, QStringLiteral("Ulovligt træk!"));
    QCOMPARE(m_braet->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"));
}

void TstBraetbrug::markeringer()
{
    // After e2-e4 both its squares are tinted at the corner, while d2, e3 and d4 stay plain.
    QVERIFY(spilTraek(*m_braet, "e2-e4"));
    QImage b = billedeAf(*m_braet);
    for (const char* felt : {"e2", "e4"})
        QVERIFY2(hjoerne(b, *m_braet, felt) != feltfarve(*m_braet, felt), felt);
    for (const char* felt : {"d2", "e3", "d4"})
        QCOMPARE(hjoerne(b, *m_braet, felt), feltfarve(*m_braet, felt));

    // The tint follows stepping back and forward.
    QVERIFY(spilTraek(*m_braet, "e7-e5"));
    // With e7-e5 played, one step back shows e2-e4 as the last half-move again. A second step
    // reaches the start, where nothing is tinted, and the end shows e7-e5.
    m_braet->goBack();
    b = billedeAf(*m_braet);
    QVERIFY(hjoerne(b, *m_braet, "e4") != feltfarve(*m_braet, "e4"));
    QCOMPARE(hjoerne(b, *m_braet, "e5"), feltfarve(*m_braet, "e5"));
    m_braet->goBack();
    b = billedeAf(*m_braet);
    QCOMPARE(hjoerne(b, *m_braet, "e4"), feltfarve(*m_braet, "e4"));
    m_braet->gotoSlutstilling();
    b = billedeAf(*m_braet);
    QVERIFY(hjoerne(b, *m_braet, "e7") != feltfarve(*m_braet, "e7"));
    QCOMPARE(hjoerne(b, *m_braet, "e2"), feltfarve(*m_braet, "e2"));

    // The lifted knight's squares: dots on the empty ones, nothing elsewhere.
    klikFelt(*m_braet, "g1");
    // The knight on g1 reaches f3, h3 and e2, all empty since e2-e4, so each gets a dot. g3 is out
    // of reach and stays plain. Playing to f3 removes the dots.
    b = billedeAf(*m_braet);
    for (const char* felt : {"f3", "h3", "e2"})
        QVERIFY2(midte(b, *m_braet, felt) != feltfarve(*m_braet, felt), felt);
    QCOMPARE(midte(b, *m_braet, "g3"), feltfarve(*m_braet, "g3"));
    klikFelt(*m_braet, "f3");
    b = billedeAf(*m_braet);
    QCOMPARE(midte(b, *m_braet, "h3"), feltfarve(*m_braet, "h3"));

    // A king in check is marked in red.
    m_braet->StartOpstillingen(hvid);
    // 1. e4 f6 2. d4 g5 3. Dh5 gives check along h5-e8.
    QVERIFY(spilTraek(*m_braet, "e2-e4 f7-f6 d2-d4 g7-g5 Dd1-h5"));
    QVERIFY(m_braet->spildata().ErSkak);
    const QRect e8 = m_braet->feltRekt(5, 8);
    // Read two pixels in from e8's left edge at its vertical centre; red must exceed green by more
    // than 60.
    const QColor konge = billedeAf(*m_braet).pixelColor(e8.left() + 2, e8.center().y());
    QVERIFY2(konge.red() > konge.green() + 60, qPrintable(konge.name()));

    // Nothing of it while pieces are set up.
    m_braet->startOpstilling();
    // Neither the last half-move (d1, h5) nor the check on e8 leaves a mark here.
    b = billedeAf(*m_braet);
    for (const char* felt : {"d1", "h5", "e8"})
        QCOMPARE(hjoerne(b, *m_braet, felt), feltfarve(*m_braet, felt));
}

void TstBraetbrug::markeringerKanSlaasFra()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4"));
    // With marks switched off, even a lifted piece shows nothing: Black's knight on g8 is lifted,
    // yet e2, e4, f6 and h6 stay plain.
    m_braet->setVisMarkeringer(false);
    klikFelt(*m_braet, "g8");
    const QImage b = billedeAf(*m_braet);
    for (const char* felt : {"e2", "e4"})
        QCOMPARE(hjoerne(b, *m_braet, felt), feltfarve(*m_braet, felt));
    for (const char* felt : {"f6", "h6"})
        QCOMPARE(midte(b, *m_braet, felt), feltfarve(*m_braet, felt));

    // The program's check box switches them and keeps the choice.
    startProgram();
    // The box is checked by default, and one click switches the board's marks off.
    auto* knap = element<QCheckBox>("visTraekKnap");
    QVERIFY(knap->isChecked());
    QCOMPARE(knap->text(), QStringLiteral("Vis lovlige træk og sidste træk"));
    QVERIFY(mainform->braet()->VisMarkeringer());
    knap->click();
    QVERIFY(!mainform->braet()->VisMarkeringer());
    // The windows are closed and built anew, and the box must come back unchecked.
    QVERIFY(mainform->close());
    fjernVinduer();
    opretVinduer();
    QVERIFY(!element<QCheckBox>("visTraekKnap")->isChecked());
    QVERIFY(!mainform->braet()->VisMarkeringer());
}

void TstBraetbrug::taster()
{
    startProgram();
    TMusElement* b = mainform->braet();
    spil("e2-e4 e7-e5 Sg1-f3");
    // (moveCount, tur) names the half-move to be played next; after the three half-moves it is (2,
    // sort).
    const auto stilling = [b] { return QPair<int, int>(b->spildata().moveCount, b->spildata().tur); };
    b->setFocus();
    // Left steps back one half-move to (2, hvid), Home goes to the start (1, hvid), and Right
    // plays e2-e4 again (1, sort).
    QTest::keyClick(b, Qt::Key_Left);
    QCOMPARE(stilling(), (QPair<int, int>(2, hvid)));
    QTest::keyClick(b, Qt::Key_Home);
    QCOMPARE(stilling(), (QPair<int, int>(1, hvid)));
    QTest::keyClick(b, Qt::Key_Right);
    QCOMPARE(stilling(), (QPair<int, int>(1, sort)));

    auto* liste = element<TListeVisning>("Liste");
    liste->setFocus();
    // The game list takes the same keys: End goes to the last position and Left one back.
    QTest::keyClick(liste, Qt::Key_End);
    QCOMPARE(stilling(), (QPair<int, int>(2, sort)));
    QTest::keyClick(liste, Qt::Key_Left);
    QCOMPARE(stilling(), (QPair<int, int>(2, hvid)));

    // Typing never steps the game.
    auto* felt = element<QLineEdit>("traekEdit");
    // In the move field Left and Home move only the text cursor.
    felt->setFocus();
    felt->setText("Sf3");
    QTest::keyClick(felt, Qt::Key_Left);
    QTest::keyClick(felt, Qt::Key_Home);
    QCOMPARE(stilling(), (QPair<int, int>(2, hvid)));
    QCOMPARE(felt->text(), QStringLiteral("Sf3"));
}

void TstBraetbrug::skrevneTraek_data()
{
    // foer is played first, tekst is typed, notation is the half-move as stored, and spurgt says
    // whether the promotion choice must be asked.
    QTest::addColumn<QString>("foer");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("notation");
    QTest::addColumn<bool>("spurgt");
    const QString italiensk = QStringLiteral("e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-c4 Sg8-f6");
    const QString dronninger = QStringLiteral("d2-d4 d7-d5 Sb1-c3 Sb8-c6 Lc1-f4 Lc8-f5 Dd1-d2 Dd8-d7");
    const QString forvandling = QStringLiteral("a2-a4 b7-b5 a4xb5 a7-a6 b5xa6 Lc8-b7 a6xb7 Sb8-c6");
    // Long Danish, short Danish and English SAN letters (N, B, Q) all give the same stored
    // notation; O-O counts as 0-0, and =Q as D.
    QTest::newRow("lang dansk bonde") << "" << "e2-e4" << "e2-e4" << false;
    QTest::newRow("lang dansk springer") << "" << "Sg1-f3" << "Sg1-f3" << false;
    QTest::newRow("kort dansk") << "" << "Sf3" << "Sg1-f3" << false;
    QTest::newRow("SAN") << "" << "Nf3" << "Sg1-f3" << false;
    QTest::newRow("slag kort") << "e2-e4 d7-d5" << "exd5" << "e4xd5" << false;
    QTest::newRow("slag lang dansk") << "e2-e4 d7-d5" << "e4xd5" << "e4xd5" << false;
    QTest::newRow("løber dansk") << "e2-e4 e7-e5" << "Lc4" << "Lf1-c4" << false;
    QTest::newRow("løber SAN") << "e2-e4 e7-e5" << "Bc4" << "Lf1-c4" << false;
    QTest::newRow("kort rokade med nul") << italiensk << "0-0" << "0-0" << false;
    QTest::newRow("kort rokade med O") << italiensk << "O-O" << "0-0" << false;
    QTest::newRow("lang rokade") << dronninger << "0-0-0" << "0-0-0" << false;
    QTest::newRow("forvandling lang dansk") << forvandling << "b7-b8D" << "b7-b8D" << false;
    QTest::newRow("forvandling kort dansk springer") << forvandling << "b8S" << "b7-b8S" << false;
    QTest::newRow("forvandling SAN") << forvandling << "b8=Q" << "b7-b8D" << false;
    QTest::newRow("forvandling med slag til tårn") << forvandling << "bxa8T" << "b7xa8T" << false;
    QTest::newRow("forvandling SAN løber") << forvandling << "bxa8=B" << "b7xa8L" << false;
    // Only a promotion with no piece letter asks, and the fake host's answer leads to a queen.
    QTest::newRow("forvandling uden bogstav spørger") << forvandling << "b8" << "b7-b8D" << true;
    QTest::newRow("skak og tegn") << "e2-e4 f7-f6 d2-d4 g7-g5" << "Qh5+" << "Dd1-h5++" << false;
}

void TstBraetbrug::skrevneTraek()
{
    QFETCH(QString, foer);
    QFETCH(QString, tekst);
    QFETCH(QString, notation);
    QFETCH(bool, spurgt);
    QVERIFY(spilTraek(*m_braet, foer));
    QString grund;
    QVERIFY2(m_braet->spilTekst(tekst, &grund), qPrintable(grund));
    const TSpildata& d = m_braet->spildata();
    // With Black to move, the last half-move was White's at moveHvid[moveCount]; otherwise it was
    // Black's at moveSort[moveCount - 1]. After e2-e4 alone the count is 1 and Black is to move,
    // so it is moveHvid[1].
    const skakmoves& sidste = d.tur == sort ? d.moveHvid[d.moveCount] : d.moveSort[d.moveCount - 1];
    QCOMPARE(sidste.notation, notation);
    // The fake host counts promotion questions: 1 on the row that expects asking, 0 on the rest.
    QCOMPARE(m_vaert->forvandlingSpurgt, spurgt ? 1 : 0);
    // A typed half-move leaves no piece lifted.
    QVERIFY(!m_braet->brikLoeftet());
}

void TstBraetbrug::skrevneAfvisninger_data()
{
    QTest::addColumn<QString>("foer");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("grund");
    // Each reason is a kind followed by the text typed; a square off the board such as e9 is
    // unreadable rather than illegal.
    QTest::newRow("ulovligt") << "" << "e2-e5" << "Ulovligt træk: e2-e5";
    QTest::newRow("ulovligt kort") << "" << "Sd2" << "Ulovligt træk: Sd2";
    // After d4 and Sf3, White's knights on b1 and f3 both reach d2, so Sd2 and Nd2 name no single
    // piece.
    QTest::newRow("tvetydigt") << "d2-d4 a7-a6 Sg1-f3 a6-a5" << "Sd2" << "Tvetydigt træk: Sd2";
    QTest::newRow("tvetydigt SAN") << "d2-d4 a7-a6 Sg1-f3 a6-a5" << "Nd2" << "Tvetydigt træk: Nd2";
    QTest::newRow("ulæseligt") << "" << "hest" << "Trækket kan ikke læses: hest";
    QTest::newRow("uden for brættet") << "" << "e9" << "Trækket kan ikke læses: e9";
    QTest::newRow("rokade der ikke må") << "" << "0-0" << "Ulovligt træk: 0-0";
    QTest::newRow("forkert farve") << "" << "e7-e5" << "Ulovligt træk: e7-e5";
}

void TstBraetbrug::skrevneAfvisninger()
{
    QFETCH(QString, foer);
    QFETCH(QString, tekst);
    QFETCH(QString, grund);
    // A refusal returns false with the exact reason and leaves the game text, every square and the
    // lifted state as they were.
    QVERIFY(spilTraek(*m_braet, foer));
    const QString spilFoer = m_braet->udskrivHeleSpillet();
    const QString felterFoer = brikker(*m_braet);
    QString fundet;
    QVERIFY(!m_braet->spilTekst(tekst, &fundet));
    QCOMPARE(fundet, grund);
    QCOMPARE(m_braet->udskrivHeleSpillet(), spilFoer);
    QCOMPARE(brikker(*m_braet), felterFoer);
    QVERIFY(!m_braet->brikLoeftet());
}

void TstBraetbrug::traekFeltet()
{
    startProgram();
    auto* felt = element<QLineEdit>("traekEdit");
    QCOMPARE(felt->toolTip(), QStringLiteral("Skriv et træk, fx e2-e4, Sf3 eller Nf3, og tryk Enter"));
    QCOMPARE(element<QLabel>("traekLabel")->text(), QStringLiteral("Træk:"));
    TMusElement* b = mainform->braet();

    // Enter on nothing does nothing.
    QTest::keyClick(felt, Qt::Key_Return);
    QCOMPARE(b->udskrivHeleSpillet(), QString());

    QTest::keyClicks(felt, "h4");
    // An accepted half-move empties the field, and the turn label moves on.
    QTest::keyClick(felt, Qt::Key_Return);
    QCOMPARE(felt->text(), QString());
    QCOMPARE(b->udskrivHeleSpillet(), QStringLiteral("1. h2-h4"));
    QCOMPARE(element<QLabel>("turLabel")->text(), QStringLiteral("1. Sorts tur"));

    // A refusal says why, and the text stays to be mended.
    QTest::keyClicks(felt, "Ke7");
    QTest::keyClick(felt, Qt::Key_Return);
    QCOMPARE(element<QLabel>("brikLabel")->text(), QStringLiteral("Ulovligt træk: Ke7"));
    QCOMPARE(felt->text(), QStringLiteral("Ke7"));
    QCOMPARE(b->udskrivHeleSpillet(), QStringLiteral("1. h2-h4"));

    // A typed promotion without its letter asks, as a click does.
    for (const char* t : {"g5", "hxg5", "Nf6", "g6", "Ne4", "g7", "Nd6"}) {
        // 1... g5 2. hxg5 Nf6 3. g6 Ne4 4. g7 Nd6: each is accepted and empties the field. Then
        // gxh8 with no letter opens the promotion choice.
        felt->setText(QString::fromLatin1(t));
        QTest::keyClick(felt, Qt::Key_Return);
        QVERIFY2(felt->text().isEmpty(), t);
    }
    besvarDialog([](QWidget*) { vaelgDronning(hvidform); });
    felt->setText("gxh8");
    QTest::keyClick(felt, Qt::Key_Return);
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(b->udskrivHeleSpillet().endsWith(QStringLiteral("5. g7xh8D")), qPrintable(b->udskrivHeleSpillet()));
}

void TstBraetbrug::stoerrelseHuskes()
{
    startProgram();
    // A larger window grows the board; after closing and rebuilding, both the window size and the
    // square size must come back.
    mainform->resize(1400, 900);
    QTRY_VERIFY(mainform->braet()->FeltDim() > 25);
    const int dim = mainform->braet()->FeltDim();
    QVERIFY(mainform->close());
    fjernVinduer();
    opretVinduer();
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    QCOMPARE(mainform->size(), QSize(1400, 900));
    QTRY_COMPARE(mainform->braet()->FeltDim(), dim);
}

void TstBraetbrug::fuldSkaerm()
{
    startProgram();
    QAction* a = mainform->handling("aFuldSkaerm");
    QVERIFY(a);
    QCOMPARE(a->text(), QStringLiteral("Fuld skærm"));
    // Triggering the action twice goes to full screen and back to a normal, not maximised, window.
    a->trigger();
    QTRY_VERIFY(mainform->isFullScreen());
    a->trigger();
    QTRY_VERIFY(!mainform->isFullScreen());
    QVERIFY(!mainform->isMaximized());
}

RUNDBORDET_TEST_MAIN(TstBraetbrug)
#include "tst_braetbrug.moc"
