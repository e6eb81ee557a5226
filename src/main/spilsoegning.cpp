/*
 * Finds game files under a folder by their extension and filters them by file name, whose fields
 * are separated by '_' (and also by '.' for games). Field 0 is compared as a year, fields 1 and 2
 * as the white and black player, field 3 as an opening, and field 4 as a result code. Each search
 * returns the matching paths together with a parallel list of table rows, and normalSoegning and
 * praecisionsSoegning also return an info line. gennemgaa builds the file list once, and the three
 * searches filter it.
 */
#include "main/spilsoegning.h"

#include "platform/tekst.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace spilsoegning {

namespace {

// Recurses through hidden and system entries but not into symlinked folders. A file matches when
// its ending, after smaaAZ, equals endelse and its name is longer than that ending, so a name that
// is only the ending is skipped.
void gaaIgennem(const QString& mappe, const QString& endelse, QStringList& ud)
{
    QDirIterator it(mappe, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString sti = it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isDir() && !fi.isSymLink()) {
            gaaIgennem(sti, endelse, ud);
            continue;
        }
        const QString navn = it.fileName();
        if (navn.size() > endelse.size() && platform::smaaAZ(navn.right(endelse.size())) == endelse && fi.isFile())
            ud.append(sti);
    }
}

// A field past the end gives a null string.
const QString del(const QStringList& dele, int i)
{
    return i < dele.size() ? dele[i] : QString();
}

// "10" names Hvid, "01" Sort and "00" Remis; any other code leaves the winner cell empty.
QString vinderFor(const QString& kode)
{
    if (kode == u"10")
        return QStringLiteral("Hvid");
    if (kode == u"01")
        return QStringLiteral("Sort");
    if (kode == u"00")
        return QStringLiteral("Remis");
    return QString();
}

// The row used for names that do not split into the expected fields.
const TRaekke pladsholder{QStringLiteral("????"), QStringLiteral("Hvid"), QStringLiteral("Sort"),
                          QStringLiteral("Ukendt"), QStringLiteral("Ukendt")};

// Needs exactly six parts, for example "2001_X_Y_Z_10.pgn", which gives 2001, X, Y, Z, 10 and pgn,
// with Hvid as the winner.
TRaekke spilraekke(const QStringList& dele)
{
    if (dele.size() != 6)
        return pladsholder;
    return {dele[0], dele[1], dele[2], dele[3], vinderFor(dele[4])};
}

// Keeps filer and raekker the same length, so row i belongs to file i.
void tilfoej(TResultat& r, const QString& sti, const TRaekke& raekke)
{
    r.filer.append(sti);
    r.raekker.append(raekke);
}

} // namespace

// Returns an empty list when rod is not a folder. endelse goes through smaaAZ, just as the file
// endings do.
QStringList gennemgaa(const QString& rod, const QString& endelse)
{
    QStringList ud;
    if (QFileInfo(rod).isDir())
        gaaIgennem(rod, platform::smaaAZ(endelse), ud);
    return ud;
}

// Splits on both '_' and '.' and keeps empty pieces, so "a__b.c" gives a, "", b, c.
QStringList spildele(const QString& navn)
{
    QStringList dele;
    QString stykke;
    for (QChar c : navn) {
        if (c == u'_' || c == u'.') {
            dele.append(stykke);
            stykke.clear();
        } else {
            stykke.append(c);
        }
    }
    dele.append(stykke);
    return dele;
}

// Splits only on '_', so the last field keeps its extension.
QStringList opstillingsdele(const QString& navn)
{
    return navn.split(u'_');
}

// Empty text matches every file; otherwise the text must be a substring of the file name after
// smaaAZ.
TResultat normalSoegning(const QStringList& filer, const QString& tekst)
{
    TResultat r;
    const QString t = platform::smaaAZ(tekst);
    for (const QString& sti : filer) {
        const QString navn = QFileInfo(sti).fileName();
        if (!t.isEmpty() && !platform::smaaAZ(navn).contains(t))
            continue;
        tilfoej(r, sti, spilraekke(spildele(navn)));
    }
    r.info = tekst.isEmpty() ? QStringLiteral("Alle spil")
                             : QStringLiteral("Der blev søgt efter ") + tekst + QStringLiteral(" i alle spil");
    return r;
}

// side is 0 for White, 1 for Black and anything else for both; resultat 0 means a win, 1 a loss, 2
// a draw and 3 any result. side is also an output and is set to 2 once a game matches with
// resultat 2 or 3 and no text. The flags persist across the whole loop and decide the info line at
// the end.
TResultat praecisionsSoegning(const QStringList& filer, const QString& tekst, int& side, int resultat)
{
    TResultat r;
    const QString t = platform::smaaAZ(tekst);
    bool aarFlag = false, aabningFlag = false, hvidFlag = false, sortFlag = false;
    const auto ens = [&t](const QString& del) { return platform::smaaAZ(del) == t; };
    // The result test for White's side (row 0) and Black's (row 1).
    const auto resultatFor = [resultat](const QString& kode, bool hvidSide) {
        switch (resultat) {
        case 0: return kode == (hvidSide ? u"10" : u"01");
        case 1: return kode == (hvidSide ? u"01" : u"10");
        case 2: return kode == u"00";
        default: return true;
        }
    };

    for (const QString& sti : filer) {
        const QString navn = QFileInfo(sti).fileName();
        const QStringList dele = spildele(navn);
        // The year flag can come from any file, even one later skipped by the text test. Once it
        // is set, it clears the other flags at the start of every later file.
        if (!aarFlag)
            aarFlag = ens(del(dele, 0));
        if (aarFlag)
            hvidFlag = sortFlag = aabningFlag = false;
        else if (!aabningFlag)
            aabningFlag = ens(del(dele, 3));

        const QString kode = del(dele, 4);
        bool med = false;
        if (t.isEmpty()) {
            switch (side) {
            case 0:
            case 1:
                if (resultat == 3)
                    med = true;
                else if (resultat == 2)
                    med = kode == u"00";
                else
                    med = resultatFor(kode, side == 0);
                if (med && resultat >= 2)
                    side = 2;
                break;
            default:
                // With both sides and no text, resultat 2 keeps only "00", 3 keeps everything, and
                // any other value keeps every code except "00".
                med = resultat == 2 ? kode == u"00" : (resultat == 3 || kode != u"00");
                break;
            }
        } else {
            if (!platform::smaaAZ(navn).contains(t))
                continue;
            const bool hvidSpiller = ens(del(dele, 1));
            const bool sortSpiller = ens(del(dele, 2));
            // A year or opening match lets a game count even when the player field differs from
            // the text.
            const bool foelger = aarFlag || aabningFlag;
            switch (side) {
            case 0:
                if (hvidSpiller)
                    hvidFlag = true;
                med = (hvidSpiller || foelger) && resultatFor(kode, true);
                break;
            case 1:
                if (sortSpiller)
                    sortFlag = true;
                med = (sortSpiller || foelger) && resultatFor(kode, false);
                break;
            default:
                if (hvidSpiller)
                    hvidFlag = true;
                if (sortSpiller)
                    sortFlag = true;
                if (hvidSpiller || foelger)
                    med = resultatFor(kode, true);
                else
                    med = sortSpiller && resultatFor(kode, false);
                break;
            }
        }
        if (med)
            tilfoej(r, sti, spilraekke(dele));
    }

    // The year takes priority over opening with player, then opening, then player. With text but
    // no flag set, the info line stays empty.
    if (!tekst.isEmpty()) {
        const QString slut = QStringLiteral(" med satte egenskaber");
        if (aarFlag)
            r.info = QStringLiteral("Spil der angår årstallet ") + tekst + slut;
        else if (aabningFlag && (hvidFlag || sortFlag))
            r.info = QStringLiteral("Spil der angår åbningen og spilleren ") + tekst + slut;
        else if (aabningFlag)
            r.info = QStringLiteral("Spil der angår åbningen ") + tekst + slut;
        else if (hvidFlag || sortFlag)
            r.info = QStringLiteral("Spil der angår ") + tekst + slut;
    } else if (resultat == 2) {
        r.info = QStringLiteral("Alle spil der endte remis");
    } else if (side == 2) {
        r.info = resultat == 3 ? QStringLiteral("Alle spil") : QStringLiteral("Alle spil undtagen remis");
    } else {
        r.info = QStringLiteral("Alle spil") + (side == 0 ? QStringLiteral(" hvor Hvid") : QStringLiteral(" hvor Sort"));
        if (resultat == 0)
            r.info += QStringLiteral(" vinder");
        else if (resultat == 1)
            r.info += QStringLiteral(" taber");
    }
    return r;
}

// Needs five parts; the result is field 4 cut at its first '.', so "A_B_C_D_10.txt" yields "10".
// No info line is set.
TResultat opstillingsSoegning(const QStringList& filer, const QString& tekst)
{
    TResultat r;
    const QString t = platform::smaaAZ(tekst);
    for (const QString& sti : filer) {
        const QString navn = QFileInfo(sti).fileName();
        if (!t.isEmpty() && !platform::smaaAZ(navn).contains(t))
            continue;
        const QStringList dele = opstillingsdele(navn);
        if (dele.size() == 5)
            tilfoej(r, sti, {dele[0], dele[1], dele[2], dele[3], vinderFor(dele[4].section(u'.', 0, 0))});
        else
            tilfoej(r, sti, pladsholder);
    }
    return r;
}

} // namespace spilsoegning
