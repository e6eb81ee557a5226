// Comments and annotation marks in the running program.
#include "hjaelp.h"

#include "dialogs/tspmform.h"

#include <QPushButton>
#include "main/spil.h"

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "hovedvindue/mainform.h"
#include "vinduer/tapplikation.h"
#include "vinduer/tlistevisning.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

QPlainTextEdit* kommentarboks()
{
    return element<QPlainTextEdit>("kommentarMemo");
}

// Typing goes through real key events, so the box's key filters, such as the refusal of %, apply.
void skriv(const QString& tekst)
{
    kommentarboks()->setFocus();
    QTest::keyClicks(kommentarboks(), tekst);
}

// The turn label and move label are joined with a space, as in "Hvid 1"; panelFoelgerStillingen
// splits on that space.
QString etiketter()
{
    return element<QLabel>("kTurLabel")->text() + u' ' + element<QLabel>("kMoveLabel")->text();
}

} // namespace

// Each test gets a new root and new windows in init, and cleanup removes them in reverse order.
class TstKommentarer : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

private slots:
    void init();
    void cleanup();
    void kommentarGemmesVedLoeft();
    void panelFoelgerStillingen_data();
    void panelFoelgerStillingen();
    void startkommentar();
    void kommentarEfterOpgivet();
    void enterFoerstIToemBoks();
    void procentAfvises();
    void tegnPaaSidsteTraek();
    void tegnFoerTraek();
    void gemKommentarerHandling();
    void skrevetKommentarErSpilletsStraks();
};

// The window must be exposed and active before the tests send key events to its focused widgets.
void TstKommentarer::init()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    mainform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainform));
}

void TstKommentarer::cleanup()
{
    fjernVinduer();
    m_rod.reset();
}

// Typing alone leaves the form unchanged. Lifting a piece on e7 stores the comment into White's
// first half-move and marks the game changed. The box keeps the text until e5 completes Black's
// half-move; then it empties and the label moves on to "Sort 1".
void TstKommentarer::kommentarGemmesVedLoeft()
{
    spil("e2-e4");
    // The half-move is a change; the comment's own part is what is tested.
    QVERIFY(mainform->erAendret());
    // Clearing the flag here means the later check shows that storing the comment, not the
    // half-move, sets it again.
    mainform->saetAendret(false);
    QCOMPARE(etiketter(), QStringLiteral("Hvid 1"));
    skriv("Kongebonden");
    QVERIFY(!mainform->erAendret());
    klikFelt(*mainform->braet(), "e7");  // lifting stores the comment first
    QCOMPARE(mainform->braet()->spildata().moveHvid[1].kommentar, QStringLiteral("Kongebonden"));
    QVERIFY(mainform->erAendret());
    QCOMPARE(kommentarboks()->toPlainText(), QStringLiteral("Kongebonden"));
    klikFelt(*mainform->braet(), "e5");
    QCOMPARE(kommentarboks()->toPlainText(), QString());
    QCOMPARE(etiketter(), QStringLiteral("Sort 1"));
}

// Each row gives the half-moves to play, whether to resign after them, and the label naming the
// half-move the panel edits. At the start that label is "Sort 0". A resignation after e2-e4 gets
// its own entry, "Sort 1".
void TstKommentarer::panelFoelgerStillingen_data()
{
    QTest::addColumn<QString>("traek");
    QTest::addColumn<bool>("opgivet");
    QTest::addColumn<QString>("etiket");
    QTest::newRow("sort i trækket") << "e2-e4" << false << "Hvid 1";
    QTest::newRow("hvid i trækket senere") << "e2-e4 e7-e5 d2-d4 d7-d5" << false << "Sort 2";
    QTest::newRow("hvid i trækket ved start") << "" << false << "Sort 0";
    QTest::newRow("opgivet af sort") << "e2-e4" << true << "Sort 1";
    QTest::newRow("opgivet af hvid") << "e2-e4 e7-e5" << true << "Hvid 2";
}

void TstKommentarer::panelFoelgerStillingen()
{
    QFETCH(QString, traek);
    QFETCH(bool, opgivet);
    QFETCH(QString, etiket);
    spil(traek);
    if (opgivet)
        mainform->braet()->setOpgivet();
    skriv("Note");
    udfoer("aGemKommentarer");
    QCOMPARE(etiketter(), etiket);
    const TSpildata& d = mainform->braet()->spildata();
    // The number is the label's second word, so "Sort 2" gives 2. The first word chooses between
    // the moveHvid and moveSort arrays.
    const int nummer = etiket.section(u' ', 1).toInt();
    const QString gemt = etiket.startsWith(u"Hvid") ? d.moveHvid[nummer].kommentar : d.moveSort[nummer].kommentar;
    QCOMPARE(gemt, QStringLiteral("Note"));
}

// A comment typed before any half-move belongs to "Sort 0". It comes back when the game returns to
// the start position, and the game text carries it after the moves as %S0%...%.
void TstKommentarer::startkommentar()
{
    skriv("Et roligt parti");
    udfoer("aGemKommentarer");
    spil("d2-d4 d7-d5");
    mainform->braet()->gotoStartstilling();
    QCOMPARE(kommentarboks()->toPlainText(), QStringLiteral("Et roligt parti"));
    element<QPlainTextEdit>("Memo")->clear();
    element<QPlainTextEdit>("Memo")->setPlainText(mainform->braet()->spil()->spiltekst().join(u'\n'));
    QCOMPARE(element<QPlainTextEdit>("Memo")->toPlainText(), QStringLiteral("1. d2-d4, d7-d5\n%S0%Et roligt parti%"));
}

// After f2-f3 e7-e5 g2-g3 it is Black's second turn, so the resignation entry is moveSort[2]. The
// typed comment attaches there.
void TstKommentarer::kommentarEfterOpgivet()
{
    spil("f2-f3 e7-e5 g2-g3");
    mainform->braet()->setOpgivet();
    skriv("Sort opgav");
    udfoer("aGemKommentarer");
    QCOMPARE(mainform->braet()->spildata().moveSort[2].kommentar, QStringLiteral("Sort opgav"));
    QCOMPARE(mainform->braet()->spildata().moveSort[2].notation, QStringLiteral("Opgivet"));
}

// Enter in an empty box adds nothing, but after text it adds a line break.
void TstKommentarer::enterFoerstIToemBoks()
{
    kommentarboks()->setFocus();
    QTest::keyClick(kommentarboks(), Qt::Key_Return);
    QCOMPARE(kommentarboks()->toPlainText(), QString());
    QTest::keyClicks(kommentarboks(), "a");
    QTest::keyClick(kommentarboks(), Qt::Key_Return);
    QTest::keyClicks(kommentarboks(), "b");
    QCOMPARE(kommentarboks()->toPlainText(), QStringLiteral("a\nb"));
}

// besvarBesked records the message text and answers the dialog. A typed % is refused and dropped
// from the box.
void TstKommentarer::procentAfvises()
{
    QString besked;
    besvarBesked(&besked);
    skriv("10%");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Tegnet % må ikke benyttes."));
    QCOMPARE(kommentarboks()->toPlainText(), QStringLiteral("10"));
    // Pasted text cannot bring it into a stored comment either.
    kommentarboks()->setPlainText("50% remis");
    kommentarboks()->document()->setModified(true);
    udfoer("aGemKommentarer");
    QCOMPARE(mainform->braet()->spildata().moveSort[0].kommentar, QStringLiteral("50 remis"));
}

// Marks are appended to the notation of the last half-move played. The typed comment is stored
// before the mark goes on. The move list's column 1 shows the updated notation, and the side to
// move stays Black.
void TstKommentarer::tegnPaaSidsteTraek()
{
    spil("e2-e4");
    skriv("Bedst");
    udfoer("aInsertUdraabstegn");
    const TSpildata& d = mainform->braet()->spildata();
    QCOMPARE(d.moveHvid[1].notation, QStringLiteral("e2-e4!"));
    QCOMPARE(d.moveHvid[1].kommentar, QStringLiteral("Bedst"));  // stored first
    udfoer("aInsertSpmTegn");
    QCOMPARE(d.moveHvid[1].notation, QStringLiteral("e2-e4!?"));
    QCOMPARE(element<TListeVisning>("Liste")->topLevelItem(0)->text(1), QStringLiteral("e2-e4!?"));
    QCOMPARE(kommentarboks()->toPlainText(), QStringLiteral("Bedst"));
    QVERIFY(mainform->erAendret());
    QCOMPARE(d.tur, sort);
    // After three more half-moves the mark goes to White's second half-move, and the whole-game
    // text shows both marks.
    spil("e7-e5 Dd1-h5");
    udfoer("aInsertSpmTegn");
    QCOMPARE(d.moveHvid[2].notation, QStringLiteral("Dd1-h5?"));
    QCOMPARE(mainform->braet()->udskrivHeleSpillet(), QStringLiteral("1. e2-e4!?, e7-e5 2. Dd1-h5?"));
}

// With no half-move played, a mark only brings a message and leaves the game unchanged.
void TstKommentarer::tegnFoerTraek()
{
    QString besked;
    besvarBesked(&besked);
    udfoer("aInsertUdraabstegn");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der er endnu ikke udført træk."));
    QVERIFY(!mainform->erAendret());

    // Stepped back to the start of a game: no half-move leads there, so a
    // mark neither replays White's first half-move nor goes astray.
    spil("e2-e4 e7-e5");
    mainform->saetAendret(false);
    // At the start of the game moveCount is 1 and White is to move. A mark there is refused in the
    // same way, and nothing in the game moves or changes.
    udfoer("aFirst");
    const TSpildata& d = mainform->braet()->spildata();
    QCOMPARE(d.moveCount, 1);
    QCOMPARE(d.tur, hvid);
    besvarBesked(&besked);
    udfoer("aInsertUdraabstegn");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der er endnu ikke udført træk."));
    QCOMPARE(d.moveCount, 1);
    QCOMPARE(d.tur, hvid);
    QCOMPARE(mainform->braet()->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5"));
    QVERIFY(!mainform->erAendret());
}

// The store action is enabled only while the box holds unsaved text and the auto-play timer is
// stopped.
void TstKommentarer::gemKommentarerHandling()
{
    mainform->opdaterHandlinger();
    QVERIFY(!mainform->handling("aGemKommentarer")->isEnabled());
    skriv("x");
    mainform->opdaterHandlinger();
    QVERIFY(mainform->handling("aGemKommentarer")->isEnabled());
    element<QTimer>("autoPlayTimer")->start();
    mainform->opdaterHandlinger();
    QVERIFY(!mainform->handling("aGemKommentarer")->isEnabled());
    element<QTimer>("autoPlayTimer")->stop();
    mainform->opdaterHandlinger();
    // Ctrl+S stores it.
    QTest::keyClick(kommentarboks(), Qt::Key_S, Qt::ControlModifier);
    // The check repeats until the form reports a change. Once the comment is stored, the box's
    // document is no longer flagged as modified.
    QTRY_VERIFY(mainform->erAendret());
    QVERIFY(!kommentarboks()->document()->isModified());
}

// Typed text appears in the game text as %H1%... at once, while the form's changed flag stays
// false. Starting a new game still asks first; the dialog is read and then cancelled.
void TstKommentarer::skrevetKommentarErSpilletsStraks()
{
    // What is typed is the half-move's before anything stores it: the game
    // text has it, and a new game asks before it goes.
    spil("d2-d4");
    mainform->saetAendret(false);
    skriv("Dronningebonden");
    QCOMPARE(mainform->braet()->spil()->spiltekst(), (QStringList{"1. d2-d4", "%H1%Dronningebonden%"}));
    QVERIFY(!mainform->erAendret());
    QStringList spurgt;
    besvarDialog([&](QWidget*) {
        spurgt = spmForm->linjer();
        spmForm->cancelButton->click();
    });
    udfoer("aNytSpilHvid");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(spurgt.value(1), QStringLiteral("Nuværende spil er ikke gemt."));
}

RUNDBORDET_TEST_MAIN(TstKommentarer)
#include "tst_kommentarer.moc"
