#include "board/pgn.h"

#include "platform/filer.h"
#include "platform/udpakning.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <functional>
#include <optional>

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
// The text may be whole in memory or come in pieces (a file read as a
// stream): then only the game being read is kept, and a game that grows
// past TPgnLaeser::maksTegnIEtSpil is passed over.
class TLaeser
{
public:
    explicit TLaeser(const QString& tekst)
        : t(tekst)
        , alt(true)
    {
    }
    // `mere` appends the next piece of the text and is false at its end.
    explicit TLaeser(std::function<bool(QString&)> mere)
        : mere_(std::move(mere))
    {
    }

    // The next game, or false at the end of the text. *tilEnden tells that
    // the game ran into the end of the text, closed neither by its result
    // nor by the next game: a file cut short cuts such a game short.
    // A game is given when the one after it is read, as comments that end
    // the file are noted with the game before them.
    bool naeste(TPgnParti& ud, bool* tilEnden = nullptr)
    {
        if (!harForan) {
            for (;;) {
                const TFund f = laesEt(foran, foranTilEnden);
                if (f == TFund::Slut)
                    return false;
                if (f == TFund::Spil)
                    break;
            }
        }
        ud = std::move(foran);
        const bool udTilEnden = foranTilEnden;
        harForan = false;
        for (;;) {
            const TFund f = laesEt(foran, foranTilEnden);
            if (f == TFund::Spil) {
                harForan = true;
                break;
            }
            if (f == TFund::Kommentar)
                ud.noter << QStringLiteral("kommentaren efter spillet er sprunget over");
            if (f == TFund::Slut)
                break;
        }
        if (tilEnden)
            *tilEnden = udTilEnden;
        return true;
    }

private:
    static constexpr int maksDybde = 64;
    // The text in hand begins at `basis` of the whole text; `i` and every
    // other place count in the whole text.
    QString t;
    qsizetype basis = 0;
    qsizetype i = 0;
    int linje = 1;
    bool slutFundet = false;

    std::function<bool(QString&)> mere_;
    bool alt = false;        // the whole text has come
    bool spaerret = false;   // the game is too long: no more text for it
    bool slip = false;       // passing over text that is not kept
    qsizetype partiStart = 0;

    enum class TFund { Spil, Kommentar, Intet, Slut };
    TPgnParti foran;
    bool foranTilEnden = false;
    bool harForan = false;

    // Whether the text reaches place k, fetching pieces until it does.
    bool har(qsizetype k) { return k - basis < t.size() || hent(k); }
    QChar at(qsizetype k) const { return t.at(k - basis); }
    QStringView fra(qsizetype k, qsizetype n) const { return QStringView(t).mid(k - basis, n); }

    bool hent(qsizetype k)
    {
        while (k - basis >= t.size())
            if (!hentStykke())
                return false;
        return true;
    }

    bool hentStykke()
    {
        if (alt || spaerret)
            return false;
        if (!slip && basis + t.size() - partiStart > TPgnLaeser::maksTegnIEtSpil) {
            spaerret = true;
            return false;
        }
        // What lies before the game being read is done with, but for the
        // character before `i`, which tells whether `i` starts a line.
        const qsizetype behold = qMax(basis, (slip ? i : partiStart) - 1);
        if (behold > basis) {
            t.remove(0, behold - basis);
            basis = behold;
        }
        if (!mere_(t)) {
            alt = true;
            return false;
        }
        return true;
    }

    // The place of the next line feed from `k`, or -1.
    qsizetype naesteLinjeskift(qsizetype k)
    {
        for (qsizetype fra = k;;) {
            const qsizetype n = t.indexOf(u'\n', fra - basis);
            if (n >= 0)
                return basis + n;
            fra = basis + t.size();
            if (!hentStykke())
                return -1;
        }
    }

    // One game, or what stands between two games.
    TFund laesEt(TPgnParti& p, bool& tilEnden)
    {
        spaerret = false;
        slip = true;
        springOver();
        slip = false;
        tilEnden = false;
        if (!har(i))
            return TFund::Slut;
        partiStart = i;
        p = TPgnParti();
        p.linje = linje;
        laesParti(p);
        if (spaerret) {
            // The rest of the game is passed over without being kept; its
            // tags stay, to tell which game it was.
            spaerret = false;
            slip = true;
            springTilNaesteParti(true);
            slip = false;
            p.traek.clear();
            p.startkommentar.clear();
            p.noter.clear();
            p.fejl = QStringLiteral("spillet er for langt (over %1 MB tekst)").arg(TPgnLaeser::maksTegnIEtSpil >> 20);
            return TFund::Spil;
        }
        // The game is read; the text after it is not part of it.
        partiStart = i;
        tilEnden = !slutFundet && !har(i);
        if (!p.tags.isEmpty() || !p.traek.isEmpty() || !p.fejl.isEmpty() || p.resultat != u"*" || slutFundet)
            return TFund::Spil;
        // Comments with no game after them: at the end of the file, or
        // before a passed-over variation.
        return p.startkommentar.isEmpty() ? TFund::Intet : TFund::Kommentar;
    }

    QChar c() { return har(i) ? at(i) : QChar(); }
    void frem()
    {
        if (har(i) && at(i) == u'\n')
            ++linje;
        ++i;
    }
    bool vedLinjestart() const { return i == 0 || at(i - 1) == u'\n' || at(i - 1) == u'\r'; }
    // A line that begins with "[" inside a comment or variation is the next
    // game's tags: the comment or variation was never closed, and the games
    // after it must not be swallowed by it.
    bool nyeMaerker()
    {
        if (!har(i) || at(i) != u'[' || !vedLinjestart())
            return false;
        har(i + 63);
        return erMaerkelinje(fra(i, 64));
    }

    // White space, and the lines that begin with "%" (an escape to other
    // programs' data, which PGN asks readers to pass over).
    void springOver()
    {
        while (har(i)) {
            if (at(i) == u'%' && vedLinjestart()) {
                while (har(i) && at(i) != u'\n')
                    frem();
                continue;
            }
            if (!at(i).isSpace() && at(i) != QChar(0xFEFF))
                break;
            frem();
        }
    }

    // Comments are kept as a brace comment would write them back: line
    // breaks as LF, and no "}" (a ";" comment may hold one). The commands
    // in them ("[%clk 0:02:59]", "[%eval 0.31]") are taken out where the
    // comment finds its half-move.
    static QString rensKommentar(QString k)
    {
        k.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        k.replace(u'\r', u'\n');
        k.replace(u'}', u')');
        return k.trimmed();
    }

    // A comment with no half-move to carry its commands (before the first
    // half-move, before a variation) keeps only its words.
    static QString utenKommandoer(const QString& k)
    {
        TTraekdata spild;
        return traekdata::udtag(k, spild);
    }

    static void tilfoej(QString& maal, const QString& tekst)
    {
        if (tekst.isEmpty())
            return;
        maal = maal.isEmpty() ? tekst : maal + u'\n' + tekst;
    }

    // A backslash before a quote or a backslash in a tag value.
    bool undvigelse(qsizetype k) { return at(k) == u'\\' && har(k + 1) && (at(k + 1) == u'"' || at(k + 1) == u'\\'); }

    bool laesTag(TPgnParti& p)
    {
        frem();  // "["
        springOver();
        QString navn;
        while (har(i) && (at(i).isLetterOrNumber() || at(i) == u'_'))
            navn += at(i), frem();
        springOver();
        if (navn.isEmpty() || c() != u'"') {
            p.fejl = QStringLiteral("et mærke (tag) på linje %1 kan ikke læses").arg(linje);
            return false;
        }
        frem();
        const qsizetype vaerdiStart = i;
        const int vaerdiLinje = linje;
        QString vaerdi;
        while (har(i) && at(i) != u'"' && at(i) != u'\n') {
            if (undvigelse(i))
                frem();
            vaerdi += at(i);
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
            const qsizetype linjeslut = naesteLinjeskift(vaerdiStart);
            const QRegularExpressionMatch m =
                slut.match(fra(vaerdiStart, (linjeslut < 0 ? basis + t.size() : linjeslut) - vaerdiStart));
            if (m.hasMatch()) {
                vaerdi.clear();
                for (qsizetype k = vaerdiStart; k < vaerdiStart + m.capturedStart(0); ++k) {
                    if (undvigelse(k))
                        ++k;
                    vaerdi += at(k);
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
        const qsizetype fraI = i;
        while (har(i) && at(i) != u'}' && !nyeMaerker())
            frem();
        if (!har(i) || at(i) != u'}') {
            p.fejl = QStringLiteral("kommentaren på linje %1 slutter ikke").arg(start);
            return false;
        }
        tekst = rensKommentar(fra(fraI, i - fraI).toString());
        frem();
        return true;
    }

    // A ";" comment: the rest of the line. A lone CR ends a line too, as in
    // old Macintosh files.
    QString laesLinjekommentar()
    {
        const qsizetype fraI = i + 1;
        while (har(i) && at(i) != u'\n' && at(i) != u'\r')
            frem();
        return rensKommentar(fra(fraI, i - fraI).toString());
    }

    bool springVariant(TPgnParti& p)
    {
        const int start = linje;
        int dybde = 0;
        while (har(i) && !nyeMaerker()) {
            const QChar ch = at(i);
            if (ch == u'{') {
                QString spild;
                if (!laesKommentar(spild, p))
                    return false;
                continue;
            }
            if (ch == u';') {
                while (har(i) && at(i) != u'\n')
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
            if (!har(i))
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
                    k = laesLinjekommentar();
                }
                if (p.traek.isEmpty()) {
                    tilfoej(p.startkommentar, utenKommandoer(k));
                } else {
                    k = traekdata::udtag(k, p.traek.last().data);
                    if (!k.isEmpty())
                        p.traek.last().kommentarer.append(k);
                }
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
        while (har(i) && at(i).isDigit())
            tal += at(i), frem();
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
        while (har(i) && !at(i).isSpace() && !QStringLiteral("{}();[$").contains(at(i)))
            ord += at(i), frem();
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
            if (!har(i) || nyeMaerker())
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
                    k = laesLinjekommentar();
                }
                if (v.isEmpty()) {
                    tilfoej(foer, utenKommandoer(k));
                } else {
                    k = traekdata::udtag(k, v.last().data);
                    if (!k.isEmpty())
                        v.last().kommentarer.append(k);
                }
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
        while (har(i) && at(i) != u'\n')
            frem();
        while (har(i)) {
            if (vedLinjestart() && at(i) == u'[') {
                if (iTraek)
                    return;
            } else if (!at(i).isSpace()) {
                iTraek = true;
            }
            if (vedLinjestart() && at(i) == u'[') {
                while (har(i) && at(i) != u'\n')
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
    QList<TPgnParti> ud;
    TPgnParti p;
    while (l.naeste(p))
        ud.append(std::move(p));
    return ud;
}

namespace {

// "[Name \"" at the start of a line of bytes, as erMaerkelinje: the bytes
// are cut into pieces for decoding before they are text.
bool erMaerkelinjeBytes(QByteArrayView linje)
{
    if (linje.isEmpty() || linje[0] != '[')
        return false;
    qsizetype i = 1;
    const auto iNavn = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    while (i < linje.size() && iNavn(linje[i]))
        ++i;
    if (i == 1)
        return false;
    while (i < linje.size() && (linje[i] == ' ' || linje[i] == '\t'))
        ++i;
    return i < linje.size() && linje[i] == '"';
}

bool erBlank(QByteArrayView linje)
{
    for (char c : linje)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v')
            return false;
    return true;
}

} // namespace

struct TPgnLaeser::TData
{
    static constexpr qsizetype blok = qsizetype(1) << 18;
    // A piece of text is at least this many bytes when the file has them,
    // unless a game's tags begin before.
    qsizetype stykke = TPgnLaeser::standardStykke;

    std::unique_ptr<QFile> fil;
    QIODevice* raa = nullptr;  // the file as it lies on the disk
    std::unique_ptr<platform::TUdpakning> kilde;
    QString fejl;

    enum class TKodning { Ukendt, Gaet, Utf8, Utf16 };
    TKodning kodning = TKodning::Ukendt;
    bool foersteStykke = true;
    std::optional<QStringDecoder> utf16;

    // The unpacked bytes not yet cut into pieces, from `pos`.
    QByteArray bytes;
    qsizetype pos = 0;
    bool byteSlut = false;

    TLaeser laeser{[this](QString& t) { return mere(t); }};

    void aabn(QIODevice* enhed)
    {
        raa = enhed;
        kilde = std::make_unique<platform::TUdpakning>(raa);
    }

    // More bytes at the end of `bytes`; false at the end of the file or at
    // a fault (then `fejl` is set).
    bool fyldBytes()
    {
        if (byteSlut)
            return false;
        const qsizetype foer = bytes.size();
        bytes.resize(foer + blok);
        const qint64 n = kilde->read(bytes.data() + foer, blok);
        bytes.resize(foer + qMax<qint64>(n, 0));
        if (n > 0)
            return true;
        byteSlut = true;
        if (n < 0)
            fejl = kilde->fejl();
        return false;
    }

    // The place nearest `k` (a little before it, but after `fra`, else
    // after it) where a UTF-8 character begins.
    qsizetype tegngraense(qsizetype fra, qsizetype k) const
    {
        const auto fortsaetter = [this](qsizetype j) { return (uchar(bytes[j]) & 0xC0) == 0x80; };
        const qsizetype maal = k;
        while (k > fra + 1 && k > maal - 3 && fortsaetter(k))
            --k;
        while (k < bytes.size() && fortsaetter(k))
            ++k;
        return k;
    }

    // The next piece of bytes to decode: whole lines up to where the tags of
    // the next game begin, or a megabyte of lines. Within a line longer than
    // that it is cut before a byte that begins a character, so that a
    // character is never split.
    bool naesteStykke(QByteArray& ud)
    {
        // The bytes used are let go of now and then, not for every piece.
        if (pos >= stykke) {
            bytes.remove(0, pos);
            pos = 0;
        }
        while (bytes.size() - pos < 2 * stykke + 4 && fyldBytes()) {
        }
        if (pos >= bytes.size())
            return false;
        qsizetype slut = pos;
        bool iTraek = false;
        while (slut < bytes.size()) {
            const qsizetype nl = bytes.indexOf('\n', slut);
            if (nl < 0) {
                if (byteSlut)
                    slut = bytes.size();
                else if (slut == pos)
                    slut = tegngraense(pos, pos + stykke);
                break;
            }
            const QByteArrayView linje(bytes.constData() + slut, nl - slut);
            if (erMaerkelinjeBytes(linje)) {
                if (iTraek)
                    break;
            } else if (!erBlank(linje) && linje[0] != '%') {
                iTraek = true;
            }
            slut = nl + 1;
            if (slut - pos >= stykke)
                break;
        }
        ud = bytes.mid(pos, slut - pos);
        pos = slut;
        return true;
    }

    // The encoding as pgn::afkod decides it for a whole file: a byte-order
    // mark, else UTF-8 where the bytes are valid UTF-8, else Latin-1; here
    // the last two are decided for each piece.
    void findKodning()
    {
        while (bytes.size() < 3 && fyldBytes()) {
        }
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            kodning = TKodning::Utf8;
            pos = 3;
        } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            kodning = TKodning::Utf16;
            utf16.emplace(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            pos = 2;
        } else {
            kodning = TKodning::Gaet;
        }
    }

    bool mere(QString& t)
    {
        if (kodning == TKodning::Ukendt)
            findKodning();
        if (kodning == TKodning::Utf16) {
            // UTF-16 has no line feed byte to cut at; the decoder carries a
            // character split between two blocks over.
            if (pos >= bytes.size()) {
                bytes.clear();
                pos = 0;
                if (!fyldBytes())
                    return false;
            }
            const qsizetype n = qMin(stykke, bytes.size() - pos);
            t += utf16->decode(QByteArrayView(bytes).sliced(pos, n));
            pos += n;
            return true;
        }
        QByteArray b;
        if (!naesteStykke(b))
            return false;
        // An initial byte-order mark was the file's; one further on is text.
        const QStringDecoder::Flags behold = QStringDecoder::Flag::ConvertInitialBom;
        if (kodning == TKodning::Utf8) {
            // As QString::fromUtf8 over the whole file after its mark.
            QStringDecoder utf8(QStringDecoder::Utf8, behold | QStringDecoder::Flag::Stateless);
            t += foersteStykke ? QString::fromUtf8(b) : utf8.decode(b);
        } else {
            // A character begun and not ended is not valid UTF-8: such a
            // piece is Latin-1, which keeps every byte. (The pieces end at
            // the end of a line or of a character, so only a file that is
            // cut short ends so.)
            QStringDecoder utf8(QStringDecoder::Utf8, behold | QStringDecoder::Flag::Stateless);
            const QString tekst = utf8.decode(b);
            t += utf8.hasError() ? QString::fromLatin1(b) : tekst;
        }
        foersteStykke = false;
        return true;
    }
};

TPgnLaeser::TPgnLaeser(const QString& sti)
    : d(std::make_unique<TData>())
{
    d->fil = std::make_unique<QFile>(sti);
    if (!d->fil->open(QIODevice::ReadOnly)) {
        d->fejl = platform::filfejlGrund(d->fil->error(), d->fil->errorString());
        d->byteSlut = true;
        return;
    }
    d->aabn(d->fil.get());
}

TPgnLaeser::TPgnLaeser(QIODevice* enhed, qsizetype stykke)
    : d(std::make_unique<TData>())
{
    d->stykke = qMax<qsizetype>(1, stykke);
    d->aabn(enhed);
}

TPgnLaeser::~TPgnLaeser() = default;

bool TPgnLaeser::naeste(TPgnParti& spil)
{
    if (!d->kilde)
        return false;
    bool tilEnden = false;
    if (!d->laeser.naeste(spil, &tilEnden))
        return false;
    // A game that ran into a fault of the file is not all there.
    return !(tilEnden && !d->fejl.isEmpty());
}

QString TPgnLaeser::fejl() const
{
    return d->fejl;
}

qint64 TPgnLaeser::position() const
{
    return d->raa && !d->raa->isSequential() ? d->raa->pos() : -1;
}

qint64 TPgnLaeser::stoerrelse() const
{
    return d->raa && !d->raa->isSequential() ? d->raa->size() : -1;
}

QString tagLinje(const QString& vaerdi)
{
    QString v = vaerdi;
    v.replace(u'\n', u' ');
    v.replace(u'\r', u' ');
    return v;
}

QString tagVaerdi(const QString& vaerdi)
{
    QString v = tagLinje(vaerdi);
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u'"', QStringLiteral("\\\""));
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
            QStringList blokke = tr.kommentarer;
            if (const QString data = traekdata::pgnTekst(tr.data); !data.isEmpty()) {
                if (blokke.isEmpty())
                    blokke.append(data);
                else
                    blokke.first() = data + u' ' + blokke.first();
            }
            nummerFoer = !blokke.isEmpty() || !tr.varianter.isEmpty();
            for (const QString& blok : std::as_const(blokke))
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
