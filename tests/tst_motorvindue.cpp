// The chess engine at the board, with the real engine: the analysis of the
// position shown and of a mate, a line played by a double-click, a game
// against the computer with a take-back, the check of a whole game, and an
// engine that is missing, that dies, or outlives the window.
#include "hjaelp.h"

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "hovedvindue/mainform.h"
#include "hovedvindue/tmotorpanel.h"
#include "hovedvindue/tskakur.h"
#include "main/spil.h"
#include "motor/motor.h"
#include "vinduer/tapplikation.h"
#include "vinduer/tevalbar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString stockfish = QStringLiteral("/usr/games/stockfish");

QString notationslinje()
{
    return mainform->braet()->udskrivHeleSpillet();
}

// A position from a FEN, as the user pastes one.
void stilOp(const QString& fen)
{
    QApplication::clipboard()->setText(fen);
    udfoer("aIndsaetFEN");
}

QTreeWidget* liste()
{
    return element<QTreeWidget>("analyseListe");
}

// A stand-in engine: a shell script that speaks as much UCI as `svar` says.
QString standIn(const QString& mappe, const QString& navn, const QString& krop)
{
    const QString sti = mappe + u'/' + navn;
    QFile f(sti);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(("#!/bin/sh\n" + krop).toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return sti;
}

void vaelgMotor(const QString& sti)
{
    element<QLineEdit>("motorEdit")->setText(sti);
    emit element<QLineEdit>("motorEdit")->editingFinished();
}

} // namespace

class TstMotorvindue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void analyseFoelgerStillingen();
    void matIEtOgLinjenSpilles();
    void spilModComputerenMedTilbagetraek();
    void braettetVendesForSort();
    void computerFaarBeggeUre();
    void computerSvarerIndenForSitUr();
    void heleSpilletTjekkes();
    void motorMangler();
    void motorDoerUnderAnalyse();
    void lukningStopperMotoren();

private:
    std::unique_ptr<TTestRod> m_rod;
};

void TstMotorvindue::initTestCase()
{
    if (!QFileInfo(stockfish).isExecutable())
        QSKIP("Stockfish mangler (scripts/install-deps installerer den)");
}

void TstMotorvindue::init()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    // One thread and a small table keep the engine light beside the tests.
    element<QSpinBox>("traadeBox")->setValue(1);
    element<QSpinBox>("hashBox")->setValue(16);
}

void TstMotorvindue::cleanup()
{
    fjernVinduer();
    m_rod.reset();
}

// F2 starts the analysis of the position shown: the score, three lines
// numbered as the move list, the bar beside the board; a half-move made
// moves the analysis on, and F2 again stops it.
void TstMotorvindue::analyseFoelgerStillingen()
{
    QVERIFY(!element<TEvalBar>("evalBar")->isVisible());
    QCOMPARE(mainform->handling("aAnalyse")->shortcut(), QKeySequence(Qt::Key_F2));
    udfoer("aAnalyse");
    QVERIFY(element<QPushButton>("analyseKnap")->isChecked());
    QVERIFY(element<TEvalBar>("evalBar")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(liste()->topLevelItemCount(), 3, 10000);
    QVERIFY2(liste()->topLevelItem(0)->text(1).startsWith(QStringLiteral("1. ")),
             qPrintable(liste()->topLevelItem(0)->text(1)));
    QVERIFY(!element<QLabel>("evalLabel")->text().isEmpty());

    spil("e2-e4");
    // Black is to move now: every line starts with Black's half-move.
    QTRY_VERIFY_WITH_TIMEOUT(liste()->topLevelItemCount() > 0
                                 && liste()->topLevelItem(0)->text(1).startsWith(QStringLiteral("1. …, ")),
                             10000);
    QVERIFY2(element<QLabel>("analyseInfoLabel")->text().contains(QStringLiteral("dybde")),
             qPrintable(element<QLabel>("analyseInfoLabel")->text()));

    // A step made in the game itself, not at the board, moves the analysis
    // back with it; between changes nothing runs.
    mainform->findChild<TSpil*>(QStringLiteral("spil"))->tilbage();
    QTRY_VERIFY_WITH_TIMEOUT(liste()->topLevelItemCount() > 0
                                 && !liste()->topLevelItem(0)->text(1).startsWith(QStringLiteral("1. …")),
                             10000);
    QVERIFY(!element<QTimer>("analyseTimer")->isActive());

    udfoer("aAnalyse");
    QVERIFY(!element<QPushButton>("analyseKnap")->isChecked());
    QVERIFY(!element<TEvalBar>("evalBar")->isVisible());
    QCOMPARE(liste()->topLevelItemCount(), 0);
}

// A mate in one is said as such with the mating half-move first; a
// double-click on the line plays it through the board, and the mate is then
// said without asking the engine.
void TstMotorvindue::matIEtOgLinjenSpilles()
{
    stilOp(QStringLiteral("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"));
    udfoer("aAnalyse");
    QTRY_COMPARE_WITH_TIMEOUT(element<QLabel>("evalLabel")->text(), QStringLiteral("Hvid sætter mat i 1"), 10000);
    QTreeWidgetItem* foerste = liste()->topLevelItem(0);
    QVERIFY(foerste);
    QVERIFY2(foerste->text(1).startsWith(QStringLiteral("1. Td1-d8++")), qPrintable(foerste->text(1)));
    QVERIFY(element<TEvalBar>("evalBar")->andel() > 0.95);

    const QRect r = liste()->visualItemRect(foerste);
    // An item view takes a double-click after the press of its first click.
    QTest::mouseClick(liste()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(liste()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QCOMPARE(notationslinje(), QStringLiteral("1. Td1-d8++"));
    QTRY_COMPARE_WITH_TIMEOUT(element<QLabel>("evalLabel")->text(), QStringLiteral("Hvid har sat mat"), 5000);
    QCOMPARE(liste()->topLevelItemCount(), 0);
    QCOMPARE(element<TEvalBar>("evalBar")->andel(), 1.0);
}

// The computer answers at the weakest level with a legal half-move in the
// move list; a take-back returns the move to the player, the computer's
// reply and all.
void TstMotorvindue::spilModComputerenMedTilbagetraek()
{
    element<QComboBox>("motorFarveBox")->setCurrentIndex(0);
    element<QComboBox>("styrkeBox")->setCurrentIndex(0);
    element<QSpinBox>("tankeTidBox")->setValue(0);
    udfoer("aSpilModComputer");
    QVERIFY(mainform->motorpanel()->computerSpilAktiv());
    QVERIFY(!mainform->motorpanel()->analyseAktiv());

    spil("e2-e4");
    QTRY_COMPARE_WITH_TIMEOUT(mainform->braet()->spildata().tur, hvid, 10000);
    const QString efterSvar = notationslinje();
    QVERIFY2(efterSvar.startsWith(QStringLiteral("1. e2-e4, ")) && efterSvar.size() > 10, qPrintable(efterSvar));
    spil("d2-d4");
    QTRY_COMPARE_WITH_TIMEOUT(mainform->braet()->spildata().moveCount, 3, 10000);

    udfoer("aBack");
    QCOMPARE(mainform->braet()->spildata().tur, hvid);
    QCOMPARE(mainform->braet()->spildata().moveCount, 2);
    QCOMPARE(mainform->braet()->udskrivHeleSpillet().left(efterSvar.size()), efterSvar);

    // A recorded result ends the game against the computer.
    udfoer("aSetOpgivet");
    QTRY_VERIFY(!mainform->motorpanel()->computerSpilAktiv());
    QVERIFY(!element<QPushButton>("spilModComputerKnap")->isChecked());
}

// Playing Black the player has Black at the bottom for that game; a board
// the player had turned already stays as it is.
void TstMotorvindue::braettetVendesForSort()
{
    element<QComboBox>("motorFarveBox")->setCurrentIndex(1);
    element<QComboBox>("styrkeBox")->setCurrentIndex(0);
    element<QSpinBox>("tankeTidBox")->setValue(0);

    // Turned by the player before: not turned back after.
    udfoer("aVendSpil");
    QCOMPARE(mainform->braet()->Synsvinkel(), sort);
    udfoer("aSpilModComputer");
    QVERIFY(mainform->motorpanel()->computerSpilAktiv());
    udfoer("aSpilModComputer");
    QVERIFY(!mainform->motorpanel()->computerSpilAktiv());
    QCOMPARE(mainform->braet()->Synsvinkel(), sort);
    udfoer("aVendSpil");

    QCOMPARE(mainform->braet()->Synsvinkel(), hvid);
    udfoer("aSpilModComputer");
    QVERIFY(mainform->motorpanel()->computerSpilAktiv());
    QCOMPARE(mainform->braet()->Synsvinkel(), sort);
    QTRY_COMPARE_WITH_TIMEOUT(mainform->braet()->spildata().tur, sort, 10000);
    udfoer("aSetOpgivet");
    QTRY_VERIFY(!mainform->motorpanel()->computerSpilAktiv());
    QCOMPARE(mainform->braet()->Synsvinkel(), hvid);
}

// On a clock the engine is told both clocks and the increment, and is not
// given a fixed time for its move.
void TstMotorvindue::computerFaarBeggeUre()
{
    const QString log = m_rod->sti() + QStringLiteral("/go.txt");
    const QString sti = standIn(m_rod->sti(), "ur",
                                "while read l; do case \"$l\" in\n"
                                "uci) echo 'id name Uret'; echo uciok;;\n"
                                "isready) echo readyok;;\n"
                                "go*) echo \"$l\" >> '" + log + "'; echo 'bestmove e7e5';;\n"
                                "esac; done\n");
    vaelgMotor(sti);
    QComboBox* box = element<QComboBox>("tidskontrolBox");
    box->setCurrentIndex(1);
    emit box->activated(1);
    element<QComboBox>("motorFarveBox")->setCurrentIndex(0);
    udfoer("aSpilModComputer");
    spil("e2-e4");
    QTRY_COMPARE_WITH_TIMEOUT(mainform->braet()->spildata().tur, hvid, 10000);
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString go = QString::fromUtf8(f.readAll()).trimmed();
    QVERIFY2(go.startsWith(QStringLiteral("go wtime 180000 btime 1")) && go.endsWith(QStringLiteral(" winc 2000 binc 2000")),
             qPrintable(go));
    QVERIFY(!go.contains(QStringLiteral("movetime")));
}

// With five seconds on its clock the real engine answers, and its time
// after the half-move is recorded: it did not run out.
void TstMotorvindue::computerSvarerIndenForSitUr()
{
    TTidskontrol k;
    k.tidMs = 5000;
    mainform->findChild<TSkakur*>(QStringLiteral("skakur"))->saetKontrol(k);
    element<QComboBox>("motorFarveBox")->setCurrentIndex(0);
    element<QComboBox>("styrkeBox")->setCurrentIndex(element<QComboBox>("styrkeBox")->count() - 1);
    udfoer("aSpilModComputer");
    spil("e2-e4");
    QTRY_COMPARE_WITH_TIMEOUT(mainform->braet()->spildata().tur, hvid, 10000);
    const TKnude* svar = mainform->findChild<TSpil*>(QStringLiteral("spil"))->aktuel();
    QVERIFY(!svar->resultat);
    QCOMPARE(svar->side, sort);
    QVERIFY2(svar->data.urMs > 0 && svar->data.urMs < 5000, qPrintable(QString::number(svar->data.urMs)));
    QVERIFY(mainform->motorpanel()->computerSpilAktiv());
}

// A short game with a blunder: the blunder gets "?" and the engine's words
// after the comment it had; White's sound half-moves stay unmarked; the game
// is unsaved.
void TstMotorvindue::heleSpilletTjekkes()
{
    QApplication::clipboard()->setText(QStringLiteral(
        "[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 Nd4 4. Nxe5 {Grådigt} Qg5 5. Nxf7 Qxg2 "
        "6. Rf1 Qxe4+ 7. Be2 Nf3# 0-1\n"));
    udfoer("aIndsaetPGN");
    QVERIFY(notationslinje().startsWith(QStringLiteral("1. e2-e4, e7-e5")));
    mainform->saetAendret(false);
    element<QDoubleSpinBox>("tjekTidBox")->setValue(0.5);
    udfoer("aAnalyserSpil");
    // The check runs while the window answers; its dialog goes when it is done.
    QTRY_VERIFY_WITH_TIMEOUT(mainform->erAendret(), 60000);
    QTRY_VERIFY(!mainform->findChild<QProgressDialog*>(QStringLiteral("spiltjekDialog")));
    const TSpildata& s = mainform->braet()->spildata();
    // 4. Nxe5 walks into the queen's fork: the first of White's faults.
    QVERIFY2(s.moveHvid[4].notation.contains(u'?'), qPrintable(notationslinje()));
    QVERIFY2(s.moveHvid[4].kommentar.startsWith(QStringLiteral("Grådigt\n")), qPrintable(s.moveHvid[4].kommentar));
    QVERIFY2(s.moveHvid[4].kommentar.contains(QStringLiteral("Bedre: ")), qPrintable(s.moveHvid[4].kommentar));
    // The opening's sound half-moves (3... Nd4 is a trap the engine may
    // well call a fault, so it is left out).
    for (int i = 1; i <= 3; ++i)
        QVERIFY2(!s.moveHvid[i].notation.contains(u'?'), qPrintable(notationslinje()));
    for (int i = 1; i <= 2; ++i)
        QVERIFY2(!s.moveSort[i].notation.contains(u'?'), qPrintable(notationslinje()));
    // The mating half-move is never a fault.
    QVERIFY(!s.moveSort[7].notation.contains(u'?'));
    // The summary side by side, and the game's curve, on the Analyse tab.
    const QString resume = element<QLabel>("tjekResume")->text();
    QVERIFY2(resume.startsWith(QStringLiteral("Hvid: ")) && resume.contains(QStringLiteral("\nSort: "))
                 && resume.contains(QStringLiteral("gennemsnitligt tab")),
             qPrintable(resume));
    QVERIFY(!element<QWidget>("tjekResume")->isHidden());
    QVERIFY(!element<QWidget>("evalGraf")->isHidden());
}

// A missing engine is said in Danish with the way to install one; nothing
// else changes.
void TstMotorvindue::motorMangler()
{
    spil("e2-e4");
    const QString foer = notationslinje();
    vaelgMotor(m_rod->fil("ingen-motor"));
    QString besked;
    besvarBesked(&besked);
    udfoer("aAnalyse");
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(besked.contains(QStringLiteral("sudo apt install stockfish")), qPrintable(besked));
    QVERIFY(!mainform->motorpanel()->analyseAktiv());
    QVERIFY(!element<TEvalBar>("evalBar")->isVisible());
    QCOMPARE(notationslinje(), foer);
}

// An engine that dies when asked to search: a message, the analysis off,
// and the board as it was.
void TstMotorvindue::motorDoerUnderAnalyse()
{
    const QString sti = standIn(m_rod->sti(), "doer",
                                "while read l; do case \"$l\" in\n"
                                "uci) echo 'id name Skrøbelig'; echo uciok;;\n"
                                "isready) echo readyok;;\n"
                                "go*) exit 3;;\n"
                                "esac; done\n");
    vaelgMotor(sti);
    QString besked;
    besvarBesked(&besked);
    udfoer("aAnalyse");
    QVERIFY(alleDialogerBesvaret(10000));
    QVERIFY2(!besked.isEmpty(), "ingen besked");
    QVERIFY(!mainform->motorpanel()->analyseAktiv());
    QVERIFY(!element<QPushButton>("analyseKnap")->isChecked());
    QCOMPARE(notationslinje(), QString());
}

// Closing the program ends the engine: no process is left behind.
void TstMotorvindue::lukningStopperMotoren()
{
    udfoer("aAnalyse");
    QTRY_VERIFY_WITH_TIMEOUT(liste()->topLevelItemCount() > 0, 10000);
    auto* m = mainform->findChild<TMotor*>(QStringLiteral("motor"));
    QVERIFY(m);
    const qint64 pid = m->prosesId();
    QVERIFY(pid > 0);
    QVERIFY(QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
    QVERIFY(mainform->close());
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)), 3000);
}

RUNDBORDET_TEST_MAIN(TstMotorvindue)
#include "tst_motorvindue.moc"
