/*
 * Reads the command line into a TKommandolinje and never exits or prints itself. Help and version
 * give their text with afslut set, wrong use gives code 2 and a message that points at --hjaelp,
 * and otherwise the single optional file is kept for main.
 */
#include "platform/kommandolinje.h"

#include <QCommandLineParser>

namespace platform {

QString programVersion()
{
    // The macro comes from the build; the program cannot compile without it.
    return QStringLiteral(RUNDBORDET_VERSION);
}

TKommandolinje tolkKommandolinje(const QStringList& argumenter)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Rundbordet – skakbræt og notationsblok."));
    // Qt's own help and version options print English and exit from inside
    // the parser; the program's own say it in Danish and let main decide.
    const QCommandLineOption hjaelp({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("hjaelp")},
                                    QStringLiteral("Vis denne hjælp og afslut."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Vis programmets version og afslut."));
    p.addOption(hjaelp);
    p.addOption(version);
    p.addPositionalArgument(QStringLiteral("FIL"),
                            QStringLiteral("Et spil (.txt), en stilling (.rec) eller en PGN-fil (.pgn) at åbne."),
                            QStringLiteral("[FIL]"));

    TKommandolinje k;
    // Fills the captured k and returns a copy, so every kind of wrong use ends with the same
    // message shape and code.
    const auto forkert = [&](const QString& besked) {
        k.afslut = true;
        k.fejl = true;
        k.kode = 2;
        k.tekst = QStringLiteral("rundbordet: %1\nSkriv \"rundbordet --hjaelp\" for at se, hvordan programmet bruges.\n")
                      .arg(besked);
        return k;
    };
    // QCommandLineParser skips the first element as the program name, so an empty list is given
    // one and parsing still runs.
    if (!p.parse(argumenter.isEmpty() ? QStringList{QStringLiteral("rundbordet")} : argumenter)) {
        const QStringList ukendte = p.unknownOptionNames();
        // An unknown option is named in Danish; any other parse error, such as a missing value,
        // uses the parser's own text.
        return forkert(ukendte.isEmpty() ? p.errorText()
                                         : QStringLiteral("ukendt tilvalg \"%1\".").arg(ukendte.first()));
    }
    // Help is checked before version, so when both are given only the help is shown.
    if (p.isSet(hjaelp)) {
        k.afslut = true;
        k.tekst = QStringLiteral(
                      "Brug: rundbordet [--hjaelp] [--version] [FIL]\n\n"
                      "Rundbordet – skakbræt og notationsblok.\n\n"
                      "  FIL            et spil (.txt), en stilling (.rec) eller en PGN-fil (.pgn),\n"
                      "                 der åbnes, som når det hentes i programmet; har en PGN-fil\n"
                      "                 flere spil, vælger du et af dem\n"
                      "  -h, --hjaelp   vis denne hjælp og afslut (også --help)\n"
                      "  -v, --version  vis programmets version og afslut\n\n"
                      "Data gemmes i ~/Rundbordetmappe, eller i mappen i miljøvariablen RUNDBORDETMAPPE.\n");
        return k;
    }
    if (p.isSet(version)) {
        k.afslut = true;
        k.tekst = QStringLiteral("Rundbordet %1\n").arg(programVersion());
        return k;
    }
    const QStringList filer = p.positionalArguments();
    // More than one file is wrong use; "a.pgn b.pgn" gives "(fik 2)".
    if (filer.size() > 1)
        return forkert(QStringLiteral("der kan kun åbnes én fil ad gangen (fik %1).").arg(filer.size()));
    if (!filer.isEmpty())
        k.fil = filer.first();
    return k;
}

} // namespace platform
