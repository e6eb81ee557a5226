#pragma once

// A chess engine in its own process, spoken to over UCI (motor/uci.h). The
// class never blocks the thread it lives in: it writes commands, and the
// engine's answers come back as signals from the event loop. Only the
// destructor waits, briefly, for the process to end.
//
// Use:
//   TMotor m;
//   connect(&m, &TMotor::analyse, ...);   // lines of the position asked last
//   connect(&m, &TMotor::fejl, ...);      // show the text; the engine has stopped
//   m.start(TMotor::standardProgram());   // false (and fejl) when it cannot run
//   quint64 id = m.analyser(partitjek::forloeb(spil, spil.aktuel()), 3);
//   ... a new position: analyser() again; the old search is stopped and none
//   of its lines arrives after the call returns.
//
// One request runs at a time. A new request (analyser, soeg) replaces the
// one running: that search is stopped, its bestmove awaited and swallowed,
// and only then is the engine given the new position, so no line of the old
// one can come after the call. Every request returns an id, and every result
// carries the id of its request; aktuelId() is the last one. A caller that
// shares one engine between views (the analysis, a game against the
// computer, the check of a game) tells their results apart by it.
//
// Scores are always from White's side (uci::hvidsSyn), whoever is to move.
// A position without a legal half-move is never sent to the engine:
// ingenLovligeTraek() says so instead, and the caller says mate or stalemate.

#include "motor/uci.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QElapsedTimer>
#include <QTimer>

#include <optional>

class QProcess;

// One line of an analysis, ready to show.
struct TAnalyseLinje
{
    int nummer = 1;            // 1 is the engine's best line
    int dybde = 0;
    int seldybde = 0;
    uci::TScore score;         // White's view
    QString scoreTekst;        // "+0,35", "Hvid sætter mat i 3"
    double hvidsAndel = 0.5;   // for an evaluation bar
    qint64 knuder = 0;
    qint64 knuderPrSek = 0;
    qint64 tidMs = 0;
    uci::TDanskLinje linje;    // the variation: half-moves, notation, numbered text
};

// What a single search found.
struct TSoegeresultat
{
    TTraek traek;
    QString notation;          // the half-move as the move list writes it
    uci::TScore score;         // White's view; art ingen when the engine gave none
    int dybde = 0;
    uci::TDanskLinje linje;    // the line the engine expects, starting with the half-move
};

// How a single search is limited. With neither a time nor a depth the
// level's thinking time is used.
struct TSoegning
{
    int tidMs = 0;             // "go movetime"
    int dybde = 0;             // "go depth"
    uci::TStyrke styrke = uci::styrker().last();
    // Play on a clock: the engine keeps its own time ("go wtime ..."), and
    // the time and depth above are not used.
    std::optional<uci::TUrtider> ur;
};

class TMotor : public QObject
{
    Q_OBJECT
public:
    enum class Tilstand {
        stoppet,   // no process
        starter,   // started, waiting for "uciok" and "readyok"
        klar,      // waiting for a request
        soeger,    // a search runs (or a stopped one's last answer is awaited)
    };

    explicit TMotor(QObject* parent = nullptr);
    // Sends "quit", waits a moment, then ends the process if it is still
    // there, and reaps it.
    ~TMotor() override;

    // The engine to use when the settings name none: "stockfish" on the
    // path or in /usr/games. Empty when there is none.
    static QString standardProgram();
    // A bare name ("stockfish") is looked up on the path and in /usr/games;
    // a path is taken as it is.
    static QString findProgram(const QString& navnEllerSti);

    // How long the engine may take to answer "uci", "isready" or "stop"
    // (milliseconds; 5000 unless set). A search with a time limit may run
    // that much past its time.
    void saetSvartid(int ms) { m_svartid = qMax(1, ms); }
    int svartid() const { return m_svartid; }

    // Starts the engine and readies it: "uci", the settings it announced for
    // threads and hash (MB), "isready". klar() follows when it has answered.
    // False, with fejl emitted first, when the program is missing or cannot
    // be run; any engine already running is ended first.
    bool start(const QString& program, int traade = 1, int hashMb = 16);
    // Stops any search and asks the engine to quit; a process still there
    // after half a second is killed. Returns at once; the state is stopped.
    void afslut();

    Tilstand tilstand() const { return m_tilstand; }
    // The engine's own name ("Stockfish 15.1") once it has answered "uci".
    QString navn() const { return m_navn; }
    // The settings the engine announced.
    const QList<uci::TValg>& valg() const { return m_valg; }
    // The process id of the engine, 0 when there is none.
    qint64 prosesId() const;

    // Analyses the position reached by `f` without end, with `linjer` lines
    // (the engine's MultiPV, 1 to its maximum) at full strength, until the
    // next request or stop(). analyse() brings the lines. A position with no
    // legal half-move is not sent: ingenLovligeTraek() answers instead.
    // Returns the request's id; 0, with the reason in `fejl`, when the
    // engine is not started or the position cannot be given to it.
    quint64 analyser(const uci::TForloeb& f, int linjer = 3, QString* fejl = nullptr);
    // One search for a half-move to play, or for the evaluation of a
    // position when checking a game: traekFundet() brings the result. As
    // analyser() otherwise.
    quint64 soeg(const uci::TForloeb& f, const TSoegning& s, QString* fejl = nullptr);
    // Stops the search; no result of it arrives after this call.
    void stop();
    // The next search belongs to another game: "ucinewgame" goes before it,
    // and the engine is asked to be ready again, so nothing it learnt of the
    // last game colours the next.
    void nytSpil() { m_nytSpil = true; }
    // The id of the last request; 0 before the first and after stop().
    quint64 aktuelId() const { return m_aktuelId; }

    // The least time between two analyse() signals.
    static constexpr int udsendInterval = 100;

signals:
    // The engine has answered "uci" and "isready": requests run at once now
    // (requests made before this were kept and run now).
    void klar(const QString& navn);
    // The newest lines of the analysis `id`, ordered by number, at most ten
    // times a second. Lines whose variation holds no legal half-move are
    // left out; those cut at an illegal one are kept up to it.
    void analyse(quint64 id, const QList<TAnalyseLinje>& linjer);
    // The result of the search `id`.
    void traekFundet(quint64 id, const TSoegeresultat& resultat);
    // The position of the request `id` has no legal half-move: mate when
    // `mat`, else stalemate. The engine was not asked.
    void ingenLovligeTraek(quint64 id, bool mat);
    // The engine could not be started or failed; the text says what in
    // Danish. The process has been ended and the state is stopped.
    void fejl(const QString& tekst);

private:
    enum class Fase { ingen, venterUciok, venterReadyok, klar, soeger };

    struct TOpgave
    {
        quint64 id = 0;
        bool analyse = true;
        int linjer = 1;
        TSoegning soegning;
        QString position;  // the position command
        TStilling slut;    // the position searched, for the lines' notation
    };

    quint64 nyOpgave(const uci::TForloeb& f, bool analyse, int linjer, const TSoegning& s, QString* fejl);
    void koerNaeste();
    void aflysAktiv();
    void skriv(const QString& kommando);
    void giv(const uci::TIndstilling& i);
    void laesUd();
    void behandl(const QString& linje);
    void behandlInfo(const QString& linje);
    void behandlBedsteTraek(const QString& linje);
    void udsendLinjer();
    void vagtUdloeb();
    // Starts the watchdog: the engine must answer within `ms`.
    void vagt(int ms);
    void svigt(const QString& tekst);
    // Lets go of the process: with `naadig` it is asked to quit and killed
    // after a grace, else killed at once; it is reaped when it has ended.
    void slipProces(bool naadig);
    // No process, no request, nothing waiting: the state after a stop or a fault.
    void tilStoppet();
    void proceslukket(int kode, bool nedbrud);
    QString motorNavn() const;

    QProcess* m_proces = nullptr;
    QByteArray m_buffer;
    Tilstand m_tilstand = Tilstand::stoppet;
    Fase m_fase = Fase::ingen;
    int m_svartid = 5000;
    QTimer m_vagt;
    QElapsedTimer m_vagtStartet;
    int m_vagtMs = 0;
    bool m_nytSpil = false;      // "ucinewgame" before the next search
    bool m_venterNytSpil = false;  // its "isready" is out; no klar() for it
    QTimer m_udsend;

    QString m_program;
    QString m_navn;
    QList<uci::TValg> m_valg;
    int m_traade = 1;
    int m_hashMb = 16;
    int m_ikkeProtokol = 0;
    int m_linjerFoerUciok = 0;
    QMap<QString, QString> m_givet;  // settings given, by name

    std::optional<TOpgave> m_aktiv;   // the search in the engine; its bestmove is still to come
    bool m_aktivAflyst = false;       // stop sent: what it sends is not wanted
    std::optional<TOpgave> m_venter;  // to run when the engine is free
    QMap<int, uci::TInfo> m_info;     // the newest lines of the active search, by number
    // The newest line with a bound, by number: a search stopped by its time
    // in the middle of a failed window plays the move of that line, which no
    // exact line may have named yet.
    QMap<int, uci::TInfo> m_graenser;
    bool m_nyeLinjer = false;
    quint64 m_naesteId = 1;
    quint64 m_aktuelId = 0;
};
