#include "vinduer/vinduesramme.h"

#include <QFont>
#include <QFontDatabase>
#include <QWidget>

namespace platform {

void kunSystemmenu(QWidget* vindue, bool altidOeverst)
{
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint;
    if (altidOeverst)
        f |= Qt::WindowStaysOnTopHint;
    vindue->setWindowFlags(f);
}

void saetProgramskrift(QWidget* vindue)
{
    QFont skrift(QStringLiteral("Tahoma"));
    skrift.setStyleHint(QFont::SansSerif);
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        skrift.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    skrift.setPixelSize(13);
    vindue->setFont(skrift);
}

} // namespace platform
