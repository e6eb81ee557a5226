#pragma once

#include "braetvisning/tgrundelement.h"
#include "board/ttraekliste.h"
#include "main/spil.h"

// Start position, turning the board, and what the window shows of the game
// beside the board: the status texts, the move list, the comment of the
// half-move shown, the captured pieces and the opening's name. All of it
// follows the game's change signal.
class TBrikElement : public TGrundElement
{
    Q_OBJECT
public:
    TBrikElement(QWidget* ejer, TBraetVaert* vaert, TSpil* spil = nullptr);
    ~TBrikElement() override;

    // A new game from the start position, seen from aFarve.
    void StartOpstillingen(TSynsvinkel aFarve);
    // Draws every piece again after letters or colours changed.
    void makeOpstilling();
    // Turns the board; nothing but the drawing changes.
    void vendSpil();

    void visBrikInfo(const QString& tekst, QChar type);
    void visTurInfo();
    // Shows the comment of the half-move that led to the position shown.
    void visKommentar(bool aTilbage);

    const TTraekliste& traekliste() const { return m_traekliste; }
    // Empties the move list (the game display is cleared).
    void rydTraekliste();
    // The game's first moves as the opening book knows them ("1. e2-e4,
    // e7-e5"), up to move 6.
    const QString& aabningstekst() const { return m_moves; }

    // The notation line of the whole game.
    QString udskrivHeleSpillet() const;
    // Stores the comment editor's text with the half-move shown.
    void setKommentar();
    // The opening book's continuations of the game in hand.
    void getForslag();

protected:
    // The opening book knows the first six moves of a game from the normal
    // start; none of a game from a set-up position.
    int maxMoves() const;
    // A game the board holds changed: the move list, the comment panel, the
    // captured pieces and the opening name follow.
    void spilAendret(TSpil::TAendring aendring);
    void visAabningsnavn(int aSide, int aAntal, bool aTilbage);

    TTraekliste m_traekliste;
    QString m_moves;
    bool medBrik = false;

private:
    void visSlag(const TKnude* k, bool frem);
    void visKommentarAf(const TKnude* k);
    void skrivBrikLabel(const QString& tekst);
    // The node shown at the last change, to tell the steps of the next.
    const TKnude* m_vist = nullptr;
    // Captured pieces put in the window's list for the way to m_vist.
    int m_slagVist = 0;
};
