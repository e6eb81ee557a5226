// Moves made with real clicks on the board: lift, drop, notation, history,
// captured pieces, check, mate and the special moves.
#include "hjaelp.h"

#include "braetvisning/tmuselement.h"
#include "board/fen.h"
#include "falskvaert.h"
#include "vinduer/tapplikation.h"

#include <QRegularExpression>

namespace {

const skakmoves& sidste(const TMusElement& b)
{
    const TSpildata& d = b.spildata();
    // The side that just moved is the one not to move now.
    if (d.tur == sort)
        return d.moveHvid[d.moveCount];
    return d.moveSort[d.moveCount - 1];
}

} // namespace

class TstTraek : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFalskVaert> m_vaert;
    std::unique_ptr<TMusElement> m_braet;

private slots:
    void init();
    void cleanup();

    void loeftOgSlip();
    void historikVokser();
    void notation_data();
    void notation();
    void enPassant();
    void enPassantKunStraks();
    void forvandling();
    void rokade();
    void slaaedeBrikker();
    void matLaaserBraettet();
    void afvistSlip_data();
    void afvistSlip();
    void laasteTilstande();
    void andenEgenBrikLoeftes();
    void loeftetBrikVisesDaempet();
    void loeftKlipperHistorikken();
    void rokadeDerGiverSkak();
    void passantDerAfdaekkerSkak();
};

void TstTraek::init()
{
    m_vaert = std::make_unique<TFalskVaert>();
    m_braet = std::make_unique<TMusElement>(nullptr, m_vaert.get());
    m_braet->StartOpstillingen(hvid);
}

void TstTraek::cleanup()
{
    m_braet.reset();
    m_vaert.reset();
}

void TstTraek::loeftOgSlip()
{
    int loeft = 0;
    connect(m_braet.get(), &TMusElement::OnPlaceretBrik, [&] { ++loeft; });
    klikFelt(*m_braet, "e2");
    QCOMPARE(loeft, 1);
    QVERIFY(m_braet->brikLoeftet());
    QCOMPARE(m_vaert->brik, QStringLiteral("Placer bonde"));
    QCOMPARE(m_braet->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(m_braet->brikSkjult(5, 2));
    klikFelt(*m_braet, "e4");
    QVERIFY(!m_braet->brikLoeftet());
    QCOMPARE(m_braet->cursor().shape(), Qt::ArrowCursor);

    const TSpildata& d = m_braet->spildata();
    const skakmoves& e = d.moveHvid[1];
    QCOMPARE(e.notation, QStringLiteral("e2-e4"));
    QCOMPARE(e.brik, QChar(u'B'));
    QCOMPARE(QPoint(e.fraX, e.fraY), QPoint(5, 2));
    QCOMPARE(QPoint(e.tilX, e.tilY), QPoint(5, 4));
    QCOMPARE(e.briktype, QChar(u'B'));
    QCOMPARE(e.briktypeSlaaet, QChar(u' '));
    QCOMPARE(e.action, QString());
    QCOMPARE(m_vaert->brik, QStringLiteral("Vælg brik"));
    QCOMPARE(m_vaert->tur, QStringLiteral("1. Sorts tur"));
    QCOMPARE(d.tur, sort);
    QCOMPARE(d.moveCount, 1);
    QCOMPARE(d.felt(5, 4).briktype, QChar(u'B'));
    QCOMPARE(d.felt(5, 2).briktype, QChar(u' '));
    QVERIFY(!m_braet->brikSkjult(5, 2));

    // A click on the opponent's piece lifts nothing.
    klikFelt(*m_braet, "e4");
    QVERIFY(!m_braet->brikLoeftet());
    QCOMPARE(loeft, 1);
}

void TstTraek::historikVokser()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5"));
    const TSpildata& d = m_braet->spildata();
    QCOMPARE(d.moveCount, 2);
    QCOMPARE(d.tur, hvid);
    QCOMPARE(m_vaert->tur, QStringLiteral("2. Hvids tur"));
    QVERIFY(spilTraek(*m_braet, "Sg1-f3 Sb8-c6 Lf1-c4 Lf8-c5 d2-d3 d7-d6 Lc1-g5 Lc8-g4 Sb1-c3 Sg8-f6 Dd1-d2 "
                                "Dd8-d7 a2-a3 a7-a6 h2-h3 h7-h6 Lg5-h4 Lg4-h5 b2-b4 b7-b5 Lc4-b3 Lc5-b6"));
    QCOMPARE(d.moveCount, 13);
    QCOMPARE(d.moveHvid.size(), 13);
    QCOMPARE(d.moveSort.size(), 13);
    // Lifting a piece is no half-move: the history stays.
    klikFelt(*m_braet, "a3");
    QCOMPARE(d.moveHvid.size(), 13);
    QCOMPARE(d.moveSort.size(), 13);
}

void TstTraek::notation_data()
{
    QTest::addColumn<QString>("traek");
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("etiket");
    QTest::newRow("springer") << "Sg1-f3" << "Sg1-f3" << "Vælg brik";
    QTest::newRow("bonde slår") << "e2-e4 d7-d5 e4xd5" << "e4xd5" << "Vælg brik";
    QTest::newRow("løber slår med skak") << "e2-e4 d7-d5 Lf1-b5 c7-c6 Lb5xc6" << "Lb5xc6+" << "Vælg brik";
    QTest::newRow("skak") << "e2-e4 f7-f6 Dd1-h5" << "Dd1-h5+" << "Vælg brik";
    QTest::newRow("en passant med skak") << "e2-e4 e7-e6 e4-e5 Ke8-e7 h2-h3 d7-d5 e5xd6" << "e5xd6+ ep" << "Vælg brik";
    QTest::newRow("skolemat") << "e2-e4 e7-e5 Lf1-c4 Sb8-c6 Dd1-h5 Sg8-f6 Dh5xf7" << "Dh5xf7++" << "Sort er sat mat!";
    QTest::newRow("narremat") << "f2-f3 e7-e5 g2-g4 Dd8-h4" << "Dd8-h4++" << "Hvid er sat mat!";
}

void TstTraek::notation()
{
    QFETCH(QString, traek);
    QFETCH(QString, notation);
    QFETCH(QString, etiket);
    QVERIFY(spilTraek(*m_braet, traek));
    QCOMPARE(sidste(*m_braet).notation, notation);
    QCOMPARE(m_vaert->brik, etiket);
    QCOMPARE(m_braet->spildata().ErMat, notation.endsWith(QStringLiteral("++")));
}

void TstTraek::enPassant()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 a7-a6 e4-e5 d7-d5 e5xd6"));
    const skakmoves& e = sidste(*m_braet);
    QCOMPARE(e.notation, QStringLiteral("e5xd6 ep"));
    QCOMPARE(e.action, QStringLiteral("Passant"));
    QCOMPARE(e.briktypeSlaaet, QChar(u' '));
    const TSpildata& d = m_braet->spildata();
    QCOMPARE(d.felt(4, 5).briktype, QChar(u' '));
    QCOMPARE(d.felt(4, 6).briktype, QChar(u'B'));
    QCOMPARE(d.felt(4, 6).brikfarve, hvid);
    QVERIFY(m_vaert->slaaede.isEmpty());
    QVERIFY(!d.passant);
}

void TstTraek::enPassantKunStraks()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 a7-a6 e4-e5 d7-d5 h2-h3 h7-h6"));
    klikFelt(*m_braet, "e5");
    klikFelt(*m_braet, "d6");
    QCOMPARE(m_vaert->brik, QStringLiteral("Ulovligt træk!"));
    QCOMPARE(m_braet->spildata().felt(4, 5).briktype, QChar(u'B'));

    // Nor onto a square no pawn passed over.
    init();
    QVERIFY(spilTraek(*m_braet, "e2-e4 d7-d5"));
    klikFelt(*m_braet, "c2");
    klikFelt(*m_braet, "d3");
    QCOMPARE(m_vaert->brik, QStringLiteral("Ulovligt træk!"));
    QCOMPARE(m_braet->spildata().tur, hvid);
}

void TstTraek::forvandling()
{
    m_vaert->forvandling = u'S';
    QVERIFY(spilTraek(*m_braet, "h2-h4 g7-g5 h4xg5 Sg8-f6 g5-g6 Sf6-e4 g6-g7 Se4-d6 g7xh8"));
    const skakmoves& e = sidste(*m_braet);
    QCOMPARE(e.notation, QStringLiteral("g7xh8S"));
    QCOMPARE(e.brik, QChar(u'B'));
    QCOMPARE(e.briktype, QChar(u'S'));
    QCOMPARE(e.briktypeSlaaet, QChar(u'T'));
    QCOMPARE(e.action, QStringLiteral("Forvandling"));
    QCOMPARE(m_braet->spildata().felt(8, 8).briktype, QChar(u'S'));
    QCOMPARE(m_vaert->slaaede.last(), (QPair<int, QString>{11, "5. Sort tårn"}));

    // A queen that gives check carries the mark after her letter.
    init();
    m_vaert->forvandling = u'D';
    QVERIFY(spilTraek(*m_braet, "h2-h4 g7-g5 h4xg5 Sg8-f6 g5-g6 Sf6-e4 g6-g7 Se4-d6 g7-g8"));
    QCOMPARE(sidste(*m_braet).notation, QStringLiteral("g7-g8D"));
    init();
    QVERIFY(spilTraek(*m_braet, "h2-h4 g7-g5 h4xg5 Sg8-f6 g5-g6 Sf6-e4 g6-g7 Se4-d6 g7xf8"));
    QCOMPARE(sidste(*m_braet).notation, QStringLiteral("g7xf8D+"));
}

void TstTraek::rokade()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-c4 Lf8-c5 Ke1-g1"));
    const skakmoves& e = sidste(*m_braet);
    QCOMPARE(e.notation, QStringLiteral("0-0"));
    QCOMPARE(e.action, QStringLiteral("0-0"));
    const TSpildata& d = m_braet->spildata();
    QCOMPARE(d.felt(7, 1).briktype, QChar(u'K'));
    QCOMPARE(d.felt(6, 1).briktype, QChar(u'T'));
    QCOMPARE(d.felt(8, 1).briktype, QChar(u' '));

    // The long one, for Black.
    QVERIFY(spilTraek(*m_braet, "d7-d6 d2-d3 Lc8-e6 Sb1-c3 Dd8-d7 Lc1-e3 Ke8-c8"));
    QCOMPARE(sidste(*m_braet).notation, QStringLiteral("0-0-0"));
    QCOMPARE(d.felt(4, 8).briktype, QChar(u'T'));
    QCOMPARE(d.felt(1, 8).briktype, QChar(u' '));

    // A king that went away and came back may not castle.
    init();
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5 Ke1-e2 Ke8-e7 Ke2-e1 Ke7-e8 Sg1-f3 Sg8-f6 Lf1-c4 Lf8-c5"));
    klikFelt(*m_braet, "e1");
    klikFelt(*m_braet, "g1");
    QCOMPARE(m_vaert->brik, QStringLiteral("Der må ikke rokeres!"));
    QCOMPARE(m_braet->spildata().felt(5, 1).briktype, QChar(u'K'));
}

void TstTraek::slaaedeBrikker()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 d7-d5 e4xd5 Dd8xd5 Sb1-c3 Dd5xa2"));
    const QList<QPair<int, QString>> forventet = {{6, "2. Sort bonde"}, {0, "2. Hvid bonde"}, {0, "3. Hvid bonde"}};
    QCOMPARE(m_vaert->slaaede, forventet);
    QVERIFY(spilTraek(*m_braet, "Ta1xa2"));
    QCOMPARE(m_vaert->slaaede.last(), (QPair<int, QString>{7, "4. Sort dronning"}));
}

void TstTraek::matLaaserBraettet()
{
    QVERIFY(spilTraek(*m_braet, "f2-f3 e7-e5 g2-g4 Dd8-h4"));
    QVERIFY(m_braet->spildata().ErMat);
    klikFelt(*m_braet, "e2");
    QVERIFY(!m_braet->brikLoeftet());
    QCOMPARE(m_vaert->brik, QStringLiteral("Hvid er sat mat!"));
}

void TstTraek::afvistSlip_data()
{
    QTest::addColumn<QString>("foer");
    QTest::addColumn<QString>("traek");
    QTest::addColumn<QString>("etiket");
    // Then a move that leaves no check but cannot be made: the general
    // message is back.
    QTest::addColumn<QString>("umuligt");
    QTest::newRow("eget felt") << "" << "e2-e2" << "Ulovligt træk!" << "e2-e5";
    QTest::newRow("umuligt") << "" << "e2-e5" << "Ulovligt træk!" << "g1-g3";
    QTest::newRow("kongen i skak") << "e2-e4 e7-e5 d2-d4 Lf8-b4" << "a2-a3" << "Ulovligt træk: Der er skak!"
                                   << "g1-d2";
    QTest::newRow("efter en matprøve") << "e2-e4 f7-f6 Dd1-h5" << "g8-g6" << "Ulovligt træk!" << "f8-g6";
}

void TstTraek::afvistSlip()
{
    QFETCH(QString, foer);
    QFETCH(QString, traek);
    QFETCH(QString, etiket);
    QFETCH(QString, umuligt);
    QVERIFY(spilTraek(*m_braet, foer));
    const TSpildata& d = m_braet->spildata();
    const TSynsvinkel tur = d.tur;
    const QString fra = traek.left(2);
    klikFelt(*m_braet, fra);
    klikFelt(*m_braet, traek.mid(3, 2));
    QCOMPARE(m_vaert->brik, etiket);
    QCOMPARE(d.tur, tur);
    QVERIFY(!m_braet->brikLoeftet());
    QVERIFY(!m_braet->brikSkjult(TSpildata::bogstavTilKolonne(fra.at(0)), fra.at(1).digitValue()));
    QVERIFY(!d.infoUdskrevet);
    QCOMPARE(m_braet->cursor().shape(), Qt::ArrowCursor);
    klikFelt(*m_braet, umuligt.left(2));
    klikFelt(*m_braet, umuligt.mid(3, 2));
    QCOMPARE(m_vaert->brik, QStringLiteral("Ulovligt træk!"));
    QCOMPARE(d.tur, tur);
}

void TstTraek::laasteTilstande()
{
    m_braet->setSpilLoaded(true);
    klikFelt(*m_braet, "e2");
    QVERIFY(!m_braet->brikLoeftet());
    // A piece of a locked game says why it does not answer; an empty square
    // says nothing.
    QCOMPARE(m_vaert->brik, QStringLiteral("Spillet er låst. Klik på \"Aktiver spil\" for at flytte."));
    m_vaert->brik.clear();
    klikFelt(*m_braet, "e4");
    QCOMPARE(m_vaert->brik, QString());
    m_braet->setSpilLoaded(false);
    klikFelt(*m_braet, "e2");
    QVERIFY(m_braet->brikLoeftet());
}

void TstTraek::andenEgenBrikLoeftes()
{
    klikFelt(*m_braet, "g1");
    QVERIFY(m_braet->brikSkjult(7, 1));
    // Another piece of the side to move is taken instead, with no message
    // of an illegal move; the first is back on its square.
    klikFelt(*m_braet, "e2");
    QVERIFY(m_braet->brikLoeftet());
    QVERIFY(!m_braet->brikSkjult(7, 1));
    QVERIFY(m_braet->brikSkjult(5, 2));
    QCOMPARE(m_vaert->brik, QStringLiteral("Placer bonde"));
    klikFelt(*m_braet, "e4");
    QCOMPARE(sidste(*m_braet).notation, QStringLiteral("e2-e4"));

    // A square the lifted piece may go to is a move, even with a piece of
    // one's own beside it; an opponent's piece is still a capture.
    QVERIFY(spilTraek(*m_braet, "d7-d5"));
    klikFelt(*m_braet, "e4");
    klikFelt(*m_braet, "d5");
    QCOMPARE(sidste(*m_braet).notation, QStringLiteral("e4xd5"));
}

void TstTraek::loeftetBrikVisesDaempet()
{
    // The pixels of e2 that are not the square's own colour: the piece.
    const auto brikpunkter = [this](const QImage& billede) {
        const auto grafik = m_braet->feltgrafik();
        const auto& r = grafik.R[size_t(feltIndex(5, 2))];
        const QRect felt(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
        const QRgb grund = billede.pixel(felt.topLeft() + QPoint(1, 1));
        QList<QRgb> ud;
        for (int y = felt.top(); y <= felt.bottom(); ++y)
            for (int x = felt.left(); x <= felt.right(); ++x)
                if (billede.pixel(x, y) != grund)
                    ud.append(billede.pixel(x, y));
        return ud;
    };
    const QList<QRgb> foer = brikpunkter(m_braet->grab().toImage());
    QVERIFY(!foer.isEmpty());
    klikFelt(*m_braet, "e2");
    QVERIFY(m_braet->brikLoeftet());
    const QList<QRgb> loeftet = brikpunkter(m_braet->grab().toImage());
    // Still there, but not as it stood.
    QVERIFY(loeftet.size() > foer.size() / 2);
    QVERIFY(loeftet != foer);
    klikFelt(*m_braet, "e3");
    QCOMPARE(m_braet->spildata().felt(5, 2).briktype, QChar(u' '));
}

void TstTraek::loeftKlipperHistorikken()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5"));
    m_braet->goBack();
    const TSpildata& d = m_braet->spildata();
    // Lifting a piece and a refused drop change nothing of the game: the
    // half-move after the position is still there to replay.
    klikFelt(*m_braet, "d7");
    klikFelt(*m_braet, "d4");
    QCOMPARE(m_vaert->brik, QStringLiteral("Ulovligt træk!"));
    QVERIFY(m_braet->autoSpilMuligt());
    QCOMPARE(d.felt(4, 7).briktype, QChar(u'B'));
    QVERIFY(m_braet->reDo());
    QCOMPARE(sidste(*m_braet).notation, QStringLiteral("e7-e5"));
}

void TstTraek::rokadeDerGiverSkak()
{
    // The castled rook's check is seen: Black may not castle out of it and
    // a mate by castling would be found. The notation stays "0-0".
    fen::TFen f;
    QVERIFY(fen::laes(QStringLiteral("5k2/8/8/8/8/8/8/4K2R w K - 0 1"), f));
    m_braet->saetFen(f);
    const TSpildata& d = m_braet->spildata();
    QVERIFY(spilTraek(*m_braet, "Ke1-g1"));
    QCOMPARE(sidste(*m_braet).notation, QStringLiteral("0-0"));
    QVERIFY(d.ErSkak);
    QVERIFY(!d.ErMat);
    QCOMPARE(d.felt(6, 1).briktype, QChar(u'T'));
}

void TstTraek::passantDerAfdaekkerSkak()
{
    // After c7-c5 the pawns on b5 and c5 stand between the white king on a5
    // and the rook on h5; taking en passant would open the rank. With the
    // king on a4 the same capture is fine.
    const QList<QPair<QString, bool>> tilfaelde = {{"4k3/2p5/8/KP5r/8/8/8/8 b - - 0 1", false},
                                                   {"4k3/2p5/8/1P5r/K7/8/8/8 b - - 0 1", true}};
    for (const auto& [foer, lovligt] : tilfaelde) {
        fen::TFen f;
        QVERIFY(fen::laes(foer, f));
        TskakF felter = f.felter;
        felter[0].mCount = 1;
        felter[0].hvisTur = sort;
        m_braet->saetStilling(felter);
        QVERIFY(spilTraek(*m_braet, QStringLiteral("c7-c5")));
        QCOMPARE(spilTraek(*m_braet, QStringLiteral("b5xc6")), lovligt);
    }
}

RUNDBORDET_TEST_MAIN(TstTraek)
#include "tst_traek.moc"
