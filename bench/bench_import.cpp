// Times the import of a PGN file of 10,000 games into the game folders
// (`rundbordet-konverter spil`) against `pgn-extract -#1` (one file per game,
// every move checked) on the same file, in the same run. The file is made
// here: games of legal moves with the tags, clock comments, glyphs and
// comments that club and website files carry, and players, years and openings
// drawn from small pools, so that many games share a file name, as games of
// one club do.
// Usage: bench_import [number of games] [runs] [PGN file to keep]; exits 1 when the import takes
// more than three times the baseline.
#include "maaling.h"
#include "board/pgn.h"
#include "board/stilling.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char* const spillere[] = {"Larsen, Bent", "Hansen, Curt", "Nielsen, Peter Heine", "Andersen, Mads",
                                "Pedersen, Jens", "Jensen, Ole", "Kristensen, Bjarke", "Sørensen, Jakob",
                                "Rasmussen, Allan", "Jørgensen, Lars", "Petersen, Kim", "Madsen, Søren",
                                "Ølgaard, Åse", "Berg, Ærø", "Carlsen, Magnus", "Hammer, Jon Ludvig",
                                "Schandorff, Lars", "Glud, Jakob Vang", "Haubro, Mikkel", "Skytte, Rasmus"};
const char* const aabninger[] = {"Sicilian Defense", "French Defense", "Ruy Lopez", "Italian Game",
                                 "Caro-Kann Defense", "Scandinavian Defense", "English Opening", "Dutch Defense",
                                 "King's Indian Defense", "Queen's Gambit Declined", "Reti Opening", "Pirc Defense"};
const char* const begivenheder[] = {"Danmarksturneringen", "Skakligaen", "Politiken Cup", "Klubmesterskab",
                                    "Rated Blitz game", "Live Chess"};

// A legal half-move, drawn with a preference for captures and checks, as
// played games have more of them than a uniform draw gives.
TTraek vaelg(TStilling& s, const QList<TTraek>& traek, QRandomGenerator& r)
{
    for (int forsoeg = 0; forsoeg < 3; ++forsoeg) {
        const TTraek& t = traek[int(r.bounded(qsizetype(traek.size())))];
        const bool slag = s.skakF[(t.tilX - 1) * 8 + (t.tilY - 1)].briktype != u' ';
        if (slag || forsoeg == 2 || r.bounded(3) == 0)
            return t;
    }
    return traek.first();
}

QString lavParti(QRandomGenerator& r, int nummer)
{
    TStilling s;
    QList<pgn::TPgnTraek> traek;
    const int laengde = 30 + int(r.bounded(110));
    const bool ure = r.bounded(3) == 0;
    int sekunder[2] = {300, 300};
    for (int i = 0; i < laengde; ++i) {
        const QList<TTraek> mulige = s.lovligeTraek();
        if (mulige.isEmpty())
            break;
        const TTraek t = vaelg(s, mulige, r);
        pgn::TPgnTraek p;
        p.san = s.san(t);
        if (!s.udfoer(t))
            break;
        if (ure) {
            int& tid = sekunder[i % 2];
            tid = qMax(1, tid - int(r.bounded(12)));
            p.kommentarer << QStringLiteral("[%clk 0:%1:%2]")
                                 .arg(tid / 60, 2, 10, QChar(u'0'))
                                 .arg(tid % 60, 2, 10, QChar(u'0'));
        } else if (r.bounded(40) == 0) {
            p.kommentarer << QStringLiteral("Her var et bedre træk muligt.");
        }
        if (r.bounded(50) == 0)
            p.maerker = r.bounded(2) ? QStringLiteral("!") : QStringLiteral("?");
        traek << p;
    }
    const char* const resultater[] = {"1-0", "0-1", "1/2-1/2"};
    const QString resultat = QString::fromLatin1(resultater[r.bounded(3)]);
    const int aar = 2015 + int(r.bounded(10));
    const int hvid = int(r.bounded(20));
    int sort = int(r.bounded(19));
    if (sort >= hvid)
        ++sort;
    QList<QPair<QString, QString>> tags{
        {"Event", QString::fromUtf8(begivenheder[r.bounded(6)])},
        {"Site", "København DEN"},
        {"Date", QStringLiteral("%1.%2.%3").arg(aar).arg(1 + r.bounded(12), 2, 10, QChar(u'0')).arg(1 + r.bounded(28), 2, 10, QChar(u'0'))},
        {"Round", QString::number(1 + nummer % 9)},
        {"White", QString::fromUtf8(spillere[hvid])},
        {"Black", QString::fromUtf8(spillere[sort])},
        {"Result", resultat},
        {"WhiteElo", QString::number(1500 + r.bounded(1200))},
        {"BlackElo", QString::number(1500 + r.bounded(1200))},
        {"ECO", QStringLiteral("%1%2").arg(QChar(u'A' + r.bounded(5))).arg(r.bounded(100), 2, 10, QChar(u'0'))},
        {"Opening", QString::fromUtf8(aabninger[r.bounded(12)])},
        {"TimeControl", ure ? "300+3" : "5400+30"},
        {"Termination", "Normal"},
    };
    return pgn::skriv(tags, QString(), traek, false, resultat);
}

int antalFiler(const QString& mappe)
{
    int n = 0;
    QDirIterator it(mappe, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int antal = argc > 1 ? atoi(argv[1]) : 10000;
    const int gange = argc > 2 ? qMax(1, atoi(argv[2])) : 3;

    const QString pgnExtract = findPgnExtract();
    if (pgnExtract.isEmpty()) {
        std::fprintf(stderr, "pgn-extract findes ikke; kør scripts/install-deps\n");
        return 2;
    }
    const QString konverter = QStringLiteral(RUNDBORDET_KONVERTER);

    QTemporaryDir tmp;
    // A file named on the command line is made once and used again.
    const QString fil = argc > 3 ? QString::fromLocal8Bit(argv[3]) : tmp.filePath("spil.pgn");
    if (!QFileInfo::exists(fil)) {
        QRandomGenerator r(2026);
        QString alt;
        for (int i = 0; i < antal; ++i)
            alt += lavParti(r, i);
        QFile f(fil);
        if (!f.open(QIODevice::WriteOnly) || f.write(alt.toUtf8()) < 0) {
            std::fprintf(stderr, "Kan ikke skrive %s\n", qPrintable(fil));
            return 2;
        }
        std::printf("%d spil, %.1f MB\n", antal, double(f.size()) / 1e6);
    }

    // Each run starts in an empty folder; the folder is emptied outside the
    // timing.
    int runde = 0;
    QString sidsteMappe;
    const auto koer = [&](const QString& program, const QStringList& argumenter, bool iMappe) {
        sidsteMappe = tmp.filePath(QStringLiteral("ud%1").arg(runde++));
        QDir().mkpath(sidsteMappe);
        QProcess p;
        p.setWorkingDirectory(sidsteMappe);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        QStringList a = argumenter;
        if (iMappe)
            a = QStringList{"spil", "-d", sidsteMappe} + argumenter;
        QElapsedTimer t;
        t.start();
        p.start(program, a);
        p.waitForFinished(-1);
        return double(t.nsecsElapsed()) / 1e6;
    };

    std::vector<double> grund, vores;
    int filerGrund = 0, filerVores = 0;
    for (int i = 0; i < gange; ++i) {
        grund.push_back(koer(pgnExtract, {"-#1", "-s", fil}, false));
        filerGrund = antalFiler(sidsteMappe);
        QDir(sidsteMappe).removeRecursively();
        vores.push_back(koer(konverter, {fil}, true));
        filerVores = antalFiler(sidsteMappe);
        QDir(sidsteMappe).removeRecursively();
    }
    const double g = median(grund);
    const double v = median(vores);
    std::printf("pgn-extract -#1:          %8.1f ms  (%d filer)\n", g, filerGrund);
    std::printf("rundbordet-konverter spil: %8.1f ms  (%d filer)  %.2f x  (mål: højst 3 x)\n", v, filerVores, v / g);
    if (filerVores != antal)
        std::printf("ADVARSEL: %d spil gav %d filer\n", antal, filerVores);
    return v <= 3 * g ? 0 : 1;
}
