/*
 * Builds the program's windows at start-up and takes them down again. opretVinduer selects the
 * style, makes the user folders, starts a background cleanup, then creates the main window and the
 * dialogs as its children and wires their signals. Each window is also kept in a list of guarded
 * pointers, which vinduer hands out in creation order. fjernVinduer deletes the main window and so
 * its children, then nulls every global window pointer.
 */
#include "app/opstart.h"

#include "database/database.h"

#include "platform/filer.h"
#include "platform/mapper.h"

#include "dialogs/taboutbox.h"
#include "dialogs/teditform.h"
#include "dialogs/tforvandlingsform.h"
#include "dialogs/tgemhentform.h"
#include "dialogs/tintervalform.h"
#include "dialogs/trenameform.h"
#include "dialogs/tspmform.h"
#include "information/tinfoform.h"
#include "information/turlform.h"
#include "hovedvindue/mainform.h"
#include "vinduer/beskeder.h"
#include "vinduer/stilarter.h"
#include "vinduer/tbilledliste.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QThreadPool>

namespace {
QList<QPointer<QWidget>> g_vinduer;
}

void opretVinduer()
{
    if (!platform::saetStil(QStringLiteral("Sky")))
        platform::visBesked(QStringLiteral("Programdesignet \"Sky\" kunne ikke vælges."));

    // With this off, closing the last visible window does not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    // Each call starts with an empty list, so creating the windows again after fjernVinduer does
    // not keep stale entries.
    g_vinduer.clear();
    // The folders come first: without them the program cannot work, and the
    // window is made only when they are there.
    const platform::TDatamapper mapper = platform::datamapper();
    QString mappe, grund;
    if (!platform::opretBrugermapper(mapper, &mappe, &grund)) {
        // The folder failure leaves no main window, so callers can test mainform for null.
        mainform = nullptr;
        platform::visBesked(QStringLiteral("Programmets mappe \"%1\" kunne ikke oprettes.\n\n%2\n\n"
                                           "Rundbordet kan ikke arbejde uden den og lukker nu.")
                                .arg(QDir::toNativeSeparators(mappe), grund));
        return;
    }
    // What writes a crash interrupted left behind goes, beside the start:
    // a large data root takes a while to walk.
    QThreadPool::globalInstance()->start([rod = mapper.programDir] { platform::fjernEfterladteFiler(rod); });
    mainform = new Tmainform(mapper);
    g_vinduer.append(mainform);
    // Every dialog gets mainform as its parent, which is why fjernVinduer only has to delete
    // mainform.
    g_vinduer.append(AboutBox = new TAboutBox(mainform));
    g_vinduer.append(hvidform = new Thvidform(mainform));
    g_vinduer.append(sortform = new Tsortform(mainform));
    g_vinduer.append(gemhentform = new Tgemhentform(mainform));
    g_vinduer.append(spmForm = new TspmForm(mainform));
    g_vinduer.append(editform = new Teditform(mainform));
    g_vinduer.append(urlform = new Turlform(mainform));
    g_vinduer.append(infoform = new Tinfoform(mainform));
    // infoform is the context object, so the connection ends when the info window is destroyed;
    // the flag chooses the chess or the general information page.
    QObject::connect(mainform, &Tmainform::informationOensket, infoform, [](const QString& emne, bool skak) {
        if (skak)
            infoform->InformationSkak(emne);
        else
            infoform->Information(emne);
    });
    g_vinduer.append(renameform = new Trenameform(mainform));
    // Files renamed or deleted in the file dialog leave the database at once.
    QObject::connect(gemhentform, &Tgemhentform::filAendret, mainform->database(), &database::TDatabase::filAendret);
    // The interval dialog opens with the main window's current autoplay interval, and its choice
    // is written back through saetAutospilInterval.
    g_vinduer.append(intervalForm = new TintervalForm(mainform, mainform->autospilInterval()));
    QObject::connect(intervalForm, &TintervalForm::intervalValgt, mainform, &Tmainform::saetAutospilInterval);
    // Both piece forms show the main window's standard piece images.
    hvidform->saetBilleder(mainform->standardBriklist());
    sortform->saetBilleder(mainform->standardBriklist());
}

QList<QWidget*> vinduer()
{
    QList<QWidget*> ud;
    // A QPointer reads as null once its window is gone, so the list may hold null entries but
    // keeps its order.
    for (const auto& v : g_vinduer)
        ud.append(v.data());
    return ud;
}

void fjernVinduer()
{
    // Qt deletes a widget's children with it, so this one delete frees every window opretVinduer
    // made.
    delete mainform;  // the other windows are its children
    // All the globals would dangle after the delete, so each one is reset to null.
    mainform = nullptr;
    AboutBox = nullptr;
    hvidform = nullptr;
    sortform = nullptr;
    gemhentform = nullptr;
    spmForm = nullptr;
    editform = nullptr;
    urlform = nullptr;
    infoform = nullptr;
    renameform = nullptr;
    intervalForm = nullptr;
    g_vinduer.clear();
}
