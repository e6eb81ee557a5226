// The engine in its own process: the real Stockfish for what an engine
// answers, and small shell scripts standing in for engines that misbehave,
// so each fault is met on purpose. Whatever happens, the caller gets one
// Danish message within a bounded time and no process is left behind.
#include "kernehjaelp.h"
#include "stillinger.h"

#include "main/spil.h"
#include "motor/motor.h"
#include "motor/partitjek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

namespace {

const QString startFen = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");

QString stockfish()
{
    const QString sti = QStringLiteral("/usr/games/stockfish");
    return QFileInfo(sti).isExecutable() ? sti : TMotor::findProgram(QStringLiteral("stockfish"));
}

#define KRAEV_STOCKFISH()                                                                                              \
    if (stockfish().isEmpty())                                                                                         \
        QSKIP("Stockfish er ikke installeret (sudo apt install stockfish); motorens svar kan ikke prøves.");

uci::TForloeb forloeb(const QString& fen, const QString& uciTraek = QString())
{
    uci::TForloeb f{fraFen(fen), {}};
    for (const QString& t : uciTraek.split(u' ', Qt::SkipEmptyParts)) {
        TTraek traek;
        if (!uci::laesTraek(t, traek))
            qFatal("Træk i testen kan ikke læses");
        f.traek.append(traek);
    }
    return f;
}

// The processes whose parent is this test, zombies included: an engine not
// reaped would stand here with state Z.
QList<qint64> boern()
{
    QList<qint64> ud;
    const qint64 mig = QCoreApplication::applicationPid();
    const QStringList navne = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& navn : navne) {
        bool ok = false;
        const qint64 pid = navn.toLongLong(&ok);
        if (!ok)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(navn));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QByteArray s = stat.readAll();
        const QList<QByteArray> felter = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (felter.size() > 1 && felter[1].toLongLong() == mig)
            ud.append(pid);
    }
    return ud;
}

// A stand-in engine: a shell script in `mappe`, made runnable.
QString script(const QTemporaryDir& mappe, const QString& navn, const QString& krop)
{
    const QString sti = mappe.filePath(navn);
    QFile f(sti);
    if (!f.open(QIODevice::WriteOnly) || f.write(("#!/bin/sh\n" + krop + u'\n').toUtf8()) < 0)
        qFatal("Testmotoren kan ikke skrives");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return sti;
}

// Answers "uci" and "isready" as an engine does, and then what `andet`
// says for the other commands (case branches of sh).
QString motorkrop(const QString& andet)
{
    return QStringLiteral("while read -r l; do\n"
                          "  case \"$l\" in\n"
                          "    uci) echo 'id name Falsk'; echo uciok;;\n"
                          "    isready) echo readyok;;\n"
                          "%1\n"
                          "  esac\n"
                          "done\n")
        .arg(andet);
}

} // namespace

class TstMotor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void matIEt_data();
    void matIEt();
    void springerForan_data();
    void springerForan();
    void soegLavesteNiveau();
    void nyStillingMidtIAnalyse();
    void afslutStockfish();
    void heleSpilletSomJob();
    void jobAfbrydes();

    void kommandoer();
    void hoejstTiGangeISekundet();
    void ingenLovligeTraek_data();
    void ingenLovligeTraek();
    void ugyldigStillingAfvises();
    void stoppetEfterGraense();

    void fejl_data();
    void fejl();
    void afslutDraeberEnStaedigMotor();
    void travlTraadErIkkeEnDoedMotor();
    void destruktoerVenterKortOgHoester();
};

void TstMotor::init()
{
    QVERIFY2(boern().isEmpty(), "en proces fra før testen");
}

void TstMotor::cleanup()
{
    // No engine outlives its test, as a zombie or otherwise.
    QTRY_VERIFY_WITH_TIMEOUT(boern().isEmpty(), 3000);
}

// ---------------------------------------------------------------------------
// With Stockfish

void TstMotor::matIEt_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("foersteTraek");

    QTest::newRow("hvid") << "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1" << "Hvid sætter mat i 1" << "Ta1-a8++";
    QTest::newRow("sort") << "r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1" << "Sort sætter mat i 1" << "Ta8-a1++";
}

void TstMotor::matIEt()
{
    KRAEV_STOCKFISH();
    QFETCH(QString, fen);
    QFETCH(QString, score);
    QFETCH(QString, foersteTraek);

    TMotor m;
    QSignalSpy fejl(&m, &TMotor::fejl);
    QList<TAnalyseLinje> bedste;
    connect(&m, &TMotor::analyse, this, [&](quint64, const QList<TAnalyseLinje>& l) {
        if (!l.isEmpty() && l.first().nummer == 1)
            bedste = l;
    });
    QVERIFY(m.start(stockfish(), 1, 16));
    // Asked before the engine is ready: the request waits for it.
    QString grund;
    QVERIFY2(m.analyser(forloeb(fen), 3, &grund) != 0, qPrintable(grund));
    QTRY_VERIFY_WITH_TIMEOUT(!bedste.isEmpty() && bedste.first().scoreTekst == score, 5000);
    const TAnalyseLinje& l = bedste.first();
    QCOMPARE(l.linje.notation.value(0), foersteTraek);
    QCOMPARE(l.hvidsAndel, score.startsWith(u'H') ? 1.0 : 0.0);
    QVERIFY(l.linje.tekst.startsWith(QStringLiteral("1. ")));
    QVERIFY(fejl.isEmpty());
}

void TstMotor::springerForan_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<bool>("hvidForan");

    const QString udenSortSpringer = QStringLiteral("r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR %1 KQkq - 0 1");
    const QString udenHvidSpringer = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/R1BQKBNR %1 KQkq - 0 1");
    QTest::newRow("hvid har springeren, hvid i trækket") << udenSortSpringer.arg(QStringLiteral("w")) << true;
    QTest::newRow("hvid har springeren, sort i trækket") << udenSortSpringer.arg(QStringLiteral("b")) << true;
    QTest::newRow("sort har springeren, hvid i trækket") << udenHvidSpringer.arg(QStringLiteral("w")) << false;
    QTest::newRow("sort har springeren, sort i trækket") << udenHvidSpringer.arg(QStringLiteral("b")) << false;
}

void TstMotor::springerForan()
{
    KRAEV_STOCKFISH();
    QFETCH(QString, fen);
    QFETCH(bool, hvidForan);

    TMotor m;
    QSignalSpy fundet(&m, &TMotor::traekFundet);
    QVERIFY(m.start(stockfish(), 1, 16));
    TSoegning s;
    s.dybde = 10;
    const quint64 id = m.soeg(forloeb(fen), s);
    QVERIFY(id != 0);
    QTRY_COMPARE_WITH_TIMEOUT(fundet.size(), 1, 10000);
    QCOMPARE(fundet.first().at(0).value<quint64>(), id);
    const TSoegeresultat r = fundet.first().at(1).value<TSoegeresultat>();
    QCOMPARE(r.score.art, uci::TScore::centibonder);
    // A knight is about three pawns; two is "clearly".
    if (hvidForan)
        QVERIFY2(r.score.vaerdi > 200, qPrintable(uci::scoreTekst(r.score)));
    else
        QVERIFY2(r.score.vaerdi < -200, qPrintable(uci::scoreTekst(r.score)));
    QVERIFY(uci::scoreTekst(r.score).startsWith(hvidForan ? u'+' : u'\u2212'));
}

namespace {

// A short game with a blunder (4. Nxe5 walks into the queen's fork), read
// as the window reads a game.
void blunderparti(TSpil& spil)
{
    const bool ok = spil.laesSpiltekst(
        {QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 3. Lf1-c4, Sc6-d4 4. Sf3xe5, Dd8-g5 5. Se5xf7, Dg5xg2 "
                        "6. Th1-f1, Dg2xe4+ 7. Lc4-e2, Sd4-f3++"),
         QStringLiteral("%H4%Grådigt%")});
    Q_ASSERT(ok);
}

} // namespace

void TstMotor::heleSpilletSomJob()
{
    // The check runs in the event loop alone: progress, then the faults put
    // into the game's nodes, the player's words first, the position shown
    // untouched.
    KRAEV_STOCKFISH();
    TSpil spil;
    blunderparti(spil);
    TMotor m;
    QVERIFY(m.start(stockfish(), 1, 16));
    partitjek::TKoersel job(&m, &spil, 200);
    QCOMPARE(job.antalHalvtraek(), 14);
    QSignalSpy fremskridt(&job, &partitjek::TKoersel::fremskridt);
    QSignalSpy faerdig(&job, &partitjek::TKoersel::faerdig);
    QVERIFY(job.start());
    QTRY_COMPARE_WITH_TIMEOUT(faerdig.size(), 1, 60000);
    QCOMPARE(fremskridt.last().at(0).toInt(), 15);
    QCOMPARE(spil.aktuel(), spil.rod());
    TKnude* nxe5 = spil.rod();
    for (int i = 0; i < 7; ++i)
        nxe5 = nxe5->hovedfortsaettelse();
    QCOMPARE(nxe5->post.notation, QStringLiteral("Sf3xe5"));
    // Graded by what it cost (the grades themselves are tested on scores).
    QVERIFY2(QStringList({"?!", "?", "??"}).contains(nxe5->maerker), qPrintable(nxe5->maerker));
    // Every half-move judged keeps its evaluation; the start comment the
    // summary.
    for (const TKnude* k = spil.rod()->hovedfortsaettelse(); k; k = k->hovedfortsaettelse())
        QVERIFY2(k->data.eval.has_value() || !k->hovedfortsaettelse(), qPrintable(k->tekst()));
    QVERIFY2(partitjek::erResumelinje(spil.rod()->post.kommentar), qPrintable(spil.rod()->post.kommentar));
    // The engine's better line stands beside it as a side line, its first
    // half-move the one the comment names; the whole check is one undo.
    QVERIFY(nxe5->forelder->fortsaettelser.size() >= 2);
    const TKnude* bedre = nxe5->forelder->fortsaettelser[1].get();
    QVERIFY2(nxe5->post.kommentar.contains(QStringLiteral("Bedre: ") + bedre->tekst()), qPrintable(bedre->tekst()));
    QVERIFY(bedre->hovedfortsaettelse());
    QCOMPARE(spil.antalHalvtraek(), 14);
    QVERIFY(spil.fortryd());
    const TKnude* fortrudt = spil.rod();
    for (int i = 0; i < 7; ++i)
        fortrudt = fortrudt->hovedfortsaettelse();
    QCOMPARE(fortrudt->forelder->fortsaettelser.size(), size_t(1));
    QCOMPARE(fortrudt->tekst(), QStringLiteral("Sf3xe5"));
    QCOMPARE(fortrudt->post.kommentar, QStringLiteral("Grådigt"));
    QVERIFY(spil.gentag());
    nxe5 = spil.rod();
    for (int i = 0; i < 7; ++i)
        nxe5 = nxe5->hovedfortsaettelse();
    QVERIFY2(nxe5->post.kommentar.startsWith(QStringLiteral("Grådigt\n")), qPrintable(nxe5->post.kommentar));
    QVERIFY(partitjek::erMotorlinje(nxe5->post.kommentar.section(u'\n', 1)));
    // A second check puts its words in place of the first's.
    const QString foer = nxe5->post.kommentar;
    const QString maerke = nxe5->maerker;
    partitjek::anvend(spil, {nxe5}, {{0, 300, 40.0, QStringLiteral("??"), QStringLiteral("Taber 3 bønder."), {}}});
    QCOMPARE(nxe5->post.kommentar, QStringLiteral("Grådigt\nTaber 3 bønder."));
    QCOMPARE(nxe5->maerker, maerke);
    QVERIFY(foer != nxe5->post.kommentar);
}

void TstMotor::jobAfbrydes()
{
    // Cancelled, or the game changed under it: said, and nothing goes in.
    KRAEV_STOCKFISH();
    for (bool aendres : {false, true}) {
        TSpil spil;
        blunderparti(spil);
        const QStringList foer = spil.spiltekst();
        TMotor m;
        QVERIFY(m.start(stockfish(), 1, 16));
        partitjek::TKoersel job(&m, &spil, 2000);
        QSignalSpy afbrudt(&job, &partitjek::TKoersel::afbrudt);
        QSignalSpy faerdig(&job, &partitjek::TKoersel::faerdig);
        QVERIFY(job.start());
        if (aendres) {
            spil.tilfoejMaerke(spil.rod()->hovedfortsaettelse(), u'!');
            QVERIFY(spil.laesSpiltekst({QStringLiteral("1. d2-d4")}));
        } else {
            job.afbryd();
        }
        QCOMPARE(afbrudt.size(), 1);
        QCOMPARE(afbrudt.first().at(0).toString(),
                 aendres ? QStringLiteral("Spillet blev ændret under gennemgangen.") : QString());
        QTest::qWait(300);
        QCOMPARE(faerdig.size(), 0);
        if (!aendres)
            QCOMPARE(spil.spiltekst(), foer);
    }
    TSpil tom;
    TMotor m;
    partitjek::TKoersel job(&m, &tom, 100);
    QString grund;
    QVERIFY(!job.start(&grund));
    QCOMPARE(grund, QStringLiteral("Der er ingen træk at analysere."));
}

void TstMotor::soegLavesteNiveau()
{
    KRAEV_STOCKFISH();
    TMotor m;
    QSignalSpy fundet(&m, &TMotor::traekFundet);
    QVERIFY(m.start(stockfish(), 1, 16));
    TSoegning s;
    s.styrke = uci::styrker().first();
    s.tidMs = 50;
    const uci::TForloeb f = forloeb(startFen, QStringLiteral("e2e4 e7e5 g1f3"));
    QVERIFY(m.soeg(f, s) != 0);
    QTRY_COMPARE_WITH_TIMEOUT(fundet.size(), 1, 5000);
    const TSoegeresultat r = fundet.first().at(1).value<TSoegeresultat>();
    TStilling slut;
    QVERIFY(uci::slutstilling(f, slut));
    QVERIFY(slut.erLovligt(r.traek));
    QVERIFY(!r.notation.isEmpty());
    QCOMPARE(r.linje.notation.value(0), r.notation);
    QVERIFY(r.linje.tekst.startsWith(QStringLiteral("2. …, ")));
}

void TstMotor::nyStillingMidtIAnalyse()
{
    KRAEV_STOCKFISH();
    // The start position is about even; without Black's queen White is far
    // ahead. The same half-moves are legal in both, so a line of the first
    // position after the switch would pass every check but its score.
    TMotor m;
    QSignalSpy fejl(&m, &TMotor::fejl);
    struct TModtaget
    {
        quint64 id;
        QList<TAnalyseLinje> linjer;
    };
    QList<TModtaget> modtaget;
    connect(&m, &TMotor::analyse, this,
            [&](quint64 id, const QList<TAnalyseLinje>& l) { modtaget.append({id, l}); });
    QVERIFY(m.start(stockfish(), 1, 16));
    const quint64 foerste = m.analyser(forloeb(startFen), 2);
    QTRY_VERIFY_WITH_TIMEOUT(modtaget.size() >= 2, 5000);
    for (const TModtaget& t : modtaget)
        QCOMPARE(t.id, foerste);

    modtaget.clear();
    const quint64 anden = m.analyser(forloeb(QStringLiteral("rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")), 2);
    QVERIFY(anden > foerste);
    QCOMPARE(m.aktuelId(), anden);
    QTest::qWait(800);
    QVERIFY(modtaget.size() >= 2);
    for (const TModtaget& t : modtaget) {
        QCOMPARE(t.id, anden);
        for (const TAnalyseLinje& l : t.linjer)
            QVERIFY2(l.score.art == uci::TScore::centibonder && l.score.vaerdi > 500,
                     qPrintable(l.scoreTekst + u' ' + l.linje.tekst));
    }

    // After stop nothing more arrives.
    m.stop();
    modtaget.clear();
    QTest::qWait(300);
    QVERIFY(modtaget.isEmpty());
    QVERIFY(fejl.isEmpty());
    QCOMPARE(m.tilstand(), TMotor::Tilstand::klar);
}

void TstMotor::afslutStockfish()
{
    KRAEV_STOCKFISH();
    TMotor m;
    QSignalSpy fejl(&m, &TMotor::fejl);
    QSignalSpy klar(&m, &TMotor::klar);
    QVERIFY(m.start(stockfish(), 1, 16));
    QTRY_COMPARE_WITH_TIMEOUT(klar.size(), 1, 5000);
    QVERIFY(klar.first().at(0).toString().startsWith(QStringLiteral("Stockfish")));
    QVERIFY(m.analyser(forloeb(startFen)) != 0);
    QTest::qWait(200);
    // Quitting mid-analysis: the engine goes at its own pace, and no fault
    // is reported for it.
    m.afslut();
    QCOMPARE(m.tilstand(), TMotor::Tilstand::stoppet);
    QTRY_VERIFY_WITH_TIMEOUT(boern().isEmpty(), 2000);
    QVERIFY(fejl.isEmpty());
}

// ---------------------------------------------------------------------------
// With stand-in engines

void TstMotor::kommandoer()
{
    // The engine writes down every line it is given. It answers a stop with
    // one more line of the old search, and its bestmove only a while later,
    // as a busy engine may; that line must never reach the caller, and the
    // next position waits for the bestmove.
    QTemporaryDir mappe;
    const QString log = mappe.filePath(QStringLiteral("log.txt"));
    const QString sti = script(mappe, QStringLiteral("skriver"),
                               QStringLiteral("pv=e2e4\n"
                                              "while read -r l; do\n"
                                              "  printf '%s\\n' \"$l\" >> '%1'\n"
                                              "  case \"$l\" in\n"
                                              "    uci) echo 'Falsk motor 1.0 af testen'; echo 'id name Falsk'\n"
                                              "         echo 'option name Threads type spin default 1 min 1 max 8'\n"
                                              "         echo 'option name Hash type spin default 16 min 1 max 1024'\n"
                                              "         echo 'option name MultiPV type spin default 1 min 1 max 500'\n"
                                              "         echo 'option name Skill Level type spin default 20 min 0 max 20'\n"
                                              "         echo uciok;;\n"
                                              "    isready) echo readyok;;\n"
                                              "    'position startpos') pv=e2e4;;\n"
                                              "    position*) pv=e7e5;;\n"
                                              "    'go infinite') echo 'noget ukendt'; echo \"info depth 1 multipv 1 score cp 20 pv $pv\";;\n"
                                              "    go*) echo \"info depth 1 score cp 5 pv $pv\"; echo \"bestmove $pv\";;\n"
                                              "    stop) echo \"info depth 9 multipv 1 score cp 777 pv $pv\"; sleep 0.3\n"
                                              "          echo \"bestmove $pv\";;\n"
                                              "    quit) exit 0;;\n"
                                              "  esac\n"
                                              "done\n")
                                   .arg(log));
    TMotor m;
    m.saetSvartid(2000);
    QSignalSpy fejl(&m, &TMotor::fejl);
    QSignalSpy fundet(&m, &TMotor::traekFundet);
    QList<QPair<quint64, TAnalyseLinje>> linjer;
    connect(&m, &TMotor::analyse, this, [&](quint64 id, const QList<TAnalyseLinje>& l) {
        for (const TAnalyseLinje& a : l)
            linjer.append({id, a});
    });

    QVERIFY(m.start(sti, 2, 32));
    const quint64 a = m.analyser(forloeb(startFen), 3);
    QTRY_COMPARE_WITH_TIMEOUT(linjer.size(), 1, 3000);
    const quint64 b = m.analyser(forloeb(startFen, QStringLiteral("e2e4")), 2);
    QTRY_COMPARE_WITH_TIMEOUT(linjer.size(), 2, 3000);
    TSoegning s;
    s.tidMs = 100;
    s.styrke = uci::styrke(QStringLiteral("Begynder"));
    // A new game: "ucinewgame", and the engine made ready, before the search.
    m.nytSpil();
    const quint64 c = m.soeg(forloeb(startFen), s);
    QTRY_COMPARE_WITH_TIMEOUT(fundet.size(), 1, 3000);
    QTest::qWait(50);
    m.afslut();
    QTRY_VERIFY_WITH_TIMEOUT(boern().isEmpty(), 3000);

    QVERIFY(fejl.isEmpty());
    QCOMPARE(linjer.size(), 2);
    QCOMPARE(linjer[0].first, a);
    QCOMPARE(linjer[0].second.scoreTekst, QStringLiteral("+0,20"));
    QCOMPARE(linjer[0].second.linje.tekst, QStringLiteral("1. e2-e4"));
    QCOMPARE(linjer[1].first, b);
    // Black to move: the engine's +0,20 is Black's.
    QCOMPARE(linjer[1].second.scoreTekst, QStringLiteral("\u22120,20"));
    QCOMPARE(linjer[1].second.linje.tekst, QStringLiteral("1. …, e7-e5"));
    QCOMPARE(fundet.first().at(0).value<quint64>(), c);
    const TSoegeresultat r = fundet.first().at(1).value<TSoegeresultat>();
    QCOMPARE(r.notation, QStringLiteral("e2-e4"));
    QCOMPARE(uci::scoreTekst(r.score), QStringLiteral("+0,05"));

    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList givet = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList ventet = {
        "uci",
        "setoption name Threads value 2",
        "setoption name Hash value 32",
        "isready",
        "setoption name MultiPV value 3",
        "setoption name Skill Level value 20",
        "position startpos",
        "go infinite",
        "stop",
        "setoption name MultiPV value 2",
        "position startpos moves e2e4",
        "go infinite",
        "stop",
        "ucinewgame",
        "isready",
        "setoption name MultiPV value 1",
        "setoption name Skill Level value 0",
        "position startpos",
        "go movetime 100",
        "quit",
    };
    QCOMPARE(givet, ventet);
}

void TstMotor::hoejstTiGangeISekundet()
{
    // An engine that pours out 300 lines at once: the caller sees a few
    // signals, the newest line in the last of them.
    QTemporaryDir mappe;
    const QString sti = script(mappe, QStringLiteral("strid"),
                               motorkrop(QStringLiteral("    'go infinite') i=1; while [ $i -le 300 ]; do "
                                                        "echo \"info depth $i score cp $i pv e2e4 e7e5\"; "
                                                        "i=$((i+1)); done;;\n"
                                                        "    stop) echo 'bestmove e2e4';;")));
    TMotor m;
    QList<qint64> tider;
    QList<int> dybder;
    QElapsedTimer ur;
    connect(&m, &TMotor::analyse, this, [&](quint64, const QList<TAnalyseLinje>& l) {
        tider.append(ur.elapsed());
        dybder.append(l.value(0).dybde);
    });
    QVERIFY(m.start(sti));
    ur.start();
    QVERIFY(m.analyser(forloeb(startFen), 1) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!dybder.isEmpty() && dybder.last() == 300, 5000);
    QTest::qWait(3 * TMotor::udsendInterval);
    // However slowly the machine pours them out, one signal per interval.
    QVERIFY2(tider.size() <= ur.elapsed() / TMotor::udsendInterval + 1, qPrintable(QString::number(tider.size())));
    for (int i = 1; i < tider.size(); ++i)
        QVERIFY(tider[i] - tider[i - 1] >= TMotor::udsendInterval - 5);
    QCOMPARE(dybder.last(), 300);
}

void TstMotor::ingenLovligeTraek_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("traek");
    QTest::addColumn<bool>("mat");

    QTest::newRow("narremat") << startFen << "f2f3 e7e5 g2g4 d8h4" << true;
    QTest::newRow("pat") << "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1" << "" << false;
}

void TstMotor::ingenLovligeTraek()
{
    QFETCH(QString, fen);
    QFETCH(QString, traek);
    QFETCH(bool, mat);

    // The engine would be asked nothing: it knows only uci and isready.
    QTemporaryDir mappe;
    const QString sti = script(mappe, QStringLiteral("stille"), motorkrop(QStringLiteral("    go*) exit 7;;")));
    TMotor m;
    QSignalSpy ingen(&m, &TMotor::ingenLovligeTraek);
    QSignalSpy analyse(&m, &TMotor::analyse);
    QSignalSpy fejl(&m, &TMotor::fejl);
    QVERIFY(m.start(sti));
    const quint64 id = m.analyser(forloeb(fen, traek));
    QVERIFY(id != 0);
    // Said after the call returns, so the caller knows the id by then.
    QCOMPARE(ingen.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ingen.size(), 1, 2000);
    QCOMPARE(ingen.first().at(0).value<quint64>(), id);
    QCOMPARE(ingen.first().at(1).toBool(), mat);
    const quint64 id2 = m.soeg(forloeb(fen, traek), TSoegning());
    QTRY_COMPARE_WITH_TIMEOUT(ingen.size(), 2, 2000);
    QCOMPARE(ingen.last().at(0).value<quint64>(), id2);
    QTest::qWait(100);
    QVERIFY(analyse.isEmpty());
    QVERIFY(fejl.isEmpty());
    QCOMPARE(m.tilstand(), TMotor::Tilstand::klar);
}

// A search stopped by its time while a window had failed high plays the move
// of the bound's line, which no exact line named yet: the result keeps that
// line and its bound as the score, rather than no score at all (a game check
// would leave the half-move without an evaluation).
void TstMotor::stoppetEfterGraense()
{
    QTemporaryDir mappe;
    const QString sti = script(mappe, QStringLiteral("graense"),
                               motorkrop(QStringLiteral("    go*) echo 'info depth 5 score cp 20 pv e2e4 e7e5'\n"
                                                        "         echo 'info depth 6 score cp 60 lowerbound pv d2d4'\n"
                                                        "         echo 'bestmove d2d4';;")));
    TMotor m;
    QSignalSpy fundet(&m, &TMotor::traekFundet);
    QVERIFY(m.start(sti));
    TSoegning soeg;
    soeg.tidMs = 100;
    const quint64 id = m.soeg(forloeb(startFen), soeg);
    QVERIFY(id != 0);
    QTRY_COMPARE_WITH_TIMEOUT(fundet.size(), 1, 5000);
    const auto r = fundet.first().at(1).value<TSoegeresultat>();
    QCOMPARE(r.notation, QStringLiteral("d2-d4"));
    QCOMPARE(r.score.art, uci::TScore::centibonder);
    QCOMPARE(r.score.vaerdi, 60);
    QCOMPARE(r.dybde, 6);
}

void TstMotor::ugyldigStillingAfvises()
{
    QTemporaryDir mappe;
    const QString sti = script(mappe, QStringLiteral("stille"), motorkrop(QString()));
    TMotor m;
    QString grund;
    QCOMPARE(m.analyser(forloeb(startFen), 1, &grund), quint64(0));
    QCOMPARE(grund, QStringLiteral("Skakmotoren er ikke startet."));

    QVERIFY(m.start(sti));
    QCOMPARE(m.analyser(forloeb(startFen, QStringLiteral("e2e4 e2e4")), 1, &grund), quint64(0));
    QVERIFY2(grund.contains(QStringLiteral("ikke lovligt")), qPrintable(grund));

    // A board set up without a black king: an engine may crash on it, so it
    // never gets it.
    uci::TForloeb udenKonge{fraFen(startFen), {}};
    udenKonge.start.felt(5, 8).briktype = u' ';
    udenKonge.start.felt(5, 8).brikfarve = ingen;
    QCOMPARE(m.soeg(udenKonge, TSoegning(), &grund), quint64(0));
    QVERIFY2(grund.contains(QStringLiteral("konge")), qPrintable(grund));
    m.afslut();
}

void TstMotor::fejl_data()
{
    QTest::addColumn<QString>("art");      // "script", "mangler", "ikkeKoerbar", "mappe"
    QTest::addColumn<QString>("krop");     // the script's body
    QTest::addColumn<QString>("handling"); // what is asked after start: "", "analyser", "soeg", "stop"
    QTest::addColumn<QString>("tekst");    // words the message must hold
    QTest::addColumn<int>("svartid");      // short only where the wait itself is the fault

    const QString installer = QStringLiteral("sudo apt install stockfish");
    const int kort = 300;
    const int lang = 5000;
    QTest::newRow("programmet findes ikke") << "mangler" << "" << "" << installer << lang;
    QTest::newRow("filen kan ikke køres") << "ikkeKoerbar" << "" << "" << "kan ikke køres" << lang;
    QTest::newRow("en mappe") << "mappe" << "" << "" << "er en mappe" << lang;
    QTest::newRow("slutter straks") << "script" << "exit 0" << "" << "stoppede uventet" << lang;
    QTest::newRow("siger aldrig uciok") << "script" << "while read -r l; do :; done" << ""
                                        << "svarede ikke som en UCI-skakmotor" << kort;
    QTest::newRow("vrøvl én gang") << "script" << "echo 'Hej med dig'; while read -r l; do :; done" << ""
                                   << "svarede ikke som en UCI-skakmotor" << kort;
    QTest::newRow("vrøvl uden ende") << "script" << "while :; do echo 'Velkommen til min skakmotor'; done" << ""
                                     << "taler ikke UCI" << lang;
    QTest::newRow("svarer ikke på isready")
        << "script" << "while read -r l; do [ \"$l\" = uci ] && echo uciok; done" << "" << "svarer ikke" << kort;
    QTest::newRow("dør midt i søgningen") << "script" << motorkrop("    go*) exit 3;;") << "analyser"
                                          << "stoppede uventet (slutkode 3)" << lang;
    QTest::newRow("går ned midt i søgningen") << "script" << motorkrop("    go*) kill -SEGV $$;;") << "soeg"
                                              << "gik ned" << lang;
    QTest::newRow("for lang linje")
        << "script"
        << motorkrop("    go*) s=x; i=0; while [ $i -lt 17 ]; do s=\"$s$s\"; i=$((i+1)); done; printf '%s' \"$s\";;")
        << "analyser" << "linje på over" << lang;
    // The answer to stop is waited for briefly; the engine gets ready first
    // at its own pace.
    QTest::newRow("svarer ikke på stop") << "script" << motorkrop("    go*) echo 'info depth 1 score cp 1 pv e2e4';;")
                                         << "stop" << "svarer ikke" << lang;
    QTest::newRow("ulovligt træk") << "script" << motorkrop("    go*) echo 'bestmove e2e5';;") << "soeg"
                                   << "ikke er lovligt" << lang;
    QTest::newRow("intet træk") << "script" << motorkrop("    go*) echo 'bestmove (none)';;") << "soeg"
                                << "intet træk" << lang;
}

void TstMotor::fejl()
{
    QFETCH(QString, art);
    QFETCH(QString, krop);
    QFETCH(QString, handling);
    QFETCH(QString, tekst);
    QFETCH(int, svartid);

    QTemporaryDir mappe;
    QString sti;
    if (art == u"script") {
        sti = script(mappe, QStringLiteral("motor"), krop);
    } else if (art == u"mangler") {
        sti = mappe.filePath(QStringLiteral("findes-ikke"));
    } else if (art == u"ikkeKoerbar") {
        sti = mappe.filePath(QStringLiteral("tekst"));
        QFile f(sti);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("uciok\n");
    } else {
        sti = mappe.path();
    }

    TMotor m;
    m.saetSvartid(svartid);
    QSignalSpy fejl(&m, &TMotor::fejl);
    QSignalSpy klar(&m, &TMotor::klar);
    QElapsedTimer ur;
    ur.start();
    const bool startet = m.start(sti);
    QCOMPARE(startet, art == u"script");
    if (!handling.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(klar.size(), 1, 3000);
        if (handling == u"soeg") {
            TSoegning s;
            s.tidMs = 50;
            QVERIFY(m.soeg(forloeb(startFen), s) != 0);
        } else {
            QVERIFY(m.analyser(forloeb(startFen)) != 0);
        }
        if (handling == u"stop") {
            QTest::qWait(50);
            m.saetSvartid(300);
            m.stop();
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(fejl.size(), 1, 3000);
    QVERIFY2(ur.elapsed() < 3000, qPrintable(QString::number(ur.elapsed())));
    const QString besked = fejl.first().at(0).toString();
    QVERIFY2(besked.contains(tekst), qPrintable(besked));
    QCOMPARE(m.tilstand(), TMotor::Tilstand::stoppet);
    QCOMPARE(m.prosesId(), qint64(0));
    QTRY_VERIFY_WITH_TIMEOUT(boern().isEmpty(), 3000);
    // One message for one fault, and a stopped engine takes no request.
    QTest::qWait(100);
    QCOMPARE(fejl.size(), 1);
    QCOMPARE(m.analyser(forloeb(startFen)), quint64(0));
}

// The window's thread busy for longer than the engine may take: the engine
// answered meanwhile, and its answer is read before the watchdog judges it.
void TstMotor::travlTraadErIkkeEnDoedMotor()
{
    QTemporaryDir mappe;
    const QString sti = script(mappe, QStringLiteral("langsom"),
                               QStringLiteral("while read -r l; do\n"
                                              "  case \"$l\" in\n"
                                              "    uci) sleep 0.2; echo 'id name Langsom'; echo uciok;;\n"
                                              "    isready) echo readyok;;\n"
                                              "    quit) exit 0;;\n"
                                              "  esac\n"
                                              "done\n"));
    TMotor m;
    m.saetSvartid(500);
    QSignalSpy fejl(&m, &TMotor::fejl);
    QSignalSpy klar(&m, &TMotor::klar);
    QVERIFY(m.start(sti));
    // Busy: no event is handled for four times the engine's time.
    QThread::msleep(2000);
    QTRY_COMPARE_WITH_TIMEOUT(klar.size(), 1, 3000);
    QVERIFY2(fejl.isEmpty(), fejl.isEmpty() ? "" : qPrintable(fejl.first().at(0).toString()));
    m.afslut();
}

void TstMotor::afslutDraeberEnStaedigMotor()
{
    // It ignores "quit" and the end of its input; it is killed after the
    // grace, without the caller waiting for it.
    QTemporaryDir mappe;
    const QString sti = script(mappe, QStringLiteral("staedig"),
                               motorkrop(QStringLiteral("    quit) exec sleep 30;;")) + "exec sleep 30");
    TMotor m;
    QSignalSpy klar(&m, &TMotor::klar);
    QSignalSpy fejl(&m, &TMotor::fejl);
    QVERIFY(m.start(sti));
    QTRY_COMPARE_WITH_TIMEOUT(klar.size(), 1, 3000);
    QCOMPARE(boern().size(), 1);
    QElapsedTimer ur;
    ur.start();
    m.afslut();
    QVERIFY2(ur.elapsed() < 100, qPrintable(QString::number(ur.elapsed())));
    QCOMPARE(m.tilstand(), TMotor::Tilstand::stoppet);
    QTRY_VERIFY_WITH_TIMEOUT(boern().isEmpty(), 3000);
    QVERIFY(ur.elapsed() >= 400);
    QVERIFY(fejl.isEmpty());
}

void TstMotor::destruktoerVenterKortOgHoester()
{
    QTemporaryDir mappe;
    const QString sti = script(mappe, QStringLiteral("staedig"),
                               motorkrop(QStringLiteral("    quit) exec sleep 30;;")) + "exec sleep 30");
    QElapsedTimer ur;
    {
        TMotor m;
        QSignalSpy klar(&m, &TMotor::klar);
        QVERIFY(m.start(sti));
        QTRY_COMPARE_WITH_TIMEOUT(klar.size(), 1, 3000);
        // A second start lets go of the first process; both must be gone
        // when the object is.
        QVERIFY(m.start(sti));
        QTRY_COMPARE_WITH_TIMEOUT(klar.size(), 2, 3000);
        ur.start();
    }
    QVERIFY2(ur.elapsed() < 2000, qPrintable(QString::number(ur.elapsed())));
    // Reaped in the destructor: not even a zombie is left, with no event
    // loop run since.
    QVERIFY(boern().isEmpty());
}

RUNDBORDET_KERNETEST_MAIN(TstMotor)
#include "tst_motor.moc"
