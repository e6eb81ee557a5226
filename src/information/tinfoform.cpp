#include "information/tinfoform.h"

#include "platform/vinduesramme.h"

#include <QStatusBar>

Tinfoform* infoform = nullptr;

Tinfoform::Tinfoform(QWidget* ejer)
    : QMainWindow(ejer, Qt::Window)
{
    setObjectName(QStringLiteral("infoform"));
    setWindowTitle(QStringLiteral("Strukturer"));
    platform::saetProgramskrift(this);
    setMinimumSize(platform::klientstoerrelse(806, 500));
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("infobar"));
    setStatusBar(bar);
}
