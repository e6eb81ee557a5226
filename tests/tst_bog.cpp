// The opening book: the built-in lists, their files, the editor page,
// loading an opening, suggestions and insertion.
#include "hjaelp.h"

#include "app/opstart.h"
#include "board/aabningsbog.h"
#include "braetvisning/tmuselement.h"
#include "falskvaert.h"
#include "hovedvindue/mainform.h"
#include "platform/filer.h"
#include "vinduer/tapplikation.h"
#include "platform/tekstfil.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// Expected number of (line, name) pairs in each of the twelve built-in lists, at index n-1. Lists
// 1 to 6 are White's and 7 to 12 are Black's. listerneUdenBogmappe checks that they sum to 263.
const int antalPar[12] = {10, 33, 36, 23, 9, 2, 38, 41, 41, 19, 9, 2};

// Maps 1..6 to hvid1..hvid6 and 7..12 to sort1..sort6. For example, 9 gives "sort3".
QString listenavn(int n)
{
    return n <= 6 ? QStringLiteral("hvid%1").arg(n) : QStringLiteral("sort%1").arg(n - 6);
}

QStringList indbygget(int n)
{
    // Lines alternate between a move line and the name of that opening, so even indices are lines
    // and odd ones are names.
    return TTekstfil::laesLinjer(QStringLiteral(":/aabningsbog/%1.txt").arg(listenavn(n)));
}

// Texts of all rows in order, so a book list can be compared against the expected line/name pairs.
QStringList rækker(const QListWidget* l)
{
    QStringList ud;
    for (int i = 0; i < l->count(); ++i)
        ud.append(l->item(i)->text());
    return ud;
}

} // namespace

class TstBog : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

    // The data root is created before the windows, so they start from a fresh, empty folder.
    // Waiting for exposure lets the window lay out its widgets before the test touches them.
    void start()
    {
        m_rod = std::make_unique<TTestRod>();
        opretVinduer();
        QVERIFY(mainform);
        mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainform));
    }

private slots:
    void cleanup();

    void indbyggedeLinjerErLovlige_data();
    void indbyggedeLinjerErLovlige();
    void antalOgCiterede();
    void listerneUdenBogmappe();
    void indfoerTabel_data();
    void indfoerTabel();
    void forslag();
    void forslagTraek7OgOpstilling();
    void indfoerIBog();
    void indfoerNytIFil();
    void filMedMaerkeSkrivesMedMaerke();
    void dobbeltklik_data();
    void dobbeltklik();
    void editorsiden();
};

void TstBog::cleanup()
{
    // Windows exist only when the test called start() or opretVinduer(). The working folder is
    // moved to the system temp folder before the data root is removed.
    if (mainform)
        fjernVinduer();
    QDir::setCurrent(QDir::tempPath());
    m_rod.reset();
}

void TstBog::indbyggedeLinjerErLovlige_data()
{
    QTest::addColumn<int>("liste");
    for (int n = 1; n <= 12; ++n)
        QTest::newRow(qPrintable(listenavn(n))) << n;
}

// Plays each book line from the start position on its own fresh board and checks three things. The
// board writes the line back unchanged, the move count fits the list, and the side to move fits
// it. Example: list 9 (sort3) gives traek 3 and sidste sort, so after Black's third move moveCount
// is 4 and White is to move. The name after each line must be non-empty and must not start with
// "1", or the pairs would be shifted.
void TstBog::indbyggedeLinjerErLovlige()
{
    QFETCH(int, liste);
    const QStringList linjer = indbygget(liste);
    QVERIFY(!linjer.isEmpty());
    const int traek = liste <= 6 ? liste : liste - 6;
    const TSynsvinkel sidste = liste <= 6 ? hvid : sort;
    TFalskVaert vaert;
    vaert.forvandling = u'D';
    for (int i = 0; i < linjer.size(); i += 2) {
        TMusElement b(nullptr, &vaert);
        b.StartOpstillingen(hvid);
        QString afvist;
        QVERIFY2(spilTraek(b, linjer[i], &afvist), qPrintable(linjer[i] + " -> " + afvist));
        // The board writes the line exactly as the book has it, and it ends
        // on the half-move its list stands for.
        QCOMPARE(b.getMoves(sidste, traek), linjer[i]);
        QCOMPARE(b.spildata().moveCount, sidste == hvid ? traek : traek + 1);
        QCOMPARE(b.spildata().tur, sidste == hvid ? sort : hvid);
        QVERIFY2(!linjer[i + 1].isEmpty() && !linjer[i + 1].startsWith(u'1'), qPrintable(linjer[i + 1]));
    }
}

// A fresh data root has no book folder, so every list is filled from the built-in resources. Each
// list shows two rows per pair.
void TstBog::listerneUdenBogmappe()
{
    start();
    int alle = 0;
    for (int n = 1; n <= 12; ++n) {
        QCOMPARE(mainform->bogListe(n)->count(), 2 * antalPar[n - 1]);
        alle += antalPar[n - 1];
    }
    QCOMPARE(alle, 263);
    const QStringList hvid1 = rækker(mainform->bogListe(1));
    QCOMPARE(hvid1, (QStringList{"1. e2-e4", "Kongebondespil", "1. d2-d4", "Dronningbondespil", "1. c2-c4", "Engelsk",
                                  "1. f2-f4", "Bird", "1. Sg1-f3", "Reti", "1. b2-b3", "Nimzovich-Larsen angreb",
                                  "1. b2-b4", "Polsk", "1. g2-g3", "Benkos åbning", "1. Sb1-c3", "Dunst åbning",
                                  "1. g2-g4", "Grobs angreb"}));
    QCOMPARE(rækker(mainform->bogListe(6)),
             (QStringList{"1. d2-d4, f7-f5 2. c2-c4, Sg8-f6 3. g2-g3, e7-e6 4. Lf1-g2, Lf8-e7 5. Sg1-f3, 0-0 6. 0-0",
                          "Hollandsk",
                          "1. e2-e4, c7-c5 2. Sg1-f3, d7-d6 3. d2-d4, c5xd4 4. Sf3xd4, Sg8-f6 5. Sb1-c3, g7-g6 6. f2-f4",
                          "Lövenfisch-varianten"}));
    QCOMPARE(rækker(mainform->bogListe(12)),
             (QStringList{"1. d2-d4, f7-f5 2. c2-c4, Sg8-f6 3. g2-g3, e7-e6 4. Lf1-g2, Lf8-e7 5. Sg1-f3, 0-0 6. 0-0, d7-d6",
                          "Hollandsk",
                          "1. d2-d4, f7-f5 2. c2-c4, Sg8-f6 3. g2-g3, e7-e6 4. Lf1-g2, Lf8-e7 5. Sg1-f3, 0-0 6. 0-0, d7-d5",
                          "Hollandsk: Stonewall-opstilling"}));
    QCOMPARE(rækker(mainform->bogListe(7)).mid(0, 12),
             (QStringList{"1. e2-e4, e7-e5", "Kongebondespil", "1. e2-e4, g7-g6", "Kongebondespil", "1. e2-e4, d7-d5",
                          "Skandinavisk", "1. e2-e4, c7-c5", "Siciliansk", "1. e2-e4, e7-e6", "Fransk",
                          "1. e2-e4, c7-c6", "Caro-Kann"}));
    const QStringList hvid2 = rækker(mainform->bogListe(2));
    // value() returns an empty string for an index out of range. If the line were missing, indexOf
    // gives -1 and value(0) returns the first line, so the compare fails instead of crashing.
    QCOMPARE(hvid2.value(hvid2.indexOf("1. e2-e4, e7-e5 2. Sg1-f3") + 1), QStringLiteral("Kongespringerspil"));
    const QStringList sort2 = rækker(mainform->bogListe(8));
    QCOMPARE(sort2.value(sort2.indexOf("1. e2-e4, c7-c5 2. Sg1-f3, Sb8-c6") + 1), QStringLiteral("Siciliansk"));
    // The name of the opening being played.
    spil("e2-e4 e7-e5 Sg1-f3");
    QCOMPARE(element<QLabel>("openLabel")->text(), QStringLiteral("Kongespringerspil"));
}

// Reads the built-in resource directly; no window is needed.
void TstBog::antalOgCiterede()
{
    // The ten answers to 1. e2-e4 in Black's first list, from the six given
    // to "Jugoslavisk, Pirc' forsvar".
    const QStringList sort1 = indbygget(7);
    QStringList svar;
    for (int i = 0; i < sort1.size(); i += 2)
        if (sort1[i].startsWith("1. e2-e4"))
            svar.append(sort1[i + 1]);
    QCOMPARE(svar.size(), 10);
    QCOMPARE(svar.last(), QStringLiteral("Jugoslavisk, Pirc' forsvar"));
    // Grouped by the first move, not sorted.
    QStringList foersteTraek;
    for (int i = 0; i < sort1.size(); i += 2) {
        // The part before the first comma, e.g. "1. e2-e4, e7-e5 2. Sg1-f3" gives "1. e2-e4".
        const QString f = sort1[i].section(u',', 0, 0);
        // A first move is recorded only when it differs from the previous one. The contains check
        // then catches a first move coming back after another group, which would mean the list is
        // not grouped.
        if (foersteTraek.isEmpty() || foersteTraek.last() != f) {
            QVERIFY2(!foersteTraek.contains(f), qPrintable(f));
            foersteTraek.append(f);
        }
    }
    QCOMPARE(foersteTraek, (QStringList{"1. e2-e4", "1. d2-d4", "1. c2-c4", "1. f2-f4", "1. Sg1-f3", "1. b2-b3",
                                        "1. b2-b4", "1. g2-g3"}));
}

// Table for aabningsbog::indfoer: the list, the move line, the expected return value and the list
// afterwards. A return of -1 means the line is already there and the list is left unchanged. The
// row with upper-case squares shows that the match ignores case.
void TstBog::indfoerTabel_data()
{
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<QString>("traek");
    QTest::addColumn<qsizetype>("plads");
    QTest::addColumn<QStringList>("efter");
    const QStringList to = {"1. e2-e4, c7-c5", "Siciliansk", "1. e2-e4, e7-e5", "Kongebondespil"};
    QTest::newRow("tom liste") << QStringList{} << "1. d2-d4, d7-d5" << qsizetype(0)
                               << QStringList{"1. d2-d4, d7-d5", "Nyt"};
    // "1. e2-e4, e7-e6" shares "1. e2-e4, e7-e" with the e7-e5 pair but only "1. e2-e4, " with the
    // c7-c5 pair. So it goes at index 2, in front of the e7-e5 pair.
    QTest::newRow("længste begyndelse") << to << "1. e2-e4, e7-e6" << qsizetype(2)
                                        << QStringList{"1. e2-e4, c7-c5", "Siciliansk", "1. e2-e4, e7-e6", "Nyt",
                                                       "1. e2-e4, e7-e5", "Kongebondespil"};
    // Both pairs share only "1. ", so the new pair goes in front of the first of them, at 0.
    QTest::newRow("kun \"1\" fælles") << to << "1. d2-d4, d7-d5" << qsizetype(0)
                                       << QStringList{"1. d2-d4, d7-d5", "Nyt", "1. e2-e4, c7-c5", "Siciliansk",
                                                      "1. e2-e4, e7-e5", "Kongebondespil"};
    QTest::newRow("allerede indført") << to << "1. E2-E4, C7-C5" << qsizetype(-1) << to;
    // A name that holds a move beginning is never a place, so pairs stay whole.
    const QStringList navn = {"1. d2-d4", "Som 1. e2-e4, e7-e5", "1. e2-e4, c7-c5", "Siciliansk"};
    // Only even rows count as lines. The name row holds the whole move line, yet the pair is
    // placed at 2, in front of the c7-c5 pair, with which it shares "1. e2-e4, ".
    QTest::newRow("navne matcher ikke") << navn << "1. e2-e4, e7-e5" << qsizetype(2)
                                        << QStringList{"1. d2-d4", "Som 1. e2-e4, e7-e5", "1. e2-e4, e7-e5", "Nyt",
                                                       "1. e2-e4, c7-c5", "Siciliansk"};
}

void TstBog::indfoerTabel()
{
    QFETCH(QStringList, liste);
    QFETCH(QString, traek);
    QFETCH(qsizetype, plads);
    QFETCH(QStringList, efter);
    // indfoer changes liste in place and returns where the pair went.
    QCOMPARE(aabningsbog::indfoer(liste, traek, "Nyt"), plads);
    QCOMPARE(liste, efter);
}

// With no moves played, the suggestions are the ten pairs of hvid1, shown name first and then
// line. After 1. e2-e4 they are Black's ten answers that antalOgCiterede counts, so the last name
// sits at row 18.
void TstBog::forslag()
{
    start();
    udfoer("aGetMoveForslag");
    QCOMPARE(element<QTabWidget>("skakBogen")->currentIndex(), 1);
    QStringList vist = rækker(element<QListWidget>("moveBox"));
    QCOMPARE(vist.size(), 20);
    QCOMPARE(vist.mid(0, 2), (QStringList{"Kongebondespil", "1. e2-e4"}));
    spil("e2-e4");
    udfoer("aGetMoveForslag");
    vist = rækker(element<QListWidget>("moveBox"));
    QCOMPARE(vist.size(), 20);
    QCOMPARE(vist.first(), QStringLiteral("Kongebondespil"));
    QCOMPARE(vist.at(1), QStringLiteral("1. e2-e4, e7-e5"));
    QCOMPARE(vist.at(18), QStringLiteral("Jugoslavisk, Pirc' forsvar"));
    // Names never count as continuations.
    for (int i = 1; i < vist.size(); i += 2)
        QVERIFY(vist[i].startsWith("1. e2-e4"));
}

void TstBog::forslagTraek7OgOpstilling()
{
    start();
    // Twelve knight moves out and back bring the game to move 7, past the deepest list.
    spil("Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8");
    udfoer("aGetMoveForslag");
    QCOMPARE(rækker(element<QListWidget>("moveBox")), QStringList{"Der er kun op til træk 6 i åbningsbogen."});
    mainform->saetAendret(false);  // the game counts as saved: its question is not what is tested here
    udfoer("aNytSpilHvid");
    spil("h2-h4");
    udfoer("aGetMoveForslag");
    QCOMPARE(rækker(element<QListWidget>("moveBox")), QStringList{"Åbningsbogen har ingen forslag."});
    mainform->saetAendret(false);  // the game counts as saved: its question is not what is tested here
    // A game started from a set-up position also gets the depth message, not the one saying the
    // book has no suggestions.
    udfoer("aOpstilSort");
    udfoer("aSpilSkak");
    udfoer("aGetMoveForslag");
    QCOMPARE(rækker(element<QListWidget>("moveBox")), QStringList{"Der er kun op til træk 6 i åbningsbogen."});
}

// besvarBesked records the next message box's text and alleDialogerBesvaret confirms it was
// answered. After e2-e4 e7-e5 Sg1-f3 the last move is White's second, so the white side opens on
// list hvid2 (tab index 1). Its edits are filled with the line and its book name.
void TstBog::indfoerIBog()
{
    start();
    QString besked;
    besvarBesked(&besked);
    udfoer("aInsertInBook");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der er ingen træk at indføre."));
    spil("e2-e4 e7-e5 Sg1-f3");
    udfoer("aInsertInBook");
    QCOMPARE(element<QTabWidget>("hovedbogen")->currentIndex(), 1);
    QCOMPARE(element<QTabWidget>("dataBogen")->currentIndex(), 1);
    QCOMPARE(element<QTabWidget>("hvidBog")->currentIndex(), 1);
    QCOMPARE(element<QLineEdit>("moveEditHvid")->text(), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"));
    QCOMPARE(element<QLineEdit>("navnEditHvid")->text(), QStringLiteral("Kongespringerspil"));
    besvarBesked(&besked);
    udfoer("aInsert");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Åbningen er allerede indført."));
    // The line was already present, so the book file is never written.
    QVERIFY(!QFile::exists(m_rod->fil("Skakbog/hvid2.txt")));
    // Played on to the other side's turn, whose edits are empty.
    spil("Sb8-c6");
    besvarBesked(&besked);
    udfoer("aInsert");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Der er ingen træk at indføre."));
}

// Eight half-moves end on Black's fourth move, so the black tab opens on sort4 (index 3). After
// insertion, the new line sits on an even row with its name after it. The list holds 19 pairs plus
// the new one, the file on disk equals the list row for row, and the main tab returns to the board
// page.
void TstBog::indfoerNytIFil()
{
    start();
    spil("e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-c4 Lf8-c5 a2-a3 a7-a6");
    udfoer("aInsertInBook");
    QCOMPARE(element<QTabWidget>("dataBogen")->currentIndex(), 2);
    QCOMPARE(element<QTabWidget>("sortBog")->currentIndex(), 3);
    QCOMPARE(element<QLineEdit>("moveEditSort")->text(),
             QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 3. Lf1-c4, Lf8-c5 4. a2-a3, a7-a6"));
    element<QLineEdit>("navnEditSort")->setText("Italiensk: Min variant");
    udfoer("aInsert");
    QListWidget* sort4 = mainform->bogListe(10);
    const int i = rækker(sort4).indexOf(element<QLineEdit>("moveEditSort")->text());
    QVERIFY(i >= 0 && i % 2 == 0);
    QCOMPARE(sort4->item(i + 1)->text(), QStringLiteral("Italiensk: Min variant"));
    QCOMPARE(sort4->count(), 2 * 19 + 2);
    QCOMPARE(TTekstfil::laesLinjer(m_rod->fil("Skakbog/sort4.txt")), rækker(sort4));
    QCOMPARE(element<QTabWidget>("hovedbogen")->currentIndex(), 0);
}

void TstBog::filMedMaerkeSkrivesMedMaerke()
{
    // The book file is written before the windows are made, so the list is read from it instead of
    // from the built-ins.
    m_rod = std::make_unique<TTestRod>();
    QDir(m_rod->sti()).mkpath("Skakbog");
    // The file starts with a leading mark and uses CRLF line ends; the rewrite must keep both.
    QVERIFY(platform::skrivAtomisk(m_rod->fil("Skakbog/hvid1.txt"), "\xef\xbb\xbf" "1. e2-e4\r\n\xc3\x85" "bent\r\n"));
    opretVinduer();
    QCOMPARE(rækker(mainform->bogListe(1)), (QStringList{"1. e2-e4", "Åbent"}));
    element<QLineEdit>("moveEditHvid")->setText("1. d2-d4");
    element<QLineEdit>("navnEditHvid")->setText("Lukket");
    // "1. d2-d4" shares only "1. " with the one pair, so it is inserted at row 0.
    QCOMPARE(mainform->indfoerIListe(mainform->bogListe(1)), 0);
    QFile f(m_rod->fil("Skakbog/hvid1.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("\xef\xbb\xbf" "1. d2-d4\r\nLukket\r\n1. e2-e4\r\n\xc3\x85" "bent\r\n"));
}

void TstBog::dobbeltklik_data()
{
    QTest::addColumn<int>("raekke");
    QTest::newRow("på trællinjen") << 0;
    QTest::newRow("på navnet") << 1;
}

void TstBog::dobbeltklik()
{
    QFETCH(int, raekke);
    start();
    QListWidget* sort2 = mainform->bogListe(8);
    // Row of the line, plus 0 for the line itself or 1 for its name; both rows must load the same
    // opening.
    const int i = rækker(sort2).indexOf("1. e2-e4, c7-c5 2. Sg1-f3, Sb8-c6") + raekke;
    sort2->setCurrentRow(i);
    // Emitting the signal runs the same slot a real double-click would.
    emit sort2->itemDoubleClicked(sort2->item(i));
    QCOMPARE(element<QLineEdit>("opningEdit")->text(), QStringLiteral("Siciliansk"));
    // The view stays from White's side even though the line comes from a black list.
    QCOMPARE(mainform->braet()->Synsvinkel(), hvid);
    QVERIFY(mainform->braet()->SpilLoaded());
    QCOMPARE(element<QTabWidget>("hovedbogen")->currentIndex(), 0);
    mainform->braet()->gotoSlutstilling();
    // At the end of the line, c6 (column 3, rank 6) holds Black's knight, and White's third move
    // is next.
    QCOMPARE(mainform->braet()->spildata().felt(3, 6).briktype, QChar(u'S'));
    QCOMPARE(mainform->braet()->spildata().moveCount, 3);
}

// The sort3 button loads that list into the memo. The save action is enabled only on the editor
// page (main tab 1, data tab 3). Saving writes the memo to sort3.txt, reloads list 9 and clears
// the memo's modified flag.
void TstBog::editorsiden()
{
    start();
    mainform->opdaterHandlinger();
    QVERIFY(!mainform->handling("aGem")->isEnabled());
    element<QPushButton>("sort3Knap")->click();
    // 41 pairs make 82 lines; a trailing newline would give 83 parts here.
    QCOMPARE(element<QPlainTextEdit>("moveMemo")->toPlainText().split(u'\n').size(), 82);
    QCOMPARE(element<QLabel>("sortLabel")->text(), QStringLiteral("Valgt 3"));
    QCOMPARE(element<QLabel>("hvidLabel")->text(), QString());
    element<QPlainTextEdit>("moveMemo")->appendPlainText("1. e2-e4, e7-e5 2. f2-f4, e5xf4 3. Sg1-f3, h7-h6\nKongegambit: Beckers forsvar");
    // Only on its own page.
    element<QTabWidget>("hovedbogen")->setCurrentIndex(0);
    mainform->opdaterHandlinger();
    QVERIFY(!mainform->handling("aGem")->isEnabled());
    element<QTabWidget>("hovedbogen")->setCurrentIndex(1);
    element<QTabWidget>("dataBogen")->setCurrentIndex(3);
    mainform->opdaterHandlinger();
    QVERIFY(mainform->handling("aGem")->isEnabled());
    QCOMPARE(mainform->handling("aGem")->shortcut(), QKeySequence("Ctrl+B"));
    mainform->handling("aGem")->trigger();
    const QStringList fil = TTekstfil::laesLinjer(m_rod->fil("Skakbog/sort3.txt"));
    // The appended line and name bring 82 lines up to 84.
    QCOMPARE(fil.size(), 84);
    QCOMPARE(fil.last(), QStringLiteral("Kongegambit: Beckers forsvar"));
    QCOMPARE(mainform->bogListe(9)->count(), 84);
    QCOMPARE(element<QTabWidget>("skakBogen")->currentIndex(), 0);
    QVERIFY(!element<QPlainTextEdit>("moveMemo")->document()->isModified());
}

RUNDBORDET_TEST_MAIN(TstBog)
#include "tst_bog.moc"
