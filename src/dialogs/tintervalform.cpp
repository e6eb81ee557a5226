/*
 * Sets up the autoplay interval dialog as a non-modal window with a fixed size of 260 by 150.
 */
#include "dialogs/tintervalform.h"

#include "platform/vinduesramme.h"

TintervalForm* intervalForm = nullptr;

TintervalForm::TintervalForm(QWidget* ejer)
    : QDialog(ejer)
{
    setObjectName(QStringLiteral("intervalForm"));
    setWindowTitle(QStringLiteral("Autospil"));
    platform::kunSystemmenu(this, true);
    platform::saetProgramskrift(this);
    setModal(false);
    setFixedSize(260, 150);
}
