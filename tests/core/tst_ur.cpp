// The chess clock, driven by a time source the test turns: whole games under
// each kind of control, without waiting.
#include "kernehjaelp.h"
#include "spilhjaelp.h"

#include "board/fen.h"
#include "board/traekdata.h"
#include "main/spil.h"
#include "main/ur.h"

#include <QRandomGenerator>

namespace {

struct TFalskTid
{
    qint64 nu = 1000;
    TUr::TKilde kilde()
    {
        return [this] { return nu; };
    }
};

TTidskontrol kontrol(qint64 tidMs, qint64 tilaegMs = 0, TTidskontrol::TArt art = TTidskontrol::TArt::Fischer)
{
    TTidskontrol k;
    k.tidMs = tidMs;
    k.tilaegMs = tilaegMs;
    k.art = art;
    return k;
}

} // namespace

Q_DECLARE_METATYPE(TTidskontrol)

class TstUr : public QObject
{
    Q_OBJECT
private slots:
    // A game under a control: "w3000" White moves 3 s after its turn began,
    // "p2000" a pause of 2 s, "t500" time passing. After each step both
    // clocks are checked, in ms.
    void forloeb_data()
    {
        QTest::addColumn<TTidskontrol>("k");
        QTest::addColumn<QStringList>("trin");
        QTest::addColumn<QList<qint64>>("hvide");
        QTest::addColumn<QList<qint64>>("sorte");
        using A = TTidskontrol::TArt;
        // White's first half-move starts the clock and costs nothing.
        QTest::newRow("Fischer") << kontrol(60000, 2000) << QStringList{"w5000", "b4000", "w10000", "b1000"}
                                 << QList<qint64>{60000, 60000, 52000, 52000}
                                 << QList<qint64>{60000, 58000, 58000, 59000};
        // Bronstein gives back what was used, up to the delay.
        QTest::newRow("Bronstein") << kontrol(60000, 5000, A::Bronstein) << QStringList{"w0", "b3000", "w8000", "t7000"}
                                   << QList<qint64>{60000, 60000, 57000, 57000}
                                   << QList<qint64>{60000, 60000, 60000, 53000};
        // The simple delay holds the clock still for its time.
        QTest::newRow("enkel forsinkelse") << kontrol(60000, 5000, A::Enkel)
                                           << QStringList{"w0", "t4000", "b0", "t3000", "w5000", "t6000"}
                                           << QList<qint64>{60000, 60000, 60000, 60000, 57000, 57000}
                                           << QList<qint64>{60000, 60000, 60000, 60000, 60000, 59000};
        // A pause costs nothing, and the clock goes on where it stood.
        QTest::newRow("pause") << kontrol(60000) << QStringList{"w0", "t1000", "p30000", "t1000", "b0"}
                               << QList<qint64>{60000, 60000, 60000, 60000, 60000}
                               << QList<qint64>{60000, 59000, 59000, 58000, 58000};
        TTidskontrol odds = kontrol(300000);
        odds.tidSortMs = 60000;
        QTest::newRow("tidshandicap") << odds << QStringList{"w0", "b1000"} << QList<qint64>{300000, 300000}
                                      << QList<qint64>{60000, 59000};
        // The second stage comes with the move that reaches it.
        TTidskontrol etape = kontrol(60000, 1000);
        etape.etapeTraek = 2;
        etape.etapeTidMs = 30000;
        QTest::newRow("anden etape") << etape << QStringList{"w0", "b1000", "w1000", "b1000", "w1000", "b1000"}
                                     << QList<qint64>{60000, 60000, 90000, 90000, 90000, 90000}
                                     << QList<qint64>{60000, 60000, 60000, 90000, 90000, 90000};
    }
    void forloeb()
    {
        QFETCH(TTidskontrol, k);
        QFETCH(QStringList, trin);
        QFETCH(QList<qint64>, hvide);
        QFETCH(QList<qint64>, sorte);
        TFalskTid tid;
        TUr ur(tid.kilde());
        ur.saetKontrol(k);
        for (qsizetype i = 0; i < trin.size(); ++i) {
            const QChar art = trin[i].at(0);
            const qint64 ms = trin[i].mid(1).toLongLong();
            if (art == u'p') {
                ur.pause();
                QVERIFY(ur.pauset());
                tid.nu += ms;
                ur.fortsaet();
            } else {
                tid.nu += ms;
                if (art == u'w' || art == u'b') {
                    const TSynsvinkel side = art == u'w' ? hvid : sort;
                    QCOMPARE(ur.tur(), ur.startet() ? side : hvid);
                    QCOMPARE(ur.traek(side), side == hvid ? hvide[i] : sorte[i]);
                }
            }
            QCOMPARE(ur.tilbage(hvid), hvide[i]);
            QCOMPARE(ur.tilbage(sort), sorte[i]);
        }
    }

    // The flag falls at the millisecond the time is gone, not before; a
    // stopped clock (the game is over) holds its time.
    void flagfald()
    {
        TFalskTid tid;
        TUr ur(tid.kilde());
        ur.saetKontrol(kontrol(10000, 2000, TTidskontrol::TArt::Enkel));
        QCOMPARE(ur.overskredet(), ingen);
        ur.traek(hvid);
        tid.nu += 2000;
        ur.traek(sort);
        tid.nu += 2000 + 9999;  // the delay, then all but a millisecond
        QCOMPARE(ur.overskredet(), ingen);
        QCOMPARE(ur.tilbage(hvid), 1);
        tid.nu += 1;
        QCOMPARE(ur.overskredet(), hvid);
        ur.stop();
        tid.nu += 5000;
        QCOMPARE(ur.tilbage(hvid), 0);
        QVERIFY(!ur.koerer());
        QVERIFY(!ur.pauset());
        ur.fortsaet();
        QVERIFY(!ur.koerer());
    }

    // Ten thousand half-moves at random speeds: what the clocks show is to
    // the millisecond what the source says has passed, less nothing more.
    void ingenDrift()
    {
        TFalskTid tid;
        TUr ur(tid.kilde());
        TTidskontrol k = kontrol(qint64(900) * 3600 * 1000, 1000);
        ur.saetKontrol(k);
        QRandomGenerator tal(42);
        std::array<qint64, 2> brugt{0, 0};
        ur.traek(hvid);
        TSynsvinkel side = sort;
        for (int i = 1; i < 10000; ++i) {
            const qint64 d = tal.bounded(1, 30000);
            // The display is read many times a turn; reading changes nothing.
            for (int j = 0; j < 3; ++j) {
                tid.nu += d / 3;
                (void)ur.tilbage(side);
            }
            tid.nu += d - 3 * (d / 3);
            brugt[side] += d;
            ur.traek(side);
            side = side == hvid ? sort : hvid;
        }
        const TUrstand s = ur.stand();
        QCOMPARE(s.traek[hvid] + s.traek[sort], 10000);
        for (TSynsvinkel sd : {hvid, sort})
            QCOMPARE(s.ms[sd], k.tidMs + qint64(s.traek[sd] - (sd == hvid ? 1 : 0)) * k.tilaegMs - brugt[sd]);
    }

    // Half-moves played on the clock record the time left; taking one back
    // gives both clocks what they had at that position, and the stage
    // counts the half-moves of the way there.
    void tilbageIGame()
    {
        TFalskTid tid;
        TUr ur(tid.kilde());
        TTidskontrol k = kontrol(60000, 1000);
        k.etapeTraek = 2;
        k.etapeTidMs = 10000;
        ur.saetKontrol(k);
        TSpil spil;
        for (const auto& [traek, ms] : {std::pair{"e2-e4", 0}, {"e7-e5", 3000}, {"Sg1-f3", 4000}, {"Sb8-c6", 5000}}) {
            tid.nu += ms;
            const TSynsvinkel side = spil.stilling().tur;
            QVERIFY(spilTraek(spil, QString::fromLatin1(traek)));
            spil.aktuel()->data.urMs = ur.traek(side);
        }
        const TUrstand slut = ur.stand();
        QCOMPARE(slut.ms[hvid], 60000 - 4000 + 1000 + 10000);
        QCOMPARE(ur::stand(k, spil.aktuel()), slut);
        spil.tilbage();
        spil.tilbage();
        const TUrstand foer = ur::stand(k, spil.aktuel());
        QCOMPARE(foer.ms[hvid], 60000);
        QCOMPARE(foer.ms[sort], 60000 - 3000 + 1000);
        QCOMPARE(foer.traek[hvid], 1);
        ur.saet(foer, spil.stilling().tur);
        QCOMPARE(ur.tur(), hvid);
        QCOMPARE(ur.traekTilEtape(hvid), 1);
        tid.nu += 2000;
        QCOMPARE(ur.tilbage(hvid), 58000);
        QCOMPARE(ur.traek(hvid), 58000 + 1000 + 10000);
        // Before any half-move, the start.
        QCOMPARE(ur::stand(k, spil.rod()).ms[sort], 60000);
        // Through the game file and back, the times are the same.
        TSpil igen;
        QVERIFY(igen.laesSpiltekst(spil.spiltekst()));
        igen.tilSlut();
        QCOMPARE(ur::stand(k, igen.aktuel()), slut);
    }

    void kanIkkeSaetteMat_data()
    {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<bool>("hvid");
        QTest::addColumn<bool>("sort");
        QTest::newRow("to konger") << "4k3/8/8/8/8/8/8/4K3 w - - 0 1" << true << true;
        QTest::newRow("løber og springer") << "4k3/8/8/3n4/8/8/8/2B1K3 w - - 0 1" << true << true;
        QTest::newRow("to springere") << "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1" << false << true;
        QTest::newRow("en bonde") << "4k3/p7/8/8/8/8/8/4K3 w - - 0 1" << true << false;
        QTest::newRow("et tårn") << "4k3/8/8/8/8/8/8/R3K3 w - - 0 1" << false << true;
    }
    void kanIkkeSaetteMat()
    {
        QFETCH(QString, fen);
        QFETCH(bool, hvid);
        QFETCH(bool, sort);
        TSpil s;
        fen::TFen f;
        QVERIFY(fen::laes(fen, f));
        s.saetStart(f);
        QCOMPARE(ur::kanIkkeSaetteMat(s.stilling(), ::hvid), hvid);
        QCOMPARE(ur::kanIkkeSaetteMat(s.stilling(), ::sort), sort);
    }

    // The control as the settings keep it; what cannot be used is no clock.
    void gemtKontrol()
    {
        const QStringList ord{"Intet ur", "3 min, + 2 sek. pr. træk", "15 min, + 10 sek. pr. træk",
                              "90 min / 40 træk + 30 min, + 30 sek. pr. træk"};
        QCOMPARE(tidsforvalg().size(), ord.size());
        for (qsizetype i = 0; i < ord.size(); ++i) {
            const TTidskontrol& f = tidsforvalg()[i].kontrol;
            QCOMPARE(TTidskontrol::fraGemtTekst(f.gemTekst()), f);
            QCOMPARE(f.beskrivelse(), ord[i]);
        }
        TTidskontrol k = kontrol(600000, 5000, TTidskontrol::TArt::Bronstein);
        k.tidSortMs = 300000;
        QCOMPARE(TTidskontrol::fraGemtTekst(k.gemTekst()), k);
        QCOMPARE(k.beskrivelse(), QStringLiteral("Hvid 10 min, Sort 5 min, forsinkelse 5 sek. (Bronstein)"));
        for (const char* tekst : {"", "x", "0 0 0 0 0 -1", "-5 0 0 0 0 -1", "60000 0 7 0 0 -1", "60000 -1 0 0 0 -1",
                                  "60000 0 0 40 0 -1", "60000 0 0 0 0 0", "1 2 3"})
            QVERIFY2(!TTidskontrol::fraGemtTekst(QString::fromLatin1(tekst)).aktiv(), tekst);
    }

    // The form's fields: each one that cannot be used is refused with its
    // reason, naming what was typed.
    void felter_data()
    {
        QTest::addColumn<QStringList>("felter");  // time, increment, stage moves, stage time, Black's time
        QTest::addColumn<QString>("gemt");        // the control as kept, or the start of the reason
        QTest::newRow("lyn") << QStringList{"0:03:00", "2", "", "", ""} << "180000 2000 0 0 0 -1";
        QTest::newRow("klassisk") << QStringList{"1:30:00", "30", "40", "0:30:00", ""}
                                  << "5400000 30000 0 40 1800000 -1";
        QTest::newRow("brøkdel af et sekund") << QStringList{"5:00", "0,5", "", "", "1:00"} << "300000 500 0 0 0 60000";
        QTest::newRow("sort som hvid") << QStringList{"5:00", "", "", "", "0:05:00"} << "300000 0 0 0 0 -1";
        QTest::newRow("nul tid") << QStringList{"0:00:00", "2", "", "", ""} << "Betænkningstiden skal være over 0.";
        QTest::newRow("negativt tillæg") << QStringList{"0:05:00", "-2", "", "", ""} << "Tillægget \"-2\" kan ikke";
        QTest::newRow("ulæselig tid") << QStringList{"fem", "", "", "", ""} << "Betænkningstiden \"fem\" kan ikke";
        QTest::newRow("etape uden tid") << QStringList{"1:00:00", "", "40", "", ""} << "Skriv hvor meget tid";
        QTest::newRow("etape med nul tid") << QStringList{"1:00:00", "", "40", "0:00", ""} << "Næste etape skal";
        QTest::newRow("negative træk") << QStringList{"1:00:00", "", "-4", "0:10:00", ""} << "Antallet af træk \"-4\"";
        QTest::newRow("sort uden tid") << QStringList{"1:00:00", "", "", "", "0"} << "Sorts betænkningstid skal";
    }
    void felter()
    {
        QFETCH(QStringList, felter);
        QFETCH(QString, gemt);
        TTidskontrol::TFelter f{felter[0], felter[1], felter[2], felter[3], felter[4]};
        TTidskontrol k;
        QString grund;
        if (TTidskontrol::fraFelter(f, k, &grund)) {
            QCOMPARE(k.gemTekst(), gemt);
            // Shown in the form again, the fields give the same control.
            TTidskontrol igen;
            QVERIFY(TTidskontrol::fraFelter(k.felter(), igen));
            QCOMPARE(igen, k);
        } else {
            QVERIFY2(grund.startsWith(gemt), qPrintable(grund));
        }
    }

    void tider_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<qint64>("ms");  // -1: refused
        QTest::newRow("h:mm:ss") << "1:29:59" << qint64(5399000);
        QTest::newRow("brøk") << "0:02:59.9" << qint64(179900);
        QTest::newRow("komma") << "0:00:05,25" << qint64(5250);
        QTest::newRow("m:ss") << "90:00" << qint64(5400000);
        QTest::newRow("sekunder") << "45" << qint64(45000);
        QTest::newRow("minutter over 59") << "1:60:00" << qint64(-1);
        QTest::newRow("negativ") << "-0:01:00" << qint64(-1);
        QTest::newRow("bogstaver") << "1:2x:00" << qint64(-1);
        QTest::newRow("tom") << "" << qint64(-1);
        QTest::newRow("for lang") << "1001:00:00" << qint64(-1);
    }
    void tider()
    {
        QFETCH(QString, tekst);
        QFETCH(qint64, ms);
        qint64 ud = -1;
        QCOMPARE(traekdata::laesTid(tekst, ud) ? ud : -1, ms);
        if (ms >= 0) {
            qint64 igen = -1;
            QVERIFY(traekdata::laesTid(traekdata::tidTekst(ms), igen));
            QCOMPARE(igen, ms);
        }
    }

    void visning()
    {
        QCOMPARE(traekdata::urTekst(5400000), QStringLiteral("1:30:00"));
        QCOMPARE(traekdata::urTekst(20000), QStringLiteral("0:00:20"));
        QCOMPARE(traekdata::urTekst(19999), QStringLiteral("0:00:19.9"));
        QCOMPARE(traekdata::urTekst(-300), QStringLiteral("0:00:00.0"));
    }
};

RUNDBORDET_KERNETEST_MAIN(TstUr)
#include "tst_ur.moc"
