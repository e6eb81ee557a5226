// The chess clock at the board, with real clicks and real time: a control of
// one's own chosen in the form (and refused when it cannot be used), the
// increment shown after a half-move, the pause on P, a take-back, a flag that
// falls with its message and result, and the control kept with the settings.
#include "hjaelp.h"
#include "core/spilhjaelp.h"

#include "app/opstart.h"
#include "board/traekdata.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/ttidskontrolform.h"
#include "hovedvindue/mainform.h"
#include "hovedvindue/tskakur.h"
#include "main/spil.h"
#include "vinduer/tapplikation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

namespace {

void startVis()
{
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
}

// The time a clock shows, in ms.
qint64 visning(const char* navn)
{
    qint64 ms = -1;
    traekdata::laesTid(element<QLabel>(navn)->text(), ms);
    return ms;
}

// "Brugerdefineret …" in the box, the form filled in and OK pressed; the
// form's message, when it stays open, goes to *fejl and it is cancelled.
void vaelgEgenKontrol(const QString& tid, const QString& tilaeg, QString* fejl = nullptr)
{
    besvarDialog([=](QWidget* d) {
        auto* f = qobject_cast<TTidskontrolForm*>(d);
        QVERIFY(f);
        f->tidEdit->setText(tid);
        f->tilaegEdit->setText(tilaeg);
        f->okKnap->click();
        if (fejl) {
            QVERIFY(f->isVisible());
            *fejl = f->fejlLabel->text();
            f->annullerKnap->click();
        }
    });
    QComboBox* box = element<QComboBox>("tidskontrolBox");
    box->setCurrentIndex(box->count() - 1);
    emit box->activated(box->count() - 1);
    QVERIFY(alleDialogerBesvaret());
}

TKnude* aktuel()
{
    return mainform->findChild<TSpil*>(QStringLiteral("spil"))->aktuel();
}

} // namespace

class TstSkakur : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_rod = std::make_unique<TTestRod>();
        startVis();
    }
    void cleanup()
    {
        fjernVinduer();
        m_rod.reset();
    }

    // "Intet ur" by default: the box alone shows, nothing of the clock.
    void intetUrSomStandard()
    {
        QCOMPARE(element<QComboBox>("tidskontrolBox")->currentText(), QStringLiteral("Intet ur"));
        QVERIFY(!element<QLabel>("hvidUrLabel")->isVisible());
        QVERIFY(!element<QPushButton>("startUrKnap")->isVisible());
        spil(QStringLiteral("e2-e4"));
        QCOMPARE(aktuel()->data.urMs, qint64(-1));
        QVERIFY(!element<QTimer>("urTimer")->isActive());
    }

    // The form names the field it cannot use and stays open; cancelled, the
    // box goes back to what it showed.
    void formenAfviser()
    {
        QString fejl;
        vaelgEgenKontrol(QStringLiteral("0:00:00"), QStringLiteral("2"), &fejl);
        QCOMPARE(fejl, QStringLiteral("Betænkningstiden skal være over 0."));
        vaelgEgenKontrol(QStringLiteral("0:05:00"), QStringLiteral("-1"), &fejl);
        QCOMPARE(fejl, QStringLiteral("Tillægget \"-1\" kan ikke læses. Skriv et antal sekunder, fx 30."));
        QCOMPARE(element<QComboBox>("tidskontrolBox")->currentText(), QStringLiteral("Intet ur"));
    }

    // The first half-move starts the clock; the mover's increment shows at
    // once; P on the board pauses, a take-back gives both clocks their
    // times back, and the times go into the game and the move list.
    void tillaegPauseOgTilbagetraek()
    {
        vaelgEgenKontrol(QStringLiteral("0:01:00"), QStringLiteral("5"));
        QCOMPARE(element<QComboBox>("tidskontrolBox")->currentText(), QStringLiteral("Egen: 1 min, + 5 sek. pr. træk"));
        QVERIFY(element<QLabel>("hvidUrLabel")->isVisible());
        QCOMPARE(element<QLabel>("hvidUrLabel")->text(), QStringLiteral("0:01:00"));
        spil(QStringLiteral("e2-e4"));
        QCOMPARE(aktuel()->data.urMs, qint64(60000));
        QVERIFY(element<QTimer>("urTimer")->isActive());
        QTest::qWait(300);
        spil(QStringLiteral("e7-e5"));
        const qint64 sort = visning("sortUrLabel");
        QVERIFY2(sort >= 63000 && sort < 65000, qPrintable(element<QLabel>("sortUrLabel")->text()));
        QCOMPARE(aktuel()->data.urMs / 1000, sort / 1000);
        QVERIFY(element<QTreeWidget>("Liste")->topLevelItem(0)->toolTip(2).startsWith(QStringLiteral("Tid tilbage: 0:01:0")));

        // P over the board: the clock stands still until P again.
        QTest::keyClick(mainform->braet(), Qt::Key_P);
        QVERIFY(element<QPushButton>("pauseUrKnap")->isEnabled());
        QVERIFY(mainform->handling(QStringLiteral("aPauseUr"))->isChecked());
        const qint64 hvidPauset = visning("hvidUrLabel");
        QTest::qWait(400);
        QCOMPARE(visning("hvidUrLabel"), hvidPauset);
        QTest::keyClick(mainform->braet(), Qt::Key_P);
        QVERIFY(!mainform->handling(QStringLiteral("aPauseUr"))->isChecked());

        spil(QStringLiteral("Sg1-f3"));
        QVERIFY(visning("hvidUrLabel") > 60000);
        // Taken back: White has its time from after e2-e4, Black's runs on.
        udfoer("aBack");
        QVERIFY(visning("hvidUrLabel") >= 59000 && visning("hvidUrLabel") <= 60000);
        QCOMPARE(mainform->braet()->spildata().tur, hvid);
        QVERIFY(mainform->findChild<TSpil*>(QStringLiteral("spil"))->spiltekst().join(u'\n').contains(
            QStringLiteral("[Ur \"0:01:00\"]")));
    }

    // The time runs out: the side loses, the message says so, the result is
    // recorded with the reason, the clock stops and the board takes no
    // half-move.
    void flagfald()
    {
        vaelgEgenKontrol(QStringLiteral("0:00:01.5"), QString());
        QCOMPARE(element<QLabel>("sortUrLabel")->text(), QStringLiteral("0:00:01.5"));
        spil(QStringLiteral("e2-e4"));
        QTRY_COMPARE_WITH_TIMEOUT(element<QLabel>("brikLabel")->text(),
                                  QStringLiteral("Sort har overskredet betænkningstiden."), 4000);
        QCOMPARE(element<QComboBox>("vinderBox")->currentText(), QStringLiteral("Hvid vandt"));
        QVERIFY(aktuel()->resultat);
        QCOMPARE(aktuel()->post.kommentar, QStringLiteral("Sort har overskredet betænkningstiden."));
        QCOMPARE(element<QLabel>("sortUrLabel")->text(), QStringLiteral("0:00:00.0"));
        QVERIFY(!element<QTimer>("urTimer")->isActive());
        QVERIFY(!spilTraek(*mainform->braet(), QStringLiteral("e7-e5")));
    }

    // A half-move made after the flag fell, before the clock looked (a race
    // within one look), does not count: it is taken back and the flag is
    // what happened. The clock's own time source makes the race certain.
    void traekEfterFlagfald()
    {
        QWidget ejer;
        TSpil spil;
        QAction start, pause;
        qint64 nu = 0;
        TSkakur ur(&spil, &start, &pause, &ejer, [&nu] { return nu; });
        TTidskontrol k;
        k.tidMs = 1000;
        ur.saetKontrol(k);
        qRegisterMetaType<TSynsvinkel>();
        QSignalSpy ude(&ur, &TSkakur::tidenUde);
        QVERIFY(spilTraek(spil, QStringLiteral("e2-e4")));
        const TKnude* e4 = spil.aktuel();
        nu += 1500;
        QVERIFY(spilTraek(spil, QStringLiteral("e7-e5")));
        QTRY_COMPARE(ude.size(), 1);
        QCOMPARE(ude.first().at(0).value<TSynsvinkel>(), sort);
        QCOMPARE(spil.aktuel(), e4);
        QCOMPARE(ur.ur().tilbage(sort), qint64(0));
        QVERIFY(!ur.ur().koerer());
    }

    // A flag that falls against a side that cannot mate draws.
    void flagfaldModBarKonge()
    {
        vaelgEgenKontrol(QStringLiteral("0:00:01"), QString());
        QApplication::clipboard()->setText(QStringLiteral("4k2r/8/8/8/8/8/8/4K3 w - - 0 1"));
        udfoer("aIndsaetFEN");
        spil(QStringLiteral("Ke1-d1"));
        QTRY_COMPARE_WITH_TIMEOUT(
            element<QLabel>("brikLabel")->text(),
            QStringLiteral("Sort har overskredet betænkningstiden. Hvid kan ikke sætte mat, så spillet er remis."), 4000);
        QCOMPARE(element<QComboBox>("vinderBox")->currentText(), QStringLiteral("Remis"));
        QCOMPARE(aktuel()->post.action, QStringLiteral("Remis"));
    }

    // Stepping on the board along a game that came with its times is no
    // game on the clock: the times stay, and the clock does not start.
    void optagedeTiderBliver()
    {
        QComboBox* box = element<QComboBox>("tidskontrolBox");
        box->setCurrentIndex(1);
        emit box->activated(1);
        QApplication::clipboard()->setText(
            QStringLiteral("[White \"A\"]\n[Black \"B\"]\n\n1. e4 {[%clk 0:02:59]} e5 {[%clk 0:02:58]} *\n"));
        udfoer("aIndsaetPGN");
        if (aktiv("aAktiver"))
            udfoer("aAktiver");
        udfoer("aFirst");
        spil(QStringLiteral("e2-e4"));
        QCOMPARE(aktuel()->data.urMs, qint64(179000));
        QVERIFY(!element<QTimer>("urTimer")->isActive());
        QCOMPARE(element<QTreeWidget>("Liste")->topLevelItem(0)->toolTip(2), QStringLiteral("Tid tilbage: 0:02:58"));
    }

    // The control is kept with the settings.
    void gemtMedIndstillingerne()
    {
        QComboBox* box = element<QComboBox>("tidskontrolBox");
        box->setCurrentIndex(2);
        emit box->activated(2);
        QVERIFY(mainform->close());
        fjernVinduer();
        startVis();
        QCOMPARE(element<QComboBox>("tidskontrolBox")->currentText(), QStringLiteral("Hurtig 15 + 10"));
        QCOMPARE(element<QLabel>("hvidUrLabel")->text(), QStringLiteral("0:15:00"));
    }

private:
    std::unique_ptr<TTestRod> m_rod;
};

RUNDBORDET_TEST_MAIN(TstSkakur)
#include "tst_skakur.moc"
