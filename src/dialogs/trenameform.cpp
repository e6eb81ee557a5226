/*
 * Sets up the modal rename dialog. Its height is held at the minimum from klientstoerrelse(327,
 * 112), so only its width can change, and it opens 380 wide.
 */
#include "dialogs/trenameform.h"

#include "platform/vinduesramme.h"

Trenameform* renameform = nullptr;

Trenameform::Trenameform(QWidget* ejer)
    : QDialog(ejer)
{
    setObjectName(QStringLiteral("renameform"));
    setWindowTitle(QStringLiteral("Omdøb fil"));
    platform::kunSystemmenu(this, false);
    platform::saetProgramskrift(this);
    setModal(true);
    const QSize min = platform::klientstoerrelse(327, 112);
    setMinimumSize(min);
    setMaximumHeight(min.height());
    resize(380, min.height());
}
