/*
 * Keeps the move-list rows and the index of the current row, the one that receives entries.
 * tilfoejHalvtraek appends to the current row and starts the list over when there is none;
 * nyRaekke opens and selects the next row. tilbageOverHalvtraek and fjernResultat remove entries
 * from the end, and aabningstekst joins the filled rows into one line.
 */
#include "board/ttraekliste.h"

const TTraekliste::TRaekke& TTraekliste::raekke(int i) const
{
    // An out-of-range index gets one shared empty row, so callers may read without checking antal.
    static const TRaekke ingen;
    return i >= 0 && i < antal() ? m_raekker[i] : ingen;
}

void TTraekliste::ryd()
{
    m_raekker.clear();
    m_aktuel = -1;
}

void TTraekliste::nyRaekke(int traek)
{
    m_raekker.append(TRaekke{QString::number(traek) + u'.', {}});
    m_aktuel = antal() - 1;
}

void TTraekliste::tilfoejHalvtraek(int traek, const QString& notation)
{
    // With m_aktuel at -1, as after ryd, the list is cleared and a row for `traek` is opened
    // before the entry goes in.
    if (m_aktuel < 0 || m_raekker[m_aktuel].overskrift.isEmpty()) {
        ryd();
        nyRaekke(traek);
    }
    m_raekker[m_aktuel].felter.append(notation);
}

bool TTraekliste::tilbageOverHalvtraek(TSynsvinkel side)
{
    if (side == sort) {
        // The row of the next move goes, and Black's entry of the one before.
        if (antal() < 2 || m_raekker[antal() - 2].felter.size() < 2)
            return false;
        m_raekker.removeLast();
        m_raekker.last().felter.removeAt(1);
    } else {
        if (antal() < 1 || m_raekker.last().felter.isEmpty())
            return false;
        m_raekker.last().felter.removeAt(0);
    }
    // The last row is current again, ready for the half-move that replaces the removed one.
    m_aktuel = antal() - 1;
    return true;
}

bool TTraekliste::fjernResultat(TSynsvinkel side)
{
    // White's result is entry 0 of the current row, Black's is entry 1.
    const int felt = side == sort ? 1 : 0;
    if (m_aktuel < 0 || m_aktuel >= antal() || felt >= m_raekker[m_aktuel].felter.size())
        return false;
    m_raekker[m_aktuel].felter.removeAt(felt);
    return true;
}

QString TTraekliste::aabningstekst(int* side, int* antalRaekker) const
{
    QStringList dele;
    // The value stays 2 when no row holds an entry; empty rows are neither shown nor counted.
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
