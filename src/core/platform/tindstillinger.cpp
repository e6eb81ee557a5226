/*
 * Reads a settings file once into lines and hands them out in order through tal, flag and tekst,
 * with m_naeste as the cursor. The first missing line, or the first line that is not a number
 * where tal expects one, sets m_brudt, and from then on every value is its default. A missing or
 * unreadable file sets m_brudt at once. tekst accepts any line's content.
 */
#include "platform/tindstillinger.h"

#include "platform/tekstfil.h"

#include <QFileInfo>

TIndstillinger::TIndstillinger(const QString& sti)
{
    TTekstfil fil;
    m_findes = QFileInfo(sti).isFile() && TTekstfil::laes(sti, fil);
    if (m_findes)
        m_linjer = fil.linjer;
    else
        m_brudt = true;
}

TIndstillinger TIndstillinger::fraLinjer(const QStringList& linjer)
{
    TIndstillinger opt;
    opt.m_linjer = linjer;
    opt.m_findes = true;
    return opt;
}

int TIndstillinger::tal(int standard)
{
    if (m_brudt || m_naeste >= m_linjer.size()) {
        m_brudt = true;
        return standard;
    }
    bool ok = false;
    // The cursor moves on even when the line is not a number, but m_brudt makes that irrelevant.
    const int v = m_linjer[m_naeste++].trimmed().toInt(&ok);
    if (!ok) {
        m_brudt = true;
        return standard;
    }
    return v;
}

QString TIndstillinger::tekst(const QString& standard)
{
    if (m_brudt || m_naeste >= m_linjer.size()) {
        m_brudt = true;
        return standard;
    }
    return m_linjer[m_naeste++];
}

bool TIndstillinger::skriv(const QString& sti, const QStringList& linjer, QString* grund)
{
    return TTekstfil::skrivLinjer(sti, linjer, grund);
}
