// Setting up positions by hand and position files, in the running program.
#include "hjaelp.h"

#include "app/opstart.h"
#include "board/opstillingsfil.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tforvandlingsform.h"
#include "dialogs/tgemhentform.h"
#include "dialogs/tspmform.h"
#include "hovedvindue/mainform.h"
#include "platform/filer.h"
#include "vinduer/tapplikation.h"
#include "vinduer/tlistevisning.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtEndian>

namespace {

// Sets the side's "moved" box before clicking the row, because a row click takes the box's state
// at that moment; ticking it later has no effect until the next row click, as beskederOgUret
// shows. The click lands at the centre of row raekke in the white or black piece list.
void vaelgBrik(bool hvidListe, int raekke, bool flyttet = false)
{
    (hvidListe ? element<QCheckBox>("hvidFlyttetCheck") : element<QCheckBox>("sortFlyttetCheck"))->setChecked(flyttet);
    TListeVisning* l = hvidListe ? element<TListeVisning>("brikboxHvid") : element<TListeVisning>("brikboxSort");
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->topLevelItem(raekke)).center());
}

// Reads one square from the board's game data: the column comes from the letter and the row from
// the digit. The result is the piece letter, then the colour as a number, then '*' if the piece
// has moved or a space if not. For example, an unmoved white king gives "K0 " and an empty square
// gives " 2 ".
QString felt(const QString& navn)
{
    const skakfelter& f =
        mainform->braet()->spildata().felt(TSpildata::bogstavTilKolonne(navn.at(0)), navn.at(1).digitValue());
    return QStringLiteral("%1%2%3").arg(f.briktype).arg(int(f.brikfarve)).arg(f.flyttet ? QChar(u'*') : QChar(u' '));
}

// The file for a position, built from the documented layout, apart from the
// program's own writer.
QByteArray reference(const QMap<QString, QString>& brikker, int mCount, int tur, bool setFraSort)
{
    // Builds 64 records of 36 bytes each, 2304 bytes in all, which is the size the saved file is
    // compared against.
    QByteArray ud;
    for (int k = 0; k < 64; ++k) {
        // The squares run file by file: k=0 is a1, k=1 is a2 and k=8 is b1. So x is the file
        // (1..8) and y is the rank (1..8).
        const int x = k / 8 + 1, y = k % 8 + 1;
        // These are the square's left and top corners on a grid of 25-unit squares, mirrored when
        // the board is seen from black. For example, a1 (x=1, y=1) gives L=25 and T=200 from
        // white, but L=200 and T=25 from black.
        const int L = setFraSort ? 25 * (9 - x) : 25 * x;
        const int T = setFraSort ? 25 * y : 25 * (9 - y);
        // a1 is dark; the colours alternate.
        const quint32 farve = (x + y) % 2 == 0 ? 0xF0CAA6 : 0xFFFFFF;
        const QString navn = QString(QChar(u'a' + x - 1)) + QString::number(y);
        const QString b = brikker.value(navn);  // "K0*": letter, colour, moved
        char post[36] = {};
        qToLittleEndian<qint32>(L, post);
        qToLittleEndian<qint32>(T, post + 4);
        qToLittleEndian<qint32>(L + 25, post + 8);
        qToLittleEndian<qint32>(T + 25, post + 12);
        // The move count and the side to move are stored only in the first record (a1); every
        // other record holds zero there.
        qToLittleEndian<qint32>(k == 0 ? mCount : 0, post + 16);
        post[20] = char(k == 0 ? tur : 0);
        post[21] = 2;
        post[22] = navn.at(0).toLatin1();
        post[23] = navn.at(1).toLatin1();
        qToLittleEndian<quint32>(farve, post + 24);
        // An empty square stores colour 2 and a space as its letter. This matches the " 2 " that
        // felt returns for an empty square.
        post[28] = char(b.isEmpty() ? 2 : b.at(1).digitValue());
        qToLittleEndian<quint16>(b.isEmpty() ? u' ' : b.at(0).unicode(), post + 30);
        // The moved flag is 1 only when the piece string ends in '*', as in "B0*".
        post[32] = char(!b.isEmpty() && b.endsWith(u'*'));
        ud.append(post, 36);
    }
    return ud;
}

// Registers an answer for the next dialog before the action that opens it. The answer optionally
// captures the proposed file name and then clicks save. alleDialogerBesvaret afterwards checks
// that the answer was used.
void gemIDialogen(QString* navn = nullptr)
{
    besvarDialog([navn](QWidget*) {
        if (navn)
            *navn = gemhentform->gemEdit->text();
        gemhentform->gemKnap->click();
    });
}

// Same pattern as gemIDialogen, but it types the given path into the dialog and clicks load.
void hentIDialogen(const QString& sti)
{
    besvarDialog([sti](QWidget*) {
        gemhentform->gemEdit->setText(sti);
        gemhentform->hentKnap->click();
    });
}

} // namespace

// Each slot runs against freshly created windows and a fresh test root. m_rod->fil builds paths
// inside that root, and the save dialogs write there.
class TstOpstilling : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

private slots:
    void init();
    void cleanup();

    void beskederOgUret();
    void trykUdenValgtBrik();
    void opstillingGemtOgHentetByteForByte();
    void opstillingVedTraek10();
    void haandopstillingMedTraekKommerTilbageSomGemt();
    void hentOpstillingMedSpil();
    void aktiveringer();
    void defekteFilerAfvises_data();
    void defekteFilerAfvises();
    void sideITraekketUdenforOpstilling();
};

void TstOpstilling::init()
{
    // A new root is created per test, so files such as defekt.rec or the .rec files from earlier
    // tests are never seen by later ones.
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    // The window must be exposed before simulated mouse clicks on board squares and list rows can
    // land.
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
}

void TstOpstilling::cleanup()
{
    fjernVinduer();
    // The save dialogs change the working directory into the root (the mappe checks show this).
    // Moving it to the temp path first means the root is not the current directory when m_rod is
    // released.
    QDir::setCurrent(QDir::tempPath());
    m_rod.reset();
}

void TstOpstilling::beskederOgUret()
{
    // A short timer interval lets the info label clear quickly. QTRY_COMPARE then waits until it
    // is empty, after which the timer must have stopped.
    element<QTimer>("Timer")->setInterval(60);
    udfoer("aOpstilSort");
    QCOMPARE(mainform->braet()->Synsvinkel(), sort);
    QVERIFY(element<QRadioButton>("sortCheck")->isChecked());
    QVERIFY(!element<QRadioButton>("hvidCheck")->isChecked());
    QCOMPARE(element<QLabel>("turLabel")->text(), QStringLiteral("Sorts tur"));
    vaelgBrik(true, 2);  // "Konge", box unticked
    klikFelt("e1");
    QCOMPARE(element<QLabel>("opstilInfoLabel")->text(),
             QStringLiteral("Den hvide konge blev placeret på feltet e1.\nBrikken har ikke været flyttet."));
    QCOMPARE(felt("e1"), QStringLiteral("K0 "));
    QTRY_COMPARE(element<QLabel>("opstilInfoLabel")->text(), QString());
    QVERIFY(!element<QTimer>("Timer")->isActive());

    vaelgBrik(false, 5, true);  // "Tårn", moved
    klikFelt("h8");
    QCOMPARE(element<QLabel>("opstilInfoLabel")->text(),
             QStringLiteral("Den sorte tårn blev placeret på feltet h8.\nBrikken har tidligere udført træk."));
    QCOMPARE(felt("h8"), QStringLiteral("T1*"));
    // Ticking the box afterwards changes nothing until a row is clicked.
    element<QCheckBox>("sortFlyttetCheck")->setChecked(false);
    klikFelt("a8");
    QCOMPARE(felt("a8"), QStringLiteral("T1*"));

    // A right click removes the piece. A second right click on the now empty square leaves no
    // message.
    klikFelt("e1", Qt::RightButton);
    QCOMPARE(element<QLabel>("opstilInfoLabel")->text(), QStringLiteral("Kongen på e1 blev fjernet."));
    QCOMPARE(felt("e1"), QStringLiteral(" 2 "));
    klikFelt("e1", Qt::RightButton);
    QCOMPARE(element<QLabel>("opstilInfoLabel")->text(), QString());
}

void TstOpstilling::trykUdenValgtBrik()
{
    udfoer("aOpstilHvid");
    QCOMPARE(mainform->braet()->Synsvinkel(), hvid);
    // Row 0 of the white list is the pawn, shown as "B".
    vaelgBrik(true, 0);
    klikFelt("d4");
    QCOMPARE(felt("d4"), QStringLiteral("B0 "));
    element<TListeVisning>("brikboxHvid")->clearSelection();
    element<TListeVisning>("brikboxHvid")->setCurrentItem(nullptr);
    // With no list row selected, a click on an occupied square empties it and shows no message.
    emit element<TListeVisning>("brikboxHvid")->itemClicked(nullptr, 0);
    klikFelt("d4");
    QCOMPARE(felt("d4"), QStringLiteral(" 2 "));
    QCOMPARE(element<QLabel>("opstilInfoLabel")->text(), QString());
}

void TstOpstilling::opstillingGemtOgHentetByteForByte()
{
    udfoer("aOpstilSort");
    vaelgBrik(true, 2);
    klikFelt("e1");
    vaelgBrik(false, 2);
    klikFelt("e8");
    vaelgBrik(true, 0, true);
    klikFelt("a7");
    // sortCheck makes black the side to move. In the reference this is stored as turn 1, and the
    // mirrored layout is used because the view was set to black.
    element<QRadioButton>("sortCheck")->click();
    element<QLineEdit>("aarstalEdit")->setText("1999");
    element<QLineEdit>("hvidSpillerEdit")->setText("Opgave");
    QString navn;
    gemIDialogen(&navn);
    udfoer("aGemOpstilling");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(navn, QStringLiteral("1999_Opgave_NN_Ukendt_Ukendt.rec"));
    QVERIFY(!mainform->iOpstilling());
    QVERIFY(mainform->spilFraOpstilling());
    const QString fil = m_rod->fil("Opstillinger/" + navn);
    QFile f(fil);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes.size(), 2304);
    // The count stored in the first record is 1.
    QCOMPARE(bytes, reference({{"e1", "K0"}, {"e8", "K1"}, {"a7", "B0*"}}, 1, 1, true));

    udfoer("aNytSpilHvid");
    hentIDialogen(fil);
    udfoer("aHentOpstilling");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(felt("e1"), QStringLiteral("K0 "));
    QCOMPARE(felt("e8"), QStringLiteral("K1 "));
    QCOMPARE(felt("a7"), QStringLiteral("B0*"));
    QCOMPARE(felt("d1"), QStringLiteral(" 2 "));
    QCOMPARE(mainform->braet()->spildata().tur, sort);
    QCOMPARE(mainform->braet()->Synsvinkel(), sort);
    // After loading, the window title is the loaded file's path.
    QCOMPARE(mainform->windowTitle(), fil);

    // A game from it goes beside it in "Løsninger" and comes back with it.
    mainform->handling("aAktiver")->trigger();
    spil("Ke8-d7");
    // The pawn move a7-a8 opens hvidform. Clicking row 0 of its list picks the piece that the
    // notation later shows as "a7-a8D".
    besvarDialog([](QWidget* d) {
        auto* l = hvidform->InsertBrikList;
        QCOMPARE(d, static_cast<QWidget*>(hvidform));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->topLevelItem(0)).center());
    });
    spil("a7-a8");
    QVERIFY(alleDialogerBesvaret());
    QString mappe;
    besvarDialog([&](QWidget*) {
        mappe = QDir::currentPath();
        gemhentform->gemKnap->click();
    });
    udfoer("aGemSpil");
    QVERIFY(alleDialogerBesvaret());
    // The game save dialog opens in the "Løsninger" folder beside the position, under the
    // position's file stem with .txt.
    QCOMPARE(mappe, QDir(m_rod->fil("Opstillinger/Løsninger")).absolutePath());
    QVERIFY(QFile::exists(m_rod->fil("Opstillinger/Løsninger/1999_Opgave_NN_Ukendt_Ukendt.txt")));
    udfoer("aNytSpilHvid");
    hentIDialogen(fil);
    udfoer("aHentOpstilling");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(felt("a7"), QStringLiteral("B0*"));
    QCOMPARE(mainform->braet()->spildata().moveSort[1].notation, QStringLiteral("Ke8-d7"));
    // Reloading the position also restores the saved game: black's king move is at index 1, and
    // white's promotion is at index 2.
    QCOMPARE(mainform->braet()->spildata().moveHvid[2].notation, QStringLiteral("a7-a8D"));
    // Steps to the end of the restored game, where a8 holds a moved white queen.
    udfoer("aLast");
    QCOMPARE(felt("a8"), QStringLiteral("D0*"));
}

void TstOpstilling::opstillingVedTraek10()
{
    // These 19 half-moves leave black to move with a move count of 10. That count is the one
    // expected at offset 16 of the saved file, in the first record.
    spil("e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-c4 Lf8-c5 d2-d3 d7-d6 Sb1-c3 Sg8-f6 Lc1-g5 Lc8-g4 h2-h3 Lg4-h5 "
         "a2-a3 a7-a6 b2-b4 Lc5-a7 Lc4-b3");
    const TskakF foer = mainform->braet()->spildata().skakF;
    QCOMPARE(mainform->braet()->spildata().moveCount, 10);
    element<QLineEdit>("aarstalEdit")->setText("2020");
    gemIDialogen();
    udfoer("aGemOpstilling");
    QVERIFY(alleDialogerBesvaret());
    const QString rec = m_rod->fil("Opstillinger/2020_NN_NN_Ukendt_Ukendt.rec");
    QFile f(rec);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(qFromLittleEndian<qint32>(f.readAll().constData() + 16), 10);
    // The game is proposed for the solutions folder under the same name.
    QString navn, mappe;
    besvarDialog([&](QWidget*) {
        navn = gemhentform->gemEdit->text();
        mappe = QDir::currentPath();
        gemhentform->gemKnap->click();
    });
    udfoer("aGemSpil");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(navn, QStringLiteral("2020_NN_NN_Ukendt_Ukendt.txt"));
    QCOMPARE(mappe, QDir(m_rod->fil("Opstillinger/Løsninger")).absolutePath());

    udfoer("aNytSpilHvid");
    hentIDialogen(rec);
    udfoer("aHentOpstilling");
    QVERIFY(alleDialogerBesvaret());
    const TSpildata& d = mainform->braet()->spildata();
    QCOMPARE(d.moveCount, 10);
    QCOMPARE(d.tur, sort);
    for (int i = 0; i < 64; ++i)
        QCOMPARE(d.skakF[size_t(i)].briktype, foer[size_t(i)].briktype);
    // The reloaded position keeps the earlier moves' list, which has 10 rows.
    QCOMPARE(element<TListeVisning>("Liste")->topLevelItemCount(), 10);
}

void TstOpstilling::haandopstillingMedTraekKommerTilbageSomGemt()
{
    udfoer("aOpstilHvid");
    vaelgBrik(true, 2);
    klikFelt("g1");
    vaelgBrik(true, 5);
    klikFelt("a1");
    vaelgBrik(false, 2);
    klikFelt("g8");
    udfoer("aSpilSkak");
    // From this hand-made position, with white to move, three half-moves bring the count to 2 with
    // black to move.
    spil("Ta1-a7 Kg8-h8 Kg1-g2");
    QCOMPARE(mainform->braet()->spildata().moveCount, 2);
    const TskakF foer = mainform->braet()->spildata().skakF;
    element<QLineEdit>("aarstalEdit")->setText("2021");
    gemIDialogen();
    udfoer("aGemOpstilling");
    QVERIFY(alleDialogerBesvaret());
    mainform->saetAendret(false);  // the game counts as saved: its question is not what is tested here
    udfoer("aNytSpilHvid");
    hentIDialogen(m_rod->fil("Opstillinger/2021_NN_NN_Ukendt_Ukendt.rec"));
    udfoer("aHentOpstilling");
    QVERIFY(alleDialogerBesvaret());
    const TSpildata& d = mainform->braet()->spildata();
    for (int i = 0; i < 64; ++i) {
        QCOMPARE(d.skakF[size_t(i)].briktype, foer[size_t(i)].briktype);
        QCOMPARE(d.skakF[size_t(i)].brikfarve, foer[size_t(i)].brikfarve);
    }
    QCOMPARE(d.moveCount, 2);
    QCOMPARE(d.tur, sort);
    // Play goes on from there.
    mainform->handling("aAktiver")->trigger();
    spil("Kh8-g8");
    QCOMPARE(d.moveCount, 3);
    // The list starts at the position's own move.
    QCOMPARE(element<TListeVisning>("Liste")->topLevelItem(0)->text(0), QStringLiteral("2."));
    QCOMPARE(element<TListeVisning>("Liste")->topLevelItem(0)->text(2), QStringLiteral("Kh8-g8"));
}

void TstOpstilling::hentOpstillingMedSpil()
{
    const QString fil = m_rod->fil("Opstillinger/1900_A_B_Ukendt_10.txt");
    // A text game file is offered to the position loader. The message reports that no position was
    // loaded but a game was.
    QVERIFY(platform::skrivAtomisk(fil, "1. e2-e4, e7-e5\r\n"));
    QString besked;
    hentIDialogen(fil);
    besvarBesked(&besked);
    udfoer("aHentOpstilling");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der blev ikke hentet en opstilling.\nDer blev hentet et spil."));
    QVERIFY(mainform->braet()->SpilLoaded());
    QCOMPARE(mainform->braet()->spildata().moveHvid[1].notation, QStringLiteral("e2-e4"));
}

void TstOpstilling::aktiveringer()
{
    // Before any setup mode, neither editing nor playing from a setup is enabled.
    QVERIFY(!aktiv("aRedigerOpstilling"));
    QVERIFY(!aktiv("aSpilSkak"));
    udfoer("aOpstilHvid");
    QVERIFY(aktiv("aSpilSkak"));
    QVERIFY(!aktiv("aRedigerOpstilling"));
    QVERIFY(!aktiv("aHentOpstilling"));
    QVERIFY(!aktiv("aBack"));
    QVERIFY(aktiv("aNytSpilHvid"));
    udfoer("aSpilSkak");
    QVERIFY(aktiv("aRedigerOpstilling"));
    QVERIFY(!aktiv("aSpilSkak"));
    // Re-entering editing from play turns piece placement back on. Starting a new game switches it
    // off again and disables editing.
    udfoer("aRedigerOpstilling");
    QVERIFY(mainform->braet()->brikPlaceresAktiv());
    QVERIFY(aktiv("aSpilSkak"));
    udfoer("aNytSpilHvid");
    QVERIFY(!aktiv("aRedigerOpstilling"));
    QVERIFY(!mainform->braet()->brikPlaceresAktiv());
}

void TstOpstilling::defekteFilerAfvises_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("grund");
    // One byte short of the 2304 that a full file needs.
    QTest::newRow("for kort") << QByteArray(2303, '\0') << "for kort";
    QByteArray farve = reference({{"e1", "K0"}}, 1, 0, false);
    // Record 5 is a6 (k=5, x=1, y=6), and offset 28 is its piece colour. The value 3 falls outside
    // 0, 1 and 2 (2 means empty).
    farve[5 * 36 + 28] = 3;
    QTest::newRow("farve 3") << farve << "ikke en opstilling";
    QByteArray tur = reference({{"e1", "K0"}}, 1, 0, false);
    // Offset 20 of the first record is the side to move. The reference files use 0 and 1 there.
    tur[20] = 7;
    QTest::newRow("tur 7") << tur << "ikke en opstilling";
}

void TstOpstilling::defekteFilerAfvises()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, grund);
    spil("d2-d4 d7-d5");
    mainform->saetAendret(false);  // the game counts as saved: its question is not what is tested here
    const QString fil = m_rod->fil("Opstillinger/defekt.rec");
    QVERIFY(platform::skrivAtomisk(fil, bytes));
    QString besked;
    hentIDialogen(fil);
    besvarBesked(&besked);
    udfoer("aHentOpstilling");
    QVERIFY(alleDialogerBesvaret());
    // The rejected load must leave the played game as it was: two half-moves, with the moved pawn
    // still on d4.
    QVERIFY2(besked.contains(grund), qPrintable(besked));
    QCOMPARE(mainform->braet()->spildata().moveCount, 2);
    QCOMPARE(felt("d4"), QStringLiteral("B0*"));
    QCOMPARE(mainform->windowTitle(), fil);
}

void TstOpstilling::sideITraekketUdenforOpstilling()
{
    // Outside setup mode the radio button still sets the side to move and updates the turn label.
    element<QRadioButton>("sortCheck")->click();
    QCOMPARE(mainform->braet()->spildata().tur, sort);
    QVERIFY(!element<QRadioButton>("hvidCheck")->isChecked());
    QCOMPARE(element<QLabel>("turLabel")->text(), QStringLiteral("Sorts tur"));
    element<QRadioButton>("sortCheck")->click();  // clicking the checked one keeps it checked
    QVERIFY(element<QRadioButton>("sortCheck")->isChecked());
}

RUNDBORDET_TEST_MAIN(TstOpstilling)
#include "tst_opstilling.moc"
