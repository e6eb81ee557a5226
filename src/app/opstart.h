#pragma once

#include <QList>

class QWidget;

// Selects the style "Sky" and creates the program's eleven windows in their
// order, exactly as the program starts, without running the event loop.
// When the data folders cannot be made, a message names the folder and the
// reason and no window is left; `mainform` is then null.
void opretVinduer();

// The windows in the order they were created.
QList<QWidget*> vinduer();

// Frees every window, the main window last (tests start afresh with it).
void fjernVinduer();
