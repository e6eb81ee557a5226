/*
 * Turns game data into a file name of five "_"-separated parts and back, and checks texts and
 * years for use as file and folder names. tilFilnavn and fraFilnavn share resultatkoder, so a code
 * written for index i is read back as vinder i. A vinder outside 0..2 is written as "Ukendt" and
 * read back as the default 3.
 */
#include "main/spilfilnavn.h"

#include <QStringList>

namespace spilfilnavn {

const char* const resultatkoder[3] = {"10", "01", "00"};

QString tilFilnavn(TPartidata d, const QString& endelse)
{
    // A year of any length but four, an empty one included, becomes "0000".
    if (d.aar.size() != 4)
        d.aar = QStringLiteral("0000");
    if (d.hvid.isEmpty())
        d.hvid = QStringLiteral("NN");
    if (d.sort.isEmpty())
        d.sort = QStringLiteral("NN");
    if (d.aabning.isEmpty())
        d.aabning = QStringLiteral("Ukendt");
    const QString kode =
        (d.vinder >= 0 && d.vinder <= 2) ? QString::fromLatin1(resultatkoder[d.vinder]) : QStringLiteral("Ukendt");
    return d.aar + u'_' + d.hvid + u'_' + d.sort + u'_' + d.aabning + u'_' + kode + endelse;
}

TPartidata fraFilnavn(const QString& navn)
{
    TPartidata d;
    const QStringList dele = navn.split(u'_');
    if (dele.size() != 5) {
        d.aar = QStringLiteral("0000");
        d.hvid = QStringLiteral("NN");
        d.sort = QStringLiteral("NN");
        d.aabning = QStringLiteral("Ukendt");
        return d;
    }
    d.aar = dele[0];
    d.hvid = dele[1];
    d.sort = dele[2];
    d.aabning = dele[3];
    // The code is the text before the first ".", so "10.ext" gives "10"; a code matching no entry
    // leaves vinder at 3.
    const QString kode = dele[4].section(u'.', 0, 0);
    for (int i = 0; i < 3; ++i)
        if (kode == QLatin1String(resultatkoder[i]))
            d.vinder = i;
    return d;
}

QChar ugyldigtTegn(const QString& tekst)
{
    for (QChar c : tekst) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127)
            return c;
#ifdef Q_OS_WIN
        if (QStringLiteral(":*?\"<>|").contains(c))
            return c;
#endif
    }
    return QChar();
}

QString aarhundrede(const QString& aar)
{
    if (aar.size() != 4 || aar == u"0000")
        return QStringLiteral("Ukendt");
    for (QChar c : aar)
        if (c < u'0' || c > u'9')
            return QStringLiteral("Ukendt");
    const int hundrede = aar.left(2).toInt();
    // E.g. "1985" gives "1900", while "1650" and "0999" give "1600" because their first two digits
    // are 16 or less.
    return hundrede > 16 ? aar.left(2) + QStringLiteral("00") : QStringLiteral("1600");
}

} // namespace spilfilnavn
