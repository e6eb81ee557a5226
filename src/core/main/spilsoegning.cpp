/*
 * Collects every file with a given extension below a folder, then filters those paths by their
 * file names alone. gennemgaa walks the tree, reading directory entries directly on Unix and using
 * QDirIterator elsewhere; its list is what the three searches take as filer. Each search cuts a
 * name into views with opdel and tests the parts against the text folded by platform::smaaAZ.
 * tilfoej then appends the path and its row together. praecisionsSoegning also carries flags from
 * one file to the next and may change the caller's side.
 */
#include "main/spilsoegning.h"

#include "platform/tekst.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace spilsoegning {

namespace {

bool harEndelse(QStringView navn, const QString& endelse)
{
    // The name must be longer than the extension, so a name that is nothing but the extension does
    // not count. Only the name's A-Z are folded, so the extension must arrive already folded, as
    // gennemgaa passes it.
    if (navn.size() <= endelse.size())
        return false;
    const QStringView slut = navn.right(endelse.size());
    for (qsizetype i = 0; i < slut.size(); ++i) {
        QChar c = slut[i];
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
        if (c != endelse[i])
            return false;
    }
    return true;
}

#ifdef Q_OS_UNIX
// Straight on the directory entries: the kind of each entry comes with its
// name, so only what could be a game is looked at further.
void gaaIgennem(const QByteArray& mappe, const QString& endelse, QStringList& ud)
{
    DIR* d = opendir(mappe.constData());
    if (!d)
        return;
    while (dirent* e = readdir(d)) {
        const char* n = e->d_name;
        // Skips "." and "..", so the walk never climbs back up or loops on its own folder.
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        QByteArray sti = mappe;
        sti += '/';
        sti += n;
        unsigned char type = e->d_type;
        // stat follows an entry whose kind is unknown or that is a link, and an entry stat cannot
        // read is skipped. A link to a folder keeps DT_LNK and is not entered, while a link to a
        // regular file counts as a file.
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat st;
            if (stat(sti.constData(), &st) != 0)
                continue;
            type = S_ISDIR(st.st_mode) ? (e->d_type == DT_LNK ? DT_LNK : DT_DIR) : (S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN);
        }
        if (type == DT_DIR) {
            gaaIgennem(sti, endelse, ud);
        } else if (type == DT_REG) {
            const QString navn = QFile::decodeName(n);
            if (harEndelse(navn, endelse))
                ud.append(QFile::decodeName(sti));
        }
    }
    closedir(d);
}
#else
void gaaIgennem(const QString& mappe, const QString& endelse, QStringList& ud)
{
    QDirIterator it(mappe, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString sti = it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isDir() && !fi.isSymLink())
            gaaIgennem(sti, endelse, ud);
        else if (harEndelse(it.fileName(), endelse) && fi.isFile())
            ud.append(sti);
    }
}
#endif

// The parts of a name as views into it; no copies while filtering.
using TDele = QVarLengthArray<QStringView, 8>;

// Every separator closes a part, so empty parts are kept and the count is separators plus one.
// E.g. "1972_A_B_X_10.ext" gives six parts with punktum and five without, the last then being
// "10.ext".
TDele opdel(QStringView navn, bool ogsaaPunktum)
{
    TDele dele;
    qsizetype start = 0;
    for (qsizetype i = 0; i < navn.size(); ++i) {
        const QChar c = navn[i];
        if (c == u'_' || (ogsaaPunktum && c == u'.')) {
            dele.append(navn.mid(start, i - start));
            start = i + 1;
        }
    }
    dele.append(navn.mid(start));
    return dele;
}

// A part beyond the name's last is empty.
QStringView del(const TDele& dele, int i)
{
    return i < dele.size() ? dele[i] : QStringView();
}

// Equal to a text already folded, folding only A-Z of the part.
bool ensFoldet(QStringView del, const QString& t)
{
    if (del.size() != t.size())
        return false;
    for (qsizetype i = 0; i < del.size(); ++i) {
        QChar c = del[i];
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
        if (c != t[i])
            return false;
    }
    return true;
}

bool indeholderFoldet(QStringView navn, const QString& t)
{
    if (t.isEmpty())
        return true;
    return platform::smaaAZ(navn.toString()).contains(t);
}

QStringView filnavn(const QString& sti)
{
    return QStringView(sti).mid(sti.lastIndexOf(u'/') + 1);
}

QString vinderFor(QStringView kode)
{
    if (kode == u"10")
        return QStringLiteral("Hvid");
    if (kode == u"01")
        return QStringLiteral("Sort");
    if (kode == u"00")
        return QStringLiteral("Remis");
    // Any other code, "Ukendt" included, leaves the column empty, unlike the pladsholder row.
    return QString();
}

const TRaekke pladsholder{QStringLiteral("????"), QStringLiteral("Hvid"), QStringLiteral("Sort"),
                          QStringLiteral("Ukendt"), QStringLiteral("Ukendt")};

TRaekke spilraekke(const TDele& dele)
{
    // A game name needs exactly six parts, so an extra "_" or "." or a missing extension gives the
    // pladsholder row.
    if (dele.size() != 6)
        return pladsholder;
    return {dele[0].toString(), dele[1].toString(), dele[2].toString(), dele[3].toString(), vinderFor(dele[4])};
}

void tilfoej(TResultat& r, const QString& sti, const TRaekke& raekke)
{
    r.filer.append(sti);
    r.raekker.append(raekke);
}

} // namespace

QStringList gennemgaa(const QString& rod, const QString& endelse)
{
    QStringList ud;
    if (!QFileInfo(rod).isDir())
        return ud;
#ifdef Q_OS_UNIX
    // cleanPath drops a trailing "/", so the paths built by appending "/" and a name never hold a
    // doubled separator.
    QString start = QDir::cleanPath(rod);
    gaaIgennem(QFile::encodeName(start), platform::smaaAZ(endelse), ud);
#else
    gaaIgennem(rod, platform::smaaAZ(endelse), ud);
#endif
    return ud;
}

// Every file whose name contains the text, with the row its name gives.
template <typename TRaekkeFor> TResultat navnesoegning(const QStringList& filer, const QString& tekst, TRaekkeFor raekkeFor)
{
    TResultat r;
    const QString t = platform::smaaAZ(tekst);
    for (const QString& sti : filer) {
        const QStringView navn = filnavn(sti);
        if (indeholderFoldet(navn, t))
            tilfoej(r, sti, raekkeFor(navn));
    }
    return r;
}

TResultat normalSoegning(const QStringList& filer, const QString& tekst)
{
    // Game names are also split at ".", so the result code is part 4 and the extension part 5.
    TResultat r = navnesoegning(filer, tekst, [](QStringView navn) { return spilraekke(opdel(navn, true)); });
    r.info = tekst.isEmpty() ? QStringLiteral("Alle spil")
                             : QStringLiteral("Der blev søgt efter ") + tekst + QStringLiteral(" i alle spil");
    return r;
}

TResultat praecisionsSoegning(const QStringList& filer, const QString& tekst, int& side, int resultat)
{
    TResultat r;
    const QString t = platform::smaaAZ(tekst);
    // These flags stay set from one file to the next. Once a name's year part equals the text,
    // aarFlag is never tested again and clears the other three on every later file, so the outcome
    // depends on the order of filer.
    bool aarFlag = false, aabningFlag = false, hvidFlag = false, sortFlag = false;
    const auto ens = [&t](QStringView del) { return ensFoldet(del, t); };
    // The result test for White's side (row 0) and Black's (row 1).
    const auto resultatFor = [resultat](QStringView kode, bool hvidSide) {
        switch (resultat) {
        case 0: return kode == (hvidSide ? u"10" : u"01");
        case 1: return kode == (hvidSide ? u"01" : u"10");
        case 2: return kode == u"00";
        default: return true;
        }
    };

    for (const QString& sti : filer) {
        const QStringView navn = filnavn(sti);
        const TDele dele = opdel(navn, true);
        if (!aarFlag)
            aarFlag = ens(del(dele, 0));
        if (aarFlag)
            hvidFlag = sortFlag = aabningFlag = false;
        else if (!aabningFlag)
            aabningFlag = ens(del(dele, 3));

        const QStringView kode = del(dele, 4);
        bool med = false;
        // Without text only the result decides. On side 0 or 1 with resultat 2 or 3, the first
        // accepted file switches side to 2. Side 2, whether passed in or switched to, takes draws
        // for resultat 2, everything for 3 and every code but "00" otherwise.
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
                med = resultat == 2 ? kode == u"00" : (resultat == 3 || kode != u"00");
                break;
            }
        } else {
            if (!indeholderFoldet(navn, t))
                continue;
            const bool hvidSpiller = ens(del(dele, 1));
            const bool sortSpiller = ens(del(dele, 2));
            // A year or opening match, from this file or an earlier one, lets a name through even
            // when neither player part equals the text. Such a name is then judged by the chosen
            // side's result, and by White's when side is 2.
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
                // On either side, a White player match or a carried flag is judged as White;
                // failing both, only a Black player match can pass, judged as Black.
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

    // The label names what matched, year first. When text was given but no flag was ever set, info
    // stays empty.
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
        // Side is still 0 or 1 here: always for resultat 0 or 1, and for resultat 3 only when
        // filer was empty.
        r.info = QStringLiteral("Alle spil") + (side == 0 ? QStringLiteral(" hvor Hvid") : QStringLiteral(" hvor Sort"));
        if (resultat == 0)
            r.info += QStringLiteral(" vinder");
        else if (resultat == 1)
            r.info += QStringLiteral(" taber");
    }
    return r;
}

TResultat opstillingsSoegning(const QStringList& filer, const QString& tekst)
{
    return navnesoegning(filer, tekst, [](QStringView navn) {
        const TDele dele = opdel(navn, false);
        // Position names are split at "_" only and need five parts; the result code is part 4 up
        // to its first ".". No info label is set for this search.
        if (dele.size() != 5)
            return pladsholder;
        const QStringView kode = dele[4].left(dele[4].indexOf(u'.'));
        return TRaekke{dele[0].toString(), dele[1].toString(), dele[2].toString(), dele[3].toString(),
                       vinderFor(kode)};
    });
}

} // namespace spilsoegning
