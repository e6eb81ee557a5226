/*
 * Names the board control, sets its square size and geometry, repaints when the letter setting
 * changes, and shows any pop-up menu it has.
 */
#include "board/tgrundelement.h"

#include <QContextMenuEvent>
#include <QMenu>

TGrundElement::TGrundElement(QWidget* ejer)
    : QWidget(ejer)
{
    setObjectName(QStringLiteral("skak"));
    FFeltDim = 25;
    // With 25-pixel squares the control is 250 by 250 pixels, ten squares high.
    setGeometry(2, 2, 250, 10 * FFeltDim);
}

TGrundElement::~TGrundElement() = default;

void TGrundElement::setStoreBogstaver(bool v)
{
    if (FStoreBogstaver == v)
        return;
    FStoreBogstaver = v;
    update();
}

void TGrundElement::contextMenuEvent(QContextMenuEvent* e)
{
    if (m_popUpMenu)
        m_popUpMenu->exec(e->globalPos());
}
