#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Runs one function whenever the program idles: right after input has been
// handled, and on a short repeating timer for changes that come without input
// (a timer tick, a finished dialog). The main window evaluates every action's
// enabled rule there, in one place.
class TTomgang : public QObject
{
    Q_OBJECT
public:
    TTomgang(QObject* ejer, std::function<void()> arbejde);

    // Asks for a run as soon as the event queue is empty; several requests
    // before that give one run.
    void planlaeg();

private:
    std::function<void()> m_arbejde;
    QTimer m_snart;
    QTimer m_jaevnligt;
};
