// The legal half-moves counted through the whole tree to a small depth from
// well-known positions, against the counts every chess program agrees on; a
// single missing or extra half-move anywhere in the tree changes the sum.
// And the board a line of special half-moves leaves behind, and takes back.
#include "kernehjaelp.h"
#include "stillinger.h"

#include "board/fen.h"
#include "board/stilling.h"

namespace {

// The board as the rules see it: letters, colours, moved flags, side to move
// and move number.
bool sammeStilling(const TStilling& a, const TStilling& b)
{
    for (size_t i = 0; i < 64; ++i)
        if (a.skakF[i].briktype != b.skakF[i].briktype || a.skakF[i].brikfarve != b.skakF[i].brikfarve
            || a.skakF[i].flyttet != b.skakF[i].flyttet)
            return false;
    return a.tur == b.tur && a.moveCount == b.moveCount && a.ErSkak == b.ErSkak;
}

// The leaves below `s` at `dybde` half-moves. Each half-move is made and
// taken back again through the path the board steps with, so what making
// leaves behind (castling flags, the taken pawn, the history that answers
// en passant) is what the next ply sees, and taking back must give the
// position exactly as it was. `fejl` counts listed half-moves that udfoer
// refused and take-backs that left the board otherwise.
qint64 blade(TStilling& s, int dybde, int& fejl)
{
    if (dybde == 0)
        return 1;
    const TStilling foer = s;
    qint64 sum = 0;
    for (const TTraek& t : s.lovligeTraek()) {
        if (!s.udfoer(t)) {
            ++fejl;
            continue;
        }
        sum += blade(s, dybde - 1, fejl);
        if (!s.fortrydHalvtraek().udfoert)
            ++fejl;
        // The en-passant square of a FEN is the position's input, not a
        // half-move's; it does not come back with one.
        s.epX = foer.epX;
        s.epY = foer.epY;
        if (!sammeStilling(s, foer))
            ++fejl;
    }
    return sum;
}

// "e7e8q": from, to and the FEN letter of the piece a pawn becomes.
TTraek fraKoordinater(const QString& tekst)
{
    TTraek t{TSpildata::bogstavTilKolonne(tekst.at(0)), tekst.at(1).digitValue(),
             TSpildata::bogstavTilKolonne(tekst.at(2)), tekst.at(3).digitValue()};
    if (tekst.size() > 4)
        t.forvandling = TStilling::danskBogstav(tekst.at(4).toUpper());
    return t;
}

// Squares, side to move and castling rights: what the board itself holds.
// The en-passant square and the clocks come from the history and are
// checked where the FEN writer is.
QString braetDel(const QString& fenTekst)
{
    return fenTekst.section(u' ', 0, 2);
}

} // namespace

class TstPerft : public QObject
{
    Q_OBJECT
private slots:
    void perft_data();
    void perft();
    void stillingEfterTraek_data();
    void stillingEfterTraek();
};

void TstPerft::perft_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("dybde");
    QTest::addColumn<qint64>("knuder");

    // The depths are the deepest that stay well under a second each in a
    // Debug build; the move generator tries every piece on every square.
    const QString start = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    QTest::newRow("start 1") << start << 1 << qint64(20);
    QTest::newRow("start 2") << start << 2 << qint64(400);
    QTest::newRow("start 3") << start << 3 << qint64(8902);

    // Castling both ways on both sides, pins, en passant, promotions.
    const QString kiwipete = QStringLiteral("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    QTest::newRow("kiwipete 1") << kiwipete << 1 << qint64(48);
    QTest::newRow("kiwipete 2") << kiwipete << 2 << qint64(2039);

    // Few pieces: en passant that would uncover a check along the rank.
    const QString slutspil = QStringLiteral("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1");
    QTest::newRow("slutspil 1") << slutspil << 1 << qint64(14);
    QTest::newRow("slutspil 2") << slutspil << 2 << qint64(191);
    QTest::newRow("slutspil 3") << slutspil << 3 << qint64(2812);

    // White in check; a black pawn that promotes by moving on or by taking
    // the rook, a white one waiting on the seventh.
    const QString forvandlinger = QStringLiteral("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1");
    QTest::newRow("forvandlinger 1") << forvandlinger << 1 << qint64(6);
    QTest::newRow("forvandlinger 2") << forvandlinger << 2 << qint64(264);
    QTest::newRow("forvandlinger 3") << forvandlinger << 3 << qint64(9467);

    // A pawn on the seventh that promotes by taking, a black knight deep in
    // White's camp, White still free to castle short.
    const QString springerskak = QStringLiteral("rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8");
    QTest::newRow("springerskak 1") << springerskak << 1 << qint64(44);
    QTest::newRow("springerskak 2") << springerskak << 2 << qint64(1486);

    // A quiet middle game, both sides castled: many pieces and pins.
    const QString midtspil = QStringLiteral("r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10");
    QTest::newRow("midtspil 1") << midtspil << 1 << qint64(46);
    QTest::newRow("midtspil 2") << midtspil << 2 << qint64(2079);
}

void TstPerft::perft()
{
    QFETCH(QString, fen);
    QFETCH(int, dybde);
    QFETCH(qint64, knuder);
    TStilling s = fraFen(fen);
    int fejl = 0;
    const qint64 fundet = blade(s, dybde, fejl);
    QCOMPARE(fejl, 0);
    QCOMPARE(fundet, knuder);
}

void TstPerft::stillingEfterTraek_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("traek");
    QTest::addColumn<QString>("efter");

    const QString rokader = QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    QTest::newRow("kort og lang rokade") << rokader << "e1g1 e8c8" << "2kr3r/8/8/8/8/8/8/R4RK1 w -";
    QTest::newRow("lang og kort rokade") << rokader << "e1c1 e8g8" << "r4rk1/8/8/8/8/8/8/2KR3R w -";
    QTest::newRow("tårn slået i hjørnet")
        << QStringLiteral("r3k2r/7p/8/8/8/8/6B1/R3K2R w KQkq - 0 1") << "g2a8 h7h6" << "B3k2r/8/7p/8/8/8/8/R3K2R w KQk";
    QTest::newRow("kongen frem og tilbage")
        << rokader << "e1e2 e8d8 e2e1 d8e8" << "r3k2r/8/8/8/8/8/8/R3K2R w -";
    QTest::newRow("tårnet frem og tilbage")
        << rokader << "h1h2 a8a7 h2h1 a7a8" << "r3k2r/8/8/8/8/8/8/R3K2R w Qk";

    QTest::newRow("en passant efter dobbelttræk")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1") << "e2e4 a7a6 e4e5 d7d5 e5d6"
        << "rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b KQkq";
    QTest::newRow("sort en passant fra FEN")
        << QStringLiteral("4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1") << "e4d3" << "4k3/8/8/8/8/3p4/8/4K3 w -";

    const QString forvandlinger = QStringLiteral("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1");
    QTest::newRow("sort forvandling med slag til springer")
        << forvandlinger << "g1h1 b2a1n" << "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/P2P2PP/n2Q1R1K w kq";
    QTest::newRow("forvandling slår tårnet, rettigheden går")
        << QStringLiteral("r3k3/1P6/8/8/8/8/8/4K3 w q - 0 1") << "b7a8r" << "R3k3/8/8/8/8/8/8/4K3 b -";
}

void TstPerft::stillingEfterTraek()
{
    QFETCH(QString, fen);
    QFETCH(QString, traek);
    QFETCH(QString, efter);
    TStilling s = fraFen(fen);
    for (const QString& tekst : traek.split(u' ')) {
        const TTraek t = fraKoordinater(tekst);
        QVERIFY2(s.udfoer(t), qPrintable(tekst));
    }
    QCOMPARE(braetDel(fen::afSpil(s)), efter);

    // Taking every half-move back gives the start again, castling rights too.
    for (int i = 0; i < traek.count(u' ') + 1; ++i)
        QVERIFY(s.fortrydHalvtraek().udfoert);
    QVERIFY(!s.fortrydHalvtraek().udfoert);
    QCOMPARE(braetDel(fen::afSpil(s)), braetDel(fen));
}

RUNDBORDET_KERNETEST_MAIN(TstPerft)
#include "tst_perft.moc"
