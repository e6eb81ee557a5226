#pragma once

#include <QStringList>
#include <QTextStream>

// The command-line converter: game files to PGN and back, position files to
// FEN and back, a check of game files against the rules, and the index of
// the stored games with its opening tree and position search. No window and
// no application object beyond a core one; everything it does is reported
// one line per game, and the exit code says how it went.
namespace konvertering {

enum Udgang : int {
    iOrden = 0,      // everything converted or found legal
    noglePasserIkke = 1,  // some game was skipped or holds an illegal half-move
    forkertBrug = 2,      // the arguments were wrong; the usage is printed
    filfejl = 3,          // a file could not be read or written
};

// Runs one command (the arguments without the program name). Reports go to
// `ud`, problems and the usage to `fejl`.
int koer(const QStringList& argumenter, QTextStream& ud, QTextStream& fejl);

// The usage text.
QString brug();

} // namespace konvertering
