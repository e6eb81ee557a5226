#include "platform/filer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

QString grundFraErrno(int e)
{
    switch (e) {
    case 0:
        return QString();
    case EACCES:
    case EPERM:
        return QStringLiteral("Adgang nægtet.");
    case EROFS:
        return QStringLiteral("Drevet er skrivebeskyttet.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Der er ikke mere plads på drevet.");
    case ENOENT:
        return QStringLiteral("Mappen eller filen findes ikke.");
    case ENOTDIR:
        return QStringLiteral("En del af stien er ikke en mappe.");
    case EEXIST:
        return QStringLiteral("Der findes allerede en fil med det navn.");
    case EISDIR:
        return QStringLiteral("Navnet tilhører en mappe.");
    case ENAMETOOLONG:
        return QStringLiteral("Navnet er for langt.");
    case EIO:
        return QStringLiteral("Drevet kunne ikke læses eller skrives (ind- og udlæsningsfejl).");
    default:
        return QString::fromLocal8Bit(std::strerror(e));
    }
}

QString filfejlGrund(QFileDevice::FileError fejl, const QString& platformensTekst)
{
    const QString fraErrno = grundFraErrno(errno);
    if (!fraErrno.isEmpty())
        return fraErrno;
    switch (fejl) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("Adgang nægtet.");
    case QFileDevice::ResourceError:
        return QStringLiteral("Der er ikke mere plads på drevet.");
    default:
        return platformensTekst;
    }
}

bool skrivAtomisk(const QString& sti, const QByteArray& indhold, QString* grund)
{
    errno = 0;
    QSaveFile f(sti);
    // Never fall back to writing the target in place: a half-written game
    // file is worse than none.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        if (grund)
            *grund = filfejlGrund(f.error(), f.errorString());
        return false;
    }
    if (f.write(indhold) != indhold.size() || !f.flush()) {
        const QString g = filfejlGrund(f.error(), f.errorString());
        f.cancelWriting();
        f.commit();
        if (grund)
            *grund = g;
        return false;
    }
    errno = 0;
    if (!f.commit()) {
        if (grund)
            *grund = filfejlGrund(f.error(), f.errorString());
        return false;
    }
    return true;
}

bool opretMappe(const QString& sti, QString* grund)
{
    std::error_code ec;
    const std::filesystem::path p(sti.toStdU16String());
    if (std::filesystem::is_directory(p, ec))
        return true;
    std::filesystem::create_directories(p, ec);
    if (!ec && std::filesystem::is_directory(p, ec))
        return true;
    if (grund)
        *grund = ec ? grundFraErrno(ec.value()) : QStringLiteral("En del af stien er ikke en mappe.");
    return false;
}

QString sammen(const QString& mappe, const QString& navn)
{
    if (mappe.isEmpty())
        return navn;
    const QChar sep = QDir::separator();
    if (mappe.endsWith(sep) || mappe.endsWith(u'/'))
        return mappe + navn;
    return mappe + sep + navn;
}

} // namespace platform
