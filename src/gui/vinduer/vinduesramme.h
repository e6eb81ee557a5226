#pragma once

#include <QSize>

class QWidget;

namespace platform {

// Window sizes of the program are outer sizes (frame included) as a desktop
// window of the original platform measured them; Qt measures the client area.
// One fixed frame converts between the two, so a stored size means the same
// on every desktop.
constexpr int rammeBredde = 16;
constexpr int rammeHoejde = 39;

constexpr QSize klientstoerrelse(int vinduesBredde, int vinduesHoejde)
{
    return QSize(vinduesBredde - rammeBredde, vinduesHoejde - rammeHoejde);
}

// A window as it is about to show, moved and shrunk into its screen's free
// area (its smallest size too, where the screen is smaller), so that its
// title bar and buttons can be reached. A window that fits stays as it is.
void passIndPaaSkaerm(QWidget* vindue);

// A dialog that shows only the system menu (close box) among its border icons.
void kunSystemmenu(QWidget* vindue, bool altidOeverst);

// The program's font: Tahoma where present, else the nearest sans-serif, at
// 13 pixels.
void saetProgramskrift(QWidget* vindue);

} // namespace platform
