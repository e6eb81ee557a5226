#pragma once

#include "database/spilsoegning.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TMusElement;
class TSpil;
class TDatabaseSpilModel;

namespace database {
class TDatabase;
}

// The stored games at the board, as the Database tab: what was played from
// the position shown and how it went (`traeListe`), and the games that
// reached it (`databaseSpilListe`), narrowed by a player's name and years.
// A search runs on a worker thread over the games the index held when it
// began; a newer question stops it, and the lists show the last answer until
// the next one is ready, so the window never waits. Nothing is searched while
// the tab is hidden.
class TDatabasepanel : public QWidget
{
    Q_OBJECT
public:
    TDatabasepanel(TSpil* spil, database::TDatabase* db, QAction* opdater, std::function<bool()> stillerOp,
                   QWidget* infoKnap, QWidget* ejer);
    ~TDatabasepanel() override;

    // The board half-moves are played on; given before the panel is used.
    void saetBraet(TMusElement* braet) { m_braet = braet; }

    // Asks for a search of the position shown (when the tab is seen).
    void soegIgen();
    // No search is running or waiting (for tests).
    bool ledig() const;

signals:
    void besked(const QString& tekst);
    // A half-move of the tree was played on the board.
    void spilRedigeret();
    // A game of the list is to be opened (its full path) at the position
    // reached after `ply` half-moves of its main line.
    void aabnSpil(const QString& sti, int ply);
    // Every search asked for so far has been shown.
    void soegningVist();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TSpil* m_spil;
    database::TDatabase* m_db;
    TMusElement* m_braet = nullptr;
    std::function<bool()> m_stillerOp;
    QLineEdit* m_filterEdit;
    QLineEdit* m_aarFra;
    QLineEdit* m_aarTil;
    QTreeWidget* m_trae;
    QTableView* m_spilListe;
    TDatabaseSpilModel* m_model;
    QLabel* m_indeksLabel;
    QLabel* m_traeLabel;
    QTimer* m_soegTimer;
    std::shared_ptr<std::atomic<bool>> m_afbryd;
    bool m_forAeldet = true;  // the lists do not show the position and filter now asked
    int m_igang = 0;          // searches started and not yet shown or dropped
    quint64 m_nummer = 0;     // the newest search's number

    void begynd();
    void vis(const database::TSpilsamling& spil, const database::TSvar& svar, const QStringList& notation);
    void traeDobbeltklik(QTreeWidgetItem* r);
    database::TFilter filter() const;
};
