// The helpers that drive the running program's main window; the board's own
// tests do without them and link the window library alone.
#include "hjaelp.h"

#include "braetvisning/tmuselement.h"
#include "hovedvindue/mainform.h"

#include <QAction>

// Searches every descendant of mainform with this object name and keeps those the meta-object can
// cast that do not sit inside another window below mainform. It requires exactly one match. With
// zero or several matches it warns, fails the running test and returns nullptr, so callers must
// stop on null.
QObject* vindueObjekt(const char* navn, const QMetaObject& type)
{
    if (!mainform) {
        QTest::qFail("Hovedvinduet findes ikke", __FILE__, __LINE__);
        return nullptr;
    }
    // Walks up the parents until mainform. Any widget in between that is a window of its own, such
    // as a dialog, means the object belongs to that window and not to the main one.
    const auto iVinduet = [](const QObject* o) {
        for (const QObject* p = o->parent(); p && p != mainform; p = p->parent())
            if (p->isWidgetType() && static_cast<const QWidget*>(p)->isWindow())
                return false;
        return true;
    };
    QList<QObject*> fundne;
    for (QObject* o : mainform->findChildren<QObject*>(QLatin1String(navn)))
        if (type.cast(o) && iVinduet(o))
            fundne.append(o);
    if (fundne.size() != 1) {
        // For example, two matches give "2 QLineEdit \"x\" i hovedvinduet", and none gives "Intet
        // ...".
        const QString fejl = QStringLiteral("%1 %2 \"%3\" i hovedvinduet")
                                 .arg(fundne.isEmpty() ? QStringLiteral("Intet") : QString::number(fundne.size()),
                                      QLatin1String(type.className()), QLatin1String(navn));
        qWarning("%s", qPrintable(fejl));
        QTest::qFail(qPrintable(fejl), __FILE__, __LINE__);
        return nullptr;
    }
    return fundne.first();
}

void klikFelt(const QString& felt, Qt::MouseButton knap)
{
    klikFelt(*mainform->braet(), felt, knap);
}

void spil(const QString& traek)
{
    QString afvist;
    if (!spilTraek(*mainform->braet(), traek, &afvist))
        QTest::qFail(qPrintable(QStringLiteral("Trækket %1 blev afvist").arg(afvist)), __FILE__, __LINE__);
}

bool aktiv(const char* navn)
{
    // Refreshes the enabled state of every action first, so the answer reflects the window as it
    // is now.
    mainform->opdaterHandlinger();
    return mainform->handling(QLatin1String(navn))->isEnabled();
}

void udfoer(const char* navn)
{
    // Only an enabled action is triggered, as a user could only click that one.
    if (!aktiv(navn)) {
        QTest::qFail(qPrintable(QStringLiteral("%1 er ikke aktiv").arg(QLatin1String(navn))), __FILE__, __LINE__);
        return;
    }
    mainform->handling(QLatin1String(navn))->trigger();
}
