#pragma once

#include <QPointer>
#include <QPushButton>

class QAction;
class QToolBar;

// A push button bound to an action: it shows the action's caption, image,
// hint and enabled state, and a click runs the action.
class TAktionsKnap : public QPushButton
{
    Q_OBJECT
public:
    TAktionsKnap(const QString& navn, QAction* handling, QWidget* ejer = nullptr);

    QAction* handling() const { return m_handling; }
    // The caption is shown before the image instead of after it.
    void saetBilledeTilHoejre(bool hoejre);

private:
    void synkroniser();

    QPointer<QAction> m_handling;
};

// A button with an image and a hint only, as the program's small tool buttons.
QPushButton* lavBilledKnap(const QString& navn, const QIcon& ikon, const QString& hint, QWidget* ejer);

// Gives a control its hint: tooltip and status-bar text at once.
void saetHint(QWidget* w, const QString& hint);

// The same for a button that shows only an image: the hint is also its name,
// so that a screen reader has something to say for it.
void saetBilledHint(QWidget* knap, const QString& hint);

// Names the image-only buttons a tool bar made for its actions by their hints.
void navngivBilledknapper(QToolBar* bar);
