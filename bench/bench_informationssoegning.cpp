// Times the information search over 2,000 generated pages of about 20 KB
// against `grep -rliw WORD DIR` in the same run, on the same (warm) folder.
// Usage: bench_informationssoegning [folder] [number of pages]
#include "maaling.h"
#include "sider/sidesoegning.h"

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

const char* const ord[] = {"skak", "konge", "dronning", "tårnet", "løberen", "springeren", "bonden", "rokade",
                           "brættet", "feltet", "trækket", "angreb", "forsvar", "åbningen", "slutspillet", "mat",
                           "remis", "centrum", "udvikling", "fribonde", "opposition", "kombination", "offer",
                           "gaffel", "binding", "stilling", "plan", "tempo", "Æbletræet", "øvelse"};

void lavSider(const QString& mappe, int antal)
{
    QRandomGenerator tilfaeldig(1984);
    QDir().mkpath(mappe);
    for (int i = 0; i < antal; ++i) {
        QByteArray side = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Side</title>"
                          "<link rel=\"stylesheet\" href=\"Design%20og%20funktioner/stil.css\"></head><body>\n";
        while (side.size() < 20000) {
            side += "<p>";
            for (int j = 0; j < 40; ++j) {
                side += ord[tilfaeldig.bounded(30)];
                side += j % 9 == 8 ? ". " : " ";
            }
            side += "</p>\n";
        }
        // One page in ten names the piece looked for; many more hold it only
        // inside longer words, which must not count.
        if (i % 10 == 0)
            side += "<p>Her står en Springer.</p>\n";
        side += "</body></html>\n";
        QFile f(QStringLiteral("%1/side%2.html").arg(mappe).arg(i, 4, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
        f.write(side);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString mappe = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path() + "/tekstfiler";
    const int antal = argc > 2 ? atoi(argv[2]) : 2000;
    if (!QDir(mappe).exists() || QDir(mappe).isEmpty()) {
        std::printf("Lægger %d sider ud i %s ...\n", antal, qPrintable(mappe));
        lavSider(mappe, antal);
    }
    const QString soegeord = QStringLiteral("springer");

    int grepFundet = 0;
    const auto grundlinje = [&] {
        QProcess p;
        p.start("grep", {"-rliw", soegeord, mappe});
        p.waitForFinished(-1);
        grepFundet = int(p.readAllStandardOutput().count('\n'));
    };
    grundlinje();  // warm the cache for everyone

    int fundet = 0;
    const double tGrep = maal(grundlinje);
    const double tSoeg = maal([&] { fundet = int(sidesoegning::soeg(mappe, soegeord).sider.size()); });
    std::printf("grep -rliw:           %8.1f ms  %d sider\n", tGrep, grepFundet);
    std::printf("informationssøgning:  %8.1f ms  %d sider  (%.2f x)\n", tSoeg, fundet, tSoeg / tGrep);
    return fundet == grepFundet ? 0 : 1;
}
