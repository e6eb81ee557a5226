// The index of the stored games: built from the game files, kept true by
// size and time without reading unchanged files, and built anew when its
// file cannot serve.
#include "kernehjaelp.h"

#include "database/database.h"
#include "database/indeks.h"
#include "platform/filer.h"
#include "platform/tekstfil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSignalSpy>
#include <QSqlQuery>

using namespace database;

namespace {

bool skrivSpil(const TTestRod& rod, const QString& sti, const QStringList& linjer)
{
    QDir().mkpath(QFileInfo(rod.fil(sti)).absolutePath());
    return TTekstfil::ny(linjer).skriv(rod.fil(sti));
}

// Path -> the main line's half-moves, as the index holds it.
QMap<QString, QList<TKode>> indhold(const TIndeks& i)
{
    QMap<QString, QList<TKode>> ud;
    for (const TIndeksSpil& s : i.spil())
        ud.insert(s.sti, s.traek);
    return ud;
}

// The same, read from the files as they are now.
QMap<QString, QList<TKode>> fraFilerne(const QString& rod)
{
    QMap<QString, QList<TKode>> ud;
    for (const QString& sti : spilfiler(rod)) {
        TIndeksSpil s;
        if (laesSpil(rod, sti, s))
            ud.insert(sti, s.traek);
    }
    return ud;
}

const QString spilA = QStringLiteral("Skakspil/1900/1972_Larsen_Hansen_Ukendt_10.txt");
const QString spilB = QStringLiteral("Skakspil/2000/2001_A_B_Ukendt_00.txt");
const QString spilC = QStringLiteral("Skakspil/Ukendt/0000_NN_NN_Ukendt_Ukendt.txt");
const QString spilD = QStringLiteral("Skakspil/1800/1850_G_H_Ukendt_01.txt");

} // namespace

class TstIndeks : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

private slots:
    void init()
    {
        m_rod = std::make_unique<TTestRod>();
        QVERIFY(skrivSpil(*m_rod, spilA, {"1. e2-e4, e7-e5 2. Sg1-f3"}));
        QVERIFY(skrivSpil(*m_rod, spilB, {"1. d2-d4, d7-d5 2. c2-c4, e7-e6", "%H1%Dronninggambit%"}));
        QVERIFY(skrivSpil(*m_rod, spilC, {"1. e2-e4, e7-e5 2. Ke1-e3"}));  // does not replay
        QVERIFY(skrivSpil(*m_rod, spilD, {"1. f2-f4"}));
    }

    void bygOgGenaabn()
    {
        {
            TIndeks i(m_rod->sti());
            QString fejl;
            QVERIFY2(i.aabn(&fejl), qPrintable(fejl));
            const TIndeks::TOpdatering u = i.opdater();
            QCOMPARE(u.nye, 3);
            QCOMPARE(u.ulaeselige.size(), 1);
            QVERIFY(u.ulaeselige[0].startsWith(spilC));
            QVERIFY(!u.fejl);
            QCOMPARE(indhold(i), fraFilerne(m_rod->sti()));
        }
        // Opened again, it holds the same without reading a game.
        TIndeks i(m_rod->sti());
        QVERIFY(i.aabn());
        QCOMPARE(indhold(i), fraFilerne(m_rod->sti()));
        const TIndeksSpil* a = nullptr;
        for (const TIndeksSpil& s : i.spil())
            if (s.sti == spilA)
                a = &s;
        QVERIFY(a);
        QCOMPARE(a->aar, 1972);
        QCOMPARE(a->resultat, TResultat::Hvid);
        QCOMPARE(i.opdater().nye, 0);
    }

    // Files added, changed and deleted outside the program are found by size
    // and time; a file whose size and time stay is not read again.
    void aendringerUdefra()
    {
        TIndeks i(m_rod->sti());
        QVERIFY(i.aabn());
        i.opdater();
        const QList<TKode> gammelB = indhold(i).value(spilB);
        const QString ny = QStringLiteral("Opstillinger/Løsninger/2003_C_D_Ukendt_01.txt");
        QVERIFY(skrivSpil(*m_rod, ny, {"1. c2-c4"}));
        QVERIFY(skrivSpil(*m_rod, spilA, {"1. e2-e4, c7-c5 2. Sg1-f3, d7-d6"}));
        QVERIFY(QFile::remove(m_rod->fil(spilD)));
        // Same size and time, other half-moves: taken as unchanged.
        QFile b(m_rod->fil(spilB));
        QVERIFY(b.open(QIODevice::ReadOnly));
        const QDateTime tid = b.fileTime(QFileDevice::FileModificationTime);
        b.close();
        QVERIFY(skrivSpil(*m_rod, spilB, {"1. d2-d4, d7-d6 2. c2-c4, e7-e5", "%H1%Dronninggambit%"}));
        QVERIFY(b.open(QIODevice::ReadWrite));
        QVERIFY(b.setFileTime(tid, QFileDevice::FileModificationTime));
        b.close();

        const TIndeks::TOpdatering u = i.opdater();
        QCOMPARE(u.nye, 1);
        QCOMPARE(u.aendrede, 1);
        QCOMPARE(u.fjernede, 1);
        QMap<QString, QList<TKode>> forventet = fraFilerne(m_rod->sti());
        QVERIFY(forventet.value(spilB) != gammelB);
        forventet.insert(spilB, gammelB);
        QCOMPARE(indhold(i), forventet);
    }

    // A game written or removed by the program goes in or out at once.
    void enkeltFil()
    {
        TIndeks i(m_rod->sti());
        QVERIFY(i.aabn());
        i.opdater();
        const QString ny = QStringLiteral("Skakspil/2000/2010_E_F_Ukendt_10.txt");
        QVERIFY(skrivSpil(*m_rod, ny, {"1. g2-g3"}));
        QVERIFY(i.opdaterFil(ny));
        QVERIFY(indhold(i).contains(ny));
        QVERIFY(QFile::remove(m_rod->fil(spilA)));
        QVERIFY(i.opdaterFil(spilA));
        QVERIFY(!indhold(i).contains(spilA));
        TIndeks igen(m_rod->sti());
        QVERIFY(igen.aabn());
        QCOMPARE(indhold(igen), indhold(i));
    }

    // The index on its own thread: opened and brought up to the files in
    // the background, then kept true file by file; a path outside the
    // indexed folders is not its business. The window's list changes only
    // when a change is made, and the state names what could not be read.
    void iBaggrunden()
    {
        TDatabase db(m_rod->sti());
        QSignalSpy faerdig(&db, &TDatabase::faerdig);
        db.opdater();
        QVERIFY(!db.ledig());
        QVERIFY(faerdig.wait(10000));
        QVERIFY(db.ledig());
        QCOMPARE(db.spil().size(), 3);
        QCOMPARE(db.tilstand(), QStringLiteral("3 spil i databasen (1 fil kan ikke læses)"));
        QCOMPARE(db.ulaeselige().size(), 1);

        const TSpilsamling foer = db.spil();
        const QString ny = QStringLiteral("Skakspil/2000/2010_E_F_Ukendt_10.txt");
        QVERIFY(skrivSpil(*m_rod, ny, {"1. g2-g3"}));
        QVERIFY(QFile::remove(m_rod->fil(spilA)));
        db.filAendret(m_rod->fil(ny));
        db.filAendret(spilA);
        QVERIFY(skrivSpil(*m_rod, "Opstillinger/2010_E_F_Ukendt_10.txt", {"1. g2-g3"}));
        db.filAendret(m_rod->fil("Opstillinger/2010_E_F_Ukendt_10.txt"));
        QVERIFY(faerdig.wait(10000));
        while (!db.ledig())
            QVERIFY(faerdig.wait(10000));
        QMap<QString, QList<TKode>> nu;
        for (const TIndeksSpil& s : db.spil())
            nu.insert(s.sti, s.traek);
        QCOMPARE(nu, fraFilerne(m_rod->sti()));
        // What the window held before is untouched by the changes since.
        QCOMPARE(foer.size(), 3);
        QVERIFY(std::any_of(foer.begin(), foer.end(), [](const TIndeksSpil& s) { return s.sti == spilA; }));
        QCOMPARE(antalSpilTekst(12345), QStringLiteral("12.345 spil i databasen"));
    }

    // A program closing in the middle of a long update stops it at once and
    // leaves an index that a later update completes.
    void lukkesUnderOpdatering()
    {
        for (int n = 0; n < 3000; ++n)
            QVERIFY(skrivSpil(*m_rod, QStringLiteral("Skakspil/1900/1901_S%1_T_Ukendt_10.txt").arg(n), {"1. e2-e4, e7-e5"}));
        {
            TDatabase db(m_rod->sti());
            QSignalSpy tilstand(&db, &TDatabase::tilstandSkiftet);
            db.opdater();
            QVERIFY(tilstand.wait(10000));
        }
        TIndeks i(m_rod->sti());
        QVERIFY(i.aabn());
        i.opdater();
        QCOMPARE(indhold(i), fraFilerne(m_rod->sti()));
    }

    // An index that cannot serve is built anew from the files: a damaged
    // file, and one of another format.
    void bygAnew_data()
    {
        QTest::addColumn<bool>("oedelagt");
        QTest::newRow("ødelagt") << true;
        QTest::newRow("anden udgave") << false;
    }
    void bygAnew()
    {
        QFETCH(bool, oedelagt);
        QString fil;
        {
            TIndeks i(m_rod->sti());
            QVERIFY(i.aabn());
            i.opdater();
            fil = i.fil();
        }
        if (oedelagt) {
            QVERIFY(platform::skrivAtomisk(fil, QByteArray(4096, 'x')));
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test"));
            db.setDatabaseName(fil);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99")));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("test"));
        }
        TIndeks i(m_rod->sti());
        QString fejl;
        QVERIFY2(i.aabn(&fejl), qPrintable(fejl));
        QVERIFY(i.spil().isEmpty());
        QCOMPARE(i.opdater().nye, 3);
        QCOMPARE(indhold(i), fraFilerne(m_rod->sti()));
    }
};

QTEST_GUILESS_MAIN(TstIndeks)
#include "tst_indeks.moc"
