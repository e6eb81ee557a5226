#include "board/pgn.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <functional>

namespace pgn {

QString TPgnParti::tag(const QString& navn) const
{
    for (const auto& [n, v] : tags)
        if (n == navn)
            return v;
    return QString();
}

QString afkod(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString tekst = utf8.decode(bytes);
    if (!utf8.hasError())
        return tekst;
    return QString::fromLatin1(bytes);
}

bool erMaerkelinje(QStringView linje)
{
    // "[", a name of letters, digits and "_", blanks or tabs, then a quote.
    if (linje.isEmpty() || linje.at(0) != u'[')
        return false;
    qsizetype i = 1;
    const auto iNavn = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
    };
    while (i < linje.size() && iNavn(linje.at(i)))
        ++i;
    if (i == 1)
        return false;
    while (i < linje.size() && (linje.at(i) == u' ' || linje.at(i) == u'\t'))
        ++i;
    return i < linje.size() && linje.at(i) == u'"';
}

QString vaernKommentar(const QString& kommentar)
{
    QStringList linjer = kommentar.split(u'\n');
    for (qsizetype n = 1; n < linjer.size(); ++n)
        if (erMaerkelinje(linjer[n]))
            linjer[n].prepend(u' ');
    return linjer.join(u'\n');
}

QString nagTilMaerke(int nag)
{
    switch (nag) {
    case 1: return QStringLiteral("!");
    case 2: return QStringLiteral("?");
    case 3: return QStringLiteral("!!");
    case 4: return QStringLiteral("??");
    case 5: return QStringLiteral("!?");
    case 6: return QStringLiteral("?!");
    default: return QString();
    }
}

namespace {

bool erResultat(const QString& s)
{
    return s == u"1-0" || s == u"0-1" || s == u"1/2-1/2" || s == u"*";
}

// Reads the text character by character; every game is a record of what
// was found, and a broken game never stops the reading of the next one.
class TLaeser
{
public:
    explicit TLaeser(const QString& tekst)
        : t(tekst)
    {
    }

    QList<TPgnParti> laesAlle()
    {
        QList<TPgnParti> ud;
        while (true) {
            springOver();
            if (i >= t.size())
                break;
            TPgnParti p;
            p.linje = linje;
            laesParti(p);
            if (!p.tags.isEmpty() || !p.traek.isEmpty() || !p.fejl.isEmpty() || p.resultat != u"*" || slutFundet) {
                ud.append(p);
            } else if (!p.startkommentar.isEmpty() && !ud.isEmpty()) {
                // Comments with no game after them, at the end of the file.
                ud.last().noter << QStringLiteral("kommentaren efter spillet er sprunget over");
            }
        }
        return ud;
    }

private:
    static constexpr int maksDybde = 64;
    const QString& t;
    qsizetype i = 0;
    int linje = 1;
    bool slutFundet = false;

    QChar c() const { return i < t.size() ? t.at(i) : QChar(); }
    void frem()
    {
        if (i < t.size() && t.at(i) == u'\n')
            ++linje;
        ++i;
    }
    bool vedLinjestart() const { return i == 0 || t.at(i - 1) == u'\n' || t.at(i - 1) == u'\r'; }
    // A line that begins with "[" inside a comment or variation is the next
    // game's tags: the comment or variation was never closed, and the games
    // after it must not be swallowed by it.
    bool nyeMaerker() const
    {
        return i < t.size() && t.at(i) == u'[' && vedLinjestart() && erMaerkelinje(QStringView(t).mid(i, 64));
    }

    // White space, and the lines that begin with "%" (an escape to other
    // programs' data, which PGN asks readers to pass over).
    void springOver()
    {
        while (i < t.size()) {
            if (t.at(i) == u'%' && vedLinjestart()) {
                while (i < t.size() && t.at(i) != u'\n')
                    frem();
                continue;
            }
            if (!t.at(i).isSpace() && t.at(i) != QChar(0xFEFF))
                break;
            frem();
        }
    }

    // Comments are kept as a brace comment would write them back: line
    // breaks as LF, and no "}" (a ";" comment may hold one). The commands
    // "[%clk 0:02:59]", "[%eval 0.31]", "[%cal Gd2d4]" ... are data for
    // other programs, not words for a reader; taking one out may join the
    // halves of another around it, so it repeats until none is left.
    static QString rensKommentar(QString k)
    {
        static const QRegularExpression kommando(QStringLiteral("\\[%[^\\]]*\\]"));
        for (qsizetype foer = -1; foer != k.size() && k.contains(QStringLiteral("[%"));) {
            foer = k.size();
            k.remove(kommando);
        }
        k.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        k.replace(u'\r', u'\n');
        k.replace(u'}', u')');
        return k.trimmed();
    }

    static void tilfoej(QString& maal, const QString& tekst)
    {
        if (tekst.isEmpty())
            return;
        maal = maal.isEmpty() ? tekst : maal + u'\n' + tekst;
    }

    bool laesTag(TPgnParti& p)
    {
        frem();  // "["
        springOver();
        QString navn;
        while (i < t.size() && (t.at(i).isLetterOrNumber() || t.at(i) == u'_'))
            navn += t.at(i), frem();
        springOver();
        if (navn.isEmpty() || c() != u'"') {
            p.fejl = QStringLiteral("et mærke (tag) på linje %1 kan ikke læses").arg(linje);
            return false;
        }
        frem();
        const qsizetype vaerdiStart = i;
        const int vaerdiLinje = linje;
        QString vaerdi;
        while (i < t.size() && t.at(i) != u'"' && t.at(i) != u'\n') {
            if (t.at(i) == u'\\' && i + 1 < t.size() && (t.at(i + 1) == u'"' || t.at(i + 1) == u'\\'))
                frem();
            vaerdi += t.at(i);
            frem();
        }
        if (c() != u'"') {
            p.fejl = QStringLiteral("mærket \"%1\" på linje %2 slutter ikke").arg(navn).arg(linje);
            return false;
        }
        frem();
        springOver();
        if (c() != u']' && linje == vaerdiLinje) {
            // Quotes inside a value that were not escaped, as in
            // [White ""Socrates Expert""]: the value runs to the first quote
            // on the line that a "]" follows, inner quotes and all.
            static const QRegularExpression slut(QStringLiteral("(?<!\\\\)\"[ \\t]*\\]"));
            const qsizetype linjeslut = t.indexOf(u'\n', vaerdiStart);
            const QRegularExpressionMatch m =
                slut.match(QStringView(t).mid(vaerdiStart, (linjeslut < 0 ? t.size() : linjeslut) - vaerdiStart));
            if (m.hasMatch()) {
                vaerdi.clear();
                for (qsizetype k = vaerdiStart; k < vaerdiStart + m.capturedStart(0); ++k) {
                    if (t.at(k) == u'\\' && k + 1 < t.size() && (t.at(k + 1) == u'"' || t.at(k + 1) == u'\\'))
                        ++k;
                    vaerdi += t.at(k);
                }
                while (i < vaerdiStart + m.capturedEnd(0) - 1)
                    frem();
            }
        }
        if (c() != u']') {
            p.fejl = QStringLiteral("mærket \"%1\" på linje %2 slutter ikke med \"]\"").arg(navn).arg(linje);
            return false;
        }
        frem();
        p.tags.append({navn, vaerdi});
        return true;
    }

    bool laesKommentar(QString& tekst, TPgnParti& p)
    {
        const int start = linje;
        frem();  // "{"
        const qsizetype fra = i;
        while (i < t.size() && t.at(i) != u'}' && !nyeMaerker())
            frem();
        if (i >= t.size() || t.at(i) != u'}') {
            p.fejl = QStringLiteral("kommentaren på linje %1 slutter ikke").arg(start);
            return false;
        }
        tekst = rensKommentar(t.mid(fra, i - fra));
        frem();
        return true;
    }

    bool springVariant(TPgnParti& p)
    {
        const int start = linje;
        int dybde = 0;
        while (i < t.size() && !nyeMaerker()) {
            const QChar ch = t.at(i);
            if (ch == u'{') {
                QString spild;
                if (!laesKommentar(spild, p))
                    return false;
                continue;
            }
            if (ch == u';') {
                while (i < t.size() && t.at(i) != u'\n')
                    frem();
                continue;
            }
            if (ch == u'(')
                ++dybde;
            else if (ch == u')' && --dybde == 0) {
                frem();
                return true;
            }
            frem();
        }
        p.fejl = QStringLiteral("varianten på linje %1 slutter ikke").arg(start);
        return false;
    }

    // A game: its tags, then its moves up to the result. Reading stops at the
    // result, at the tags of the next game, or at the first broken part.
    void laesParti(TPgnParti& p)
    {
        slutFundet = false;
        bool iTraek = false;
        while (true) {
            springOver();
            if (i >= t.size())
                return;
            const QChar ch = c();
            if (ch == u'[') {
                if (iTraek && p.tags.isEmpty() && p.traek.isEmpty() && p.varianter == 0 && p.ukendteNag == 0) {
                    // Only comments before the tags, as some sites put a
                    // note at the head of a file: they belong to no game.
                    if (!p.startkommentar.isEmpty())
                        p.noter << QStringLiteral("kommentaren før spillets mærker er sprunget over");
                    p.startkommentar.clear();
                    p.linje = linje;
                    iTraek = false;
                }
                if (iTraek)
                    return;  // the next game begins; this one had no result
                if (!laesTag(p)) {
                    springTilNaesteParti(false);
                    return;
                }
                continue;
            }
            iTraek = true;
            if (ch == u'{' || ch == u';') {
                QString k;
                if (ch == u'{') {
                    if (!laesKommentar(k, p)) {
                        return;
                    }
                } else {
                    // A lone CR ends a line too, as in old Macintosh files.
                    const qsizetype fra = i + 1;
                    while (i < t.size() && t.at(i) != u'\n' && t.at(i) != u'\r')
                        frem();
                    k = rensKommentar(t.mid(fra, i - fra));
                }
                if (p.traek.isEmpty())
                    tilfoej(p.startkommentar, k);
                else if (!k.isEmpty())
                    p.traek.last().kommentarer.append(k);
                continue;
            }
            if (ch == u'(') {
                if (!laesVariantEfter(p.traek, p, 1))
                    return;
                continue;
            }
            if (ch == u')') {
                p.fejl = QStringLiteral("en variant på linje %1 slutter uden at begynde").arg(linje);
                springTilNaesteParti(true);
                return;
            }
            if (ch == u'$') {
                laesNag(p.traek, p);
                continue;
            }
            QString resultat;
            laesOrd(p.traek, QString(), &resultat);
            if (!resultat.isEmpty()) {
                p.resultat = resultat;
                slutFundet = true;
                return;
            }
        }
    }

    // "$n" after a half-move: $1 to $6 are its marks, the others are kept
    // with it as numbers.
    void laesNag(QList<TPgnTraek>& liste, TPgnParti& p)
    {
        frem();
        QString tal;
        while (i < t.size() && t.at(i).isDigit())
            tal += t.at(i), frem();
        bool ok = false;
        const int n = tal.toInt(&ok);
        const QString m = nagTilMaerke(n);
        if (liste.isEmpty() || !ok || n > 255)
            ++p.ukendteNag;
        else if (!m.isEmpty())
            liste.last().maerker += m;
        else
            liste.last().nag.append(n);
    }

    // A word of the moves: a half-move is added to `liste` (with `foer` as
    // the comments before it), a move number or "e.p." is passed over, and
    // a result is given back in `resultat`.
    void laesOrd(QList<TPgnTraek>& liste, const QString& foer, QString* resultat)
    {
        QString ord;
        while (i < t.size() && !t.at(i).isSpace() && !QStringLiteral("{}();[$").contains(t.at(i)))
            ord += t.at(i), frem();
        if (ord.isEmpty()) {
            frem();
            return;
        }
        if (erResultat(ord)) {
            *resultat = ord;
            return;
        }
        // Move numbers, "12." or "12...", may stand alone or be glued to
        // the half-move that follows.
        // (Scanned by hand: this runs once per word of every game.)
        qsizetype start = 0;
        while (start < ord.size() && ord.at(start).isDigit() && ord.at(start).unicode() < 128)
            ++start;
        if (start == 0 || start == ord.size() || ord.at(start) != u'.')
            start = 0;
        while (start < ord.size() && ord.at(start) == u'.')
            ++start;
        ord.remove(0, start);
        if (ord.isEmpty() || ord == u"e.p." || ord == u"ep")
            return;
        qsizetype hale = ord.size();
        while (hale > 0 && (ord.at(hale - 1) == u'!' || ord.at(hale - 1) == u'?'))
            --hale;
        if (hale == 0) {
            if (!liste.isEmpty())
                liste.last().maerker += ord;
            return;
        }
        TPgnTraek tr;
        tr.maerker = ord.mid(hale);
        ord.truncate(hale);
        tr.san = ord;
        tr.forkommentar = foer;
        liste.append(tr);
    }

    // At "(": a variation of the last half-move of `liste`, read to its
    // ")". One before any half-move has nothing to replace and is passed
    // over, as is one nested deeper than any annotator goes (the reader and
    // writer recurse). False, with the game's fault set, when it never
    // closes.
    bool laesVariantEfter(QList<TPgnTraek>& liste, TPgnParti& p, int dybde)
    {
        if (liste.isEmpty() || dybde > maksDybde) {
            ++p.varianter;
            return springVariant(p);
        }
        const int start = liste.isEmpty() ? 0 : this->linje;
        frem();  // "("
        QList<TPgnTraek> v;
        QString foer;
        while (true) {
            springOver();
            if (i >= t.size() || nyeMaerker())
                break;
            const QChar ch = c();
            if (ch == u')') {
                frem();
                // Comments after the last half-move stay with it; a line
                // with no half-move is nothing.
                if (!v.isEmpty())
                    liste.last().varianter.append(v);
                return true;
            }
            if (ch == u'{' || ch == u';') {
                QString k;
                if (ch == u'{') {
                    if (!laesKommentar(k, p))
                        return false;
                } else {
                    const qsizetype fra = i + 1;
                    while (i < t.size() && t.at(i) != u'\n' && t.at(i) != u'\r')
                        frem();
                    k = rensKommentar(t.mid(fra, i - fra));
                }
                if (v.isEmpty())
                    tilfoej(foer, k);
                else if (!k.isEmpty())
                    v.last().kommentarer.append(k);
                continue;
            }
            if (ch == u'(') {
                if (!laesVariantEfter(v, p, dybde + 1))
                    return false;
                continue;
            }
            if (ch == u'$') {
                laesNag(v, p);
                continue;
            }
            if (ch == u'[') {
                frem();
                continue;
            }
            // A result inside a variation ends nothing.
            QString resultat;
            laesOrd(v, v.isEmpty() ? foer : QString(), &resultat);
        }
        p.fejl = QStringLiteral("varianten på linje %1 slutter ikke").arg(start);
        return false;
    }

    // After a broken part the rest of the game is passed over: its other
    // tags, then its moves. The next line that begins with "[" after the
    // moves starts the next game.
    void springTilNaesteParti(bool iTraek)
    {
        while (i < t.size() && t.at(i) != u'\n')
            frem();
        while (i < t.size()) {
            if (vedLinjestart() && t.at(i) == u'[') {
                if (iTraek)
                    return;
            } else if (!t.at(i).isSpace()) {
                iTraek = true;
            }
            if (vedLinjestart() && t.at(i) == u'[') {
                while (i < t.size() && t.at(i) != u'\n')
                    frem();
                continue;
            }
            frem();
        }
    }
};

} // namespace

QList<TPgnParti> laes(const QString& tekst)
{
    TLaeser l(tekst);
    QList<TPgnParti> ud = l.laesAlle();
    return ud;
}

QString tagVaerdi(const QString& vaerdi)
{
    QString v = vaerdi;
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u'"', QStringLiteral("\\\""));
    v.replace(u'\n', u' ');
    v.replace(u'\r', u' ');
    return v;
}

QString skriv(const QList<QPair<QString, QString>>& tags, const QString& startkommentar,
              const QList<TPgnTraek>& traek, bool sortBegynder, const QString& resultat,
              const QString& slutkommentar, int foersteNummer)
{
    QString ud;
    for (const auto& [navn, vaerdi] : tags)
        ud += u'[' + navn + QStringLiteral(" \"") + tagVaerdi(vaerdi) + QStringLiteral("\"]\n");
    ud += u'\n';

    QString linje;
    const auto ord = [&](const QString& o) {
        const qsizetype sidsteLinje = linje.size() - (linje.lastIndexOf(u'\n') + 1);
        if (!linje.isEmpty() && sidsteLinje + 1 + o.size() > 79) {
            ud += linje + u'\n';
            linje.clear();
        }
        if (!linje.isEmpty())
            linje += u' ';
        linje += o;
    };
    // A "}" cannot stand in a comment; the nearest brace-free sign takes its
    // place. A line of a comment that looks like a tag would be read as the
    // next game's; a blank in front keeps it text.
    const auto kommentar = [&](const QString& k) {
        if (k.isEmpty())
            return;
        ord(u'{' + vaernKommentar(QString(k).replace(u'}', u')')) + u'}');
    };
    kommentar(startkommentar);
    // The words of a line, a variation's in parentheses after the half-move
    // it replaces; `halv` counts half-moves from White's first of move 1.
    const std::function<QStringList(const QList<TPgnTraek>&, int)> linjeOrd = [&](const QList<TPgnTraek>& l, int halv) {
        QStringList o;
        const auto komm = [&o](const QString& k) {
            if (!k.isEmpty())
                o << u'{' + vaernKommentar(QString(k).replace(u'}', u')')) + u'}';
        };
        bool nummerFoer = true;
        for (const TPgnTraek& tr : l) {
            komm(tr.forkommentar);
            nummerFoer = nummerFoer || !tr.forkommentar.isEmpty();
            const int nr = halv / 2;
            if (halv % 2 == 0)
                o << QString::number(nr) + u'.';
            else if (nummerFoer)
                o << QString::number(nr) + QStringLiteral("...");
            o << tr.san + tr.maerker;
            for (int n : tr.nag)
                o << u'$' + QString::number(n);
            nummerFoer = !tr.kommentarer.isEmpty() || !tr.varianter.isEmpty();
            for (const QString& blok : tr.kommentarer)
                komm(blok);
            for (const QList<TPgnTraek>& v : tr.varianter) {
                QStringList vo = linjeOrd(v, halv);
                if (vo.isEmpty())
                    continue;
                vo.first().prepend(u'(');
                vo.last().append(u')');
                o += vo;
            }
            ++halv;
        }
        return o;
    };
    for (const QString& o : linjeOrd(traek, 2 * qMax(1, foersteNummer) + (sortBegynder ? 1 : 0)))
        ord(o);
    kommentar(slutkommentar);
    ord(resultat);
    ud += linje + QStringLiteral("\n\n");
    return ud;
}

} // namespace pgn
