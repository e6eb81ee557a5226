// Results, game data, new game, navigation controls and autoplay in the
// running program.
#include "hjaelp.h"

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "braetvisning/ttraekvisning.h"
#include "dialogs/tintervalform.h"
#include "dialogs/tspmform.h"
#include "hovedvindue/mainform.h"
#include "main/spil.h"
#include "vinduer/tapplikation.h"
#include "vinduer/taktionsknap.h"
#include "vinduer/tlistevisning.h"
#include "vinduer/topned.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Looks up the autoplay timer by its object name. Tests start, stop and set its interval directly,
// and read isActive to see whether autoplay is running.
QTimer* autospilTimer()
{
    return element<QTimer>("autoPlayTimer");
}

// Returns columns 0 to 2 of top-level row i in "Liste": the move number, White's half-move and
// Black's half-move. It returns an empty list when row i does not exist, so comparing a missing
// row fails the check rather than dereferencing null.
QStringList listeraekke(int i)
{
    QTreeWidgetItem* r = element<TListeVisning>("Liste")->topLevelItem(i);
    return r ? QStringList{r->text(0), r->text(1), r->text(2)} : QStringList{};
}

// Scrolls row i into view first, so the click at the centre of its visual rectangle lands inside
// the viewport. Row i must exist.
void klikRaekke(QTreeWidget* l, int i)
{
    QTreeWidgetItem* r = l->topLevelItem(i);
    l->scrollToItem(r);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(r).center());
}

// Two full moves in which both knights go out and come back, so the position returns to where it
// started. Each copy lengthens the game by two move numbers without changing the board.
const QString springerdans = QStringLiteral("Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8");

} // namespace

// init builds a fresh root and fresh windows before every test function and every data row, and
// cleanup removes them, so no state carries over between tests.
class TstSpil : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

private slots:
    void init();
    void cleanup();

    void resultater();
    void partidata();
    void nytSpilMedUgemtSpil_data();
    void nytSpilMedUgemtSpil();
    void navigationsknapper();
    void navigationGemmerKommentar();
    void aktiveringer_data();
    void aktiveringer();
    void laasOgAabn();
    void autospil();
    void interval_data();
    void interval();
    void intervalOpNed();
    void intervalVirkerUnderAutospil();
    void slaaetBrikKlik();
    void slaaetBrikKlikTrecifret();
    void listeKlik();
};

// Creates the root before the windows, then waits until the main window is exposed, so mouse
// clicks and item rectangles in the tests use real geometry.
void TstSpil::init()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
}

// Tears down in the reverse order of init: windows first, then the root they were created under.
void TstSpil::cleanup()
{
    fjernVinduer();
    m_rod.reset();
}

void TstSpil::resultater()
{
    // After White's 2. Dd1-h5 it is Black's turn, so the result lands in Black's column of row 1.
    spil("e2-e4 e7-e5 Dd1-h5");
    udfoer("aSetOpgivet");
    QCOMPARE(listeraekke(1), (QStringList{"2.", "Dd1-h5", "Opgivet"}));
    QCOMPARE(mainform->braet()->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5 2. Dd1-h5, Opgivet"));
    // Once a result is recorded, a click on a piece does not lift it.
    klikFelt("e5");
    QVERIFY(!mainform->braet()->brikLoeftet());
    udfoer("aSetAnnuller");
    // Annulled, the result stays in the list for "Frem" until a half-move
    // replaces it; the half-move before it is the one shown.
    QCOMPARE(listeraekke(1), (QStringList{"2.", "Dd1-h5", "Opgivet"}));
    // After annulling, the shown position is the one after Dd1-h5, with Black to move.
    QCOMPARE(mainform->braet()->spildata().tur, sort);
    // Stepping forward reaches the annulled result, which is still held, and the piece label shows
    // its text.
    udfoer("aNext");
    QCOMPARE(listeraekke(1), (QStringList{"2.", "Dd1-h5", "Opgivet"}));
    QCOMPARE(element<QLabel>("brikLabel")->text(), QStringLiteral("Opgivet"));
    udfoer("aBack");
    // Stepping back first, and only then setting Remis, replaces the held result in the same list
    // cell.
    udfoer("aSetRemis");
    QCOMPARE(listeraekke(1), (QStringList{"2.", "Dd1-h5", "Remis"}));
    mainform->saetAendret(false);  // the game counts as saved: its question is not what is tested here
    // The result's buttons follow their rules.
    udfoer("aOpstilHvid");
    QVERIFY(!aktiv("aSetOpgivet"));
    QVERIFY(!aktiv("aSetAnnuller"));
}

void TstSpil::partidata()
{
    QCOMPARE(element<QComboBox>("vinderBox")->count(), 4);
    QStringList punkter;
    for (int i = 0; i < 4; ++i)
        punkter.append(element<QComboBox>("vinderBox")->itemText(i));
    QCOMPARE(punkter, (QStringList{"Hvid vandt", "Sort vandt", "Remis", "Ukendt"}));
    QLineEdit* aar = element<QLineEdit>("aarstalEdit");
    aar->setFocus();
    // Non-digits are dropped and input stops at four digits. The keys 1, 9, 7, 2 are kept, and the
    // final 5 is refused.
    QTest::keyClicks(aar, "19a7x25");
    QCOMPARE(aar->text(), QStringLiteral("1972"));
    aar->clear();
    // A paste containing a non-digit is rejected whole rather than filtered, so the field stays
    // empty.
    QGuiApplication::clipboard()->setText(QStringLiteral("20x4"));
    aar->paste();
    QCOMPARE(aar->text(), QString());
    // A paste that is too long only has to leave at most four characters, all digits; which digits
    // remain is not checked.
    QGuiApplication::clipboard()->setText(QStringLiteral("202467"));
    aar->paste();
    QVERIFY(aar->text().size() <= 4);
    for (QChar c : aar->text())
        QVERIFY(c.isDigit());
    // New game empties the fields and sets "Ukendt".
    element<QLineEdit>("hvidSpillerEdit")->setText("Larsen");
    // Index 0 is chosen so that the reset to "Ukendt" is visible as a change.
    element<QComboBox>("vinderBox")->setCurrentIndex(0);
    udfoer("aNytSpilHvid");
    QCOMPARE(element<QLineEdit>("hvidSpillerEdit")->text(), QString());
    QCOMPARE(element<QLineEdit>("aarstalEdit")->text(), QString());
    QCOMPARE(element<QComboBox>("vinderBox")->currentText(), QStringLiteral("Ukendt"));
}

void TstSpil::nytSpilMedUgemtSpil_data()
{
    // svar names the button pressed in the question about the unsaved game. gemDialog is read only
    // when svar is "okButton", so the empty value in the third row is never used.
    QTest::addColumn<QString>("svar");
    QTest::addColumn<QString>("gemDialog");  // the save dialog's button after "Ja"
    QTest::addColumn<bool>("nyt");
    QTest::newRow("Ja, gemning annulleret: spillet bliver") << "okButton" << "annullerKnap" << false;
    QTest::newRow("Ja, gemt: nyt spil") << "okButton" << "gemKnap" << true;
    QTest::newRow("Nej starter nyt spil") << "cancelButton" << "" << true;
}

void TstSpil::nytSpilMedUgemtSpil()
{
    QFETCH(QString, svar);
    QFETCH(QString, gemDialog);
    QFETCH(bool, nyt);
    // A played game is a change of its own: the question comes.
    spil("e2-e4 e7-e5");
    QVERIFY(mainform->erAendret());
    // The handlers are queued before the action runs, because the question opens while
    // aNytSpilSort is being carried out.
    besvarDialog([svar, gemDialog](QWidget* d) {
        d->findChild<QPushButton*>(svar)->click();
        // "Ja" saves: the question about the missing year, then the save
        // dialog; saved, the new game follows, cancelled, nothing does.
        if (svar == u"okButton")
            besvarDialog([gemDialog](QWidget*) {
                // This answers the question about the missing year before the save dialog gets its
                // button click.
                spmForm->okButton->click();
                klikIDialog(gemDialog);
            });
    });
    udfoer("aNytSpilSort");
    // Fails if any queued handler was never used, for example when a dialog that was expected did
    // not appear.
    QVERIFY(alleDialogerBesvaret());
    const TSpildata& d = mainform->braet()->spildata();
    if (nyt) {
        // A new game starts at move 1 with White to move, even when it is started as Black; only
        // the viewpoint changes to Black.
        QCOMPARE(d.moveCount, 1);
        QCOMPARE(mainform->braet()->Synsvinkel(), sort);
        QCOMPARE(element<TListeVisning>("Liste")->topLevelItemCount(), 1);
        QCOMPARE(element<QLabel>("turLabel")->text(), QStringLiteral("Hvids tur"));
        QVERIFY(!mainform->erAendret());
        QVERIFY(!mainform->braet()->erDerFlyttetBrikker());
    } else {
        QCOMPARE(d.moveCount, 2);
        // felt(5, 4) is e4, where White's pawn from e2-e4 still stands in the kept game.
        QCOMPARE(d.felt(5, 4).briktype, QChar(u'B'));
        QCOMPARE(element<TListeVisning>("Liste")->topLevelItemCount(), 2);
        // Cancelled, so the game is still marked unsaved.
        QVERIFY(mainform->erAendret());
    }
}

void TstSpil::navigationsknapper()
{
    spil("e2-e4 e7-e5 Sg1-f3 Sb8-c6");
    const TSpildata& d = mainform->braet()->spildata();
    // After four half-moves it is White's turn; one step back gives Black to move.
    klik(element<TAktionsKnap>("tilbageKnap"));
    QCOMPARE(d.tur, sort);
    klik(element<TAktionsKnap>("gotoStartKnap"));
    QCOMPARE(d.moveCount, 1);
    // The list shows the whole game wherever the board stands.
    QCOMPARE(element<TListeVisning>("Liste")->topLevelItemCount(), 3);
    klik(element<TAktionsKnap>("fremKnap"));
    QCOMPARE(listeraekke(0), (QStringList{"1.", "e2-e4", "e7-e5"}));
    klik(element<TAktionsKnap>("gotoEndKnap"));
    // After two full moves the board stands at move 3, so moveCount holds the number of the move
    // about to be played.
    QCOMPARE(d.moveCount, 3);
    klik(element<TAktionsKnap>("vendSpilKnap"));
    QCOMPARE(mainform->braet()->Synsvinkel(), sort);
}

void TstSpil::navigationGemmerKommentar()
{
    spil("e2-e4 e7-e5");
    // The memo needs focus so that keyClicks types into it.
    element<QPlainTextEdit>("kommentarMemo")->setFocus();
    QTest::keyClicks(element<QPlainTextEdit>("kommentarMemo"), "Symmetri");
    // The text belongs to e7-e5, Black's half-move in move 1, hence moveSort[1]. Stepping back
    // stores the memo first and marks the game changed.
    udfoer("aBack");
    QCOMPARE(mainform->braet()->spildata().moveSort[1].kommentar, QStringLiteral("Symmetri"));
    QVERIFY(mainform->erAendret());
    // Returning to the half-move shows its stored comment again.
    udfoer("aNext");
    QCOMPARE(element<QPlainTextEdit>("kommentarMemo")->toPlainText(), QStringLiteral("Symmetri"));
}

void TstSpil::aktiveringer_data()
{
    // Each row puts the window in a state, then lists the actions expected to be enabled (til) and
    // disabled (fra).
    QTest::addColumn<bool>("opstilling");
    QTest::addColumn<bool>("autospil");
    QTest::addColumn<QStringList>("til");
    QTest::addColumn<QStringList>("fra");
    QTest::newRow("opstilling") << true << false
                                << QStringList{"aNytSpilHvid", "aNytSpilSort", "aHentSpil", "aSpilSkak", "aOpstilHvid"}
                                << QStringList{"aFirst", "aBack", "aNext", "aLast", "aVendSpil", "aGemSpil",
                                               "aHentOpstilling", "aSetOpgivet", "aAutoSpilStop"};
    QTest::newRow("autospil") << false << true << QStringList{"aAutoSpilStop"}
                              << QStringList{"aNytSpilHvid", "aFirst", "aBack", "aNext", "aLast", "aVendSpil",
                                             "aAutoSpil", "aAktiver", "aInaktiver", "aHentSpil", "aGemKommentarer"};
    QTest::newRow("almindeligt spil") << false << false
                                      << QStringList{"aNytSpilHvid", "aFirst", "aBack", "aNext", "aLast",
                                                     "aVendSpil", "aInaktiver", "aSetOpgivet"}
                                      << QStringList{"aAutoSpilStop", "aAktiver", "aSpilSkak", "aAutoSpil"};
}

void TstSpil::aktiveringer()
{
    QFETCH(bool, opstilling);
    QFETCH(bool, autospil);
    QFETCH(QStringList, til);
    QFETCH(QStringList, fra);
    if (opstilling)
        udfoer("aOpstilHvid");
    // A one-minute interval makes the window count as autoplaying, while no tick can fire during
    // the checks.
    if (autospil)
        autospilTimer()->start(60000);
    for (const QString& n : til)
        QVERIFY2(aktiv(qPrintable(n)), qPrintable(n));
    for (const QString& n : fra)
        QVERIFY2(!aktiv(qPrintable(n)), qPrintable(n));
    // Stops the timer so it cannot fire after the row has ended.
    autospilTimer()->stop();
}

void TstSpil::laasOgAabn()
{
    // Locking counts as a loaded game: a click on e2 lifts nothing, and the lock action disables
    // itself until aAktiver unlocks.
    udfoer("aInaktiver");
    QVERIFY(mainform->braet()->SpilLoaded());
    klikFelt("e2");
    QVERIFY(!mainform->braet()->brikLoeftet());
    QVERIFY(!aktiv("aInaktiver"));
    udfoer("aAktiver");
    klikFelt("e2");
    QVERIFY(mainform->braet()->brikLoeftet());
}

void TstSpil::autospil()
{
    spil("e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-c4");
    udfoer("aFirst");
    QVERIFY(aktiv("aAutoSpil"));
    // A 30 ms interval lets the whole game play out well within the five-second wait below, after
    // which the timer stops by itself at the end.
    autospilTimer()->setInterval(30);
    udfoer("aAutoSpil");
    QVERIFY(!element<QPlainTextEdit>("kommentarMemo")->isEnabled());
    QVERIFY(aktiv("aAutoSpilStop"));
    // One half-move a tick, the first one interval after the press.
    QCOMPARE(mainform->braet()->spildata().moveCount, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!autospilTimer()->isActive(), 5000);
    const TSpildata& d = mainform->braet()->spildata();
    // Trace: 1. e2-e4 e7-e5 2. Sg1-f3 Sb8-c6 3. Lf1-c4 ends at move 3 with Black to move.
    QCOMPARE(d.moveCount, 3);
    QCOMPARE(d.tur, sort);
    QVERIFY(element<QPlainTextEdit>("kommentarMemo")->isEnabled());
    // At the last half-move nothing remains to play, so autoplay can no longer be started.
    QVERIFY(!aktiv("aAutoSpil"));

    // Stopped by hand in the middle.
    udfoer("aFirst");
    // A one-minute interval guarantees that no tick comes before the stop, so the board is still
    // at move 1.
    autospilTimer()->setInterval(60000);
    udfoer("aAutoSpil");
    udfoer("aAutoSpilStop");
    QVERIFY(!autospilTimer()->isActive());
    QVERIFY(element<QPlainTextEdit>("kommentarMemo")->isEnabled());
    QCOMPARE(d.moveCount, 1);
}

void TstSpil::interval_data()
{
    // ms is the timer interval expected after choosing. The shown values split it back into
    // minutes and seconds. The rows expect minutes above 10 to count as 10, seconds to be taken as
    // given, and the total to be at least one second; for example, 12 and 5 give 10*60+5 = 605 s,
    // and 99 and 99 give 600+99 = 699 s, shown as 11 and 39.
    QTest::addColumn<QString>("minutter");
    QTest::addColumn<QString>("sekunder");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("visteMin");
    QTest::addColumn<QString>("visteSek");
    QTest::newRow("12 og 5") << "12" << "5" << 605000 << "10" << "5";
    QTest::newRow("10 og 75") << "10" << "75" << 675000 << "11" << "15";
    QTest::newRow("tomme") << "" << "" << 1000 << "0" << "1";
    QTest::newRow("nul") << "0" << "0" << 1000 << "0" << "1";
    QTest::newRow("3 og 59") << "3" << "59" << 239000 << "3" << "59";
    QTest::newRow("0 og 60") << "0" << "60" << 60000 << "1" << "0";
    QTest::newRow("99 og 99") << "99" << "99" << 699000 << "11" << "39";
}

void TstSpil::interval()
{
    QFETCH(QString, minutter);
    QFETCH(QString, sekunder);
    QFETCH(int, ms);
    QFETCH(QString, visteMin);
    QFETCH(QString, visteSek);
    // The dialog opens modeless at 0 minutes and 2 seconds, and its choose button stays disabled
    // until a field is edited.
    klik(element<QPushButton>("autospilIntervalKnap"));
    QVERIFY(intervalForm->isVisible());
    QVERIFY(!intervalForm->isModal());
    QCOMPARE(intervalForm->minEdit->text(), QStringLiteral("0"));
    QCOMPARE(intervalForm->sekEdit->text(), QStringLiteral("2"));
    QVERIFY(!intervalForm->valKnap->isEnabled());
    intervalForm->minEdit->setText(minutter);
    intervalForm->sekEdit->setText(sekunder);
    QVERIFY(intervalForm->valKnap->isEnabled());
    klik(intervalForm->valKnap);
    QCOMPARE(autospilTimer()->interval(), ms);
    QCOMPARE(intervalForm->minEdit->text(), visteMin);
    QCOMPARE(intervalForm->sekEdit->text(), visteSek);
    // After choosing, the fields show the normalised value and the button is disabled again until
    // the next edit.
    QVERIFY(!intervalForm->valKnap->isEnabled());
    // Shown again, it keeps the value, with the button disabled.
    intervalForm->hide();
    klik(element<QPushButton>("autospilIntervalKnap"));
    QCOMPARE(intervalForm->minEdit->text(), visteMin);
    QVERIFY(!intervalForm->valKnap->isEnabled());
}

void TstSpil::intervalOpNed()
{
    klik(element<QPushButton>("autospilIntervalKnap"));
    intervalForm->minEdit->setText("10");
    // 10 is the top of the minute range, so stepping up from it wraps to 0.
    klik(intervalForm->minUD->op());
    QCOMPARE(intervalForm->minEdit->text(), QStringLiteral("0"));  // past the top wraps
    klik(intervalForm->minUD->ned());
    QCOMPARE(intervalForm->minEdit->text(), QStringLiteral("0"));  // down stops at 0
    // Seconds wrap from 59 to 0 and then count on from there.
    intervalForm->sekEdit->setText("59");
    klik(intervalForm->sekUD->op());
    QCOMPARE(intervalForm->sekEdit->text(), QStringLiteral("0"));
    klik(intervalForm->sekUD->op());
    QCOMPARE(intervalForm->sekEdit->text(), QStringLiteral("1"));
    // The arrow clicks count as edits, so the choose button becomes enabled.
    QVERIFY(intervalForm->valKnap->isEnabled());
}

void TstSpil::intervalVirkerUnderAutospil()
{
    spil("e2-e4 e7-e5 Sg1-f3");
    udfoer("aFirst");
    udfoer("aAutoSpil");
    klik(element<QPushButton>("autospilIntervalKnap"));
    intervalForm->minEdit->setText("0");
    intervalForm->sekEdit->setText("1");
    klik(intervalForm->valKnap);
    // A new interval chosen during autoplay is applied to the timer, and the timer keeps running.
    QCOMPARE(autospilTimer()->interval(), 1000);
    QVERIFY(autospilTimer()->isActive());
    // Stops autoplay so the timer cannot tick after the test.
    udfoer("aAutoSpilStop");
}

void TstSpil::slaaetBrikKlik()
{
    QString traek;
    for (int i = 0; i < 2; ++i)
        traek += springerdans + u' ';
    traek += "Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 Sg1-f3 e7-e5 Sf3xe5 Sb8-c6 ";
    // Four full moves of dancing, then more, to reach the capture at move 11.
    traek += "Se5xc6";  // 12. Sxc6
    spil(springerdans + u' ' + traek);
    const TSpildata& d = mainform->braet()->spildata();
    QVERIFY2(d.moveCount >= 12, qPrintable(QString::number(d.moveCount)));
    const int sidste = element<TListeVisning>("brikBox")->topLevelItemCount() - 1;
    const QString tekst = element<TListeVisning>("brikBox")->topLevelItem(sidste)->text(1);
    // The number is read as everything before the first dot, so "102. Sort bonde" gives 102;
    // reading the whole number is what lets multi-digit move numbers work.
    const int nummer = tekst.left(tekst.indexOf(u'.')).toInt();
    QCOMPARE(tekst.section(u'.', 1).trimmed(), QStringLiteral("Sort springer"));
    // Clicking a captured piece is expected to show the board at the move number in its row, with
    // White to move, because the capture was White's half-move.
    klikRaekke(element<TListeVisning>("brikBox"), sidste);
    QCOMPARE(d.moveCount, nummer);
    QCOMPARE(d.tur, hvid);
}

void TstSpil::slaaetBrikKlikTrecifret()
{
    QString traek;
    for (int i = 0; i < 50; ++i)
        traek += springerdans + u' ';
    // Fifty copies of springerdans are 100 full moves, so e2-e4 d7-d5 becomes move 101 and e4xd5
    // is White's half-move in move 102.
    spil(traek);
    spil("e2-e4 d7-d5 e4xd5");
    const TSpildata& d = mainform->braet()->spildata();
    QCOMPARE(d.moveCount, 102);
    // Captured pieces are listed in capture order, each labelled with the number of the move in
    // which it was taken.
    QCOMPARE(element<TListeVisning>("brikBox")->topLevelItem(0)->text(1), QStringLiteral("102. Sort bonde"));
    spil("Dd8xd5");
    QCOMPARE(element<TListeVisning>("brikBox")->topLevelItem(1)->text(1), QStringLiteral("102. Hvid bonde"));
    spil("Sg1-f3 Sg8-f6");
    // The shown board is the one just before the capturing half-move: the pawn on e4 (5, 4) still
    // stands and d5 (4, 5) holds Black's pawn. At that point nothing has been captured yet, so the
    // list is empty.
    klikRaekke(element<TListeVisning>("brikBox"), 0);
    // The whole number counts: the position after Black's 101st half-move.
    QCOMPARE(d.moveCount, 102);
    QCOMPARE(d.tur, hvid);
    QCOMPARE(d.felt(5, 4).briktype, QChar(u'B'));
    QCOMPARE(d.felt(4, 5).brikfarve, sort);
    QCOMPARE(element<TListeVisning>("brikBox")->topLevelItemCount(), 0);
}

// A click on a half-move in the list shows the position after it, the
// half-move highlighted; a half-move made there starts a side line under
// it, whose half-moves are clicked the same way; Up and Down on the list
// choose among the lines at the branch.
void TstSpil::listeKlik()
{
    spil("e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-c4 Lf8-c5");
    auto* liste = element<TTraekVisning>("Liste");
    // The game tree is reached through the child object named "spil". Following rod's main
    // continuation once gives e2-e4, and following it twice gives e7-e5.
    TSpil* s = mainform->findChild<TSpil*>(QStringLiteral("spil"));
    // Clicks the centre of the rectangle the list gives for a node; an empty rectangle means the
    // node is not shown, and the check fails.
    const auto klikKnude = [liste](const TKnude* k) {
        const QRect r = liste->rektAf(k);
        QVERIFY(!r.isEmpty());
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    };
    const TSpildata& d = mainform->braet()->spildata();
    TKnude* e5 = s->rod()->hovedfortsaettelse()->hovedfortsaettelse();
    klikKnude(e5);
    QCOMPARE(d.moveCount, 2);
    QCOMPARE(d.tur, hvid);
    // Only the clicked half-move's cell is highlighted: Black's column of row 0, not White's.
    QCOMPARE(liste->topLevelItem(0)->background(2).color(), liste->palette().color(QPalette::Highlight));
    QCOMPARE(liste->topLevelItem(0)->background(1).style(), Qt::NoBrush);

    // A half-move by the board: a side line, the game's own line kept.
    klikFelt("d2");
    klikFelt("d4");
    QCOMPARE(mainform->braet()->udskrivHeleSpillet(),
             QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 3. Lf1-c4, Lf8-c5"));
    QCOMPARE(listeraekke(1), (QStringList{"2.", "Sg1-f3", "Sb8-c6"}));
    // The side line gets a row of its own, written in parentheses with its move number.
    QCOMPARE(listeraekke(2).value(0), QStringLiteral("(2. d2-d4)"));
    TKnude* d4 = s->aktuel();
    // The first node of a side line is its own line start.
    QCOMPARE(d4->variantStart(), d4);

    klikKnude(s->rod()->hovedfortsaettelse());
    QCOMPARE(d.tur, sort);
    klikKnude(d4);
    // felt(4, 4) is d4, where the side line's pawn stands.
    QCOMPARE(d.felt(4, 4).briktype, QChar(u'B'));
    QCOMPARE(d.tur, sort);

    // Up: the main line's half-move at the branch; Down: back to the line.
    QTest::keyClick(liste, Qt::Key_Up);
    QCOMPARE(s->aktuel()->tekst(), QStringLiteral("Sg1-f3"));
    // Back on the main line at Sg1-f3, d4 is empty.
    QCOMPARE(d.felt(4, 4).briktype, QChar(u' '));
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(s->aktuel(), d4);

    // The line made main from the list's keys (shortcuts need the window
    // active and the list focused), then undone and done again by the
    // window's actions.
    mainform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainform));
    liste->setFocus();
    // QTRY waits because the promote action becomes enabled only once the focus change has been
    // processed.
    QTRY_VERIFY(aktiv("aForfremVariant"));
    QTest::keyClick(liste, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(mainform->braet()->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5 2. d2-d4"));
    QVERIFY(mainform->erAendret());
    // After promotion the main line ends at d2-d4, so Black's cell in row 1 is empty.
    QCOMPARE(listeraekke(1), (QStringList{"2.", "d2-d4", ""}));
    // The first undo reverses the promotion; the second removes d2-d4 itself, so the side line's
    // row is gone.
    udfoer("aFortryd");
    QCOMPARE(mainform->braet()->udskrivHeleSpillet(),
             QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 3. Lf1-c4, Lf8-c5"));
    udfoer("aFortryd");
    QCOMPARE(element<TListeVisning>("Liste")->topLevelItemCount(), 4);
    // Redo puts the side line back as a side line, with its row in parentheses.
    udfoer("aGentagHandling");
    QCOMPARE(listeraekke(2).value(0), QStringLiteral("(2. d2-d4)"));
}

RUNDBORDET_TEST_MAIN(TstSpil)
#include "tst_spil.moc"
