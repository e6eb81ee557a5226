#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace platform {

// Writes a whole file atomically: a temporary file in the same folder, flushed
// to disk, then renamed over the target. On failure the old file is as it
// was and *grund holds a Danish reason.
bool skrivAtomisk(const QString& sti, const QByteArray& indhold, QString* grund = nullptr);

// Writes many new files, each whole or not at all, and makes them durable
// once at the end instead of once per file: a bulk import of thousands of
// games would otherwise wait for the disk thousands of times. Each file goes
// to a temporary name in its folder and is then renamed to its own name,
// never over a file that is there (that is refused as taken), so a crash
// leaves whole files and perhaps a hidden temporary one, never a part of one.
class TSamletSkrivning
{
public:
    TSamletSkrivning() = default;
    TSamletSkrivning(const TSamletSkrivning&) = delete;
    TSamletSkrivning& operator=(const TSamletSkrivning&) = delete;
    // Settles what was written, as afslut does, if the caller did not.
    ~TSamletSkrivning();

    // Writes a file that must not exist yet. False with a Danish reason;
    // *optaget tells that the name was taken (another program may have made
    // the file since the caller looked).
    bool skrivNy(const QString& sti, const QByteArray& indhold, QString* grund = nullptr, bool* optaget = nullptr);
    // Makes everything written so far durable (the files and the folders
    // that name them). False with a Danish reason.
    bool afslut(QString* grund = nullptr);

private:
    QStringList mapper_;
};

// The temporary files that writes interrupted by a crash left below `rod`
// (".name.pid.n.tmp", as skrivAtomisk and TSamletSkrivning name them): those
// of a process that is gone are removed, a live writer's are left alone.
// Returns the paths removed.
QStringList fjernEfterladteFiler(const QString& rod);

// Whether a file can be written in the folder: a small file is written
// there and removed again. False with a Danish reason (a read-only folder or
// file system, a full disk).
bool kanSkriveI(const QString& mappe, QString* grund = nullptr);

// Whether `sti` lies in the folder `mappe` or below it, after ".." and
// symbolic links are followed as far as the path exists.
bool liggerUnder(const QString& mappe, const QString& sti);

// Creates a folder with any missing parents; false with a Danish reason.
bool opretMappe(const QString& sti, QString* grund = nullptr);

// A Danish reason for the last failed file operation, falling back to the
// platform's own wording.
QString filfejlGrund(QFileDevice::FileError fejl, const QString& platformensTekst);
// Whether such a reason is the drive's (full, or read-only), so that every
// other write to it fails too.
bool drevetsGrund(const QString& grund);
QString grundFraErrno(int fejlnummer);

// Joins folder and name with the platform's separator, whether or not the
// folder already ends with one.
QString sammen(const QString& mappe, const QString& navn);

} // namespace platform
