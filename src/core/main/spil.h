#pragma once

#include "board/fen.h"
#include "board/stilling.h"
#include "board/ttraekliste.h"
#include "main/parti.h"

#include <QObject>

#include <deque>
#include <memory>
#include <vector>

namespace varianter {
struct TLinjetraek;
}

// One half-move of a game, or a recorded resignation or draw, with what
// follows it. The first continuation is the main line; the others are side
// lines.
struct TKnude
{
    // The half-move as the move path wrote it (notation without marks,
    // squares, action) or as the game text gave it, and its comment. For
    // the root, the comment on the start position.
    skakmoves post;
    // The annotation marks after the notation ("!", "?!", ...).
    QString maerker;
    // The squares of the half-move, as the rules take them.
    TTraek traek;
    bool resultat = false;  // "Opgivet" or "Remis" instead of a half-move
    // Glyphs beyond the marks ($7 and up), as PGN gave them.
    QList<int> nag;
    // A comment before the half-move: the one before a side line's first.
    QString forkommentar;
    // The clock time after it and other programs' commands: data, not text.
    TTraekdata data;

    TKnude* forelder = nullptr;
    std::vector<std::unique_ptr<TKnude>> fortsaettelser;

    // Whose half-move it is and its move number, as the board counts them.
    TSynsvinkel side = ingen;
    int nummer = 0;

    // A long line is torn down without recursion.
    ~TKnude();

    // The notation with its marks, as the move list and the game text show it.
    QString tekst() const { return post.notation + maerker; }
    TKnude* hovedfortsaettelse() const { return fortsaettelser.empty() ? nullptr : fortsaettelser.front().get(); }
    // The place among the parent's continuations; 0 for the root.
    int plads() const;
    // The first half-move of the side line the node is in (the node itself,
    // or the nearest one above it that is not its parent's first
    // continuation); null on the main line.
    TKnude* variantStart();
    // How many side lines the node is nested in: 0 on the main line.
    int dybde() const;
};

// A row of the move list that shows the whole game: a move of the main line
// (its number and White's and Black's half-moves), or a side line, in
// parentheses, under the half-move it branches from and indented by how
// deep it is nested.
struct TListeraekke
{
    int dybde = 0;  // 0: the main line
    int nummer = 0;
    TKnude* hvid = nullptr;
    TKnude* sort = nullptr;
    // A side line's text in pieces: a half-move's with its node, and the
    // numbers and brackets between them without one.
    struct TDel
    {
        QString tekst;
        TKnude* knude = nullptr;
    };
    QList<TDel> dele;

    bool erVariant() const { return dybde > 0; }
    QString tekst() const;
};

// The game: the position it starts from (everything a FEN holds) and its
// half-moves as a tree, with the position reached at the node shown. Every
// source of a half-move (the board, a typed move, the engine, the opening
// book, the game reader, PGN and FEN) goes through it, and it makes each one
// by the one move path, so a half-move is checked by the same rules and
// written with the same notation wherever it comes from. The board, the move
// list, the comment panel and the notation memo are views of it: they follow
// `aendret`.
class TSpil : public QObject
{
    Q_OBJECT
public:
    enum class TAendring {
        Nyt,        // a new game or start position: everything shown before is stale
        Halvtraek,  // a half-move or result was added at the node shown
        Stilling,   // another node is shown
        Kommentar,  // a comment or mark changed
        Trae,       // lines were moved or deleted, or a change was undone: the
                    // nodes may be others, and another node may be shown
    };
    // What a half-move does that differs from the recorded next one.
    enum class TNytTraek {
        NyVariant,     // it starts a side line there; the recorded line stays
        ErstatResten,  // it replaces the rest of the line
    };
    Q_ENUM(TAendring)

    explicit TSpil(QObject* ejer = nullptr);
    ~TSpil() override;

    // The start position; `fraOpstilling` when it is not the normal one.
    const fen::TFen& start() const { return m_start; }
    bool fraOpstilling() const { return m_fraOpstilling; }
    // The position at the node shown: squares, side to move, move number,
    // check and mate, and the half-moves that led to it as its history.
    const TStilling& stilling() const { return m_stilling; }
    TKnude* rod() const { return m_rod.get(); }
    TKnude* aktuel() const { return m_aktuel; }

    // A new game from the normal start position.
    void nyt();
    // A new game from a position (its en-passant square, clock and move
    // number honoured); nothing of the game before is kept.
    void saetStart(const fen::TFen& f);
    // A new game from the squares of a position file, at the move number
    // and side to move its header gives (as the board's set-up makes one).
    void saetStartFelter(const TskakF& felter);

    // Half-moves can be made now: no mate and no recorded result.
    bool kanFlytte(QString* grund = nullptr) const;
    // Makes a half-move at the node shown. One already there as a
    // continuation (the recorded next one or the first of a side line) is
    // followed; any other starts a side line, or replaces the rest of the
    // line, as `nytTraek` says. False, with the rules' Danish reason and
    // nothing changed, when the half-move is not legal.
    bool udfoer(const TTraek& t, QString* grund = nullptr);
    void saetNytTraek(TNytTraek v) { m_nytTraek = v; }
    TNytTraek nytTraek() const { return m_nytTraek; }
    // The side to move has a legal half-move (no mate, no stalemate).
    bool harLovligtTraek() const;
    // The squares the piece on (x, y) may go to now (as feltIndex).
    QList<int> lovligeMaal(int x, int y) const;
    // A resignation or draw ("Opgivet" or "Remis") of the side to move,
    // after the node shown (what came after is cut). False when a result or
    // mate stands.
    bool registrerResultat(const QString& tekst);

    // Navigation. False when there is nowhere to go. `frem` follows the
    // line shown; `skiftVariant` goes to the previous (-1) or next (1) of
    // the continuations the half-move shown is one of.
    bool tilbage();
    bool frem();
    bool skiftVariant(int retning);
    void gaaTil(TKnude* knude);
    void tilStart();
    void tilSlut();

    void saetKommentar(TKnude* knude, const QString& tekst);
    // Appends a mark to the half-move at the node shown (or at `knude`);
    // false at the start or on a result.
    bool tilfoejMaerke(QChar tegn);
    bool tilfoejMaerke(TKnude* knude, QChar tegn);
    // Editing the tree. Each is one step that can be undone; false when it
    // does not apply. The line through `k` becomes the main line; the side
    // line `k` is in moves one place up among the lines of its branch (from
    // the first place among the side lines to the main one of that branch);
    // the side line `k` is in goes, from where it branches; what follows `k`
    // goes. A node shown that goes is replaced by the node above it.
    bool forfremVariant(TKnude* k);
    bool variantOp(TKnude* k);
    bool sletVariant(TKnude* k);
    bool sletResten(TKnude* k);
    // A line of half-moves (the engine's) from the node `fra`, as a side
    // line beside what is recorded there, or along it as far as they agree;
    // the node shown stays. Its first half-move's node, or null (with the
    // rules' reason) when the first is not legal; a later one that is not
    // ends the line there.
    TKnude* indsaetLinje(TKnude* fra, const QList<TTraek>& linje, QString* grund = nullptr);
    // The comment before a side line's first half-move.
    void saetForkommentar(TKnude* k, const QString& tekst);
    // A half-move's data (its evaluation, its arrows and squares): one step
    // that can be undone, the game unsaved. False for the root or a result,
    // or when nothing changes.
    bool saetData(TKnude* k, const TTraekdata& d);
    // Sets or clears a glyph beyond the marks on a half-move (the mark for a
    // diagram, $220): one step that can be undone; false when nothing changes.
    bool saetNag(TKnude* k, int nag, bool til);

    // Undo and redo of every change of the game: half-moves, results,
    // comments and marks, and the editing above. A new game or a game read
    // starts afresh. Comments typed on one half-move one after the other
    // are one step.
    bool kanFortryde() const { return !m_fortryd.empty(); }
    bool kanGentage() const { return !m_gentag.empty(); }
    bool fortryd();
    bool gentag();
    static constexpr int fortrydGraense = 200;
    // Changes made between these two (a whole game's check) are one step.
    void begyndSamletAendring();
    void slutSamletAendring();

    // The start position as the rules play it, with its en-passant square
    // and clock.
    TStilling startstilling() const;

    // The main line from the start as the game text's history (index 1 the
    // first move of the game; entry 0 of Black holds the start comment).
    void hovedlinje(QList<skakmoves>& hvide, QList<skakmoves>& sorte) const;
    // The nodes from the first half-move to the node shown.
    QList<TKnude*> sti() const;
    // The move list as the board shows it: a row per move number from the
    // start to the position shown, the last one the row the next half-move
    // goes into (a game that begins with Black's half-move has an empty
    // White entry first).
    TTraekliste traekliste() const;
    // The move list of the whole game with its side lines, and the empty
    // row the main line's next half-move goes into.
    QList<TListeraekke> listeraekker() const;
    // The half-moves of the main line after the start.
    int antalHalvtraek() const;
    // The move number of the first half-move.
    int startnummer() const { return m_start.traeknummer; }
    const TMaerker& maerker() const { return m_maerker; }
    // The FEN of the position shown, with the start's en-passant square and
    // clock while no half-move has been made.
    QString fen() const;

    // The game as the program keeps it in files, and back. Reading replays
    // every half-move from the game's own start through the rules; a
    // half-move that does not fit stops it with a Danish reason that names
    // the move, and the game is then left as it was.
    // Side lines are kept in the comment of the half-move they replace
    // (main/varianter.h); one that cannot be read or played is left out and
    // named in `advarsler` ("Variant ved træk 12: Sg1-f3 er ulovligt").
    TParti parti() const;
    bool laesParti(const TParti& p, QString* fejl = nullptr, QStringList* advarsler = nullptr);
    // The lines of a game file; reading them as laesParti does.
    QStringList spiltekst() const;
    bool laesSpiltekst(const QStringList& linjer, QString* fejl = nullptr, QStringList* advarsler = nullptr);
    // Takes over the game `ny` holds (read and checked before), which is
    // then a new game of its own.
    void overtag(TSpil& ny);

signals:
    void aendret(TSpil::TAendring aendring);
    // A half-move was made at the node shown (by `udfoer`, from any source),
    // new or along a recorded line; `knude` is its node, now shown. Sent
    // before `aendret`, so what is put on the node (the clock's time) is
    // there when the views look.
    void halvtraekUdfoert(TKnude* knude);

private:
    void nulstilStilling();
    // The main line past the node shown into the position's history.
    void synkHistorik();
    // One step back on the board alone, for a jump.
    bool trinTilbage();
    // Makes the node's half-move; `kendt` when the rules accepted it in this
    // position before (the game was checked when it was read or played);
    // otherwise the node takes the rules' notation of it, its marks kept.
    bool udfoerKnude(TKnude* k, bool kendt = false);
    void nyRod();
    // Why a half-move written in a game does not fit the position it is
    // played in: "der står en dronning på d1", "der står ingen brik på e2",
    // "trækket er ulovligt".
    static QString grund(const TStilling& s, const skakmoves& e, QChar skrevet);
    // Adds a continuation at the node shown; `erstat` cuts the others.
    TKnude* tilfoej(std::unique_ptr<TKnude> k, bool erstat);
    // Plays a line read from a game text from the node `forelder`; false,
    // with the line left out, when a half-move does not fit.
    bool laesVariant(TKnude* forelder, const QList<varianter::TLinjetraek>& linje, QStringList* advarsler);
    // The snapshot undo keeps: the tree and the way to the node shown.
    struct TTilstand
    {
        std::unique_ptr<TKnude> rod;
        QList<int> vej;
    };
    TTilstand tilstand() const;
    void gendan(TTilstand t);
    // Called before each change that can be undone; `kommentar` is the node
    // whose comment is about to change.
    void husk(const TKnude* kommentar = nullptr);
    void glemFortryd();
    // One step of undo (from m_fortryd) or redo: the state now goes to `til`.
    bool skift(std::deque<TTilstand>& fra, std::deque<TTilstand>& til);
    // Writes the node's comment into the history of the position shown.
    void kommentarIHistorik(const TKnude* knude);

    fen::TFen m_start;
    bool m_fraOpstilling = false;
    // The tags a game text or PGN game brought (Event, Site, ...), written
    // back at the head of the start comment.
    TMaerker m_maerker;
    std::unique_ptr<TKnude> m_rod;
    TKnude* m_aktuel = nullptr;
    TStilling m_stilling;
    TNytTraek m_nytTraek = TNytTraek::NyVariant;
    std::deque<TTilstand> m_fortryd;
    std::deque<TTilstand> m_gentag;
    const TKnude* m_kommentarKnude = nullptr;  // the last step was typing here
    int m_samlet = 0;
    bool m_samletHusket = false;
};
