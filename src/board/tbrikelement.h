#pragma once

#include "board/tgrundelement.h"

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

    // Brings the move list up to date; change 0 gives the row of a new move.
    void opdaterTraekliste(int aendring);

    // The board changes of the special moves.
    void fjernPassantBonde();
    void flytTaarnKort();
    void flytTaarnLang();

protected:
    void regelBesked(const QString& tekst) override;

    bool medBrik = false;
    QChar notationsTegn = u'-';
    QString skakTegn;
    QString epTegn;
};
