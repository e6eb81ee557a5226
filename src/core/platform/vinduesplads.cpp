/*
 * Fits window rectangles into a screen's usable area. centreretPaa centres a size on another
 * rectangle and then hands it to passIndPaaSkaerm, which shrinks and clamps it; an empty area
 * leaves every input unchanged.
 */
#include "platform/vinduesplads.h"

#include <algorithm>

namespace platform {

QRect passIndPaaSkaerm(const QRect& ramme, const QRect& skaerm)
{
    if (skaerm.isEmpty())
        return ramme;
    const int b = std::min(ramme.width(), skaerm.width());
    const int h = std::min(ramme.height(), skaerm.height());
    // b never exceeds the area width, so the upper bound is never below the lower one; example:
    // area from 0 to 1920, frame 800 wide at x 1500 gives an upper bound of 1120, so x becomes
    // 1120.
    const int x = std::clamp(ramme.x(), skaerm.left(), skaerm.left() + skaerm.width() - b);
    const int y = std::clamp(ramme.y(), skaerm.top(), skaerm.top() + skaerm.height() - h);
    return QRect(x, y, b, h);
}

QSize mindsteStoerrelse(const QSize& egen, const QSize& rammeTillaeg, const QRect& skaerm)
{
    if (skaerm.isEmpty())
        return egen;
    // expandedTo keeps each side at least 1, even when the frame allowance is as large as the
    // screen.
    const QSize plads = (skaerm.size() - rammeTillaeg).expandedTo(QSize(1, 1));
    return egen.boundedTo(plads);
}

QRect centreretPaa(const QSize& stoerrelse, const QRect& midt, const QRect& skaerm)
{
    QRect r(QPoint(0, 0), stoerrelse);
    r.moveCenter(midt.center());
    return passIndPaaSkaerm(r, skaerm);
}

} // namespace platform
