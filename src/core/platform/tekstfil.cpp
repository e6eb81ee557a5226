/*
 * Turns text files into lists of lines and back, choosing the encoding from a byte-order mark,
 * then from a UTF-8 validity check, and otherwise falling back to Windows-1252. fraBytes and
 * tilBytes are the pure conversions; laes and skriv add the file access, and laesLinjer and
 * skrivLinjer wrap them for callers that only want lines. The fields kodning and medMaerke carry
 * what was read over to the write, so a file that is read and written again keeps its encoding.
 * skrivLinjer switches a Windows-1252 file to UTF-8 with a mark only when the new lines hold a
 * character the code page lacks.
 */
#include "platform/tekstfil.h"

#include "platform/filer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// 0x80 to 0x9F of Windows-1252. The five bytes the code page leaves undefined
// map to the C1 control of the same value, as Windows itself does, so reading
// and writing back never changes a byte.
constexpr char16_t tabel80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Gives the Windows-1252 byte for one UTF-16 unit, or -1 when there is none. Units below 0x80 and
// from 0xA0 to 0xFF are their own byte, so U+00E6 gives 0xE6. Any other unit is looked up in the
// table, where index i gives byte 0x80 + i. A character outside the BMP arrives as two surrogate
// units, and each of them gives -1.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (tabel80[i] == c)
            return 0x80 + i;
    return -1;
}

// Pure ASCII returns false so that it takes the Windows-1252 path, which reads ASCII the same way
// and keeps the file single-byte when it is written back.
bool erGyldigUtf8MedIkkeAscii(const QByteArray& b)
{
    bool ikkeAscii = false;
    for (char ch : b)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ikkeAscii = true;
            break;
        }
    if (!ikkeAscii)
        return false;
    // Stateless decoding of the whole buffer at once, so an invalid or cut-off sequence shows up
    // in hasError.
    QStringDecoder dek(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = dek.decode(b);
    return !dek.hasError();
}

// The file's own mark is already taken off; a second one is text and stays.
QString afkod(QStringDecoder::Encoding kodning, const QByteArray& bytes)
{
    QStringDecoder dek(kodning, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return dek.decode(bytes);
}

// CR LF counts as one break, and a lone CR or LF as one each. A last line without a break is kept,
// but a trailing break adds no empty line: "a\r\nb" and "a\r\nb\r\n" both give ["a", "b"], "a\n\n"
// gives ["a", ""], and empty text gives an empty list.
QStringList splitLinjer(const QString& tekst)
{
    QStringList ud;
    QString linje;
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst.at(i);
        if (c == u'\r' || c == u'\n') {
            ud.append(linje);
            linje.clear();
            if (c == u'\r' && i + 1 < n && tekst.at(i + 1) == u'\n')
                ++i;
        } else {
            linje.append(c);
        }
    }
    if (!linje.isEmpty())
        ud.append(linje);
    return ud;
}

} // namespace

// Never fails, since every byte maps to exactly one character; only 0x80 to 0x9F go through the
// table.
QString TTekstfil::fra1252(const QByteArray& bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        s.append(QChar(b >= 0x80 && b < 0xA0 ? tabel80[b - 0x80] : char16_t(b)));
    }
    return s;
}

// A character with no byte becomes '?', so text can be lost; callers that must keep it check
// kanSkrivesSom1252 first, as ny and skrivLinjer do.
QByteArray TTekstfil::til1252(const QString& tekst)
{
    QByteArray b;
    b.reserve(tekst.size());
    for (QChar c : tekst) {
        const int v = byteFor(c.unicode());
        b.append(static_cast<char>(v < 0 ? '?' : v));
    }
    return b;
}

bool TTekstfil::kanSkrivesSom1252(const QString& tekst)
{
    for (QChar c : tekst)
        if (byteFor(c.unicode()) < 0)
            return false;
    return true;
}

TTekstfil TTekstfil::ny(const QStringList& linjer)
{
    TTekstfil f;
    f.linjer = linjer;
    // The lines are joined with nothing between them, since only the characters matter to the
    // check.
    if (!kanSkrivesSom1252(linjer.join(QString()))) {
        f.kodning = Kodning::Utf8;
        f.medMaerke = true;
    }
    return f;
}

TTekstfil TTekstfil::fraBytes(const QByteArray& bytes)
{
    TTekstfil f;
    QString tekst;
    // A mark decides the encoding before any content check, and it is cut off with mid so that the
    // decoded text does not begin with it.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        f.kodning = Kodning::Utf8;
        f.medMaerke = true;
        tekst = afkod(QStringDecoder::Utf8, bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        f.kodning = Kodning::Utf16LE;
        f.medMaerke = true;
        tekst = afkod(QStringDecoder::Utf16LE, bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        f.kodning = Kodning::Utf16BE;
        f.medMaerke = true;
        tekst = afkod(QStringDecoder::Utf16BE, bytes.mid(2));
    } else if (erGyldigUtf8MedIkkeAscii(bytes)) {
        f.kodning = Kodning::Utf8;
        tekst = afkod(QStringDecoder::Utf8, bytes);
    } else {
        tekst = fra1252(bytes);
    }
    f.linjer = splitLinjer(tekst);
    return f;
}

// Every line, the last included, gets CR LF, so ["a", "b"] becomes "a\r\nb\r\n", which splitLinjer
// reads back as the same two lines. An empty list gives no bytes, or only the mark.
QByteArray TTekstfil::tilBytes() const
{
    QString tekst;
    for (const QString& l : linjer) {
        tekst += l;
        tekst += QStringLiteral("\r\n");
    }
    QByteArray ud;
    switch (kodning) {
    case Kodning::Windows1252:
        return til1252(tekst);
    case Kodning::Utf8:
        if (medMaerke)
            ud = "\xEF\xBB\xBF";
        return ud + tekst.toUtf8();
    case Kodning::Utf16LE:
    case Kodning::Utf16BE: {
        const bool le = kodning == Kodning::Utf16LE;
        if (medMaerke)
            ud = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        QStringEncoder enk(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                           QStringEncoder::Flag::Stateless);
        return ud + QByteArray(enk.encode(tekst));
    }
    }
    return ud;
}

// On any failure `fil` is left as it was. A read error after a successful open is checked as well,
// so a partly read file is never parsed.
bool TTekstfil::laes(const QString& sti, TTekstfil& fil, QString* grund)
{
    QFile f(sti);
    if (!f.open(QIODevice::ReadOnly)) {
        if (grund)
            *grund = platform::filfejlGrund(f.error(), f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (grund)
            *grund = platform::filfejlGrund(f.error(), f.errorString());
        return false;
    }
    fil = fraBytes(bytes);
    return true;
}

bool TTekstfil::skriv(const QString& sti, QString* grund) const
{
    return platform::skrivAtomisk(sti, tilBytes(), grund);
}

// The isFile test turns a folder or a missing path into an empty list before any open is tried.
QStringList TTekstfil::laesLinjer(const QString& sti)
{
    TTekstfil f;
    if (!QFileInfo(sti).isFile() || !laes(sti, f))
        return {};
    return f.linjer;
}

// The existing file is read only to learn its encoding and mark. A missing or unreadable file is
// treated as new, and its encoding is then chosen by ny.
bool TTekstfil::skrivLinjer(const QString& sti, const QStringList& linjer, QString* grund)
{
    TTekstfil f;
    if (QFileInfo(sti).isFile() && laes(sti, f)) {
        f.linjer = linjer;
        // An old single-byte file that now must hold a character the code
        // page lacks becomes UTF-8 with a mark rather than lose the text.
        if (f.kodning == Kodning::Windows1252 && !kanSkrivesSom1252(linjer.join(QString()))) {
            f.kodning = Kodning::Utf8;
            f.medMaerke = true;
        }
    } else {
        f = ny(linjer);
    }
    return f.skriv(sti, grund);
}
