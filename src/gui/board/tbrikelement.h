#pragma once

#include "board/tgrundelement.h"
#include "board/ttraekliste.h"

// Start position, turning the board, the status texts and the square
// operations that the rules, the move execution and the navigation build on.
class TBrikElement : public TGrundElement
{
    Q_OBJECT
public:
    TBrikElement(QWidget* ejer, TBraetVaert* vaert);
    ~TBrikElement() override;

    using TSpildata::rydBraet;

    // A new game from the start position, seen from aFarve.
    void StartOpstillingen(TSynsvinkel aFarve);
    // Draws every piece again after letters or colours changed.
    void makeOpstilling();
    // Turns the board; nothing but the drawing changes.
    void vendSpil();

    void fjernBrik(int x, int y);
    void placerBrik(int x, int y, TSynsvinkel farve, QChar type);
    void flytBrik(int x1, int y1, int x2, int y2);

    void visBrikInfo(const QString& tekst, QChar type);
    void visTurInfo();

    // Brings the move list up to date after a change of the history or of
    // the position in it: 0 a new move number's row, 1 a half-move or result
    // of the side `tur`, 2 and 3 stepping back over Black's or White's
    // half-move, 4 and 5 a result of Black or White removed.
    void opdaterTraekliste(int aType);
    // Looks the opening text up and shows the opening's name.
    void visAabningsnavn(int aSide, int aAntal, bool aTilbage);
    // Shows the comment of the half-move just made, replayed or reached.
    void visKommentar(bool aTilbage);

    const TTraekliste& traekliste() const { return m_traekliste; }
    // Empties the move list (the game display is cleared).
    void rydTraekliste();

    // The notation line of the whole history.
    QString udskrivHeleSpillet() const;
    // Appends the comment records to the notation memo.
    void udskrivKommentarer();
    // Stores the comment editor's text into the entry it belongs to.
    void setKommentar();
    // The opening book's continuations of the game in hand.
    void getForslag();

    // The board changes of the special moves.
    void fjernPassantBonde();
    void flytTaarnKort();
    void flytTaarnLang();

protected:
    void regelBesked(const QString& tekst) override;

    TTraekliste m_traekliste;

    bool medBrik = false;
    QChar notationsTegn = u'-';
    QString skakTegn;
    QString epTegn;
};
