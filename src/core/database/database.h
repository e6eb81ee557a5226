#pragma once

#include "database/indeks.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

// The index of a data root kept on a thread of its own, so a window never
// waits for it: it is opened and brought up to the files there, a game file
// the program wrote or removed is taken in at once, and after every change
// the games it holds are handed over as a list that can be read (and
// searched on other threads) while the next change is being made.
namespace database {

class TDatabase : public QObject
{
    Q_OBJECT
public:
    explicit TDatabase(QString rod, QObject* ejer = nullptr);
    // Stops an update in progress (what it has written stays) and waits for
    // the thread.
    ~TDatabase() override;

    // Opens the index and looks for files added, changed or removed outside
    // the program. Later calls only look again.
    void opdater();
    // A file the program has just written, renamed or removed (full path or
    // relative to the root). Files outside the indexed folders are ignored.
    void filAendret(const QString& sti);

    const QString& rod() const { return m_rod; }
    // The games the index held after its last change.
    const TSpilsamling& spil() const { return m_spil; }
    // "12.345 spil i databasen", or the state of an update.
    const QString& tilstand() const { return m_tilstand; }
    // Files that could not be read at the last update, "<path>, <why>".
    const QStringList& ulaeselige() const { return m_ulaeselige; }
    // No change is waiting or being made.
    bool ledig() const { return m_ventende == 0; }

    // Whether a path (relative to the root) is one the index holds games from.
    static bool indekseret(const QString& sti);

signals:
    void spilSkiftet();
    void tilstandSkiftet(const QString& tekst);
    // Every change asked for so far is made.
    void faerdig();

private:
    struct TArbejde;
    QString m_rod;
    QThread* m_traad = nullptr;
    QObject* m_arbejder = nullptr;  // lives on m_traad
    std::shared_ptr<TArbejde> m_arbejde;
    TSpilsamling m_spil;
    QString m_tilstand;
    QStringList m_ulaeselige;
    int m_ventende = 0;

    void koer(std::function<void(TArbejde&)> opgave);
    void saetTilstand(const QString& tekst);
    void modtag(const TSpilsamling& spil);
};

// "12.345 spil i databasen" as the window shows a number of games.
QString antalSpilTekst(qsizetype antal);

} // namespace database
