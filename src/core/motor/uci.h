#pragma once

// The text side of talking to a chess engine over UCI, the line protocol
// engines such as Stockfish speak on their standard input and output. Every
// function here is pure: it reads what an engine wrote, or builds what the
// program writes to one, and never starts a process (that is TMotor's, in
// motor/motor.h).
//
// What the engine writes is not trusted: the readers take any text, refuse
// what they cannot use, and refuse a line longer than maxLinjelaengde
// before looking at it, so no line costs more than a bounded amount of work.
// What is written to the engine is built only from the program's own
// positions and half-moves, never from text that came from a file or a user.

#include "board/stilling.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

namespace uci {

// ---------------------------------------------------------------------------
// Scores

// An evaluation. The engine gives it from the side to move's view; hvidsSyn
// turns it to White's view, which is what the program shows and judges.
// In either view a positive value is good for the side it is seen from.
struct TScore
{
    enum Art : std::uint8_t {
        ingen,        // no score given
        centibonder,  // vaerdi in hundredths of a pawn
        mat,          // vaerdi: moves to mate, > 0 the viewer mates, < 0 the viewer is mated
        sat,          // the position is checkmate: vaerdi +1 the viewer has mated, -1 the viewer is mated
    };
    Art art = ingen;
    int vaerdi = 0;
    // The engine's "lowerbound"/"upperbound": the true score is at least or
    // at most this. A search ended by a window gives them; they are not a
    // finished answer.
    bool nedreGraense = false;
    bool oevreGraense = false;

    bool erGiven() const { return art != ingen; }
    bool erGraense() const { return nedreGraense || oevreGraense; }
    bool operator==(const TScore&) const = default;

    static TScore cp(int v) { return {centibonder, v}; }
    static TScore matI(int traek) { return {mat, traek}; }
    static TScore matSat(bool seerenVandt) { return {sat, seerenVandt ? 1 : -1}; }
};

// The score seen from White's side, given who was to move in the position
// the engine scored. The bounds swap with the view.
TScore hvidsSyn(const TScore& fraTur, TSynsvinkel tur);

// The score in words for a score sheet, White's view: "+0,35", "−1,20"
// (U+2212 MINUS SIGN), "0,00", "Hvid sætter mat i 3", "Sort sætter mat i 2",
// "Hvid har sat mat", "" when none is given. `decimaler` is 1 or 2.
QString scoreTekst(const TScore& hvids, int decimaler = 2);

// White's share of an evaluation bar, 0 to 1 (0,5 even): a smooth curve of
// the centipawns, close to the chance of winning that a score gives in
// practice; any mate for White is 1, any mate for Black 0.
double hvidsAndel(const TScore& hvids);

// ---------------------------------------------------------------------------
// Reading the engine's lines

// The most half-moves of a principal variation that are kept; an engine
// sends a few dozen at most, and a longer line is cut here.
constexpr int maxPvTraek = 128;
// Lines longer than this are not protocol; TMotor stops an engine that
// writes one, and the readers refuse them.
constexpr int maxLinjelaengde = 64 * 1024;

// One "info" line. Numbers the line did not give are -1.
struct TInfo
{
    int dybde = -1;          // depth
    int seldybde = -1;       // seldepth
    int multipv = -1;        // 1 is the best line; absent when the engine searches a single line
    TScore score;            // from the side to move's view
    qint64 knuder = -1;      // nodes
    qint64 knuderPrSek = -1; // nps
    qint64 tidMs = -1;       // time
    int hashfuld = -1;       // hashfull, in thousandths
    qint64 tbhits = -1;
    QStringList pv;          // the variation's moves as the engine wrote them ("e2e4", "e7e8q"), unchecked
    QString aktueltTraek;    // currmove: the move searched now
    int aktueltNummer = -1;  // currmovenumber
    QString tekst;           // "string": the rest of the line

    // A line of analysis: a score and a variation to show.
    bool erAnalyse() const { return score.erGiven() && !pv.isEmpty(); }
};

// Reads an "info" line. True when the line is one (its first word is
// "info"), with what it gives in `ud` (cleared first); words the reader does
// not know are passed over, as the protocol asks, and a value that cannot be
// read leaves its field unset. False, `ud` cleared, for any other line or
// one longer than maxLinjelaengde.
bool laesInfo(QStringView linje, TInfo& ud);

// Reads "bestmove e2e4 ponder e7e5". True when the line is one; `traek` is
// empty when the engine has no move ("(none)", "0000") and `ponder` empty
// when none is given. The moves are not checked.
bool laesBedsteTraek(QStringView linje, QString& traek, QString* ponder = nullptr);

// Reads "id name Stockfish 15.1" into the name; false for any other line.
bool laesNavn(QStringView linje, QString& navn);

// One setting an engine announces ("option name Skill Level type spin
// default 20 min 0 max 20").
struct TValg
{
    QString navn;
    QString type;  // "check", "spin", "combo", "button" or "string"
    QString standard;
    bool harGraenser = false;
    qint64 min = 0;
    qint64 max = 0;
    QStringList muligheder;  // a combo's "var" values
};

bool laesValg(QStringView linje, TValg& ud);
// The announced setting of that name (UCI names are compared without regard
// to case), or null.
const TValg* findValg(const QList<TValg>& valg, const QString& navn);

// ---------------------------------------------------------------------------
// Moves

// A move in UCI's coordinates, "e2e4", "e7e8q", into squares. Castling is
// the king's two-square move ("e1g1"), which is how the program makes it,
// and a promotion's letter ("q", "r", "b", "n") becomes the program's "D",
// "T", "L", "S". Only the text is read; whether the move is legal somewhere
// is the position's question.
bool laesTraek(QStringView tekst, TTraek& ud);
// The squares as UCI writes them; empty when a square is off the board.
QString skrivTraek(const TTraek& t);

// The move in `s`, when the text reads and the move is legal there.
bool lovligtTraek(TStilling& s, QStringView tekst, TTraek& ud);

// Makes a legal half-move on `s` through the program's move path and returns
// its notation as the move list writes it ("Sg1-f3", "e5xd6 ep", "0-0",
// "Dd1xd7++"); empty, and nothing made, when it is not legal.
QString udfoer(TStilling& s, const TTraek& t);

// A principal variation from `s` in the program's long notation. The moves
// are made one by one on a copy; the first one that does not read or is not
// legal ends the line, and what came before it is kept. At most
// `maxHalvtraek` half-moves (all when negative).
struct TDanskLinje
{
    QList<TTraek> traek;
    QStringList notation;  // one per half-move
    // Numbered as the move list numbers: from the move number and side to
    // move of `s`, "12. Sg1-f3, Sb8-c6 13. d2-d4"; a line that starts with
    // Black's half-move keeps White's place: "12. …, Sb8-c6 13. d2-d4".
    QString tekst;
};
TDanskLinje danskLinje(const TStilling& s, const QStringList& pv, int maxHalvtraek = -1);

// ---------------------------------------------------------------------------
// Positions for the engine

// A position as the engine is told it: where the game began and the
// half-moves made since, so the engine knows the repetitions and the
// fifty-move count as well as the squares. The numbering of the lines it
// gives follows the move number and side to move of `start` (moveCount, tur).
struct TForloeb
{
    TStilling start;
    QList<TTraek> traek;
};

// The position reached: `start` with every half-move made. False, with a
// Danish reason, when one of them is not legal.
bool slutstilling(const TForloeb& f, TStilling& ud, QString* fejl = nullptr);

// "position startpos moves e2e4 e7e5" or "position fen <FEN> moves ...", one
// line without its line end. The FEN is written from the squares, and every
// move checked on the way, so nothing but a position and moves can reach the
// engine. Empty, with a Danish reason, when a half-move is not legal.
QString positionsKommando(const TForloeb& f, QString* fejl = nullptr);

// ---------------------------------------------------------------------------
// Strength for play against the computer

struct TStyrke
{
    QString navn;         // "Begynder" ... "Fuld styrke"
    int faerdighed = 20;  // Stockfish's "Skill Level", 0 to 20
    int elo = 0;          // a rating for UCI_Elo; 0: no limit
    int tankeTidMs = 0;   // thinking time for a move at this level
};

// The levels from the weakest to full strength; the last one is full strength.
const QList<TStyrke>& styrker();
// The level of that name, or full strength.
TStyrke styrke(const QString& navn);

// One setting to give the engine.
struct TIndstilling
{
    QString navn;
    QString vaerdi;
    bool operator==(const TIndstilling&) const = default;
};

// The settings that give the level on an engine that announced `valg`: a
// rated strength (UCI_LimitStrength and UCI_Elo) when the engine has it and
// the level's rating lies in its range, else Stockfish's Skill Level,
// clamped to its range; the setting not used is put back to full strength,
// so a level never lingers from the last game. Empty when the engine has
// neither: it then plays at full strength in the level's time.
QList<TIndstilling> styrkeIndstillinger(const TStyrke& s, const QList<TValg>& valg);

// "setoption name Hash value 64", or empty when the name or value could carry
// anything but the setting (a line end, or the words "name"/"value" inside a
// name).
QString setoptionKommando(const TIndstilling& i);

// ---------------------------------------------------------------------------
// Play on a clock

// Both clocks as the engine is told them at its turn. A delay has no UCI
// word: it is given as an increment, which is what it is worth to a move.
struct TUrtider
{
    qint64 hvidMs = 0;
    qint64 sortMs = 0;
    qint64 hvidTilaegMs = 0;
    qint64 sortTilaegMs = 0;
    int traekTilKontrol = 0;  // moves to the next stage; 0: none ahead
};
// "go wtime 58000 btime 60000 winc 2000 binc 2000 movestogo 3"; a time at or
// below 0 is given as 1 ms, since a clock in the red still asks for a move.
QString goMedUr(const TUrtider& t);

} // namespace uci
