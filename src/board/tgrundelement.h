/*
 * Base widget of the board control: it holds the square size, viewpoint, loaded and capital-letter
 * flags, and the pop-up menu. Only setStoreBogstaver repaints, and only on a real change; the
 * other setters just store the value.
 */
#pragma once

#include "board/skaktyper.h"

#include <QWidget>

class QMenu;

// The base of the board control: squares, geometry, colours, painting, game
// state and history.
class TGrundElement : public QWidget
{
    Q_OBJECT
public:
    explicit TGrundElement(QWidget* ejer);
    ~TGrundElement() override;

    bool SpilLoaded() const { return FSpilLoaded; }
    void setSpilLoaded(bool v) { FSpilLoaded = v; }
    bool StoreBogstaver() const { return FStoreBogstaver; }
    void setStoreBogstaver(bool v);
    TSynsvinkel Synsvinkel() const { return FSynsvinkel; }

    QMenu* PopUpMenu() const { return m_popUpMenu; }
    void setPopUpMenu(QMenu* menu) { m_popUpMenu = menu; }

protected:
    // Nothing happens on a right click while no menu is set.
    void contextMenuEvent(QContextMenuEvent* e) override;

    int FFeltDim = 25;
    TSynsvinkel FSynsvinkel = hvid;
    bool FSpilLoaded = false;
    bool FStoreBogstaver = true;
    QMenu* m_popUpMenu = nullptr;
};
