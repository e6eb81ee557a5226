/*
 * Helpers that set a window's flags, its font and its position on the screen. passIndPaaSkaerm
 * works with outer sizes: it adds the frame to the client size and lets the platform helpers clamp
 * both the minimum size and the frame rectangle to the screen's available area. It then converts
 * the result back to a client size.
 */
#include "vinduer/vinduesramme.h"

#include "platform/vinduesplads.h"

#include <QFont>
#include <QFontDatabase>
#include <QScreen>
#include <QWidget>

namespace platform {

void kunSystemmenu(QWidget* vindue, bool altidOeverst)
{
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint;
    if (altidOeverst)
        f |= Qt::WindowStaysOnTopHint;
    vindue->setWindowFlags(f);
}

void saetProgramskrift(QWidget* vindue)
{
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setStyleHint(QFont::SansSerif);
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        skrift.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    skrift.setPixelSize(13);
    vindue->setFont(skrift);
}

void passIndPaaSkaerm(QWidget* vindue)
{
    // Maximized and full-screen windows, and widgets that are not windows, are left as they are.
    if (!vindue->isWindow() || (vindue->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QScreen* skaerm = vindue->screen();
    if (!skaerm)
        return;
    const QRect plads = skaerm->availableGeometry();
    // Before the window manager has framed the window its frame is not
    // known; the estimate is on the large side.
    QSize tillaeg = vindue->frameGeometry().size() - vindue->size();
    // If no frame has been measured yet, the fixed 16 by 39 frame is used instead.
    if (tillaeg.width() <= 0 && tillaeg.height() <= 0)
        tillaeg = QSize(rammeBredde, rammeHoejde);
    const QSize mindst = mindsteStoerrelse(vindue->minimumSize(), tillaeg, plads);
    if (mindst != vindue->minimumSize())
        vindue->setMinimumSize(mindst);
    const QRect ramme(vindue->pos(), vindue->size() + tillaeg);
    const QRect passer = platform::passIndPaaSkaerm(ramme, plads);
    if (passer == ramme)
        return;
    // resize takes a client size, so the frame is subtracted again; move places the outer top-left
    // corner, the same point pos() gave for ramme.
    vindue->resize(passer.size() - tillaeg);
    vindue->move(passer.topLeft());
}

} // namespace platform
