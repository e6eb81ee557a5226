#pragma once

#include "board/opstillingsfil.h"
#include "board/stilling.h"

#include <QWidget>

#include <array>

class QMenu;
class TBilledliste;
class TBraetVaert;
class TSpil;

// The bottom layer of the board control: geometry, colours and painting of
// the game it is given. The board is ten squares each way: the 8 x 8 squares
// inside a one-square frame with the rank numbers and file letters. It holds
// the game (TSpil), it does not own its state: the position painted is the
// game's, or, while pieces are being set up, the board's own draft of one.
class TGrundElement : public QWidget
{
    Q_OBJECT
public:
    // Without a game the board makes one of its own.
    TGrundElement(QWidget* ejer, TBraetVaert* vaert, TSpil* spil = nullptr);
    ~TGrundElement() override;

    // Default colours, 0x00BBGGRR.
    static constexpr TColor standardFeltfarveHvid = 0xFFFFFF;
    static constexpr TColor standardFeltfarveSort = 0xF0CAA6;
    static constexpr TColor standardRammeFarve = 0xFFFFFF;
    static constexpr TColor standardRammekantFarve = 0x78B4C8;
    static constexpr TColor standardTekstfarve = 0x000000;

    TSpil* spil() const { return m_spil; }
    // The position shown: the game's, or the draft while setting up.
    const TSpildata& spildata() const;

    const TBilledliste* Briklist() const { return FBriklist; }
    void setBriklist(const TBilledliste* v);
    TColor RammeFarve() const { return FRammeFarve; }
    void setRammeFarve(TColor v);
    TColor RammekantFarve() const { return FRammekantFarve; }
    void setRammekantFarve(TColor v);
    TColor Tekstfarve() const { return FTekstfarve; }
    void setTekstfarve(TColor v);
    TColor FeltfarveHvid() const { return FFeltfarveHvid; }
    void setFeltfarveHvid(TColor v);
    TColor FeltfarveSort() const { return FFeltfarveSort; }
    void setFeltfarveSort(TColor v);
    int FeltDim() const { return FFeltDim; }
    void setFeltDim(int v);
    TSynsvinkel Synsvinkel() const { return FSynsvinkel; }
    void setSynsvinkel(TSynsvinkel v);
    bool SpilLoaded() const { return FSpilLoaded; }
    void setSpilLoaded(bool v) { FSpilLoaded = v; }
    bool StoreBogstaver() const { return FStoreBogstaver; }
    void setStoreBogstaver(bool v);

    // Dots on the lifted piece's legal squares and a tint on the last
    // half-move's squares (the check mark on the king shows regardless).
    bool VisMarkeringer() const { return m_visMarkeringer; }
    void setVisMarkeringer(bool v);

    // The engine's best half-move as an arrow ("Bd2d4"), or none.
    void saetMotorPil(const QString& pil);
    // What is drawn on the position shown: the arrows and squares of the
    // half-move shown (kept with it), or those drawn at the start (not kept),
    // and the engine's arrow.
    QStringList vistePile() const;
    QStringList visteFelter() const;

    QMenu* PopUpMenu() const { return m_popUpMenu; }
    void setPopUpMenu(QMenu* menu) { m_popUpMenu = menu; }

    // The whole control painted again at its size.
    void Paint();
    void tegnBrikker();
    void tegnBrik(int x, int y);
    // Dims the piece image of (x, y): the piece is lifted.
    void tegnFelt(int x, int y);
    // True while the piece image of (x, y) shows dimmed as lifted.
    bool brikSkjult(int x, int y) const { return m_skjult[size_t(feltIndex(x, y))]; }

    // The frame letter of file n in the case chosen, blank outside 1 to 8.
    QChar kolonneBogstav(int n) const;
    // The one hit test: the square under a point of the control.
    bool findFelt(int px, int py, int& x, int& y) const;
    // Square (x, y) on screen, and the colour it is painted with.
    QRect feltRekt(int x, int y) const;
    TColor feltFarve(int x, int y) const;
    // The squares' rectangles and colours as a position file records them.
    opstillingsfil::TFeltgrafik feltgrafik() const;

    static QColor farve(TColor c);

protected:
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // What is drawn over the squares: the last half-move's squares, the king
    // in check, the lifted piece's legal squares, and a piece being dragged.
    void tegnMarkeringer(class QPainter& p);

    TBraetVaert* vaert() const { return m_vaert; }
    const skakfelter& felt(int x, int y) const { return spildata().felt(x, y); }

    // The squares (feltIndex) the lifted or dragged piece may go to.
    QList<int> m_lovligeMaal;
    // A piece being dragged: its square (feltIndex, -1 for none) and the
    // point under the pointer.
    int m_traekFelt = -1;
    QPoint m_traekPunkt;

    // Arrows and squares drawn where no half-move keeps them (the start).
    QStringList m_midlPile;
    QStringList m_midlFelter;
    QString m_motorPil;

    // Setting up: the draft position the presses change, shown instead of
    // the game's until set-up ends.
    bool m_brikPlaceres = false;
    TStilling m_opstilling;

    TSpil* m_spil;
    QString fejlInfo;
    int FFeltDim = 25;
    TColor FRammeFarve = standardRammeFarve;
    TColor FRammekantFarve = standardRammekantFarve;
    TColor FFeltfarveHvid = standardFeltfarveHvid;
    TColor FFeltfarveSort = standardFeltfarveSort;
    TColor FTekstfarve = standardTekstfarve;
    TSynsvinkel FSynsvinkel = hvid;
    const TBilledliste* FBriklist = nullptr;
    bool FSpilLoaded = false;
    bool FStoreBogstaver = true;

private:
    void tegnFelter(class QPainter& p);
    void tegnKoordinater(class QPainter& p);
    void tegnRammekant(class QPainter& p);
    void opdaterFelt(int x, int y);

    TBraetVaert* m_vaert;
    QMenu* m_popUpMenu = nullptr;
    bool m_visMarkeringer = true;
    // Pieces whose image shows dimmed (a lifted piece) while the square
    // still holds them.
    std::array<bool, 64> m_skjult{};
};
