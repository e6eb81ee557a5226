#include "board/traekdata.h"

#include <QRegularExpression>

namespace traekdata {

namespace {

constexpr qint64 maksMs = qint64(1000) * 3600 * 1000;

QString hms(qint64 sek)
{
    return QStringLiteral("%1:%2:%3")
        .arg(sek / 3600)
        .arg(sek / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(sek % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString tidTekst(qint64 ms)
{
    ms = qMax<qint64>(0, ms);
    QString t = hms(ms / 1000);
    if (const qint64 brok = ms % 1000) {
        QString cifre = QStringLiteral("%1").arg(brok, 3, 10, QLatin1Char('0'));
        while (cifre.endsWith(u'0'))
            cifre.chop(1);
        t += u'.' + cifre;
    }
    return t;
}

QString urTekst(qint64 ms)
{
    ms = qMax<qint64>(0, ms);
    if (ms < 20000)
        return hms(ms / 1000) + u'.' + QString::number(ms / 100 % 10);
    return hms(ms / 1000);
}

bool laesTid(QStringView tekst, qint64& ms)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,7})(?::(\\d{1,2}))?(?::(\\d{1,2}))?(?:[.,](\\d{1,9}))?\\s*$"));
    const QRegularExpressionMatch m = form.match(tekst.toString());
    if (!m.hasMatch())
        return false;
    // The parts given count from the right: "s", "m:ss", "h:mm:ss".
    QList<qint64> dele{m.captured(1).toLongLong()};
    for (int g : {2, 3})
        if (m.hasCaptured(g))
            dele.append(m.captured(g).toLongLong());
    for (qsizetype i = 1; i < dele.size(); ++i)
        if (dele[i] > 59)
            return false;
    qint64 sek = 0;
    for (qint64 d : dele)
        sek = sek * 60 + d;
    if (sek > maksMs / 1000)
        return false;
    qint64 brok = 0;
    if (m.hasCaptured(4))
        brok = m.captured(4).left(3).leftJustified(3, u'0').toLongLong();
    const qint64 ud = sek * 1000 + brok;
    if (ud > maksMs)
        return false;
    ms = ud;
    return true;
}

QString udtag(const QString& kommentar, TTraekdata& d)
{
    static const QRegularExpression kommando(QStringLiteral("\\[%[^\\]]*\\]"));
    static const QRegularExpression ur(QStringLiteral("^\\[%clk\\s+([^\\s\\]]+)\\s*\\]$"));
    QString k = kommentar;
    if (!k.contains(QStringLiteral("[%")))
        return k.trimmed();
    for (bool fundet = true; fundet;) {
        fundet = false;
        QString rest;
        qsizetype fra = 0;
        for (auto it = kommando.globalMatch(k); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            fundet = true;
            rest += QStringView(k).mid(fra, m.capturedStart() - fra);
            fra = m.capturedEnd();
            // One line, one blank between words: a command is one token.
            const QString c = m.captured().simplified();
            qint64 ms = 0;
            const QRegularExpressionMatch u = ur.match(c);
            if (d.urMs < 0 && u.hasMatch() && laesTid(u.capturedView(1), ms))
                d.urMs = ms;
            else
                d.kommandoer.append(c);
        }
        rest += QStringView(k).mid(fra);
        k = rest;
    }
    return k.trimmed();
}

QString pgnTekst(const TTraekdata& d)
{
    QStringList dele;
    if (d.urMs >= 0)
        dele << QStringLiteral("[%clk ") + tidTekst(d.urMs) + u']';
    dele += d.kommandoer;
    return dele.join(u' ');
}

} // namespace traekdata
