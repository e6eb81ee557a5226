/*
 * Searches the files of one folder for a whole word. soeg lists the files, sorts their names with
 * a case-insensitive collator, reads each one, turns its bytes into text with dekod and tests the
 * text with indeholderOrd. indeholderOrd finds case-insensitive matches and checks the characters
 * on each side of them. A file that cannot be opened or read ends the search with afbrudt set, and
 * the hits found so far are kept.
 */
#include "sider/sidesoegning.h"

#include "platform/tekstfil.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace sidesoegning {

bool erOrdtegn(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

namespace {

// Like erOrdtegn, but an index outside the text counts as a separator, and a surrogate half is
// judged by the code point it forms with its neighbour; an unpaired half gives false.
bool erOrdtegnVed(QStringView tekst, qsizetype i)
{
    if (i < 0 || i >= tekst.size())
        return false;
    const QChar c = tekst[i];
    if (c.isSurrogate()) {
        // A character outside the basic plane: judge it whole.
        char32_t kode = 0;
        if (c.isHighSurrogate() && i + 1 < tekst.size())
            kode = QChar::surrogateToUcs4(c, tekst[i + 1]);
        else if (c.isLowSurrogate() && i > 0)
            kode = QChar::surrogateToUcs4(tekst[i - 1], c);
        return kode && (QChar::isLetterOrNumber(kode) || QChar::isMark(kode));
    }
    return erOrdtegn(c);
}

} // namespace

bool indeholderOrd(QStringView tekst, QStringView ord)
{
    if (ord.isEmpty())
        return false;
    qsizetype fra = 0;
    // A match that fails the boundary test is retried one character later, so overlapping
    // occurrences are tried too; a word longer than the text never enters the loop.
    while (fra <= tekst.size() - ord.size()) {
        const qsizetype i = tekst.indexOf(ord, fra, Qt::CaseInsensitive);
        if (i < 0)
            return false;
        const qsizetype slut = i + ord.size();
        // A word that itself begins or ends with a separator needs no
        // boundary on that side.
        const bool venstreOk = !erOrdtegn(ord.front()) || !erOrdtegnVed(tekst, i - 1);
        const bool hoejreOk = !erOrdtegn(ord.back()) || !erOrdtegnVed(tekst, slut);
        if (venstreOk && hoejreOk)
            return true;
        fra = i + 1;
    }
    return false;
}

QString dekod(const QByteArray& bytes)
{
    // A UTF-8 byte-order mark is dropped before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The two UTF-16 marks choose little or big endian, and the mark's two bytes are sliced
        // off.
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return d.decode(QByteArrayView(bytes).sliced(2));
    }
    // The whole buffer is decoded at once; any invalid sequence sets hasError, and the bytes then
    // go to TTekstfil::fra1252 instead.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString tekst = utf8.decode(bytes);
    if (!utf8.hasError())
        return tekst;
    return TTekstfil::fra1252(bytes);
}

TResultat soeg(const QString& mappe, const QString& ord)
{
    TResultat ud;
    QDir dir(mappe);
    QStringList navne = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    QCollator orden;
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    // QDir::NoSort leaves the listing unordered, and the collator gives the locale's
    // case-insensitive order.
    std::sort(navne.begin(), navne.end(), [&orden](const QString& a, const QString& b) { return orden(a, b); });
    for (const QString& navn : navne) {
        QFile fil(dir.filePath(navn));
        if (!fil.open(QIODevice::ReadOnly)) {
            ud.afbrudt = true;
            break;
        }
        const QByteArray bytes = fil.readAll();
        if (fil.error() != QFileDevice::NoError) {
            ud.afbrudt = true;
            break;
        }
        if (indeholderOrd(dekod(bytes), ord)) {
            const qsizetype punktum = navn.lastIndexOf(u'.');
            // Only the last extension is removed; a name with no dot, or whose only dot is its
            // first character (punktum 0), is kept whole. Example: "side.htm" gives "side" and
            // ".profil" stays ".profil".
            ud.sider.append(punktum > 0 ? navn.left(punktum) : navn);
        }
    }
    return ud;
}

} // namespace sidesoegning
