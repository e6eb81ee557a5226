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

    // How the history, or the position in it, changed.
    enum class TListeAendring {
        NyRaekke,              // a new move number's row
        Halvtraek,             // a half-move or result of `side` was added
        TilbageOverHalvtraek,  // stepped back over a half-move of `side`
        FjernResultat,         // a recorded result of `side` was removed
    };
    // Brings the move list up to date after such a change; the comment
    // panel and the opening name follow. A list that has no such row is
    // reported ("Fejl opstået."), never a crash.
    void opdaterTraekliste(TListeAendring aendring, TSynsvinkel side = ingen);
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

    // The board changes of the special moves, made by the move path.
    using TSpildata::fjernPassantBonde;
    using TSpildata::flytTaarnKort;
    using TSpildata::flytTaarnLang;

protected:
    void regelBesked(const QString& tekst) override;

    // Shows what a half-move of the move path did: the rows of the list of
    // captured pieces, and the squares repainted.
    void visUdfald(const THalvtraekUdfald& u);
    // While a jump over many half-moves runs, the window's copy of the move
    // list, the comment panel and the two labels wait; what they would show
    // last is shown once at its end.
    void udsaetVisning(bool udsat);

    TTraekliste m_traekliste;

    bool medBrik = false;

private:
    void visKommentarAf(TSynsvinkel side, int nummer);
    void skrivBrikLabel(const QString& tekst);
    bool m_visningUdsat = false;
    bool m_listeVenter = false;
    bool m_turInfoVenter = false;
    bool m_brikInfoVenter = false;
    QString m_ventendeBrikInfo;
    bool m_kommentarVenter = false;
    TSynsvinkel m_ventendeKommentarSide = hvid;
    int m_ventendeKommentarNummer = 0;
};
