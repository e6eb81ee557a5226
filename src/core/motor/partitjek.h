#pragma once

// Judging a whole game with an engine's evaluations: which half-moves threw
// away more than a pawn, and what was better. The engine work (a search of
// the position before and after each half-move, TMotor::soeg) is the
// caller's; this is the pure judgement, so it can be tested without one.

#include "motor/uci.h"

#include <QList>

#include <array>
#include <optional>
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

// A half-move that cost its side enough of its winning chances to be marked.
struct TFejltraek
{
    int indeks = -1;  // its place in the list given
    // Hundredths of a pawn lost, with scores clamped (a won or lost game
    // counts as 10 pawns); a mate given up in a game still won may lose little.
    int tab = 0;
    // Points of 100 of the mover's winning chance lost (`vinderchance`).
    double chancetab = 0;
    QString maerke;   // the mark to set: "?!", "?" or "??"
    // The comment to add, short and Danish: "Bedre: Sg1-f3 (+0,8). Taber
    // 2,3 bønder.", "Overser mat i 2.", "Tillader mat i 3."
    QString kommentar;
    // The engine's better line from the position before it, to go into the
    // game as a side line; empty when it gave none.
    QList<TTraek> linje;
};

// Scores beyond ±10 pawns and mates count as ±10 pawns in the pawns lost and
// the average loss.
constexpr int loft = 1000;
// The marks by the winning chance lost, in points of 100: an inaccuracy, a
// mistake, a blunder.
constexpr double graenseUnoejagtighed = 10;
constexpr double graenseFejl = 20;
constexpr double graenseGrovFejl = 30;

// The mover's chance of winning in points of 100, from a score from the
// mover's view: the engine's score through the logistic curve of
// uci::hvidsAndel (50 at 0, about 59 at +1 pawn, 75 at +3, all but 100 at
// +10; a mate for the mover is 100, against it 0). A position lost or won
// by far sits on the flat ends of the curve, so a half-move that leaves it
// so loses next to nothing, and a slip costs more the more even the game.
double vinderchance(const uci::TScore& moverens);

// The half-moves that cost their side at least `graenseUnoejagtighed` points of
// its winning chance, in order, marked by how much: at least 10 "?!", 20
// "?", 30 "??". A forced mate given up (a mate for the mover before, none
// after) is at least "?". A half-move the engine itself named best is never
// one: the difference is its own search's. Half-moves without both
// evaluations are passed over.
QList<TFejltraek> fejltraek(const QList<THalvtraek>& parti);

// Each side's count of "?!", "?" and "??" and its average loss in
// hundredths of a pawn (scores clamped to ±10 pawns, every judged half-move
// of the side counted).
struct TResume
{
    std::array<int, 2> unoejagtigheder{};
    std::array<int, 2> fejl{};
    std::array<int, 2> groveFejl{};
    std::array<int, 2> gennemsnitstab{};
    // "Gennemgang: Hvid: 2 unøjagtigheder, 1 fejl, 0 grove fejl
    // (gennemsnitligt tab 35 centibønder). Sort: ...": one line, as the
    // game's start comment keeps it.
    QString tekst() const;
};
TResume resume(const QList<THalvtraek>& parti, const QList<TFejltraek>& fejl);
// A line of the start comment that a check wrote: a new check replaces it.
bool erResumelinje(const QString& linje);
// The summary line of a start comment, or empty.
QString resumelinje(const QString& startkommentar);

// A line of a comment that an earlier check wrote ("Bedre: Sg1-f3 (+0,8).
// Taber 2,3 bønder.", "Overser mat i 2."): a new check replaces it, the
// player's own words stay.
bool erMotorlinje(const QString& linje);

// A point of the evaluation graph: a half-move of the main line, the
// evaluation after it in pawns from White's side (clamped to ±10, a mate at
// the edge), or none, and its mark.
struct TGrafpunkt
{
    TKnude* knude = nullptr;
    std::optional<double> vaerdi;
    QString maerke;
};
constexpr double grafLoft = 10.0;
// The main line's half-moves from the start, with the evaluations the game
// keeps (a check's, or PGN's [%eval]); a mate on the board counts at the
// edge for the side that gave it.
QList<TGrafpunkt> graf(const TSpil& spil);

// The game from its start to the node `til`, as the engine is sent it.
uci::TForloeb forloeb(const TSpil& spil, const TKnude* til);

// Puts the check into the game: each fault's half-move (node
// `noder[f.indeks]`) gets its mark unless it has one, and the comment line,
// after the player's own words and instead of an earlier check's; each
// half-move judged keeps the evaluation after it (`scorer[i + 1]`, White's
// view, for the graph and PGN's [%eval]); the start comment gets the
// summary instead of an earlier one.
void anvend(TSpil& spil, const QList<TKnude*>& noder, const QList<TFejltraek>& fejl,
            const QList<uci::TScore>& scorer = {}, const QString& resume = QString());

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
