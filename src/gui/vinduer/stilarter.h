#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The visual styles of the program, "Windows" (the platform's plain look)
// first and the program's own themes after it.
QStringList stilNavne();

// Switches the whole program to a style; false for a name it does not have.
bool saetStil(const QString& navn);

QString aktuelStil();

} // namespace platform
