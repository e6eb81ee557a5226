// Comments and annotation marks in the running program.
#include "hjaelp.h"

#include "app/opstart.h"
#include "board/tmuselement.h"
#include "main/mainform.h"
#include "platform/tapplikation.h"
#include "platform/tlistevisning.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

void skriv(const QString& tekst)
{
    mainform->kommentarMemo->setFocus();
    QTest::keyClicks(mainform->kommentarMemo, tekst);
}

QString etiketter()
{
    return mainform->kTurLabel->text() + u' ' + mainform->kMoveLabel->text();
}

} // namespace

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
};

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

void TstKommentarer::kommentarGemmesVedLoeft()
{
    spil("e2-e4");
    QCOMPARE(etiketter(), QStringLiteral("Hvid 1"));
    skriv("Kongebonden");
    QVERIFY(!mainform->skakModified);
    klikFelt(*mainform->skak, "e7");  // lifting stores the comment first
    QCOMPARE(mainform->skak->spildata().moveHvid[1].kommentar, QStringLiteral("Kongebonden"));
    QVERIFY(mainform->skakModified);
    QCOMPARE(mainform->kommentarMemo->toPlainText(), QStringLiteral("Kongebonden"));
    klikFelt(*mainform->skak, "e5");
    QCOMPARE(mainform->kommentarMemo->toPlainText(), QString());
    QCOMPARE(etiketter(), QStringLiteral("Sort 1"));
}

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
        mainform->skak->setOpgivet();
    skriv("Note");
    udfoer("aGemKommentarer");
    QCOMPARE(etiketter(), etiket);
    const TSpildata& d = mainform->skak->spildata();
    const int nummer = etiket.section(u' ', 1).toInt();
    const QString gemt = etiket.startsWith(u"Hvid") ? d.moveHvid[nummer].kommentar : d.moveSort[nummer].kommentar;
    QCOMPARE(gemt, QStringLiteral("Note"));
}

void TstKommentarer::startkommentar()
{
    skriv("Et roligt parti");
    udfoer("aGemKommentarer");
    spil("d2-d4 d7-d5");
    mainform->skak->gotoStartstilling();
    QCOMPARE(mainform->kommentarMemo->toPlainText(), QStringLiteral("Et roligt parti"));
    mainform->Memo->clear();
    mainform->Memo->setPlainText(mainform->skak->udskrivHeleSpillet());
    mainform->skak->udskrivKommentarer();
    QCOMPARE(mainform->Memo->toPlainText(), QStringLiteral("1. d2-d4, d7-d5\n%S0%Et roligt parti%"));
}

void TstKommentarer::kommentarEfterOpgivet()
{
    spil("f2-f3 e7-e5 g2-g3");
    mainform->skak->setOpgivet();
    skriv("Sort opgav");
    udfoer("aGemKommentarer");
    QCOMPARE(mainform->skak->spildata().moveSort[2].kommentar, QStringLiteral("Sort opgav"));
    QCOMPARE(mainform->skak->spildata().moveSort[2].notation, QStringLiteral("Opgivet"));
}

void TstKommentarer::enterFoerstIToemBoks()
{
    mainform->kommentarMemo->setFocus();
    QTest::keyClick(mainform->kommentarMemo, Qt::Key_Return);
    QCOMPARE(mainform->kommentarMemo->toPlainText(), QString());
    QTest::keyClicks(mainform->kommentarMemo, "a");
    QTest::keyClick(mainform->kommentarMemo, Qt::Key_Return);
    QTest::keyClicks(mainform->kommentarMemo, "b");
    QCOMPARE(mainform->kommentarMemo->toPlainText(), QStringLiteral("a\nb"));
}

void TstKommentarer::procentAfvises()
{
    QString besked;
    besvarBesked(&besked);
    skriv("10%");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Tegnet % må ikke benyttes."));
    QCOMPARE(mainform->kommentarMemo->toPlainText(), QStringLiteral("10"));
    // Pasted text cannot bring it into a stored comment either.
    mainform->kommentarMemo->setPlainText("50% remis");
    mainform->kommentarMemo->document()->setModified(true);
    udfoer("aGemKommentarer");
    QCOMPARE(mainform->skak->spildata().moveSort[0].kommentar, QStringLiteral("50 remis"));
}

void TstKommentarer::tegnPaaSidsteTraek()
{
    spil("e2-e4");
    skriv("Bedst");
    udfoer("aInsertUdraabstegn");
    const TSpildata& d = mainform->skak->spildata();
    QCOMPARE(d.moveHvid[1].notation, QStringLiteral("e2-e4!"));
    QCOMPARE(d.moveHvid[1].kommentar, QStringLiteral("Bedst"));  // stored first
    udfoer("aInsertSpmTegn");
    QCOMPARE(d.moveHvid[1].notation, QStringLiteral("e2-e4!?"));
    QCOMPARE(mainform->Liste->topLevelItem(0)->text(1), QStringLiteral("e2-e4!?"));
    QCOMPARE(mainform->kommentarMemo->toPlainText(), QStringLiteral("Bedst"));
    QVERIFY(mainform->skakModified);
    QCOMPARE(d.tur, sort);
    spil("e7-e5 Dd1-h5");
    udfoer("aInsertSpmTegn");
    QCOMPARE(d.moveHvid[2].notation, QStringLiteral("Dd1-h5?"));
    QCOMPARE(mainform->skak->udskrivHeleSpillet(), QStringLiteral("1. e2-e4!?, e7-e5 2. Dd1-h5?"));
}

void TstKommentarer::tegnFoerTraek()
{
    QString besked;
    besvarBesked(&besked);
    udfoer("aInsertUdraabstegn");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der er endnu ikke udført træk."));
    QVERIFY(!mainform->skakModified);

    // Stepped back to the start of a game: no half-move leads there, so a
    // mark neither replays White's first half-move nor goes astray.
    spil("e2-e4 e7-e5");
    mainform->skakModified = false;
    udfoer("aFirst");
    const TSpildata& d = mainform->skak->spildata();
    QCOMPARE(d.moveCount, 1);
    QCOMPARE(d.tur, hvid);
    besvarBesked(&besked);
    udfoer("aInsertUdraabstegn");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der er endnu ikke udført træk."));
    QCOMPARE(d.moveCount, 1);
    QCOMPARE(d.tur, hvid);
    QCOMPARE(mainform->skak->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5"));
    QVERIFY(!mainform->skakModified);
}

void TstKommentarer::gemKommentarerHandling()
{
    mainform->opdaterHandlinger();
    QVERIFY(!mainform->handling("aGemKommentarer")->isEnabled());
    skriv("x");
    mainform->opdaterHandlinger();
    QVERIFY(mainform->handling("aGemKommentarer")->isEnabled());
    mainform->autoPlayTimer->start();
    mainform->opdaterHandlinger();
    QVERIFY(!mainform->handling("aGemKommentarer")->isEnabled());
    mainform->autoPlayTimer->stop();
    mainform->opdaterHandlinger();
    // Ctrl+S stores it.
    QTest::keyClick(mainform->kommentarMemo, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(mainform->skakModified);
    QVERIFY(!mainform->kommentarMemo->document()->isModified());
}

RUNDBORDET_TEST_MAIN(TstKommentarer)
#include "tst_kommentarer.moc"
