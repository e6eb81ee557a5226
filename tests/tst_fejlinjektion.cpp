// Injected faults while saving: a read-only folder, a full file system and a
// writer killed in the middle. Every time the old file stays as it was, the
// failure is shown in a message box, and the program goes on.
#include "hjaelp.h"

#include "app/opstart.h"
#include "main/parti.h"
#include "board/pgn.h"
#include "board/opstillingsfil.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tgemhentform.h"
#include "dialogs/tspmform.h"
#include "hovedvindue/mainform.h"
#include "platform/filer.h"
#include "platform/mapper.h"
#include "vinduer/tapplikation.h"
#include "platform/tekstfil.h"
#include "platform/tindstillinger.h"

#include <QLabel>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>

#include <csignal>
#include <unistd.h>

namespace {

QByteArray filindhold(const QString& sti)
{
    QFile f(sti);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mangler>");
}

enum class Fejl { Skrivebeskyttet, Fuld };

// Makes a folder faulty once its old files are written. As root a small file
// system of its own is mounted there; otherwise only a read-only folder can
// be had.
class TFejlmappe
{
public:
    ~TFejlmappe()
    {
        // The program's folder views may still watch the folder; a lazy
        // unmount then detaches it all the same, so no test leaves a mount.
        if (!m_monteret.isEmpty() && QProcess::execute(QStringLiteral("umount"), {m_monteret}) != 0)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_monteret});
        else if (!m_mappe.isEmpty())
            QFile::setPermissions(m_mappe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // False when this machine cannot give the fault. A full folder keeps
    // `ledigt` bytes free; `stoerrelse` is the file system's size.
    bool lav(const QString& mappe, Fejl fejl, const std::function<void()>& gamleFiler, qint64 ledigt = 0,
             const QString& stoerrelse = QStringLiteral("64k"))
    {
        QDir().mkpath(mappe);
        m_mappe = mappe;
        if (::geteuid() != 0) {
            if (fejl == Fejl::Fuld)
                return false;
            gamleFiler();
            return QFile::setPermissions(mappe, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=" + stoerrelse, "tmpfs", mappe}) != 0)
            return false;
        m_monteret = mappe;
        gamleFiler();
        if (fejl == Fejl::Skrivebeskyttet)
            return QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", mappe}) == 0;
        QFile fyld(mappe + QStringLiteral("/fyld"));
        if (!fyld.open(QIODevice::WriteOnly))
            return false;
        const QByteArray blok(1024, 'x');
        while (fyld.write(blok) == blok.size() && fyld.flush()) {
        }
        return ledigt == 0 || fyld.resize(qMax<qint64>(0, fyld.size() - ledigt));
    }

private:
    QString m_mappe;
    QString m_monteret;
};

// A long game, so its text cannot fit in what is left of a full folder.
QString langtSpil()
{
    QString traek;
    for (int i = 0; i < 40; ++i)
        traek += QStringLiteral("Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 ");
    return traek;
}

void saetData()
{
    element<QLineEdit>("aarstalEdit")->setText(QStringLiteral("1972"));
    element<QLineEdit>("hvidSpillerEdit")->setText(QStringLiteral("A"));
    element<QLineEdit>("sortSpillerEdit")->setText(QStringLiteral("B"));
    element<QLineEdit>("opningEdit")->clear();
    element<QComboBox>("vinderBox")->setCurrentIndex(0);
}

// Answers the save dialog, the question whether to overwrite, and then the
// message box, whose text goes to *besked.
void svarPaaBesked(QWidget* d, QString* besked)
{
    if (d == spmForm) {
        besvarDialog([besked](QWidget* naeste) { svarPaaBesked(naeste, besked); });
        spmForm->okButton->click();
        return;
    }
    auto* boks = qobject_cast<QMessageBox*>(d);
    if (!boks) {
        d->close();
        return;
    }
    *besked = boks->text();
    boks->button(QMessageBox::Ok)->click();
}

void gemIDialog(QString* besked)
{
    besvarDialog([besked](QWidget*) {
        besvarDialog([besked](QWidget* d) { svarPaaBesked(d, besked); });
        gemhentform->gemKnap->click();
    });
}

// What a writer of the program writes, for the killed-writer test: the text
// of each kind of file, large enough that the kill lands in the middle.
QByteArray storFil(const QString& slags)
{
    if (slags == u"opstilling") {
        TskakF felter{};
        for (auto& f : felter)
            f.briktype = u' ';
        QByteArray b = opstillingsfil::tilBytes(felter);
        return b.repeated(20000);
    }
    QByteArray linje = slags.toUtf8() + QByteArray(" 1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 æøå\r\n");
    return linje.repeated(800000);
}

} // namespace

class TstFejlinjektion : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

private slots:
    void cleanup()
    {
        fjernVinduer();
        m_rod.reset();
    }

    void gemningFejler_data()
    {
        QTest::addColumn<QString>("slags");
        QTest::addColumn<int>("fejl");
        for (const char* slags : {"spil", "opstilling", "bog", "egenskaber", "gemhent"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 skrivebeskyttet").arg(QLatin1String(slags))))
                << QString::fromLatin1(slags) << int(Fejl::Skrivebeskyttet);
            QTest::newRow(qPrintable(QStringLiteral("%1 fuld").arg(QLatin1String(slags))))
                << QString::fromLatin1(slags) << int(Fejl::Fuld);
        }
    }
    void gemningFejler()
    {
        QFETCH(QString, slags);
        QFETCH(int, fejl);
        m_rod = std::make_unique<TTestRod>();
        const QString rod = m_rod->sti();
        struct
        {
            const char* slags;
            QString mappe;
            QString fil;
            QByteArray gammelt;
        } const maal[] = {
            {"spil", rod + "/Skakspil/1900", "1972_A_B_Ukendt_10.txt", "1. d2-d4, d7-d5\r\n"},
            {"opstilling", rod + "/Opstillinger", "1972_A_B_Ukendt_10.rec", QByteArray(2304, '\0')},
            {"bog", rod + "/Skakbog", "sort4.txt", "1. c2-c4, e7-e5 2. Sb1-c3, Sg8-f6 3. Sg1-f3, Sb8-c6 4. g2-g3, d7-d5\r\nEngelsk\r\n"},
            {"egenskaber", QDir::cleanPath(platform::optDir()), "egenskaber.txt", "Sky\r\n0\r\n0\r\n1\r\n"},
            {"gemhent", QDir::cleanPath(platform::optDir()), "gemhent.txt", "10\r\n10\r\n500\r\n1\r\n"},
        };
        const auto* m = std::find_if(std::begin(maal), std::end(maal),
                                     [&](const auto& x) { return slags == QLatin1String(x.slags); });
        QVERIFY(m != std::end(maal));
        const QString sti = m->mappe + u'/' + m->fil;
        QDir().mkpath(rod + "/Skakspil");
        TFejlmappe fejlmappe;
        // The first start lays out what is missing; in a faulty folder it
        // could not, so the folders it wants are there before.
        const auto gamleFiler = [&] {
            QVERIFY(platform::skrivAtomisk(sti, m->gammelt));
            if (slags == u"opstilling")
                QDir().mkpath(m->mappe + QStringLiteral("/Løsninger"));
        };
        if (!fejlmappe.lav(m->mappe, Fejl(fejl), gamleFiler))
            QSKIP("Denne maskine kan ikke give fejlen");
        QCOMPARE(filindhold(sti), m->gammelt);

        opretVinduer();
        QVERIFY(mainform);
        mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainform));

        QString besked;
        if (slags == u"spil") {
            spil(langtSpil());
            saetData();
            mainform->saetAendret(true);
            gemIDialog(&besked);
            udfoer("aGemSpil");
            QVERIFY(alleDialogerBesvaret());
            QVERIFY(mainform->erAendret());  // the game is still unsaved
        } else if (slags == u"opstilling") {
            saetData();
            gemIDialog(&besked);
            udfoer("aGemOpstilling");
            QVERIFY(alleDialogerBesvaret());
        } else if (slags == u"bog") {
            spil(QStringLiteral("e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-c4 Lf8-c5 a2-a3 a7-a6"));
            udfoer("aInsertInBook");
            element<QLineEdit>("navnEditSort")->setText(QStringLiteral("Italiensk: Min variant"));
            besvarBesked(&besked);
            udfoer("aInsert");
            QVERIFY(alleDialogerBesvaret());
        } else if (slags == u"egenskaber") {
            besvarBesked(&besked);
            mainform->gemEgenskaber();
            QVERIFY(alleDialogerBesvaret());
        } else {
            besvarBesked(&besked);
            gemhentform->gemOpt();
            QVERIFY(alleDialogerBesvaret());
        }
        QVERIFY2(besked.contains(QStringLiteral("kunne ikke gemmes")), qPrintable(besked));
        QVERIFY2(besked.contains(m->fil), qPrintable(besked));
        QCOMPARE(filindhold(sti), m->gammelt);
        // The program goes on: the board still takes moves.
        QCOMPARE(mainform->braet()->spildata().tur, hvid);
        spil(QStringLiteral("h2-h3"));
        QCOMPARE(mainform->braet()->spildata().tur, sort);
    }

    // A data root that cannot be written: the start says so once, the
    // session shows games, and nothing is written, half or whole.
    void skrivebeskyttetDatarod()
    {
        m_rod = std::make_unique<TTestRod>();
        const QString rod = m_rod->sti();
        QDir().mkpath(rod);
        TFejlmappe fejlmappe;
        const auto gamleFiler = [&] {
            QString mappe, grund;
            QVERIFY(platform::opretBrugermapper(platform::datamapper(), &mappe, &grund));
            QVERIFY(platform::udlaegDatamapper(rod).isEmpty());
            QVERIFY(platform::skrivAtomisk(rod + "/Skakspil/1900/1972_A_B_Ukendt_10.txt", "1. d2-d4, d7-d5\r\n"));
        };
        if (!fejlmappe.lav(rod, Fejl::Skrivebeskyttet, gamleFiler, 0, QStringLiteral("8m")))
            QSKIP("Denne maskine kan ikke give fejlen");
        const QStringList foer = indhold(rod);

        QString besked;
        besvarBesked(&besked);
        opretVinduer();
        QVERIFY(alleDialogerBesvaret());
        QVERIFY(mainform);
        QVERIFY2(besked.startsWith(QStringLiteral("Der kan ikke skrives i datamappen")), qPrintable(besked));
        QVERIFY2(besked.contains(QStringLiteral("Drevet er skrivebeskyttet.")), qPrintable(besked));
        // A game is played and left unsaved past the recovery's second; the
        // window closes without a word about settings it could not keep.
        spil(QStringLiteral("e2-e4 e7-e5"));
        QTest::qWait(1500);
        mainform->saetAendret(false);
        mainform->close();
        QVERIFY(alleDialogerBesvaret());
        QCOMPARE(indhold(rod), foer);
    }

    // "Importér alle" onto a drive that fills up stops at the first game
    // that does not fit and says so; every game written before is whole.
    void importAlleFuldtDrev()
    {
        m_rod = std::make_unique<TTestRod>();
        const QString mappe = m_rod->fil("Skakspil/1900");
        TFejlmappe fejlmappe;
        if (!fejlmappe.lav(mappe, Fejl::Fuld, [] {}, 12 * 1024))
            QSKIP("Denne maskine kan ikke give fejlen");
        opretVinduer();
        QVERIFY(mainform);
        QString tekst;
        for (int i = 1; i <= 40; ++i)
            tekst += QStringLiteral("[White \"Larsen\"]\n[Black \"Hansen\"]\n[Date \"1970.05.%1\"]\n[Result \"1-0\"]\n\n"
                                    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0\n\n")
                         .arg(i % 28 + 1);
        QString label;
        std::function<void(QWidget*)> svar = [&](QWidget* d) {
            if (d->objectName() == u"importDialog") {
                besvarDialog(svar);
                return;
            }
            QCOMPARE(d->objectName(), QStringLiteral("importRapport"));
            label = d->findChild<QLabel*>(QStringLiteral("importRapportLabel"))->text();
            d->findChild<QAbstractButton*>(QStringLiteral("lukRapportKnap"))->click();
        };
        besvarDialog(svar);
        mainform->importerAlle(pgn::laes(tekst), QStringLiteral("turnering.pgn"));
        QVERIFY(alleDialogerBesvaret());
        QVERIFY2(label.contains(QStringLiteral("Importen stoppede ved spil ")), qPrintable(label));
        QVERIFY2(label.contains(QStringLiteral("Der er ikke mere plads på drevet.")), qPrintable(label));
        const QStringList spil = QDir(mappe).entryList({QStringLiteral("*.txt")}, QDir::Files);
        QVERIFY(!spil.isEmpty());
        QVERIFY(spil.size() < 40);
        QVERIFY2(label.contains(QStringLiteral("De %1 spil, der blev skrevet før det").arg(spil.size())),
                 qPrintable(label));
        for (const QString& navn : spil) {
            TParti p;
            QVERIFY2(parti::fraSpiltekst(TTekstfil::fraBytes(filindhold(mappe + u'/' + navn)).linjer, p), qPrintable(navn));
            QCOMPARE(p.moveSort.size(), 4);
        }
        QCOMPARE(QDir(mappe).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")), QStringList());
    }

    // A writer killed at any moment leaves the old file or the whole new one,
    // never a part.
    void draebtUnderSkrivning_data()
    {
        QTest::addColumn<QString>("slags");
        for (const char* slags : {"spil", "opstilling", "bog", "indstillinger"})
            QTest::newRow(slags) << QString::fromLatin1(slags);
    }
    void draebtUnderSkrivning()
    {
        QFETCH(QString, slags);
        m_rod = std::make_unique<TTestRod>();
        const QString sti = m_rod->fil("maal.txt");
        const QByteArray gammelt("gammel udgave\r\n");
        const QByteArray nyt = storFil(slags);
        int afbrudt = 0;
        for (int ms : {5, 20, 60, 150, 400}) {
            QVERIFY(platform::skrivAtomisk(sti, gammelt));
            QProcess skriver;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("RUNDBORDET_SKRIV"), slags + u'|' + sti);
            skriver.setProcessEnvironment(env);
            skriver.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(skriver.waitForStarted());
            QTest::qSleep(ms);
            ::kill(pid_t(skriver.processId()), SIGKILL);
            skriver.waitForFinished();
            const QByteArray nu = filindhold(sti);
            QVERIFY2(nu == gammelt || nu == nyt, qPrintable(QStringLiteral("%1 byte efter %2 ms").arg(nu.size()).arg(ms)));
            if (nu == gammelt)
                ++afbrudt;
        }
        // At least one kill landed before the new file was in place.
        QVERIFY(afbrudt > 0);
    }
};

// The child of the killed-writer test writes one large file the way the
// program writes that kind of file, then ends.
static int skrivSomBarn()
{
    const QString opgave = qEnvironmentVariable("RUNDBORDET_SKRIV");
    const QString slags = opgave.section(u'|', 0, 0);
    const QString sti = opgave.section(u'|', 1);
    const QByteArray nyt = storFil(slags);
    if (slags == u"opstilling")
        return platform::skrivAtomisk(sti, nyt) ? 0 : 1;
    TTekstfil fil = TTekstfil::fraBytes(nyt);
    if (slags == u"indstillinger")
        return TIndstillinger::skriv(sti, fil.linjer) ? 0 : 1;
    return fil.skriv(sti) ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplikation::forberedProces();
    TApplikation app(argc, argv);
    if (qEnvironmentVariableIsSet("RUNDBORDET_SKRIV"))
        return skrivSomBarn();
    TstFejlinjektion t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fejlinjektion.moc"
