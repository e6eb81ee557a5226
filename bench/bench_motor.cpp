// Times the chess engine at the board against named baselines, in one run:
//  - from F2 (aAnalyse) to the first line in the analysis list, with the
//    engine not yet running and with it already running, against the
//    engine's own start (a bare process: "uci" to "uciok", and on to the
//    first line of a search) and the thresholds a user perceives: 100 ms
//    (instant) and 1 s (no break in the flow of work);
//  - how late the window's event loop answers while the engine searches on
//    both cores and on the one it is given by default, against the same
//    window with the analysis off, against a thread that only sleeps (the
//    machine's own jitter) and against one frame of a 60 Hz screen (16.7 ms)
//    for the 99th percentile.
// Usage: bench_motor
#include "maaling.h"
#include "app/opstart.h"
#include "hovedvindue/mainform.h"
#include "motor/motor.h"
#include "vinduer/tapplikation.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// The engine as a bare process, without the program around it.
struct TRaaStart
{
    double uciok = -1;         // process start to "uciok"
    double klar = -1;          // ... then the program's settings, to "readyok"
    double foersteLinje = -1;  // ... then "go infinite" on three lines, to the first line with a variation
};

bool ventPaa(QProcess& p, const QByteArray& begyndelse, const QByteArray& indeholder = {})
{
    QElapsedTimer frist;
    frist.start();
    while (frist.elapsed() < 10000) {
        while (p.canReadLine()) {
            const QByteArray l = p.readLine().trimmed();
            if (l.startsWith(begyndelse) && (indeholder.isEmpty() || l.contains(indeholder)))
                return true;
        }
        p.waitForReadyRead(100);
    }
    return false;
}

TRaaStart raaStart(const QString& program, int traade, int hashMb)
{
    TRaaStart r;
    QProcess p;
    p.setProgram(program);
    QElapsedTimer ur;
    ur.start();
    p.start();
    if (!p.waitForStarted(5000))
        return r;
    p.write("uci\n");
    if (!ventPaa(p, "uciok"))
        return r;
    r.uciok = ur.nsecsElapsed() / 1e6;
    p.write(QStringLiteral("setoption name Threads value %1\nsetoption name Hash value %2\nisready\n")
                .arg(traade)
                .arg(hashMb)
                .toLatin1());
    if (!ventPaa(p, "readyok"))
        return r;
    r.klar = ur.nsecsElapsed() / 1e6;
    p.write("setoption name MultiPV value 3\nposition startpos\ngo infinite\n");
    if (ventPaa(p, "info", " pv "))
        r.foersteLinje = ur.nsecsElapsed() / 1e6;
    p.write("stop\nquit\n");
    if (!p.waitForFinished(2000))
        p.kill();
    p.waitForFinished(2000);
    return r;
}

// From triggering the analysis to the first row of the list, in ms; -1 when
// no row came within 20 s.
double tilFoersteLinje(QAction* analyse, QTreeWidget* liste)
{
    QEventLoop vent;
    QElapsedTimer ur;
    double ms = -1;
    const auto c = QObject::connect(liste->model(), &QAbstractItemModel::rowsInserted, &vent, [&] {
        if (ms < 0)
            ms = ur.nsecsElapsed() / 1e6;
        vent.quit();
    });
    QTimer::singleShot(20000, &vent, &QEventLoop::quit);
    ur.start();
    analyse->setChecked(true);
    if (ms < 0)
        vent.exec();
    QObject::disconnect(c);
    return ms;
}

// CPU seconds of another process so far, from /proc; -1 when unknown.
double cpuSekunder(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command, which is in parentheses and may hold spaces.
    const QByteArray stat = f.readAll();
    const QList<QByteArray> felter = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (felter.size() < 13)
        return -1;
    return double(felter[11].toLongLong() + felter[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

double cpuSekunder()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The lateness of a 10 ms clock under one condition, gathered over rounds.
struct TForsinkelse
{
    std::vector<double> sent;  // ms past the 10 ms, one per shot
    double sekunder = 0;
    double cpu = 0;            // the window's own process
    double motorCpu = -1;      // the engine's, when it runs
};

// A 10 ms timer in the event loop for `sekunder`: each shot is armed anew
// when the last one has run, so a late shot does not shift the next one.
void maalLoekke(TForsinkelse& f, double sekunder, qint64 motorPid = 0)
{
    QEventLoop loop;
    QTimer skud;
    skud.setSingleShot(true);
    skud.setTimerType(Qt::PreciseTimer);
    QElapsedTimer ur, ialt;
    QObject::connect(&skud, &QTimer::timeout, &loop, [&] {
        f.sent.push_back(std::max(0.0, ur.nsecsElapsed() / 1e6 - 10.0));
        if (ialt.elapsed() >= sekunder * 1000) {
            loop.quit();
            return;
        }
        ur.start();
        skud.start(10);
    });
    const double cpu0 = cpuSekunder();
    const double motor0 = cpuSekunder(motorPid);
    ialt.start();
    ur.start();
    skud.start(10);
    loop.exec();
    f.cpu += cpuSekunder() - cpu0;
    const double motor = cpuSekunder(motorPid);
    if (motor0 >= 0 && motor >= 0)
        f.motorCpu = std::max(f.motorCpu, 0.0) + motor - motor0;
    f.sekunder += ialt.nsecsElapsed() / 1e9;
}

// The same clock without Qt: a thread that sleeps 10 ms at a time. What it
// shows is the machine's own, not the program's.
void maalSoevn(TForsinkelse& f, double sekunder)
{
    QElapsedTimer ialt;
    ialt.start();
    while (ialt.elapsed() < sekunder * 1000) {
        timespec ti{0, 10000000};
        QElapsedTimer ur;
        ur.start();
        nanosleep(&ti, nullptr);
        f.sent.push_back(std::max(0.0, ur.nsecsElapsed() / 1e6 - 10.0));
    }
    f.sekunder += ialt.nsecsElapsed() / 1e9;
}

struct TTal
{
    double median = 0, p99 = 0, max = 0, overRamme = 0;  // overRamme: share of shots more than a frame late
};

TTal tal(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    TTal t;
    if (v.empty())
        return t;
    t.median = v[v.size() / 2];
    t.p99 = v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
    t.max = v.back();
    t.overRamme = double(std::count_if(v.begin(), v.end(), [](double x) { return x > 16.7; })) / double(v.size());
    return t;
}

void skrivForsinkelse(const char* navn, const TForsinkelse& f, const TForsinkelse* grund)
{
    const TTal t = tal(f.sent);
    std::printf("  %-36s median %5.2f ms  p99 %6.2f ms  max %6.1f ms  over en ramme %4.1f %%  (%zu skud", navn,
                t.median, t.p99, t.max, 100.0 * t.overRamme, f.sent.size());
    if (f.cpu > 0)
        std::printf(", vinduet %2.0f %% CPU", 100.0 * f.cpu / f.sekunder);
    if (f.motorCpu >= 0)
        std::printf(", motoren %3.0f %% CPU", 100.0 * f.motorCpu / f.sekunder);
    std::printf(")");
    if (grund)
        std::printf("\n  %-36s p99 %.2f x uden analyse, %.2f x en skærmramme (16,7 ms)", "", t.p99 / std::max(tal(grund->sent).p99, 0.01),
                    t.p99 / 16.7);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    TApplikation::forberedProces();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplikation app(argc, argv);
    const QString program = TMotor::standardProgram();
    if (program.isEmpty()) {
        std::printf("Ingen skakmotor fundet (sudo apt install stockfish); intet målt.\n");
        return 1;
    }
    QTemporaryDir tmp;
    qputenv("RUNDBORDETMAPPE", (tmp.path() + QStringLiteral("/rod")).toLocal8Bit());
    opretVinduer();
    if (!mainform)
        return 1;
    mainform->show();
    if (!QTest::qWaitForWindowExposed(mainform))
        return 1;

    // A message from the engine (it failed, it is missing) would wait for a
    // click forever: it is written out and closed, and the run is spoiled.
    bool besked = false;
    QTimer lukBeskeder;
    QObject::connect(&lukBeskeder, &QTimer::timeout, [&besked] {
        if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "BESKED: %s\n", qPrintable(b->text()));
            besked = true;
            b->close();
        }
    });
    lukBeskeder.start(200);

    QAction* analyse = mainform->handling(QStringLiteral("aAnalyse"));
    auto* liste = mainform->findChild<QTreeWidget*>(QStringLiteral("analyseListe"));
    auto* traadeBox = mainform->findChild<QSpinBox*>(QStringLiteral("traadeBox"));
    if (!analyse || !liste || !traadeBox)
        return 1;
    const int standardTraade = traadeBox->value();
    const int hashMb = mainform->findChild<QSpinBox*>(QStringLiteral("hashBox"))->value();

    // The engine on its own, with the settings the window gives it.
    std::vector<double> uciok, klar, foersteLinje, goTilLinje;
    for (int i = 0; i < 5; ++i) {
        const TRaaStart r = raaStart(program, standardTraade, hashMb);
        uciok.push_back(r.uciok);
        klar.push_back(r.klar);
        foersteLinje.push_back(r.foersteLinje);
        goTilLinje.push_back(r.foersteLinje - r.klar);
    }
    const double tUciok = median(uciok), tKlar = median(klar), tRaaLinje = median(foersteLinje);
    const double tRaaGo = median(goTilLinje);

    // Each start from a stopped engine; the last one's process is given time
    // to end, so two engines never share the cores.
    std::vector<double> kold, varm;
    for (int i = 0; i < 5; ++i) {
        analyse->setChecked(false);
        mainform->stopMotor();
        QTest::qWait(1000);
        kold.push_back(tilFoersteLinje(analyse, liste));
    }
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(300);
        analyse->setChecked(false);
        QTest::qWait(300);
        varm.push_back(tilFoersteLinje(analyse, liste));
    }
    // The engine ended before the clock below: a thread that sleeps holds up
    // the event loop, and an answer awaited meanwhile would look missing.
    mainform->stopMotor();
    QTest::qWait(1000);
    const double tKold = median(kold), tVarm = median(varm);

    std::printf("Skakmotoren: %s, %d tråd(e), %d MB (median af 5, offscreen):\n", qPrintable(program), standardTraade,
                hashMb);
    std::printf("  motoren alene: start til uciok         %7.1f ms (grundlinje)\n", tUciok);
    std::printf("  motoren alene: + indstillinger, readyok %7.1f ms\n", tKlar);
    std::printf("  motoren alene: + go, første linje       %7.1f ms (grundlinje for første linje)\n", tRaaLinje);
    std::printf("  F2 til første linje, motoren stoppet:   %7.1f ms (%.2f x motorens start til første linje, "
                "%.2f x 100 ms, %.2f x 1 s)\n",
                tKold, tKold / tRaaLinje, tKold / 100.0, tKold / 1000.0);
    std::printf("  F2 til første linje, motoren kører:     %7.1f ms (%.2f x motorens go til første linje %.1f ms, "
                "%.2f x 100 ms, %.2f x 1 s)\n",
                tVarm, tVarm / std::max(tRaaGo, 0.01), tRaaGo, tVarm / 100.0, tVarm / 1000.0);

    // The event loop while nothing runs and while the engine searches, the
    // conditions taken in turn over rounds, so a slow spell of the machine
    // falls on all of them alike.
    constexpr int runder = 3;
    constexpr double sekunder = 5.0;
    std::printf("Vinduets svartid, et 10 ms-ur, %d runder af %.0f s for hver tilstand på skift:\n", runder, sekunder);
    TForsinkelse soevn, uden, med2, med1;
    const auto medAnalyse = [&](TForsinkelse& f, int traade) {
        traadeBox->setValue(traade);
        QTest::qWait(1000);
        tilFoersteLinje(analyse, liste);
        // The search is under way on every thread before the clock starts.
        QTest::qWait(500);
        const auto* motor = mainform->findChild<TMotor*>(QStringLiteral("motor"));
        maalLoekke(f, sekunder, motor ? motor->prosesId() : 0);
        mainform->stopMotor();
        QTest::qWait(1000);
    };
    for (int r = 0; r < runder; ++r) {
        maalSoevn(soevn, sekunder);
        QTest::qWait(500);
        maalLoekke(uden, sekunder);
        medAnalyse(med2, 2);
        medAnalyse(med1, 1);
    }
    skrivForsinkelse("maskinen: 10 ms søvn uden Qt", soevn, nullptr);
    skrivForsinkelse("analysen slået fra (grundlinje)", uden, nullptr);
    skrivForsinkelse("analysen på 2 tråde (begge kerner)", med2, &uden);
    skrivForsinkelse("analysen på 1 tråd (standard her)", med1, &uden);

    if (besked)
        std::printf("Skakmotoren gav en besked undervejs (se ovenfor); tallene gælder ikke.\n");
    fjernVinduer();
    return besked ? 1 : 0;
}
