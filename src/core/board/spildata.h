#pragma once

#include "board/skaktyper.h"

// What a half-move made, taken back or replayed did beyond its own piece, for
// a view that keeps a list of captured pieces and repaints the board.
struct THalvtraekUdfald
{
    bool udfoert = false;
    TSynsvinkel side = ingen;  // whose half-move (or result) it was
    int traek = 0;             // its move number
    // A piece taken off the square the piece moved to. En passant never had
    // a row in the list of captured pieces and gives none here either.
    bool slag = false;
    TSynsvinkel slaaetFarve = ingen;
    QChar slaaetType = u' ';
    int slaaetBillede = -1;
    // Taking back put a captured piece back on the board.
    bool slagFortrudt = false;
    // Replaying met a recorded resignation or draw instead of a half-move.
    bool resultat = false;
};

// The chess state the board control owns, kept apart from the widget so the
// rules, the history and the game text work without a window.
//
// A half-move is made, taken back and replayed here and only here: the board,
// the position of the PGN and FEN code, the converter and the main window all
// go through begyndHalvtraek/udfoerHalvtraek, fortrydHalvtraek and
// gentagHalvtraek, so the squares, the history and the notation cannot drift
// apart between them.
struct TSpildata
{
    TskakF skakF;
    QList<skakmoves> moveHvid;
    QList<skakmoves> moveSort;
    int xFra = 0;
    int xTil = 0;
    int yFra = 0;
    int yTil = 0;
    TSynsvinkel tur = hvid;
    bool ErSkak = false;
    bool ErMat = false;
    bool opgivet = false;
    bool remis = false;
    int moveCount = 1;
    bool passant = false;
    bool rokadeLang = false;
    bool rokadeKort = false;
    bool infoUdskrevet = false;

    TSpildata();
    virtual ~TSpildata() = default;

    skakfelter& felt(int x, int y) { return skakF[size_t(feltIndex(x, y))]; }
    const skakfelter& felt(int x, int y) const { return skakF[size_t(feltIndex(x, y))]; }

    // Move 1, White to move, no flags, both histories of length 1.
    void nulstilSpil();
    // Colours and letters of the 32 start squares; nothing else.
    void placerStartbrikker();
    // Every square empty, unmoved and named.
    void rydBraet();
    // The image index of the piece on (x, y), or -1.
    int brikBilledIndex(int x, int y) const;

    // Cuts the history so that the side to move's entry at the current move
    // is the last one, and returns that entry.
    skakmoves& klipHistorik();
    // Records a resignation or draw ("Opgivet" or "Remis") of the side to
    // move as the last entry of the history; false, and nothing changed,
    // when a result or mate already stands.
    bool registrerResultatIHistorik(const QString& tekst);
    // The other side's last half-move (for en passant), or null.
    const skakmoves* modpartensSidste() const;
    skakmoves* modpartensSidste()
    {
        return const_cast<skakmoves*>(static_cast<const TSpildata*>(this)->modpartensSidste());
    }

    // The moved flags of all 64 squares as a bit mask (bit i is skakF[i]).
    std::uint64_t flyttetMaske() const;

    // The one move path. begyndHalvtraek starts the half-move of the piece on
    // (x, y): the history is cut so that the side to move's entry at the
    // current move is the last one, and that entry becomes the new
    // half-move's (an old comment does not carry over). The board does this
    // when a piece is lifted.
    void begyndHalvtraek(int x, int y);
    // Makes the half-move from (xFra, yFra) to (xTil, yTil) that lovligtTraek
    // has accepted (its en-passant and castling flags still set): moves the
    // pieces, writes the entry with its notation ("Sg1-f3", "e5xd6 ep",
    // "e7-e8D+", "0-0", "Dd1xd7++"), judges check and mate, and gives the
    // move to the other side. `forvandling` is the piece a pawn reaching the
    // last rank becomes.
    THalvtraekUdfald udfoerHalvtraek(QChar forvandling = u'D');
    // Takes back the half-move that led to the position: the squares, the
    // moved flags and the side to move as they were before it. Nothing
    // happens at the start of the game. Results are not half-moves: a
    // recorded result is removed by the view, not here.
    THalvtraekUdfald fortrydHalvtraek();
    // Replays the recorded half-move (or result) that follows the position,
    // from its notation; a game read from text has no more than that.
    THalvtraekUdfald gentagHalvtraek();
    // Is the side to move attacked (the check flag of a position reached by
    // stepping)?
    void beregnSkak();

    // The board changes of the special moves, as the move path makes them:
    // the pawn taken en passant leaves (it stands beside the from-square, on
    // the file moved to); the rook of a short or long castling of the side
    // `tur` goes to its square beside the king.
    void fjernPassantBonde();
    void flytTaarnKort();
    void flytTaarnLang();

    // The elementary square operations the move path is made of. fjernBrik
    // empties a square (its moved flag untouched); placerBrik puts a piece
    // on it and sets the flag; flytBrik moves whatever stands on (x1, y1) to
    // (x2, y2), replacing what stood there, and sets both squares' flags.
    void fjernBrik(int x, int y);
    void placerBrik(int x, int y, TSynsvinkel farve, QChar type);
    void flytBrik(int x1, int y1, int x2, int y2);

    // "a" -> 1 ... "h" -> 8; anything else (capitals too) 0.
    static int bogstavTilKolonne(QChar ch);
    static QString feltnavnFor(int x, int y);

    // The rules, for the half-move under test: the piece on (xFra, yFra) to
    // (xTil, yTil) for the side `tur`. iSkak is skakEfterTraek's answer.
    bool lovligtTraek(bool iSkak);
    // Would the mover's own king be attacked after the move?
    bool skakEfterTraek();
    // ... if the moving piece stood on (x, y) instead.
    bool skakPaaFelt(int x, int y);
    // Does this piece on (x, y) attack a king of another colour?
    bool giverSkak(int x, int y, TSynsvinkel farve, QChar type) const;
    // Does any piece of `tur` attack the other side's king?
    bool tjekSkak() const;
    // A king of any colour but `angriber` stands attacked by a piece of it.
    bool kongeAngrebetAf(TSynsvinkel angriber) const;
    // Has the other side no legal half-move? (Only asked after a check.)
    bool ingenLovligeTraek();
    // The squares (as feltIndex) the piece on (x, y) may go to now, asked of
    // the rules without a message, as the board shows them when the piece is
    // lifted. Nothing else changes. `kunEt` stops at the first square found.
    QList<int> lovligeMaal(int x, int y, bool kunEt = false);
    bool erPassant();
    bool maalFeltTilladt() const;
    bool fjendtligKongeNaer(int x, int y) const;
    bool bondeTraek();
    bool taarnTraek();
    bool springerTraek();
    bool loeberTraek();
    bool dronningTraek();
    bool kongeTraek();

protected:
    // A message of the rules about the move under test; the board writes it
    // in its message label.
    virtual void regelBesked(const QString& tekst) { (void)tekst; }

private:
    void skrivRegelBesked(const QString& tekst);
    bool frieFeltImellem() const;
    bool angribesEfterFlytning(int x, int y);

    bool m_tavs = false;  // the mate test tries moves without messages
    struct TProeve;
};
