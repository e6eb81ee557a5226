/*
 * Test helpers for GUI tests: scripted answers to modal dialogs, a watchdog for dialogs no test
 * expected, waits that keep an event loop running, and clicks on board squares up to playing whole
 * moves. g_ventende counts scripted answers not yet given; the watchdog stays quiet while it is
 * above zero, and alleDialogerBesvaret waits for it to reach zero. The polling timers fire from
 * inside the dialog's own event loop.
 */
#include <QEventLoop>
#include <QTimer>
#include "hjaelp.h"

#include "braetvisning/tmuselement.h"

#include <QAction>
#include <QRegularExpression>

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

namespace {
int g_ventende = 0;
}

void besvarDialog(std::function<void(QWidget*)> svar, int ventMs)
{
    ++g_ventende;
    // The timer has no parent; it deletes itself with deleteLater on both ways out.
    auto* tidtager = new QTimer;
    // Held in a shared_ptr so the copied lambda and this function share one clock.
    auto start = std::make_shared<QElapsedTimer>();
    start->start();
    tidtager->setInterval(10);
    // Polls every 10 ms; the counter drops before svar runs.
    QObject::connect(tidtager, &QTimer::timeout, [tidtager, start, svar, ventMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            tidtager->stop();
            tidtager->deleteLater();
            --g_ventende;
            svar(modal);
            return;
        }
        // With the default of 5000 ms, about 500 polls find no dialog before the test fails.
        if (start->elapsed() > ventMs) {
            tidtager->stop();
            tidtager->deleteLater();
            --g_ventende;
            QTest::qFail("Ingen dialog blev vist", __FILE__, __LINE__);
        }
    });
    tidtager->start();
}

void vogtUventedeDialoger()
{
    // Parented to the application, so it runs for the whole test run.
    auto* vagt = new QTimer(qApp);
    auto oppe = std::make_shared<QElapsedTimer>();
    vagt->setInterval(200);
    QObject::connect(vagt, &QTimer::timeout, [oppe] {
        QWidget* modal = QApplication::activeModalWidget();
        // A progress dialog is modal while its work runs; it is no question.
        if (!modal || !modal->isVisible() || g_ventende > 0 || qobject_cast<QProgressDialog*>(modal)) {
            // An invalid clock means no unexpected dialog is being timed.
            oppe->invalidate();
            return;
        }
        // The first tick that sees a dialog starts the clock; it fails after about 25 ticks of 200
        // ms.
        if (!oppe->isValid()) {
            oppe->start();
            return;
        }
        if (oppe->elapsed() < 5000)
            return;
        oppe->invalidate();
        // Title, message box text and label texts name the dialog in the failure message.
        QString tekst = modal->windowTitle();
        if (auto* boks = qobject_cast<QMessageBox*>(modal))
            tekst += QStringLiteral(": ") + boks->text();
        for (auto* l : modal->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                tekst += QStringLiteral(" | ") + l->text();
        // Closed before failing so the run goes on instead of hanging.
        modal->close();
        QTest::qFail(qPrintable(QStringLiteral("Uventet dialog (%1): %2").arg(modal->objectName(), tekst)), __FILE__,
                     __LINE__);
    });
    vagt->start();
}

void klikIDialog(const QString& knapnavn)
{
    besvarDialog([knapnavn](QWidget* d) {
        auto* k = d->findChild<QAbstractButton*>(knapnavn);
        if (!k) {
            // A missing button fails the test and closes the dialog, so its event loop ends.
            QTest::qFail(qPrintable(QStringLiteral("Knappen %1 findes ikke i %2").arg(knapnavn, d->objectName())),
                         __FILE__, __LINE__);
            d->close();
            return;
        }
        k->click();
    });
}

void besvarBesked(QString* tekst)
{
    besvarDialog([tekst](QWidget* d) {
        auto* boks = qobject_cast<QMessageBox*>(d);
        if (!boks) {
            QTest::qFail("Den viste dialog er ikke en beskedboks", __FILE__, __LINE__);
            d->close();
            return;
        }
        if (tekst)
            *tekst = boks->text();
        boks->button(QMessageBox::Ok)->click();
    });
}

bool alleDialogerBesvaret(int ventMs)
{
    // qWaitFor processes events while it waits.
    return QTest::qWaitFor([] { return g_ventende == 0; }, ventMs);
}

bool ventPaa(const std::function<bool()>& betingelse, int ventMs)
{
    // Checked first, so no loop runs when the condition already holds.
    if (betingelse())
        return true;
    QEventLoop loekke;
    QTimer tjek;
    // Checked every 5 ms; the single shot ends the loop after ventMs, and the last check is
    // returned.
    QObject::connect(&tjek, &QTimer::timeout, &loekke, [&] {
        if (betingelse())
            loekke.quit();
    });
    QTimer::singleShot(ventMs, &loekke, &QEventLoop::quit);
    tjek.start(5);
    loekke.exec();
    return betingelse();
}

void klik(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

QPoint feltMidte(const TMusElement& b, const QString& felt)
{
    // For "e2" the letter gives the column and the digit the row.
    return b.feltRekt(TSpildata::bogstavTilKolonne(felt.at(0)), felt.at(1).digitValue()).center();
}

void klikFelt(TMusElement& b, const QString& felt, Qt::MouseButton knap)
{
    QTest::mouseClick(&b, knap, Qt::NoModifier, feltMidte(b, felt));
}

bool spilTraek(TMusElement& b, const QString& traek, QString* afvist)
{
    // Castling comes first in the alternation, so "0-0-0" is not taken as "0-0"; a piece letter is
    // optional and ignored.
    static const QRegularExpression halvtraek(QStringLiteral("0-0-0|0-0|[DKLST]?([a-h][1-8])[-x]([a-h][1-8])"));
    auto it = halvtraek.globalMatch(traek);
    while (it.hasNext()) {
        const auto m = it.next();
        const TSpildata& d = b.spildata();
        // Castling uses rank 1 for white and 8 for black.
        const int r = d.tur == hvid ? 1 : 8;
        QString fra = m.captured(1), til = m.captured(2);
        if (m.captured(0) == u"0-0")
            fra = QStringLiteral("e%1").arg(r), til = QStringLiteral("g%1").arg(r);
        else if (m.captured(0) == u"0-0-0")
            fra = QStringLiteral("e%1").arg(r), til = QStringLiteral("c%1").arg(r);
        // d is a reference, so it is read again after the clicks; an unchanged half-move count
        // means the board refused the move.
        const int foer = d.moveCount * 2 + d.tur;
        klikFelt(b, fra);
        klikFelt(b, til);
        if (d.moveCount * 2 + d.tur == foer) {
            if (afvist)
                *afvist = m.captured(0);
            return false;
        }
    }
    return true;
}

