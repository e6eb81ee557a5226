// The game search and the position search: the filters on a fixed list of
// names, the walk over a fixture tree, and the window's lists.
#include "hjaelp.h"

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tgemhentform.h"
#include "hovedvindue/mainform.h"
#include "main/spilsoegning.h"
#include "platform/filer.h"
#include "vinduer/tapplikation.h"
#include "vinduer/tlistevisning.h"
#include "vinduer/tradiogruppe.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using spilsoegning::TRaekke;

namespace {

// The game result list in the main window, found by object name.
TListeVisning* spilListe()
{
    return element<TListeVisning>("spilListe");
}

// Fixed file names, known in the tests by letters A to F in this order; D has "larsen" in lower
// case, and F has none of the underscore-separated parts.
const QStringList navne = {
    "1972_Larsen_Spassky_Siciliansk_10.txt", "1972_Spassky_Fischer_Spansk_01.txt",
    "1966_Petrosjan_Spassky_Fransk_00.txt",  "2003_Hansen_larsen_Ukendt_Ukendt.txt",
    "1985_Larsen_Hansen_Fransk_01.txt",      "Æbelø_Øst.txt",
};

// Paths under /spil need not exist; the searches tested with them look only at the names.
QStringList stier()
{
    QStringList s;
    for (const QString& n : navne)
        s.append("/spil/" + n);
    return s;
}

// The listed names by their letter in `navne` (A, B, ...).
QString bogstaver(const spilsoegning::TResultat& r)
{
    QString ud;
    for (const QString& sti : r.filer)
        ud += QChar(char16_t(u'A' + navne.indexOf(QFileInfo(sti).fileName())));
    return ud;
}

void lavFil(const QString& sti, const QByteArray& indhold = "1. e2-e4, e7-e5\r\n")
{
    // Parent folders are made first so a file can be placed at any depth.
    QDir().mkpath(QFileInfo(sti).absolutePath());
    QVERIFY(platform::skrivAtomisk(sti, indhold));
}

} // namespace

class TstSoegning : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

private slots:
    void cleanup();

    void normal_data();
    void normal();
    void raekker();
    void praecision_data();
    void praecision();
    void gennemgang();
    void opstillinger();

    void vinduetsSoegning();
    void aabnFundetSpil();
    void forsvundenFil();
    void ugemtSpilJa();
    void opstillingIUndermappe();
};

void TstSoegning::cleanup()
{
    if (mainform)
        fjernVinduer();
    // aabnFundetSpil leaves the current folder inside the root, so it is moved out before the root
    // is reset.
    QDir::setCurrent(QDir::tempPath());
    m_rod.reset();
}

void TstSoegning::normal_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("fundet");
    QTest::addColumn<QString>("info");
    // Empty text lists every game, with the info "Alle spil".
    QTest::newRow("tom") << "" << "ABCDEF" << "Alle spil";
    // The match ignores case, so LARSEN finds A, E and also D, where the name is "larsen".
    QTest::newRow("store bogstaver") << "LARSEN" << "ADE" << "Der blev søgt efter LARSEN i alle spil";
    // The extension and the underscores are part of the searched text, so both match every name.
    QTest::newRow("endelsen") << "txt" << "ABCDEF" << "Der blev søgt efter txt i alle spil";
    QTest::newRow("skilletegn") << "_" << "ABCDEF" << "Der blev søgt efter _ i alle spil";
    // Case folding covers A to Z only, so "æbelø" misses "Æbelø" while the exact spelling finds F.
    QTest::newRow("kun A-Z foldes") << "æbelø" << "" << "Der blev søgt efter æbelø i alle spil";
    QTest::newRow("Æ som skrevet") << "Æbelø" << "F" << "Der blev søgt efter Æbelø i alle spil";
}

void TstSoegning::normal()
{
    QFETCH(QString, tekst);
    QFETCH(QString, fundet);
    QFETCH(QString, info);
    const auto r = spilsoegning::normalSoegning(stier(), tekst);
    QCOMPARE(bogstaver(r), fundet);
    QCOMPARE(r.info, info);
    // One row per listed file.
    QCOMPARE(r.raekker.size(), r.filer.size());
}

void TstSoegning::raekker()
{
    const QStringList filer = {"/s/1972_Larsen_Spassky_Siciliansk_10.txt", "/s/2003_Hansen_larsen_Ukendt_Ukendt.txt",
                               "/s/1966_A_B_C_00.txt", "/s/2010_J.R. Capa_Nielsen_Åben_10.txt", "/s/Æbelø_Øst.txt"};
    const auto r = spilsoegning::normalSoegning(filer, QString());
    const TRaekke pladsholder{"????", "Hvid", "Sort", "Ukendt", "Ukendt"};
    // The last field maps 10 to Hvid, 00 to Remis and Ukendt to an empty text. The fourth and
    // fifth names get the placeholder row, although the same fourth name as a .rec file is split
    // in opstillinger.
    QCOMPARE(r.raekker, (QList<TRaekke>{{"1972", "Larsen", "Spassky", "Siciliansk", "Hvid"},
                                        {"2003", "Hansen", "larsen", "Ukendt", ""},
                                        {"1966", "A", "B", "C", "Remis"},
                                        pladsholder,
                                        pladsholder}));
    QCOMPARE(r.filer, filer);
}

void TstSoegning::praecision_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("resultat");
    QTest::addColumn<QString>("fundet");
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("sideEfter");
    // The texts in the rows below show that side 0, 1 and 2 mean White, Black and both, and that
    // result 0 to 3 mean won, lost, drawn and all. m is appended to the info whenever a text is
    // searched.
    const QString m = QStringLiteral(" med satte egenskaber");
    QTest::newRow("hvid spiller") << "Larsen" << 0 << 3 << "AE" << "Spil der angår Larsen" + m << 0;
    QTest::newRow("sort spiller, små bogstaver") << "Larsen" << 1 << 3 << "D" << "Spil der angår Larsen" + m << 1;
    QTest::newRow("begge sider, vundne") << "Larsen" << 2 << 0 << "A" << "Spil der angår Larsen" + m << 2;
    QTest::newRow("begge sider, tabte") << "Spassky" << 2 << 1 << "AB" << "Spil der angår Spassky" + m << 2;
    QTest::newRow("årstal") << "1972" << 2 << 3 << "AB" << "Spil der angår årstallet 1972" + m << 2;
    // The year still has the side and result applied: 1972 with Black and draws finds nothing, yet
    // the info stays.
    QTest::newRow("årstal bærer videre") << "1972" << 1 << 2 << "" << "Spil der angår årstallet 1972" + m << 1;
    QTest::newRow("åbning") << "Fransk" << 0 << 3 << "CE" << "Spil der angår åbningen Fransk" + m << 0;
    QTest::newRow("åbning og spiller") << "Fransk" << 2 << 3 << "CE" << "Spil der angår åbningen Fransk" + m << 2;
    // Petrosjan plays only as White, so a search for Black finds nothing and the info is empty, as
    // for a name that is not there at all.
    QTest::newRow("kun som hvid") << "Petrosjan" << 1 << 3 << "" << "" << 1;
    QTest::newRow("ingen") << "Carlsen" << 1 << 3 << "" << "" << 1;
    QTest::newRow("manglende dele") << "Øst" << 0 << 3 << "F" << "Spil der angår Øst" + m << 0;
    QTest::newRow("tom, hvid, remis") << "" << 0 << 2 << "C" << "Alle spil der endte remis" << 2;
    // With empty text and all results, side is set to both, as sideEfter shows.
    QTest::newRow("tom, hvid, alle") << "" << 0 << 3 << "ABCDEF" << "Alle spil" << 2;
    QTest::newRow("tom, sort, tabte") << "" << 1 << 1 << "A" << "Alle spil hvor Sort taber" << 1;
    QTest::newRow("tom, hvid, vundne") << "" << 0 << 0 << "A" << "Alle spil hvor Hvid vinder" << 0;
    // A "01" result counts as White losing, so B and E are found.
    QTest::newRow("tom, hvid, tabte") << "" << 0 << 1 << "BE" << "Alle spil hvor Hvid taber" << 0;
    QTest::newRow("tom, sort, vundne") << "" << 1 << 0 << "BE" << "Alle spil hvor Sort vinder" << 1;
    // Won by either side means all but the draw, so D and F with unknown results are included.
    QTest::newRow("tom, begge, vundne") << "" << 2 << 0 << "ABDEF" << "Alle spil undtagen remis" << 2;
    QTest::newRow("tom, begge, remis") << "" << 2 << 2 << "C" << "Alle spil der endte remis" << 2;
}

void TstSoegning::praecision()
{
    QFETCH(QString, tekst);
    QFETCH(int, side);
    QFETCH(int, resultat);
    QFETCH(QString, fundet);
    QFETCH(QString, info);
    QFETCH(int, sideEfter);
    const auto r = spilsoegning::praecisionsSoegning(stier(), tekst, side, resultat);
    QCOMPARE(bogstaver(r), fundet);
    QCOMPARE(r.info, info);
    // praecisionsSoegning may change side, since the test reads the fetched local back afterwards.
    QCOMPARE(side, sideEfter);
}

void TstSoegning::gennemgang()
{
    TTestRod rod;
    lavFil(rod.fil("a/1900/x.txt"));
    lavFil(rod.fil("a/1900/dyb/y.TXT"));
    lavFil(rod.fil("a/z.pgn"));
    lavFil(rod.fil("a/txt"));
    QDir().mkpath(rod.fil("a/mappe.txt"));
    // The walk goes into subfolders and matches the extension regardless of case. A file named
    // "txt", a .pgn file and a folder named "mappe.txt" are left out.
    QStringList fundet = spilsoegning::gennemgaa(rod.fil("a"), ".txt");
    for (QString& f : fundet)
        f = QDir(rod.fil("a")).relativeFilePath(f);
    fundet.sort();
    QCOMPARE(fundet, (QStringList{"1900/dyb/y.TXT", "1900/x.txt"}));
    // A folder that does not exist gives an empty list.
    QCOMPARE(spilsoegning::gennemgaa(rod.fil("findes-ikke"), ".txt"), QStringList{});
}

void TstSoegning::opstillinger()
{
    const QStringList filer = {"/o/2010_J.R. Capa_Nielsen_Åben_10.rec", "/o/2000_A_B_C_xx.rec", "/o/uden.rec",
                               "/o/1999_A_B_C_01.rec"};
    const auto r = spilsoegning::opstillingsSoegning(filer, QString());
    QCOMPARE(r.raekker, (QList<TRaekke>{{"2010", "J.R. Capa", "Nielsen", "Åben", "Hvid"},
                                        {"2000", "A", "B", "C", ""},
                                        {"????", "Hvid", "Sort", "Ukendt", "Ukendt"},
                                        {"1999", "A", "B", "C", "Sort"}}));
    QCOMPARE(r.filer, filer);
    // "CAPA" finds only the first name, case being ignored.
    QCOMPARE(spilsoegning::opstillingsSoegning(filer, "CAPA").filer, QStringList{filer[0]});
}

void TstSoegning::vinduetsSoegning()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    for (const QString& n : navne)
        lavFil(m_rod->fil("Skakspil/1900/" + n));
    // White is chosen first to show that the plain search sets the window back to both sides and
    // all results.
    element<TRadioGruppe>("spillerValg")->setItemIndex(0);
    element<QLineEdit>("findEdit")->setText("larsen");
    QTest::keyClick(element<QLineEdit>("findEdit"), Qt::Key_Return);
    QCOMPARE(element<QLabel>("antalLabel")->text(), QStringLiteral("3 spil"));
    QCOMPARE(element<QLabel>("infoFelt")->text(), QStringLiteral("Der blev søgt efter larsen i alle spil"));
    QCOMPARE(element<TRadioGruppe>("spillerValg")->itemIndex(), 2);
    QCOMPARE(element<TRadioGruppe>("spillerResultat")->itemIndex(), 3);
    QCOMPARE(spilListe()->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* r = spilListe()->topLevelItem(i);
        // Each row's second and third columns are the white and black players from the file name,
        // in the same order as fundneSpil.
        QCOMPARE(r->text(1) + u'_' + r->text(2), QFileInfo(mainform->fundneSpil()[i]).fileName().section(u'_', 1, 2));
    }
    element<QLineEdit>("findEdit")->setText("Carlsen");
    // This button runs the filtered search; Carlsen appears in no name, so the found list empties.
    element<QPushButton>("findKnapSpeciel")->click();
    QCOMPARE(element<QLabel>("antalLabel")->text(), QStringLiteral("0 spil"));
    QVERIFY(mainform->fundneSpil().isEmpty());
}

void TstSoegning::aabnFundetSpil()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    lavFil(m_rod->fil("Skakspil/1900/1972_Larsen_Spassky_Siciliansk_10.txt"), "1. e2-e4, c7-c5\r\n");
    element<QLineEdit>("findEdit")->setText("Siciliansk");
    element<QPushButton>("findKnap")->click();
    spilListe()->setCurrentItem(spilListe()->topLevelItem(0));
    QTest::keyClick(spilListe(), Qt::Key_Return);
    QCOMPARE(element<QLineEdit>("hvidSpillerEdit")->text(), QStringLiteral("Larsen"));
    QCOMPARE(mainform->braet()->spildata().moveSort[1].notation, QStringLiteral("c7-c5"));
    // Opening a found game also makes its folder the current folder.
    QCOMPARE(QDir::currentPath(), QDir(m_rod->fil("Skakspil/1900")).absolutePath());
}

void TstSoegning::forsvundenFil()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    const QString fil = m_rod->fil("Skakspil/2000/2001_A_B_C_10.txt");
    lavFil(fil);
    element<QPushButton>("findKnap")->click();
    // The file goes missing between the search and opening it, so a message appears and no game is
    // loaded.
    QFile::remove(fil);
    spilListe()->setCurrentItem(spilListe()->topLevelItem(0));
    QString besked;
    besvarBesked(&besked);
    mainform->spilListeDblClick();
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Filen blev ikke fundet."));
    QCOMPARE(element<QLineEdit>("hvidSpillerEdit")->text(), QString());
}

void TstSoegning::ugemtSpilJa()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    lavFil(m_rod->fil("Skakspil/2000/2001_A_B_C_10.txt"));
    element<QPushButton>("findKnap")->click();
    spilListe()->setCurrentItem(spilListe()->topLevelItem(0));
    // With the game marked as changed, opening asks first; the test answers by clicking okButton.
    mainform->saetAendret(true);
    QString besked;
    besvarDialog([&](QWidget*) {
        besvarBesked(&besked);  // "Ja" saves; with no move there is nothing to save
        QApplication::activeModalWidget()->findChild<QPushButton*>("okButton")->click();
    });
    mainform->spilListeDblClick();
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der er ikke noget spil at gemme."));
    QCOMPARE(element<QLineEdit>("hvidSpillerEdit")->text(), QString());  // not opened
}

void TstSoegning::opstillingIUndermappe()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    // TESTDATA is the path to the test fixtures, given at build time.
    QFile kilde(QStringLiteral(TESTDATA "/slutspil.rec"));
    QVERIFY(kilde.open(QIODevice::ReadOnly));
    const QByteArray bytes = kilde.readAll();
    // The same position is stored once in a subfolder with a full name and once at the top with
    // none; both must be found.
    lavFil(m_rod->fil("Opstillinger/Klub/2005_Ole_Per_Slutspil_10.rec"), bytes);
    lavFil(m_rod->fil("Opstillinger/uden.rec"), bytes);
    element<QLineEdit>("findOpsEdit")->setText("");
    QTest::keyClick(element<QLineEdit>("findOpsEdit"), Qt::Key_Return);
    QCOMPARE(element<QLabel>("findOpsLabel")->text(), QStringLiteral("2 spil"));
    // The list order is not fixed, so the row of the file under "Klub" is looked up.
    int klub = -1;
    for (int i = 0; i < mainform->fundneOpstillinger().size(); ++i)
        if (mainform->fundneOpstillinger()[i].contains("Klub"))
            klub = i;
    QVERIFY(klub >= 0);
    QCOMPARE(element<TListeVisning>("opsListe")->topLevelItem(klub)->text(1), QStringLiteral("Ole"));
    // With exactly two rows, the other one is at 1 - klub and shows the placeholder year.
    QCOMPARE(element<TListeVisning>("opsListe")->topLevelItem(1 - klub)->text(0), QStringLiteral("????"));
    element<TListeVisning>("opsListe")->setCurrentItem(element<TListeVisning>("opsListe")->topLevelItem(klub));
    mainform->opsListeDblClick();
    QVERIFY(mainform->spilFraOpstilling());
    QCOMPARE(element<QLineEdit>("hvidSpillerEdit")->text(), QStringLiteral("Ole"));
    // The loaded position must match the fixture on this square.
    QCOMPARE(mainform->braet()->spildata().felt(1, 7).briktype, QChar(u'B'));
}

RUNDBORDET_TEST_MAIN(TstSoegning)
#include "tst_soegning.moc"
