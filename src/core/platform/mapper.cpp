#include "platform/mapper.h"

#include "platform/filer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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

QStringList udlaegDatamapper(const QString& rod)
{
    QStringList fejl;
    const QStringList alle = standardDatamapper();
    QStringList lavet;
    for (const QString& rel : alle) {
        const QString maal = QDir::toNativeSeparators(rod + u'/' + rel);
        if (QFileInfo(maal).exists())
            continue;
        // A folder of the shipped data inside a folder the user already has
        // (a structure inside an existing "Struktur") is the user's business:
        // only what this start lays out is filled.
        const qsizetype skraa = rel.lastIndexOf(u'/');
        if (skraa > 0 && !faesteMapper().contains(rel) && !lavet.contains(rel.left(skraa)))
            continue;
        QString grund;
        if (!opretMappe(maal, &grund)) {
            fejl.append(maal + QStringLiteral(": ") + grund);
            continue;
        }
        lavet.append(rel);
        const QDir kilde(skibetRod + u'/' + rel);
        const auto filer = kilde.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& fi : filer) {
            QFile ind(fi.filePath());
            const QString ud = QDir::toNativeSeparators(maal + u'/' + fi.fileName());
            if (!ind.open(QIODevice::ReadOnly) || !skrivAtomisk(ud, ind.readAll(), &grund))
                fejl.append(ud + QStringLiteral(": ") + grund);
        }
    }
    return fejl;
}

} // namespace platform
