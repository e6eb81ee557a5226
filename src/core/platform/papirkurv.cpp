#include "platform/papirkurv.h"

#include "platform/filer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

bool flytTilPapirkurv(const QString& sti, QString* grund)
{
    if (!QFileInfo::exists(sti)) {
        if (grund)
            *grund = QStringLiteral("Filen findes ikke.");
        return false;
    }
#ifndef Q_OS_WIN
    // Without the user's data folder Qt "succeeds" by making a trash in the
    // working folder, which here would be a games folder. Make the real one.
    QString datahjem = qEnvironmentVariable("XDG_DATA_HOME");
    if (datahjem.isEmpty())
        datahjem = QDir::homePath() + QStringLiteral("/.local/share");
    for (const char* under : {"/Trash/files", "/Trash/info"})
        if (!opretMappe(datahjem + QLatin1String(under), grund))
            return false;
#endif
    if (QFile::moveToTrash(sti))
        return true;
    if (grund)
        *grund = QStringLiteral("Filen kunne ikke flyttes til papirkurven.");
    return false;
}

} // namespace platform
