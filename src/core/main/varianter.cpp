/*
 * Moves side lines, glyphs and move data into head lines at the top of a half-move's comment, and
 * back again. del reads the head with parti::laesMaerkelinje. It sends each Variant value through
 * laesLinje, whose TLaeser parses the text recursively into a tree of TLinje, and it collects the
 * rest into a TDele. saml writes a TDele back, with skrivLinje numbering and escaping each line so
 * that TLaeser reads the same tree again. Inside a line, a half-move's data ride at the head of
 * its brace comment as PGN commands: traekdata::pgnTekst writes them and udtagHoved takes them
 * out.
 */
#include "main/varianter.h"

#include "board/pgn.h"
#include "main/parti.h"

#include <algorithm>

namespace varianter {

namespace {

// These are the names del accepts at a comment's head, and the first line with any other name ends
// the head. saml writes them in this order, Variant first.
const QString variantNavn = QStringLiteral("Variant");
const QString nagNavn = QStringLiteral("NAG");
const QString urNavn = QStringLiteral("Ur");
const QString evalNavn = QStringLiteral("Eval");
const QString pileNavn = QStringLiteral("Pile");
const QString felterNavn = QStringLiteral("Felter");
const QString pgnNavn = QStringLiteral("PGN");

// The commands the writer put at the head of a side line's comment, each
// followed by one blank; the rest is the comment as it was.
QString udtagHoved(const QString& k, TTraekdata& d)
{
    // Each command runs from "[%" to the first "]" after it and is handed to traekdata::udtag with
    // d, and whatever udtag leaves of that one command is dropped. An unclosed command stops the
    // scan and stays in the returned text, so "[%clk 0:02:59] Fint" leaves "Fint".
    qsizetype i = 0;
    while (QStringView(k).mid(i).startsWith(u"[%")) {
        const qsizetype slut = k.indexOf(u']', i);
        if (slut < 0)
            break;
        const QString rest = traekdata::udtag(k.mid(i, slut + 1 - i), d);
        Q_UNUSED(rest);
        i = slut + 1;
        if (i < k.size() && k.at(i) == u' ')
            ++i;
    }
    return k.mid(i);
}

// A backslash or a closing brace gets a backslash in front, a line break becomes a backslash and
// n, and a carriage return is dropped. This way a comment cannot close its braces early, it stays
// on one head line, and TLaeser::kommentar restores it.
QString vaernKommentar(const QString& tekst)
{
    QString ud;
    ud.reserve(tekst.size());
    for (QChar c : tekst) {
        if (c == u'\\')
            ud += QStringLiteral("\\\\");
        else if (c == u'}')
            ud += QStringLiteral("\\}");
        else if (c == u'\n')
            ud += QStringLiteral("\\n");
        else if (c != u'\r')
            ud += c;
    }
    return ud;
}

// A move number, an ellipsis or a lone comma: words a reader passes over.
bool erNummer(QStringView ord)
{
    // The whole word must match, so "13.", "13...", "...," and "," are passed over, while "13"
    // (digits need a dot) and "13.e4" are not.
    qsizetype i = 0;
    while (i < ord.size() && ord.at(i).isDigit())
        ++i;
    const bool tal = i > 0;
    qsizetype prikker = 0;
    while (i < ord.size() && (ord.at(i) == u'.' || ord.at(i) == u'…')) {
        ++prikker;
        ++i;
    }
    if (i < ord.size() && ord.at(i) == u',')
        ++i;
    if (i != ord.size() || i == 0)
        return false;
    return tal ? prikker > 0 : true;
}

// A cursor i over t. The first failure sets fejl and every caller returns false at once, so fejl
// holds the innermost reason.
struct TLaeser
{
    const QString& t;
    qsizetype i = 0;
    QString fejl;

    bool slut() const { return i >= t.size(); }

    bool kommentar(QString& ud)
    {
        // At the opening brace.
        ++i;
        // An escape yields the next character as it stands, except n, which gives a line break.
        // Reaching the end without a closing brace fails.
        while (i < t.size()) {
            const QChar c = t.at(i++);
            if (c == u'}')
                return true;
            if (c == u'\\' && i < t.size()) {
                const QChar n = t.at(i++);
                ud += n == u'n' ? QChar(u'\n') : n;
                continue;
            }
            ud += c;
        }
        fejl = QStringLiteral("en kommentar slutter ikke");
        return false;
    }

    // Reads half-moves up to the end or (when `dybde` > 0) the closing
    // parenthesis. The nesting is bounded: reading and writing recurse.
    bool linje(TLinje& l, int dybde)
    {
        const bool indre = dybde > 0;
        // The outer line is depth 0, so the 65th nested level is refused before it recurses
        // further.
        if (dybde > 64) {
            fejl = QStringLiteral("varianterne er indlejret for dybt");
            return false;
        }
        // Comments met before the line's first half-move, joined with blanks and given to it as
        // forkommentar.
        QString foer;
        while (true) {
            while (i < t.size() && t.at(i).isSpace())
                ++i;
            if (i >= t.size()) {
                if (indre) {
                    fejl = QStringLiteral("en variant slutter ikke");
                    return false;
                }
                break;
            }
            const QChar c = t.at(i);
            if (c == u')') {
                if (!indre) {
                    fejl = QStringLiteral("en variant slutter, der ikke er begyndt");
                    return false;
                }
                ++i;
                break;
            }
            if (c == u'{') {
                QString k;
                if (!kommentar(k))
                    return false;
                // After a half-move, the comment's leading PGN commands go into that half-move's
                // data, and a comment made only of commands adds no text.
                if (!l.isEmpty()) {
                    k = udtagHoved(k, l.last().data);
                    if (k.isEmpty())
                        continue;
                }
                // Successive comments join with one blank, so "{a} {b}" gives "a b".
                QString& maal = l.isEmpty() ? foer : l.last().kommentar;
                maal = maal.isEmpty() ? k : maal + u' ' + k;
                continue;
            }
            if (c == u'(') {
                ++i;
                // A nested line replaces the half-move before it, so it needs one to attach to.
                if (l.isEmpty()) {
                    fejl = QStringLiteral("en variant står før det første træk");
                    return false;
                }
                TLinje indreLinje;
                if (!linje(indreLinje, dybde + 1))
                    return false;
                if (indreLinje.isEmpty()) {
                    fejl = QStringLiteral("en variant er tom");
                    return false;
                }
                l.last().varianter.append(indreLinje);
                continue;
            }
            qsizetype j = i;
            // A word ends at whitespace or at any brace or parenthesis, so "e4-e5(" ends before
            // the parenthesis.
            while (j < t.size() && !t.at(j).isSpace() && t.at(j) != u'{' && t.at(j) != u'(' && t.at(j) != u')')
                ++j;
            QStringView ord = QStringView(t).mid(i, j - i);
            i = j;
            if (erNummer(ord))
                continue;
            // "13.e4-e5", as a hand may write it.
            qsizetype n = 0;
            while (n < ord.size() && ord.at(n).isDigit())
                ++n;
            // A number glued to the move is cut off: "13.e4-e5" gives "e4-e5", and "13...,Sg8-f6"
            // gives "Sg8-f6".
            if (n > 0 && n < ord.size() && ord.at(n) == u'.') {
                while (n < ord.size() && (ord.at(n) == u'.' || ord.at(n) == u'…' || ord.at(n) == u','))
                    ++n;
                ord = ord.mid(n);
            }
            while (ord.endsWith(u','))
                ord.chop(1);
            if (ord.isEmpty())
                continue;
            // An en-passant capture is written "e5xf6 ep" (with its marks
            // after): the second word belongs to the half-move before.
            if (!l.isEmpty() && ord.startsWith(u"ep")
                && std::all_of(ord.begin() + 2, ord.end(), [](QChar m) { return m == u'!' || m == u'?'; })) {
                l.last().notation += u' ' + ord.toString();
                continue;
            }
            // A "$" word that is not a number, or that comes before any half-move, is an error. A
            // value outside 0 to 255 that is no mark is silently dropped.
            if (ord.startsWith(u'$')) {
                bool ok = false;
                const int v = ord.mid(1).toInt(&ok);
                if (!ok || l.isEmpty()) {
                    fejl = QStringLiteral("\"%1\" kan ikke læses").arg(ord);
                    return false;
                }
                // $1 to $6 are the marks the notation carries, as PGN reads them.
                if (const QString m = pgn::nagTilMaerke(v); !m.isEmpty())
                    l.last().notation += m;
                else if (v >= 0 && v <= 255)
                    l.last().nag.append(v);
                continue;
            }
            // The notation is stored as written; nothing here checks that it is a legal move.
            TLinjetraek traek;
            traek.notation = ord.toString();
            if (l.isEmpty())
                traek.forkommentar = foer;
            l.append(traek);
        }
        // A line of comments alone fails. An empty outer text passes here and is refused by
        // laesLinje.
        if (l.isEmpty() && !foer.isEmpty()) {
            fejl = QStringLiteral("en variant har ingen træk");
            return false;
        }
        return true;
    }
};

} // namespace

// Lines compare element by element, and through TLinjetraek's operator this recurses into every
// nested line.
bool operator==(const TLinje& a, const TLinje& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

bool operator==(const TLinjetraek& a, const TLinjetraek& b)
{
    if (a.notation != b.notation || a.nag != b.nag || a.forkommentar != b.forkommentar || a.kommentar != b.kommentar
        || a.data != b.data || a.varianter.size() != b.varianter.size())
        return false;
    for (qsizetype i = 0; i < a.varianter.size(); ++i)
        if (!(a.varianter[i] == b.varianter[i]))
            return false;
    return true;
}

bool operator==(const TDele& a, const TDele& b)
{
    if (a.nag != b.nag || a.kommentar != b.kommentar || a.data != b.data || a.varianter.size() != b.varianter.size())
        return false;
    for (qsizetype i = 0; i < a.varianter.size(); ++i)
        if (!(a.varianter[i] == b.varianter[i]))
            return false;
    return true;
}

QString nagTekst(const QList<int>& nag)
{
    QStringList ord;
    for (int n : nag)
        ord << u'$' + QString::number(n);
    return ord.join(u' ');
}

// Words without "$", non-numbers and values outside 0 to 255 are passed over, so "$14 x $300"
// gives [14].
QList<int> laesNag(const QString& tekst)
{
    QList<int> ud;
    for (const QString& ord : tekst.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = ord.startsWith(u'$') ? ord.mid(1).toInt(&ok) : -1;
        // The marks $1 to $6 stand in the notation line, not here.
        if (ok && n >= 0 && n <= 255 && pgn::nagTilMaerke(n).isEmpty())
            ud.append(n);
    }
    return ud;
}

QString skrivLinje(const TLinje& l, int nummer, TSynsvinkel side)
{
    QString ud;
    bool afbrudt = true;  // Black's half-move needs its number again
    for (const TLinjetraek& t : l) {
        // Black directly after White's half-move gets no blank and reads "13. e4-e5, d7-d5".
        // Anything written between them (a glyph, a comment or a nested line) sets afbrudt, and
        // Black is numbered again as "13. ..., d7-d5".
        if (!ud.isEmpty() && !(side == sort && !afbrudt))
            ud += u' ';
        if (!t.forkommentar.isEmpty()) {
            ud += u'{' + vaernKommentar(t.forkommentar) + QStringLiteral("} ");
            afbrudt = true;
        }
        if (side == hvid)
            ud += QString::number(nummer) + QStringLiteral(". ") + t.notation;
        else if (afbrudt)
            ud += QString::number(nummer) + QStringLiteral(". ..., ") + t.notation;
        else
            ud += QStringLiteral(", ") + t.notation;
        afbrudt = false;
        if (!t.nag.isEmpty()) {
            ud += u' ' + nagTekst(t.nag);
            afbrudt = true;
        }
        // Data and the comment share one brace, commands first and then a blank, which is the form
        // udtagHoved takes apart when reading.
        if (const QString data = traekdata::pgnTekst(t.data); !data.isEmpty()) {
            ud += QStringLiteral(" {") + vaernKommentar(data) + (t.kommentar.isEmpty() ? QString() : QStringLiteral(" "))
                  + vaernKommentar(t.kommentar) + u'}';
            afbrudt = true;
        } else if (!t.kommentar.isEmpty()) {
            ud += QStringLiteral(" {") + vaernKommentar(t.kommentar) + u'}';
            afbrudt = true;
        }
        // Nested lines start from this same number and side, because they replace this half-move.
        for (const TLinje& v : t.varianter) {
            ud += QStringLiteral(" (") + skrivLinje(v, nummer, side) + u')';
            afbrudt = true;
        }
        // The move number grows only after Black's half-move.
        if (side == sort)
            ++nummer;
        side = side == hvid ? sort : hvid;
    }
    return ud;
}

bool laesLinje(const QString& tekst, TLinje& l, QString* fejl)
{
    // On failure l is left as it was; it is assigned only after a non-empty line is read.
    TLaeser r{tekst, 0, QString()};
    TLinje ny;
    if (!r.linje(ny, 0)) {
        if (fejl)
            *fejl = r.fejl;
        return false;
    }
    if (ny.isEmpty()) {
        if (fejl)
            *fejl = QStringLiteral("varianten har ingen træk");
        return false;
    }
    l = ny;
    return true;
}

TDele del(const QString& kommentar, QStringList* fejl)
{
    TDele d;
    const QStringList linjer = kommentar.split(u'\n');
    qsizetype k = 0;
    QList<QPair<QString, QString>> hoved;
    // The head is the run of lines at the top that laesMaerkelinje accepts and whose name is one
    // of the seven.
    for (QString navn, vaerdi; k < linjer.size() && parti::laesMaerkelinje(linjer[k], navn, vaerdi); ++k) {
        if (navn != variantNavn && navn != nagNavn && navn != urNavn && navn != evalNavn && navn != pileNavn
            && navn != felterNavn && navn != pgnNavn)
            break;
        hoved.append({navn, vaerdi});
    }
    // Unless the head is followed by an empty line or by the end, the whole comment is the user's
    // and stays as it is: "[Ur \"1:00\"]\nTekst" stays text.
    if (hoved.isEmpty() || (k < linjer.size() && !linjer[k].isEmpty())) {
        d.kommentar = kommentar;
        return d;
    }
    for (const auto& [navn, vaerdi] : hoved) {
        if (navn == nagNavn) {
            d.nag += laesNag(vaerdi);
            continue;
        }
        // A value a hand spoilt is kept as the command it came from: one
        // command, whatever the hand wrote, so no "]" inside it.
        const auto behold = [&d, &v = vaerdi](const char* kommando) {
            d.data.kommandoer << QStringLiteral("[%") + QLatin1String(kommando) + u' '
                                     + v.simplified().replace(u']', u')') + u']';
        };
        if (navn == urNavn) {
            qint64 ms = 0;
            // Only the first readable Ur value is kept as the time. A second or unreadable one is
            // kept as a clk command, so no head line's text is lost.
            if (d.data.urMs < 0 && traekdata::laesTid(vaerdi, ms))
                d.data.urMs = ms;
            else
                behold("clk");
            continue;
        }
        if (navn == evalNavn) {
            TEval e;
            if (!d.data.eval && traekdata::laesEval(vaerdi, e))
                d.data.eval = e;
            else
                behold("eval");
            continue;
        }
        if (navn == pileNavn || navn == felterNavn) {
            QStringList liste;
            const bool pile = navn == pileNavn;
            if (pile ? traekdata::laesPile(vaerdi, liste) : traekdata::laesFelter(vaerdi, liste))
                (pile ? d.data.pile : d.data.felter) += liste;
            else
                behold(pile ? "cal" : "csl");
            continue;
        }
        if (navn == pgnNavn) {
            traekdata::udtag(vaerdi, d.data);
            continue;
        }
        // Any remaining name is Variant. An unreadable line is left out, and "value: reason" is
        // added to fejl when fejl is given.
        TLinje l;
        QString grund;
        if (laesLinje(vaerdi, l, &grund))
            d.varianter.append(l);
        else if (fejl)
            *fejl << QStringLiteral("\"%1\": %2").arg(vaerdi, grund);
    }
    // This skips the empty line after the head. When the head reaches the end, mid yields nothing
    // and the user's comment is empty.
    d.kommentar = linjer.mid(k + 1).join(u'\n');
    return d;
}

QString saml(const TDele& d, int nummer, TSynsvinkel side)
{
    QStringList hoved;
    for (const TLinje& l : d.varianter)
        hoved << parti::maerkelinje(variantNavn, skrivLinje(l, nummer, side));
    if (!d.nag.isEmpty())
        hoved << parti::maerkelinje(nagNavn, nagTekst(d.nag));
    if (d.data.urMs >= 0)
        hoved << parti::maerkelinje(urNavn, traekdata::tidTekst(d.data.urMs));
    if (d.data.eval)
        hoved << parti::maerkelinje(evalNavn, traekdata::evalTekst(*d.data.eval));
    if (!d.data.pile.isEmpty())
        hoved << parti::maerkelinje(pileNavn, d.data.pile.join(u','));
    if (!d.data.felter.isEmpty())
        hoved << parti::maerkelinje(felterNavn, d.data.felter.join(u','));
    if (!d.data.kommandoer.isEmpty())
        hoved << parti::maerkelinje(pgnNavn, d.data.kommandoer.join(u' '));
    if (hoved.isEmpty()) {
        // A user's comment that would read as a head keeps a blank in front.
        const TDele proeve = del(d.kommentar);
        return proeve.varianter.isEmpty() && proeve.nag.isEmpty() && proeve.data.tom() && proeve.kommentar == d.kommentar
                   ? d.kommentar
                   : u' ' + d.kommentar;
    }
    // Head lines, an empty line, then the user's comment: exactly the form del takes apart.
    return d.kommentar.isEmpty() ? hoved.join(u'\n') : hoved.join(u'\n') + QStringLiteral("\n\n") + d.kommentar;
}

} // namespace varianter
