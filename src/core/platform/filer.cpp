/*
 * Turns errno values and Qt file errors into Danish reasons, and writes files so that a reader
 * finds either a whole file or none. skrivAtomisk replaces one file through QSaveFile.
 * TSamletSkrivning writes new files with POSIX calls to hidden ".name.pid.n.tmp" names, links or
 * renames each into place without replacing anything, and remembers its folder so that afslut
 * flushes once per folder. fjernEfterladteFiler removes temporaries of that pattern whose process
 * is gone; the remaining functions resolve, probe, create and join paths.
 */
#include "platform/filer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <unistd.h>
#include <filesystem>
#include <system_error>

namespace platform {

QString grundFraErrno(int e)
{
    switch (e) {
    // Zero means no error, so filfejlGrund falls through to the Qt error.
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
        // Any other number gets the C library's wording, decoded from the local encoding.
        return QString::fromLocal8Bit(std::strerror(e));
    }
}

bool drevetsGrund(const QString& grund)
{
    // Compares the texts themselves, so these strings must stay exactly as grundFraErrno returns
    // them; EDQUOT and Qt's ResourceError give the ENOSPC text and so count as the drive's too.
    return grund == grundFraErrno(ENOSPC) || grund == grundFraErrno(EROFS);
}

QString filfejlGrund(QFileDevice::FileError fejl, const QString& platformensTekst)
{
    // errno is asked first, so a value left over from an earlier call would win over Qt's error;
    // this is why skrivAtomisk sets errno to 0 before open and before commit.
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
    // A short write or a failed flush counts as failure. The reason is taken before cancelWriting,
    // which sets its own error. Commit after cancelWriting discards the temporary file and leaves
    // the target untouched.
    if (f.write(indhold) != indhold.size() || !f.flush()) {
        const QString g = filfejlGrund(f.error(), f.errorString());
        f.cancelWriting();
        f.commit();
        if (grund)
            *grund = g;
        return false;
    }
    // Cleared so that a commit failure is judged by its own errno and not by one that write left
    // behind.
    errno = 0;
    if (!f.commit()) {
        if (grund)
            *grund = filfejlGrund(f.error(), f.errorString());
        return false;
    }
    return true;
}

TSamletSkrivning::~TSamletSkrivning()
{
    afslut();
}

bool TSamletSkrivning::skrivNy(const QString& sti, const QByteArray& indhold, QString* grund, bool* optaget)
{
    if (optaget)
        *optaget = false;
    // Every failure path returns through this: the reason comes from the errno, and only EEXIST
    // counts as the name being taken.
    const auto fejl = [&](int e) {
        if (grund)
            *grund = grundFraErrno(e);
        if (optaget)
            *optaget = e == EEXIST;
        return false;
    };
    const QFileInfo info(sti);
    const QString mappe = info.absolutePath();
    // The pid and a process-wide counter keep temporary names apart across threads and processes.
    // For example, the third write of "spil.txt" in process 4321 uses ".spil.txt.4321.3.tmp".
    static std::atomic<unsigned> taeller{0};
    const QByteArray midlertidig = QFile::encodeName(
        sammen(mappe, QStringLiteral(".%1.%2.%3.tmp").arg(info.fileName()).arg(::getpid()).arg(++taeller)));
    const QByteArray maal = QFile::encodeName(info.absoluteFilePath());

    // O_EXCL refuses a temporary name that already exists instead of writing into it; 0666 is
    // further narrowed by the umask.
    const int fd = ::open(midlertidig.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return fejl(errno);
    qsizetype skrevet = 0;
    // Loops over partial writes and retries after EINTR; a write of 0 bytes is reported as EIO so
    // the loop cannot spin.
    while (skrevet < indhold.size()) {
        const ssize_t n = ::write(fd, indhold.constData() + skrevet, size_t(indhold.size() - skrevet));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(midlertidig.constData());
            return fejl(e);
        }
        skrevet += n;
    }
    // close can report a write error the kernel delayed, so its failure also discards the
    // temporary.
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(midlertidig.constData());
        return fejl(e);
    }
    // The file gets its name only if the name is free, which a plain rename
    // would not check; a file system that cannot say so gets a hard link,
    // and one without links a look first.
    int e = 0;
    // When the name is taken, RENAME_NOREPLACE fails with EEXIST, which fejl turns into optaget.
    // EINVAL, ENOSYS and EOPNOTSUPP mean the call or flag is unsupported; the fallback is link,
    // which also fails with EEXIST on a taken name and, on success, leaves two names, so the
    // temporary one is unlinked.
    if (::renameat2(AT_FDCWD, midlertidig.constData(), AT_FDCWD, maal.constData(), RENAME_NOREPLACE) != 0) {
        e = errno;
        if (e == EINVAL || e == ENOSYS || e == EOPNOTSUPP) {
            e = 0;
            if (::link(midlertidig.constData(), maal.constData()) == 0) {
                ::unlink(midlertidig.constData());
            } else if (errno == EPERM || errno == EOPNOTSUPP) {
                if (::access(maal.constData(), F_OK) == 0)
                    e = EEXIST;
                else if (::rename(midlertidig.constData(), maal.constData()) != 0)
                    e = errno;
            } else {
                e = errno;
            }
        }
    }
    // Any failure of the move removes the temporary, so only a crash can leave one behind.
    if (e != 0) {
        ::unlink(midlertidig.constData());
        return fejl(e);
    }
    // Nothing has been made durable yet; each folder is recorded once so afslut can flush it.
    if (!mapper_.contains(mappe))
        mapper_.append(mappe);
    return true;
}

bool TSamletSkrivning::afslut(QString* grund)
{
    // Only the first error is kept, but every folder is still flushed. The list is cleared even on
    // failure, so the destructor's call after an explicit afslut does nothing.
    int fejl = 0;
    // One flush per file system writes the files and the folders' entries
    // together; the folders are few (a century each), the files thousands.
    for (const QString& m : std::as_const(mapper_)) {
        const int fd = ::open(QFile::encodeName(m).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if ((fd < 0 || ::syncfs(fd) != 0) && !fejl)
            fejl = errno;
        if (fd >= 0)
            ::close(fd);
    }
    mapper_.clear();
    if (fejl && grund)
        *grund = grundFraErrno(fejl);
    return fejl == 0;
}

bool liggerUnder(const QString& mappe, const QString& sti)
{
    const auto virkelig = [](const QString& s) {
        // The longest part of the path that exists, with its links followed,
        // then the rest as written.
        QString del = QDir::cleanPath(QDir::isAbsolutePath(s) ? s : QDir::current().absoluteFilePath(s));
        QString rest;
        // Drops trailing components until an existing prefix remains. For "/home/a/ny/f.pgn" where
        // only "/home/a" exists, del becomes "/home/a" and rest "/ny/f.pgn". A path that runs out
        // at its top component is returned as written.
        while (!del.isEmpty() && !QFileInfo::exists(del)) {
            const qsizetype skraa = del.lastIndexOf(u'/');
            if (skraa <= 0)
                return del + rest;
            rest.prepend(del.mid(skraa));
            del.truncate(skraa);
        }
        const QString kanonisk = QFileInfo(del).canonicalFilePath();
        return (kanonisk.isEmpty() ? del : kanonisk) + rest;
    };
    const QString m = virkelig(mappe);
    const QString s = virkelig(sti);
    // The appended slash keeps "/data2" from counting as under "/data"; a folder such as "/"
    // already ends with one.
    return s == m || s.startsWith(m.endsWith(u'/') ? m : m + u'/');
}

bool kanSkriveI(const QString& mappe, QString* grund)
{
    // Written and removed without being made durable: a start should not
    // wait for the disk.
    QFile proeve(QDir(mappe).filePath(QStringLiteral(".rundbordet-proeve")));
    // Stops at the first step that fails; the reason comes from whichever Qt error that step set.
    const bool ok = proeve.open(QIODevice::WriteOnly) && proeve.write("x", 1) == 1 && proeve.flush();
    if (!ok && grund)
        *grund = filfejlGrund(proeve.error(), proeve.errorString());
    // Closed and removed whether or not the probe succeeded.
    proeve.close();
    proeve.remove();
    return ok;
}

bool opretMappe(const QString& sti, QString* grund)
{
    std::error_code ec;
    const std::filesystem::path p(sti.toStdU16String());
    // A folder that already exists succeeds without any creation.
    if (std::filesystem::is_directory(p, ec))
        return true;
    std::filesystem::create_directories(p, ec);
    // The result is checked again because create_directories can report no error when nothing was
    // created. If no error code is set and the path is still not a folder, the generic reason is
    // used.
    if (!ec && std::filesystem::is_directory(p, ec))
        return true;
    if (grund)
        *grund = ec ? grundFraErrno(ec.value()) : QStringLiteral("En del af stien er ikke en mappe.");
    return false;
}

QStringList fjernEfterladteFiler(const QString& rod)
{
    // ".name.pid.n.tmp": the name of a file being written by process pid.
    static const QRegularExpression form(QStringLiteral("^\\..+\\.(\\d+)\\.\\d+\\.tmp$"));
    QStringList fjernet;
    // Finds hidden ".*.tmp" files in every subfolder and skips symbolic links; the pattern above
    // then picks out the pid.
    QDirIterator it(rod, {QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sti = it.next();
        const QRegularExpressionMatch m = form.match(it.fileName());
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const qlonglong pid = m.captured(1).toLongLong(&ok);
        // Skips a pid that is zero, negative or out of range, because kill would take such a value
        // as a process group or refuse it.
        if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
            continue;
        // A process that exists (or that we may not signal) may still be
        // writing; only one that is gone has surely left it behind.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        // Only files actually removed are reported.
        if (QFile::remove(sti))
            fjernet << sti;
    }
    return fjernet;
}

QString sammen(const QString& mappe, const QString& navn)
{
    // With no folder, the bare name is returned.
    if (mappe.isEmpty())
        return navn;
    const QChar sep = QDir::separator();
    // Accepts "/" as well as the native separator, so the joined path never has a doubled
    // separator.
    if (mappe.endsWith(sep) || mappe.endsWith(u'/'))
        return mappe + navn;
    return mappe + sep + navn;
}

} // namespace platform
