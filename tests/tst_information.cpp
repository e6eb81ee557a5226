// The information window: opening topics from the main window, the history,
// the visited-pages window, the address field, link hovering and the search
// tab, with the embedded browser running offscreen.
#include "hjaelp.h"

#include "platform/filer.h"

#include "app/opstart.h"
#include "information/tbrowser.h"
#include "information/teventobject.h"
#include "information/tinfoform.h"
#include "information/tstruktur.h"
#include "information/turlform.h"
#include "hovedvindue/mainform.h"
#include "vinduer/stilarter.h"
#include "vinduer/tapplikation.h"
#include "platform/tekstfil.h"

#include <QScreen>
#include <QDirIterator>
#include <QCryptographicHash>
#include <QScopeGuard>
#include <QDesktopServices>
#include <QAction>
#include <QToolButton>
#include <QUrlQuery>
#include "vinduer/taktionsknap.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// A page name from a title: small ASCII letters, Danish letters spelt out.
QString sidenavn(QString titel)
{
    // For example, "Hvid åbningsbog" → "hvid åbningsbog" → "hvid aabningsbog" →
    // "hvid_aabningsbog", which is the page name the tests wait for.
    titel = titel.toLower();
    titel.replace(u'æ', QStringLiteral("ae")).replace(u'ø', QStringLiteral("oe")).replace(u'å', QStringLiteral("aa"));
    titel.replace(u' ', u'_');
    return titel;
}

// Lays out a structure below the data root: titles with leading TABs for
// their level, each with a small page of its own.
void lavStruktur(const QString& rod, const QString& navn, const QStringList& titler)
{
    const QString mappe = rod + "/Struktur/" + navn;
    // Also creates an empty sub-folder "under". soegning later puts a page there to show that
    // search does not descend into sub-folders.
    QDir().mkpath(mappe + "/tekstfiler/under");
    QDir().mkpath(mappe + "/Billeder");
    QStringList data;
    for (const QString& t : titler) {
        // Leading TABs give the level in struktur.txt, but they are trimmed off for the page's
        // title and name.
        const QString titel = t.trimmed();
        // Each data line is "0" followed by the page name, e.g. "0find_spil". A data line that
        // starts with a digit is what the content test demands.
        data.append(u'0' + sidenavn(titel));
        QFile f(mappe + "/tekstfiler/" + sidenavn(titel) + ".html");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                               "<body><h1>%1</h1><p>Om %2.</p></body></html>")
                    .arg(titel, navn)
                    .toUtf8());
    }
    // struktur.txt keeps the untrimmed titles, TABs included, so the tree gets its levels.
    QVERIFY(TTekstfil::ny(titler).skriv(mappe + "/struktur.txt"));
    QVERIFY(TTekstfil::ny(data).skriv(mappe + "/data.txt"));
}

// Marks every file the program ships as left out on purpose, so the
// structures laid out here stay the test's own and a start adds nothing.
void egneStrukturer(const QString& rod)
{
    // One record per resource file under :/datarod. Each record is the hex SHA-256 of the file, "
    // f ", and the path with its 10-character ":/datarod/" prefix cut off.
    QByteArray optegnelse;
    QDirIterator it(QStringLiteral(":/datarod"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        optegnelse += QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex() + " f "
                      + it.filePath().mid(10).toUtf8() + '\n';
    }
    // Written atomically into the test's data root before the windows are created.
    QVERIFY(platform::skrivAtomisk(rod + "/.rundbordet-udlagt.txt", optegnelse));
}

// 13 titles, so the Rundbordet structure gets 13 pages, each saying "Om Rundbordet.". soegning
// relies on that count.
const QStringList programTitler{"Velkommen", "Rundbordet", "\tSpilfunktionerne", "\tEgenskaber", "\tKommentarer",
                                "\tNotation", "\tÅbningsbog", "\t\tHvid åbningsbog", "\t\tSort åbningsbog",
                                "\tOpstil situation", "\tOpstil ved spil", "\tFind opstilling", "\tFind spil"};
const QStringList skakTitler{"Velkommen", "Skak", "\tReglerne", "\tElementer i spillet", "\tÅbningsspillet",
                             "\tPositionsspil", "\tKombinationsspil", "\tSlutspillet", "\tSimple matsætninger"};

// The visited-pages list read top to bottom, which is the history order.
QStringList historik()
{
    QStringList ud;
    for (int i = 0; i < urlform->urlListe->count(); ++i)
        ud.append(urlform->urlListe->item(i)->text());
    return ud;
}

// Returns the first node in pre-order whose text matches exactly, case included, or null if none
// does.
QTreeWidgetItem* emne(const QString& titel)
{
    for (QTreeWidgetItem* n : infoform->Struktur->noderIPreorden())
        if (n->text(0) == titel)
            return n;
    return nullptr;
}

// Waits until the browser has finished loading `side` (a history name).
bool visesSide(const QString& side)
{
    // All four must hold: a browser exists, it is idle, the address field shows the name, and the
    // loaded address maps to the same name. Returns false after 20000 ms.
    return ventPaa(
        [&] {
            return infoform->Web && !infoform->Web->henter() && infoform->Edit->text() == side
                && infoform->stedNavn(infoform->Web->adresse()) == side;
        },
        20000);
}

void klikEmne(const QString& titel)
{
    // Scrolls first so the item's rectangle is on screen; the click then lands on its centre as a
    // user's would.
    QTreeWidgetItem* n = emne(titel);
    QVERIFY(n);
    infoform->Struktur->scrollToItem(n);
    QTest::mouseClick(infoform->Struktur->viewport(), Qt::LeftButton, Qt::NoModifier,
                      infoform->Struktur->visualItemRect(n).center());
}

// Acts on the page as the user would; in the program's own script world,
// since the pages of the data root run no scripts of their own.
bool koerScript(const QString& js)
{
    bool faerdig = false;
    // The callback only marks completion and ignores the script's result. Returns false if the
    // script has not finished within 10000 ms.
    infoform->Web->koerScript(js, [&faerdig](const QVariant&) { faerdig = true; });
    return ventPaa([&] { return faerdig; }, 10000);
}

} // namespace

// Takes the addresses the program hands to the system's browser.
class TUrlFanger : public QObject
{
    Q_OBJECT
public:
    // Every address received, in order of arrival.
    QList<QUrl> adresser;
public slots:
    // Named as a string in QDesktopServices::setUrlHandler, so its name and QUrl parameter must
    // stay as they are.
    void aabn(const QUrl& adresse) { adresser.append(adresse); }
};

// Each test calls start() for a fresh data root and fresh windows, and cleanup() removes both
// afterwards. The helpers above work on the global windows that start() creates.
class TstInformation : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

    // With medStrukturer, the two small structures are laid out and the shipped files are marked
    // before the windows exist. The windows therefore see only the test's own pages.
    void start(bool medStrukturer = true)
    {
        m_rod = std::make_unique<TTestRod>();
        if (medStrukturer) {
            lavStruktur(m_rod->sti(), "Rundbordet", programTitler);
            lavStruktur(m_rod->sti(), "Skak", skakTitler);
            egneStrukturer(m_rod->sti());
        }
        opretVinduer();
        QVERIFY(mainform);
        mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainform));
        // Typed words that name no page must not leave the machine.
        infoform->soegeadresse = QStringLiteral("http://127.0.0.1:9");
    }

    // Opens the program structure and walks three topics, ending on the last.
    void tagTreSkridt()
    {
        // Opens the first topic through the main window and the other two by clicking the tree.
        // This leaves a history of three with urlIndex 2.
        mainform->Information(QStringLiteral("Spilfunktionerne"));
        QVERIFY(visesSide("spilfunktionerne.html"));
        klikEmne("Egenskaber");
        QVERIFY(visesSide("egenskaber.html"));
        klikEmne("Notation");
        QVERIFY(visesSide("notation.html"));
    }

private slots:
    void cleanup()
    {
        // The windows go before the root, so nothing still uses the root's files while they are
        // removed.
        fjernVinduer();
        m_rod.reset();
    }

    void startenIndlaeserIkkeBrowseren()
    {
        start();
        QVERIFY(!infoform->isVisible());
        QVERIFY(!infoform->Web);
        QCOMPARE(infoform->windowTitle(), QStringLiteral("Rundbordet.txt"));
        // Two top-level nodes, Velkommen and Rundbordet, as programTitler lays them out without
        // TABs.
        QCOMPARE(infoform->Struktur->topLevelItemCount(), 2);
    }

    void foersteKaldViserVelkommenOgSaaEmnet()
    {
        start();
        klik(element<QPushButton>("infoKnapFindSpil"));
        QVERIFY(infoform->isVisible());
        QVERIFY(visesSide("find_spil.html"));
        QCOMPARE(infoform->Struktur->currentItem()->text(0), QStringLiteral("Find spil"));
        // hjemmeside holds the full path in the structure's Infomappe, not just the page name.
        QCOMPARE(infoform->hjemmeside, infoform->Struktur->Infomappe + "find_spil.html");
        // Without a settings file the window opens at its smallest, over the
        // middle of the main window, title bar and all on the screen.
        QCOMPARE(infoform->size(), infoform->minimumSize());
        const QPoint skaev = infoform->frameGeometry().center() - mainform->frameGeometry().center();
        // Allows 40 pixels of offset, summed over x and y.
        QVERIFY2(skaev.manhattanLength() <= 40, qPrintable(QStringLiteral("%1,%2").arg(skaev.x()).arg(skaev.y())));
        QVERIFY(infoform->screen()->availableGeometry().contains(infoform->frameGeometry()));
    }

    void infoknapperneAabnerDeresEmne_data()
    {
        QTest::addColumn<QString>("knap");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("struktur");
        const QString r = QStringLiteral("Rundbordet.txt");
        const QString s = QStringLiteral("Skak.txt");
        QTest::newRow("F1") << "aInfoRundbordet" << "rundbordet.html" << r;
        QTest::newRow("infoKnap") << "infoKnap" << "spilfunktionerne.html" << r;
        QTest::newRow("infoKnapEgenskaber") << "infoKnapEgenskaber" << "egenskaber.html" << r;
        QTest::newRow("infoKnapKommentar") << "infoKnapKommentar" << "kommentarer.html" << r;
        QTest::newRow("infoKnapNotation") << "infoKnapNotation" << "notation.html" << r;
        QTest::newRow("infoKnapOpenBog") << "infoKnapOpenBog" << "aabningsbog.html" << r;
        QTest::newRow("infoKnapHvid") << "infoKnapHvid" << "hvid_aabningsbog.html" << r;
        QTest::newRow("infoKnapSort") << "infoKnapSort" << "sort_aabningsbog.html" << r;
        QTest::newRow("infoKnapOpstilling") << "infoKnapOpstilling" << "opstil_situation.html" << r;
        QTest::newRow("infoKnapOpsSpil") << "infoKnapOpsSpil" << "opstil_ved_spil.html" << r;
        QTest::newRow("infoknapFindOps") << "infoknapFindOps" << "find_opstilling.html" << r;
        QTest::newRow("infoKnapFindSpil") << "infoKnapFindSpil" << "find_spil.html" << r;
        QTest::newRow("infoKnapSkakbog") << "infoKnapSkakbog" << "reglerne.html" << s;
        QTest::newRow("infoKnapElementer") << "infoKnapElementer" << "elementer_i_spillet.html" << s;
        QTest::newRow("infoKnapOpning") << "infoKnapOpning" << "aabningsspillet.html" << s;
        QTest::newRow("infoKnapPosition") << "infoKnapPosition" << "positionsspil.html" << s;
        QTest::newRow("infoKnapKombination") << "infoKnapKombination" << "kombinationsspil.html" << s;
        QTest::newRow("infoKnapSlutspil") << "infoKnapSlutspil" << "slutspillet.html" << s;
        QTest::newRow("infoKnapSimpleMat") << "infoKnapSimpleMat" << "simple_matsaetninger.html" << s;
    }
    void infoknapperneAabnerDeresEmne()
    {
        QFETCH(QString, knap);
        QFETCH(QString, side);
        QFETCH(QString, struktur);
        start();
        // F1 is an action rather than a button, so it is triggered through udfoer.
        if (knap == u"aInfoRundbordet") {
            udfoer("aInfoRundbordet");
        } else {
            auto* k = mainform->findChild<QPushButton*>(knap);
            QVERIFY(k);
            k->click();
        }
        QVERIFY(visesSide(side));
        // The window title names the structure file that was loaded.
        QCOMPARE(infoform->windowTitle(), struktur);
    }

    void struktureneSkifter()
    {
        start();
        tagTreSkridt();
        QCOMPARE(historik().size(), 3);
        mainform->InformationSkak(QStringLiteral("Slutspillet"));
        QVERIFY(visesSide("slutspillet.html"));
        QCOMPARE(infoform->windowTitle(), QStringLiteral("Skak.txt"));
        // Switching structure clears the history down to the newly opened page.
        QCOMPARE(historik(), QStringList{"slutspillet.html"});
        // The same structure again is not reloaded: the history stays.
        mainform->InformationSkak(QStringLiteral("reglerne"));
        QVERIFY(visesSide("reglerne.html"));
        QCOMPARE(historik(), (QStringList{"slutspillet.html", "reglerne.html"}));
        // The menu of the tree's toolbar switches back.
        infoform->programInfoPunkt->trigger();
        QVERIFY(visesSide("rundbordet.html"));
        QCOMPARE(infoform->windowTitle(), QStringLiteral("Rundbordet.txt"));
        QCOMPARE(historik(), QStringList{"rundbordet.html"});
        infoform->skakInfoPunkt->trigger();
        QVERIFY(visesSide("skak.html"));
    }

    void emneMedSmaaBogstaverOgUkendtEmne()
    {
        start();
        mainform->Information(QStringLiteral("find spil"));
        QVERIFY(visesSide("find_spil.html"));
        // An unknown topic returns false and leaves the current selection as it was.
        QVERIFY(!infoform->goToInfo(QStringLiteral("Findes ikke")));
        QCOMPARE(infoform->Struktur->currentItem()->text(0), QStringLiteral("Find spil"));
        QVERIFY(infoform->goToInfo(QString()));  // empty: the first topic
        QVERIFY(visesSide("velkommen.html"));
    }

    void historikIndsaettesEfterAktuelle()
    {
        start();
        tagTreSkridt();
        QCOMPARE(historik(), (QStringList{"spilfunktionerne.html", "egenskaber.html", "notation.html"}));
        // urlIndex is zero-based, so 2 is the third and last entry.
        QCOMPARE(infoform->urlIndex, 2);
        // The enabled states are refreshed explicitly before they are read.
        infoform->opdaterHandlinger();
        QVERIFY(!infoform->Aforward->isEnabled() && !infoform->Alast->isEnabled());
        infoform->Aback->trigger();
        QVERIFY(visesSide("egenskaber.html"));
        infoform->Aback->trigger();
        QVERIFY(visesSide("spilfunktionerne.html"));
        QCOMPARE(infoform->urlIndex, 0);
        QCOMPARE(urlform->urlListe->currentRow(), 0);
        infoform->opdaterHandlinger();
        QVERIFY(!infoform->Aback->isEnabled() && !infoform->Afirst->isEnabled());
        QVERIFY(infoform->Aforward->isEnabled() && infoform->Alast->isEnabled());
        // A topic opened now goes right after the current entry; the later ones stay.
        klikEmne("Kommentarer");
        // Inserted at index 1, right after the current entry. egenskaber and notation move back,
        // and urlIndex becomes 1.
        QVERIFY(visesSide("kommentarer.html"));
        QCOMPARE(historik(),
                 (QStringList{"spilfunktionerne.html", "kommentarer.html", "egenskaber.html", "notation.html"}));
        QCOMPARE(infoform->urlIndex, 1);
        // Alast, Afirst and Aforward move within the history without adding entries, so the count
        // stays 4.
        infoform->Alast->trigger();
        QVERIFY(visesSide("notation.html"));
        QCOMPARE(infoform->urlIndex, 3);
        infoform->Afirst->trigger();
        QVERIFY(visesSide("spilfunktionerne.html"));
        infoform->Aforward->trigger();
        QVERIFY(visesSide("kommentarer.html"));
        QCOMPARE(historik().size(), 4);
        // A double-click in the visited-pages window opens its entry.
        urlform->urlListe->setCurrentRow(2);
        // Opens the selected row 2; urlIndex follows it and the history gains no entry.
        urlform->urlListeDblClick();
        QVERIFY(visesSide("egenskaber.html"));
        QCOMPARE(infoform->urlIndex, 2);
        QCOMPARE(historik().size(), 4);
    }

    // The view reports a load that the next one cut short as unfinished;
    // such a page was never shown and changes nothing.
    void afbrudtIndlaesningAendrerIkkeHistorikken()
    {
        start();
        tagTreSkridt();
        const QStringList tre{"spilfunktionerne.html", "egenskaber.html", "notation.html"};
        // Reports an interrupted load, as the view does when the next load cuts one short.
        infoform->WebDocumentComplete(false);
        QCOMPARE(historik(), tre);
        QCOMPARE(infoform->urlIndex, 2);
        // Nor does it use up a step back through the history.
        infoform->Aback->trigger();
        // The interrupted report after Aback must not undo the step; the page still arrives and
        // urlIndex is 1.
        infoform->WebDocumentComplete(false);
        QVERIFY(visesSide("egenskaber.html"));
        QCOMPARE(historik(), tre);
        QCOMPARE(infoform->urlIndex, 1);
    }

    void tasterITraeet()
    {
        start();
        mainform->Information(QStringLiteral("Velkommen"));
        QVERIFY(visesSide("velkommen.html"));
        infoform->Struktur->setCurrentItem(emne("Notation"));
        // Return and Space both open the current topic.
        QTest::keyClick(infoform->Struktur, Qt::Key_Return);
        QVERIFY(visesSide("notation.html"));
        infoform->Struktur->setCurrentItem(emne("Find spil"));
        QTest::keyClick(infoform->Struktur, Qt::Key_Space);
        QVERIFY(visesSide("find_spil.html"));
    }

    void rensListe()
    {
        start();
        tagTreSkridt();
        klikEmne("Egenskaber");
        QVERIFY(visesSide("egenskaber.html"));
        klikEmne("Spilfunktionerne");
        QVERIFY(visesSide("spilfunktionerne.html"));
        // Repeated visits are appended rather than merged, so egenskaber and spilfunktionerne each
        // appear twice.
        QCOMPARE(historik(), (QStringList{"spilfunktionerne.html", "egenskaber.html", "notation.html",
                                          "egenskaber.html", "spilfunktionerne.html"}));
        QCOMPARE(infoform->urlIndex, 4);
        urlform->show();
        urlform->ArensDobbeltUpdate();
        QVERIFY(urlform->rensKnap->isEnabled());
        klik(urlform->rensKnap);
        // Only the first occurrence of each page stays. urlIndex moves from 4 to 0, the earlier
        // spilfunktionerne entry, and the message counts the 2 removals in the plural.
        QCOMPARE(historik(), (QStringList{"spilfunktionerne.html", "egenskaber.html", "notation.html"}));
        QCOMPARE(infoform->urlIndex, 0);
        QCOMPARE(urlform->infoBar->currentMessage(), QStringLiteral("Der blev slettet 2 dobbeltgængere"));
        klik(urlform->rensKnap);
        QCOMPARE(urlform->infoBar->currentMessage(), QStringLiteral("Der var ingen dobbeltgængere"));
        // Letter case does not make a page another page.
        urlform->urlListe->addItem(QStringLiteral("NOTATION.HTML"));
        klik(urlform->rensKnap);
        // "NOTATION.HTML" counts as a copy of "notation.html", so one entry goes and the message
        // uses the singular.
        QCOMPARE(urlform->infoBar->currentMessage(), QStringLiteral("Der blev slettet 1 dobbeltgænger"));
        QCOMPARE(historik().size(), 3);

        klik(urlform->sletKnap);
        QCOMPARE(historik(), QStringList());
        // -1 means there is no current entry.
        QCOMPARE(infoform->urlIndex, -1);
        urlform->ArensDobbeltUpdate();
        urlform->AsletAlleUpdate();
        infoform->opdaterHandlinger();
        QVERIFY(!urlform->rensKnap->isEnabled() && !urlform->sletKnap->isEnabled());
        QVERIFY(!infoform->Aback->isEnabled() && !infoform->Aforward->isEnabled());
        // A double-click with nothing to open does nothing.
        urlform->urlListeDblClick();
        QCOMPARE(infoform->urlIndex, -1);
    }

    void hintsFlytterTilUrlboksen()
    {
        start();
        mainform->Information(QStringLiteral("Velkommen"));
        QVERIFY(visesSide("velkommen.html"));
        klik(infoform->urlListeKnap);
        QVERIFY(QTest::qWaitForWindowExposed(urlform));
        // The visited-pages window is made active before the hover. The Enter event on gemKnap
        // must then put that button's hint text in this window's status bar.
        QApplication::setActiveWindow(urlform);
        QVERIFY(ventPaa([&] { return urlform->isActiveWindow(); }));
        QEvent ind(QEvent::Enter);
        QApplication::sendEvent(element<TAktionsKnap>("gemKnap"), &ind);
        QCOMPARE(urlform->infoBar->currentMessage(), TApplikation::hintFor(element<TAktionsKnap>("gemKnap")));
        // Makes sure the comparison above was not between two empty strings.
        QVERIFY(!urlform->infoBar->currentMessage().isEmpty());
    }

    void adressefeltet()
    {
        start();
        mainform->Information(QStringLiteral("Velkommen"));
        QVERIFY(visesSide("velkommen.html"));
        infoform->opdaterHandlinger();
        infoform->Edit->clear();
        infoform->opdaterHandlinger();
        // With the address field empty, Ago is disabled.
        QVERIFY(!infoform->Ago->isEnabled());
        // The name of a page file opens it.
        QTest::keyClicks(infoform->Edit, QStringLiteral("notation.html"));
        QTest::keyClick(infoform->Edit, Qt::Key_Return);
        QVERIFY(visesSide("notation.html"));
        // notation.html lands after velkommen.html, at index 1.
        QCOMPARE(infoform->urlIndex, 1);
        // Anything else goes to the web search, its words percent-encoded.
        infoform->Edit->clear();
        QTest::keyClicks(infoform->Edit, QStringLiteral("åben & fri+spil#1"));
        QTest::keyClick(infoform->Edit, Qt::Key_Return);
        // Each character that would otherwise split the query is encoded: "å" as UTF-8 %C3%A5,
        // space %20, "&" %26, "+" %2B, "#" %23. Decoding gives back the typed text.
        QCOMPARE(infoform->sidsteNavigation.toString(QUrl::FullyEncoded),
                 QStringLiteral("http://127.0.0.1:9/search?q=%C3%A5ben%20%26%20fri%2Bspil%231"));
        QCOMPARE(QUrlQuery(infoform->sidsteNavigation).queryItemValue("q", QUrl::FullyDecoded),
                 QStringLiteral("åben & fri+spil#1"));
        // The search page enters neither the history nor the address field.
        ventPaa([] { return false; }, 300);
        QVERIFY(ventPaa([&] { return !infoform->Web->henter(); }, 20000));
        // Still velkommen.html and notation.html only.
        QCOMPARE(historik().size(), 2);
    }

    void linkUnderMusen()
    {
        start();
        // links.html is written after start. It is not in the tree, but it can be opened by typing
        // its name.
        const QString mappe = m_rod->fil("Struktur/Rundbordet/tekstfiler/");
        QFile f(mappe + "links.html");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The page has a link with target _blank around an image, plain text, and a second link
        // whose only content is a bold element.
        f.write("<!DOCTYPE html><html><body>"
                "<a id=\"lenke\" href=\"notation.html\" target=\"_blank\"><img id=\"billede\" width=\"40\" "
                "height=\"40\" src=\"../Billeder/x.png\"></a>"
                "<p id=\"tekst\">Almindelig tekst</p><a href=\"notation.html\"><b id=\"fed\">fed</b></a></body></html>");
        f.close();
        mainform->Information(QStringLiteral("Velkommen"));
        QVERIFY(visesSide("velkommen.html"));
        infoform->Edit->setText(QStringLiteral("links.html"));
        infoform->AgoExecute();
        QVERIFY(visesSide("links.html"));
        // htmlDoc is set once the page's document is available to the window.
        QVERIFY(ventPaa([&] { return infoform->htmlDoc; }));
        // The expected hover address is the file URL of notation.html next to the page.
        const QString maal = QUrl::fromLocalFile(mappe + "notation.html").toString();

        // The page's listener joins its channel shortly after the page has
        // loaded; an event before that goes nowhere, so it is raised again.
        const auto over = [](const char* id, const std::function<bool()>& saa) {
            // bubbles: true lets the event reach listeners on the element's ancestors.
            const QString js = QStringLiteral("document.getElementById('%1').dispatchEvent("
                                              "new MouseEvent('mouseover', {bubbles: true}));")
                                   .arg(QLatin1String(id));
            // Up to 50 attempts, each waiting 200 ms for the condition, before giving up.
            for (int i = 0; i < 50; ++i) {
                if (!koerScript(js))
                    return false;
                if (ventPaa(saa, 200))
                    return true;
            }
            return false;
        };
        // Hovering the image inside the link shows the link's target in the status bar and in
        // globalUrl; plain text clears both.
        QVERIFY(over("billede", [&] { return infoform->infobar->currentMessage() == maal; }));
        QCOMPARE(infoform->globalUrl, maal);
        QVERIFY(over("tekst", [&] { return infoform->infobar->currentMessage().isEmpty(); }));
        QCOMPARE(infoform->globalUrl, QString());
        QVERIFY(over("lenke", [&] { return infoform->globalUrl == maal; }));
        QCOMPARE(infoform->infobar->currentMessage(), maal);
        // Only a link itself or a picture directly in one has an address.
        QVERIFY(over("fed", [&] { return infoform->globalUrl.isEmpty(); }));
        // Hovering the link again sets globalUrl for the new-window request below.
        QVERIFY(over("lenke", [&] { return infoform->globalUrl == maal; }));

        // A link that asks for a new window opens in this browser.
        QVERIFY(infoform->WebNewWindow2());
        QVERIFY(visesSide("notation.html"));
        infoform->globalUrl.clear();
        QVERIFY(!infoform->WebNewWindow2());
    }

    // A page of the data root runs no scripts, a link out of its structure
    // is not followed, and a link to the net opens in the system's browser.
    void linksUdAfStrukturenOgSkripter()
    {
        start();
        const QString mappe = m_rod->fil("Struktur/Rundbordet/tekstfiler/");
        // From Struktur/Rundbordet/tekstfiler, "../../../udenfor.html" resolves to the data root
        // itself, outside the structure.
        QVERIFY(platform::skrivAtomisk(m_rod->fil("udenfor.html"), "<p>Uden for</p>"));
        QVERIFY(platform::skrivAtomisk(mappe + "sikker.html",
                                       "<!DOCTYPE html><html><head><title>Sikker</title></head><body>"
                                       "<a id=\"ud\" href=\"../../../udenfor.html\">ud</a>"
                                       "<a id=\"net\" href=\"https://example.org/side\">net</a>"
                                       "<a id=\"inde\" href=\"notation.html\">inde</a>"
                                       "<script>document.title = 'skript';</script></body></html>"));
        TUrlFanger fanger;
        // https links go to fanger.aabn instead of the system's browser. The guard removes the
        // handler however the test exits, a failed QVERIFY included.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &fanger, "aabn");
        const auto ryd = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
        mainform->Information(QStringLiteral("Velkommen"));
        QVERIFY(visesSide("velkommen.html"));
        infoform->Edit->setText(QStringLiteral("sikker.html"));
        infoform->AgoExecute();
        QVERIFY(visesSide("sikker.html"));
        // The title stays "Sikker", so the page's inline script did not run.
        QCOMPARE(infoform->Web->titel(), QStringLiteral("Sikker"));

        QVERIFY(koerScript(QStringLiteral("document.getElementById('ud').click();")));
        QVERIFY(ventPaa([] { return infoform->infobar->currentMessage().startsWith(u"Siden ligger uden for strukturen"); }));
        QVERIFY(koerScript(QStringLiteral("document.getElementById('net').click();")));
        // The net link reaches the handler once and unchanged.
        QVERIFY(ventPaa([&] { return !fanger.adresser.isEmpty(); }));
        QCOMPARE(fanger.adresser, QList<QUrl>{QUrl(QStringLiteral("https://example.org/side"))});
        // After a fixed pause, the browser still shows sikker.html, so neither outward link
        // navigated.
        QTest::qWait(300);
        QVERIFY(ventPaa([] { return !infoform->Web->henter(); }));
        QCOMPARE(infoform->stedNavn(infoform->Web->adresse()), QStringLiteral("sikker.html"));
        // A link inside the structure is followed as ever.
        QVERIFY(koerScript(QStringLiteral("document.getElementById('inde').click();")));
        QVERIFY(visesSide("notation.html"));
    }

    void indstillingerGemmesOgLaeses()
    {
        start();
        mainform->Information(QStringLiteral("Velkommen"));
        QVERIFY(visesSide("velkommen.html"));
        infoform->move(120, 80);
        infoform->resize(900, 600);
        infoform->Splitter1->setSizes({300, 584});
        // Closing the window writes information.txt with five lines.
        infoform->close();
        QVERIFY(!infoform->isVisible());
        const QStringList linjer = TTekstfil::laesLinjer(platformOptDir() + "information.txt");
        QCOMPARE(linjer.size(), 5);
        QCOMPARE(linjer[2], QStringLiteral("916"));
        QCOMPARE(linjer[3], QStringLiteral("639"));
        // The fifth line holds the splitter's first size, 300.
        QCOMPARE(linjer[4], QStringLiteral("300"));
        fjernVinduer();

        // A damaged file: the values before the bad line apply.
        QVERIFY(TTekstfil::ny({"60", "70", "bred", "700"}).skriv(platformOptDir() + "information.txt"));
        opretVinduer();
        QCOMPARE(infoform->formTop, 60);
        QCOMPARE(infoform->formLeft, 70);
        QCOMPARE(infoform->formWidth, 0);
        QCOMPARE(infoform->formHeight, 0);
        mainform->Information(QStringLiteral("Velkommen"));
        QVERIFY(visesSide("velkommen.html"));
        QCOMPARE(infoform->size(), infoform->minimumSize());
    }

    void soegning()
    {
        start();
        const QString mappe = m_rod->fil("Struktur/Rundbordet/tekstfiler/");
        // Placed in the sub-folder "under" and containing the search word, to show that
        // sub-folders are not searched.
        QFile f(mappe + "under/skjult.html");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<p>Rundbordet</p>");
        f.close();
        mainform->Information(QStringLiteral("Velkommen"));
        QVERIFY(visesSide("velkommen.html"));
        // Switching to the search tab moves the focus to EditFind.
        infoform->infoBog->setCurrentIndex(1);
        QVERIFY(ventPaa([&] { return infoform->EditFind->hasFocus(); }));
        infoform->opdaterHandlinger();
        // With an empty search field, aSearch is disabled.
        QVERIFY(!infoform->aSearch->isEnabled());
        QTest::keyClick(infoform->EditFind, Qt::Key_Return);  // empty: nothing happens
        QCOMPARE(infoform->Findis->count(), 0);

        // An upper-case search finds the lower-case title words. Results are listed by page name
        // without ".html".
        QTest::keyClicks(infoform->EditFind, QStringLiteral("ÅBNINGSBOG"));
        QTest::keyClick(infoform->EditFind, Qt::Key_Return);
        QStringList fundet;
        for (int i = 0; i < infoform->Findis->count(); ++i)
            fundet.append(infoform->Findis->item(i)->text());
        QCOMPARE(fundet, (QStringList{"aabningsbog", "hvid_aabningsbog", "sort_aabningsbog"}));
        infoform->EditFind->setText(QStringLiteral("rundbordet"));
        infoform->opdaterHandlinger();
        infoform->aSearch->trigger();
        // 13 matches programTitler's 13 pages; skjult.html in "under" is not among them.
        QCOMPARE(infoform->Findis->count(), 13);  // every page names its structure; the sub-folder is not searched
        // The search leaves no override cursor behind.
        QVERIFY(QApplication::overrideCursor() == nullptr);

        QListWidgetItem* notation = infoform->Findis->findItems(QStringLiteral("notation"), Qt::MatchExactly).value(0);
        QVERIFY(notation);
        // Clicking a result opens its page.
        QTest::mouseClick(infoform->Findis->viewport(), Qt::LeftButton, Qt::NoModifier,
                          infoform->Findis->visualItemRect(notation).center());
        QVERIFY(visesSide("notation.html"));

        QString besked;
        // besvarBesked answers the next message box and stores its text in besked.
        besvarBesked(&besked);
        infoform->soegIStruktur(QString());
        QVERIFY(alleDialogerBesvaret());
        QCOMPARE(besked, QStringLiteral("Der mangler en søgetekst."));
        QCOMPARE(infoform->Findis->count(), 0);
        // With the tekstfiler folder removed, the search reports the missing files instead of a
        // result list.
        QDir(m_rod->fil("Struktur/Rundbordet/tekstfiler")).removeRecursively();
        besvarBesked(&besked);
        infoform->soegIStruktur(QStringLiteral("rundbordet"));
        QVERIFY(alleDialogerBesvaret());
        QCOMPARE(besked, QStringLiteral("Filerne blev ikke fundet."));
    }

    void resultaterneTegnesEfterDesign_data()
    {
        QTest::addColumn<QString>("stil");
        QTest::addColumn<QColor>("skive");
        // Each style paints the results with its own colour, checked at a fixed pixel below.
        QTest::newRow("Windows") << "Windows" << QColor(192, 220, 192);
        QTest::newRow("Sky") << "Sky" << QColor(255, 255, 0);
    }
    void resultaterneTegnesEfterDesign()
    {
        QFETCH(QString, stil);
        QFETCH(QColor, skive);
        start();
        QVERIFY(platform::saetStil(stil));
        infoform->show();
        infoform->infoBog->setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(infoform));
        infoform->Findis->addItems({"a", "b"});
        infoform->Findis->doItemsLayout();
        // A fixed 50 ms pause to let the view paint before it is grabbed.
        ventPaa([] { return false; }, 50);
        const QImage billede = infoform->Findis->viewport()->grab().toImage();
        const QRect r = infoform->Findis->visualItemRect(infoform->Findis->item(0));
        // Rows are 20 pixels high. The samples at (7, 9) and on the bottom row are read relative
        // to the first row's rectangle.
        QCOMPARE(r.height(), 20);
        QCOMPARE(QColor(billede.pixel(r.left() + 7, r.top() + 9)), skive);
        QCOMPARE(QColor(billede.pixel(r.left() + 40, r.bottom())), QColor(192, 192, 192));
        // Only the Windows style is checked for white at the row's top-left corner.
        if (stil == u"Windows")
            QCOMPARE(QColor(billede.pixel(r.left() + 1, r.top() + 1)), QColor(Qt::white));
    }

private:
    static QString platformOptDir();
};

#include "platform/mapper.h"
// The settings folder, where closing the information window writes information.txt.
QString TstInformation::platformOptDir()
{
    return platform::optDir();
}

RUNDBORDET_TEST_MAIN(TstInformation)
#include "tst_information.moc"
