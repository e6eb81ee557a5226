/*
 * Keeps the game index both in an SQLite file and in memory. TIndeks holds the games in a
 * TSpilsamling, with m_plads giving each path's place, and every change is written to the file
 * first and reaches memory only once the write has succeeded. aabn must run first: it creates the
 * named connection the other methods use, reads every row, and replaces a file that cannot serve
 * with an empty one. opdater compares spilfiler's list with the stored sizes and times and replays
 * only the files that differ, on worker threads inside one transaction. opdaterFil does the same
 * for a single path.
 */
#include "database/indeks.h"

#include "board/fen.h"
#include "platform/filer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <thread>
#include <vector>

#include <algorithm>
#include <memory>

namespace database {

namespace {

// Two bytes per half-move, low byte first: code 1804 (0x070C) is stored as 0x0C, 0x07.
QByteArray traekTilBytes(const QList<TKode>& traek)
{
    QByteArray ud(traek.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < traek.size(); ++i) {
        ud[2 * i] = char(traek[i] & 0xFF);
        ud[2 * i + 1] = char(traek[i] >> 8);
    }
    return ud;
}

// A trailing odd byte is dropped, since the count is size / 2.
QList<TKode> traekFraBytes(const QByteArray& b)
{
    QList<TKode> ud(b.size() / 2);
    for (qsizetype i = 0; i < ud.size(); ++i)
        ud[i] = TKode(quint8(b[2 * i]) | (quint8(b[2 * i + 1]) << 8));
    return ud;
}

} // namespace

// Century folders come in name order with each folder's files sorted by name, and the solutions
// folder comes last. Only .txt files directly in each folder are taken.
QStringList spilfiler(const QString& rod)
{
    QStringList ud;
    const auto tag = [&](const QString& mappe) {
        QDirIterator it(QDir(rod).filePath(mappe), {QStringLiteral("*.txt")}, QDir::Files);
        QStringList her;
        while (it.hasNext())
            her.append(mappe + u'/' + QFileInfo(it.next()).fileName());
        her.sort();
        ud += her;
    };
    QStringList aarhundreder = QDir(QDir(rod).filePath(QStringLiteral("Skakspil")))
                                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& a : std::as_const(aarhundreder))
        tag(QStringLiteral("Skakspil/") + a);
    tag(QStringLiteral("Opstillinger/Løsninger"));
    return ud;
}

// A connection name unique to each index, so two indexes never share one Qt connection.
TIndeks::TIndeks(QString rod)
    : m_rod(std::move(rod))
    , m_forbindelse(QStringLiteral("rundbordet-indeks-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

// The handle made for close() is gone by the time removeDatabase runs, so no open handle remains
// on the connection.
TIndeks::~TIndeks()
{
    if (QSqlDatabase::contains(m_forbindelse)) {
        QSqlDatabase::database(m_forbindelse, false).close();
        QSqlDatabase::removeDatabase(m_forbindelse);
    }
}

QString TIndeks::fil() const
{
    return QDir(m_rod).filePath(QStringLiteral("Database/indeks.sqlite"));
}

bool TIndeks::aabn(QString* fejl)
{
    QString grund;
    // The Database folder must exist before SQLite can create the file in it.
    if (!platform::opretMappe(QFileInfo(fil()).absolutePath(), &grund)) {
        if (fejl)
            *fejl = grund;
        return false;
    }
    // Two tries: the index as it is, and when that cannot serve (unreadable,
    // another format), a new one in its place.
    for (int forsoeg = 0; forsoeg < 2; ++forsoeg) {
        // Cleared before each try, so rows read by a failed first try do not linger.
        m_spil.clear();
        m_plads.clear();
        {
            QSqlDatabase db = QSqlDatabase::contains(m_forbindelse) ? QSqlDatabase::database(m_forbindelse, false)
                                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_forbindelse);
            db.setDatabaseName(fil());
            bool ok = db.open();
            QSqlQuery q(db);
            int version = -1;
            if (ok && q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
                version = q.value(0).toInt();
            ok = ok && version >= 0;
            if (ok && version == 0) {
                ok = q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS spil (sti TEXT PRIMARY KEY, stoerrelse INTEGER, "
                                           "tid INTEGER, aar INTEGER, hvid TEXT, sort TEXT, resultat INTEGER, "
                                           "start TEXT, traek BLOB)"))
                     && q.exec(QStringLiteral("PRAGMA user_version = %1").arg(udgave));
                version = udgave;
            }
            if (ok && version == udgave && q.exec(QStringLiteral("SELECT sti, stoerrelse, tid, aar, hvid, sort, "
                                                                 "resultat, start, traek FROM spil"))) {
                while (q.next()) {
                    TIndeksSpil s;
                    s.sti = q.value(0).toString();
                    s.stoerrelse = q.value(1).toLongLong();
                    s.tid = q.value(2).toLongLong();
                    s.aar = q.value(3).toInt();
                    s.hvid = q.value(4).toString();
                    s.sort = q.value(5).toString();
                    // Values outside 0..3 are held to the nearest end.
                    s.resultat = TResultat(qBound(0, q.value(6).toInt(), 3));
                    const QString start = q.value(7).toString();
                    // An empty start means the normal start. A start that does not parse fails the
                    // whole file, which is then rebuilt.
                    if (!start.isEmpty() && !s.saetStart(start)) {
                        ok = false;
                        break;
                    }
                    s.traek = traekFraBytes(q.value(8).toByteArray());
                    saetInd(std::move(s));
                }
                // Catches an error met partway through the rows, not only one at exec.
                ok = ok && q.lastError().type() == QSqlError::NoError;
                if (ok)
                    return true;
            }
            // Keeps the reason of the last failed try for the message.
            grund = db.lastError().text();
            db.close();
        }
        // Runs after the block closes, so the db and query handles are already destroyed.
        QSqlDatabase::removeDatabase(m_forbindelse);
        // What cannot serve is built anew from the game files.
        QFile::remove(fil());
        QFile::remove(fil() + QStringLiteral("-journal"));
    }
    m_spil.clear();
    m_plads.clear();
    if (fejl)
        *fejl = QStringLiteral("Databasen %1 kan ikke åbnes: %2").arg(QDir::toNativeSeparators(fil()), grund);
    return false;
}

// Names go through m_navne, so equal names share one string. A known path is overwritten in its
// place; a new one is appended.
void TIndeks::saetInd(TIndeksSpil s)
{
    for (QString* navn : {&s.hvid, &s.sort})
        *navn = *m_navne.insert(*navn);
    const auto it = m_plads.constFind(s.sti);
    if (it != m_plads.cend()) {
        m_spil.rediger(*it) = std::move(s);
        return;
    }
    m_plads.insert(s.sti, m_spil.size());
    m_spil.append(std::move(s));
}

// Removal by swap. For example, removing place 2 of 5 moves the game at place 4 to 2 and updates
// its m_plads entry, so the order of m_spil is not kept.
void TIndeks::tagUd(const QString& sti)
{
    const auto it = m_plads.constFind(sti);
    if (it == m_plads.cend())
        return;
    const qsizetype i = *it;
    m_plads.erase(it);
    // The last game takes the free place.
    if (i != m_spil.size() - 1) {
        m_spil.rediger(i) = m_spil.last();
        m_plads[m_spil[i].sti] = i;
    }
    m_spil.removeLast();
}

namespace {

// sti is the primary key, so writing the same path again replaces its row.
const QString skrivSql = QStringLiteral("INSERT OR REPLACE INTO spil (sti, stoerrelse, tid, aar, hvid, sort, resultat, "
                                        "start, traek) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Bound in column order; the start is empty for a game from the normal start.
bool skriv(QSqlQuery& q, const TIndeksSpil& s)
{
    q.bindValue(0, s.sti);
    q.bindValue(1, s.stoerrelse);
    q.bindValue(2, s.tid);
    q.bindValue(3, s.aar);
    q.bindValue(4, s.hvid);
    q.bindValue(5, s.sort);
    q.bindValue(6, int(s.resultat));
    q.bindValue(7, s.startFen);
    q.bindValue(8, traekTilBytes(s.traek));
    return q.exec();
}

} // namespace

// Uses the connection aabn opened.
bool TIndeks::skrivSpil(const TIndeksSpil& s)
{
    QSqlQuery q(QSqlDatabase::database(m_forbindelse, false));
    return q.prepare(skrivSql) && skriv(q, s);
}

// Deleting a path that has no row still succeeds.
bool TIndeks::sletSpil(const QString& sti)
{
    QSqlQuery q(QSqlDatabase::database(m_forbindelse, false));
    q.prepare(QStringLiteral("DELETE FROM spil WHERE sti = ?"));
    q.addBindValue(sti);
    return q.exec();
}

TIndeks::TOpdatering TIndeks::opdater(const std::function<void(int, int)>& fremskridt, const std::atomic<bool>* afbryd)
{
    TOpdatering u;
    const QStringList filer = spilfiler(m_rod);
    QSqlDatabase db = QSqlDatabase::database(m_forbindelse, false);
    // Fails at once unless aabn has opened the file.
    if (!db.isOpen() || !db.transaction()) {
        u.fejl = true;
        return u;
    }
    // Which files must be read: new ones, and those whose size or time
    // differ from what the index holds. Only their names are looked at.
    QStringList laes;
    // Every listed file, used later to find games whose file is gone.
    QSet<QString> findes;
    for (const QString& sti : filer) {
        findes.insert(sti);
        const QFileInfo info(QDir(m_rod).filePath(sti));
        const auto it = m_plads.constFind(sti);
        if (it == m_plads.cend() || m_spil[*it].stoerrelse != info.size()
            || m_spil[*it].tid != info.lastModified().toMSecsSinceEpoch())
            laes.append(sti);
    }

    // Read and replayed on worker threads a block at a time, written here
    // in the files' order while the next block is read; changes reach
    // memory only once the transaction holds them.
    QList<TIndeksSpil> skrevne;
    QStringList fjernede;
    // Blocks of 512 files, read by 1 to 8 threads.
    constexpr qsizetype blok = 512;
    const int traade = qBound(1, QThread::idealThreadCount(), 8);
    bool afbrudt = false;
    struct TBlok
    {
        qsizetype fra = 0;
        std::vector<TIndeksSpil> laest;
        std::vector<QString> grunde;
        std::vector<char> ok;
        // A shared counter hands each worker its next file, so each slot of laest, grunde and ok
        // is written by one thread only.
        std::atomic<qsizetype> naeste{0};
    };
    QSqlQuery skriveSql(db);
    if (!skriveSql.prepare(skrivSql))
        u.fejl = true;
    std::unique_ptr<TBlok> klar;  // read, to be written
    // A pipeline: each turn starts reading one block while this thread writes the block read in
    // the turn before. For example, 1200 files give blocks at 0, 512 and 1024. The turn that
    // starts no block writes the last one and ends the loop.
    for (qsizetype fra = 0;; fra += blok) {
        std::unique_ptr<TBlok> ny;
        std::vector<std::thread> arbejdere;
        if (fra < laes.size() && !afbrudt && !u.fejl) {
            ny = std::make_unique<TBlok>();
            ny->fra = fra;
            const qsizetype antal = qMin(blok, laes.size() - fra);
            ny->laest.resize(size_t(antal));
            ny->grunde.resize(size_t(antal));
            ny->ok.resize(size_t(antal), 0);
            for (int t = 0; t < qMin<qsizetype>(traade, antal); ++t)
                arbejdere.emplace_back([this, &laes, b = ny.get(), antal] {
                    for (qsizetype i; (i = b->naeste.fetch_add(1)) < antal;)
                        b->ok[size_t(i)] = laesSpil(m_rod, laes[b->fra + i], b->laest[size_t(i)], &b->grunde[size_t(i)]);
                });
        }
        // After a stop, a block already read is left for the next update.
        if (klar && !afbrudt) {
            const qsizetype antal = qsizetype(klar->laest.size());
            for (qsizetype i = 0; i < antal; ++i) {
                const QString& sti = laes[klar->fra + i];
                const bool kendt = m_plads.contains(sti);
                // An unreadable file's reason is kept. If the index held it, its row is deleted
                // and its removal from memory waits for the commit.
                if (!klar->ok[size_t(i)]) {
                    u.ulaeselige.append(klar->grunde[size_t(i)]);
                    if (kendt) {
                        fjernede.append(sti);
                        if (!sletSpil(sti))
                            u.fejl = true;
                    }
                    continue;
                }
                (kendt ? u.aendrede : u.nye)++;
                if (!skriv(skriveSql, klar->laest[size_t(i)]))
                    u.fejl = true;
                skrevne.append(std::move(klar->laest[size_t(i)]));
            }
            if (fremskridt)
                fremskridt(int(klar->fra + antal), int(laes.size()));
            // Checked after each block is written; once set, no new block starts.
            afbrudt = afbryd && afbryd->load();
        }
        for (std::thread& t : arbejdere)
            t.join();
        if (!ny)
            break;
        klar = std::move(ny);
    }
    // Files gone from disk are only looked for on a full run. u.fjernede counts only these, not
    // the unreadable files removed above.
    if (!afbrudt)
        for (const TIndeksSpil& s : std::as_const(m_spil))
            if (!findes.contains(s.sti)) {
                fjernede.append(s.sti);
                ++u.fjernede;
                if (!sletSpil(s.sti))
                    u.fejl = true;
            }
    // Any failed write rolls back everything, and memory is left untouched so it still matches the
    // file.
    if (u.fejl || !db.commit()) {
        db.rollback();
        u.fejl = true;
        return u;
    }
    // Memory changes only after the commit. No path is both removed and written, so the order of
    // these two loops cannot clash.
    for (const QString& sti : std::as_const(fjernede))
        tagUd(sti);
    for (TIndeksSpil& s : skrevne)
        saetInd(std::move(s));
    return u;
}

// A file that exists but does not replay is taken out like a removed one. False only when the
// index file cannot be written.
bool TIndeks::opdaterFil(const QString& sti)
{
    TIndeksSpil s;
    if (QFileInfo::exists(QDir(m_rod).filePath(sti)) && laesSpil(m_rod, sti, s)) {
        if (!skrivSpil(s))
            return false;
        saetInd(std::move(s));
        return true;
    }
    if (!sletSpil(sti))
        return false;
    tagUd(sti);
    return true;
}

} // namespace database
