#pragma once

#include "board/skaktyper.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

struct TKnude;
class TStilling;

// A time control: the time each side starts with, what each half-move adds
// or how long it is delayed, and a second stage ("90 min / 40 træk + 30 min").
struct TTidskontrol
{
    enum class TArt {
        Fischer,    // the time is added after each half-move
        Bronstein,  // the time used, up to the delay, is given back
        Enkel,      // the clock waits the delay before it counts down
    };
    qint64 tidMs = 0;        // 0: no clock
    qint64 tidSortMs = -1;   // Black's own time (odds); -1: as White's
    qint64 tilaegMs = 0;     // per half-move: the increment or the delay
    TArt art = TArt::Fischer;
    int etapeTraek = 0;      // a second stage after this many moves of each side; 0: none
    qint64 etapeTidMs = 0;   // what the second stage adds

    bool aktiv() const { return tidMs > 0; }
    qint64 starttid(TSynsvinkel side) const { return side == sort && tidSortMs > 0 ? tidSortMs : tidMs; }
    bool operator==(const TTidskontrol&) const = default;

    // Why the control cannot be used ("Betænkningstiden skal være over 0."),
    // or empty.
    QString fejl() const;
    // One line for the settings file ("5400000 30000 0 40 1800000 -1"), and
    // back; a line that cannot be read, or a control that cannot be used,
    // is no clock.
    QString gemTekst() const;
    static TTidskontrol fraGemtTekst(const QString& tekst);
    // In words, for the box and the help: "90 min / 40 træk + 30 min, + 30 sek. pr. træk".
    QString beskrivelse() const;

    // A control from the fields of the form as typed: the times as h:mm:ss
    // (or m:ss), the increment in seconds, the stage's moves; an empty
    // stage or Black's time is none. False with a Danish reason for the
    // first field that cannot be used.
    struct TFelter
    {
        QString tid, tilaeg, etapeTraek, etapeTid, tidSort;
        TArt art = TArt::Fischer;
    };
    static bool fraFelter(const TFelter& f, TTidskontrol& ud, QString* grund = nullptr);
    TFelter felter() const;
};

// The controls offered in the box, "Intet ur" first.
struct TForvalg
{
    QString navn;
    TTidskontrol kontrol;
};
const QList<TForvalg>& tidsforvalg();

// The clocks at a moment: each side's time and how many half-moves it has
// made on the clock (the second stage counts them).
struct TUrstand
{
    std::array<qint64, 2> ms{};
    std::array<int, 2> traek{};
    bool operator==(const TUrstand&) const = default;
};

// A chess clock. Time is read from a monotonic source and never added up
// from ticks: each side's time is what it had when its turn began less what
// the source says has passed since, so the display cannot drift. The source
// is given (a test drives it), or a steady clock by default.
class TUr
{
public:
    using TKilde = std::function<qint64()>;  // milliseconds, never going back
    explicit TUr(TKilde kilde = {});

    // A new control; the clock is reset to it.
    void saetKontrol(const TTidskontrol& k);
    const TTidskontrol& kontrol() const { return m_kontrol; }
    // Both sides back to their start time; stopped, with no half-moves.
    void nulstil();

    // Started since the last reset (running, paused or stopped at the end).
    bool startet() const { return m_startet; }
    bool koerer() const { return m_koerer; }
    bool pauset() const { return m_startet && !m_koerer && !m_slut; }
    // Whose clock runs, or would run.
    TSynsvinkel tur() const { return m_tur; }

    // Runs the clock of `side` (the side to move); a clock stopped at the
    // end of a game runs again.
    void start(TSynsvinkel side);
    void pause();
    void fortsaet();
    // Stops for good: the game is over. Nothing runs until a reset.
    void stop();

    // The time left now; at or below 0 when it has run out.
    qint64 tilbage(TSynsvinkel side) const;
    // The side whose time has run out, or ingen.
    TSynsvinkel overskredet() const;

    // `side` has made its half-move. Its time is settled (the delay, the
    // increment, a stage reached) and the other side's clock runs. The
    // first half-move of a game not started yet costs nothing: it starts
    // the clock. Returns the time `side` has left after it.
    qint64 traek(TSynsvinkel side);

    // The clocks as they stood at a position, with `tur` to move: a half-
    // move taken back, another position shown. A running clock goes on for
    // `tur`.
    void saet(const TUrstand& stand, TSynsvinkel tur);
    TUrstand stand() const;

    // The moves `side` has left until the second stage, for an engine's
    // "movestogo"; 0 when no stage is ahead.
    int traekTilEtape(TSynsvinkel side) const;

private:
    qint64 nu() const { return m_kilde(); }
    // What the running side's turn has cost so far.
    qint64 forbrugt() const;
    qint64 brugt() const;

    TKilde m_kilde;
    TTidskontrol m_kontrol;
    std::array<qint64, 2> m_ms{};  // at the start of the turn now running
    std::array<int, 2> m_traek{};
    TSynsvinkel m_tur = hvid;
    bool m_startet = false;
    bool m_koerer = false;
    bool m_slut = false;
    qint64 m_fra = 0;         // when the clock last began to run
    qint64 m_brugtFoer = 0;   // of this turn, before a pause
};

namespace ur {

// The clocks at the node `knude` of a game played under `k`: each side's
// last time recorded on the way there (its start time before any), and the
// half-moves each side made with a time recorded.
TUrstand stand(const TTidskontrol& k, const TKnude* knude);

// A side that cannot mate by any series of legal moves: a bare king, or a
// king with one bishop or one knight. A flag that falls against such a
// side draws.
bool kanIkkeSaetteMat(const TStilling& s, TSynsvinkel side);

} // namespace ur
