// Times the program against named baselines, in one run:
//  - start-up to the first shown main window (offscreen): into an empty data
//    root, without a settings file, with one; against a bare Qt window shown
//    the same way, and against the target of 0.5 s; the embedded browser
//    must not be made at start;
//  - peak memory after start, against the target of 120 MB;
//  - reading and replaying a 300-move game (readGame, then
//    gotoSlutstilling), against reading and parsing the same text alone;
//  - the mate test, against one frame of the screen (16.7 ms);
//  - repainting a 1000 x 1000 board after a half-move, against the same frame;
//  - a game of 120 half-moves with 5,000 half-moves in nested side lines:
//    reading it, showing the whole move list, and jumping to any half-move,
//    against the targets of 50 ms and 5 ms (3 and 0.3 frames);
//  - the chess clock running: the program's share of a core against the
//    same program without a clock (goal: under 1 % more), the display's
//    refreshes a second (goal: at least 10), and its drift against the time
//    source after 10,000 half-moves (goal: 0 ms);
//  - a PDF of an 80-move annotated game with side lines and four diagrams,
//    against the goal of 1 s.
// Usage: bench_program [varianter]
#include "maaling.h"
#include "app/opstart.h"
#include "board/spiltekst.h"
#include "braetvisning/tmuselement.h"
#include "braetvisning/ttraekvisning.h"
#include "main/spil.h"
#include "information/tinfoform.h"
#include "hovedvindue/mainform.h"
#include "hovedvindue/tskakur.h"
#include "main/ur.h"
#include "udskrift/udskrift.h"
#include "vinduer/tapplikation.h"
#include "platform/tekstfil.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// A study: 120 half-moves of main line, and at each of them two side lines
// of about eighteen half-moves, each with a line nested at its fifth, chosen
// at random among the legal half-moves (the same every run).
QStringList studie(int* sidetraek)
{
    std::mt19937 tal(1851);
    TSpil spil;
    const QStringList dans{"Sg1-f3", "Sg8-f6", "Sf3-g1", "Sf6-g8"};
    for (int i = 0; i < 120; ++i) {
        TStilling p = spil.stilling();
        TTraek t;
        p.fraTekst(dans[i % 4], t);
        spil.udfoer(t);
    }
    const auto tilfaeldig = [&tal](TStilling s, int laengde) {
        QList<TTraek> linje;
        for (int i = 0; i < laengde; ++i) {
            const QList<TTraek> muligt = s.lovligeTraek();
            if (muligt.isEmpty())
                break;
            const TTraek t = muligt[int(tal() % muligt.size())];
            s.udfoer(t);
            linje.append(t);
        }
        return linje;
    };
    QList<TKnude*> hoved;
    for (TKnude* k = spil.rod()->hovedfortsaettelse(); k; k = k->hovedfortsaettelse())
        hoved << k;
    int antal = 0;
    for (TKnude* k : std::as_const(hoved)) {
        for (int v = 0; v < 2 && antal < 5000; ++v) {
            spil.gaaTil(k->forelder);
            const QList<TTraek> linje = tilfaeldig(spil.stilling(), 18);
            TKnude* f = spil.indsaetLinje(k->forelder, linje);
            if (!f || f == k)
                continue;
            antal += int(linje.size());
            TKnude* femte = f;
            for (int i = 0; i < 4 && femte->hovedfortsaettelse(); ++i)
                femte = femte->hovedfortsaettelse();
            spil.gaaTil(femte->forelder);
            const QList<TTraek> indre = tilfaeldig(spil.stilling(), 5);
            if (spil.indsaetLinje(femte->forelder, indre) != femte)
                antal += int(indre.size());
        }
    }
    *sidetraek = antal;
    return spil.spiltekst();
}

long topHukommelseKB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The child: shows the program (or a bare window), then reports the time
// since the parent started it, the peak memory and whether a browser exists.
int barn(int argc, char** argv, const QString& slags)
{
    TApplikation::forberedProces();
    TApplikation app(argc, argv);
    QWidget* vindue = nullptr;
    QMainWindow tom;
    if (slags == u"qt") {
        tom.resize(1060, 711);
        vindue = &tom;
    } else {
        opretVinduer();
        vindue = mainform;
    }
    if (!vindue)
        return 1;
    vindue->show();
    if (!QTest::qWaitForWindowExposed(vindue))
        return 1;
    QCoreApplication::processEvents();
    const qint64 start = qEnvironmentVariable("RUNDBORDET_BENCH_START").toLongLong();
    // The browser made, or the web engine's library loaded, both count: a
    // start should do neither.
    bool browser = infoform && infoform->Web;
    QFile kort(QStringLiteral("/proc/self/maps"));
    if (kort.open(QIODevice::ReadOnly) && kort.readAll().contains("libQt6WebEngineCore"))
        browser = true;
    std::printf("%lld %ld %d\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch() - start), topHukommelseKB(),
                browser ? 1 : 0);
    return 0;
}

struct TStart
{
    double ms = 0;
    double mb = 0;
    bool browser = false;
};

// The offscreen platform's screen for the started programs, beside the data root.
QString skaermfil(const QString& rod)
{
    const QString fil = QFileInfo(rod).absolutePath() + QStringLiteral("/skaerm.json");
    QFile f(fil);
    if (!f.exists() && f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "skaerm", "x": 0, "y": 0, "width": 1920, "height": 1200}]})");
    return fil;
}

TStart start(const QString& slags, const QString& rod, const std::function<void()>& foer)
{
    std::vector<double> tider, mb;
    bool browser = false;
    for (int i = 0; i < 5; ++i) {
        foer();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RUNDBORDET_BENCH_BARN"), slags);
        env.insert(QStringLiteral("RUNDBORDETMAPPE"), rod);
        // A 1920x1200 screen, as the window is made for: on the offscreen
        // platform's own small screen the window would be fitted to it.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + skaermfil(rod));
        env.insert(QStringLiteral("RUNDBORDET_BENCH_START"), QString::number(QDateTime::currentMSecsSinceEpoch()));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {});
        p.waitForFinished(-1);
        const QList<QByteArray> dele = p.readAllStandardOutput().trimmed().split(' ');
        if (dele.size() != 3)
            continue;
        tider.push_back(dele[0].toDouble());
        mb.push_back(dele[1].toDouble() / 1024.0);
        browser = browser || dele[2] == "1";
    }
    if (tider.empty())
        return {};
    return {median(tider), median(mb), browser};
}

// A game of 300 moves the rules accept: the knights out and home again.
QString langtParti()
{
    QStringList traek;
    for (int i = 1; i <= 300; ++i) {
        const bool ud = i % 2 == 1;
        traek.append(QStringLiteral("%1. %2, %3")
                         .arg(i)
                         .arg(ud ? QStringLiteral("Sg1-f3") : QStringLiteral("Sf3-g1"),
                              ud ? QStringLiteral("Sg8-f6") : QStringLiteral("Sf6-g8")));
    }
    return traek.join(u' ');
}

// The mate test, through a board whose rules are reachable.
struct TRegler : TSpildata
{
    void stil(const char* placering, TSynsvinkel trukket)
    {
        for (auto& f : skakF) {
            f.briktype = u' ';
            f.brikfarve = ingen;
        }
        int x = 1, y = 8;
        for (const char* c = placering; *c; ++c) {
            if (*c == '/') {
                --y;
                x = 1;
            } else if (*c >= '1' && *c <= '8') {
                x += *c - '0';
            } else {
                const QString engelsk = QStringLiteral("KQRBNP"), dansk = QStringLiteral("KDTLSB");
                const qsizetype i = engelsk.indexOf(QChar(*c).toUpper());
                skakfelter& f = skakF[size_t((x - 1) * 8 + (y - 1))];
                f.briktype = dansk[i];
                f.brikfarve = QChar(*c).isUpper() ? hvid : sort;
                ++x;
            }
        }
        tur = trukket;
    }
};

// A study with side lines, in the window shown: read, the list shown, a
// jump anywhere.
void studieMaaling(const QString& mappe)
{
    int sidetraek = 0;
    const QStringList tekst = studie(&sidetraek);
    const QString studiefil = mappe + QStringLiteral("/1972_A_B_Studie_00.txt");
    TTekstfil::ny(tekst).skriv(studiefil);
    TSpil laest;
    const double tLaes = maal([&] { laest.laesSpiltekst(TTekstfil::laesLinjer(studiefil)); });
    int knuder = 0;
    QList<TKnude*> alle;
    std::vector<TKnude*> stak{laest.rod()};
    while (!stak.empty()) {
        TKnude* k = stak.back();
        stak.pop_back();
        alle << k;
        for (const auto& f : k->fortsaettelser)
            stak.push_back(f.get());
    }
    knuder = int(alle.size()) - 1;
    // The list made and painted at its size in the window, from the game read.
    double tListe = 0;
    {
        QWidget* gammel = mainform->findChild<TTraekVisning*>(QStringLiteral("Liste"));
        const QSize stoerrelse = gammel ? gammel->size() : QSize(210, 400);
        tListe = maal([&] {
            TTraekVisning liste(&laest);
            liste.resize(stoerrelse);
            QImage flade(stoerrelse, QImage::Format_ARGB32_Premultiplied);
            liste.render(&flade);
        });
    }
    // In the window: the game loaded, then jumps to half-moves anywhere
    // in the tree, with the board, the list and the comment following.
    mainform->hentSpilFil(studiefil, false);
    QCoreApplication::processEvents();
    TSpil* spil = mainform->findChild<TSpil*>(QStringLiteral("spil"));
    QList<TKnude*> maalKnuder;
    std::vector<TKnude*> s2{spil->rod()};
    while (!s2.empty()) {
        TKnude* k = s2.back();
        s2.pop_back();
        if (k != spil->rod())
            maalKnuder << k;
        for (const auto& f : k->fortsaettelser)
            s2.push_back(f.get());
    }
    std::mt19937 tal(7);
    std::vector<double> spring;
    for (int i = 0; i < 101 && !maalKnuder.isEmpty(); ++i) {
        TKnude* k = maalKnuder[int(tal() % maalKnuder.size())];
        QElapsedTimer ur;
        ur.start();
        mainform->braet()->gaaTilKnude(k);
        QCoreApplication::processEvents();
        spring.push_back(ur.nsecsElapsed() / 1e6);
    }
    const double tSpring = spring.empty() ? 0 : median(spring);
    std::printf("Studie med 120 halvtræk og %d i varianter (%d knuder): læst %.1f ms; trækliste vist %.1f ms "
                "(%.2f x målet 50 ms); spring til et træk %.2f ms (median af %zu; %.2f x målet 5 ms)\n",
                sidetraek, knuder, tLaes, tListe, tListe / 50.0, tSpring, spring.size(), tSpring / 5.0);
}

} // namespace

// The chess clock while it runs: the share of a core the whole program uses
// then, against the same program with no clock, and how often the display
// is refreshed; and the drift against the time source over 10,000 half-moves.
void urMaaling()
{
    auto* skakur = mainform->findChild<TSkakur*>(QStringLiteral("skakur"));
    auto* timer = mainform->findChild<QTimer*>(QStringLiteral("urTimer"));
    if (!skakur || !timer)
        return;
    const auto cpuMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    };
    const auto koer = [&](int ms, int* tik) {
        int n = 0;
        const auto forbindelse = QObject::connect(timer, &QTimer::timeout, [&n] { ++n; });
        const double foer = cpuMs();
        QElapsedTimer ur;
        ur.start();
        QEventLoop loekke;
        QTimer::singleShot(ms, &loekke, &QEventLoop::quit);
        loekke.exec();
        const double brugt = cpuMs() - foer;
        QObject::disconnect(forbindelse);
        *tik = n;
        return 100.0 * brugt / double(ur.elapsed());
    };
    mainform->findChild<TSpil*>(QStringLiteral("spil"))->nyt();
    skakur->saetKontrol({});
    mainform->braet()->spilTekst(QStringLiteral("e2-e4"));
    int tikUden = 0;
    const double uden = koer(3000, &tikUden);
    TTidskontrol k;
    k.tidMs = 3600 * 1000;
    skakur->saetKontrol(k);
    mainform->handling(QStringLiteral("aStartUr"))->trigger();
    int tik = 0;
    const double med = koer(5000, &tik);
    std::printf("Skakuret kører: %.2f %% af en kerne (uden ur %.2f %%; forskel %.2f procentpoint, mål under 1 %%), "
                "%.1f visninger pr. sekund (mål mindst 10)\n",
                med, uden, med - uden, tik / 5.0);
    // Under 20 seconds the tenths change ten times a second.
    k.tidMs = 15 * 1000;
    skakur->saetKontrol(k);
    mainform->handling(QStringLiteral("aStartUr"))->trigger();
    const double kort = koer(3000, &tik);
    std::printf("Skakuret med tiendedele (under 20 sek.): %.2f %% af en kerne (forskel %.2f procentpoint), "
                "%.1f visninger pr. sekund\n",
                kort, kort - uden, tik / 3.0);

    qint64 nu = 0;
    TUr fast([&nu] { return nu; });
    k.tilaegMs = 1000;
    fast.saetKontrol(k);
    std::mt19937 tal(7);
    std::array<qint64, 2> brugt{0, 0};
    fast.traek(hvid);
    TSynsvinkel side = sort;
    for (int i = 1; i < 10000; ++i) {
        const qint64 d = std::uniform_int_distribution<qint64>(1, 900)(tal);
        nu += d;
        brugt[side] += d;
        fast.traek(side);
        side = side == hvid ? sort : hvid;
    }
    qint64 afvigelse = 0;
    for (TSynsvinkel s : {hvid, sort})
        afvigelse += std::abs(fast.tilbage(s) - (k.tidMs + (fast.stand().traek[s] - (s == hvid ? 1 : 0)) * 1000 - brugt[s]));
    std::printf("Skakurets afvigelse fra tidskilden efter 10.000 halvtræk: %lld ms (mål 0 ms)\n",
                static_cast<long long>(afvigelse));
}

// A PDF of an 80-move annotated game: a comment on every fourth half-move,
// a side line of six half-moves at every tenth, an evaluation on each (so the
// graph is drawn) and four diagrams; against the goal of one second. The
// file is kept when RUNDBORDET_BENCH_PDF names where.
void pdfMaaling(const QString& mappe)
{
    std::mt19937 tal(1852);
    TSpil spil;
    TStilling s = spil.stilling();
    for (int i = 0; i < 160; ++i) {
        QList<TTraek> muligt = s.lovligeTraek();
        if (muligt.isEmpty())
            break;
        // Not a capture where it can be helped, so the game lasts.
        std::shuffle(muligt.begin(), muligt.end(), tal);
        TTraek t = muligt.first();
        for (const TTraek& m : std::as_const(muligt))
            if (s.felt(m.tilX, m.tilY).briktype.isSpace()) {
                t = m;
                break;
            }
        spil.udfoer(t);
        s = spil.stilling();
    }
    QList<TKnude*> hoved;
    for (TKnude* k = spil.rod()->hovedfortsaettelse(); k; k = k->hovedfortsaettelse())
        hoved << k;
    int diagrammer = 0;
    for (int i = 0; i < hoved.size(); ++i) {
        TKnude* k = hoved[i];
        TTraekdata d = k->data;
        d.eval = TEval{false, int(std::lround(300 * std::sin(i / 9.0))), 0};
        spil.saetData(k, d);
        if (i % 4 == 1)
            spil.saetKommentar(k, QStringLiteral("Et træk, der fortjener en kommentar på et par linjer om planerne."));
        if (i % 10 == 5) {
            spil.gaaTil(k->forelder);
            TStilling v = spil.stilling();
            QList<TTraek> linje;
            for (int n = 0; n < 6; ++n) {
                const QList<TTraek> muligt = v.lovligeTraek();
                if (muligt.isEmpty())
                    break;
                linje << muligt[int(tal() % muligt.size())];
                v.udfoer(linje.last());
            }
            spil.indsaetLinje(k->forelder, linje);
        }
        if (i % 40 == 20 && diagrammer < 4) {
            spil.saetNag(k, 220, true);
            ++diagrammer;
        }
    }
    TMusElement braet(nullptr, mainform);
    braet.setBriklist(mainform->braet()->Briklist());
    const QString sti = qEnvironmentVariableIsSet("RUNDBORDET_BENCH_PDF") ? qEnvironmentVariable("RUNDBORDET_BENCH_PDF")
                                                                        : mappe + QStringLiteral("/parti.pdf");
    bool ok = true;
    const double ms = maal([&] {
        auto dok = udskrift::spil(spil, {QStringLiteral("Anna Hansen"), QStringLiteral("Bo Jensen"),
                                         QStringLiteral("Klubmesterskab"), QStringLiteral("København"),
                                         QStringLiteral("2026.12.14"), QStringLiteral("3"),
                                         QStringLiteral("Hvid vandt"), QStringLiteral("Spansk")},
                                  braet, udskrift::TNotation::Lang);
        ok = ok && udskrift::gemPdf(*dok, sti);
    });
    std::printf("PDF af et parti med %lld træk, varianter, kommentarer og %d diagrammer: %.0f ms (%.2f x målet 1 s)%s\n",
                static_cast<long long>((hoved.size() + 1) / 2), diagrammer, ms, ms / 1000.0, ok ? "" : " FEJL");
}

int main(int argc, char** argv)
{
    const QString barnSlags = qEnvironmentVariable("RUNDBORDET_BENCH_BARN");
    if (!barnSlags.isEmpty())
        return barn(argc, argv, barnSlags);

    TApplikation::forberedProces();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplikation app(argc, argv);
    QTemporaryDir tmp;
    const QString rod = tmp.path() + QStringLiteral("/rod");
    // "bench_program varianter": the side lines alone, as for a profiler.
    if (argc > 1 && qstrcmp(argv[1], "varianter") == 0) {
        qputenv("RUNDBORDETMAPPE", rod.toLocal8Bit());
        opretVinduer();
        if (!mainform)
            return 1;
        mainform->show();
        studieMaaling(tmp.path());
        fjernVinduer();
        return 0;
    }

    std::printf("Start til første viste hovedvindue (median af 5, offscreen):\n");
    const TStart qt = start(QStringLiteral("qt"), rod, [] {});
    const TStart foerste = start(QStringLiteral("program"), rod, [&] { QDir(rod).removeRecursively(); });
    QString egenskaber;
    {
        // The data root of one start, for the starts that follow.
        QDir(rod).removeRecursively();
        start(QStringLiteral("program"), rod, [] {});
        QDir d(rod);
        for (const QString& bruger : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QDir(rod + u'/' + bruger + QStringLiteral("/Egenskaber")).exists())
                egenskaber = rod + u'/' + bruger + QStringLiteral("/Egenskaber/egenskaber.txt");
    }
    const TStart uden = start(QStringLiteral("program"), rod, [&] { QFile::remove(egenskaber); });
    const TStart med = start(QStringLiteral("program"), rod, [&] {
        TTekstfil::ny({"Sky", "2", "3", "1", "675", "200", "200", "750", "1", "0", "0", "2000"}).skriv(egenskaber);
    });
    std::printf("  tomt Qt-vindue (grundlinje):        %7.0f ms  %6.1f MB\n", qt.ms, qt.mb);
    std::printf("  første start i tom datamappe:       %7.0f ms  %6.1f MB  (%.2f x grundlinjen, %.2f x målet 500 ms)\n",
                foerste.ms, foerste.mb, foerste.ms / qt.ms, foerste.ms / 500.0);
    std::printf("  uden egenskabsfil:                  %7.0f ms  %6.1f MB  (%.2f x grundlinjen, %.2f x målet 500 ms)\n",
                uden.ms, uden.mb, uden.ms / qt.ms, uden.ms / 500.0);
    std::printf("  med egenskabsfil:                   %7.0f ms  %6.1f MB  (%.2f x grundlinjen, %.2f x målet 500 ms)\n",
                med.ms, med.mb, med.ms / qt.ms, med.ms / 500.0);
    std::printf("  top-hukommelse efter start:         %7.1f MB  (%.2f x målet 120 MB)\n", med.mb, med.mb / 120.0);
    std::printf("  browser eller web engine ved start:  %s\n",
                (foerste.browser || uden.browser || med.browser) ? "JA (fejl)" : "nej");

    // Reading and replaying a 300-move game in the running program.
    qputenv("RUNDBORDETMAPPE", rod.toLocal8Bit());
    opretVinduer();
    if (!mainform)
        return 1;
    mainform->show();
    const QString fil = tmp.path() + QStringLiteral("/1972_A_B_Ukendt_00.txt");
    TTekstfil::ny({langtParti()}).skriv(fil);
    int naaet = 0;
    const double tSpil = maal([&] {
        mainform->hentSpilFil(fil, false);
        mainform->braet()->gotoSlutstilling();
        naaet = mainform->braet()->spildata().moveCount;
    });
    const double tTekst = maal([&] {
        QList<skakmoves> hvide, sorte;
        spiltekst::laesTraek(TTekstfil::laesLinjer(fil).join(u' '), hvide, sorte);
    });
    std::printf("Parti med 300 træk: readGame + gotoSlutstilling %7.1f ms (træk %d nået); "
                "læsning og tolkning alene %6.1f ms (%.1f x)\n",
                tSpil, naaet, tTekst, tSpil / tTekst);

    // The mate test, after a checking half-move: a mate and a check with a way out.
    TRegler r;
    bool mat = false;
    r.stil("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR", sort);
    const double tMat = maal([&] {
        for (int i = 0; i < 1000; ++i)
            mat = r.ingenLovligeTraek();
    }) / 1000.0;
    bool udvej = true;
    r.stil("rnbqkbnr/ppppp1pp/5p2/7Q/4P3/8/PPPP1PPP/RNB1KBNR", hvid);
    const double tUdvej = maal([&] {
        for (int i = 0; i < 1000; ++i)
            udvej = !r.ingenLovligeTraek();
    }) / 1000.0;
    std::printf("Mattesten: mat %.4f ms (%s), skak med udvej %.4f ms (%s); %.5f x en skærmramme (16,7 ms)\n", tMat,
                mat ? "mat" : "FEJL", tUdvej, udvej ? "udvej" : "FEJL", std::max(tMat, tUdvej) / 16.7);
    // The repaint a user waits for: a 1000 x 1000 board after a half-move,
    // the piece images already drawn once at that size.
    {
        TMusElement braet(nullptr, mainform);
        braet.setFeltDim(100);
        braet.StartOpstillingen(hvid);
        QImage flade(braet.size(), QImage::Format_ARGB32_Premultiplied);
        braet.render(&flade);
        const QStringList frem = {"Sg1-f3", "Sb8-c6", "Sf3-g1", "Sc6-b8"};
        std::vector<double> tider;
        for (int i = 0; i < 41; ++i) {
            braet.spilTekst(frem[i % 4]);
            QElapsedTimer ur;
            ur.start();
            braet.render(&flade);
            tider.push_back(ur.nsecsElapsed() / 1e6);
        }
        std::sort(tider.begin(), tider.end());
        const double tMaling = tider[tider.size() / 2];
        std::printf("Brættet 1000 x 1000 tegnet efter et halvtræk: %.2f ms (median af %zu); %.3f x en skærmramme (16,7 ms)\n",
                    tMaling, tider.size(), tMaling / 16.7);
    }
    studieMaaling(tmp.path());
    urMaaling();
    pdfMaaling(tmp.path());
    fjernVinduer();
    return 0;
}
