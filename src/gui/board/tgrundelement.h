#pragma once

#include "board/spildata.h"

#include <QWidget>

#include <array>

class QMenu;
class TBilledliste;
class TBraetVaert;

// The bottom layer of the board control: squares, geometry, colours, painting,
// game state and history. The board is ten squares each way: the 8 x 8 squares
// inside a one-square frame with the rank numbers and file letters.
class TGrundElement : public QWidget, protected TSpildata
{
    Q_OBJECT
public:
    TGrundElement(QWidget* ejer, TBraetVaert* vaert);
    ~TGrundElement() override;

    // Default colours, 0x00BBGGRR.
    static constexpr TColor standardFeltfarveHvid = 0xFFFFFF;
    static constexpr TColor standardFeltfarveSort = 0xF0CAA6;
    static constexpr TColor standardRammeFarve = 0xFFFFFF;
    static constexpr TColor standardRammekantFarve = 0x78B4C8;
    static constexpr TColor standardTekstfarve = 0x000000;

    const TSpildata& spildata() const { return *this; }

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

    QMenu* PopUpMenu() const { return m_popUpMenu; }
    void setPopUpMenu(QMenu* menu) { m_popUpMenu = menu; }

    // The whole control painted at once: frame, coordinates, squares and
    // every piece. Stores each square's rectangle and colour for the hit test.
    void Paint();
    void tegnBrikker();
    void tegnBrik(int x, int y);
    // Erases the piece image of (x, y) by refilling the square.
    void tegnFelt(int x, int y);
    // True while the piece image of (x, y) is erased on screen.
    bool brikSkjult(int x, int y) const { return m_skjult[size_t(feltIndex(x, y))]; }

    // The frame letter of file n in the case chosen, blank outside 1 to 8.
    QChar kolonneBogstav(int n) const;
    // The square under a point, by the rectangles of the last paint.
    bool findFelt(int px, int py, int& x, int& y) const;

    using TSpildata::bogstavTilKolonne;
    using TSpildata::brikBilledIndex;

    static QColor farve(TColor c);

protected:
    void paintEvent(QPaintEvent* e) override;
    // What is drawn over the squares: the last half-move's squares, the king
    // in check, the lifted piece's legal squares, and a piece being dragged.
    void tegnMarkeringer(class QPainter& p);

    // The squares (feltIndex) the lifted or dragged piece may go to.
    QList<int> m_lovligeMaal;
    // A piece being dragged: its square (feltIndex, -1 for none) and the
    // point under the pointer.
    int m_traekFelt = -1;
    QPoint m_traekPunkt;
    void contextMenuEvent(QContextMenuEvent* e) override;

    TBraetVaert* vaert() const { return m_vaert; }
    // A square's rectangle on screen.
    QRect skaermRekt(const TRekt& r) const;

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
    void opdaterFeltGeometri();
    void tegnRamme(class QPainter& p);
    void tegnKoordinater(class QPainter& p);
    void tegnRammekant(class QPainter& p);
    void opdaterFelt(int x, int y);

    TBraetVaert* m_vaert;
    QMenu* m_popUpMenu = nullptr;
    bool m_visMarkeringer = true;
    // Pieces whose image is erased on screen (a lifted piece) while the
    // square still holds them.
    std::array<bool, 64> m_skjult{};
};
