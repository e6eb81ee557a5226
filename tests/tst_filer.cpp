// Game files through the real dialogs: names, folders, saving, loading,
// reloading, the dialogs' own operations and their settings files.
#include "hjaelp.h"

#include "main/spil.h"

#include "app/opstart.h"
#include "board/opstillingsfil.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tgemhentform.h"
#include "dialogs/trenameform.h"
#include "dialogs/tspmform.h"
#include "hovedvindue/mainform.h"
#include "platform/filer.h"
#include "platform/mapper.h"
#include "vinduer/tapplikation.h"
#include "platform/tekstfil.h"
#include "vinduer/tlistevisning.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QTreeView>

#include <unistd.h>

namespace {

// vinder is the index in vinderBox. As the file names show, 0 gives "10" (White won), 1 gives
// "01", 2 gives "00" (a draw), and 3 gives "Ukendt".
void saetData(const QString& aar, const QString& hvidSpiller, const QString& sortSpiller, const QString& aabning,
              int vinder)
{
    element<QLineEdit>("aarstalEdit")->setText(aar);
    element<QLineEdit>("hvidSpillerEdit")->setText(hvidSpiller);
    element<QLineEdit>("sortSpillerEdit")->setText(sortSpiller);
    element<QLineEdit>("opningEdit")->setText(aabning);
    element<QComboBox>("vinderBox")->setCurrentIndex(vinder);
}

QByteArray filindhold(const QString& sti)
{
    QFile f(sti);
    // A file that cannot be opened reads as empty, so a missing file and an empty one give the
    // same result here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the save dialog proposed, then its save button pressed.
struct TForslag
{
    // navn is the file name the save dialog proposed, and mappe is the working folder when it
    // opened. The dialog sets the working folder to the folder it shows.
    QString navn, mappe;
};

// This arms an answer for the next dialog, which must be gemhentform in save mode. It records the
// proposal unless forslag is null, then presses save. It must be called before the action that
// opens the dialog.
void gemIDialogen(TForslag* forslag)
{
    besvarDialog([forslag](QWidget* d) {
        QCOMPARE(d, static_cast<QWidget*>(gemhentform));
        QVERIFY(gemhentform->gemKnap->isVisible());
        QVERIFY(!gemhentform->hentKnap->isVisible());
        if (forslag)
            *forslag = {gemhentform->gemEdit->text(), QDir::currentPath()};
        gemhentform->gemKnap->click();
    });
}

// navn may be a bare file name, taken in the dialog's current folder as gemOgHent does, or a full
// path as most other tests give.
void hentIDialogen(const QString& navn)
{
    besvarDialog([navn](QWidget* d) {
        QCOMPARE(d, static_cast<QWidget*>(gemhentform));
        QVERIFY(gemhentform->hentKnap->isVisible());
        // The name is typed into the same edit field that is used for saving, and the load button
        // then reads it from there.
        gemhentform->gemEdit->setText(navn);
        gemhentform->hentKnap->click();
    });
}

} // namespace

class TstFiler : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

    // The path is made absolute because it is compared with QDir::currentPath() and with other
    // absolute paths.
    QString spilmappe(const QString& under) const { return QDir(m_rod->fil("Skakspil/" + under)).absolutePath(); }

private slots:
    void init();
    void cleanup();

    void filnavne_data();
    void filnavne();
    void tolkning_data();
    void tolkning();
    void mapperegel_data();
    void mapperegel();
    void gemOgHent();
    void hentSortVinderSetFraSort();
    void overskrivNej();
    void annullerBeholderMaerket();
    void intetAtGemme();
    void ugyldigtTegnAfvises();
    void ukendtFiltypeOgOpstilling();
    void korteOpstillingAfvises();
    void varianterIFil();
    void genindlaes();
    void mislykketGemningMeldes();
    void omdoeb();
    void sletTilPapirkurv();
    void nyMappe();
    void genveje();
    void gemhentIndstillinger();
    void renameIndstillinger();
    void notationsfanen();
};

void TstFiler::init()
{
    m_rod = std::make_unique<TTestRod>();
    // XDG_DATA_HOME is set inside the test root before any window exists, so files deleted to the
    // trash land in m_rod/xdg/Trash rather than the user's own trash.
    qputenv("XDG_DATA_HOME", m_rod->fil("xdg").toLocal8Bit());
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
}

void TstFiler::cleanup()
{
    fjernVinduer();
    // The working folder is moved out of the root before m_rod is released, because the dialogs
    // change it into folders under the root.
    QDir::setCurrent(QDir::tempPath());
    m_rod.reset();
}

// Names have the form year_white_black_opening_result.ext. Empty fields become "0000", "NN" and
// "Ukendt", and an unknown result is "Ukendt".
void TstFiler::filnavne_data()
{
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<int>("vinder");
    QTest::addColumn<QString>("navn");
    QTest::newRow("fuldt") << QStringList{"1972", "A", "B", "Siciliansk"} << 0 << "1972_A_B_Siciliansk_10.txt";
    QTest::newRow("uden data") << QStringList{"", "", "", ""} << 3 << "0000_NN_NN_Ukendt_Ukendt.txt";
    QTest::newRow("sort vandt") << QStringList{"2003", "Hansen", "Nielsen", ""} << 1 << "2003_Hansen_Nielsen_Ukendt_01.txt";
    // "85" has only two digits, so the year becomes "0000". The empty white player becomes "NN",
    // Æbelø is kept as written, and index 2 gives "00".
    QTest::newRow("remis, kort årstal") << QStringList{"85", "", "Æbelø", "Fransk"} << 2 << "0000_NN_Æbelø_Fransk_00.txt";
}

void TstFiler::filnavne()
{
    QFETCH(QStringList, data);
    QFETCH(int, vinder);
    QFETCH(QString, navn);
    saetData(data[0], data[1], data[2], data[3], vinder);
    QCOMPARE(mainform->spildataTilFilnavn(".txt"), navn);
    // chopped(4) removes ".txt", so the position-file name differs from the game-file name only in
    // its extension.
    QCOMPARE(mainform->spildataTilFilnavn(".rec"), navn.chopped(4) + ".rec");
}

// This is the reverse of filnavne. Only a name with exactly five parts separated by underscores
// fills the fields; any other count leaves every placeholder.
void TstFiler::tolkning_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<QString>("vinder");
    QTest::newRow("fem dele") << "1972_A_B_Siciliansk_01.txt" << QStringList{"1972", "A", "B", "Siciliansk"} << "Sort vandt";
    QTest::newRow("pladsholdere") << "0000_NN_NN_Ukendt_Ukendt.txt" << QStringList{"0000", "NN", "NN", "Ukendt"} << "Ukendt";
    QTest::newRow("én del") << "A-B.txt" << QStringList{"0000", "NN", "NN", "Ukendt"} << "Ukendt";
    QTest::newRow("seks dele") << "1990_A_B_C_Ukendt_10.txt" << QStringList{"0000", "NN", "NN", "Ukendt"} << "Ukendt";
    // Points and spaces in a part are kept ("J.R. Capa"), a .rec name is read the same way, and
    // "00" gives a draw ("Remis").
    QTest::newRow("remis med punktum") << "1990_J.R. Capa_X_Åben_00.rec" << QStringList{"1990", "J.R. Capa", "X", "Åben"} << "Remis";
}

void TstFiler::tolkning()
{
    QFETCH(QString, navn);
    QFETCH(QStringList, data);
    QFETCH(QString, vinder);
    mainform->filnavnTilSpildata(navn);
    QCOMPARE((QStringList{element<QLineEdit>("aarstalEdit")->text(), element<QLineEdit>("hvidSpillerEdit")->text(),
                          element<QLineEdit>("sortSpillerEdit")->text(), element<QLineEdit>("opningEdit")->text()}),
             data);
    QCOMPARE(element<QComboBox>("vinderBox")->currentText(), vinder);
}

// The folder follows the year's century. 1500 and 1654 both go to 1600, 1972 goes to 1900, and
// 2003 goes to 2000.
void TstFiler::mapperegel_data()
{
    QTest::addColumn<QString>("aar");
    QTest::addColumn<bool>("fraOpstilling");
    QTest::addColumn<QString>("mappe");
    QTest::newRow("1500") << "1500" << false << "Skakspil/1600";
    QTest::newRow("1654") << "1654" << false << "Skakspil/1600";
    QTest::newRow("1972") << "1972" << false << "Skakspil/1900";
    QTest::newRow("2003") << "2003" << false << "Skakspil/2000";
    // A two-digit year cannot give a century, so it goes to Ukendt.
    QTest::newRow("to cifre") << "85" << false << "Skakspil/Ukendt";
    QTest::newRow("manglende århundrede") << "2150" << false << "Skakspil/Ukendt";
    // The program's own placeholder for an unknown year, and a year of
    // letters, are not the 17th century.
    QTest::newRow("0000") << "0000" << false << "Skakspil/Ukendt";
    // The year must be four digits; "19x2" is refused even though it begins with "19".
    QTest::newRow("bogstaver") << "19x2" << false << "Skakspil/Ukendt";
    // A game begun from a set-up position goes to Opstillinger/Løsninger, whatever its year.
    QTest::newRow("fra en opstilling") << "1972" << true << "Opstillinger/Løsninger";
}

void TstFiler::mapperegel()
{
    QFETCH(QString, aar);
    QFETCH(bool, fraOpstilling);
    QFETCH(QString, mappe);
    // Setting up a position and then starting play is what makes spilFraOpstilling() true.
    if (fraOpstilling) {
        udfoer("aOpstilHvid");
        udfoer("aSpilSkak");
    }
    QCOMPARE(mainform->spilFraOpstilling(), fraOpstilling);
    // The year is set after the game exists, and spilmappe() is asked afterwards, so the folder
    // follows the field as it stands at that moment.
    element<QLineEdit>("aarstalEdit")->setText(aar);
    QCOMPARE(QDir(mainform->spilmappe()).absolutePath(), QDir(m_rod->fil(mappe)).absolutePath());
}

void TstFiler::gemOgHent()
{
    spil("e2-e4 e7-e5 Sg1-f3 Sb8-c6");
    element<QPlainTextEdit>("kommentarMemo")->setPlainText("Kongespringer");
    // setPlainText leaves the document unmodified, so the flag is set as typing would set it.
    element<QPlainTextEdit>("kommentarMemo")->document()->setModified(true);
    udfoer("aGemKommentarer");
    saetData("1972", "A", "B", "", 0);
    QVERIFY(mainform->erAendret());
    TForslag forslag;
    gemIDialogen(&forslag);
    // The save dialog answered by gemIDialogen opens from this action.
    udfoer("aGemSpil");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(forslag.navn, QStringLiteral("1972_A_B_Ukendt_10.txt"));
    QCOMPARE(forslag.mappe, spilmappe("1900"));
    const QString fil = spilmappe("1900") + "/1972_A_B_Ukendt_10.txt";
    // The file has the moves on one CRLF line, and the comment on the next line as %S2%text%. That
    // is a comment on Black's second move, which becomes moveSort[2] after loading.
    QCOMPARE(filindhold(fil), QByteArray("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6\r\n%S2%Kongespringer%\r\n"));
    QVERIFY(!mainform->erAendret());
    QCOMPARE(mainform->spilFilnavn(), fil);

    udfoer("aNytSpilHvid");
    QCOMPARE(element<TListeVisning>("Liste")->topLevelItemCount(), 1);
    hentIDialogen("1972_A_B_Ukendt_10.txt");
    udfoer("aHentSpil");
    QVERIFY(alleDialogerBesvaret());
    const TSpildata& d = mainform->braet()->spildata();
    QVERIFY(mainform->braet()->SpilLoaded());
    // With vinder 0 (White won), the loaded game is seen from White; hentSortVinderSetFraSort
    // shows the Black case.
    QCOMPARE(mainform->braet()->Synsvinkel(), hvid);
    QCOMPARE(d.moveSort[2].kommentar, QStringLiteral("Kongespringer"));
    QCOMPARE(element<QLineEdit>("aarstalEdit")->text(), QStringLiteral("1972"));
    QCOMPARE(element<QComboBox>("vinderBox")->currentText(), QStringLiteral("Hvid vandt"));
    // At the final position, column 3, row 6 (c6) holds the knight from Sb8-c6.
    mainform->braet()->gotoSlutstilling();
    QCOMPARE(d.felt(3, 6).briktype, QChar(u'S'));
    QCOMPARE(element<QPlainTextEdit>("kommentarMemo")->toPlainText(), QStringLiteral("Kongespringer"));
    // The dialog's load folder is remembered as the folder of the loaded file.
    QCOMPARE(QDir(mainform->mapper().hentMappe).absolutePath(), spilmappe("1900"));
}

void TstFiler::hentSortVinderSetFraSort()
{
    // The result part "01" means Black won, and the black player's name "T" comes from the third
    // part of the name.
    QVERIFY(platform::skrivAtomisk(spilmappe("1900") + "/1985_K_T_Ukendt_01.txt", "1. d2-d4, Sg8-f6\r\n"));
    hentIDialogen(spilmappe("1900") + "/1985_K_T_Ukendt_01.txt");
    udfoer("aHentSpil");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(mainform->braet()->Synsvinkel(), sort);
    QCOMPARE(element<QLineEdit>("sortSpillerEdit")->text(), QStringLiteral("T"));
}

void TstFiler::overskrivNej()
{
    spil("e2-e4");
    saetData("1972", "A", "B", "", 0);
    const QString fil = spilmappe("1900") + "/1972_A_B_Ukendt_10.txt";
    QVERIFY(platform::skrivAtomisk(fil, "gammelt\r\n"));
    // The game is marked unsaved so the test can show that the cancelled overwrite leaves that
    // mark.
    mainform->saetAendret(true);
    QStringList spurgt;
    // Each besvarDialog answers only the next dialog to open. The answer for the overwrite
    // question is therefore armed inside the save dialog's answer, before its save button is
    // clicked.
    besvarDialog([&](QWidget*) {
        besvarDialog([&](QWidget* d) {
            spurgt = spmForm->linjer();
            QCOMPARE(d, static_cast<QWidget*>(spmForm));
            // Cancelling the overwrite question returns to the still-open save dialog, and the
            // next answer, armed just below, cancels that too.
            spmForm->cancelButton->click();
            // The save dialog stays open, with its name; now cancel it.
            besvarDialog([](QWidget* d2) {
                QCOMPARE(d2, static_cast<QWidget*>(gemhentform));
                QCOMPARE(gemhentform->gemEdit->text(), QStringLiteral("1972_A_B_Ukendt_10.txt"));
                gemhentform->annullerKnap->click();
            });
        });
        gemhentform->gemKnap->click();
    });
    udfoer("aGemSpil");
    QVERIFY(alleDialogerBesvaret());
    // The question shows the file name on a line of its own, between "Skal filen" and
    // "overskrives?".
    QCOMPARE(spurgt, (QStringList{"Skal filen", "1972_A_B_Ukendt_10.txt", "overskrives?"}));
    QCOMPARE(filindhold(fil), QByteArray("gammelt\r\n"));
    // The old content is kept and the game is still counted as unsaved.
    QVERIFY(mainform->erAendret());
}

void TstFiler::annullerBeholderMaerket()
{
    spil("d2-d4 d7-d5");
    saetData("2001", "", "", "", 3);
    mainform->saetAendret(true);
    // The save dialog is cancelled. The notation memo still shows the game, but no file is written
    // in the 2000 folder.
    klikIDialog("annullerKnap");
    udfoer("aGemSpil");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(element<QPlainTextEdit>("Memo")->toPlainText(), QStringLiteral("1. d2-d4, d7-d5"));
    QVERIFY(mainform->erAendret());
    QCOMPARE(QDir(spilmappe("2000")).entryList(QDir::Files), QStringList{});
    // So closing still asks.
    QStringList spurgt;
    // The unsaved mark makes closing ask. Answered with its cancel button, the question still lets
    // close() return true.
    besvarDialog([&](QWidget*) {
        spurgt = spmForm->linjer();
        spmForm->cancelButton->click();
    });
    QVERIFY(mainform->close());
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(spurgt.value(1), QStringLiteral("Nuværende spil er ikke gemt."));
}

void TstFiler::intetAtGemme()
{
    QString besked;
    besvarBesked(&besked);
    udfoer("aGemSpil");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der er ikke noget spil at gemme."));
    // A missing year asks; "Nej" ends the save.
    spil("e2-e4");
    // The question appears because no game data was filled in, and "Nej" is its cancel button.
    QStringList spurgt;
    besvarDialog([&](QWidget*) {
        spurgt = spmForm->linjer();
        spmForm->cancelButton->click();
    });
    udfoer("aGemSpil");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(spurgt, (QStringList{"", "Der er ikke udfyldt spildata.", "Skal spillet gemmes alligevel?"}));
}

void TstFiler::ugyldigtTegnAfvises()
{
    spil("e2-e4");
    // The white player's name holds "/", so it could leave the games folder through "..". Saving
    // must refuse it, naming both the field and the character.
    saetData("1972", "A/../../x", "B", "", 0);
    QString besked;
    besvarBesked(&besked);
    udfoer("aGemSpil");
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(besked.contains(QStringLiteral("Hvid spiller")) && besked.contains(QStringLiteral("\"/\"")),
             qPrintable(besked));
    
    // The refusal comes before anything is written, so the 1900 folder stays empty.
    QCOMPARE(QDir(spilmappe("1900")).entryList(QDir::Files), QStringList{});
}

void TstFiler::ukendtFiltypeOgOpstilling()
{
    QVERIFY(platform::skrivAtomisk(spilmappe("Ukendt") + "/noget.abc", "x"));
    QString besked;
    hentIDialogen(spilmappe("Ukendt") + "/noget.abc");
    besvarBesked(&besked);
    udfoer("aHentSpil");
    QVERIFY(alleDialogerBesvaret());
    // A file that is neither a game nor a position gives only this message.
    QCOMPARE(besked, QStringLiteral("Filtypen er ukendt."));

    // A position file chosen in "Hent spil" loads as a position, with its report.
    TskakF felter = mainform->braet()->spildata().skakF;
    // Every square is emptied, leaving only the pieces placed below: kings on e1 and e8 and a
    // white pawn on a7, with indices given as (column, row).
    for (skakfelter& f : felter)
        f.brikfarve = ingen, f.briktype = u' ';
    felter[size_t(feltIndex(5, 1))].briktype = u'K';
    felter[size_t(feltIndex(5, 1))].brikfarve = hvid;
    felter[size_t(feltIndex(5, 8))].briktype = u'K';
    felter[size_t(feltIndex(5, 8))].brikfarve = sort;
    felter[size_t(feltIndex(1, 7))].briktype = u'B';
    felter[size_t(feltIndex(1, 7))].brikfarve = hvid;
    // Square 0 also holds the move count and the side to move, so these two fields are set only
    // there.
    felter[0].mCount = 1;
    felter[0].hvisTur = sort;
    const QString rec = m_rod->fil("Opstillinger/1999_A_B_Slutspil_10.rec");
    QVERIFY(platform::skrivAtomisk(rec, opstillingsfil::tilBytes(felter)));
    hentIDialogen(rec);
    besvarBesked(&besked);
    udfoer("aHentSpil");
    QVERIFY(alleDialogerBesvaret());
    // The position loads through "Hent spil", but the report says that a position, not a game, was
    // loaded.
    QCOMPARE(besked, QStringLiteral("Der blev ikke hentet et spil.\nDer blev hentet en opstilling."));
    const TSpildata& d = mainform->braet()->spildata();
    QCOMPARE(d.felt(1, 7).briktype, QChar(u'B'));
    // d1 is empty, so the board shows the file's position and not the start position.
    QCOMPARE(d.felt(4, 1).briktype, QChar(u' '));
    QCOMPARE(d.tur, sort);
    QCOMPARE(mainform->braet()->Synsvinkel(), sort);
    QVERIFY(mainform->spilFraOpstilling());
    // The opening field is taken from the fourth part of the file name.
    QCOMPARE(element<QLineEdit>("opningEdit")->text(), QStringLiteral("Slutspil"));
}

void TstFiler::korteOpstillingAfvises()
{
    spil("e2-e4 e7-e5");
    mainform->saetAendret(false);  // the game counts as saved: its question is not what is tested here
    const QString rec = m_rod->fil("Opstillinger/kort.rec");
    // At 100 zero bytes the file is too short to be a position, so it must be refused as "for
    // kort".
    QVERIFY(platform::skrivAtomisk(rec, QByteArray(100, '\0')));
    QString besked;
    hentIDialogen(rec);
    besvarBesked(&besked);
    udfoer("aHentSpil");
    QVERIFY(alleDialogerBesvaret());
    // After the refusal the game already on the board keeps both its half-moves.
    QVERIFY2(besked.contains(QStringLiteral("for kort")), qPrintable(besked));
    // The game in hand is untouched.
    QCOMPARE(mainform->braet()->spildata().moveCount, 2);
    QCOMPARE(element<TListeVisning>("Liste")->topLevelItemCount(), 2);
}

// A game file with side lines: they come back in the move list and are
// saved again as they were; one that does not fit is named and left out.
void TstFiler::varianterIFil()
{
    const QString fil = spilmappe("1900") + "/1972_A_B_Ukendt_10.txt";
    // The comment on Black's first move (%S1%) starts with two variant tags and runs to the "%"
    // after "Kongebonden". The second variant's Sg1-g3 cannot follow d7-d5.
    QVERIFY(TTekstfil::ny({QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"),
                           QStringLiteral("%S1%[Variant \"1. ..., c7-c5 2. Sg1-f3\"]"),
                           QStringLiteral("[Variant \"1. ..., d7-d5 2. Sg1-g3\"]"), QString(),
                           QStringLiteral("Kongebonden%")})
                .skriv(fil));
    QString besked;
    hentIDialogen(fil);
    besvarBesked(&besked);
    udfoer("aHentSpil");
    QVERIFY(alleDialogerBesvaret());
    // The illegal variant is named by move number and half-move, and it is left out rather than
    // stopping the load.
    QVERIFY2(besked.contains(QStringLiteral("Variant ved træk 2: Sg1-g3 er ulovligt")), qPrintable(besked));
    auto* liste = element<TListeVisning>("Liste");
    QCOMPARE(liste->topLevelItemCount(), 3);
    // The list writes the variant with an ellipsis character, while the file uses three points.
    QCOMPARE(liste->topLevelItem(1)->text(0), QStringLiteral("(1. …, c7-c5 2. Sg1-f3)"));
    QCOMPARE(mainform->braet()->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"));

    // As it will be saved: the line that fits stays in the comment, with
    // the words.
    QCOMPARE(mainform->findChild<TSpil*>(QStringLiteral("spil"))->spiltekst(),
             (QStringList{"1. e2-e4, e7-e5 2. Sg1-f3", "%S1%[Variant \"1. ..., c7-c5 2. Sg1-f3\"]", "", "Kongebonden%"}));
}

void TstFiler::genindlaes()
{
    const QString fil = spilmappe("Ukendt") + "/0000_NN_NN_Ukendt_Ukendt.txt";
    QVERIFY(platform::skrivAtomisk(fil, "1. e2-e4, c7-c5\r\n"));
    hentIDialogen(fil);
    udfoer("aHentSpil");
    QVERIFY(alleDialogerBesvaret());
    // Ukendt in the result part means nothing about the winner, and the first load shows the game
    // from White.
    QCOMPARE(mainform->braet()->Synsvinkel(), hvid);  // loaded "Ukendt": from White
    mainform->braet()->gotoSlutstilling();
    QStringList spurgt;
    // The reload asks first; okButton confirms it.
    besvarDialog([&](QWidget*) {
        spurgt = spmForm->linjer();
        spmForm->okButton->click();
    });
    udfoer("aReload");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(spurgt, (QStringList{"", "Skal spillet", "0000_NN_NN_Ukendt_Ukendt.txt", "genindlæses?"}));
    // The game file holds one full move, so one move is back after the reload.
    QCOMPARE(mainform->braet()->spildata().moveCount, 1);
    QCOMPARE(mainform->braet()->Synsvinkel(), sort);  // reloaded "Ukendt": from Black
    // Reloading from another working folder still finds the file.
    gemhentform->saetMappe(m_rod->fil("Opstillinger"));
    // The file is removed before the second reload. Once it is confirmed, the game's file name is
    // cleared.
    QFile::remove(fil);
    klikIDialog("okButton");
    udfoer("aReload");
    QVERIFY(alleDialogerBesvaret());
    QVERIFY(mainform->spilFilnavn().isEmpty());
    // Action states are recomputed here before aReload's state is read.
    mainform->opdaterHandlinger();
    QVERIFY(!mainform->handling("aReload")->isEnabled());
}

void TstFiler::mislykketGemningMeldes()
{
    const QString mappe = spilmappe("1900");
    const QString fil = mappe + "/1972_A_B_Ukendt_10.txt";
    QString monteret;
    // The guard runs on every exit from the test, including QSKIP and failed checks. It unmounts
    // lazily if a plain unmount fails, and gives the owner write access back.
    const auto opryd = qScopeGuard([&] {
        if (!monteret.isEmpty() && QProcess::execute("umount", {monteret}) != 0)
            QProcess::execute("umount", {"-l", monteret});
        QFile::setPermissions(mappe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // Only root can mount the small file system. Other users get a read-only folder instead, which
    // also makes the save fail.
    if (geteuid() == 0) {
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", mappe}) != 0)
            QSKIP("Kan ikke montere et lille filsystem her");
        monteret = mappe;
        // The old file is written before the file system is filled, so it exists and can be
        // checked afterwards.
        QVERIFY(platform::skrivAtomisk(fil, "gammelt\r\n"));
        QFile fyld(mappe + "/fyld");
        QVERIFY(fyld.open(QIODevice::WriteOnly));
        const QByteArray blok(1024, 'x');
        // The loop writes 1 KiB blocks until a write or flush fails, which leaves no room for a
        // new file.
        while (fyld.write(blok) == blok.size() && fyld.flush()) {
        }
    } else {
        QVERIFY(platform::skrivAtomisk(fil, "gammelt\r\n"));
        QFile::setPermissions(mappe, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // A long game so the text cannot fit.
    QString traek;
    // 40 repeats of 4 half-moves give 160 half-moves, far more text than the full file system can
    // take.
    for (int i = 0; i < 40; ++i)
        traek += "Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 ";
    spil(traek);
    saetData("1972", "A", "B", "", 0);
    mainform->saetAendret(true);
    QString besked;
    besvarDialog([&](QWidget*) {
        // This answers the overwrite question with OK, then arms the answer for the failure
        // message that follows.
        besvarDialog([&](QWidget*) {
            spmForm->okButton->click();  // overwrite
            besvarBesked(&besked);
        });
        gemhentform->gemKnap->click();
    });
    udfoer("aGemSpil");
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(besked.contains(QStringLiteral("kunne ikke gemmes")), qPrintable(besked));
    QCOMPARE(filindhold(fil), QByteArray("gammelt\r\n"));
    // A failed save keeps both the old file and the unsaved mark.
    QVERIFY(mainform->erAendret());
}

void TstFiler::omdoeb()
{
    const QString mappe = spilmappe("1800");
    QVERIFY(platform::skrivAtomisk(mappe + "/a.txt", "a"));
    QVERIFY(platform::skrivAtomisk(mappe + "/b.txt", "b"));
    // The dialog is pointed at the folder before a file in it is chosen.
    gemhentform->saetMappe(mappe);
    gemhentform->vaelgFil(mappe + "/a.txt");
    // The choice may be applied later through events, so the test waits until the chosen file is
    // reported.
    QTRY_COMPARE(gemhentform->valgtFil(), QDir(mappe).absoluteFilePath("a.txt"));
    // Onto an existing name: nothing happens.
    besvarDialog([](QWidget* d) {
        // The rename dialog splits the chosen file into name "a" and extension ".txt".
        QCOMPARE(d, static_cast<QWidget*>(renameform));
        QCOMPARE(renameform->filnavnEdit->text(), QStringLiteral("a"));
        QCOMPARE(renameform->extEdit->text(), QStringLiteral(".txt"));
        renameform->filnavnEdit->setText("b");
        renameform->omdoebKnap->click();
    });
    gemhentform->aRenameExecute();
    QVERIFY(alleDialogerBesvaret());
    // Renaming onto an existing "b.txt" changes neither file.
    QCOMPARE(filindhold(mappe + "/a.txt"), QByteArray("a"));
    QCOMPARE(filindhold(mappe + "/b.txt"), QByteArray("b"));
    // Onto a new name: renamed.
    gemhentform->vaelgFil(mappe + "/a.txt");
    besvarDialog([](QWidget*) {
        renameform->filnavnEdit->setText("c");
        renameform->extEdit->setText(".pgn");
        // Return in the name field starts the rename just as the button does, with the new
        // extension applied.
        QTest::keyClick(renameform->filnavnEdit, Qt::Key_Return);
    });
    gemhentform->aRenameExecute();
    QVERIFY(alleDialogerBesvaret());
    QVERIFY(!QFile::exists(mappe + "/a.txt"));
    QCOMPARE(filindhold(mappe + "/c.pgn"), QByteArray("a"));
}

void TstFiler::sletTilPapirkurv()
{
    const QString mappe = spilmappe("1700");
    QVERIFY(platform::skrivAtomisk(mappe + "/væk.txt", "v"));
    gemhentform->vaelgFil(mappe + "/væk.txt");
    // This waits until the dialog reports a chosen file before deleting.
    QTRY_VERIFY(!gemhentform->valgtFil().isEmpty());
    QStringList spurgt;
    besvarDialog([&](QWidget*) {
        spurgt = spmForm->linjer();
        spmForm->okButton->click();
    });
    gemhentform->aDeleteExecute();
    QVERIFY(alleDialogerBesvaret());
    // The question names the file on a line of its own, as in the other questions.
    QCOMPARE(spurgt, (QStringList{"", "Skal filen", "væk.txt", "slettes til papirkurven"}));
    QVERIFY(!QFile::exists(mappe + "/væk.txt"));
    // The trash is found under the XDG_DATA_HOME set in init, in its files folder.
    QVERIFY(QFile::exists(m_rod->fil("xdg/Trash/files/væk.txt")));
    // The games folder holds no trash of its own.
    QVERIFY(!QFile::exists(mappe + "/files"));
}

void TstFiler::nyMappe()
{
    const QString mappe = spilmappe("Ukendt");
    gemhentform->saetMappe(mappe);
    // Each call arms an answer for the next input dialog, which must be titled "Opret ny mappe",
    // types the name and accepts.
    const auto svar = [](const QString& navn) {
        besvarDialog([navn](QWidget* d) {
            auto* input = qobject_cast<QInputDialog*>(d);
            QVERIFY(input);
            QCOMPARE(input->windowTitle(), QStringLiteral("Opret ny mappe"));
            input->setTextValue(navn);
            input->accept();
        });
    };
    svar("Klubben");
    gemhentform->mOpretmappeClick();
    QVERIFY(alleDialogerBesvaret());
    QVERIFY(QFileInfo(mappe + "/Klubben").isDir());
    QString besked;
    // A second folder with the same name is refused with a message, so both this input and the
    // message are armed.
    svar("Klubben");
    besvarBesked(&besked);
    gemhentform->mOpretmappeClick();
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Mappen eksisterer allerede."));
    // The working folder is the folder the dialog was pointed at, and neither attempt moved it
    // into the new folder.
    QCOMPARE(QDir::currentPath(), mappe);
}

void TstFiler::genveje()
{
    // Each entry pairs a toolbar action's text with the folder, under the test root, that it must
    // open.
    const QList<QPair<const char*, QString>> knapper = {
        {"Opgaver", "Opstillinger"}, {"Løsninger", "Opstillinger/Løsninger"}, {"Skakspil", "Skakspil"},
        {"1600", "Skakspil/1600"}, {"1900", "Skakspil/1900"}, {"2000", "Skakspil/2000"}, {"Ukendt", "Skakspil/Ukendt"},
    };
    for (const auto& [tekst, mappe] : knapper) {
        QAction* a = nullptr;
        for (QAction* k : gemhentform->ToolBar1->actions())
            if (k->text() == QString::fromUtf8(tekst))
                a = k;
        // The text is read as UTF-8 so that "Løsninger" matches the action's text.
        QVERIFY2(a, tekst);
        a->trigger();
        // The action changes the working folder, and the folder field shows only that folder's
        // last part.
        QCOMPARE(QDir::currentPath(), QDir(m_rod->fil(mappe)).absolutePath());
        QCOMPARE(gemhentform->mappeEdit->text(), QFileInfo(m_rod->fil(mappe)).fileName());
    }
    // A drive root has no last folder name, so the drive itself, without its backslash, is shown.
    QCOMPARE(Tgemhentform::sidsteMappenavn("C:\\"), QStringLiteral("C:"));
}

void TstFiler::gemhentIndstillinger()
{
    const QString opt = platform::optDir() + "gemhent.txt";
    // After move(120, 90), the file must hold y 90 before x 120.
    gemhentform->move(120, 90);
    gemhentform->resize(gemhentform->width(), 700);
    // This hides the folder box, which is written as "0".
    gemhentform->skjulKnap->click();
    QVERIFY(mainform->close());
    // Lines are y, x, height, and whether the folder box is shown.
    QCOMPARE(TTekstfil::laesLinjer(opt), (QStringList{"90", "120", "700", "0"}));
    fjernVinduer();
    opretVinduer();
    QCOMPARE(gemhentform->pos(), QPoint(120, 90));
    QCOMPARE(gemhentform->height(), 700);
    QVERIFY(gemhentform->mappebox->isHidden());
    // A damaged file: what was read before the bad line applies.
    fjernVinduer();
    // "33" is read as y, and reading stops at "abc", so the height and folder box keep their
    // defaults.
    QVERIFY(platform::skrivAtomisk(opt, "33\r\nabc\r\n"));
    opretVinduer();
    QVERIFY(mainform);
    QCOMPARE(gemhentform->y(), 33);
    QVERIFY(!gemhentform->mappebox->isHidden());
}

void TstFiler::renameIndstillinger()
{
    const QString opt = platform::optDir() + "rename.txt";
    besvarDialog([](QWidget* d) {
        // Without a settings file, the dialog opens 200 pixels right of and below the main
        // window's corner.
        QCOMPARE(d->pos(), mainform->pos() + QPoint(200, 200));
        d->move(300, 250);
        QTest::keyClick(renameform->filnavnEdit, Qt::Key_Escape);
    });
    // Escape closes the dialog with result 2, and the position is still written: y 250, then x
    // 300, then a third line.
    QCOMPARE(renameform->exec(), 2);
    QVERIFY(alleDialogerBesvaret());
    const QStringList linjer = TTekstfil::laesLinjer(opt);
    QCOMPARE(linjer.size(), 3);
    QCOMPARE(linjer.mid(0, 2), (QStringList{"250", "300"}));
    fjernVinduer();
    // The third line "bred" does not stop the two position lines before it from applying.
    QVERIFY(platform::skrivAtomisk(opt, "10\r\n20\r\nbred\r\n"));
    opretVinduer();
    besvarDialog([](QWidget* d) {
        QCOMPARE(d->pos(), QPoint(20, 10));
        renameform->omdoebKnap->click();
    });
    // The rename button closes the dialog with result 1.
    QCOMPARE(renameform->exec(), 1);
    QVERIFY(alleDialogerBesvaret());
}

void TstFiler::notationsfanen()
{
    // The notation memo starts read-only, and saving the notation is offered only while it can be
    // edited.
    QVERIFY(element<QPlainTextEdit>("Memo")->isReadOnly());
    mainform->opdaterHandlinger();
    QVERIFY(!mainform->handling("aGemNotation")->isEnabled());
    // readonlyKnap makes the memo editable, which enables aGemNotation.
    klik(element<QPushButton>("readonlyKnap"));
    QVERIFY(!element<QPlainTextEdit>("Memo")->isReadOnly());
    mainform->opdaterHandlinger();
    QVERIFY(mainform->handling("aGemNotation")->isEnabled());
    QString besked;
    besvarBesked(&besked);
    mainform->handling("aGemNotation")->trigger();
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der er ikke noget spil at gemme."));
    // Saving the notation puts the memo back to read-only, even when there was nothing to save.
    QVERIFY(element<QPlainTextEdit>("Memo")->isReadOnly());

    // Edited by hand and saved as it stands.
    spil("e2-e4 e7-e5");
    // The text is saved exactly as typed, including a comment on White's first move written as
    // %H1%…%.
    element<QPlainTextEdit>("Memo")->setPlainText("1. e2-e4, e7-e5\n%H1%Åbningstræk%");
    klik(element<QPushButton>("readonlyKnap"));
    // Year 1999 puts the file in the 1900 folder, and result index 3 gives "Ukendt" in the name.
    saetData("1999", "X", "Y", "", 3);
    gemIDialogen(nullptr);
    mainform->opdaterHandlinger();
    // The save dialog armed just before opens from this action and saves under the proposed name.
    mainform->handling("aGemNotation")->trigger();
    QVERIFY(alleDialogerBesvaret());
    const QString fil = spilmappe("1900") + "/1999_X_Y_Ukendt_Ukendt.txt";
    QCOMPARE(TTekstfil::laesLinjer(fil), (QStringList{"1. e2-e4, e7-e5", "%H1%Åbningstræk%"}));
    QVERIFY(element<QPlainTextEdit>("Memo")->isReadOnly());
    hentIDialogen(fil);
    udfoer("aHentSpil");
    QVERIFY(alleDialogerBesvaret());
    // Loading the saved file turns the hand-made comment into moveHvid[1]'s comment.
    QCOMPARE(mainform->braet()->spildata().moveHvid[1].kommentar, QStringLiteral("Åbningstræk"));

    // A hand-made half-move that the rules refuse is named, and nothing is
    // saved; the board keeps its game.
    klik(element<QPushButton>("readonlyKnap"));
    // Ke1-e3 is no legal king move, so this text cannot become a game.
    element<QPlainTextEdit>("Memo")->setPlainText("1. e2-e4, e7-e5 2. Ke1-e3");
    mainform->opdaterHandlinger();
    besvarBesked(&besked);
    mainform->handling("aGemNotation")->trigger();
    QVERIFY(alleDialogerBesvaret());
    // The message names the move number and the half-move that the rules refuse.
    QCOMPARE(besked, QStringLiteral("Notationen kan ikke gemmes som spil:\n"
                                    "Træk 2: Ke1-e3 passer ikke til stillingen – trækket er ulovligt."));
    QCOMPARE(TTekstfil::laesLinjer(fil), (QStringList{"1. e2-e4, e7-e5", "%H1%Åbningstræk%"}));
    // The file keeps its earlier two lines, and the board still holds its two half-moves.
    QCOMPARE(mainform->braet()->spil()->antalHalvtraek(), 2);
}

RUNDBORDET_TEST_MAIN(TstFiler)
#include "tst_filer.moc"
