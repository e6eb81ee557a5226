// The Database tab as a user meets it: the tree and the games of the
// position shown, the filters, a half-move played from the tree (in a side
// line where the game goes on otherwise), a game opened at the position, and
// the index kept true by saving, renaming and deleting in the program.
#include "hjaelp.h"

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "database/database.h"
#include "dialogs/tgemhentform.h"
#include "dialogs/trenameform.h"
#include "hovedvindue/mainform.h"
#include "hovedvindue/tdatabasepanel.h"
#include "main/spil.h"
#include "platform/filer.h"
#include "vinduer/tapplikation.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace {

void lavSpil(const TTestRod& rod, const QString& sti, const QByteArray& indhold)
{
    QDir().mkpath(QFileInfo(rod.fil(sti)).absolutePath());
    QVERIFY(platform::skrivAtomisk(rod.fil(sti), indhold));
}

// The index has made every change asked of it.
bool databasenKlar()
{
    return ventPaa([] { return mainform->database()->ledig(); }, 10000);
}

// The tab shows the answer to the position and filters now asked.
bool listerKlar()
{
    return ventPaa([] { return mainform->databasepanel()->ledig(); }, 10000);
}

void visFanen()
{
    auto* bog = element<QTabWidget>("skakBogen");
    const int i = bog->indexOf(element<QWidget>("databaseSide"));
    QTest::mouseClick(bog->tabBar(), Qt::LeftButton, {}, bog->tabBar()->tabRect(i).center());
    QCOMPARE(bog->currentIndex(), i);
}

// The tree's rows as "<half-move> <games> <White> <draws> <Black>".
QStringList traeet()
{
    auto* t = element<QTreeWidget>("traeListe");
    QStringList ud;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = t->topLevelItem(i);
        ud << QStringList{r->text(0), r->text(1), r->text(2), r->text(3), r->text(4)}.join(u' ');
    }
    return ud;
}

// The games' rows as "<year> <White>-<Black> <result>".
QStringList spillene()
{
    auto* v = element<QTableView>("databaseSpilListe");
    QStringList ud;
    for (int i = 0; i < v->model()->rowCount(); ++i) {
        const auto felt = [&](int k) { return v->model()->index(i, k).data().toString(); };
        ud << felt(0) + u' ' + felt(1) + u'-' + felt(2) + u' ' + felt(3);
    }
    return ud;
}

void dobbeltklik(QAbstractItemView* v, const QModelIndex& i)
{
    v->scrollTo(i);
    const QPoint p = v->visualRect(i).center();
    // A double-click is a press and release, then a double-click event.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
}

} // namespace

class TstDatabase : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

private slots:
    void init()
    {
        m_rod = std::make_unique<TTestRod>();
        qputenv("XDG_DATA_HOME", m_rod->fil("xdg").toLocal8Bit());
        lavSpil(*m_rod, "Skakspil/1900/1972_Larsen_Hansen_Ukendt_10.txt", "1. e2-e4, e7-e5 2. Sg1-f3\r\n");
        lavSpil(*m_rod, "Skakspil/2000/2001_Hansen_Larsen_Ukendt_01.txt", "1. e2-e4, c7-c5 2. Sg1-f3\r\n");
        lavSpil(*m_rod, "Skakspil/1900/1990_Berg_Holm_Ukendt_00.txt", "1. d2-d4, d7-d5\r\n");
        opretVinduer();
        QVERIFY(mainform);
        mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainform));
        QVERIFY(databasenKlar());
    }
    void cleanup()
    {
        fjernVinduer();
        QDir::setCurrent(QDir::tempPath());
        m_rod.reset();
    }

    // Every tab of the Skakspillet page is whole at the standard size,
    // whichever is chosen (a chosen tab's caption is bold, so wider).
    void fanerneFylderIkkeForMeget()
    {
        auto* bog = element<QTabWidget>("skakBogen");
        QCOMPARE(bog->tabText(bog->count() - 1), QStringLiteral("Database"));
        for (int valgt = 0; valgt < bog->count(); ++valgt) {
            bog->setCurrentIndex(valgt);
            QCoreApplication::processEvents();
            const QRect sidste = bog->tabBar()->tabRect(bog->count() - 1);
            QVERIFY2(sidste.right() < bog->width(), qPrintable(bog->tabText(valgt)));
        }
    }

    void traeOgSpil()
    {
        QCOMPARE(element<QLabel>("indeksLabel")->text(), QStringLiteral("3 spil i databasen"));
        visFanen();
        QVERIFY(listerKlar());
        QCOMPARE(traeet(), (QStringList{"e2-e4 2 1 0 1", "d2-d4 1 0 1 0"}));
        QCOMPARE(spillene(), (QStringList{"2001 Hansen-Larsen 0-1", "1990 Berg-Holm ½-½", "1972 Larsen-Hansen 1-0"}));

        // The tree's half-move goes on the board, and the tab follows.
        auto* t = element<QTreeWidget>("traeListe");
        dobbeltklik(t, t->model()->index(0, 0));
        QCOMPARE(mainform->braet()->spil()->aktuel()->tekst(), QStringLiteral("e2-e4"));
        QVERIFY(mainform->erAendret());
        QVERIFY(listerKlar());
        QCOMPARE(traeet(), (QStringList{"c7-c5 1 0 0 1", "e7-e5 1 1 0 0"}));
        QCOMPARE(spillene(), (QStringList{"2001 Hansen-Larsen 0-1", "1972 Larsen-Hansen 1-0"}));

        // Where the game goes on, the tree's half-move starts a side line.
        spil(QStringLiteral("e7-e5"));
        udfoer("aBack");
        QVERIFY(listerKlar());
        dobbeltklik(t, t->model()->index(0, 0));
        TKnude* e4 = mainform->braet()->spil()->rod()->hovedfortsaettelse();
        QCOMPARE(e4->fortsaettelser.size(), size_t(2));
        QCOMPARE(e4->hovedfortsaettelse()->tekst(), QStringLiteral("e7-e5"));
        QCOMPARE(mainform->braet()->spil()->aktuel()->tekst(), QStringLiteral("c7-c5"));
    }

    // A name and years narrow both lists; a game of unknown year drops out
    // under any year.
    void filtre()
    {
        visFanen();
        QVERIFY(listerKlar());
        QTest::keyClicks(element<QLineEdit>("databaseFilterEdit"), QStringLiteral("larsen"));
        QVERIFY(listerKlar());
        QCOMPARE(spillene(), (QStringList{"2001 Hansen-Larsen 0-1", "1972 Larsen-Hansen 1-0"}));
        QCOMPARE(traeet(), (QStringList{"e2-e4 2 1 0 1"}));
        QTest::keyClicks(element<QLineEdit>("databaseAarFra"), QStringLiteral("2000"));
        QVERIFY(listerKlar());
        QCOMPARE(spillene(), (QStringList{"2001 Hansen-Larsen 0-1"}));
        element<QLineEdit>("databaseFilterEdit")->clear();
        element<QLineEdit>("databaseAarFra")->clear();
        QTest::keyClicks(element<QLineEdit>("databaseAarTil"), QStringLiteral("1980"));
        QVERIFY(listerKlar());
        QCOMPARE(spillene(), (QStringList{"1972 Larsen-Hansen 1-0"}));
        QCOMPARE(element<QLabel>("traeLabel")->text(), QStringLiteral("1 spil har nået stillingen."));
    }

    // A game of the list opens at the position it reached, after the
    // unsaved game's question.
    void aabnSpilVedStillingen()
    {
        visFanen();
        spil(QStringLiteral("e2-e4 c7-c5"));
        QVERIFY(listerKlar());
        QCOMPARE(spillene(), (QStringList{"2001 Hansen-Larsen 0-1"}));
        besvarDialog([](QWidget*) { klikIDialog(QStringLiteral("cancelButton")); });
        auto* v = element<QTableView>("databaseSpilListe");
        dobbeltklik(v, v->model()->index(0, 0));
        QVERIFY(alleDialogerBesvaret());
        QCOMPARE(mainform->spilFilnavn(), m_rod->fil("Skakspil/2000/2001_Hansen_Larsen_Ukendt_01.txt"));
        QCOMPARE(element<QLineEdit>("hvidSpillerEdit")->text(), QStringLiteral("Hansen"));
        QCOMPARE(mainform->braet()->spil()->aktuel()->tekst(), QStringLiteral("c7-c5"));
        QVERIFY(mainform->braet()->spil()->aktuel()->hovedfortsaettelse());
    }

    // Saving, renaming and deleting in the program reach the index at once;
    // a file added outside is found by "Opdater database".
    void holdesSand()
    {
        visFanen();
        spil(QStringLiteral("g2-g3"));
        element<QLineEdit>("aarstalEdit")->setText(QStringLiteral("2020"));
        element<QLineEdit>("hvidSpillerEdit")->setText(QStringLiteral("Ny"));
        element<QLineEdit>("sortSpillerEdit")->setText(QStringLiteral("Spiller"));
        element<QComboBox>("vinderBox")->setCurrentIndex(0);
        besvarDialog([](QWidget*) { gemhentform->gemKnap->click(); });
        udfoer("aGemSpil");
        QVERIFY(alleDialogerBesvaret());
        QVERIFY(databasenKlar());
        QCOMPARE(element<QLabel>("indeksLabel")->text(), QStringLiteral("4 spil i databasen"));

        QVERIFY(listerKlar());
        QCOMPARE(spillene(), (QStringList{"2020 Ny-Spiller 1-0"}));

        // Renamed: the game is the same, under its new name.
        const QString gemt = mainform->spilFilnavn();
        gemhentform->vaelgFil(gemt);
        QTRY_VERIFY(!gemhentform->valgtFil().isEmpty());
        besvarDialog([](QWidget*) {
            renameform->filnavnEdit->setText("2021_Ny_Spiller_Ukendt_01");
            renameform->omdoebKnap->click();
        });
        gemhentform->aRenameExecute();
        QVERIFY(alleDialogerBesvaret());
        QVERIFY(databasenKlar());
        QVERIFY(listerKlar());
        QCOMPARE(spillene(), (QStringList{"2021 Ny-Spiller 0-1"}));

        const QString omdoebt = QFileInfo(gemt).absolutePath() + "/2021_Ny_Spiller_Ukendt_01.txt";
        gemhentform->vaelgFil(omdoebt);
        QTRY_VERIFY(!gemhentform->valgtFil().isEmpty());
        besvarDialog([](QWidget*) { klikIDialog(QStringLiteral("okButton")); });
        gemhentform->aDeleteExecute();
        QVERIFY(alleDialogerBesvaret());
        QVERIFY(!QFileInfo::exists(omdoebt));
        QVERIFY(databasenKlar());
        QCOMPARE(element<QLabel>("indeksLabel")->text(), QStringLiteral("3 spil i databasen"));

        // Added outside the program: found when asked.
        lavSpil(*m_rod, "Skakspil/2000/2005_C_D_Ukendt_10.txt", "1. e2-e4\r\n");
        udfoer("aOpdaterDatabase");
        QVERIFY(databasenKlar());
        QCOMPARE(element<QLabel>("indeksLabel")->text(), QStringLiteral("4 spil i databasen"));
    }
};

RUNDBORDET_TEST_MAIN(TstDatabase)
#include "tst_database.moc"
