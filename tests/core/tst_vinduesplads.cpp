// Where the windows go on screens of every size and scale: a 1920×1200
// screen with a 30-pixel panel at 1, 1.5 and 2, a small laptop screen and a
// second screen to the right of the first.
#include "kernehjaelp.h"

#include "platform/vinduesplads.h"

namespace {

// The available area of a screen of `bredde`×`hoejde` physical pixels at
// `skala`, with a panel of 30 physical pixels at the top, in logical pixels.
QRect skaerm(int bredde, int hoejde, double skala, int venstre = 0)
{
    return QRect(venstre, int(30 / skala), int(bredde / skala), int((hoejde - 30) / skala));
}

// The frame the window manager puts round the client.
const QSize ramme(16, 39);

} // namespace

class TstVinduesplads : public QObject
{
    Q_OBJECT

private slots:
    void passInd_data();
    void passInd();
    void mindste_data();
    void mindste();
    void centreret_data();
    void centreret();
};

void TstVinduesplads::passInd_data()
{
    QTest::addColumn<QRect>("oensket");
    QTest::addColumn<QRect>("tilgaengelig");
    QTest::addColumn<QRect>("forventet");
    // The standard window, stored at 200,200 on a screen it fits on: as it is.
    const QRect standard(200, 200, 1060 + 16, 730 + 39);
    QTest::newRow("skala 1") << standard << skaerm(1920, 1200, 1) << standard;
    // At 1.5 the area is 1280×780 from y 20: the window fits, and moves up.
    QTest::newRow("skala 1,5") << standard << skaerm(1920, 1200, 1.5) << QRect(200, 31, 1076, 769);
    // At 2 the area is 960×585: as large as the area, at its top left.
    QTest::newRow("skala 2") << standard << skaerm(1920, 1200, 2) << QRect(0, 15, 960, 585);
    // A window grown on a screen at 1, opened at 1.5: no larger than the area.
    QTest::newRow("stor fra skala 1 ved 1,5") << QRect(10, 10, 1900, 1150) << skaerm(1920, 1200, 1.5)
                                              << QRect(0, 20, 1280, 780);
    // Off the screen to the left, above, to the right and below: moved in.
    QTest::newRow("til venstre") << QRect(-500, 100, 1076, 769) << skaerm(1920, 1200, 1) << QRect(0, 100, 1076, 769);
    QTest::newRow("over skærmen") << QRect(100, -300, 1076, 769) << skaerm(1920, 1200, 1) << QRect(100, 30, 1076, 769);
    QTest::newRow("til højre") << QRect(1800, 100, 1076, 769) << skaerm(1920, 1200, 1) << QRect(844, 100, 1076, 769);
    QTest::newRow("under skærmen") << QRect(100, 1100, 1076, 769) << skaerm(1920, 1200, 1) << QRect(100, 431, 1076, 769);
    // A small laptop screen, 1366×768.
    QTest::newRow("1366x768") << standard << skaerm(1366, 768, 1) << QRect(200, 30, 1076, 738);
    // The second screen begins where the first ends.
    QTest::newRow("anden skærm") << QRect(1000, 200, 1076, 769) << skaerm(1920, 1200, 1, 1920)
                                 << QRect(1920, 200, 1076, 769);
    // No screen known (none attached yet): left as wished.
    QTest::newRow("ingen skærm") << standard << QRect() << standard;
}

void TstVinduesplads::passInd()
{
    QFETCH(QRect, oensket);
    QFETCH(QRect, tilgaengelig);
    QFETCH(QRect, forventet);
    const QRect r = platform::passIndPaaSkaerm(oensket, tilgaengelig);
    QCOMPARE(r, forventet);
    if (!tilgaengelig.isEmpty())
        QVERIFY(tilgaengelig.contains(r));
}

void TstVinduesplads::mindste_data()
{
    QTest::addColumn<QRect>("tilgaengelig");
    QTest::addColumn<QSize>("forventet");
    const QSize egen(1060, 730);
    QTest::newRow("skala 1") << skaerm(1920, 1200, 1) << egen;
    QTest::newRow("skala 1,5") << skaerm(1920, 1200, 1.5) << egen;
    // At 2 neither the width nor the height fits: both shrink to the area.
    QTest::newRow("skala 2") << skaerm(1920, 1200, 2) << QSize(960 - 16, 585 - 39);
    QTest::newRow("1366x768") << skaerm(1366, 768, 1) << QSize(1060, 738 - 39);
    QTest::newRow("ingen skærm") << QRect() << egen;
}

void TstVinduesplads::mindste()
{
    QFETCH(QRect, tilgaengelig);
    QFETCH(QSize, forventet);
    QCOMPARE(platform::mindsteStoerrelse(QSize(1060, 730), ramme, tilgaengelig), forventet);
}

void TstVinduesplads::centreret_data()
{
    QTest::addColumn<QRect>("hoved");
    QTest::addColumn<QRect>("tilgaengelig");
    QTest::addColumn<QRect>("forventet");
    const QSize info(806, 500);
    // Over the middle of the main window.
    QTest::newRow("midt over") << QRect(200, 200, 1076, 769) << skaerm(1920, 1200, 1)
                               << QRect(335, 335, 806, 500);
    // The main window at the screen's top left: the information window
    // stays inside the screen, title bar and all.
    QTest::newRow("ved kanten") << QRect(0, 15, 960, 585) << skaerm(1920, 1200, 2) << QRect(77, 58, 806, 500);
    // Larger than the area: the area.
    QTest::newRow("skala 2, lille skærm") << QRect(0, 15, 683, 369) << skaerm(1366, 768, 2)
                                          << QRect(0, 15, 683, 369);
}

void TstVinduesplads::centreret()
{
    QFETCH(QRect, hoved);
    QFETCH(QRect, tilgaengelig);
    QFETCH(QRect, forventet);
    const QRect r = platform::centreretPaa(QSize(806, 500), hoved, tilgaengelig);
    QCOMPARE(r, forventet);
    QVERIFY(tilgaengelig.contains(r));
}

RUNDBORDET_KERNETEST_MAIN(TstVinduesplads)
#include "tst_vinduesplads.moc"
