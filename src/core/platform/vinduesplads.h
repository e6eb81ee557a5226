#pragma once

#include <QRect>
#include <QSize>

namespace platform {

// Where a window goes on a screen, decided without a window: a stored or
// wished-for place is moved and shrunk into the part of the screen windows
// may use, so its title bar can always be reached.
//   ramme: the window with its frame (the title bar and borders), as wished;
//   skaerm: the screen's available area, in the same (logical) pixels.
// The result is the frame's place; a window larger than the area is made as
// large as the area and put at its top left.
QRect passIndPaaSkaerm(const QRect& ramme, const QRect& skaerm);

// The window's smallest size on that screen: its own, unless the area (less
// the frame around the client) is smaller; then the area, so that nothing
// lies beyond the screen.
QSize mindsteStoerrelse(const QSize& egen, const QSize& rammeTillaeg, const QRect& skaerm);

// A window of size `stoerrelse` (frame included) centred on `midt` (frame
// included), then moved into the screen.
QRect centreretPaa(const QSize& stoerrelse, const QRect& midt, const QRect& skaerm);

} // namespace platform
