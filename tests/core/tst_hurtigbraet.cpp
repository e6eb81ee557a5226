// The database's fast board against the rules: the same position after every
// half-move of many games, and one key exactly for one position as repetition
// counts it (pieces, side to move, castling rights, an en-passant capture
// only where one is legal).
#include "kernehjaelp.h"
#include "stillinger.h"

#include "board/fen.h"
#include "board/stilling.h"
#include "database/hurtigbraet.h"

#include <QHash>
#include <QRandomGenerator>

using database::THurtigbraet;

namespace {

THurtigbraet fraStilling(const TStilling& s)
{
    return THurtigbraet(s.skakF, s.tur, s.epX);
}

} // namespace

class TstHurtigbraet : public QObject
{
    Q_OBJECT
private slots:
    // Random games from the start and from positions full of castling, en
    // passant and promotion: after every half-move the fast board holds what
    // the rules hold, and a key never stands for two positions.
    void somReglerne_data()
    {
        QTest::addColumn<QString>("fen");
        QTest::newRow("start") << QString();
        QTest::newRow("kiwipete") << "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
        QTest::newRow("en passant og bundet bonde") << "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
        QTest::newRow("forvandlinger") << "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1";
        QTest::newRow("rokader") << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    }
    void somReglerne()
    {
        QFETCH(QString, fen);
        QRandomGenerator tilfaeldig(20261214);
        QHash<quint64, QString> stillinger;
        int traek = 0;
        for (int spil = 0; spil < 60; ++spil) {
            TStilling s = fen.isEmpty() ? TStilling() : fraFen(fen);
            THurtigbraet b = fen.isEmpty() ? THurtigbraet() : fraStilling(s);
            for (int ply = 0; ply < 120; ++ply) {
                const QString regler = gentagelsesStilling(s);
                QCOMPARE(b.tekst(), regler);
                const QString tidligere = stillinger.value(b.noegle());
                if (tidligere.isEmpty())
                    stillinger.insert(b.noegle(), regler);
                else
                    QCOMPARE(tidligere, regler);
                const QList<TTraek> mulige = s.lovligeTraek();
                if (mulige.isEmpty())
                    break;
                const TTraek t = mulige[tilfaeldig.bounded(int(mulige.size()))];
                QCOMPARE(database::afkod(database::kod(t)), t);
                QVERIFY(s.udfoer(t));
                b.udfoer(database::kod(t));
                ++traek;
            }
        }
        QVERIFY(traek > 1000);
    }

    // Positions reached by other roads are one position; the same squares
    // with other rights, another side to move, or a capture en passant that
    // is legal in one of them, are not.
    void sammeOgForskellige_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("samme");
        QTest::newRow("ombytning") << "Sg1-f3 Sg8-f6 Sb1-c3 Sb8-c6" << "Sb1-c3 Sb8-c6 Sg1-f3 Sg8-f6" << true;
        QTest::newRow("springer frem og tilbage") << "Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8" << "" << true;
        QTest::newRow("konge frem og tilbage") << "e2-e4 e7-e5 Ke1-e2 Ke8-e7 Ke2-e1 Ke7-e8" << "e2-e4 e7-e5" << false;
        QTest::newRow("tårn frem og tilbage") << "h2-h4 h7-h5 Th1-h3 Th8-h6 Th3-h1 Th6-h8" << "h2-h4 h7-h5" << false;
        // No pawn can take the double step: the same as the quiet road.
        QTest::newRow("dobbelttræk uden muligt slag") << "e2-e4" << "e2-e4 Sg8-f6 Sg1-f3 Sf6-g8 Sf3-g1" << true;
        QTest::newRow("anden side i trækket") << "e2-e4 Sg8-f6 Sg1-f3 Sf6-g8 Sf3-g1" << "e2-e3 Sg8-f6 e3-e4 Sf6-g8"
                                              << false;
        QTest::newRow("en passant mulig") << "e2-e4 a7-a6 e4-e5 d7-d5" << "e2-e4 d7-d5 e4-e5 a7-a6" << false;
        QTest::newRow("en passant forbi") << "e2-e4 a7-a6 e4-e5 d7-d5 Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8"
                                          << "e2-e4 d7-d5 e4-e5 a7-a6" << true;
    }
    void sammeOgForskellige()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, samme);
        const auto spil = [](const QString& traek) {
            TStilling s;
            THurtigbraet h;
            for (const QString& ord : traek.split(u' ', Qt::SkipEmptyParts)) {
                TTraek t;
                if (!s.fraTekst(ord, t) || !s.udfoer(t))
                    qFatal("Træk i testen kan ikke spilles: %s", qPrintable(ord));
                h.udfoer(database::kod(t));
            }
            return h;
        };
        const THurtigbraet x = spil(a), y = spil(b);
        QCOMPARE(x.noegle() == y.noegle(), samme);
        QCOMPARE(x.tekst() == y.tekst(), samme);
    }
};

QTEST_GUILESS_MAIN(TstHurtigbraet)
#include "tst_hurtigbraet.moc"
