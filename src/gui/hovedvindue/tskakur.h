#pragma once

#include "main/spil.h"
#include "main/ur.h"
#include "motor/uci.h"

#include <QHBoxLayout>
#include <QObject>
#include <QPointer>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QTimer;
class QWidget;

// The chess clock beside the board: the box that chooses the control, both
// clocks, and the clock itself, which follows the game. A half-move played
// settles the mover's time and records it with the half-move; another
// position shown (a half-move taken back) gives both clocks what they had
// there; a new game, a game loaded or a position set up resets it. With "Intet
// ur" only the box shows.
class TSkakur : public QObject
{
    Q_OBJECT
public:
    // `startUr` and `pauseUr` are the actions "Start ur" and "Pause"; the
    // widgets are made with `ejer` and laid out by the window.
    TSkakur(TSpil* spil, QAction* startUr, QAction* pauseUr, QWidget* ejer, TUr::TKilde kilde = {});
    // The row of controls goes with the layout the window put it in; one
    // never laid out goes with the clock.
    ~TSkakur() override;

    // The box with its buttons, and the row of the two clocks.
    QHBoxLayout* kontrolRaekke() const { return m_kontrolRaekke; }
    QWidget* urRaekke() const { return m_urRaekke; }

    TTidskontrol kontrol() const { return m_ur.kontrol(); }
    // From the settings: chosen in the box, the clock reset.
    void saetKontrol(const TTidskontrol& k);
    const TUr& ur() const { return m_ur; }
    // Both clocks for an engine about to move, when a clock is in use and
    // the game is not over.
    std::optional<uci::TUrtider> urtider() const;
    // The clock is stopped at the end of the game (mate, a result).
    void stop();

signals:
    // A side's time ran out: the window records the result. `remis` when
    // the other side cannot mate; `tekst` says what happened.
    void tidenUde(TSynsvinkel side, bool remis, const QString& tekst);
    // Another control was chosen (to be kept with the settings).
    void kontrolValgt();

private:
    void spilAendret(TSpil::TAendring a);
    void halvtraek();
    void boxValgt(int i);
    void startUr();
    void pauseUr(bool pause);
    void tik();
    // `ude`'s time has run out: the clock stops at 0 and says so.
    void flagFaldet(TSynsvinkel ude);
    void vis();
    void opdaterKnapper();
    // The box's entry for a control of one's own, before "Brugerdefineret …".
    void saetEgenPost(const TTidskontrol& k);

    TSpil* m_spil;
    TUr m_ur;
    QAction* m_startUr;
    QAction* m_pauseUr;
    QComboBox* m_box;
    QLabel* m_hvid;
    QLabel* m_sort;
    QWidget* m_urRaekke;
    QPointer<QHBoxLayout> m_kontrolRaekke;
    QTimer* m_timer;
    int m_valgt = 0;  // the box's entry before "Brugerdefineret …" was picked
    bool m_vaelger = false;
    int m_hvidTilstand = -1, m_sortTilstand = -1;  // running, low: as painted
};
