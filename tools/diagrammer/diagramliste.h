#pragma once

// The diagram list of the information pages: one position per line,
// "name placement side", the placement as the first field of FEN (ranks 8 to
// 1, English letters) and the side to move "h" (White) or "s" (Black). Lines
// beginning with "#" and blank lines are passed over. Shared by the tool that
// paints the diagrams and the test that replays the example games.
#include "board/skaktyper.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace diagramliste {

struct TDiagram
{
    QString navn;
    QString placering;
    TSynsvinkel tur = hvid;
    int linje = 0;
};

// Calls `brik` for every piece of a placement with its file and rank (1 to 8),
// colour and Danish letter. False when the placement is not 8 ranks of 8 files
// or holds a letter that is no piece.
inline bool gennemgaa(const QString& placering, const std::function<void(int, int, TSynsvinkel, QChar)>& brik)
{
    const QStringList raekker = placering.split(u'/');
    if (raekker.size() != 8)
        return false;
    for (int r = 0; r < 8; ++r) {
        int x = 1;
        for (const QChar c : raekker[r]) {
            if (c >= u'1' && c <= u'8') {
                x += c.unicode() - u'0';
                continue;
            }
            static const QString engelsk = QStringLiteral("KQRBNP");
            static const QString dansk = QStringLiteral("KDTLSB");
            const qsizetype i = engelsk.indexOf(c.toUpper());
            if (i < 0 || x > 8)
                return false;
            if (brik)
                brik(x, 8 - r, c.isUpper() ? hvid : sort, dansk[i]);
            ++x;
        }
        if (x != 9)
            return false;
    }
    return true;
}

inline bool laes(const QStringList& linjer, QList<TDiagram>& ud, QString* fejl)
{
    for (int i = 0; i < linjer.size(); ++i) {
        const QString l = linjer[i].trimmed();
        if (l.isEmpty() || l.startsWith(u'#'))
            continue;
        const QStringList dele = l.split(u' ', Qt::SkipEmptyParts);
        if (dele.size() != 3 || (dele[2] != u"h" && dele[2] != u"s") || !gennemgaa(dele[1], nullptr)) {
            if (fejl)
                *fejl = QStringLiteral("linje %1: \"%2\"").arg(i + 1).arg(l);
            return false;
        }
        ud.append({dele[0], dele[1], dele[2] == u"h" ? hvid : sort, i + 1});
    }
    return true;
}

} // namespace diagramliste
