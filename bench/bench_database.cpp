// The database of stored games at size: N game files (100,000 by default) in
// the century folders, made once and kept when a folder is named. The games
// are legal and varied: each half-move is, with a chance that falls with the
// depth, one of the two "book" moves of its position (chosen by the position
// alone, so games share openings and transpose as real games do), else any
// legal move, captures preferred; 40 to 120 half-moves; years, players and
// results drawn from pools. The same games are written as one PGN file for
// pgn-extract, the baseline.
//
// Measured: building the index from nothing (games per second, against
// pgn-extract reading the PGN file); opening it; the tree and the games of
// the start position and of the book line's positions after 10 and 20
// half-moves (median of 5, goal 100 ms); the games reaching a position 30
// half-moves deep in one game (median of 5, goal 2 s, against pgn-extract
// with a FENPattern criterion); one game saved with a window holding the
// list (goal 50 ms); the index's size on disk against the game files'; the
// process's memory with the index open.
//
// Usage: bench_database [number of games] [folder to keep the games in] [soegning]
// ("soegning": the searches only, on the index already built there). With
// BENCH_GENTAG set, a million games in a kept folder are the hundred
// thousand made before, each under ten names.
#include "maaling.h"

#include "board/pgn.h"
#include "board/stilling.h"
#include "database/database.h"
#include "database/indeks.h"
#include "database/spilsoegning.h"
#include "main/spil.h"
#include "platform/tekstfil.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

namespace {

const char* const efternavne[] = {"Larsen", "Hansen", "Nielsen", "Andersen", "Pedersen", "Jensen", "Kristensen",
                                  "Sørensen", "Rasmussen", "Jørgensen", "Petersen", "Madsen", "Ølgaard", "Berg",
                                  "Carlsen", "Hammer", "Schandorff", "Glud", "Haubro", "Skytte", "Mortensen",
                                  "Thomsen", "Poulsen", "Johansen", "Knudsen", "Møller", "Christensen", "Olsen"};
const char* const fornavne[] = {"Bent", "Curt", "Peter", "Mads", "Jens", "Ole", "Bjarke", "Jakob", "Allan", "Lars",
                                "Kim", "Søren", "Åse", "Mette", "Magnus", "Jon", "Mikkel", "Rasmus", "Anne", "Sofie"};

// The number of the legal half-move a position's "book" gives as its
// first or second choice: the same in every game that reaches it.
int bogTraek(quint64 noegle, int valg, int antal)
{
    quint64 h = noegle * 0x9E3779B97F4A7C15ull + quint64(valg) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    return int(h % quint64(antal));
}

struct TLavet
{
    QString sti;        // relative to the root
    QStringList tekst;  // the game file
    QString pgn;
};

TLavet lavSpil(qint64 nummer)
{
    QRandomGenerator r(quint32(nummer * 2654435761u + 7));
    TStilling s;
    database::THurtigbraet b;
    TSpil spil;
    QList<pgn::TPgnTraek> pgnTraek;
    const int laengde = 40 + int(r.bounded(81));
    for (int ply = 0; ply < laengde; ++ply) {
        const QList<TTraek> mulige = s.lovligeTraek();
        if (mulige.isEmpty())
            break;
        // Deep into the game, fewer moves are book.
        const double bog = ply < 10 ? 0.97 : ply < 20 ? 0.9 : ply < 30 ? 0.6 : ply < 40 ? 0.3 : 0.05;
        int i;
        if (r.generateDouble() < bog) {
            i = bogTraek(b.noegle(), r.generateDouble() < 0.8 ? 0 : 1, int(mulige.size()));
        } else {
            i = int(r.bounded(int(mulige.size())));
            for (int forsoeg = 0; forsoeg < 2; ++forsoeg) {
                const TTraek& t = mulige[i];
                if (s.skakF[(t.tilX - 1) * 8 + (t.tilY - 1)].briktype != u' ')
                    break;
                i = int(r.bounded(int(mulige.size())));
            }
        }
        const TTraek t = mulige[i];
        pgn::TPgnTraek pt;
        pt.san = s.san(t);
        pgnTraek.append(pt);
        spil.udfoer(t);
        s.udfoer(t);
        b.udfoer(database::kod(t));
    }
    const double u = r.generateDouble();
    const int vinder = u < 0.38 ? 0 : u < 0.68 ? 1 : 2;  // the name's codes: 10, 01, 00
    static const char* const koder[3] = {"10", "01", "00"};
    static const char* const resultater[3] = {"1-0", "0-1", "1/2-1/2"};
    const int aar = 2025 - int(175 * std::pow(r.generateDouble(), 3));
    const auto navn = [&r] {
        return QString::fromUtf8(efternavne[r.bounded(int(std::size(efternavne)))]) + u' '
               + QString::fromUtf8(fornavne[r.bounded(int(std::size(fornavne)))]);
    };
    const QString hvid = navn();
    const QString sort = navn();
    TLavet ud;
    ud.sti = QStringLiteral("Skakspil/%1/%2_%3_%4_Parti %5_%6.txt")
                 .arg(aar / 100 * 100)
                 .arg(aar)
                 .arg(hvid, sort)
                 .arg(nummer)
                 .arg(QLatin1String(koder[vinder]));
    ud.tekst = spil.spiltekst();
    ud.pgn = pgn::skriv({{"Event", "Bench"},
                         {"Site", "?"},
                         {"Date", QStringLiteral("%1.??.??").arg(aar)},
                         {"Round", "?"},
                         {"White", hvid},
                         {"Black", sort},
                         {"Result", QLatin1String(resultater[vinder])}},
                        QString(), pgnTraek, false, QLatin1String(resultater[vinder]));
    return ud;
}

// Makes the root's games and the PGN file, a block at a time on every core.
bool lavRod(const QString& rod, qint64 antal)
{
    QFile pgnFil(QDir(rod).filePath("alle.pgn"));
    if (!pgnFil.open(QIODevice::WriteOnly))
        return false;
    const int traade = qMax(1, QThread::idealThreadCount());
    constexpr qint64 blok = 4000;
    for (qint64 fra = 0; fra < antal; fra += blok) {
        const qint64 n = qMin(blok, antal - fra);
        std::vector<TLavet> lavet(static_cast<size_t>(n));
        std::vector<std::thread> arbejdere;
        for (int t = 0; t < traade; ++t)
            arbejdere.emplace_back([&, t] {
                for (qint64 i = t; i < n; i += traade) {
                    lavet[size_t(i)] = lavSpil(fra + i);
                    const QString fuld = QDir(rod).filePath(lavet[size_t(i)].sti);
                    QDir().mkpath(QFileInfo(fuld).absolutePath());
                    TTekstfil::ny(lavet[size_t(i)].tekst).skriv(fuld);
                }
            });
        for (std::thread& t : arbejdere)
            t.join();
        QByteArray tekst;
        for (const TLavet& l : lavet)
            tekst += l.pgn.toUtf8();
        if (pgnFil.write(tekst) != tekst.size())
            return false;
        if ((fra / blok) % 10 == 9)
            std::fprintf(stderr, "  %lld af %lld spil lavet\n", fra + n, antal);
    }
    return pgnFil.flush() && QFile(QDir(rod).filePath(".faerdig")).open(QIODevice::WriteOnly);
}

// A root of `gange` copies of every game of `fra`, each copy under its own
// name (the game's number in the opening field), and its PGN file as many
// times over.
bool gentagRod(const QString& fra, const QString& til, int gange)
{
    const QStringList filer = database::spilfiler(fra);
    for (int g = 0; g < gange; ++g)
        for (const QString& sti : filer) {
            QString ny = sti;
            ny.replace(QStringLiteral("_Parti "), QStringLiteral("_Parti %1-").arg(g));
            const QString fuld = QDir(til).filePath(ny);
            QDir().mkpath(QFileInfo(fuld).absolutePath());
            if (!QFile::copy(QDir(fra).filePath(sti), fuld))
                return false;
        }
    QFile ind(QDir(fra).filePath("alle.pgn"));
    QFile ud(QDir(til).filePath("alle.pgn"));
    if (!ind.open(QIODevice::ReadOnly) || !ud.open(QIODevice::WriteOnly))
        return false;
    const QByteArray alt = ind.readAll();
    for (int g = 0; g < gange; ++g)
        if (ud.write(alt) != alt.size())
            return false;
    return ud.flush() && QFile(QDir(til).filePath(".faerdig")).open(QIODevice::WriteOnly);
}

double koer(const QString& program, const QStringList& argumenter, QByteArray* ud = nullptr)
{
    QProcess p;
    if (!ud)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, argumenter);
    p.waitForFinished(-1);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (ud)
        *ud = p.readAllStandardOutput();
    return ms;
}

qint64 rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 antal = argc > 1 ? atoll(argv[1]) : 100000;
    const QString pgnExtract = findPgnExtract();
    if (pgnExtract.isEmpty()) {
        std::fprintf(stderr, "pgn-extract findes ikke; kør scripts/install-deps\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString rod = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("rod-%1").arg(antal))
                                 : tmp.filePath("rod");
    if (!QFileInfo::exists(QDir(rod).filePath(".faerdig"))) {
        QDir(rod).removeRecursively();
        QDir().mkpath(rod);
        QElapsedTimer t;
        t.start();
        // Making a game costs the rules a few milliseconds; a million are
        // the first hundred thousand, each under ten names, when asked.
        const QString grundRod = QFileInfo(rod).absolutePath() + QStringLiteral("/rod-100000");
        const bool gentag = antal > 100000 && antal % 100000 == 0 && qEnvironmentVariableIsSet("BENCH_GENTAG")
                            && QFileInfo::exists(grundRod + QStringLiteral("/.faerdig"));
        if (gentag ? !gentagRod(grundRod, rod, int(antal / 100000)) : !lavRod(rod, antal)) {
            std::fprintf(stderr, "Kan ikke skrive i %s\n", qPrintable(rod));
            return 2;
        }
        std::printf("%lld spil lavet på %.0f s\n", antal, double(t.elapsed()) / 1000);
    }
    qint64 filStoerrelse = 0;
    for (const QString& sti : database::spilfiler(rod))
        filStoerrelse += QFileInfo(QDir(rod).filePath(sti)).size();
    const QString pgnFil = QDir(rod).filePath("alle.pgn");

    const bool kunSoegning = argc > 3 && QByteArray(argv[3]) == "soegning";
    // Building from nothing, against pgn-extract reading every game.
    QElapsedTimer t;
    if (!kunSoegning) {
        QDir(QDir(rod).filePath("Database")).removeRecursively();
        t.start();
        qsizetype iIndeks = 0;
        {
            database::TIndeks indeks(rod);
            if (!indeks.aabn())
                return 2;
            const database::TIndeks::TOpdatering u = indeks.opdater();
            iIndeks = indeks.spil().size();
            if (u.fejl || !u.ulaeselige.isEmpty())
                std::printf("ADVARSEL: %lld filer kunne ikke læses\n", qint64(u.ulaeselige.size()));
        }
        const double byg = double(t.nsecsElapsed()) / 1e6;
        const double grundByg = koer(pgnExtract, {"-s", "-o", "/dev/null", pgnFil});
        std::printf("Opbygning:   %9.0f ms  %8.0f spil/s   pgn-extract: %9.0f ms   %.2f x  (mål: højst 3 x)\n", byg,
                    double(iIndeks) / byg * 1000, grundByg, byg / grundByg);
    }

    const qint64 rssFoer = rssKb();
    database::TIndeks indeks(rod);
    t.restart();
    indeks.aabn();
    const double aabn = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    indeks.opdater();
    const double tjek = double(t.nsecsElapsed()) / 1e6;
    const database::TSpilsamling spil = indeks.spil();
    std::printf("Åbning:      %9.0f ms  (%lld spil); opdatering uden ændringer: %.0f ms\n", aabn, qint64(spil.size()),
                tjek);
    std::printf("Hukommelse:  %9.0f MB med databasen åben (%.0f MB i alt)\n", double(rssKb() - rssFoer) / 1024,
                double(rssKb()) / 1024);
    const qint64 indeksStoerrelse = QFileInfo(indeks.fil()).size();
    std::printf("Størrelse:   %9.1f MB indeks, %.1f MB spilfiler: %.2f x  (mål: højst 1 x)\n",
                double(indeksStoerrelse) / 1e6, double(filStoerrelse) / 1e6,
                double(indeksStoerrelse) / double(filStoerrelse));

    // The book line: from the start, the most played half-move each time.
    database::THurtigbraet b;
    std::vector<std::pair<int, database::THurtigbraet>> stillinger{{0, b}};
    for (int ply = 1; ply <= 20; ++ply) {
        const QList<database::TTraekTal> tal = database::trae(spil, b);
        if (tal.isEmpty())
            break;
        b.udfoer(tal.first().traek);
        if (ply == 10 || ply == 20)
            stillinger.push_back({ply, b});
    }
    bool over = false;
    for (const auto& [ply, s] : stillinger) {
        database::TSvar svar;
        const double ms = maal([&] { svar = database::soeg(spil, s); });
        over = over || ms > 100;
        std::printf("Træet efter %2d halvtræk: %7.1f ms  (%lld spil, %lld træk)  (mål: højst 100 ms)\n", ply, ms,
                    qint64(svar.fund.size()), qint64(svar.trae.size()));
    }

    // A position 30 half-moves deep in one game.
    const database::TIndeksSpil* valgt = nullptr;
    for (const database::TIndeksSpil& s : spil)
        if (s.traek.size() >= 60 && !s.fraOpstilling()) {
            valgt = &s;
            break;
        }
    if (valgt) {
        database::THurtigbraet dyb;
        for (int i = 0; i < 30; ++i)
            dyb.udfoer(valgt->traek[i]);
        // As the converter's "find" and the window ask it.
        qsizetype fundne = 0;
        const double ms = maal([&] { fundne = database::soeg(spil, dyb).fund.size(); });
        QTemporaryDir kriterier;
        QFile k(kriterier.filePath("fen.txt"));
        k.open(QIODevice::WriteOnly);
        k.write(QStringLiteral("FENPattern \"%1\"\n").arg(dyb.tekst().section(u' ', 0, 0)).toUtf8());
        k.close();
        // pgn-extract takes minutes at a million games; the searches alone
        // leave it out.
        const double grund = kunSoegning ? 0 : maal([&] {
            koer(pgnExtract, {"-t", k.fileName(), "-s", "-o", kriterier.filePath("ud.pgn"), pgnFil});
        }, 3);
        QFile fundet(kriterier.filePath("ud.pgn"));
        fundet.open(QIODevice::ReadOnly);
        const qsizetype iPgnExtract = fundet.readAll().count("[Event ");
        std::printf("Find 30 halvtræk inde: %7.1f ms  (%lld spil)   pgn-extract FENPattern: %.0f ms (%lld spil)   %.3f x  "
                    "(mål: højst 2 s)\n",
                    ms, qint64(fundne), grund, qint64(iPgnExtract), ms / grund);
        over = over || ms > 2000;
    }

    // One game saved, and taken out again, five times: the index alone,
    // then on its thread with a window holding the list.
    const QString gemt = QStringLiteral("Skakspil/2000/2026_Ny_Spiller_Gemt_10.txt");
    const auto gemFemGange = [&rod, &gemt](const std::function<void(const QString&)>& tagInd) {
        std::vector<double> tider;
        for (int i = 0; i < 5; ++i) {
            TTekstfil::ny({QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 3. Lf1-b5")}).skriv(QDir(rod).filePath(gemt));
            QElapsedTimer et;
            et.start();
            tagInd(gemt);
            tider.push_back(double(et.nsecsElapsed()) / 1e6);
            QFile::remove(QDir(rod).filePath(gemt));
            tagInd(gemt);
        }
        return median(tider);
    };
    std::printf("Et gemt spil i indekset alene: %.1f ms\n",
                gemFemGange([&indeks](const QString& sti) { indeks.opdaterFil(sti); }));
    {
        database::TDatabase db(rod);
        QEventLoop loekke;
        QObject::connect(&db, &database::TDatabase::faerdig, &loekke, &QEventLoop::quit);
        db.opdater();
        loekke.exec();
        const database::TSpilsamling holdt = db.spil();
        const double ms = gemFemGange([&](const QString& sti) {
            db.filAendret(sti);
            loekke.exec();
        });
        std::printf("Et gemt spil i databasen: %.1f ms  (mål: højst 50 ms; listen holdt: %lld spil)\n", ms,
                    qint64(holdt.size()));
        over = over || ms > 50;
    }
    return over ? 1 : 0;
}
