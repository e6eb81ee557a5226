// The search over stored games: a small data root of games (random legal
// games with every kind of half-move, two that transpose, a game from a
// set-up position) read as the index reads them, and every answer checked
// against a replay of every game through the rules.
#include "kernehjaelp.h"
#include "stillinger.h"

#include "board/fen.h"
#include "board/opstillingsfil.h"
#include "board/stilling.h"
#include "database/spilsoegning.h"
#include "main/spil.h"
#include "platform/filer.h"
#include "platform/tekstfil.h"

#include <QDir>
#include <QRandomGenerator>

using namespace database;

namespace {

struct TSkrevet
{
    QString sti;
    QString fen;  // the set-up start, or empty
    QList<TTraek> traek;
};

bool skriv(const QString& rod, const TSkrevet& g)
{
    TSpil s;
    if (!g.fen.isEmpty()) {
        fen::TFen f;
        if (!fen::laes(g.fen, f))
            return false;
        s.saetStart(f);
    }
    for (const TTraek& t : g.traek)
        if (!s.udfoer(t))
            return false;
    QDir().mkpath(QFileInfo(QDir(rod).filePath(g.sti)).absolutePath());
    return TTekstfil::ny(s.spiltekst()).skriv(QDir(rod).filePath(g.sti));
}

QList<TTraek> traekAf(const QString& tekst, const QString& fenTekst = QString())
{
    TStilling s = fenTekst.isEmpty() ? TStilling() : fraFen(fenTekst);
    QList<TTraek> ud;
    for (const QString& ord : tekst.split(u' ', Qt::SkipEmptyParts)) {
        TTraek t;
        if (!s.fraTekst(ord, t) || !s.udfoer(t))
            qFatal("Træk i testen kan ikke spilles: %s", qPrintable(ord));
        ud.append(t);
    }
    return ud;
}

} // namespace

class TstSpilsoegning : public QObject
{
    Q_OBJECT
    TTestRod m_rod;
    QList<TSkrevet> m_skrevne;
    QList<TIndeksSpil> m_spil;

private slots:
    void initTestCase()
    {
        const QString opstilling = QStringLiteral("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
        m_skrevne = {
            {"Skakspil/1900/1972_Larsen_Hansen_Ukendt_10.txt", {}, traekAf("Sg1-f3 Sg8-f6 Sb1-c3 Sb8-c6 e2-e4")},
            {"Skakspil/2000/2001_Hansen_Larsen_Ukendt_01.txt", {}, traekAf("Sb1-c3 Sb8-c6 Sg1-f3 Sg8-f6 d2-d4")},
            {"Skakspil/2000/2002_A_B_Ukendt_00.txt", {}, traekAf("e2-e4 a7-a6 e4-e5 d7-d5 e5xd6 c7xd6")},
            {"Opstillinger/Løsninger/2003_C_D_Ukendt_10.txt", opstilling, traekAf("0-0 0-0 a2-a3 La6-b7", opstilling)},
        };
        // Random games, each with its own year and result.
        QRandomGenerator tilfaeldig(1972);
        for (int n = 0; n < 40; ++n) {
            TStilling s;
            TSkrevet g;
            const int laengde = 20 + int(tilfaeldig.bounded(100));
            for (int ply = 0; ply < laengde; ++ply) {
                const QList<TTraek> mulige = s.lovligeTraek();
                if (mulige.isEmpty())
                    break;
                g.traek.append(mulige[tilfaeldig.bounded(int(mulige.size()))]);
                QVERIFY(s.udfoer(g.traek.last()));
            }
            static const char* const koder[3] = {"10", "01", "00"};
            g.sti = QStringLiteral("Skakspil/1900/%1_Spiller%2_Modstander_Ukendt_%3.txt")
                        .arg(1950 + n)
                        .arg(n)
                        .arg(QLatin1String(koder[n % 3]));
            m_skrevne.append(g);
        }
        for (const TSkrevet& g : std::as_const(m_skrevne))
            QVERIFY2(skriv(m_rod.sti(), g), qPrintable(g.sti));
        // The position the set-up game starts from, where the program keeps it.
        fen::TFen f;
        QVERIFY(fen::laes(opstilling, f));
        QVERIFY(platform::skrivAtomisk(m_rod.fil("Opstillinger/2003_C_D_Ukendt_10.rec"), opstillingsfil::tilBytes(f.felter)));

        for (const TSkrevet& g : std::as_const(m_skrevne)) {
            TIndeksSpil s;
            QString fejl;
            QVERIFY2(laesSpil(m_rod.sti(), g.sti, s, &fejl), qPrintable(fejl));
            QCOMPARE(s.traek.size(), g.traek.size());
            m_spil.append(s);
        }
    }

    void spildata()
    {
        QCOMPARE(m_spil[0].aar, 1972);
        QCOMPARE(m_spil[0].hvid, QStringLiteral("Larsen"));
        QCOMPARE(m_spil[0].resultat, TResultat::Hvid);
        QCOMPARE(m_spil[1].resultat, TResultat::Sort);
        QCOMPARE(m_spil[2].resultat, TResultat::Remis);
        QVERIFY(m_spil[3].fraOpstilling());
        QVERIFY(!m_spil[0].fraOpstilling());
    }

    // For positions taken from every game at several depths, the games
    // that reach one, and when, are exactly those a replay through the
    // rules finds.
    void naarSomReplay()
    {
        // Every game replayed once: the position text after each half-move.
        QList<QStringList> forloeb;
        for (const TSkrevet& g : std::as_const(m_skrevne)) {
            TStilling s = g.fen.isEmpty() ? TStilling() : fraFen(g.fen);
            QStringList l{gentagelsesStilling(s)};
            for (const TTraek& t : g.traek) {
                QVERIFY(s.udfoer(t));
                l.append(gentagelsesStilling(s));
            }
            forloeb.append(l);
        }
        int fundet = 0;
        for (qsizetype g = 0; g < m_spil.size(); ++g)
            for (int ply : {0, 1, 4, 5, 9, 20, 30}) {
                if (ply > m_spil[g].traek.size())
                    continue;
                THurtigbraet b = m_spil[g].start();
                for (int i = 0; i < ply; ++i)
                    b.udfoer(m_spil[g].traek[i]);
                const QString maalTekst = forloeb[g][ply];
                QCOMPARE(b.tekst(), maalTekst);
                const TMaal maal(b);
                for (qsizetype h = 0; h < m_spil.size(); ++h) {
                    const int forventet = int(forloeb[h].indexOf(maalTekst));
                    QCOMPARE(naar(m_spil[h], maal), forventet);
                    fundet += forventet >= 0;
                }
            }
        // The two games that transpose meet after four half-moves.
        THurtigbraet b;
        for (int i = 0; i < 4; ++i)
            b.udfoer(m_spil[0].traek[i]);
        QCOMPARE(naar(m_spil[1], TMaal(b)), 4);
        QVERIFY(fundet > m_spil.size());
    }

    // The tree of the start position counts every game from the normal
    // start by its first half-move; after the transposition both games.
    void traeet()
    {
        const QList<TTraekTal> start = trae(m_spil, THurtigbraet());
        int antal = 0;
        for (const TTraekTal& t : start) {
            antal += t.antal;
            QCOMPARE(t.hvid + t.remis + t.sort, t.antal);  // every game here has a result
        }
        QCOMPARE(antal, int(m_spil.size()) - 1);  // all but the set-up game
        for (qsizetype i = 1; i < start.size(); ++i)
            QVERIFY(start[i - 1].antal >= start[i].antal);

        THurtigbraet b;
        for (int i = 0; i < 4; ++i)
            b.udfoer(m_spil[0].traek[i]);
        const QList<TTraekTal> efter = trae(m_spil, b);
        QCOMPARE(efter.size(), 2);
        for (const TTraekTal& t : efter) {
            QCOMPARE(t.antal, 1);
            QCOMPARE(t.aarAntal, 1);
        }
        QCOMPARE(efter[0].hvid + efter[1].hvid, 1);
        QCOMPARE(efter[0].sort + efter[1].sort, 1);
        QCOMPARE(efter[0].aarSum + efter[1].aarSum, qint64(1972 + 2001));
    }

    // The filters narrow the games and the tree alike; the games come
    // newest first. At the transposition: Larsen-Hansen 1972 and
    // Hansen-Larsen 2001; from the start, "spiller3" names Spiller3 (1953)
    // and Spiller30 to Spiller39 (1980 to 1989).
    void filtre_data()
    {
        QTest::addColumn<bool>("fraStart");
        QTest::addColumn<QString>("spiller");
        QTest::addColumn<int>("fra");
        QTest::addColumn<int>("til");
        QTest::addColumn<QStringList>("forventet");  // the games' first players, in order
        const QStringList begge{"Hansen", "Larsen"};
        QTest::newRow("intet filter") << false << QString() << 0 << 0 << begge;
        QTest::newRow("navn, små bogstaver") << false << "larsen" << 0 << 0 << begge;
        QTest::newRow("navn, store bogstaver") << false << "HANSEN" << 0 << 0 << begge;
        QTest::newRow("fra år") << false << QString() << 2000 << 0 << QStringList{"Hansen"};
        QTest::newRow("til år") << false << QString() << 0 << 1999 << QStringList{"Larsen"};
        QTest::newRow("intet år passer") << false << QString() << 1973 << 2000 << QStringList();
        QTest::newRow("navn der ikke når stillingen") << false << "Spiller" << 0 << 0 << QStringList();
        QStringList tredive;
        for (int n = 39; n >= 30; --n)
            tredive << QStringLiteral("Spiller%1").arg(n);
        QTest::newRow("nyeste først") << true << "spiller3" << 0 << 0 << (tredive << "Spiller3");
        QTest::newRow("navn og år") << true << "spiller3" << 1950 << 1980 << QStringList{"Spiller30", "Spiller3"};
    }
    void filtre()
    {
        QFETCH(bool, fraStart);
        QFETCH(QString, spiller);
        QFETCH(int, fra);
        QFETCH(int, til);
        QFETCH(QStringList, forventet);
        THurtigbraet b;
        if (!fraStart)
            for (int i = 0; i < 4; ++i)
                b.udfoer(m_spil[0].traek[i]);
        TFilter filter;
        filter.spiller = spiller;
        filter.aarFra = fra;
        filter.aarTil = til;
        const TSvar svar = soeg(m_spil, b, filter);
        QStringList fundne;
        for (const TFund& f : svar.fund) {
            fundne << m_spil[f.nr].hvid;
            QCOMPARE(f.ply, naar(m_spil[f.nr], TMaal(b)));
        }
        QCOMPARE(fundne, forventet);
        int iTrae = 0;
        for (const TTraekTal& t : svar.trae)
            iTrae += t.antal;
        QCOMPARE(iTrae, forventet.size());
    }

    // The position a game shows is keyed as the fast board keys it after
    // the same half-moves, in a side line and from a set-up position with
    // an en-passant square.
    void stillingIEtSpil()
    {
        TSpil spil;
        for (const TTraek& t : traekAf("e2-e4 e7-e5 Sg1-f3"))
            QVERIFY(spil.udfoer(t));
        spil.tilbage();
        const QList<TTraek> side = traekAf("e2-e4 e7-e5 d2-d4");
        QVERIFY(spil.udfoer(side[2]));
        THurtigbraet b;
        for (const TTraek& t : side)
            b.udfoer(kod(t));
        QCOMPARE(stillingI(spil).tekst(), b.tekst());
        QCOMPARE(stillingI(spil).noegle(), b.noegle());

        const QString medEp = QStringLiteral("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
        fen::TFen f;
        QVERIFY(fen::laes(medEp, f));
        TSpil fraOpstilling;
        fraOpstilling.saetStart(f);
        const THurtigbraet start(f.felter, f.tur, f.epX);
        QCOMPARE(stillingI(fraOpstilling).noegle(), start.noegle());
        const QList<TTraek> ep = traekAf("e5xd6", medEp);
        QVERIFY(fraOpstilling.udfoer(ep[0]));
        THurtigbraet efter = start;
        efter.udfoer(kod(ep[0]));
        QCOMPARE(stillingI(fraOpstilling).tekst(), efter.tekst());
    }

    // A collection held (by the window) keeps its games while the index's
    // own changes, and shares every block the change did not touch.
    void samlingDelerBlokke()
    {
        TSpilsamling samling;
        for (int i = 0; i < 10000; ++i) {
            TIndeksSpil s;
            s.sti = QString::number(i);
            samling.append(s);
        }
        const TSpilsamling holdt = samling;
        samling.rediger(5000).sti = QStringLiteral("ændret");
        for (int i = 0; i < 2000; ++i)
            samling.removeLast();  // over the edge of a block
        TIndeksSpil ny;
        ny.sti = QStringLiteral("ny");
        samling.append(ny);

        QCOMPARE(holdt.size(), 10000);
        QCOMPARE(holdt[5000].sti, QStringLiteral("5000"));
        QCOMPARE(holdt.last().sti, QStringLiteral("9999"));
        QCOMPARE(samling.size(), 8001);
        QCOMPARE(samling[5000].sti, QStringLiteral("ændret"));
        QCOMPARE(samling.last().sti, QStringLiteral("ny"));
        QCOMPARE(samling[7999].sti, QStringLiteral("7999"));
        QCOMPARE(&samling[0], &holdt[0]);        // untouched: one block for both
        QVERIFY(&samling[5000] != &holdt[5000]);  // touched: copied
        qsizetype n = 0;
        for (const TIndeksSpil& s : holdt)
            n += s.sti == QString::number(n) ? 1 : 0;
        QCOMPARE(n, 10000);
    }

    // Many games are counted on several threads; the sums are those of one.
    void mangeSpil()
    {
        QList<TIndeksSpil> mange;
        for (int i = 0; i < 30; ++i)
            mange += m_spil;
        const QList<TTraekTal> en = trae(m_spil, THurtigbraet());
        const QList<TTraekTal> alle = trae(mange, THurtigbraet());
        QCOMPARE(alle.size(), en.size());
        for (qsizetype i = 0; i < en.size(); ++i) {
            QCOMPARE(alle[i].traek, en[i].traek);
            QCOMPARE(alle[i].antal, 30 * en[i].antal);
            QCOMPARE(alle[i].hvid, 30 * en[i].hvid);
            QCOMPARE(alle[i].aarSum, 30 * en[i].aarSum);
        }
    }
};

QTEST_GUILESS_MAIN(TstSpilsoegning)
#include "tst_spilsoegning.moc"
