// The files the program ships into the data root, laid out at the first
// start and renewed by later versions, with the real shipped data.
#include "testrod.h"

#include "platform/filer.h"
#include "platform/mapper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

namespace {

QByteArray laes(const QString& sti)
{
    QFile f(sti);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(mangler)");
}

QByteArray sha(const QByteArray& b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

// The record's lines, path -> "hash state".
QMap<QString, QByteArray> optegnelse(const TTestRod& rod)
{
    QMap<QString, QByteArray> ud;
    for (const QByteArray& l : laes(rod.fil(".rundbordet-udlagt.txt")).split('\n'))
        if (l.size() > 67 && !l.startsWith('#'))
            ud.insert(QString::fromUtf8(l.mid(67)), l.left(66));
    return ud;
}

bool skrivOptegnelse(const TTestRod& rod, const QMap<QString, QByteArray>& o)
{
    QByteArray ud;
    for (auto it = o.cbegin(); it != o.cend(); ++it)
        ud += it.value() + ' ' + it.key().toUtf8() + '\n';
    return platform::skrivAtomisk(rod.fil(".rundbordet-udlagt.txt"), ud);
}

const QString side = QStringLiteral("Struktur/Rundbordet/tekstfiler/velkommen.html");
const QString nySide = QStringLiteral("Struktur/Rundbordet/tekstfiler/notation.html");
const QString fjernetSide = QStringLiteral("Struktur/Rundbordet/tekstfiler/autospil.html");
const QString egenSide = QStringLiteral("Struktur/Rundbordet/tekstfiler/tastatur.html");
const QString gammelFil = QStringLiteral("Struktur/Rundbordet/struktur.txt");

} // namespace

class TstUdlaegning : public QObject
{
    Q_OBJECT
private slots:
    // A data root laid out by an earlier version: what it shipped and the
    // user left alone is renewed, what is new is added, the user's own edit
    // stays with the new version beside it (told once), what the user
    // removed stays removed, and a structure new to the root is laid out.
    void opgraderingFornyerDetSkibede()
    {
        TTestRod rod;
        QVERIFY(platform::udlaegDatamapper(rod.sti()).isEmpty());
        const QByteArray skibet = laes(rod.fil(side));
        const QByteArray skibetFil = laes(rod.fil(gammelFil));
        const QByteArray skibetNy = laes(rod.fil(nySide));
        QMap<QString, QByteArray> o = optegnelse(rod);
        QCOMPARE(o.value(side), sha(skibet) + " u");
        QVERIFY(o.size() > 100);

        // As an earlier version left it: its own older structure file ...
        const QByteArray gammel("0velkommen\r\n");
        QVERIFY(platform::skrivAtomisk(rod.fil(gammelFil), gammel));
        o[gammelFil] = sha(gammel) + " u";
        // ... a page it shipped in another version ...
        o[side] = sha("<p>Velkommen</p>") + " u";
        // ... without a page it did not ship yet, nor a whole structure ...
        QVERIFY(QFile::remove(rod.fil(nySide)));
        o.remove(nySide);
        QVERIFY(QDir(rod.fil("Struktur/Skak")).removeRecursively());
        o.removeIf([](const auto& p) { return p.key().startsWith(u"Struktur/Skak/"); });
        QVERIFY(skrivOptegnelse(rod, o));
        // ... and what the user did: that page edited, one removed, and one
        // edited that this version ships unchanged (nothing new to tell).
        const QByteArray rettet = skibet + "<p>Min egen note</p>";
        QVERIFY(platform::skrivAtomisk(rod.fil(side), rettet));
        QVERIFY(QFile::remove(rod.fil(fjernetSide)));
        QVERIFY(platform::skrivAtomisk(rod.fil(egenSide), "<p>Mine taster</p>"));

        QStringList nye;
        QVERIFY(platform::udlaegDatamapper(rod.sti(), &nye).isEmpty());
        QCOMPARE(laes(rod.fil(gammelFil)), skibetFil);
        QCOMPARE(laes(rod.fil(nySide)), skibetNy);
        QVERIFY(QFileInfo(rod.fil("Struktur/Skak/tekstfiler/reglerne.html")).isFile());
        QCOMPARE(laes(rod.fil(side)), rettet);
        QCOMPARE(nye, QStringList{side});
        QCOMPARE(laes(rod.fil("Nye udgaver/" + side)), skibet);
        QVERIFY(!QFileInfo::exists(rod.fil(fjernetSide)));
        o = optegnelse(rod);
        QCOMPARE(o.value(side), sha(skibet) + " b");
        QVERIFY(o.value(fjernetSide).endsWith(" f"));
        QCOMPARE(laes(rod.fil(egenSide)), QByteArray("<p>Mine taster</p>"));
        QVERIFY(o.value(egenSide).endsWith(" b"));

        // The next start has nothing to say and changes nothing.
        const QStringList foer = indhold(rod.sti());
        nye.clear();
        QVERIFY(platform::udlaegDatamapper(rod.sti(), &nye).isEmpty());
        QVERIFY(nye.isEmpty());
        QCOMPARE(indhold(rod.sti()), foer);
    }

    // The same build does not read the shipped files again (only the fixed
    // folders are made when missing); another build does.
    void sammeUdgaveLaeserIkkeIgen()
    {
        TTestRod rod;
        QVERIFY(platform::udlaegDatamapper(rod.sti(), nullptr, QStringLiteral("2.0 1 1")).isEmpty());
        const QByteArray skibet = laes(rod.fil(side));
        QVERIFY(laes(rod.fil(".rundbordet-udlagt.txt")).contains("\n# udgave 2.0 1 1\n"));
        QMap<QString, QByteArray> o = optegnelse(rod);
        o[side] = sha("<p>Ældre</p>") + " u";
        QByteArray tekst = "# udgave 2.0 1 1\n";
        for (auto it = o.cbegin(); it != o.cend(); ++it)
            tekst += it.value() + ' ' + it.key().toUtf8() + '\n';
        QVERIFY(platform::skrivAtomisk(rod.fil(".rundbordet-udlagt.txt"), tekst));
        QVERIFY(platform::skrivAtomisk(rod.fil(side), "<p>Ældre</p>"));
        QVERIFY(QDir(rod.fil("Skakspil/1900")).removeRecursively());

        QVERIFY(platform::udlaegDatamapper(rod.sti(), nullptr, QStringLiteral("2.0 1 1")).isEmpty());
        QVERIFY(QFileInfo(rod.fil("Skakspil/1900")).isDir());
        QCOMPARE(laes(rod.fil(side)), QByteArray("<p>Ældre</p>"));
        QVERIFY(platform::udlaegDatamapper(rod.sti(), nullptr, QStringLiteral("2.1 1 1")).isEmpty());
        QCOMPARE(laes(rod.fil(side)), skibet);
    }

    // A data root from before the record was kept: a file that is a version
    // the program once shipped is renewed; any other is the user's.
    void opgraderingAfRodUdenOptegnelse()
    {
        TTestRod rod;
        QVERIFY(platform::udlaegDatamapper(rod.sti()).isEmpty());
        const QString data = QStringLiteral("Struktur/Rundbordet/data.txt");
        const QByteArray skibetData = laes(rod.fil(data));
        const QByteArray skibet = laes(rod.fil(side));
        QVERIFY(QFile::remove(rod.fil(".rundbordet-udlagt.txt")));
        const QByteArray tidligere = laes(QStringLiteral(TESTDATA "/data_tidligere_udgave.txt"));
        QVERIFY(tidligere != skibetData);
        QVERIFY(platform::skrivAtomisk(rod.fil(data), tidligere));
        QVERIFY(platform::skrivAtomisk(rod.fil(side), "<p>Min egen side</p>"));

        QStringList nye;
        QVERIFY(platform::udlaegDatamapper(rod.sti(), &nye).isEmpty());
        QCOMPARE(laes(rod.fil(data)), skibetData);
        QCOMPARE(laes(rod.fil(side)), QByteArray("<p>Min egen side</p>"));
        QCOMPARE(nye, QStringList{side});
        QCOMPARE(laes(rod.fil("Nye udgaver/" + side)), skibet);
    }
};

QTEST_GUILESS_MAIN(TstUdlaegning)
#include "tst_udlaegning.moc"
