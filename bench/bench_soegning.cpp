// Times the game searches over 100,000 game files in century folders against
// `find DIR -name '*.txt' | grep -ic TEXT` in the same run, on the same
// (warm) file tree. Usage: bench_soegning [folder] [number of files]
#include "maaling.h"
#include "main/spilsoegning.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The draws in lavTrae use bounded(22), bounded(12) and bounded(4), which match the sizes of these
// three arrays. Adding or removing an entry means changing that count too. Names with letters
// outside ASCII are read as UTF-8.
const char* const fornavne[] = {"Larsen", "Hansen", "Nielsen", "Andersen", "Pedersen", "Jensen", "Kristensen",
                                "Sørensen", "Rasmussen", "Jørgensen", "Petersen", "Madsen", "Kasparov", "Karpov",
                                "Tal", "Fischer", "Spassky", "Carlsen", "Anand", "Kramnik", "Ølgaard", "Åberg"};
const char* const aabninger[] = {"Siciliansk", "Fransk", "Spansk", "Italiensk", "Caro-Kann", "Skandinavisk",
                                 "Engelsk", "Hollandsk", "Kongeindisk", "Dronninggambit", "Ukendt", "Reti"};
const char* const koder[] = {"10", "01", "00", "Ukendt"};

void lavTrae(const QString& rod, int antal)
{
    // A fixed seed gives the same tree on every run, so the timings and counts can be compared
    // between runs.
    QRandomGenerator tilfaeldig(1972);
    const QString aarhundreder[] = {"1600", "1700", "1800", "1900", "2000", "Ukendt"};
    for (const QString& a : aarhundreder)
        QDir().mkpath(rod + "/Skakspil/" + a);
    for (int i = 0; i < antal; ++i) {
        const int c = int(tilfaeldig.bounded(100));
        // c runs 0–99, so the folders get about 2 %, 3 %, 10 %, 40 %, 40 % and 5 % of the files.
        const QString mappe = c < 2 ? "1600" : c < 5 ? "1700" : c < 15 ? "1800" : c < 55 ? "1900" : c < 95 ? "2000" : "Ukendt";
        // For the folder "1800", left(2) is 18, so the year is 1800 plus 0–99, i.e. 1800–1899.
        // "Ukendt" gets 0000.
        const QString aar = mappe == "Ukendt" ? "0000" : QString::number(mappe.left(2).toInt() * 100 + int(tilfaeldig.bounded(100)));
        const QString navn = QStringLiteral("%1_%2_%3_%4_%5_%6.txt")
                                 .arg(aar, QString::fromUtf8(fornavne[tilfaeldig.bounded(22)]),
                                      QString::fromUtf8(fornavne[tilfaeldig.bounded(22)]),
                                      QString::fromUtf8(aabninger[tilfaeldig.bounded(12)]),
                                      QString::fromLatin1(koder[tilfaeldig.bounded(4)]))
                                 .arg(i);
        // The sixth part keeps the names apart; it is the kind of name a
        // second game of the same players and year would get by hand.
        QFile f(rod + "/Skakspil/" + mappe + "/" + navn);
        f.open(QIODevice::WriteOnly);
        f.write("1. e2-e4, e7-e5\r\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString rod = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    const int antal = argc > 2 ? atoi(argv[2]) : 100000;
    // The tree is made only when no Skakspil folder exists yet. An existing one is reused as it
    // stands, whatever count is given.
    if (!QDir(rod + "/Skakspil").exists()) {
        std::printf("Lægger %d spilfiler ud i %s ...\n", antal, qPrintable(rod));
        lavTrae(rod, antal);
    }
    const QString spil = rod + "/Skakspil";
    const QString tekst = "larsen";

    const auto grundlinje = [&] {
        QProcess p;
        // grep -ic counts the found paths that contain the text, ignoring case, so "larsen" also
        // matches the name "Larsen".
        p.start("sh", {"-c", QStringLiteral("find '%1' -name '*.txt' | grep -ic %2").arg(spil, tekst)});
        p.waitForFinished(-1);
    };
    // This run is not timed. It only reads the tree once, so every timed search starts from the
    // same warm cache.
    grundlinje();  // warm the cache for everyone

    int fundet = 0;
    const double tFind = maal(grundlinje);
    const double tNormal = maal([&] {
        fundet = int(spilsoegning::normalSoegning(spilsoegning::gennemgaa(spil, ".txt"), tekst).filer.size());
    });
    int side = 2;
    const double tPraecision = maal([&] {
        // This is set again inside the lambda, so each timed run is started with 2.
        side = 2;
        fundet = int(spilsoegning::praecisionsSoegning(spilsoegning::gennemgaa(spil, ".txt"), tekst, side, 3).filer.size());
    });
    std::printf("find | grep -ic:      %8.1f ms\n", tFind);
    std::printf("normal søgning:       %8.1f ms  (%.2f x)\n", tNormal, tNormal / tFind);
    // fundet holds the precision search's count, because it ran last and overwrote the normal
    // search's result.
    std::printf("præcisionssøgning:    %8.1f ms  (%.2f x)  %d spil\n", tPraecision, tPraecision / tFind, fundet);
    return 0;
}
