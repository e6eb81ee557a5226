#include "vinduer/tapplikation.h"
#include "vinduer/vinduesramme.h"

#include "vinduer/beskeder.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include <exception>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

TApplikation::TApplikation(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Rundbordet"));
    setApplicationVersion(QStringLiteral("2.0"));
    setOrganizationName(QStringLiteral("Rundbordet"));
    setDesktopFileName(QStringLiteral("rundbordet"));
    // Qt's own dialogs and standard buttons speak Danish as the program does,
    // whatever the system's language (Debian's qt6-translations-l10n; without
    // it they stay English).
    auto* qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::Danish, QLocale::Denmark), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
    else
        delete qt;
}

void TApplikation::forberedProces()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

TApplikation* TApplikation::instans()
{
    return qobject_cast<TApplikation*>(QCoreApplication::instance());
}

QString TApplikation::hintFor(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
        if (w->isWindow())
            break;
    }
    return QString();
}

void TApplikation::saetHintModtager(QObject* ejer, THintModtager modtager)
{
    m_hintEjer = ejer;
    m_hintModtager = std::move(modtager);
}

void TApplikation::nytHint(const QString& hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    if (m_hintModtager && m_hintEjer)
        m_hintModtager(hint);
}

void TApplikation::rapporter(const QString& tekst)
{
    // A failure while the report itself is on screen is not stacked on top.
    if (m_rapporterer)
        return;
    m_rapporterer = true;
    platform::visFejlrapport(tekst);
    m_rapporterer = false;
}

// Every object of the process passes through here, among them the embedded
// browser's own, built without run-time type information; the sanitizer's
// dynamic-type check cannot read those and is left out of this one function.
#if defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
bool TApplikation::notify(QObject* modtager, QEvent* haendelse)
{
    const QEvent::Type type = haendelse->type();
    if (modtager->isWidgetType()) {
        auto* w = static_cast<QWidget*>(modtager);
        if (type == QEvent::Enter)
            nytHint(hintFor(w));
        else if (type == QEvent::Leave)
            nytHint(hintFor(w->isWindow() ? nullptr : w->parentWidget()));
    }

    bool resultat = false;
    try {
        resultat = QApplication::notify(modtager, haendelse);
    } catch (const std::exception& e) {
        rapporter(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        rapporter(QStringLiteral("Ukendt fejl."));
    }

    // Every window, the dialogs of Qt's own too, opens where it can be
    // reached on the screen it opens on.
    if (type == QEvent::Show && modtager->isWidgetType()) {
        auto* w = static_cast<QWidget*>(modtager);
        if (w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            platform::passIndPaaSkaerm(w);
    }

    switch (type) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::KeyPress:
    case QEvent::FocusIn:
        emit inputBehandlet();
        break;
    default:
        break;
    }
    return resultat;
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tapplikation.cpp"
