#pragma once

#include "board/skaktyper.h"

// The chess state the board control owns, kept apart from the widget so the
// rules, the history and the game text work without a window.
struct TSpildata
{
    TskakF skakF;
    QList<skakmoves> moveHvid;
    QList<skakmoves> moveSort;
    QString moves;
    int maxMoves = 6;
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
    bool brikPlaceres = false;
    QChar oBriktype = u' ';
    TSynsvinkel oBrikfarve = hvid;
    bool oFlyttet = false;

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
    // Has the other side no legal half-move? (Only asked after a check.)
    bool ingenLovligeTraek();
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
};
