/*
 * Converts the 64 squares to and from the fixed 36-byte records of a position file. tilBytes
 * writes each field at its fixed offset, and the position header goes in a1's record only.
 * fraBytes reads into a copy and hands it back only when every colour byte and a1's side-to-move
 * byte pass, so a refused file leaves the caller's squares as they were.
 */
#include "board/opstillingsfil.h"

#include "board/spildata.h"

#include <QtEndian>

namespace opstillingsfil {

namespace {

void skriv32(char* p, std::int32_t v)
{
    qToLittleEndian<std::int32_t>(v, p);
}

std::int32_t laes32(const char* p)
{
    return qFromLittleEndian<std::int32_t>(p);
}

} // namespace

QByteArray tilBytes(const TskakF& felter, const TFeltgrafik& grafik)
{
    QByteArray ud(filStoerrelse, '\0');
    for (int k = 0; k < 64; ++k) {
        const skakfelter& f = felter[size_t(k)];
        // Record k starts at byte k*36. For example, k=9 starts at byte 324 and is square (2,2),
        // b2 in the a1, a2, ... order.
        char* p = ud.data() + k * postStoerrelse;
        const TRekt& r = grafik.R[size_t(k)];
        skriv32(p + 0, r.Left);
        skriv32(p + 4, r.Top);
        skriv32(p + 8, r.Right);
        skriv32(p + 12, r.Bottom);
        // The position header lives in a1 only; elsewhere it is written as 0.
        skriv32(p + 16, k == 0 ? f.mCount : 0);
        p[20] = char(k == 0 ? f.hvisTur : 0);
        const QString navn = TSpildata::feltnavnFor(k / 8 + 1, k % 8 + 1);
        p[21] = 2;
        p[22] = char(navn.at(0).toLatin1());
        p[23] = char(navn.at(1).toLatin1());
        skriv32(p + 24, std::int32_t(grafik.farve[size_t(k)]));
        p[28] = char(f.brikfarve);
        p[29] = 0;
        // The piece letter is kept as its 16-bit UTF-16 code unit in bytes 30-31; byte 29 is
        // always 0.
        qToLittleEndian<quint16>(f.briktype.unicode(), p + 30);
        p[32] = char(f.flyttet ? 1 : 0);
    }
    return ud;
}

bool fraBytes(const QByteArray& bytes, TskakF& felter, QString* fejl)
{
    const auto afvis = [fejl](const QString& grund) {
        if (fejl)
            *fejl = grund;
        return false;
    };
    // Bytes past the first 2304 are ignored, so a longer file is still read.
    if (bytes.size() < filStoerrelse)
        return afvis(QStringLiteral("Filen er for kort til at være en opstilling (%1 af %2 byte).")
                         .arg(bytes.size())
                         .arg(filStoerrelse));
    // Filling a copy is what keeps `felter` unchanged when a later record is refused.
    TskakF laest = felter;
    for (int k = 0; k < 64; ++k) {
        const char* p = bytes.constData() + k * postStoerrelse;
        skakfelter& f = laest[size_t(k)];
        const auto farve = static_cast<unsigned char>(p[28]);
        if (farve > 2)
            return afvis(QStringLiteral("Filen indeholder ikke en opstilling."));
        f.mCount = laes32(p + 16);
        const auto tur = static_cast<unsigned char>(p[20]);
        // Any byte other than 1 reads as White here; the 0-or-1 check on a1's byte follows the
        // loop.
        f.hvisTur = tur == 1 ? sort : hvid;
        f.brikfarve = TSynsvinkel(farve);
        f.briktype = QChar(qFromLittleEndian<quint16>(p + 30));
        f.flyttet = p[32] != 0;
        // The name is the square's own, whatever the file says.
        f.feltnavn = TSpildata::feltnavnFor(k / 8 + 1, k % 8 + 1);
        // An empty colour blanks the letter, and a colour without a letter empties the square, so
        // colour and piece always agree.
        if (f.brikfarve == ingen)
            f.briktype = u' ';
        else if (f.briktype.isSpace() || f.briktype.isNull())
            f.brikfarve = ingen, f.briktype = u' ';
    }
    // The side to move is 0 or 1; anything else is not a position file.
    if (static_cast<unsigned char>(bytes[20]) > 1)
        return afvis(QStringLiteral("Filen indeholder ikke en opstilling."));
    felter = laest;
    return true;
}

} // namespace opstillingsfil
