/*
 * Converts the lines of the structure and data files. laesStruktur turns indented lines into nodes
 * and strukturLinje writes one back; laesData splits a data line into icon and name, and sidenavn
 * reduces a page address to its bare name.
 */
#include "sider/strukturfil.h"

namespace strukturfil {

TStrukturLaesning laesStruktur(const QStringList& linjer)
{
    TStrukturLaesning ud;
    int forrige = 0;
    for (int nr = 0; nr < linjer.size(); ++nr) {
        const QString& linje = linjer[nr];
        int niveau = 0;
        while (niveau < linje.size() && (linje[niveau] == u'\t' || linje[niveau] == u' '))
            ++niveau;
        if (niveau == linje.size())
            continue;
        const QString titel = linje.mid(niveau);
        // The first node is always made level 0, whatever its indentation, so the lines after it
        // are measured from 0.
        if (ud.noder.isEmpty()) {
            niveau = 0;
        } else if (niveau > forrige + 1) {
            ud.fejlLinje = nr + 1;
            break;
        }
        ud.noder.append({niveau, titel});
        forrige = niveau;
    }
    return ud;
}

QString strukturLinje(int niveau, const QString& titel)
{
    return QString(niveau, u'\t') + titel;
}

TData laesData(const QString* linje, const QString& titel)
{
    TData d;
    if (!linje || linje->isEmpty()) {
        d.linje = u'0' + titel;
        return d;
    }
    const QChar c = linje->at(0);
    if (c >= u'0' && c <= u'9') {
        // Only the first character is read, so the icon is always 0 to 9.
        d.index = c.unicode() - u'0';
        d.linje = *linje;
    } else {
        d.linje = u'0' + *linje;
    }
    return d;
}

QString sidenavn(const QString& adresse)
{
    qsizetype start = 0;
    for (qsizetype i = adresse.size() - 1; i >= 0; --i) {
        const QChar c = adresse[i];
        if (c == u'\\' || c == u'/' || c == u':') {
            start = i + 1;
            break;
        }
    }
    QString navn = adresse.mid(start);
    const qsizetype punktum = navn.lastIndexOf(u'.');
    // Only the last dot ends the name: "a.b.htm" gives "a.b".
    if (punktum >= 0)
        navn.truncate(punktum);
    return navn;
}

} // namespace strukturfil
