#pragma once

#include "board/skaktyper.h"
#include "board/stilling.h"
#include "motor/uci.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QTreeWidget;
class QCheckBox;
class TEvalBar;
class TEvalGraf;
class TMotor;
class TMusElement;
class TSpil;
struct TAnalyseLinje;
struct TSoegeresultat;

// The chess engine at the board, as the Analyse tab: the live analysis of the
// position shown with its evaluation bar, a game against the computer, and
// the check of a whole game. It follows the game's change signal (a change
// asks for one look at the position, gathered into one per turn of the event
// loop) and plays the engine's half-moves through the board, as typed moves.
// One engine serves one use at a time: the analysis stops while the computer
// plays or a game is checked.
class TMotorpanel : public QWidget
{
    Q_OBJECT
public:
    // The actions that switch the panel's uses on and off (aAnalyse,
    // aSpilModComputer, aAnalyserSpil); the panel makes the first two
    // checkable and follows them.
    struct THandlinger
    {
        QAction* analyse = nullptr;
        QAction* spilModComputer = nullptr;
        QAction* analyserSpil = nullptr;
    };
    // What the window knows and the panel asks at each look: the board is
    // being set up, or the game is being replayed.
    struct TVaert
    {
        std::function<bool()> stillerOp;
        std::function<bool()> afspiller;
        // Both clocks when the game is played on one: the engine plays to them.
        std::function<std::optional<uci::TUrtider>()> ur;
    };
    // The engine as the settings name it; an empty program is the Debian one.
    struct TValg
    {
        QString program;
        int traade = 1;
        int hash = 64;
        // The best half-move of the analysis as an arrow on the board.
        bool visPil = false;
    };

    // `infoKnap` is put first in the tab's top row.
    TMotorpanel(TSpil* spil, const THandlinger& handlinger, TVaert vaert, QWidget* infoKnap, QWidget* ejer);
    ~TMotorpanel() override;

    // The board the engine's half-moves are played on, as typed moves are;
    // given before the panel is first used.
    void saetBraet(TMusElement* braet) { m_braet = braet; }

    // The bar beside the board; the window lays it out, the panel shows it
    // while the analysis runs.
    TEvalBar* evalBar() const { return m_evalBar; }
    // The engine's controls on the settings page (program, threads, memory).
    void opbygIndstillinger(QWidget* side, QBoxLayout* lod);

    TValg valg() const { return m_valg; }
    // Shown in the settings controls; a changed engine is ended and started
    // anew at its next use.
    void saetValg(const TValg& v);
    // One core is left to the window, so it answers while the engine thinks.
    static int standardTraade();

    bool analyseAktiv() const;
    bool computerSpilAktiv() const { return m_computerSpil; }
    TSynsvinkel computerFarve() const { return m_computerFarve; }
    // Ends the engine and every use of it.
    void stop();
    // The board was turned: the bar turns with it, and the computer may
    // have got its turn.
    void braetVendt();

signals:
    // A line for the board's message label.
    void besked(const QString& tekst);
    // The check of the game put marks and comments into it.
    void spilAnnoteret();
    // A line of the analysis went into the game.
    void spilRedigeret();

private:
    void opbyg(QWidget* infoKnap);
    void forbind();
    TMotor* motorKlar();
    void analyseSlaaet(bool til);
    void computerSlaaet(bool til);
    void tjekSpillet();
    void motorFejl(const QString& tekst);
    void motorAnalyse(quint64 id, const QList<TAnalyseLinje>& linjer);
    void motorTraekFundet(quint64 id, const TSoegeresultat& r);
    void motorIngenTraek(quint64 id, bool mat);
    // One look at the position shown: a new one goes to the analysis, and
    // the computer's turn to the computer.
    void kig();
    void visVurdering(const QString& tekst, double hvidsAndel);
    // The graph and the summary of a check, as the game keeps them.
    void opdaterGennemgang();
    // The position shown, as a key that changes with every half-move.
    QString stillingsNoegle() const;

    TSpil* m_spil;
    TMusElement* m_braet = nullptr;
    THandlinger m_handlinger;
    TVaert m_vaert;
    TValg m_valg;

    TMotor* m_motor = nullptr;
    quint64 m_analyseId = 0;
    QString m_analyseNoegle;  // the position last given to the analysis
    // The board was turned for a player of Black; it turns back after.
    bool m_vendtForComputer = false;
    bool m_computerSpil = false;
    TSynsvinkel m_computerFarve = sort;
    quint64 m_computerId = 0;
    QString m_computerNoegle;  // the position the computer is thinking about
    QList<QList<TTraek>> m_linjer;  // the analysis lines shown, by row
    bool m_tjekKoerer = false;

    QTimer* m_kigTimer = nullptr;
    TEvalBar* m_evalBar = nullptr;
    QPushButton* m_analyseKnap = nullptr;
    QLabel* m_evalLabel = nullptr;
    QLabel* m_infoLabel = nullptr;
    QTreeWidget* m_liste = nullptr;
    QComboBox* m_farveBox = nullptr;
    QComboBox* m_styrkeBox = nullptr;
    QSpinBox* m_tankeTidBox = nullptr;
    QPushButton* m_computerKnap = nullptr;
    QDoubleSpinBox* m_tjekTidBox = nullptr;
    TEvalGraf* m_graf = nullptr;
    QCheckBox* m_visPilBox = nullptr;
    QLabel* m_resume = nullptr;
    QLineEdit* m_motorEdit = nullptr;
    QSpinBox* m_traadeBox = nullptr;
    QSpinBox* m_hashBox = nullptr;
};
