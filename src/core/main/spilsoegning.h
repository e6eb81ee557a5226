#pragma once

#include <QString>
#include <QStringList>

// The searches of stored games and positions: a walk of the folder and
// filters on the file names alone. No window; the main window fills its lists
// from the result.
namespace spilsoegning {

// One row of a result list: year, White, Black, opening and "Vinder".
struct TRaekke
{
    QString aar, hvid, sort, aabning, vinder;
    bool operator==(const TRaekke&) const = default;
};

// Index-aligned: row i belongs to file i.
struct TResultat
{
    QList<TRaekke> raekker;
    QStringList filer;
    QString info;  // the describing label of a game search
};

// Every file with the extension (compared folding A-Z only) below `rod`,
// depth first, each folder's entries in the file system's own order, a
// sub-folder's files in its place.
QStringList gennemgaa(const QString& rod, const QString& endelse);

TResultat normalSoegning(const QStringList& filer, const QString& tekst);

// A game file name is split at "_" and "." (six parts when it conforms), a
// position file name at "_" only (five); a missing part counts as empty.

// The precision search. `side` (0 White, 1 Black, 2 either) may be switched
// to 2 during the walk, as the side choice in the window is.
TResultat praecisionsSoegning(const QStringList& filer, const QString& tekst, int& side, int resultat);

TResultat opstillingsSoegning(const QStringList& filer, const QString& tekst);

} // namespace spilsoegning
