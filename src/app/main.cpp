#include "app/eneinstans.h"
#include "app/opstart.h"
#include "hovedvindue/mainform.h"
#include "platform/kommandolinje.h"
#include "platform/mapper.h"
#include "vinduer/tapplikation.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    // The command line is read before the application exists: help and
    // version need no display, and load neither the windows nor the browser.
    QStringList argumenter;
    for (int i = 0; i < argc; ++i)
        argumenter.append(QString::fromLocal8Bit(argv[i]));
    const platform::TKommandolinje k = platform::tolkKommandolinje(argumenter);
    if (k.afslut) {
        std::fputs(k.tekst.toLocal8Bit().constData(), k.fejl ? stderr : stdout);
        return k.kode;
    }

    TApplikation::forberedProces();
    TApplikation app(argc, argv);
    // One program per data root: a later start gives its file to the one
    // running and ends.
    TEneInstans ene(platform::datamapper().programDir);
    if (ene.overgivTilKoerende(k.fil))
        return 0;
    opretVinduer();
    if (!mainform)
        return 1;
    mainform->show();
    ene.lyt();
    QObject::connect(&ene, &TEneInstans::filOensket, mainform, [](const QString& fil) {
        if (mainform->isMinimized())
            mainform->showNormal();
        mainform->raise();
        mainform->activateWindow();
        if (!fil.isEmpty())
            mainform->aabnFil(fil);
    });
    if (!k.fil.isEmpty()) {
        // Opened once the window shows, so its messages have a window.
        const QString fil = k.fil;
        QTimer::singleShot(0, mainform, [fil] { mainform->aabnFil(fil); });
    }
    return app.exec();
}
