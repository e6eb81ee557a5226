#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace platform {

// Writes a whole file atomically: a temporary file in the same folder, flushed
// to disk, then renamed over the target. On failure the old file is as it
// was and *grund holds a Danish reason.
bool skrivAtomisk(const QString& sti, const QByteArray& indhold, QString* grund = nullptr);

// Creates a folder with any missing parents; false with a Danish reason.
bool opretMappe(const QString& sti, QString* grund = nullptr);

// A Danish reason for the last failed file operation, falling back to the
// platform's own wording.
QString filfejlGrund(QFileDevice::FileError fejl, const QString& platformensTekst);
QString grundFraErrno(int fejlnummer);

// Joins folder and name with the platform's separator, whether or not the
// folder already ends with one.
QString sammen(const QString& mappe, const QString& navn);

} // namespace platform
