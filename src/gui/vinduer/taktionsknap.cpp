#include "vinduer/taktionsknap.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

TAktionsKnap::TAktionsKnap(const QString& navn, QAction* handling, QWidget* ejer)
    : QPushButton(ejer)
    , m_handling(handling)
{
    setObjectName(navn);
    connect(handling, &QAction::changed, this, &TAktionsKnap::synkroniser);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_handling)
            m_handling->trigger();
    });
    synkroniser();
}

void TAktionsKnap::saetBilledeTilHoejre(bool hoejre)
{
    setLayoutDirection(hoejre ? Qt::RightToLeft : Qt::LeftToRight);
}

void TAktionsKnap::synkroniser()
{
    if (!m_handling)
        return;
    // An action whose caption is empty stands on an image-only button.
    QString tekst = m_handling->text();
    tekst.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    tekst.remove(u'&');
    tekst.replace(u'\x01', u'&');
    setText(tekst);
    setIcon(m_handling->icon());
    setToolTip(m_handling->statusTip());
    setStatusTip(m_handling->statusTip());
    // A caption names the button; without one, the hint does.
    setAccessibleName(tekst.isEmpty() ? m_handling->statusTip() : QString());
    setEnabled(m_handling->isEnabled());
    setVisible(m_handling->isVisible());
}

QPushButton* lavBilledKnap(const QString& navn, const QIcon& ikon, const QString& hint, QWidget* ejer)
{
    auto* k = new QPushButton(ejer);
    k->setObjectName(navn);
    k->setIcon(ikon);
    saetBilledHint(k, hint);
    return k;
}

void saetHint(QWidget* w, const QString& hint)
{
    w->setToolTip(hint);
    w->setStatusTip(hint);
}

void saetBilledHint(QWidget* knap, const QString& hint)
{
    saetHint(knap, hint);
    knap->setAccessibleName(hint);
}

void navngivBilledknapper(QToolBar* bar)
{
    for (QAction* a : bar->actions())
        if (auto* k = qobject_cast<QToolButton*>(bar->widgetForAction(a)); k && a->text().isEmpty())
            k->setAccessibleName(a->toolTip());
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_taktionsknap.cpp"
