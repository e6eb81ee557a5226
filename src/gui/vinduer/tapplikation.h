#pragma once

#include <QApplication>
#include <QPointer>

#include <functional>

// The application object. It stands in for two services the program relies
// on: the default error report (an exception that escapes an event handler is
// shown in a message box and the program goes on) and the application-wide
// hint: the hint of the control under the mouse goes to one receiver, the
// window that asked for it last.
class TApplikation : public QApplication
{
    Q_OBJECT
public:
    TApplikation(int& argc, char** argv);
    // What must be settled before the application object exists: the
    // information window's embedded browser shares the graphics contexts of
    // the program, and its helper processes cannot start their sandbox under
    // the superuser, so it is left off only then.
    static void forberedProces();

    bool notify(QObject* modtager, QEvent* haendelse) override;

    using THintModtager = std::function<void(const QString&)>;
    // The receiver of hints; a new receiver replaces the old one.
    void saetHintModtager(QObject* ejer, THintModtager modtager);

    // The hint of a widget: its own, else its nearest parent's, as the
    // controls inherit their container's hint.
    static QString hintFor(const QWidget* w);

    static TApplikation* instans();

signals:
    // Emitted after an input event, when enabled states may have changed.
    void inputBehandlet();

private:
    void nytHint(const QString& hint);
    void rapporter(const QString& tekst);

    QString m_hint;
    QPointer<QObject> m_hintEjer;
    THintModtager m_hintModtager;
    bool m_rapporterer = false;
};
