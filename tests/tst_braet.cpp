/*
 * Tests the board widget TMusElement alone, driven through a TFalskVaert host that records what
 * the board reports. It checks square rectangles, colours and hit testing from both viewpoints,
 * the start position and its piece image indices, which property setters trigger a repaint, and
 * the texts the board sends to the host. It also checks pixels of the grabbed board image. init
 * builds a new host and board for every test, and cleanup destroys the board before its host.
 * Paint events are counted by an event filter installed on the board.
 */
#include "hjaelp.h"

#include "falskvaert.h"
#include "braetvisning/tmuselement.h"
#include "vinduer/tapplikation.h"
#include "vinduer/tbilledliste.h"

#include <QImage>
#include <functional>
#include <QMenu>
#include <QPainter>

// Registers TSynsvinkel so it can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(TSynsvinkel)

namespace {

// Counts the paint events a widget receives.
class TMalingstaeller : public QObject
{
public:
    int antal = 0;
    // Returns false, so the widget still gets and handles every event it counts.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++antal;
        return false;
    }
};

// The name of the square under a pixel, or "-" when findFelt finds none, as on the frame.
QString feltPaa(const TMusElement& b, int px, int py)
{
    int x = 0, y = 0;
    if (!b.findFelt(px, py, x, y))
        return QStringLiteral("-");
    return TSpildata::feltnavnFor(x, y);
}

QRgb rgb(TColor c)
{
    // Turns a TColor into the RGB value the board paints with, for comparing pixels.
    return TGrundElement::farve(c).rgb();
}

} // namespace

class TstBraet : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFalskVaert> m_vaert;
    std::unique_ptr<TMusElement> m_braet;

private slots:
    void init();
    void cleanup();
    void hverAendringTegnesIgen();

    void feltIndeksOgNavne();
    void konstruktionensStandarder();
    void rektanglerOgFarver_data();
    void rektanglerOgFarver();
    void traefning_data();
    void traefning();
    void traefningFoelgerSynsvinklen();
    void rammebogstaver();
    void bogstavTilKolonne();
    void brikBilledIndex();
    void egenskaberMalerKunVedAendring();
    void startopstillingFraBeggeSider_data();
    void startopstillingFraBeggeSider();
    void vendSpilToGange();
    void etiketter();
    void kommentarFokus();
    void tegnetBraet_data();
    void tegnetBraet();
    void loeftetBrikVisesDaempet();
};

void TstBraet::init()
{
    m_vaert = std::make_unique<TFalskVaert>();
    m_braet = std::make_unique<TMusElement>(nullptr, m_vaert.get());
}

void TstBraet::cleanup()
{
    // The board was built with a pointer to the host, so it goes first.
    m_braet.reset();
    m_vaert.reset();
}

void TstBraet::hverAendringTegnesIgen()
{
    // Every way the game changes reaches the screen: a jump to the start or
    // the end, a step, a new game, a game read.
    m_braet->StartOpstillingen(hvid);
    m_braet->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_braet.get()));
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5 Sg1-f3"));
    TMalingstaeller maler;
    m_braet->installEventFilter(&maler);
    // The filter is installed only after the board is first shown, so each change must add at
    // least one paint of its own.
    const QList<std::function<void()>> aendringer = {
        [&] { m_braet->gotoStartstilling(); },
        [&] { m_braet->gotoSlutstilling(); },
        [&] { m_braet->goBack(); },
        [&] { m_braet->reDo(); },
        [&] { m_braet->gotoMove(1); },
        [&] { m_braet->readGame({QStringLiteral("1. d2-d4")}); },
        [&] { m_braet->reDo(); },
    };
    for (int i = 0; i < aendringer.size(); ++i) {
        // Lets paints still pending from the previous change arrive before the count is read.
        QTest::qWait(20);
        const int foer = maler.antal;
        aendringer[i]();
        // QTRY waits for the paint to arrive; the message names the failing change by its index.
        QTRY_VERIFY2(maler.antal > foer, qPrintable(QString::number(i)));
    }
    m_braet->removeEventFilter(&maler);
}

void TstBraet::feltIndeksOgNavne()
{
    // feltIndex(x, y) is (x-1)*8 + (y-1) for column x and rank y. For example, (2, 3) gives 8 + 2
    // = 10, which is named b3.
    QCOMPARE(feltIndex(2, 3), 10);
    QCOMPARE(feltIndex(1, 1), 0);
    QCOMPARE(feltIndex(1, 8), 7);
    QCOMPARE(feltIndex(2, 1), 8);
    QCOMPARE(feltIndex(8, 8), 63);
    m_braet->StartOpstillingen(hvid);
    const TskakF& f = m_braet->spildata().skakF;
    QCOMPARE(f[10].feltnavn, QStringLiteral("b3"));
    QCOMPARE(f[0].feltnavn, QStringLiteral("a1"));
    QCOMPARE(f[7].feltnavn, QStringLiteral("a8"));
    QCOMPARE(f[63].feltnavn, QStringLiteral("h8"));
}

void TstBraet::konstruktionensStandarder()
{
    const TMusElement& b = *m_braet;
    // 25-pixel squares: eight of them make 200, and a 25-pixel frame on each side makes 250.
    QCOMPARE(b.geometry(), QRect(2, 2, 250, 250));
    QCOMPARE(b.objectName(), QStringLiteral("skak"));
    QCOMPARE(b.FeltDim(), 25);
    QCOMPARE(b.FeltfarveHvid(), TColor(0xFFFFFF));
    QCOMPARE(b.FeltfarveSort(), TColor(0xF0CAA6));
    QCOMPARE(b.RammeFarve(), TColor(0xFFFFFF));
    QCOMPARE(b.RammekantFarve(), TColor(0x78B4C8));
    QCOMPARE(b.Tekstfarve(), TColor(0));
    QCOMPARE(b.Synsvinkel(), hvid);
    QVERIFY(b.StoreBogstaver());
    QVERIFY(!b.SpilLoaded());
    QCOMPARE(b.Briklist(), &m_vaert->brikker);
    const TSpildata& d = b.spildata();
    QCOMPARE(d.moveCount, 1);
    QCOMPARE(d.tur, hvid);
    QCOMPARE(d.moveHvid.size(), 1);
    QCOMPARE(d.moveSort.size(), 1);
    // Start letters, colours and square names are there from the start, so a
    // position put on a new board writes its half-moves with names.
    QCOMPARE(d.felt(5, 1).briktype, QChar(u'K'));
    QCOMPARE(d.felt(4, 8).briktype, QChar(u'D'));
    QCOMPARE(d.felt(4, 8).brikfarve, sort);
    QCOMPARE(d.felt(5, 4).brikfarve, ingen);
    QCOMPARE(d.felt(5, 4).feltnavn, QStringLiteral("e4"));
    QCOMPARE(d.felt(1, 1).feltnavn, QStringLiteral("a1"));
}

void TstBraet::rektanglerOgFarver_data()
{
    QTest::addColumn<TSynsvinkel>("synsvinkel");
    QTest::addColumn<QString>("felt");
    QTest::addColumn<QRect>("rekt");
    QTest::addColumn<bool>("lyst");
    // From White, square (x, y) starts at (25*x, 25*(9-y)), so e4 (5, 4) starts at (125, 125).
    // From Black it starts at (25*(9-x), 25*y), so e4 starts at (100, 100). A square is light when
    // x+y is odd: e4 gives 9 and is light, a1 gives 2 and is dark.
    QTest::newRow("e4 hvid") << hvid << "e4" << QRect(QPoint(125, 125), QPoint(149, 149)) << true;
    QTest::newRow("e4 sort") << sort << "e4" << QRect(QPoint(100, 100), QPoint(124, 124)) << true;
    QTest::newRow("a8 hvid") << hvid << "a8" << QRect(25, 25, 25, 25) << true;
    QTest::newRow("h1 hvid") << hvid << "h1" << QRect(200, 200, 25, 25) << true;
    QTest::newRow("a1 hvid") << hvid << "a1" << QRect(25, 200, 25, 25) << false;
    QTest::newRow("h8 hvid") << hvid << "h8" << QRect(200, 25, 25, 25) << false;
    QTest::newRow("h1 sort") << sort << "h1" << QRect(25, 25, 25, 25) << true;
    QTest::newRow("a1 sort") << sort << "a1" << QRect(200, 25, 25, 25) << false;
    QTest::newRow("a8 sort") << sort << "a8" << QRect(200, 200, 25, 25) << true;
    QTest::newRow("d5 sort") << sort << "d5" << QRect(125, 125, 25, 25) << true;
}

void TstBraet::rektanglerOgFarver()
{
    QFETCH(TSynsvinkel, synsvinkel);
    QFETCH(QString, felt);
    QFETCH(QRect, rekt);
    QFETCH(bool, lyst);
    m_braet->StartOpstillingen(synsvinkel);
    const int x = TSpildata::bogstavTilKolonne(felt.at(0));
    const int y = felt.at(1).digitValue();
    QCOMPARE(m_braet->feltRekt(x, y), rekt);
    QCOMPARE(m_braet->feltFarve(x, y), lyst ? m_braet->FeltfarveHvid() : m_braet->FeltfarveSort());
    // A position file records the same rectangle and colour.
    const opstillingsfil::TFeltgrafik g = m_braet->feltgrafik();
    const opstillingsfil::TRekt& r = g.R[size_t(feltIndex(x, y))];
    // The file's rectangle has its right and bottom edges exclusive. For e4 from White, Right 150
    // becomes QRect's inclusive 149.
    QCOMPARE(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)), rekt);
    QCOMPARE(g.farve[size_t(feltIndex(x, y))], m_braet->feltFarve(x, y));
}

void TstBraet::traefning_data()
{
    QTest::addColumn<TSynsvinkel>("synsvinkel");
    QTest::addColumn<QPoint>("punkt");
    QTest::addColumn<QString>("felt");
    // The frame takes pixels 0 to 24 and 225 to 249. Seen from White, h1 ends at pixel 224, so
    // (224, 224) still hits it and (225, 224) does not.
    QTest::newRow("25,25 hvid") << hvid << QPoint(25, 25) << "a8";
    QTest::newRow("25,25 sort") << sort << QPoint(25, 25) << "h1";
    QTest::newRow("249,249 ramme") << hvid << QPoint(249, 249) << "-";
    QTest::newRow("24,100 venstre ramme") << hvid << QPoint(24, 100) << "-";
    QTest::newRow("224,224 sidste pixel") << hvid << QPoint(224, 224) << "h1";
    QTest::newRow("225,224 lige udenfor") << hvid << QPoint(225, 224) << "-";
    QTest::newRow("e4 kant hvid") << hvid << QPoint(125, 149) << "e4";
    // From Black, e4 covers 100..124 on both axes, so (124, 100) is its top-right pixel.
    QTest::newRow("e4 kant sort") << sort << QPoint(124, 100) << "e4";
    QTest::newRow("midt sort") << sort << QPoint(130, 130) << "d5";
}

void TstBraet::traefning()
{
    QFETCH(TSynsvinkel, synsvinkel);
    QFETCH(QPoint, punkt);
    QFETCH(QString, felt);
    m_braet->StartOpstillingen(synsvinkel);
    QCOMPARE(feltPaa(*m_braet, punkt.x(), punkt.y()), felt);
}

void TstBraet::traefningFoelgerSynsvinklen()
{
    // The hit test and the painting share one geometry: a turned board is
    // hit as it is drawn, painted yet or not; the frame is no square.
    m_braet->StartOpstillingen(hvid);
    QCOMPARE(feltPaa(*m_braet, 25, 25), QStringLiteral("a8"));
    // Only the viewpoint changes; no new start position and no paint, yet hits already follow the
    // turned board.
    m_braet->setSynsvinkel(sort);
    QCOMPARE(feltPaa(*m_braet, 25, 25), QStringLiteral("h1"));
    QCOMPARE(feltPaa(*m_braet, 24, 130), QStringLiteral("-"));
    QCOMPARE(feltPaa(*m_braet, 225, 130), QStringLiteral("-"));
}

void TstBraet::rammebogstaver()
{
    QString store, smaa;
    // Columns 1 to 8 give letters whose case follows StoreBogstaver; 0 and 9 give a space.
    for (int n = 1; n <= 8; ++n)
        store += m_braet->kolonneBogstav(n);
    m_braet->setStoreBogstaver(false);
    for (int n = 1; n <= 8; ++n)
        smaa += m_braet->kolonneBogstav(n);
    QCOMPARE(store, QStringLiteral("ABCDEFGH"));
    QCOMPARE(smaa, QStringLiteral("abcdefgh"));
    QCOMPARE(m_braet->kolonneBogstav(0), QChar(u' '));
    QCOMPARE(m_braet->kolonneBogstav(9), QChar(u' '));
}

void TstBraet::bogstavTilKolonne()
{
    QCOMPARE(TSpildata::bogstavTilKolonne(u'a'), 1);
    QCOMPARE(TSpildata::bogstavTilKolonne(u'h'), 8);
    // Only lower-case a to h map to a column; anything else gives 0.
    QCOMPARE(TSpildata::bogstavTilKolonne(u'E'), 0);
    QCOMPARE(TSpildata::bogstavTilKolonne(u'i'), 0);
    QCOMPARE(TSpildata::bogstavTilKolonne(u'1'), 0);
}

void TstBraet::brikBilledIndex()
{
    m_braet->StartOpstillingen(hvid);
    const TSpildata& d = m_braet->spildata();
    // White pieces are 0 to 5 in the order B, D, K, L, S, T, and Black's are 6 to 11 in the same
    // order. So the black king is 6 + 2 = 8 and the black rook 6 + 5 = 11.
    QCOMPARE(d.brikBilledIndex(1, 2), 0);   // white pawn
    QCOMPARE(d.brikBilledIndex(4, 1), 1);   // white queen
    QCOMPARE(d.brikBilledIndex(5, 1), 2);   // white king
    QCOMPARE(d.brikBilledIndex(3, 1), 3);   // white bishop
    QCOMPARE(d.brikBilledIndex(2, 1), 4);   // white knight
    QCOMPARE(d.brikBilledIndex(8, 1), 5);   // white rook
    QCOMPARE(d.brikBilledIndex(1, 7), 6);   // black pawn
    QCOMPARE(d.brikBilledIndex(5, 8), 8);   // black king
    QCOMPARE(d.brikBilledIndex(8, 8), 11);  // black rook
    QCOMPARE(d.brikBilledIndex(5, 4), -1);  // empty
}

void TstBraet::egenskaberMalerKunVedAendring()
{
    QWidget vindue;
    vindue.resize(300, 300);
    m_braet->setParent(&vindue);
    m_braet->StartOpstillingen(hvid);
    vindue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vindue));
    // Lets the first paints of the new window pass before counting starts.
    QTest::qWait(50);
    TMalingstaeller taeller;
    m_braet->installEventFilter(&taeller);

    // Resets the count, runs the setter and waits 50 ms for any paint it causes.
    const auto maalinger = [&](auto saet) {
        taeller.antal = 0;
        saet();
        QTest::qWait(50);
        return taeller.antal;
    };
    QCOMPARE(maalinger([&] { m_braet->setFeltfarveHvid(m_braet->FeltfarveHvid()); }), 0);
    QCOMPARE(maalinger([&] { m_braet->setRammeFarve(m_braet->RammeFarve()); }), 0);
    QCOMPARE(maalinger([&] { m_braet->setStoreBogstaver(true); }), 0);
    QCOMPARE(maalinger([&] { m_braet->setSynsvinkel(hvid); }), 0);
    // SpilLoaded goes from false to true here, but it is not drawn, so no paint is expected.
    QCOMPARE(maalinger([&] { m_braet->setSpilLoaded(true); }), 0);
    QVERIFY(maalinger([&] { m_braet->setFeltfarveHvid(0xF0FBFF); }) > 0);
    QVERIFY(maalinger([&] { m_braet->setStoreBogstaver(false); }) > 0);
    QVERIFY(maalinger([&] { m_braet->setTekstfarve(0x0C0C0C); }) > 0);
    m_braet->removeEventFilter(&taeller);
    m_braet->setParent(nullptr);
}

void TstBraet::startopstillingFraBeggeSider_data()
{
    QTest::addColumn<TSynsvinkel>("side");
    QTest::addColumn<QString>("oeverstTilVenstre");
    QTest::newRow("hvid") << hvid << "a8";
    QTest::newRow("sort") << sort << "h1";
}

void TstBraet::startopstillingFraBeggeSider()
{
    QFETCH(TSynsvinkel, side);
    QFETCH(QString, oeverstTilVenstre);
    // Set first, so the check below shows that StartOpstillingen clears it.
    m_braet->setSpilLoaded(true);
    m_braet->StartOpstillingen(side);
    const TSpildata& d = m_braet->spildata();
    QCOMPARE(m_braet->Synsvinkel(), side);
    QCOMPARE(feltPaa(*m_braet, 30, 30), oeverstTilVenstre);
    QCOMPARE(m_vaert->tur, QStringLiteral("1. Hvids tur"));
    QCOMPARE(d.tur, hvid);
    QVERIFY(!m_braet->SpilLoaded());
    QCOMPARE(m_braet->PopUpMenu(), &m_vaert->menu);
    // Pieces by column a to h on ranks 1 and 8, with pawns on ranks 2 and 7. White holds ranks 1
    // and 2 and Black holds ranks 7 and 8, and no piece counts as moved.
    const QString bagraekke = QStringLiteral("TSLDKLST");
    for (int x = 1; x <= 8; ++x) {
        for (int y = 1; y <= 8; ++y) {
            const skakfelter& f = d.felt(x, y);
            QVERIFY(!f.flyttet);
            QChar type = u' ';
            TSynsvinkel farve = ingen;
            if (y == 1 || y == 8)
                type = bagraekke.at(x - 1);
            else if (y == 2 || y == 7)
                type = u'B';
            if (y <= 2)
                farve = hvid;
            else if (y >= 7)
                farve = sort;
            QCOMPARE(f.briktype, type);
            QCOMPARE(f.brikfarve, farve);
        }
    }
}

void TstBraet::vendSpilToGange()
{
    m_braet->StartOpstillingen(hvid);
    QVERIFY(spilTraek(*m_braet, "e2-e4"));
    // A copy of the squares, taken before the two turns.
    const TskakF foer = m_braet->spildata().skakF;
    m_braet->vendSpil();
    QCOMPARE(m_braet->Synsvinkel(), sort);
    QCOMPARE(feltPaa(*m_braet, 30, 30), QStringLiteral("h1"));
    m_braet->vendSpil();
    QCOMPARE(m_braet->Synsvinkel(), hvid);
    const TskakF efter = m_braet->spildata().skakF;
    // The squares are kept by column and rank, not by screen place, so turning twice leaves every
    // piece, colour and moved flag as it was.
    for (int i = 0; i < 64; ++i) {
        QCOMPARE(efter[size_t(i)].briktype, foer[size_t(i)].briktype);
        QCOMPARE(efter[size_t(i)].brikfarve, foer[size_t(i)].brikfarve);
        QCOMPARE(efter[size_t(i)].flyttet, foer[size_t(i)].flyttet);
    }
}

void TstBraet::etiketter()
{
    // With no text, the host gets the placing label for the piece letter. A space or an unknown
    // letter gives an empty label, and any given text is shown instead of a label.
    m_braet->visBrikInfo(QString(), u'K');
    QCOMPARE(m_vaert->brik, QStringLiteral("Placer konge"));
    const QList<QPair<char16_t, const char*>> tekster = {
        {u'B', "Placer bonde"}, {u'D', "Placer dronning"}, {u'L', "Placer løber"},
        {u'S', "Placer springer"}, {u'T', "Placer tårn"}, {u' ', ""}, {u'X', ""},
    };
    for (const auto& [type, tekst] : tekster) {
        m_braet->visBrikInfo(QString(), QChar(type));
        QCOMPARE(m_vaert->brik, QString::fromUtf8(tekst));
    }
    m_braet->visBrikInfo(QStringLiteral("Ulovligt træk!"), u'K');
    QCOMPARE(m_vaert->brik, QStringLiteral("Ulovligt træk!"));
}

void TstBraet::kommentarFokus()
{
    // visTurInfo asks the host for focus only when the host wants it, and still reports whose turn
    // it is.
    m_vaert->fokusOenskes = false;
    m_braet->visTurInfo();
    QCOMPARE(m_vaert->fokuseret, 0);
    m_vaert->fokusOenskes = true;
    m_braet->visTurInfo();
    QCOMPARE(m_vaert->fokuseret, 1);
    QCOMPARE(m_vaert->tur, QStringLiteral("1. Hvids tur"));
}

void TstBraet::tegnetBraet_data()
{
    QTest::addColumn<TSynsvinkel>("side");
    QTest::newRow("hvid") << hvid;
    QTest::newRow("sort") << sort;
}

void TstBraet::tegnetBraet()
{
    QFETCH(TSynsvinkel, side);
    m_braet->StartOpstillingen(side);
    // grab renders the board without showing it.
    const QImage billede = m_braet->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(billede.size(), QSize(250, 250));

    // The frame's outer edge.
    QCOMPARE(billede.pixel(1, 125), rgb(0x78B4C8));
    QCOMPARE(billede.pixel(125, 1), rgb(0x78B4C8));
    QCOMPARE(billede.pixel(248, 125), rgb(0x78B4C8));

    const auto midt = [&](const char* navn) {
        return m_braet->feltRekt(TSpildata::bogstavTilKolonne(QLatin1Char(navn[0])), navn[1] - '0').center();
    };
    const auto ensfarvet = [&](QPoint c, QRgb farve) {
        // ±11 pixels around the centre stays one pixel inside the square. For e4 from White the
        // centre is (137, 137), so the check covers 126..148 within 125..149.
        for (int dx = -11; dx <= 11; ++dx)
            for (int dy = -11; dy <= 11; ++dy)
                if (billede.pixel(c.x() + dx, c.y() + dy) != farve)
                    return false;
        return true;
    };
    // Empty squares: e4 light, d4 dark, one colour edge to edge.
    QVERIFY(ensfarvet(midt("e4"), rgb(0xFFFFFF)));
    QVERIFY(ensfarvet(midt("d4"), rgb(0xF0CAA6)));
    // A white pawn stands on the light square e2: its outline shows.
    int omrids = 0;
    const QPoint e2 = midt("e2");
    // ±12 covers the whole 25-pixel square, and a pawn outline needs more than 20 dark pixels.
    for (int dx = -12; dx <= 12; ++dx)
        for (int dy = -12; dy <= 12; ++dy)
            if (qGray(billede.pixel(e2.x() + dx, e2.y() + dy)) < 128)
                ++omrids;
    QVERIFY2(omrids > 20, qPrintable(QString::number(omrids)));

    // The rank numbers stand on the left; the top one is "8" seen from
    // White and "1" seen from Black, so White's top label equals Black's
    // bottom label.
    const QImage venstre = billede.copy(0, 25, 24, 200);
    int tekstpixels = 0;
    for (int x = 0; x < venstre.width(); ++x)
        for (int y = 0; y < venstre.height(); ++y)
            if (qGray(venstre.pixel(x, y)) < 100)
                ++tekstpixels;
    QVERIFY(tekstpixels > 40);
    // The right-hand frame holds no numbers.
    for (int x = 229; x < 246; ++x)
        for (int y = 30; y < 220; ++y)
            QCOMPARE(billede.pixel(x, y), rgb(0xFFFFFF));

    TMusElement modsat(nullptr, m_vaert.get());
    modsat.StartOpstillingen(side == hvid ? sort : hvid);
    const QImage andet = modsat.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Rows 29 to 45 lie beside the top row of squares, and 29 + 7*25 is the same place beside the
    // bottom row. The top digit of one side is the bottom digit of the other, while the two top
    // digits differ.
    QCOMPARE(billede.copy(0, 29, 24, 17), andet.copy(0, 29 + 7 * 25, 24, 17));
    QVERIFY(billede.copy(0, 29, 24, 17) != andet.copy(0, 29, 24, 17));
}

void TstBraet::loeftetBrikVisesDaempet()
{
    m_braet->StartOpstillingen(hvid);
    const QImage foer = m_braet->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Lifts the pawn from e2 for drawing only: the square still holds it, but the board shows it
    // hidden.
    m_braet->tegnFelt(5, 2);
    QVERIFY(m_braet->brikSkjult(5, 2));
    QCOMPARE(m_braet->spildata().felt(5, 2).briktype, QChar(u'B'));
    const QImage billede = m_braet->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // e2 shows its pawn, paler, while the pawn is in the air: neither the
    // empty light square nor the pawn as it stands.
    const QRect e2(126, 176, 23, 23);
    bool brik = false;
    for (int x = e2.left(); x <= e2.right(); ++x)
        for (int y = e2.top(); y <= e2.bottom(); ++y)
            brik = brik || billede.pixel(x, y) != rgb(0xFFFFFF);
    QVERIFY(brik);
    QVERIFY(billede.copy(e2) != foer.copy(e2));
    m_braet->tegnBrik(5, 2);
    QVERIFY(!m_braet->brikSkjult(5, 2));
    // Putting the pawn back restores the square exactly as it was drawn before.
    QCOMPARE(m_braet->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(e2), foer.copy(e2));
}

RUNDBORDET_TEST_MAIN(TstBraet)
#include "tst_braet.moc"
