#pragma once

#include "database/spilsoegning.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>

// The index of every game stored in a data root: the games of the century
// folders under "Skakspil" and of "Opstillinger/Løsninger". The game files
// stay the master copy: the index lives in "Database/indeks.sqlite" in the
// root, holds nothing they do not, and is built anew from them when it is
// missing, unreadable or written by another version of its format.
namespace database {

class TIndeks
{
public:
    // The format of the index file; an index of another is built anew.
    static constexpr int udgave = 1;

    explicit TIndeks(QString rod);
    ~TIndeks();
    TIndeks(const TIndeks&) = delete;
    TIndeks& operator=(const TIndeks&) = delete;

    // Opens the index and reads it into memory. False with a Danish reason
    // when the index file can neither be read nor made.
    bool aabn(QString* fejl = nullptr);

    struct TOpdatering
    {
        int nye = 0;
        int aendrede = 0;
        int fjernede = 0;
        QStringList ulaeselige;  // "<path>, <why>" of files that do not replay
        bool fejl = false;        // the index file could not be written
    };
    // Brings the index up to the files: a file is read again only when its
    // size or time differs from what the index holds; the files to read are
    // read and replayed on one thread per core. One transaction, so a crash
    // leaves the index as it was before. `fremskridt` hears of the files
    // read so far out of those to read; `afbryd` stops after a block of
    // them, keeping what was read.
    TOpdatering opdater(const std::function<void(int gjort, int ialt)>& fremskridt = {},
                        const std::atomic<bool>* afbryd = nullptr);
    // One game file (relative to the root) written, renamed or removed by
    // the program: read again, or taken out when it is gone.
    bool opdaterFil(const QString& sti);

    const TSpilsamling& spil() const { return m_spil; }
    QString fil() const;

private:
    QString m_rod;
    QString m_forbindelse;
    TSpilsamling m_spil;
    QHash<QString, qsizetype> m_plads;  // path -> place in m_spil
    // Every player's name once: thousands of games of one player share it.
    QSet<QString> m_navne;

    bool skrivSpil(const TIndeksSpil& s);
    bool sletSpil(const QString& sti);
    void tagUd(const QString& sti);
    void saetInd(TIndeksSpil s);
};

// The game files of a data root, relative to it, in a fixed order.
QStringList spilfiler(const QString& rod);

} // namespace database
