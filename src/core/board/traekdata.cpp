/*
 * Converts the commands in a half-move's PGN comment to and from the fields of TTraekdata: clock
 * times in milliseconds, evaluations in hundredths of a pawn or moves to a mate, and
 * colour-prefixed arrow and square lists. udtag takes the commands out of a comment into a
 * TTraekdata through the laes* readers. pgnTekst writes the fields back through the *Tekst writers
 * in a fixed order. skift, felt and pil build and toggle the list entries the board draws.
 */
#include "board/traekdata.h"

#include <QRegularExpression>

#include <cstdlib>

namespace traekdata {

namespace {

// A thousand hours: 1000 * 3600 s * 1000 ms = 3,600,000,000 ms, the largest time laesTid accepts.
constexpr qint64 maksMs = qint64(1000) * 3600 * 1000;

// Hours are neither wrapped nor padded; minutes and seconds take two digits. For 3725 s: 3725 /
// 3600 = 1, 3725 / 60 % 60 = 2, 3725 % 60 = 5, so "1:02:05".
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
    // The fraction is kept to the millisecond with trailing zeros cut: 9300 ms gives brok 300,
    // then "300" becomes "3", so "0:00:09.3". A whole second gives no dot at all.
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
    // Below 20 s the tenth is appended, cut rather than rounded: 19750 ms gives 19 s and 19750 /
    // 100 % 10 = 7, so "0:00:19.7".
    if (ms < 20000)
        return hms(ms / 1000) + u'.' + QString::number(ms / 100 % 10);
    return hms(ms / 1000);
}

bool laesTid(QStringView tekst, qint64& ms)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,7})(?::(\\d{1,2}))?(?::(\\d{1,2}))?(?:[.,](\\d{1,9}))?\\s*$"));
    // Blanks round the value are any blanks (a no-break space too), as
    // where an unreadable value is kept as a command they are dropped.
    const QRegularExpressionMatch m = form.match(tekst.toString().trimmed());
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
    // Whole seconds are checked before the fraction is added, and the sum is checked again after,
    // because 3,600,000 s plus a fraction passes the first test but not the second.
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

QString evalTekst(const TEval& e)
{
    // The value is split into pawns and two-digit hundredths, with the sign written separately, so
    // -5 becomes "-0.05" and not "0.-5". A mate value keeps its own sign, as in "#-2".
    QString t = e.mat ? u'#' + QString::number(e.vaerdi)
                      : (e.vaerdi < 0 ? QStringLiteral("-") : QString())
                            + QStringLiteral("%1.%2").arg(std::abs(e.vaerdi) / 100).arg(std::abs(e.vaerdi) % 100, 2, 10,
                                                                                          QLatin1Char('0'));
    // A depth of 0 is not written, and laesEval reads a missing depth back as 0.
    if (e.dybde > 0)
        t += u',' + QString::number(e.dybde);
    return t;
}

bool laesEval(QStringView tekst, TEval& e)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(#)?([+-]?)(\\d{1,5})(?:\\.(\\d{1,9}))?(?:,(\\d{1,4}))?\\s*$"));
    const QRegularExpressionMatch m = form.match(tekst.toString().trimmed());
    if (!m.hasMatch())
        return false;
    TEval ny;
    ny.mat = m.hasCaptured(1);
    const bool minus = m.captured(2) == u"-";
    if (ny.mat) {
        // A mate count with decimals is refused.
        if (m.hasCaptured(4))
            return false;
        ny.vaerdi = m.captured(3).toInt();
    } else {
        // Hundredths of a pawn, rounded as the third decimal says.
        const QString brok = m.captured(4).leftJustified(3, u'0');
        ny.vaerdi = m.captured(3).toInt() * 100 + brok.left(2).toInt() + (brok.at(2) >= u'5' ? 1 : 0);
    }
    if (minus)
        ny.vaerdi = -ny.vaerdi;
    ny.dybde = m.captured(5).toInt();
    e = ny;
    return true;
}

namespace {

// Empty pieces between commas are skipped, so "Gd1h5,,Re7e5" reads as two entries. One bad piece,
// or no pieces at all, fails the whole list and leaves `ud` untouched.
bool laesListe(QStringView tekst, QStringList& ud, const QRegularExpression& form)
{
    QStringList ny;
    for (const QString& del : tekst.toString().split(u',', Qt::SkipEmptyParts)) {
        const QString t = del.trimmed();
        if (!form.match(t).hasMatch())
            return false;
        ny << t;
    }
    if (ny.isEmpty())
        return false;
    ud = ny;
    return true;
}

} // namespace

bool laesPile(QStringView tekst, QStringList& pile)
{
    static const QRegularExpression form(QStringLiteral("^[GRBY][a-h][1-8][a-h][1-8]$"));
    return laesListe(tekst, pile, form);
}

bool laesFelter(QStringView tekst, QStringList& felter)
{
    static const QRegularExpression form(QStringLiteral("^[GRBY][a-h][1-8]$"));
    return laesListe(tekst, felter, form);
}

// Entries are compared by everything after the colour letter. Toggling "Rd4" into ["Gd4"] replaces
// the entry, into ["Rd4"] removes it, and into [] appends it. Only the first matching entry is
// touched.
void skift(QStringList& liste, const QString& ny)
{
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (liste[i].mid(1) != ny.mid(1))
            continue;
        if (liste[i] == ny)
            liste.removeAt(i);
        else
            liste[i] = ny;
        return;
    }
    liste.append(ny);
}

QString felt(QChar farve, int x, int y)
{
    // Character arithmetic: colour 'R' with x = 5, y = 4 gives "Re4".
    return QString(farve) + QChar(u'a' + x - 1) + QChar(u'0' + y);
}

QString pil(QChar farve, int fraX, int fraY, int tilX, int tilY)
{
    return felt(farve, fraX, fraY) + QChar(u'a' + tilX - 1) + QChar(u'0' + tilY);
}

QString udtag(const QString& kommentar, TTraekdata& d)
{
    static const QRegularExpression kommando(QStringLiteral("\\[%[^\\]]*\\]"));
    // "[%name value]": the name and the rest up to the bracket.
    static const QRegularExpression form(QStringLiteral("^\\[%(\\w+)\\s+(.*?)\\s*\\]$"));
    QString k = kommentar;
    // A comment without "[%" is only trimmed.
    if (!k.contains(QStringLiteral("[%")))
        return k.trimmed();
    // Each pass copies the text between commands into `rest` and files each command in d. Removal
    // can form a new command: "[[%a]%b]" leaves "[%b]", so passes repeat until one finds nothing.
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
            const QRegularExpressionMatch f = form.match(c);
            const QString navn = f.captured(1);
            const QString vaerdi = f.captured(2);
            qint64 ms = 0;
            TEval e;
            QStringList liste;
            // A command with no value, such as "[%foo]", does not match `form` (which needs a
            // blank after the name) and is kept verbatim.
            if (!f.hasMatch())
                d.kommandoer.append(c);
            else if (navn == u"clk" && d.urMs < 0 && laesTid(vaerdi, ms))
                d.urMs = ms;
            else if (navn == u"eval" && !d.eval && laesEval(vaerdi, e))
                d.eval = e;
            else if (navn == u"cal" && laesPile(vaerdi, liste))
                d.pile += liste;
            else if (navn == u"csl" && laesFelter(vaerdi, liste))
                d.felter += liste;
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
    // The order is clock, evaluation, arrows, squares, then the kept commands, separated by single
    // blanks.
    if (d.urMs >= 0)
        dele << QStringLiteral("[%clk ") + tidTekst(d.urMs) + u']';
    if (d.eval)
        dele << QStringLiteral("[%eval ") + evalTekst(*d.eval) + u']';
    if (!d.pile.isEmpty())
        dele << QStringLiteral("[%cal ") + d.pile.join(u',') + u']';
    if (!d.felter.isEmpty())
        dele << QStringLiteral("[%csl ") + d.felter.join(u',') + u']';
    dele += d.kommandoer;
    return dele.join(u' ');
}

} // namespace traekdata
