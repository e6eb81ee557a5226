#include "hjaelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QMessageBox>
#include <QTimer>

namespace {
int g_ventende = 0;
}

TTestRod::TTestRod()
    : m_mappe(std::make_unique<QTemporaryDir>())
{
    qputenv("RUNDBORDETMAPPE", m_mappe->path().toLocal8Bit());
}

void besvarDialog(std::function<void(QWidget*)> svar, int ventMs)
{
    ++g_ventende;
    auto* tidtager = new QTimer;
    auto start = std::make_shared<QElapsedTimer>();
    start->start();
    tidtager->setInterval(10);
    QObject::connect(tidtager, &QTimer::timeout, [tidtager, start, svar, ventMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            tidtager->stop();
            tidtager->deleteLater();
            --g_ventende;
            svar(modal);
            return;
        }
        if (start->elapsed() > ventMs) {
            tidtager->stop();
            tidtager->deleteLater();
            --g_ventende;
            QTest::qFail("Ingen dialog blev vist", __FILE__, __LINE__);
        }
    });
    tidtager->start();
}

void klikIDialog(const QString& knapnavn)
{
    besvarDialog([knapnavn](QWidget* d) {
        auto* k = d->findChild<QAbstractButton*>(knapnavn);
        if (!k) {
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
    return QTest::qWaitFor([] { return g_ventende == 0; }, ventMs);
}

QStringList indhold(const QString& rod)
{
    QStringList ud;
    QDirIterator it(rod, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QString rel = it.filePath().mid(rod.size() + 1);
        if (it.fileInfo().isDir())
            rel += u'/';
        ud.append(rel);
    }
    ud.sort();
    return ud;
}

void klik(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}
