/*
 * Searches and extends the opening book's flat list of move-line and name pairs. Both functions
 * step two at a time, so only move lines are compared.
 */
#include "board/aabningsbog.h"

#include "platform/tekst.h"

namespace aabningsbog {

QStringList forslag(const QStringList& liste, const QString& moves)
{
    QStringList ud;
    const QString m = platform::smaaAZ(moves);
    for (qsizetype i = 0; i < liste.size(); i += 2) {
        if (!platform::smaaAZ(liste[i]).startsWith(m))
            continue;
        // A move line at the very end with no name after it gets an empty name.
        ud.append(i + 1 < liste.size() ? liste[i + 1] : QString());
        ud.append(liste[i]);
    }
    return ud;
}

qsizetype indfoer(QStringList& liste, const QString& traek, const QString& navn)
{
    for (qsizetype i = 0; i < liste.size(); i += 2)
        if (platform::ensAZ(liste[i], traek))
            return -1;
    if (liste.isEmpty()) {
        liste << traek << navn;
        return 0;
    }
    // Ever shorter beginnings of the new line are tried, one character at a time. The pair goes in
    // front of the first move line that contains that beginning anywhere, not only at its start.
    for (QString p = traek.chopped(1); !p.isEmpty(); p.chop(1))
        for (qsizetype i = 0; i < liste.size(); i += 2)
            if (liste[i].contains(p)) {
                // Inserting the name and then the line at the same index leaves the line first and
                // the name after it.
                liste.insert(i, navn);
                liste.insert(i, traek);
                return i;
            }
    return -1;
}

} // namespace aabningsbog
