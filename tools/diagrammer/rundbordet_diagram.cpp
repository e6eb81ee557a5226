// Paints the diagrams of the information pages with the program's own board:
// rundbordet-diagram LIST FOLDER writes FOLDER/<name>.png for every position
// of LIST. Run offscreen; QT_SCALE_FACTOR sets the sharpness.
#include "braetvisning/tgrundelement.h"
#include "main/spil.h"
#include "vinduer/tbilledliste.h"
#include "platform/tekstfil.h"
#include "diagramliste.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace {

// Board widget built without a parent; it is never shown, only grabbed as an image.
class TDiagramBraet : public TGrundElement
{
public:
    TDiagramBraet()
        : TGrundElement(nullptr, nullptr)
    {
    }
    // Each call replaces the game's start position with the pieces in placering and repaints, so
    // no pieces carry over from the previous diagram.
    void stil(const QString& placering)
    {
        TStilling tom;
        tom.rydBraet();
        fen::TFen f;
        // The squares are copied from a cleared position, so any square the list does not name
        // stays empty.
        f.felter = tom.skakF;
        // For each square that gennemgaa reports, the callback writes its colour and piece type at
        // x, y.
        diagramliste::gennemgaa(placering, [&f](int x, int y, TSynsvinkel farve, QChar type) {
            f.felter[size_t(feltIndex(x, y))].brikfarve = farve;
            f.felter[size_t(feltIndex(x, y))].briktype = type;
        });
        spil()->saetStart(f);
        update();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Exit code 2 means wrong usage; 1 means a read, parse or write failure below.
    if (argc != 3) {
        std::fprintf(stderr, "Brug: rundbordet-diagram LISTE MAPPE\n");
        return 2;
    }
    const QString liste = QString::fromLocal8Bit(argv[1]);
    const QString mappe = QString::fromLocal8Bit(argv[2]);
    TTekstfil fil;
    QString grund;
    if (!TTekstfil::laes(liste, fil, &grund)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(liste), qPrintable(grund));
        return 1;
    }
    QList<diagramliste::TDiagram> diagrammer;
    if (!diagramliste::laes(fil.linjer, diagrammer, &grund)) {
        std::fprintf(stderr, "%s, %s: ikke en stilling\n", qPrintable(liste), qPrintable(grund));
        return 1;
    }
    QStringList filer;
    // Twelve resource names with two zero-padded digits, e.g. i = 3 gives :/brikker/type1/03.svg.
    for (int i = 0; i < 12; ++i)
        filer.append(QStringLiteral(":/brikker/type1/%1.svg").arg(i, 2, 10, QLatin1Char('0')));
    TBilledliste brikker(QStringLiteral("brikker"), QSize(25, 25), filer, nullptr);
    QDir().mkpath(mappe);
    TDiagramBraet braet;
    braet.setBriklist(&brikker);
    for (const auto& d : diagrammer) {
        braet.stil(d.placering);
        const QString sti = QDir(mappe).filePath(d.navn + QStringLiteral(".png"));
        // The first save that fails ends the run with code 1, keeping the files already written.
        if (!braet.grab().save(sti)) {
            std::fprintf(stderr, "%s kunne ikke skrives\n", qPrintable(sti));
            return 1;
        }
    }
    // The cast makes the size match %lld whatever the list's size type is.
    std::printf("%lld diagrammer skrevet til %s\n", static_cast<long long>(diagrammer.size()), qPrintable(mappe));
    return 0;
}
