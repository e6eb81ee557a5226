/*
 * Tests the platform layer, mostly against a temporary root made by TTestRod. The tests cover
 * where the program and settings folders resolve, the user name used as a folder name, and the
 * standard data folders laid out into an empty or partly filled root. They also cover path
 * containment across "..", sibling names and symbolic links, folder creation with a readable
 * reason, and the theme list with a contrast check. The last test covers status-tip lookup through
 * TApplikation::hintFor. Each test that touches disk makes its own TTestRod.
 */
#include "hjaelp.h"

#include "platform/filer.h"
#include "platform/mapper.h"
#include "vinduer/stilarter.h"
#include "vinduer/tapplikation.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

// QtTest runs each private slot as one test case; liggerUnder_data supplies the rows that
// liggerUnder is run once for.
class TstPlatform : public QObject
{
    Q_OBJECT

private slots:
    void datarodFraMiljoe();
    void brugernavnDuerSomMappenavn();
    void udlaegningIToemRod();
    void udlaegningRoererIkkeDetDerFindes();
    void mappeKanIkkeOprettesGiverGrund();
    void liggerUnder_data();
    void liggerUnder();
    void stilarter();
    void hintArvesFraForaelder();
};

void TstPlatform::datarodFraMiljoe()
{
    TTestRod rod;
    QCOMPARE(platform::programDir(), QDir::toNativeSeparators(rod.sti()));
    // The settings folder is the root joined with the user name and "Egenskaber", built here with
    // the same sammen, with a trailing native separator.
    QCOMPARE(platform::optDir(), platform::sammen(platform::sammen(rod.sti(), platform::brugernavn()),
                                                  QStringLiteral("Egenskaber")) + QDir::separator());
}

void TstPlatform::brugernavnDuerSomMappenavn()
{
    const QString navn = platform::brugernavn();
    // The name must work as one path segment: not empty, no slash, and not a name that means the
    // current or parent folder.
    QVERIFY(!navn.isEmpty());
    QVERIFY(!navn.contains(u'/'));
    QVERIFY(navn != u"." && navn != u"..");
}

void TstPlatform::udlaegningIToemRod()
{
    TTestRod rod;
    // An empty result from udlaegDatamapper is what every test here takes as success.
    QVERIFY(platform::udlaegDatamapper(rod.sti()).isEmpty());
    QStringList forventet = {
        ".rundbordet-udlagt.txt", "Opstillinger/", "Opstillinger/Løsninger/", "Skakbog/", "Skakspil/", "Skakspil/1600/", "Skakspil/1700/",
        "Skakspil/1800/", "Skakspil/1900/", "Skakspil/2000/", "Skakspil/Ukendt/", "Struktur/",
    };
    // The shipped data (the information structures) adds its own folders and
    // files under "Struktur" only.
    QStringList fundet = indhold(rod.sti());
    // Keeps "Struktur/" itself but drops everything below it, because the shipped data decides
    // what lies there.
    QStringList udenforStruktur;
    for (const QString& e : fundet)
        if (!e.startsWith(u"Struktur/") || e == u"Struktur/")
            udenforStruktur.append(e);
    // forventet is sorted so the comparison holds only if udenforStruktur comes out in sorted
    // order as well.
    forventet.sort();
    QCOMPARE(udenforStruktur, forventet);
}

void TstPlatform::udlaegningRoererIkkeDetDerFindes()
{
    TTestRod rod;
    // Part of the standard tree and a user's own files are made before the layout runs, to show
    // they survive it byte for byte.
    QDir(rod.sti()).mkpath(QStringLiteral("Skakspil/1900"));
    QDir(rod.sti()).mkpath(QStringLiteral("Skakbog"));
    const QByteArray spil("1. e2-e4, e7-e5\r\n");
    const QByteArray bog("1. e2-e4\r\nMin egen\r\n");
    QVERIFY(platform::skrivAtomisk(rod.fil("Skakspil/1900/1924_A_B_Ukendt_10.txt"), spil));
    QVERIFY(platform::skrivAtomisk(rod.fil("Skakbog/hvid1.txt"), bog));

    QVERIFY(platform::udlaegDatamapper(rod.sti()).isEmpty());
    QFile a(rod.fil("Skakspil/1900/1924_A_B_Ukendt_10.txt")), b(rod.fil("Skakbog/hvid1.txt"));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), spil);
    QCOMPARE(b.readAll(), bog);
    // Skakbog afterwards holds only hvid1.txt, so nothing is added to a folder that already
    // exists.
    QCOMPARE(QDir(rod.fil("Skakbog")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"hvid1.txt"});
    // Missing standard folders beside what exists are still made.
    QVERIFY(QFileInfo(rod.fil("Skakspil/2000")).isDir());

    // A second start changes nothing.
    const QStringList foer = indhold(rod.sti());
    // Running the layout again on a complete root must succeed and leave the listing exactly as
    // before.
    QVERIFY(platform::udlaegDatamapper(rod.sti()).isEmpty());
    QCOMPARE(indhold(rod.sti()), foer);
}

void TstPlatform::liggerUnder_data()
{
    QTest::addColumn<QString>("sti");
    QTest::addColumn<bool>("under");
    QTest::newRow("side") << "Struktur/A/tekstfiler/side.html" << true;
    // ".." that lands back inside A still counts as under it.
    QTest::newRow("billede ved siden af") << "Struktur/A/tekstfiler/../Billeder/x.png" << true;
    QTest::newRow("mappen selv") << "Struktur/A" << true;
    QTest::newRow("op og ud") << "Struktur/A/tekstfiler/../../../udenfor.html" << false;
    // "Struktur/AB" begins with the text "Struktur/A" yet is a sibling, so containment must
    // compare whole path segments.
    QTest::newRow("nabo med samme begyndelse") << "Struktur/AB/side.html" << false;
    // Through the link the real target is /etc, outside A.
    QTest::newRow("gennem et link ud") << "Struktur/A/link/passwd" << false;
    // A path that does not exist yet is judged by where it would lie.
    QTest::newRow("findes ikke endnu") << "Struktur/A/ny/side.html" << true;
}

void TstPlatform::liggerUnder()
{
    QFETCH(QString, sti);
    QFETCH(bool, under);
    TTestRod rod;
    QVERIFY(QDir(rod.sti()).mkpath(QStringLiteral("Struktur/A/tekstfiler")));
    QVERIFY(QDir(rod.sti()).mkpath(QStringLiteral("Struktur/AB")));
    // The link named "link" inside A points at /etc; the row "gennem et link ud" depends on it.
    QVERIFY(QFile::link(QStringLiteral("/etc"), rod.fil("Struktur/A/link")));
    QCOMPARE(platform::liggerUnder(rod.fil("Struktur/A"), rod.fil(sti)), under);
}

void TstPlatform::mappeKanIkkeOprettesGiverGrund()
{
    TTestRod rod;
    QVERIFY(platform::skrivAtomisk(rod.fil("fil"), "x"));
    QString grund;
    // A plain file where a folder is needed stops creation, and the reason is given as text in
    // grund.
    QVERIFY(!platform::opretMappe(rod.fil("fil/under"), &grund));
    QCOMPARE(grund, QStringLiteral("En del af stien er ikke en mappe."));
    // Several missing levels are made in one call.
    QVERIFY(platform::opretMappe(rod.fil("a/b/c"), &grund));
    QVERIFY(QFileInfo(rod.fil("a/b/c")).isDir());
}

void TstPlatform::stilarter()
{
    const QStringList navne = platform::stilNavne();
    // Eight themes: "Windows" first, then the seven listed below in any order.
    QCOMPARE(navne.size(), 8);
    QCOMPARE(navne.first(), QStringLiteral("Windows"));
    for (const char* navn : {"Aqua Light Slate", "Iceberg Classico", "Lavender Classico", "Sky", "Slate Classico",
                             "Smokey Quartz Kamri", "Windows10 Clear Day"})
        QVERIFY2(navne.contains(QLatin1String(navn)), navn);
    for (const QString& navn : navne) {
        QVERIFY(platform::saetStil(navn));
        QCOMPARE(platform::aktuelStil(), navn);
        // Text must stay readable on its background in every theme.
        const QPalette p = QApplication::palette();
        // QColor lightness runs from 0 to 255, so black text on white gives 255; a theme passes
        // only with a gap above 120.
        const int forskel = qAbs(p.color(QPalette::WindowText).lightness() - p.color(QPalette::Window).lightness());
        QVERIFY2(forskel > 120, qPrintable(navn));
    }
    QVERIFY(!platform::saetStil(QStringLiteral("Findes ikke")));
    // An unknown name is refused and the theme stays the last one set in the loop.
    QCOMPARE(platform::aktuelStil(), navne.last());
}

void TstPlatform::hintArvesFraForaelder()
{
    QWidget vindue;
    auto* ramme = new QWidget(&vindue);
    ramme->setStatusTip(QStringLiteral("Rammens hint"));
    auto* etiket = new QLabel(QStringLiteral("x"), ramme);
    auto* egen = new QLabel(QStringLiteral("y"), ramme);
    egen->setStatusTip(QStringLiteral("Eget hint"));
    // etiket has no tip of its own, so it gets its parent's; egen's own tip wins, and a top window
    // with none yields a null QString.
    QCOMPARE(TApplikation::hintFor(etiket), QStringLiteral("Rammens hint"));
    QCOMPARE(TApplikation::hintFor(egen), QStringLiteral("Eget hint"));
    QCOMPARE(TApplikation::hintFor(&vindue), QString());
}

RUNDBORDET_TEST_MAIN(TstPlatform)
#include "tst_platform.moc"
