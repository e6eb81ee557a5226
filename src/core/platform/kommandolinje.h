#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What the program's command line asks for, decided before any window or
// display is touched, so "--help" and "--version" work without one.
struct TKommandolinje
{
    // Print `tekst` (to standard error when `fejl`) and end with `kode`
    // instead of starting the program.
    bool afslut = false;
    bool fejl = false;
    int kode = 0;
    QString tekst;
    // The file to open once the window shows; empty for none.
    QString fil;
};

// The program's version as the build gives it ("2.0").
QString programVersion();

// Reads `argumenter` (the program name first): --help/--hjaelp/-h,
// --version/-v, and at most one file. Wrong use ends with code 2 and a
// Danish message.
TKommandolinje tolkKommandolinje(const QStringList& argumenter);

} // namespace platform
