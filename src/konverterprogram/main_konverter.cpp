// rundbordet-konverter: see konvertering.h.
#include "konverter/konvertering.h"

#include <QCoreApplication>

#include <cstdio>

// The arguments without the program name go to konvertering::koer with stdout and stderr streams,
// and its return becomes the exit code.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream ud(stdout);
    QTextStream fejl(stderr);
    QStringList argumenter = QCoreApplication::arguments();
    argumenter.removeFirst();
    return konvertering::koer(argumenter, ud, fejl);
}
