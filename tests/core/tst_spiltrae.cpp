// The game object: its start position, its half-moves as a tree, the
// position shown, and the game text it reads and writes, without a window.
#include "kernehjaelp.h"
#include "spilhjaelp.h"

#include "board/opstillingsfil.h"
#include "main/spil.h"

#include <QSignalSpy>

namespace {

fen::TFen fenAf(const QString& tekst)
{
    fen::TFen f;
    const bool ok = fen::laes(tekst, f);
    Q_ASSERT(ok);
    return f;
}

// The pieces of two positions, square by square ("Ke1 Ke8 ..." in order).
QString brikker(const TskakF& felter)
{
    QString ud;
    for (int i = 0; i < 64; ++i)
        if (felter[size_t(i)].brikfarve != ingen)
            ud += QString(felter[size_t(i)].briktype) + TSpildata::feltnavnFor(i / 8 + 1, i % 8 + 1)
                  + (felter[size_t(i)].brikfarve == hvid ? u'h' : u's') + u' ';
    return ud;
}

QString linje(const TSpil& s)
{
    return s.spiltekst().value(0);
}

// The position file a game from a set-up position is saved with, read
// back as the window and the converter read it.
TskakF gennemFil(const TSpil& s)
{
    TskakF felter = s.start().felter;
    felter[0].mCount = 1;
    felter[0].hvisTur = s.start().tur;
    TskakF ud = TStilling().skakF;
    const bool ok = opstillingsfil::fraBytes(opstillingsfil::tilBytes(felter), ud);
    Q_ASSERT(ok);
    return ud;
}

} // namespace

class TstSpiltrae : public QObject
{
    Q_OBJECT
private slots:
    // A game is written as the board has always written it, and reads back
    // to the same text.
    void spiltekstFramOgTilbage_data()
    {
        QTest::addColumn<QString>("traek");
        QTest::addColumn<QString>("notation");
        QTest::newRow("kort") << "e2-e4 e7-e5 Sg1-f3" << "1. e2-e4, e7-e5 2. Sg1-f3";
        QTest::newRow("rokade og en passant")
            << "e2-e4 Sg8-f6 e4-e5 d7-d5 e5xd6 Lc8-e6 Sg1-f3 Sb8-c6 Lf1-e2 Dd8-d7 0-0 0-0-0"
            << "1. e2-e4, Sg8-f6 2. e4-e5, d7-d5 3. e5xd6 ep, Lc8-e6 4. Sg1-f3, Sb8-c6 5. Lf1-e2, Dd8-d7 "
               "6. 0-0, 0-0-0";
        QTest::newRow("skakmat") << "f2-f3 e7-e5 g2-g4 Dd8-h4" << "1. f2-f3, e7-e5 2. g2-g4, Dd8-h4++";
        QTest::newRow("forvandling")
            << "h2-h4 g7-g5 h4xg5 h7-h6 g5xh6 Lf8-g7 h6xg7 Sg8-f6 g7xh8S"
            << "1. h2-h4, g7-g5 2. h4xg5, h7-h6 3. g5xh6, Lf8-g7 4. h6xg7, Sg8-f6 5. g7xh8S";
    }
    void spiltekstFramOgTilbage()
    {
        QFETCH(QString, traek);
        QFETCH(QString, notation);
        TSpil s;
        QVERIFY(spilTraek(s, traek));
        QCOMPARE(linje(s), notation);
        s.saetKommentar(s.aktuel(), QStringLiteral("Sidste"));
        s.saetKommentar(s.rod(), QStringLiteral("Før første træk"));
        const QStringList tekst = s.spiltekst();

        TSpil igen;
        QString fejl;
        QVERIFY2(igen.laesSpiltekst(tekst, &fejl), qPrintable(fejl));
        QCOMPARE(igen.spiltekst(), tekst);
        // Read from the start, and the end reached by the rules again.
        QCOMPARE(igen.aktuel(), igen.rod());
        igen.tilSlut();
        QCOMPARE(brikker(igen.stilling().skakF), brikker(s.stilling().skakF));
        QCOMPARE(igen.stilling().ErMat, s.stilling().ErMat);
        QCOMPARE(igen.aktuel()->post.kommentar, QStringLiteral("Sidste"));
    }

    // A hand-edited text may name a half-move with stray characters the
    // reader passes over; the game writes it as the rules do, so the file
    // reads back the same wherever the half-move stands. Marks stay.
    void haandskrevneTraekSkrivesRent_data()
    {
        QTest::addColumn<QStringList>("tekst");
        QTest::addColumn<QStringList>("skrevet");
        QTest::newRow("tegn foran") << QStringList{"1.\u00e0e2-e4 e7-e5 2.Sg1-f3!"}
                                    << QStringList{"1. e2-e4, e7-e5 2. Sg1-f3!"};
        QTest::newRow("skak ikke skrevet") << QStringList{"1. e2-e4, f7-f6 2. Dd1-h5, g7-g6 3. Dh5xg6?"}
                                           << QStringList{"1. e2-e4, f7-f6 2. Dd1-h5+, g7-g6 3. Dh5xg6+?"};
        QTest::newRow("i en variant")
            << QStringList{"1. e2-e4, e7-e5", "%S1%[Variant \"1. ..., c7-c5 2. Sg1-f3x\"]", "%"}
            << QStringList{"1. e2-e4, e7-e5", "%S1%[Variant \"1. ..., c7-c5 2. Sg1-f3\"]%"};
        // An en-passant capture in a side line is written as the notation
        // writes it, and read back so.
        QTest::newRow("en passant i en variant")
            << QStringList{"1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6",
                           "%H2%[Variant \"2. f2-f4, e5xf4 3. e4-e5, f7-f5 4. e5xf6 ep!, Sg8xf6\"]%"}
            << QStringList{"1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6",
                           "%H2%[Variant \"2. f2-f4, e5xf4 3. e4-e5, f7-f5 4. e5xf6 ep!, Sg8xf6\"]%"};
        // A result is written as the program records it, however the file
        // spelled it; PGN gives it back so.
        QTest::newRow("opgivet med små bogstaver") << QStringList{"1. e2-e4, opgivet", "%S1%Sort opgav%"}
                                                  << QStringList{"1. e2-e4, Opgivet", "%S1%Sort opgav%"};
        QTest::newRow("remis med store bogstaver") << QStringList{"1. e2-e4, e7-e5 2. REMIS"}
                                                  << QStringList{"1. e2-e4, e7-e5 2. Remis"};
    }
    void haandskrevneTraekSkrivesRent()
    {
        QFETCH(QStringList, tekst);
        QFETCH(QStringList, skrevet);
        TSpil s;
        QString fejl;
        QVERIFY2(s.laesSpiltekst(tekst, &fejl), qPrintable(fejl));
        QCOMPARE(s.spiltekst(), skrevet);
    }

    // A half-move written in a game must be the piece that stands there and
    // legal; the reader names the move and why, and the game stays as it was.
    void kontrolleretGenafspilning_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("fejl");
        // A rook's mate from a set-up position, read from the normal start.
        QTest::newRow("anden brik") << "1. Td1-d8++"
                                    << "Træk 1: Td1-d8++ passer ikke til stillingen – der står en dronning på d1.";
        QTest::newRow("tomt felt") << "1. e2-e4, e7-e5 2. e4-e5"
                                   << "Træk 2: e4-e5 passer ikke til stillingen – trækket er ulovligt.";
        QTest::newRow("ingen brik") << "1. e3-e4"
                                    << "Træk 1: e3-e4 passer ikke til stillingen – der står ingen brik på e3.";
        QTest::newRow("ulovligt") << "1. e2-e4, e7-e5 2. Ke1-e3"
                                  << "Træk 2: Ke1-e3 passer ikke til stillingen – trækket er ulovligt.";
        QTest::newRow("rokade gennem brikker") << "1. 0-0"
                                               << "Træk 1: 0-0 passer ikke til stillingen – trækket er ulovligt.";
        QTest::newRow("en passant uden bonde") << "1. e2-e4, d7-d5 2. e4xd5, c7-c6 3. d5xc6 ep, b7xc6 4. a2-a3, h7-h6 "
                                                  "5. b2-b4, Lc8-d7 6. b4-b5, e7-e5 7. b5xa6 ep"
                                               << "Træk 7: b5xa6 ep passer ikke til stillingen – trækket er ulovligt.";
    }
    void kontrolleretGenafspilning()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, fejl);
        TSpil s;
        QVERIFY(spilTraek(s, QStringLiteral("d2-d4 d7-d5")));
        const QStringList foer = s.spiltekst();
        const QString felter = brikker(s.stilling().skakF);
        QSignalSpy spion(&s, &TSpil::aendret);
        QString grund;
        QVERIFY(!s.laesSpiltekst({tekst}, &grund));
        QCOMPARE(grund, fejl);
        QCOMPARE(s.spiltekst(), foer);
        QCOMPARE(brikker(s.stilling().skakF), felter);
        QCOMPARE(spion.count(), 0);
    }

    // A game from a FEN keeps its position through the game file and its
    // position file: the rook mates again, never the queen of the normal start.
    void spilFraFenKommerTilbage()
    {
        TSpil s;
        s.saetStart(fenAf(QStringLiteral("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1")));
        QVERIFY(spilTraek(s, QStringLiteral("Td8")));
        QCOMPARE(linje(s), QStringLiteral("1. Td1-d8++"));
        QVERIFY(s.stilling().ErMat);

        TSpil igen;
        igen.saetStartFelter(gennemFil(s));
        QString fejl;
        QVERIFY2(igen.laesSpiltekst(s.spiltekst(), &fejl), qPrintable(fejl));
        igen.tilSlut();
        QCOMPARE(igen.stilling().felt(4, 8).briktype, QChar(u'T'));
        QCOMPARE(igen.stilling().felt(4, 1).briktype, QChar(u' '));
        QVERIFY(igen.stilling().ErMat);
    }

    // The FEN's en-passant square and move number are the board's, and are
    // kept with the game where a position file cannot hold them.
    void fenEnPassantOgTraeknummer()
    {
        TSpil s;
        s.saetStart(fenAf(QStringLiteral("4k3/P7/8/3pP3/8/8/8/4K3 w - d6 0 2")));
        QCOMPARE(s.stilling().moveCount, 2);
        QVERIFY(s.lovligeMaal(5, 5).contains(feltIndex(4, 6)));
        QString grund;
        QVERIFY2(spilTraek(s, QStringLiteral("exd6"), &grund), qPrintable(grund));
        QCOMPARE(s.aktuel()->tekst(), QStringLiteral("e5xd6 ep"));
        QCOMPARE(s.aktuel()->nummer, 2);
        QCOMPARE(s.stilling().felt(4, 5).briktype, QChar(u' '));

        const QStringList tekst = s.spiltekst();
        QCOMPARE(tekst.value(0), QStringLiteral("1. e5xd6 ep"));
        QVERIFY(tekst.join(u'\n').contains(QStringLiteral("[FEN \"4k3/P7/8/3pP3/8/8/8/4K3 w - d6 0 2\"]")));

        TSpil igen;
        igen.saetStartFelter(gennemFil(s));
        QString fejl;
        QVERIFY2(igen.laesSpiltekst(tekst, &fejl), qPrintable(fejl));
        QCOMPARE(igen.start().epX, 4);
        QCOMPARE(igen.stilling().moveCount, 2);
        QCOMPARE(igen.spiltekst(), tekst);
        igen.tilSlut();
        QCOMPARE(brikker(igen.stilling().skakF), brikker(s.stilling().skakF));
        // Back at the start the en-passant capture is there again.
        igen.tilbage();
        QVERIFY(igen.lovligeMaal(5, 5).contains(feltIndex(4, 6)));

        // Without the position file the tag alone is the start.
        TSpil alene;
        QVERIFY2(alene.laesSpiltekst(tekst, &fejl), qPrintable(fejl));
        QVERIFY(alene.fraOpstilling());
        QCOMPARE(alene.stilling().moveCount, 2);
    }

    // A new start leaves nothing of the game before: no check, mate or
    // result, and half-moves can be made.
    void nyStillingErRen()
    {
        TSpil s;
        QVERIFY(spilTraek(s, QStringLiteral("f2-f3 e7-e5 g2-g4 Dd8-h4")));
        QVERIFY(s.stilling().ErMat && s.stilling().ErSkak);
        QVERIFY(!s.kanFlytte());
        s.saetStart(fenAf(QStringLiteral("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1")));
        QVERIFY(!s.stilling().ErMat);
        QVERIFY(!s.stilling().ErSkak);
        QVERIFY(s.kanFlytte());
        QVERIFY(spilTraek(s, QStringLiteral("e2-e4")));

        TSpil r;
        QVERIFY(r.registrerResultat(QStringLiteral("Opgivet")));
        QVERIFY(!r.kanFlytte());
        r.nyt();
        QVERIFY(r.kanFlytte());
        QVERIFY(!r.stilling().opgivet);
    }

    // Stepping through the tree: back, forward, to any node, to the ends;
    // a half-move after stepping back starts a side line, or, as set,
    // replaces the rest.
    void navigation()
    {
        TSpil s;
        QVERIFY(spilTraek(s, QStringLiteral("e2-e4 e7-e5 Sg1-f3 Sb8-c6")));
        const QString slut = brikker(s.stilling().skakF);
        QList<TKnude*> vej = s.sti();
        QCOMPARE(vej.size(), 4);
        QSignalSpy spion(&s, &TSpil::aendret);

        s.tilStart();
        QCOMPARE(s.aktuel(), s.rod());
        QCOMPARE(brikker(s.stilling().skakF), brikker(TStilling().skakF));
        QVERIFY(!s.tilbage());
        s.gaaTil(vej[1]);
        QCOMPARE(s.stilling().tur, hvid);
        QCOMPARE(s.stilling().moveCount, 2);
        QVERIFY(s.frem());
        QCOMPARE(s.aktuel(), vej[2]);
        s.tilSlut();
        QCOMPARE(brikker(s.stilling().skakF), slut);
        QVERIFY(!s.frem());
        QCOMPARE(spion.count(), 4);
        QVERIFY(spion.at(0).at(0).value<TSpil::TAendring>() == TSpil::TAendring::Stilling);

        // Castling rights follow the position reached.
        TSpil r;
        QVERIFY(spilTraek(r, QStringLiteral("e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-c4 Lf8-c5 Th1-g1 Sg8-f6 Tg1-h1 d7-d6")));
        QString grund;
        QVERIFY(!spilTraek(r, QStringLiteral("0-0"), &grund));
        for (int i = 0; i < 4; ++i)
            QVERIFY(r.tilbage());
        QVERIFY2(spilTraek(r, QStringLiteral("0-0")), "rokade efter tilbage");
        QCOMPARE(r.antalHalvtraek(), 10);
        QCOMPARE(r.aktuel()->variantStart(), r.aktuel());
        QCOMPARE(r.stilling().felt(6, 1).briktype, QChar(u'T'));
        QCOMPARE(linje(r), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 3. Lf1-c4, Lf8-c5 4. Th1-g1, Sg8-f6 "
                                          "5. Tg1-h1, d7-d6"));

        // Set to replace the rest, a half-move after stepping back does so,
        // comment and all.
        s.saetNytTraek(TSpil::TNytTraek::ErstatResten);
        s.tilStart();
        s.frem();
        s.saetKommentar(s.sti().last(), QStringLiteral("Kongebonden"));
        QVERIFY(spilTraek(s, QStringLiteral("c7-c5")));
        QCOMPARE(s.antalHalvtraek(), 2);
        QCOMPARE(s.aktuel()->post.kommentar, QString());
        QCOMPARE(s.rod()->hovedfortsaettelse()->post.kommentar, QStringLiteral("Kongebonden"));
    }

    // Refused half-moves keep the board's messages and change nothing.
    void afvisteTraek_data()
    {
        QTest::addColumn<QString>("foer");
        QTest::addColumn<QString>("traek");
        QTest::addColumn<QString>("besked");
        QTest::newRow("forkert") << "" << "e2-e5" << "Ulovligt træk!";
        QTest::newRow("skak") << "e2-e4 d7-d5 Lf1-b5" << "a7-a6" << "Ulovligt træk: Der er skak!";
        QTest::newRow("mat") << "f2-f3 e7-e5 g2-g4 Dd8-h4" << "a2-a3" << "Der er sat mat.";
    }
    void afvisteTraek()
    {
        QFETCH(QString, foer);
        QFETCH(QString, traek);
        QFETCH(QString, besked);
        TSpil s;
        QVERIFY(spilTraek(s, foer));
        const QStringList tekst = s.spiltekst();
        const int x1 = traek.at(0).unicode() - u'a' + 1, y1 = traek.at(1).digitValue();
        const int x2 = traek.at(3).unicode() - u'a' + 1, y2 = traek.at(4).digitValue();
        QString grund;
        QVERIFY(!s.udfoer(TTraek{x1, y1, x2, y2, u' '}, &grund));
        QCOMPARE(grund, besked);
        QCOMPARE(s.spiltekst(), tekst);
    }

    // Marks and results are written where the board writes them.
    void maerkerOgResultat()
    {
        TSpil s;
        QVERIFY(!s.tilfoejMaerke(u'!'));
        QVERIFY(spilTraek(s, QStringLiteral("e2-e4 e7-e5")));
        QVERIFY(s.tilfoejMaerke(u'?'));
        QVERIFY(s.tilfoejMaerke(u'!'));
        QVERIFY(s.registrerResultat(QStringLiteral("Opgivet")));
        QVERIFY(!s.registrerResultat(QStringLiteral("Remis")));
        QCOMPARE(linje(s), QStringLiteral("1. e2-e4, e7-e5?! 2. Opgivet"));
        QVERIFY(s.tilbage());
        QVERIFY(s.kanFlytte());
        QVERIFY(s.frem());
        QVERIFY(s.stilling().opgivet);

        TSpil igen;
        QVERIFY(igen.laesSpiltekst(s.spiltekst()));
        QCOMPARE(igen.spiltekst(), s.spiltekst());
        igen.tilSlut();
        QVERIFY(igen.stilling().opgivet);
        QCOMPARE(igen.sti().at(1)->maerker, QStringLiteral("?!"));
    }
};

RUNDBORDET_KERNETEST_MAIN(TstSpiltrae)
#include "tst_spiltrae.moc"
