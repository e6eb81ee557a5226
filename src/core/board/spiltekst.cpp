/*
 * Writes the two history lists as game text and reads them back. The notation line numbers each
 * move from entry 1: White's half-move, a comma, then Black's. Comments go in separate records
 * "%<side><index>%<text>%". laesTraek clears both lists, fills them through the splitter the
 * layout calls for and decodes each notation with afkod, so laesKommentarer can only add comments
 * after it.
 */
#include "board/spiltekst.h"

#include "board/spildata.h"
#include "platform/tekst.h"

namespace spiltekst {

// Entry 0 is never written. Example: White [_, "e2-e4", "Sg1-f3"] and Black [_, "e7-e5"] give "1.
// e2-e4, e7-e5 2. Sg1-f3"; the line stops where Black has no half-move yet.
QString notationslinje(const QList<skakmoves>& hvide, const QList<skakmoves>& sorte)
{
    QString ud;
    if (hvide.size() < 2)
        return ud;
    const int sidste = int(hvide.size()) - 1;
    for (int i = 1; i <= sidste; ++i) {
        if (hvide[i].notation.isEmpty() && i > 1)
            break;
        ud += QString::number(i) + QStringLiteral(". ") + hvide[i].notation;
        if (i >= sorte.size() || sorte[i].notation.isEmpty())
            break;
        ud += QStringLiteral(", ") + sorte[i].notation;
        if (i < sidste)
            ud += u' ';
    }
    return ud;
}

QStringList kommentarlinjer(const QList<skakmoves>& hvide, const QList<skakmoves>& sorte)
{
    QStringList ud;
    const auto post = [&ud](QChar side, int i, const QString& tekst) {
        ud += (u'%' + QString(side) + QString::number(i) + u'%' + tekst + u'%').split(u'\n');
    };
    for (int i = 0; i < hvide.size(); ++i) {
        if (!hvide[i].kommentar.isEmpty())
            post(u'H', i, hvide[i].kommentar);
        if (i >= sorte.size())
            break;
        if (!sorte[i].kommentar.isEmpty())
            post(u'S', i, sorte[i].kommentar);
    }
    return ud;
}

// Like notationslinje, but over moves 1 to aCount only; with aTur hvid the line ends after White's
// half-move of move aCount.
QString getMoves(const QList<skakmoves>& hvide, const QList<skakmoves>& sorte, TSynsvinkel aTur, int aCount)
{
    QString ud;
    if (hvide.size() < 2)
        return ud;
    for (int i = 1; i <= aCount; ++i) {
        if (i >= hvide.size() || hvide[i].notation.isEmpty())
            break;
        ud += QString::number(i) + QStringLiteral(". ") + hvide[i].notation;
        if (i == aCount && aTur == hvid)
            break;
        if (i >= sorte.size() || sorte[i].notation.isEmpty())
            break;
        ud += QStringLiteral(", ") + sorte[i].notation;
        if (i < aCount)
            ud += u' ';
    }
    return ud;
}

// Kept lines are joined with nothing between them. The index moves on only for kept lines, because
// removeAt shifts the next line into place i.
QString samlNotation(QStringList& linjer)
{
    QString tekst;
    for (int i = 0; i < linjer.size();) {
        const QString& l = linjer[i];
        if (l.startsWith(u'%'))
            break;
        if (l.isEmpty()) {
            linjer.removeAt(i);
            continue;
        }
        tekst += l;
        ++i;
    }
    return tekst;
}

namespace {

void nyPost(QList<skakmoves>& hvide, QList<skakmoves>& sorte, int i)
{
    hvide.resize(i + 1);
    sorte.resize(i + 1);
    for (QList<skakmoves>* h : {&hvide, &sorte}) {
        (*h)[i].notation.clear();
        (*h)[i].kommentar.clear();
    }
}

QString udenForreste(const QString& s)
{
    return s.startsWith(u' ') ? s.mid(1) : s;
}

// Spaced layout: in "1. e2-e4, e7-e5 2. Sg1-f3" the piece after the first '.' is " e2-e4, e7-e5
// 2". It gives White "e2-e4" and Black the first word "e7-e5"; the trailing "2" is dropped. Moves
// are counted by pieces, not by the numbers written.
void splitMedMellemrum(const QString& tekst, QList<skakmoves>& hvide, QList<skakmoves>& sorte)
{
    const QStringList stykker = tekst.split(u'.');
    int i = 0;
    for (int k = 1; k < stykker.size(); ++k) {
        ++i;
        nyPost(hvide, sorte, i);
        const QStringList dele = stykker[k].split(u',');
        hvide[i].notation = udenForreste(dele.value(0));
        if (dele.size() > 1) {
            const QStringList ord = udenForreste(dele[1]).split(u' ');
            // An en passant capture keeps its mark, at the very end too, where
            // no move number follows it; any other word after Black's
            // half-move is not part of it.
            if (ord.size() >= 2 && ord[1] == u"ep")
                sorte[i].notation = ord[0] + u' ' + ord[1];
            else
                sorte[i].notation = ord.value(0);
        }
    }
}

// Compact layout, as in "1.e2-e4 e7-e5 2.Sg1-f3": each '.' starts a move. Characters up to the
// first space are White's, those up to the next space are Black's, and the rest is skipped until
// the next '.'.
void splitKompakt(const QString& tekst, QList<skakmoves>& hvide, QList<skakmoves>& sorte)
{
    enum { hvidTilstand, sortTilstand, spring } tilstand = spring;
    int i = 0;
    for (QChar c : tekst) {
        if (c == u'.') {
            ++i;
            nyPost(hvide, sorte, i);
            tilstand = hvidTilstand;
        } else if (tilstand == hvidTilstand) {
            if (c == u' ')
                tilstand = sortTilstand;
            else
                hvide[i].notation += c;
        } else if (tilstand == sortTilstand) {
            if (c == u' ')
                tilstand = spring;
            else
                sorte[i].notation += c;
        }
    }
}

// The square whose file letter stands at index i: rank from the next character.
bool felt(const QString& n, int i, std::int32_t& x, std::int32_t& y)
{
    // Only an ASCII digit is a rank; a 0 or 9 passes here and is refused by the board test in
    // afkod.
    if (i + 1 >= n.size() || !n.at(i + 1).isDigit() || n.at(i + 1).unicode() > u'9')
        return false;
    x = TSpildata::bogstavTilKolonne(n.at(i));
    y = n.at(i + 1).unicode() - u'0';
    return true;
}

} // namespace

bool afkod(skakmoves& e, bool hvidTraek)
{
    const QString& n = e.notation;
    const int r = hvidTraek ? 1 : 8;
    // The long form is tested first because "0-0-0" also contains "0-0".
    if (n.contains(QStringLiteral("0-0-0"))) {
        e.action = n;
        e.fraX = 5, e.fraY = r, e.tilX = 3, e.tilY = r;
        return true;
    }
    if (n.contains(QStringLiteral("0-0"))) {
        e.action = n;
        e.fraX = 5, e.fraY = r, e.tilX = 7, e.tilY = r;
        return true;
    }
    if (platform::ensAZ(n, QStringLiteral("Opgivet")) || platform::ensAZ(n, QStringLiteral("Remis"))) {
        e.action = n;
        return true;
    }
    e.action.clear();
    // In the long form a promotion letter stands at index 5, as in "e7-e8D+"; in "Sg1-f3" that
    // place holds a digit.
    if (n.size() >= 6 && QStringLiteral("DLST").contains(n.at(5)))
        e.action = QStringLiteral("Forvandling");
    else if (n.contains(QStringLiteral("ep")))
        e.action = QStringLiteral("Passant");
    e.fraX = e.fraY = e.tilX = e.tilY = 0;
    // The first file letter before index 3 is the from-square, and the first at index 3 or later
    // is the to-square. Capitals give column 0, so a piece letter is passed over: "Sg1-f3" gives
    // (7, 1) to (6, 3), and in "e5xd6 ep" the loop stops at d6 before the e of "ep".
    for (int i = 0; i < n.size(); ++i) {
        if (TSpildata::bogstavTilKolonne(n.at(i)) == 0)
            continue;
        if (i < 3) {
            if (!felt(n, i, e.fraX, e.fraY))
                return false;
        } else {
            if (!felt(n, i, e.tilX, e.tilY))
                return false;
            break;
        }
    }
    // A square off the board must never be replayed.
    return paaBraettet(e.fraX, e.fraY) && paaBraettet(e.tilX, e.tilY);
}

bool laesTraek(const QString& tekst, QList<skakmoves>& hvide, QList<skakmoves>& sorte)
{
    hvide.clear();
    sorte.clear();
    // The layout is told by the third character: "1. e2-e4" has a space there, "1.e2-e4" does not.
    if (tekst.size() >= 3 && tekst.at(2) == u' ')
        splitMedMellemrum(tekst, hvide, sorte);
    else
        splitKompakt(tekst, hvide, sorte);

    // All White entries are decoded before any Black one, so a failing White entry leaves every
    // Black entry undecoded.
    for (int side = 0; side < 2; ++side) {
        QList<skakmoves>& h = side == 0 ? hvide : sorte;
        for (int i = 1; i < h.size(); ++i) {
            skakmoves& e = h[i];
            if (side == 0 || !e.notation.isEmpty())
                e.briktypeSlaaet = u' ';
            if (e.notation.isEmpty())
                continue;
            if (!afkod(e, side == 0))
                return false;
        }
    }
    return true;
}

// Example "%H3%ok%": p is 0, the side is H, slutIndex is 3, the index text is "3" and slut is 6,
// so White's entry 3 gets "ok". Then slut + 2 is 8, past the 7 characters, so reading stops.
bool laesKommentarer(const QString& tekst, QList<skakmoves>& hvide, QList<skakmoves>& sorte)
{
    bool hvidSide = false;
    qsizetype p = tekst.indexOf(u'%');
    while (p >= 0 && p + 1 < tekst.size()) {
        const QChar side = tekst.at(p + 1);
        if (side == u'H')
            hvidSide = true;
        else if (side == u'S')
            hvidSide = false;
        const qsizetype slutIndex = tekst.indexOf(u'%', p + 2);
        if (slutIndex < 0)
            return false;
        bool ok = false;
        const qlonglong index = QStringView(tekst).mid(p + 2, slutIndex - p - 2).toLongLong(&ok);
        if (!ok)
            return false;
        const qsizetype slut = tekst.indexOf(u'%', slutIndex + 1);
        if (slut < 0)
            return false;
        QList<skakmoves>& h = hvidSide ? hvide : sorte;
        if (index >= 0 && index < h.size())
            h[qsizetype(index)].kommentar = tekst.mid(slutIndex + 1, slut - slutIndex - 1);
        // The character after a record (normally its line break) is skipped.
        if (slut + 2 >= tekst.size())
            break;
        p = tekst.indexOf(u'%', slut + 2);
    }
    return true;
}

} // namespace spiltekst
