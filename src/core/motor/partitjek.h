#pragma once

// Judging a whole game with an engine's evaluations: which half-moves threw
// away more than a pawn, and what was better. The engine work (a search of
// the position before and after each half-move, TMotor::soeg) is the
// caller's; this is the pure judgement, so it can be tested without one.

#include "motor/uci.h"

#include <QList>
#include <QObject>
#include <QString>

struct TKnude;
class TMotor;
class TSpil;
struct TSoegeresultat;

namespace partitjek {

// One half-move of the game with the evaluations around it, both from
// White's view (uci::hvidsSyn), as TMotor's results give them.
struct THalvtraek
{
    TSynsvinkel side = hvid;  // who made it
    QString spillet;          // the half-move made, as the move list writes it ("Sg1-f3")
    uci::TScore foer;         // the position before it
    QString bedste;           // the engine's best half-move there, the same notation
    uci::TScore efter;        // the position after it
    QList<TTraek> bedsteLinje;  // the line the engine expects from its best half-move
};

// A half-move that lost more than `graense`.
struct TFejltraek
{
    int indeks = -1;  // its place in the list given
    // Hundredths of a pawn lost, with scores clamped (a won or lost game
    // counts as 10 pawns); a mate given up in a game still won may lose little.
    int tab = 0;
    QString maerke;   // the mark to set: "?"
    // The comment to add, short and Danish: "Bedre: Sg1-f3 (+0,8). Taber
    // 2,3 bønder.", "Overser mat i 2.", "Tillader mat i 3."
    QString kommentar;
    // The engine's better line from the position before it, to go into the
    // game as a side line; empty when it gave none.
    QList<TTraek> linje;
};

// A loss above this, in hundredths of a pawn, is marked.
constexpr int graense = 100;
// Scores beyond ±10 pawns and mates count as ±10 pawns: between two won
// positions nothing is lost, and a lost position that stays lost is no
// fault of the half-move.
constexpr int loft = 1000;

// The half-moves that lost more than `graense` for their side, in order.
// A forced mate given up (a mate for the mover before, none after) is always
// one; a mate allowed counts as the loss down to -10 pawns. A half-move the
// engine itself named best is never one: the difference is its own search's.
// Half-moves without both evaluations are passed over.
QList<TFejltraek> fejltraek(const QList<THalvtraek>& parti);

// A line of a comment that an earlier check wrote ("Bedre: Sg1-f3 (+0,8).
// Taber 2,3 bønder.", "Overser mat i 2."): a new check replaces it, the
// player's own words stay.
bool erMotorlinje(const QString& linje);

// The game from its start to the node `til`, as the engine is sent it.
uci::TForloeb forloeb(const TSpil& spil, const TKnude* til);

// Puts the faults into the game: each half-move (node `noder[f.indeks]`)
// gets the mark "?" unless it ends in one, and the comment line, after the
// player's own words and instead of an earlier check's.
void anvend(TSpil& spil, const QList<TKnude*>& noder, const QList<TFejltraek>& fejl);

// The check of a whole game as a job: the engine searches every position of
// the main line, one after the other, while the event loop runs; then the
// faults go into the game. Nothing waits in a loop of its own.
class TKoersel : public QObject
{
    Q_OBJECT
public:
    // `tidMs` per position; the engine must be started.
    TKoersel(TMotor* motor, TSpil* spil, int tidMs, QObject* ejer = nullptr);

    // The engine, when it is known only after the job is made.
    void saetMotor(TMotor* motor) { m_motor = motor; }
    // The half-moves to judge; 0 when the game has none.
    int antalHalvtraek() const { return int(m_noder.size()); }
    // Starts the searches; false, with a Danish reason, when there is
    // nothing to check or the engine takes no search.
    bool start(QString* grund = nullptr);
    // Stops: nothing goes into the game, and `afbrudt` follows.
    void afbryd();

signals:
    // Positions searched of all (half-moves + 1).
    void fremskridt(int gjort, int ialt);
    // The faults are in the game.
    void faerdig(const QList<partitjek::TFejltraek>& fejl);
    // Cancelled (empty reason) or the engine failed (its message).
    void afbrudt(const QString& grund);

private:
    void soegNaeste();
    void svar(quint64 id, const uci::TScore& score, const QString& traek, const QList<TTraek>& linje);
    void afslut();
    void slut(const QString& grund);

    TMotor* m_motor;
    TSpil* m_spil;
    int m_tidMs;
    QList<TKnude*> m_noder;
    QList<THalvtraek> m_parti;
    QList<uci::TScore> m_scorer;
    QStringList m_bedste;
    QList<QList<TTraek>> m_linjer;
    uci::TForloeb m_helt;
    quint64 m_id = 0;
    bool m_koerer = false;
    QList<QMetaObject::Connection> m_forbindelser;
};

} // namespace partitjek
