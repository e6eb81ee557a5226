// The real program, started and killed: the game in hand survives a crash
// (killed while a game it opened is unsaved, the program offers it at the
// next start; "Ja" brings it back as it stood, unsaved, "Nej" gives it up;
// a game closed on purpose leaves nothing behind), and one program runs per
// data root.
#include "hjaelp.h"

#include "app/eneinstans.h"
#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tspmform.h"
#include "hovedvindue/mainform.h"
#include "vinduer/tapplikation.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>

namespace {

QString gendannelse(const QString& rod)
{
    QDirIterator it(rod, {QStringLiteral("gendannelse.txt")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// A program listens on the data root's socket.
bool lytter(const QString& navn)
{
    QLocalSocket s;
    s.connectToServer(navn);
    return s.waitForConnected(100);
}

} // namespace

class TstGendannelse : public QObject
{
    Q_OBJECT
private slots:
    void draebtProgramTilbyderSpillet_data();
    void draebtProgramTilbyderSpillet();
    void lukketProgramEfterladerIntet();
    void andenStartGiverFilenVidere();
    void rodUdenLaasVenterIkke();

private:
    std::unique_ptr<TTestRod> m_rod;
};

void TstGendannelse::draebtProgramTilbyderSpillet_data()
{
    QTest::addColumn<bool>("ja");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nej") << false;
}

void TstGendannelse::draebtProgramTilbyderSpillet()
{
    QFETCH(bool, ja);
    m_rod = std::make_unique<TTestRod>();
    const QString pgn = m_rod->fil(QStringLiteral("parti.pgn"));
    {
        QFile f(pgn);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[White \"Hansen\"]\n[Black \"Jensen\"]\n[Date \"1999.??.??\"]\n\n"
                "1. e4 e5 (1... c5 2. Nf3) 2. Nf3 {Godt} Nc6 *\n");
    }
    // The program opens the game (unsaved: it is not in a file of its own)
    // and is killed once it has kept it.
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(PROGRAMSTI), {pgn});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!gendannelse(m_rod->sti()).isEmpty(), 20000);
    program.kill();
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    besvarDialog([ja](QWidget* d) {
        QCOMPARE(d, static_cast<QWidget*>(spmForm));
        QCOMPARE(spmForm->linjer().value(1), QStringLiteral("Det sidste spil blev ikke gemt."));
        QCOMPARE(spmForm->linjer().value(2), QStringLiteral("Vil du fortsætte med det?"));
        (ja ? spmForm->okButton : spmForm->cancelButton)->click();
    });
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    QVERIFY(alleDialogerBesvaret(10000));
    if (ja) {
        QCOMPARE(mainform->braet()->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6"));
        QCOMPARE(mainform->braet()->spil()->rod()->hovedfortsaettelse()->fortsaettelser.size(), size_t(2));
        QCOMPARE(element<QLineEdit>("hvidSpillerEdit")->text(), QStringLiteral("Hansen"));
        QCOMPARE(element<QLineEdit>("aarstalEdit")->text(), QStringLiteral("1999"));
        QVERIFY(mainform->erAendret());
        QVERIFY(!mainform->braet()->SpilLoaded());
        // Kept again while it stays unsaved.
        QTRY_VERIFY_WITH_TIMEOUT(!gendannelse(m_rod->sti()).isEmpty(), 5000);
        mainform->saetAendret(false);
    } else {
        QVERIFY(!mainform->braet()->erDerFlyttetBrikker());
        QVERIFY(gendannelse(m_rod->sti()).isEmpty());
    }
    QVERIFY(mainform->close());
    QVERIFY(gendannelse(m_rod->sti()).isEmpty());
    fjernVinduer();
    m_rod.reset();
}

void TstGendannelse::lukketProgramEfterladerIntet()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    spil("e2-e4 e7-e5");
    QTRY_VERIFY_WITH_TIMEOUT(!gendannelse(m_rod->sti()).isEmpty(), 5000);
    // "Nej": given up on purpose, nothing is kept.
    besvarDialog([](QWidget*) { spmForm->cancelButton->click(); });
    QVERIFY(mainform->close());
    QVERIFY(alleDialogerBesvaret());
    QVERIFY(gendannelse(m_rod->sti()).isEmpty());
    fjernVinduer();
    m_rod.reset();
}

// One program per data root: a second start hands its file to the one
// running and ends with 0; the running one opens it. A lock left by a killed
// program is taken over by the next start.
void TstGendannelse::andenStartGiverFilenVidere()
{
    m_rod = std::make_unique<TTestRod>();
    const QString pgn = m_rod->fil(QStringLiteral("parti.pgn"));
    {
        QFile f(pgn);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1. d4 d5 *\n");
    }
    QProcess foerste;
    foerste.setProcessChannelMode(QProcess::ForwardedChannels);
    foerste.start(QStringLiteral(PROGRAMSTI), QStringList());
    QVERIFY(foerste.waitForStarted());
    const QString navn = TEneInstans::navnFor(m_rod->sti());
    QTRY_VERIFY_WITH_TIMEOUT(lytter(navn), 20000);

    QProcess anden;
    anden.setProcessChannelMode(QProcess::ForwardedChannels);
    anden.start(QStringLiteral(PROGRAMSTI), {pgn});
    QVERIFY(anden.waitForFinished(10000));
    QCOMPARE(anden.exitStatus(), QProcess::NormalExit);
    QCOMPARE(anden.exitCode(), 0);
    // The first has the game: unsaved, it is kept against a crash.
    QTRY_VERIFY_WITH_TIMEOUT(!gendannelse(m_rod->sti()).isEmpty(), 10000);
    QVERIFY(foerste.state() == QProcess::Running);

    foerste.kill();
    QVERIFY(foerste.waitForFinished());
    QFile::remove(gendannelse(m_rod->sti()));
    QProcess tredje;
    tredje.setProcessChannelMode(QProcess::ForwardedChannels);
    tredje.start(QStringLiteral(PROGRAMSTI), QStringList());
    QVERIFY(tredje.waitForStarted());
    // It runs on (the lock was stale) and listens in its turn.
    QTRY_VERIFY_WITH_TIMEOUT(lytter(navn), 20000);
    QVERIFY(tredje.state() == QProcess::Running);
    tredje.kill();
    QVERIFY(tredje.waitForFinished());
    m_rod.reset();
}

// A data root where no lock can be made is no sign of another program: the
// start goes on at once instead of waiting for one to answer.
void TstGendannelse::rodUdenLaasVenterIkke()
{
    TTestRod rod;
    QFile fil(rod.fil("fil"));
    QVERIFY(fil.open(QIODevice::WriteOnly));
    fil.close();
    TEneInstans ene(rod.fil("fil/rod"));
    QElapsedTimer ur;
    ur.start();
    QVERIFY(!ene.overgivTilKoerende(QString()));
    QVERIFY2(ur.elapsed() < 2000, qPrintable(QString::number(ur.elapsed())));
}

RUNDBORDET_TEST_MAIN(TstGendannelse)
#include "tst_gendannelse.moc"
