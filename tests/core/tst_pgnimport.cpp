// Taking many PGN games into the game folders at once: the names a crowd of
// games with the same players gets, names already taken on disk or taken
// while the import runs, a cancelled import, and what is left on disk.
#include "kernehjaelp.h"

#include "board/pgn.h"
#include "konverter/pgnimport.h"
#include "platform/filer.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <thread>

namespace {

QString parti(const QString& hvid, const QString& traek, const QString& fen = QString())
{
    QString tags = QStringLiteral("[Event \"Klubaften\"]\n[Date \"2024.03.05\"]\n[White \"%1\"]\n[Black \"Sort\"]\n"
                                  "[Result \"1-0\"]\n[Opening \"Spansk\"]\n")
                       .arg(hvid);
    if (!fen.isEmpty())
        tags += QStringLiteral("[SetUp \"1\"]\n[FEN \"%1\"]\n").arg(fen);
    return tags + u'\n' + traek + QStringLiteral(" 1-0\n\n");
}

QString navn(const QString& hvid, int n, const QString& endelse = QStringLiteral(".txt"))
{
    return QStringLiteral("2024_%1_Sort_Spansk%2_10%3")
        .arg(hvid, n > 1 ? QStringLiteral(" (%1)").arg(n) : QString(), endelse);
}

// Files, not folders; hidden temporary files included.
QStringList filer(const QString& mappe)
{
    return QDir(mappe).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TstPgnImport : public QObject
{
    Q_OBJECT

private slots:
    void mangeMedSammeNavn();
    void navnOptagetUndervejs();
    void afbrudtImport();
    void opstillingOgLoesningDelerNavn();
    void mappeKanIkkeLaves();
    void samletSkrivningOverskriverIkke();
    void spilEtAdGangen();
};

// Three hundred games of the same players take the free names in the file's
// order, around names already on disk (a file and a folder), and two games
// of other players in between keep their own plain names.
void TstPgnImport::mangeMedSammeNavn()
{
    TTestRod rod;
    const QString mappe = rod.fil("Skakspil/2000");
    QVERIFY(QDir().mkpath(mappe));
    QFile optaget(mappe + u'/' + navn("Hvid", 2));
    QVERIFY(optaget.open(QIODevice::WriteOnly));
    optaget.write("fremmed");
    optaget.close();
    QVERIFY(QDir().mkpath(mappe + u'/' + navn("Hvid", 5)));

    QString tekst;
    for (int i = 0; i < 300; ++i) {
        tekst += parti(QStringLiteral("Hvid"), i % 2 ? QStringLiteral("1. e4 e5 2. Nf3") : QStringLiteral("1. d4"));
        if (i == 10 || i == 200)
            tekst += parti(QStringLiteral("Anden %1").arg(i), QStringLiteral("1. c4"));
    }
    const QList<pgn::TPgnParti> spil = pgn::laes(tekst);
    QCOMPARE(spil.size(), 302);

    TPgnImport import(rod.sti());
    QStringList stier;
    const int haandteret = import.importerAlle(spil, [&](int nummer, const TPgnImport::TUdfald& u) {
        QVERIFY2(u.gemt, qPrintable(u.linje));
        QCOMPARE(u.linje, QStringLiteral("spil %1: gemt som %2").arg(nummer).arg(u.sti));
        stier << u.sti;
    });
    QCOMPARE(haandteret, 302);
    QVERIFY(import.afslut());

    QStringList forventet;
    int n = 1;
    for (int i = 0; i < 300; ++i) {
        while (n == 2 || n == 5)
            ++n;
        forventet << QStringLiteral("Skakspil/2000/") + navn(QStringLiteral("Hvid"), n++);
        if (i == 10 || i == 200)
            forventet << QStringLiteral("Skakspil/2000/") + navn(QStringLiteral("Anden %1").arg(i), 1);
    }
    QCOMPARE(stier, forventet);
    QFile igen(optaget.fileName());
    QVERIFY(igen.open(QIODevice::ReadOnly));
    QCOMPARE(igen.readAll(), QByteArray("fremmed"));
    // 302 games and the foreign file; no temporary file is left.
    QCOMPARE(filer(mappe).size(), 303);
    // Every other game is the longer one, and each file holds its own game.
    QFile tredje(rod.fil(forventet[3]));
    QVERIFY(tredje.open(QIODevice::ReadOnly));
    QVERIFY(tredje.readAll().startsWith("1. e2-e4, e7-e5 2. Sg1-f3,"));
}

// Another program makes a file under the next name while the import runs:
// the import takes the name after it and leaves that file alone.
void TstPgnImport::navnOptagetUndervejs()
{
    TTestRod rod;
    const QString mappe = rod.fil("Skakspil/2000");
    QString tekst;
    for (int i = 0; i < 3; ++i)
        tekst += parti(QStringLiteral("Hvid"), QStringLiteral("1. e4"));
    TPgnImport import(rod.sti());
    QStringList stier;
    import.importerAlle(pgn::laes(tekst), [&](int nummer, const TPgnImport::TUdfald& u) {
        stier << u.sti;
        if (nummer == 1) {
            QFile f(mappe + u'/' + navn("Hvid", 2));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("fremmed");
        }
    });
    QCOMPARE(stier, (QStringList{"Skakspil/2000/" + navn("Hvid", 1), "Skakspil/2000/" + navn("Hvid", 3),
                                 "Skakspil/2000/" + navn("Hvid", 4)}));
    QFile f(mappe + u'/' + navn("Hvid", 2));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("fremmed"));
}

// A cancel stops after the game being written: the games written stay
// whole, the rest are not begun, and the workers stop.
void TstPgnImport::afbrudtImport()
{
    TTestRod rod;
    QString tekst;
    for (int i = 0; i < 1000; ++i)
        tekst += parti(QStringLiteral("Spiller %1").arg(i), QStringLiteral("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6"));
    std::atomic<bool> afbryd{false};
    TPgnImport import(rod.sti());
    const int haandteret = import.importerAlle(
        pgn::laes(tekst), [&](int nummer, const TPgnImport::TUdfald&) { afbryd = nummer == 40; }, &afbryd);
    QVERIFY(import.afslut());
    QCOMPARE(haandteret, 40);
    const QStringList skrevne = filer(rod.fil("Skakspil/2000"));
    QCOMPARE(skrevne.size(), 40);
    for (const QString& f : skrevne) {
        QFile fil(rod.fil("Skakspil/2000/" + f));
        QVERIFY(fil.open(QIODevice::ReadOnly));
        QVERIFY2(fil.readAll().startsWith("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 3. Lf1-b5, a7-a6\r\n"),
                 qPrintable(f));
    }
}

// A game from a set-up position needs its name free in two folders: a
// position file of the name alone moves both files on to the next name.
void TstPgnImport::opstillingOgLoesningDelerNavn()
{
    TTestRod rod;
    const QString opstillinger = rod.fil("Opstillinger");
    QVERIFY(QDir().mkpath(opstillinger));
    QFile f(opstillinger + u'/' + navn("Hvid", 1, ".rec"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString fen = QStringLiteral("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    TPgnImport import(rod.sti());
    const TPgnImport::TUdfald u = import.importer(pgn::laes(parti("Hvid", "1. e4", fen)).value(0), 1);
    QVERIFY(import.afslut());
    QVERIFY2(u.gemt, qPrintable(u.linje));
    QCOMPARE(u.sti, "Opstillinger/Løsninger/" + navn("Hvid", 2));
    QVERIFY(QFile::exists(opstillinger + u'/' + navn("Hvid", 2, ".rec")));
    QCOMPARE(QFileInfo(f.fileName()).size(), 0);
}

// A century folder that cannot be made is a file fault of that game; the
// games of other centuries go on.
void TstPgnImport::mappeKanIkkeLaves()
{
    TTestRod rod;
    QVERIFY(QDir().mkpath(rod.fil("Skakspil")));
    QFile spaerrer(rod.fil("Skakspil/2000"));
    QVERIFY(spaerrer.open(QIODevice::WriteOnly));
    spaerrer.close();
    const QString tekst = parti("Hvid", "1. e4")
                          + QStringLiteral("[Date \"1927.01.01\"]\n[White \"Aljechin\"]\n[Black \"Capablanca\"]\n\n"
                                           "1. e4 1-0\n\n");
    TPgnImport import(rod.sti());
    QList<TPgnImport::TUdfald> udfald;
    import.importerAlle(pgn::laes(tekst), [&](int, const TPgnImport::TUdfald& u) { udfald << u; });
    QCOMPARE(udfald.size(), 2);
    QVERIFY(udfald[0].filfejl);
    QVERIFY(!udfald[0].gemt);
    QVERIFY2(udfald[0].linje.startsWith(rod.fil("Skakspil/2000") + QStringLiteral(": ")), qPrintable(udfald[0].linje));
    QVERIFY(udfald[1].gemt);
    QCOMPARE(udfald[1].sti, QStringLiteral("Skakspil/1900/1927_Aljechin_Capablanca_Ukendt_10.txt"));
}

// The bulk writer never replaces a file and says so; a refused write leaves
// no temporary file behind.
void TstPgnImport::samletSkrivningOverskriverIkke()
{
    TTestRod rod;
    const QString sti = rod.fil("spil.txt");
    platform::TSamletSkrivning s;
    QString grund;
    bool optaget = true;
    QVERIFY(s.skrivNy(sti, "første", &grund, &optaget));
    QVERIFY(!optaget);
    QVERIFY(!s.skrivNy(sti, "anden", &grund, &optaget));
    QVERIFY(optaget);
    QCOMPARE(grund, QStringLiteral("Der findes allerede en fil med det navn."));
    QVERIFY(!s.skrivNy(rod.fil("mangler/spil.txt"), "x", &grund, &optaget));
    QVERIFY(!optaget);
    QCOMPARE(grund, QStringLiteral("Mappen eller filen findes ikke."));
    QVERIFY(s.afslut(&grund));
    QCOMPARE(filer(rod.sti()), QStringList{"spil.txt"});
    QFile f(sti);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("første"));
}

// Games that come one at a time (a file read as a stream) are taken from
// their source only a few hundred ahead of the writing, so a file of
// millions is never in memory at once; they are numbered, named and reported
// as the same games in a list are.
void TstPgnImport::spilEtAdGangen()
{
    constexpr int antal = 1500;
    const auto spil = [](int i) {
        return pgn::laes(parti(QStringLiteral("Spiller %1").arg(i % 7), QStringLiteral("1. e4 e5"))).value(0);
    };
    TTestRod stroem;
    TPgnImport import(stroem.sti());
    std::atomic<int> hentet{0};
    int foran = 0;  // the most games taken from the source and not yet written
    QStringList linjer;
    const int haandteret = import.importerAlle(
        [&](pgn::TPgnParti& p) {
            if (hentet == antal)
                return false;
            p = spil(hentet++);
            return true;
        },
        [&](int nummer, const TPgnImport::TUdfald& u) {
            // The writing waits after the first game until the workers stop
            // taking games: at their bound, or at the end of the source.
            for (int foer = -1; nummer == 1 && foer != hentet.load();) {
                foer = hentet.load();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            foran = qMax(foran, hentet.load() - nummer);
            linjer << u.linje;
        });
    QVERIFY(import.afslut());
    QCOMPARE(haandteret, antal);
    QVERIFY2(foran < antal / 2, qPrintable(QString::number(foran)));

    TTestRod liste;
    QList<pgn::TPgnParti> alle;
    for (int i = 0; i < antal; ++i)
        alle << spil(i);
    TPgnImport listeImport(liste.sti());
    QStringList listeLinjer;
    listeImport.importerAlle(alle, [&](int, const TPgnImport::TUdfald& u) { listeLinjer << u.linje; });
    QVERIFY(listeImport.afslut());
    QCOMPARE(linjer, listeLinjer);
    // Game 1500 is the 215th of "Spiller 1".
    QCOMPARE(linjer.last(),
             QStringLiteral("spil 1500: gemt som Skakspil/2000/") + navn(QStringLiteral("Spiller 1"), 215));
    QCOMPARE(filer(stroem.fil("Skakspil/2000")), filer(liste.fil("Skakspil/2000")));
}

RUNDBORDET_KERNETEST_MAIN(TstPgnImport)
#include "tst_pgnimport.moc"
