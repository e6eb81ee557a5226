/*
 * Sets up the modal save-and-load dialog with its name, title and font. Its minimum size comes
 * from klientstoerrelse(520, 590), and it opens at that width and 660 high.
 */
#include "dialogs/tgemhentform.h"

#include "platform/vinduesramme.h"

Tgemhentform* gemhentform = nullptr;

Tgemhentform::Tgemhentform(QWidget* ejer)
    : QDialog(ejer)
{
    setObjectName(QStringLiteral("gemhentform"));
    setWindowTitle(QStringLiteral("Gem og hent skakfiler"));
    platform::kunSystemmenu(this, true);
    platform::saetProgramskrift(this);
    setModal(true);
    setMinimumSize(platform::klientstoerrelse(520, 590));
    resize(minimumWidth(), 660);
}
