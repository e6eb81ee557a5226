// The settings file and the tab "Egenskaber".
#include "hjaelp.h"

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tforvandlingsform.h"
#include "hovedvindue/mainform.h"
#include "platform/filer.h"
#include "platform/mapper.h"
#include "vinduer/stilarter.h"
#include "vinduer/tapplikation.h"
#include "vinduer/tbilledliste.h"
#include "platform/tekstfil.h"
#include "vinduer/tlistevisning.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

// Registers TColor with Qt's meta-type system so that looks_data can declare TColor columns and
// looks can read them back with QFETCH. Without it, neither addColumn<TColor> nor QFETCH(TColor,
// …) would compile.
Q_DECLARE_METATYPE(TColor)

namespace {

// The file name is joined directly to platform::optDir(), so the result lies inside that folder
// only if the folder string ends in a separator.
QString optfil()
{
    return platform::optDir() + "egenskaber.txt";
}

// A failed QVERIFY here returns only from this helper, not from the test that called it; that test
// then goes on to its next line.
void startVis()
{
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
}

// QIcon offers no comparison of its own, so both icons are rendered at 25x25 and their pixels are
// compared. Two icons built separately from the same picture therefore count as equal.
bool sammeBillede(const QIcon& a, const QIcon& b)
{
    return a.pixmap(25, 25).toImage() == b.pixmap(25, 25).toImage();
}

} // namespace

class TstEgenskaber : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

private slots:
    void init();
    void cleanup();

    void standardOgLukning();
    void rundtur();
    void defekteFiler_data();
    void defekteFiler();
    void designskift();
    void looks_data();
    void looks();
    void brikkesaet();
    void bogstaverOgStandardhoejde();
};

// Each test gets its own root here, but no windows are made. Every test calls startVis itself,
// which lets defekteFiler and designskift write the settings file before the first start reads it.
void TstEgenskaber::init()
{
    m_rod = std::make_unique<TTestRod>();
}

void TstEgenskaber::cleanup()
{
    // Windows are removed only if a test got as far as making them; a test that failed before
    // startVis leaves mainform null.
    if (mainform)
        fjernVinduer();
    // The working folder is moved out of the test root before m_rod is released, so the process is
    // not left sitting in that folder.
    QDir::setCurrent(QDir::tempPath());
    m_rod.reset();
    // The program style is process-wide and designskift changes it, so it is put back to "Sky".
    // standardOgLukning expects that value at start.
    platform::saetStil(QStringLiteral("Sky"));
}

// With no settings file the window starts at its defaults, and closing it writes them all to the
// settings file.
void TstEgenskaber::standardOgLukning()
{
    startVis();
    QCOMPARE(mainform->pos(), QPoint(200, 200));
    // The height depends on the platform's menu bar. For example, a 22-pixel menu gives an
    // expected size of 1060x733.
    QCOMPARE(mainform->size(), QSize(1060, 711 + mainform->menuHoejde()));
    QVERIFY(element<QWidget>("LeftPanel")->isVisible());
    QCOMPARE(platform::aktuelStil(), QStringLiteral("Sky"));
    QCOMPARE(element<QComboBox>("designBox")->currentText(), QStringLiteral("Sky"));
    QCOMPARE(element<QComboBox>("designBox")->count(), 8);
    QCOMPARE(element<QComboBox>("designBox")->itemText(0), QStringLiteral("Windows"));
    QCOMPARE(mainform->braet()->FeltfarveSort(), TColor(0xF0CAA6));
    // The board's piece set is compared with the TBilledliste object named BriklistType1, so this
    // checks identity rather than equal content.
    QCOMPARE(mainform->braet()->Briklist(), element<TBilledliste>("BriklistType1"));
    QVERIFY(mainform->braet()->StoreBogstaver());
    QCOMPARE(element<TListeVisning>("Liste")->font().pointSize(), 10);
    QCOMPARE(element<QTimer>("autoPlayTimer")->interval(), 2000);
    QVERIFY(mainform->close());
    // The threads line is one less than idealThreadCount(), but at least 1. For example, 8 cores
    // give "7" and 1 core gives "1". The "2000" matches the timer interval checked above, and
    // "1060" matches the window width.
    QCOMPARE(TTekstfil::laesLinjer(optfil()),
             (QStringList{"Sky", "0", "0", "1", "675", "200", "200", "750", "1", "0", "0", "2000",
                          // what came later: the board's marks, the window's width, maximised,
                          // the engine (the Debian one), its threads (one core left to the
                          // window) and hash, what a half-move in an earlier position does,
                          // the clock's control (none), the engine's arrow (off)
                          "1", "1060", "0", "", QString::number(qMax(1, QThread::idealThreadCount() - 1)), "64",
                          "0", "0", "0"}));
}

// Settings are changed, the window is closed so that they are written, the windows are removed,
// and a second start must bring every value back.
void TstEgenskaber::rundtur()
{
    startVis();
    klik(element<QPushButton>("look2Knap"));
    // Briktype3Knap selects set index 2, because valgtBriktype counts from 0.
    klik(element<QPushButton>("Briktype3Knap"));
    element<QCheckBox>("openKomPanelCheck")->setChecked(false);
    // Hiding the left panel narrows the window by 312 pixels. After the restart, both width and
    // minimum width are 1060 - 312 = 748.
    klik(element<QPushButton>("leftPanelKnap"));
    element<QTimer>("autoPlayTimer")->setInterval(5000);
    element<QCheckBox>("snSBcheck")->setChecked(true);
    element<QCheckBox>("autoFokusCheck")->setChecked(true);
    // Clearing this box turns off capital column letters, which shows after the restart as
    // StoreBogstaver() being false.
    element<QCheckBox>("anvendSBcheck")->setChecked(false);
    element<QLineEdit>("motorEdit")->setText(QStringLiteral("/opt/skak/min motor"));
    // setText does not emit editingFinished, so the test emits it as leaving the field would.
    emit element<QLineEdit>("motorEdit")->editingFinished();
    element<QSpinBox>("traadeBox")->setValue(3);
    element<QSpinBox>("hashBox")->setValue(256);
    // The choice starts at "Ny variant"; index 1 is "Erstat resten af spillet", which is read back
    // after the restart.
    QCOMPARE(element<QComboBox>("variantValg")->currentText(), QStringLiteral("Ny variant"));
    element<QComboBox>("variantValg")->setCurrentIndex(1);
    // The window is moved and made taller before close, so that the new position and height are
    // what gets written. The width is left as it stands.
    mainform->move(310, 120);
    mainform->resize(mainform->width(), 760);
    QVERIFY(mainform->close());
    // close() alone leaves the windows in place. They are removed so that startVis builds new
    // ones, which read the file afresh.
    fjernVinduer();

    startVis();
    QCOMPARE(mainform->valgtLook(), 2);
    QCOMPARE(mainform->braet()->FeltfarveHvid(), TColor(0xC2EDFF));
    QCOMPARE(mainform->braet()->RammeFarve(), TColor(0x5C6D95));
    QCOMPARE(mainform->valgtBriktype(), 2);
    QCOMPARE(mainform->braet()->Briklist(), element<TBilledliste>("BriklistType3"));
    QVERIFY(!element<QWidget>("LeftPanel")->isVisible());
    QVERIFY(!element<QCheckBox>("openKomPanelCheck")->isChecked());
    QCOMPARE(mainform->minimumWidth(), 1060 - 312);
    QCOMPARE(mainform->width(), 1060 - 312);
    QCOMPARE(element<QTimer>("autoPlayTimer")->interval(), 5000);
    QCOMPARE(element<TListeVisning>("Liste")->font().pointSize(), 8);
    QVERIFY(element<QCheckBox>("snSBcheck")->isChecked());
    QVERIFY(mainform->autofokusValgt());
    QVERIFY(!mainform->braet()->StoreBogstaver());
    QCOMPARE(mainform->pos(), QPoint(310, 120));
    QCOMPARE(mainform->height(), 760);
    QCOMPARE(element<QLineEdit>("motorEdit")->text(), QStringLiteral("/opt/skak/min motor"));
    QCOMPARE(element<QSpinBox>("traadeBox")->value(), 3);
    QCOMPARE(element<QSpinBox>("hashBox")->value(), 256);
    QCOMPARE(element<QComboBox>("variantValg")->currentText(), QStringLiteral("Erstat resten af spillet"));
    // As set, a half-move after stepping back replaces the rest.
    spil("e2-e4 e7-e5");
    udfoer("aBack");
    spil("c7-c5");
    // e7-e5 is replaced by c7-c5 rather than kept as a side line, so the whole game reads as a
    // single move.
    QCOMPARE(mainform->braet()->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, c7-c5"));
}

// Each row gives the bytes of a damaged settings file, followed by the look, timer interval and
// style expected after start. In every row the piece set must be 0 and the left panel visible.
void TstEgenskaber::defekteFiler_data()
{
    QTest::addColumn<QByteArray>("indhold");
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("stil");
    // Only two lines: the style and look 2 are taken, and everything after falls back to defaults.
    QTest::newRow("kort") << QByteArray("Sky\r\n2\r\n") << 2 << 2000 << "Sky";
    // The second line "to" is not a number. The style on line one still applies, but nothing after
    // the bad line is taken: look stays 0, set 3 is ignored, and 9000 becomes 2000.
    QTest::newRow("ikke et tal") << QByteArray("Iceberg Classico\r\nto\r\n3\r\n1\r\n675\r\n200\r\n200\r\n750\r\n1\r\n0\r\n0\r\n9000\r\n")
                                 << 0 << 2000 << "Iceberg Classico";
    // Every line parses, but an interval of 0 is refused and replaced by 2000, while look 1 from
    // the same file is kept.
    QTest::newRow("interval nul") << QByteArray("Sky\r\n1\r\n0\r\n1\r\n675\r\n200\r\n200\r\n750\r\n1\r\n0\r\n0\r\n0\r\n")
                                  << 1 << 2000 << "Sky";
    // An empty file gives every default.
    QTest::newRow("tom") << QByteArray() << 0 << 2000 << "Sky";
}

void TstEgenskaber::defekteFiler()
{
    QFETCH(QByteArray, indhold);
    QFETCH(int, look);
    QFETCH(int, interval);
    QFETCH(QString, stil);
    // In a fresh root the settings folder may not exist yet, so it is made before the file is
    // written.
    QVERIFY(platform::opretMappe(platform::optDir()));
    QVERIFY(platform::skrivAtomisk(optfil(), indhold));
    // startVis comes after the file is written so that the first start reads the damaged file.
    startVis();
    QCOMPARE(mainform->valgtLook(), look);
    QCOMPARE(mainform->valgtBriktype(), 0);
    QCOMPARE(element<QTimer>("autoPlayTimer")->interval(), interval);
    QCOMPARE(platform::aktuelStil(), stil);
    QVERIFY(element<QWidget>("LeftPanel")->isVisible());
}

void TstEgenskaber::designskift()
{
    QVERIFY(platform::opretMappe(platform::optDir()));
    // "Fantasi" names no known design. The start must report this in a message and leave the
    // design box with no entry selected (index -1).
    QVERIFY(platform::skrivAtomisk(optfil(), "Fantasi\r\n"));
    QString besked;
    // The message appears during start, so its answer is armed before startVis.
    besvarBesked(&besked);
    startVis();
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Programdesignet \"Fantasi\" findes ikke."));
    QComboBox* design = element<QComboBox>("designBox");
    QCOMPARE(design->currentIndex(), -1);

    // Before any move: the style changes and a new game starts from the same side.
    mainform->braet()->vendSpil();
    // setCurrentIndex does not emit activated, which Qt sends only for user choices. The signal is
    // emitted by hand below so that the program reacts as it would to a click.
    const int iceberg = design->findText("Iceberg Classico");
    design->setCurrentIndex(iceberg);
    emit design->activated(iceberg);
    QCOMPARE(platform::aktuelStil(), QStringLiteral("Iceberg Classico"));
    QCOMPARE(mainform->valgtDesign(), QStringLiteral("Iceberg Classico"));
    QCOMPARE(mainform->braet()->Synsvinkel(), sort);

    // After a move: refused, nothing changes.
    klikFelt("e2");
    // After one white move it is Black's turn. The final check uses this to show that the refused
    // change did not start a new game.
    klikFelt("e4");
    const int slate = design->findText("Slate Classico");
    design->setCurrentIndex(slate);
    // The refusal arrives as a message box, so its answer is armed again before the signal is
    // emitted.
    besvarBesked(&besked);
    emit design->activated(slate);
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der må ikke skiftes design, når der er flyttet brikker,\n"
                                    "og heller ikke når der er hentet spil til gennemspilning.\n\n"
                                    "Tryk nyt spil for at skifte design."));
    QCOMPARE(platform::aktuelStil(), QStringLiteral("Iceberg Classico"));
    QCOMPARE(mainform->valgtDesign(), QStringLiteral("Iceberg Classico"));
    QCOMPARE(mainform->braet()->spildata().tur, sort);
}

// There are five looks, indexed 0 to 4. Columns are edge, light square, dark square, text and
// frame colours, each a TColor.
void TstEgenskaber::looks_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<TColor>("kant");
    QTest::addColumn<TColor>("lys");
    QTest::addColumn<TColor>("moerk");
    QTest::addColumn<TColor>("tekst");
    QTest::addColumn<TColor>("ramme");
    QTest::newRow("Standard") << 0 << TColor(0x78B4C8) << TColor(0xFFFFFF) << TColor(0xF0CAA6) << TColor(0) << TColor(0xFFFFFF);
    QTest::newRow("Look 1") << 1 << TColor(0x78B4C8) << TColor(0xFFFFFF) << TColor(0xF0CAA6) << TColor(0xB7E9FF) << TColor(0x4371BE);
    QTest::newRow("Look 2") << 2 << TColor(0x4371BE) << TColor(0xC2EDFF) << TColor(0x4371BE) << TColor(0xFFFFFF) << TColor(0x5C6D95);
    QTest::newRow("Look 3") << 3 << TColor(0x78B4C8) << TColor(0xF0FBFF) << TColor(0xC0DCC0) << TColor(0x0C0C0C) << TColor(0xFFFFFF);
    QTest::newRow("Look 4") << 4 << TColor(0x3A61A3) << TColor(0xC2EDFF) << TColor(0x4371BE) << TColor(0x8EB0BE) << TColor(0xB7E9FF);
}

void TstEgenskaber::looks()
{
    QFETCH(int, nummer);
    QFETCH(TColor, kant);
    QFETCH(TColor, lys);
    QFETCH(TColor, moerk);
    QFETCH(TColor, tekst);
    QFETCH(TColor, ramme);
    startVis();
    QPushButton* knapper[5] = {element<QPushButton>("lookStandardKnap"), element<QPushButton>("look1Knap"), element<QPushButton>("look2Knap"),
                               element<QPushButton>("look3Knap"), element<QPushButton>("look4Knap")};
    // A different look is clicked first, chosen as (nummer + 1) % 5 (for example 4 gives 0). This
    // makes the click on the wanted button a real change, even for look 0, which is already
    // selected at start.
    klik(knapper[(nummer + 1) % 5]);
    klik(knapper[nummer]);
    TMusElement* b = mainform->braet();
    QCOMPARE(mainform->valgtLook(), nummer);
    QCOMPARE(b->RammekantFarve(), kant);
    QCOMPARE(b->FeltfarveHvid(), lys);
    QCOMPARE(b->FeltfarveSort(), moerk);
    QCOMPARE(b->Tekstfarve(), tekst);
    QCOMPARE(b->RammeFarve(), ramme);
    // The grab is converted to RGB32 so that pixel() returns opaque 0xffRRGGBB values, which
    // compare directly with QColor::rgb().
    const QImage billede = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(billede.pixel(137, 137), TGrundElement::farve(lys).rgb());   // e4, light
    QCOMPARE(billede.pixel(112, 137), TGrundElement::farve(moerk).rgb());  // d4, dark
    // The board's edge and frame are checked at fixed pixels, so a change in the board's geometry
    // would move these points.
    QCOMPARE(billede.pixel(1, 125), TGrundElement::farve(kant).rgb());
    QCOMPARE(billede.pixel(240, 120), TGrundElement::farve(ramme).rgb());
}

// e2-e4, d7-d5, e4xd5 makes one capture, so the captured-piece list holds exactly one item before
// the set is changed.
void TstEgenskaber::brikkesaet()
{
    startVis();
    klikFelt("e2");
    klikFelt("e4");
    klikFelt("d7");
    klikFelt("d5");
    klikFelt("e4");
    klikFelt("d5");
    QCOMPARE(element<TListeVisning>("brikBox")->topLevelItemCount(), 1);
    // Each button shows its own set's king.
    QPushButton* knapper[4] = {element<QPushButton>("Briktype1Knap"), element<QPushButton>("Briktype2Knap"), element<QPushButton>("Briktype3Knap"),
                               element<QPushButton>("Briktype4Knap")};
    TBilledliste* saet[4] = {element<TBilledliste>("BriklistType1"), element<TBilledliste>("BriklistType2"), element<TBilledliste>("BriklistType3"),
                             element<TBilledliste>("BriklistType4")};
    // Each button's icon must equal picture 2 of its own set.
    for (int i = 0; i < 4; ++i)
        QVERIFY(sammeBillede(knapper[i]->icon(), saet[i]->ikon(2)));
    klik(element<QPushButton>("Briktype4Knap"));
    QCOMPARE(mainform->valgtBriktype(), 3);
    QCOMPARE(mainform->braet()->Briklist(), element<TBilledliste>("BriklistType4"));
    // After switching to set 4, the captured-piece list, both side boxes and the insert lists of
    // hvidform and sortform must all show pictures from set 4.
    QVERIFY(sammeBillede(element<TListeVisning>("brikBox")->topLevelItem(0)->icon(0), saet[3]->ikon(6)));
    QVERIFY(sammeBillede(element<TListeVisning>("brikboxHvid")->topLevelItem(2)->icon(0), saet[3]->ikon(2)));
    QVERIFY(sammeBillede(element<TListeVisning>("brikboxSort")->topLevelItem(5)->icon(0), saet[3]->ikon(11)));
    QVERIFY(sammeBillede(hvidform->InsertBrikList->topLevelItem(0)->icon(0), saet[3]->ikon(1)));
    QVERIFY(sammeBillede(sortform->InsertBrikList->topLevelItem(1)->icon(0), saet[3]->ikon(11)));
    // If sets 1 and 4 shared this picture, the comparisons above would pass without any switch
    // taking place.
    QVERIFY(!sammeBillede(saet[0]->ikon(1), saet[3]->ikon(1)));
}

void TstEgenskaber::bogstaverOgStandardhoejde()
{
    startVis();
    // Clearing this box turns off capital letters, so column 1 is written as 'a'.
    element<QCheckBox>("anvendSBcheck")->setChecked(false);
    QVERIFY(!mainform->braet()->StoreBogstaver());
    QCOMPARE(mainform->braet()->kolonneBogstav(1), QChar(u'a'));
    element<QCheckBox>("snSBcheck")->setChecked(true);
    // Checking snSBcheck shrinks the move list font from 10 to 8 points.
    QCOMPARE(element<TListeVisning>("Liste")->font().pointSize(), 8);
    mainform->saetKommentarbogHoejde(560);
    // QTRY_COMPARE keeps processing events until the value matches or it times out, so a height
    // applied later through the event loop still counts.
    QTRY_COMPARE(mainform->kommentarbogHoejde(), 560);
    klik(element<QPushButton>("sspkKnap"));
    // The sspkKnap button restores the comment book to its standard height of 675.
    QTRY_COMPARE(mainform->kommentarbogHoejde(), 675);
}

RUNDBORDET_TEST_MAIN(TstEgenskaber)
#include "tst_egenskaber.moc"
