#include "platform/mapper.h"

#include "platform/filer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#include <vector>
#endif

namespace platform {

namespace {

const QString skibetRod = QStringLiteral(":/datarod");

bool dueSomMappenavn(const QString& navn)
{
    if (navn.isEmpty() || navn == u"." || navn == u".." || navn.size() > 255)
        return false;
    for (QChar c : navn)
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c == u':')
            return false;
    return true;
}

} // namespace

QString programDir()
{
    const QString fraMiljoe = qEnvironmentVariable("RUNDBORDETMAPPE");
    if (!fraMiljoe.isEmpty())
        return QDir::toNativeSeparators(QDir::cleanPath(fraMiljoe));
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Rundbordetmappe");
#else
    return QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/Rundbordetmappe"));
#endif
}

QString brugernavn()
{
    QString navn;
#ifdef Q_OS_WIN
    wchar_t buf[256];
    DWORD n = 256;
    if (GetUserNameW(buf, &n) && n > 0)
        navn = QString::fromWCharArray(buf, int(n) - 1);
#else
    long stoerrelse = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(stoerrelse > 0 ? size_t(stoerrelse) : 16384);
    passwd pw{};
    passwd* res = nullptr;
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &res) == 0 && res && res->pw_name)
        navn = QString::fromLocal8Bit(res->pw_name);
    if (navn.isEmpty())
        navn = qEnvironmentVariable("USER");
#endif
    return dueSomMappenavn(navn) ? navn : QStringLiteral("Brugernavn");
}

TDatamapper datamapper()
{
    TDatamapper m;
    const QChar sep = QDir::separator();
    m.programDir = programDir();
    m.Brugernavn = brugernavn();
    m.skakspilMappe = m.programDir + sep + QStringLiteral("Skakspil");
    m.skakOpenMappe = m.programDir + sep + QStringLiteral("Skakbog") + sep;
    m.strukturDir = m.programDir + sep + QStringLiteral("Struktur");
    m.skakOpstillingsMappe = m.programDir + sep + QStringLiteral("Opstillinger") + sep;
    m.moveMappe = m.skakOpstillingsMappe + QStringLiteral("Løsninger") + sep;
    m.optDir = m.programDir + sep + m.Brugernavn + sep + QStringLiteral("Egenskaber") + sep;
    m.optFilnavn = m.optDir + QStringLiteral("egenskaber.txt");
    return m;
}

bool opretBrugermapper(const TDatamapper& m, QString* mappe, QString* grund)
{
    const QChar sep = QDir::separator();
    for (const QString& sti : {m.programDir, m.programDir + sep + m.Brugernavn, m.optDir.chopped(1)}) {
        if (!opretMappe(sti, grund)) {
            *mappe = sti;
            return false;
        }
    }
    return true;
}

QString optDir()
{
    return datamapper().optDir;
}

QString skakspilMappe()
{
    return datamapper().skakspilMappe;
}

QString opstillingsMappe()
{
    return datamapper().skakOpstillingsMappe;
}

QString loesningsMappe()
{
    return datamapper().moveMappe;
}

namespace {

// The folders every data root has, whatever data is shipped.
QStringList faesteMapper()
{
    return {
        QStringLiteral("Skakspil"),
        QStringLiteral("Skakspil/1600"),
        QStringLiteral("Skakspil/1700"),
        QStringLiteral("Skakspil/1800"),
        QStringLiteral("Skakspil/1900"),
        QStringLiteral("Skakspil/2000"),
        QStringLiteral("Skakspil/Ukendt"),
        QStringLiteral("Skakbog"),
        QStringLiteral("Struktur"),
        QStringLiteral("Opstillinger"),
        QStringLiteral("Opstillinger/Løsninger"),
    };
}

} // namespace

QStringList standardDatamapper()
{
    QStringList mapper = faesteMapper();
    // Folders of the shipped data (the information structures) join the list.
    QDirIterator it(skibetRod, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = it.next().mid(skibetRod.size() + 1);
        if (!mapper.contains(rel))
            mapper.append(rel);
    }
    // Parents first: a shorter path sorts before its children.
    std::stable_sort(mapper.begin(), mapper.end(), [](const QString& a, const QString& b) {
        return a.count(u'/') < b.count(u'/');
    });
    return mapper;
}

namespace {

const QString optegnelsesNavn = QStringLiteral(".rundbordet-udlagt.txt");

// What the record says of a shipped file: the version last shipped, and
// whether the data root holds it as shipped ('u'), holds the user's own
// version with the shipped one in "Nye udgaver" ('b'), or was left without
// it on purpose ('f': the user removed it, or it belongs to a structure
// that is the user's business).
struct TPost
{
    QByteArray hash;
    char tilstand = 'u';
};

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

const QByteArray udgaveMaerke("# udgave ");

QHash<QString, TPost> laesOptegnelse(const QString& sti, bool* fandtes, QString* udgave)
{
    QHash<QString, TPost> ud;
    QFile f(sti);
    *fandtes = f.open(QIODevice::ReadOnly);
    if (!*fandtes)
        return ud;
    for (const QByteArray& linje : f.readAll().split('\n')) {
        if (linje.startsWith(udgaveMaerke))
            *udgave = QString::fromUtf8(linje.mid(udgaveMaerke.size()));
        // "<sha256> <u|b|f> <path>"; anything else is passed over.
        if (linje.size() < 68 || linje.at(64) != ' ' || linje.at(66) != ' ' || !QByteArray("ubf").contains(linje.at(65)))
            continue;
        ud.insert(QString::fromUtf8(linje.mid(67)).trimmed(), {linje.left(64), linje.at(65)});
    }
    return ud;
}

QByteArray skrivOptegnelse(const QHash<QString, TPost>& optegnelse, const QString& udgave)
{
    QStringList stier = optegnelse.keys();
    stier.sort();
    QByteArray ud("# Rundbordet: de filer programmet har lagt i datamappen. Rediger ikke filen.\n");
    if (!udgave.isEmpty())
        ud += udgaveMaerke + udgave.toUtf8() + '\n';
    for (const QString& sti : std::as_const(stier)) {
        const TPost& p = optegnelse[sti];
        ud += p.hash + ' ' + p.tilstand + ' ' + sti.toUtf8() + '\n';
    }
    return ud;
}

// The versions shipped before the record was kept, as "<sha256><path>": a
// file that is one of them was never changed by the user.
QSet<QByteArray> tidligereUdgaver()
{
    QSet<QByteArray> ud;
    QFile f(QStringLiteral(":/udlagt/tidligere.txt"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& linje : f.readAll().split('\n'))
            if (linje.size() > 65)
                ud.insert(linje.left(64) + linje.mid(64).trimmed());
    return ud;
}

} // namespace

QStringList udlaegDatamapper(const QString& rod, QStringList* nyeUdgaver, const QString& udgave)
{
    QStringList fejl;
    const QString optegnelsesSti = rod + u'/' + optegnelsesNavn;
    bool harOptegnelse = false;
    QString sidsteUdgave;
    QHash<QString, TPost> optegnelse = laesOptegnelse(optegnelsesSti, &harOptegnelse, &sidsteUdgave);
    // The program that went through the shipped files last time, with
    // nothing left undone: only the fixed folders can be missing.
    if (harOptegnelse && !udgave.isEmpty() && udgave == sidsteUdgave) {
        for (const QString& rel : faesteMapper()) {
            const QString maal = QDir::toNativeSeparators(rod + u'/' + rel);
            QString grund;
            if (!QFileInfo(maal).exists() && !opretMappe(maal, &grund))
                fejl.append(maal + QStringLiteral(": ") + grund);
        }
        return fejl;
    }
    const QHash<QString, TPost> foer = optegnelse;
    const auto naevnt = [&optegnelse](const QString& mappe) {
        for (auto it = optegnelse.cbegin(); it != optegnelse.cend(); ++it)
            if (it.key().startsWith(mappe + u'/'))
                return true;
        return false;
    };
    const auto findes = [&rod](const QString& rel) {
        return QFileInfo(QDir::toNativeSeparators(rod + u'/' + rel)).isDir();
    };

    QSet<QString> lavet;
    for (const QString& rel : standardDatamapper()) {
        const QString maal = QDir::toNativeSeparators(rod + u'/' + rel);
        if (QFileInfo(maal).exists())
            continue;
        // A folder of the shipped data inside a folder that was there
        // already is made only when it is new to this data root: one the
        // record names was removed by the user, and a structure in a
        // "Struktur" that no record speaks for is the user's business.
        const qsizetype skraa = rel.lastIndexOf(u'/');
        if (skraa > 0 && !faesteMapper().contains(rel) && !lavet.contains(rel.left(skraa))) {
            const bool struktur = rel.count(u'/') == 1;
            if (!findes(rel.left(skraa)) || naevnt(rel) || (struktur && !harOptegnelse))
                continue;
        }
        QString grund;
        if (!opretMappe(maal, &grund)) {
            fejl.append(maal + QStringLiteral(": ") + grund);
            continue;
        }
        lavet.insert(rel);
    }

    const QSet<QByteArray> tidligere = harOptegnelse ? QSet<QByteArray>() : tidligereUdgaver();
    QDirIterator it(skibetRod, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = it.next().mid(skibetRod.size() + 1);
        const QString mappe = rel.left(rel.lastIndexOf(u'/'));
        QFile ind(it.filePath());
        if (!ind.open(QIODevice::ReadOnly))
            continue;
        const QByteArray ny = ind.readAll();
        const QByteArray nyHash = sha256(ny);
        const QString maal = QDir::toNativeSeparators(rod + u'/' + rel);
        const bool kendt = optegnelse.contains(rel);
        TPost& post = optegnelse[rel];
        QString grund;
        if (!findes(mappe)) {
            // Its folder was left out: so is the file, for good.
            if (!kendt)
                post = {nyHash, 'f'};
            continue;
        }
        QFile fil(maal);
        if (!fil.exists()) {
            // New to this data root, or removed by the user.
            if (kendt && !lavet.contains(mappe)) {
                post.tilstand = 'f';
            } else if (skrivAtomisk(maal, ny, &grund)) {
                post = {nyHash, 'u'};
            } else {
                fejl.append(maal + QStringLiteral(": ") + grund);
                optegnelse.remove(rel);
            }
            continue;
        }
        if (!fil.open(QIODevice::ReadOnly)) {
            fejl.append(maal + QStringLiteral(": ") + fil.errorString());
            continue;
        }
        const QByteArray nuHash = sha256(fil.readAll());
        fil.close();
        if (nuHash == nyHash) {
            post = {nyHash, 'u'};
            continue;
        }
        const bool somSkibet = kendt ? post.tilstand == 'u' && post.hash == nuHash
                                     : tidligere.contains(nuHash + rel.toUtf8());
        if (somSkibet) {
            if (skrivAtomisk(maal, ny, &grund))
                post = {nyHash, 'u'};
            else
                fejl.append(maal + QStringLiteral(": ") + grund);
            continue;
        }
        // The user's own version stays. Changed from the version shipped now,
        // it is simply the user's; changed from an earlier one, the new
        // version goes to "Nye udgaver", and the user hears of it once.
        if (kendt && post.hash == nyHash) {
            post.tilstand = 'b';
            continue;
        }
        const QString ved = QDir::toNativeSeparators(rod + QStringLiteral("/Nye udgaver/") + rel);
        if (!opretMappe(QFileInfo(ved).absolutePath(), &grund) || !skrivAtomisk(ved, ny, &grund)) {
            fejl.append(ved + QStringLiteral(": ") + grund);
            if (!kendt)
                optegnelse.remove(rel);
            continue;
        }
        post = {nyHash, 'b'};
        if (nyeUdgaver)
            nyeUdgaver->append(rel);
    }

    // A start that left something undone leaves the version out, so the
    // next start tries again.
    const QString nyUdgave = fejl.isEmpty() ? udgave : QString();
    bool aendret = !harOptegnelse || optegnelse.size() != foer.size() || nyUdgave != sidsteUdgave;
    for (auto i = optegnelse.cbegin(); !aendret && i != optegnelse.cend(); ++i) {
        const TPost f = foer.value(i.key());
        aendret = f.hash != i->hash || f.tilstand != i->tilstand;
    }
    QString grund;
    if (aendret && !skrivAtomisk(optegnelsesSti, skrivOptegnelse(optegnelse, nyUdgave), &grund))
        fejl.append(QDir::toNativeSeparators(optegnelsesSti) + QStringLiteral(": ") + grund);
    return fejl;
}

} // namespace platform
