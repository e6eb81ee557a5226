#pragma once

#include "board/pgn.h"
#include "platform/filer.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

struct TParti;

// A game file read back to be written as PGN: its data from its name, its
// start from the position file of the same name one folder up when it lies
// in "Løsninger" (or from `opstilling` when given). The converter's "pgn" and
// "tjek" and the window's export of chosen games share it.
struct TSpilfilLaesning
{
    enum Udfald { Laest, Filfejl, Ulovlig };
    Udfald udfald = Laest;
    // Filfejl: "<path>: <reason>"; Ulovlig: "<path>, <the half-move and why>".
    QString linje;
    // "<position file>: gemt under et spil; ..." when the position file is
    // not a start, else empty.
    QString note;
};
TSpilfilLaesning laesSpilfilTilParti(const QString& sti, const QString& opstilling, TParti& p);

// Takes PGN games into a data root's game folders: a game to
// Skakspil/<century>, a game from a set-up position to Opstillinger/Løsninger
// with its position beside it in Opstillinger. The converter's "spil" and the
// window's "Importér alle" share it, so they name, place and report a game
// alike.
//
// Names are found in memory: each folder is listed once, and a name already
// taken is followed by its counter (" (2)", " (3)" ... in the opening field)
// from where the last game of that name left off, so thousands of games of
// the same players cost no more than thousands of different ones. The files
// are made durable once, by `afslut`, not once per game.
class TPgnImport
{
public:
    explicit TPgnImport(QString rod);

    struct TUdfald
    {
        bool gemt = false;
        bool filfejl = false;  // a folder or file could not be written (not the game's fault)
        bool drevfejl = false;  // so, because the drive is full or read-only
        QString sti;           // the game file written, relative to the data root
        // The report line, as the converter prints it: "spil 3: gemt som
        // Skakspil/2000/...txt; <notes>", "spil 4, <reason>, springet over",
        // or for a file fault "<path>: <reason>".
        QString linje;
    };

    // One game; `nummer` counts from 1 in the file.
    TUdfald importer(const pgn::TPgnParti& spil, int nummer);

    // Every game of a file, in order. The games are read and replayed on
    // worker threads (one per core) while this thread names and writes them
    // in the file's order, so names come out as one game at a time would
    // give them. `hvert` is called on this thread after each game; when
    // `afbryd` turns true the games not yet written are left, those written
    // stay; so after a game that could not be written because the drive is
    // full or read-only (`drevfejl`). Returns
    // how many games were handled. Call `afslut` after.
    int importerAlle(const QList<pgn::TPgnParti>& spil, const std::function<void(int nummer, const TUdfald&)>& hvert,
                     const std::atomic<bool>* afbryd = nullptr);
    // The same for games that come one at a time (a file read as a stream):
    // `naeste` gives the next game and is false when there is none. It is
    // called on the worker threads, one call at a time. At most a few
    // hundred games are between it and the writing at once, so a file of
    // millions of games takes no more memory than one of a few hundred.
    int importerAlle(const std::function<bool(pgn::TPgnParti&)>& naeste,
                     const std::function<void(int nummer, const TUdfald&)>& hvert,
                     const std::atomic<bool>* afbryd = nullptr);
    // Makes every file written durable. False with a Danish reason.
    bool afslut(QString* grund = nullptr);

    const QString& rod() const { return rod_; }

private:
    // A game read, replayed and written as game text, ready for a name:
    // needs nothing of the import, so worker threads make it.
    struct TForberedt;
    static TForberedt forbered(const pgn::TPgnParti& spil, int nummer);
    TUdfald gem(TForberedt& f);

    bool ledig(const QString& mappe, const QString& navn);
    void optag(const QString& mappe, const QString& navn);

    // A name as the caches below keep it: a 64-bit hash, as the names of a
    // few million games would take more memory than the import may. Two
    // names of one hash (once in billions) cost the second a counter it did
    // not need, no more: a file is never written over, whatever is cached.
    static quint64 noegle(QStringView navn);

    QString rod_;
    QHash<QString, QSet<quint64>> optagne_;  // per folder, the names in it
    // Per name without counter, the counter to try next; only for names
    // taken more than once: a name taken once starts at 1 and finds it taken.
    QHash<quint64, int> naesteTaeller_;
    platform::TSamletSkrivning skrivning_;
};
