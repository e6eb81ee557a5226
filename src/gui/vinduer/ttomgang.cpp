#include "vinduer/ttomgang.h"

#include "vinduer/tapplikation.h"

TTomgang::TTomgang(QObject* ejer, std::function<void()> arbejde)
    : QObject(ejer)
    , m_arbejde(std::move(arbejde))
{
    m_snart.setSingleShot(true);
    m_snart.setInterval(0);
    connect(&m_snart, &QTimer::timeout, this, [this] { m_arbejde(); });
    m_jaevnligt.setInterval(250);
    connect(&m_jaevnligt, &QTimer::timeout, this, [this] { m_arbejde(); });
    m_jaevnligt.start();
    if (TApplikation* app = TApplikation::instans())
        connect(app, &TApplikation::inputBehandlet, this, &TTomgang::planlaeg);
}

void TTomgang::planlaeg()
{
    if (!m_snart.isActive())
        m_snart.start();
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_ttomgang.cpp"
