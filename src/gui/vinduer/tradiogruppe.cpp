#include "vinduer/tradiogruppe.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGruppe::TRadioGruppe(const QString& navn, const QString& titel, const QStringList& punkter, int kolonner,
                           QWidget* ejer)
    : QGroupBox(titel, ejer)
    , m_gruppe(new QButtonGroup(this))
{
    setObjectName(navn);
    auto* gitter = new QGridLayout(this);
    gitter->setContentsMargins(6, 2, 6, 4);
    gitter->setVerticalSpacing(0);
    const int raekker = (int(punkter.size()) + kolonner - 1) / kolonner;
    for (int i = 0; i < punkter.size(); ++i) {
        auto* r = new QRadioButton(punkter[i], this);
        r->setObjectName(navn + QString::number(i));
        m_gruppe->addButton(r, i);
        // Items run down the first column, then the next, as radio groups do.
        gitter->addWidget(r, i % raekker, i / raekker);
    }
    connect(m_gruppe, &QButtonGroup::idClicked, this, &TRadioGruppe::klikket);
}

int TRadioGruppe::itemIndex() const
{
    return m_gruppe->checkedId();
}

void TRadioGruppe::setItemIndex(int index)
{
    if (QAbstractButton* b = m_gruppe->button(index))
        b->setChecked(true);
}

int TRadioGruppe::antal() const
{
    return int(m_gruppe->buttons().size());
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tradiogruppe.cpp"
