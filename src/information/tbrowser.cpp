#include "information/tbrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// Where the library is: beside the program (the build tree), one folder up
// (the build tree's tests and tools), or in the library folder of the
// prefix the program is installed under.
QStringList steder()
{
    const QString programmappe = QCoreApplication::applicationDirPath();
    return {programmappe, programmappe + QStringLiteral("/.."),
            programmappe + QStringLiteral("/../") + QStringLiteral(RUNDBORDET_LIBMAPPE) + QStringLiteral("/rundbordet")};
}

} // namespace

TBrowser* lavBrowser(QWidget* ejer, const TBrowser::TVaert& vaert, QString* fejl)
{
    static TLavBrowser lav = nullptr;
    static QString grund;
    if (!lav && grund.isEmpty()) {
        QString fil;
        for (const QString& mappe : steder()) {
            const QString kandidat = QDir::cleanPath(mappe + QStringLiteral("/rundbordet-browser.so"));
            if (QFileInfo(kandidat).isFile()) {
                fil = kandidat;
                break;
            }
        }
        if (fil.isEmpty()) {
            grund = QStringLiteral("Browserens bibliotek \"rundbordet-browser.so\" findes ikke ved programmet.");
        } else {
            // The library stays loaded for the rest of the run: the web
            // engine cannot be unloaded and started again.
            QLibrary bibliotek(fil);
            bibliotek.setLoadHints(QLibrary::PreventUnloadHint);
            lav = reinterpret_cast<TLavBrowser>(bibliotek.resolve(lavBrowserNavn));
            if (!lav)
                grund = QStringLiteral("Browserens bibliotek kunne ikke indlæses: %1").arg(bibliotek.errorString());
        }
    }
    if (!lav) {
        if (fejl)
            *fejl = grund;
        return nullptr;
    }
    return lav(ejer, vaert);
}
