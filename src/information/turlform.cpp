#include "information/turlform.h"

#include "platform/vinduesramme.h"

Turlform* urlform = nullptr;

Turlform::Turlform(QWidget* ejer)
    : QDialog(ejer)
{
    setObjectName(QStringLiteral("urlform"));
    setWindowTitle(QStringLiteral("Urlboks"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinMaxButtonsHint);
    platform::saetProgramskrift(this);
    setModal(false);
    setMinimumSize(platform::klientstoerrelse(300, 200));
}
