#include "board/ttraekliste.h"

#include <stdexcept>

namespace {
void tjek(bool ok)
{
    if (!ok)
        throw std::out_of_range("traekliste");
}
} // namespace

const TTraekliste::TRaekke& TTraekliste::raekke(int i) const
{
    tjek(i >= 0 && i < antal());
    return m_raekker[i];
}

void TTraekliste::ryd()
{
    m_raekker.clear();
    m_aktuel = -1;
}

void TTraekliste::tilfoejRaekke(const QString& overskrift)
{
    m_raekker.append(TRaekke{overskrift, {}});
    m_aktuel = antal() - 1;
}

void TTraekliste::tilfoejFelt(const QString& tekst)
{
    tjek(m_aktuel >= 0 && m_aktuel < antal());
    m_raekker[m_aktuel].felter.append(tekst);
}

void TTraekliste::sletSidsteRaekke()
{
    tjek(antal() > 0);
    m_raekker.removeLast();
    if (m_aktuel >= antal())
        m_aktuel = antal() - 1;
}

void TTraekliste::sletFelt(int i, int felt)
{
    tjek(i >= 0 && i < antal());
    QStringList& f = m_raekker[i].felter;
    tjek(felt >= 0 && felt < f.size());
    f.removeAt(felt);
}

void TTraekliste::saetAktuel(int i)
{
    tjek(i >= -1 && i < antal());
    m_aktuel = i;
}

QString TTraekliste::aabningstekst(int* side, int* antalRaekker) const
{
    QStringList dele;
    int sidsteSide = 2;
    for (const TRaekke& r : m_raekker) {
        if (r.felter.isEmpty())
            continue;
        QString del = r.overskrift + u' ' + r.felter.at(0);
        if (r.felter.size() > 1)
            del += QStringLiteral(", ") + r.felter.at(1);
        dele.append(del);
        sidsteSide = r.felter.size() > 1 ? 1 : 0;
    }
    if (side)
        *side = sidsteSide;
    if (antalRaekker)
        *antalRaekker = int(dele.size());
    return dele.join(u' ');
}
