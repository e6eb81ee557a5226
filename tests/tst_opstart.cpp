/*
 * Checks what starting the program produces: opretVinduer builds the windows on the data folder of
 * a fresh TTestRod, and the tests inspect the window table, the folders and files laid out at a
 * first start, how existing and changed data are handled, the main window's geometry, controls,
 * tabs, columns, actions and menus, the question dialog, and closing. Each test gets its own
 * TTestRod in init and loses it in cleanup after fjernVinduer, so the windows never outlive their
 * folder. A test that needs a different folder first calls fjernVinduer, prepares the folder, and
 * calls opretVinduer again. Messages and dialogs are answered through besvarBesked, besvarDialog
 * or klikIDialog, which are set up before the code that opens them, and alleDialogerBesvaret is
 * checked afterwards.
 */
#include "hjaelp.h"

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tspmform.h"
#include "hovedvindue/mainform.h"
#include "vinduer/beskeder.h"
#include "platform/filer.h"
#include "platform/mapper.h"
#include "vinduer/stilarter.h"
#include "vinduer/tapplikation.h"
#include "vinduer/taktionsknap.h"
#include "vinduer/tlistevisning.h"

#include <QCryptographicHash>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QClipboard>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>
#include <stdexcept>

// m_rod is the only state held here; mainform, spmForm and the other windows are reached by name
// once opretVinduer has run.
class TstOpstart : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestRod> m_rod;

private slots:
    // QVERIFY(mainform) stops a test at once if startup left no main window.
    void init();
    void cleanup();

    void vinduestabel_data();
    void vinduestabel();
    void foersteStartIToemRod();
    void eksisterendeDataUroert();
    void datarodKanIkkeOprettes();
    void opgraderingNaevnerEgneRettelserEnGang();
    void hovedvinduetsRamme();
    void navngivneKontroller_data();
    void navngivneKontroller();
    void siderOgFaner();
    void listekolonner();
    void handlingerOgGenveje();
    void pUspillet();
    void hintIStatuslinjen();
    void undtagelseRapporteresOgProgrammetFortsaetter();
    void spoergsmaal_data();
    void spoergsmaal();
    void spoergsmaalViserAlleLinjer();
    void lukUdenAendringer();
    void lukMedAendringer_data();
    void lukMedAendringer();
    void foersteVisningKunEnGang();
    void kommentarpanelKnap();
    void menulinje();
    void handlingerAfhaengerAfAutospilOgOpstilling();
    void kommentarFokusRegel();
};

void TstOpstart::init()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    QVERIFY(mainform);
}

// The windows go before the folder they were created on.
void TstOpstart::cleanup()
{
    fjernVinduer();
    m_rod.reset();
}

void TstOpstart::vinduestabel_data()
{
    QTest::addColumn<int>("orden");
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<QString>("instans");
    QTest::addColumn<QString>("titel");
    // One row per window, in the order vinduer() returns them; the row index becomes orden, and
    // the titles are read as UTF-8 because some contain non-ASCII letters.
    const char* const tabel[][3] = {
        {"Tmainform", "mainform", "Rundbordet"},
        {"TAboutBox", "AboutBox", "About"},
        {"Thvidform", "hvidform", "Vælg forvandlingsbrik"},
        {"Tsortform", "sortform", "Vælg forvandlingsbrik"},
        {"Tgemhentform", "gemhentform", "Gem og hent skakfiler"},
        {"TspmForm", "spmForm", "Spørgsmål"},
        {"Teditform", "editform", "editform"},
        {"Turlform", "urlform", "Urlboks"},
        {"Tinfoform", "infoform", "Rundbordet.txt"},
        {"Trenameform", "renameform", "Omdøb fil"},
        {"TintervalForm", "intervalForm", "Autospil"},
    };
    int i = 0;
    for (const auto& r : tabel) {
        QTest::newRow(r[1]) << i << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]) << QString::fromUtf8(r[2]);
        ++i;
    }
}

void TstOpstart::vinduestabel()
{
    QFETCH(int, orden);
    QFETCH(QString, klasse);
    QFETCH(QString, instans);
    QFETCH(QString, titel);
    const QList<QWidget*> v = vinduer();
    // Exactly eleven windows, one for each table row.
    QCOMPARE(v.size(), 11);
    QWidget* w = v.at(orden);
    QVERIFY(w);
    // The class name comes from the meta-object, so a subclass with its own Q_OBJECT reports its
    // own name.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), klasse);
    QCOMPARE(w->objectName(), instans);
    QCOMPARE(w->windowTitle(), titel);
    QVERIFY(w->isWindow());
    // Nothing is shown before the event loop runs.
    QVERIFY(!w->isVisible());
    // The active style must be "Sky".
    QCOMPARE(platform::aktuelStil(), QStringLiteral("Sky"));
}

void TstOpstart::foersteStartIToemRod()
{
    // Two of the expected entries depend on the user name of the account running the test.
    const QString bruger = platform::brugernavn();
    QStringList forventet = {
        ".rundbordet-udlagt.txt", bruger + "/", bruger + "/Egenskaber/", "Opstillinger/", "Opstillinger/Løsninger/",
        "Skakbog/", "Skakspil/", "Skakspil/1600/", "Skakspil/1700/", "Skakspil/1800/", "Skakspil/1900/", "Skakspil/2000/", "Skakspil/Ukendt/",
        "Struktur/",
    };
    // Only forventet is sorted; fundet keeps the order indhold returns, so both must agree on that
    // order.
    forventet.sort();
    QStringList fundet;
    for (const QString& e : indhold(m_rod->sti()))
        if (!e.startsWith(u"Struktur/") || e == u"Struktur/")
            fundet.append(e);
    QCOMPARE(fundet, forventet);
    // The two information structures come along whole, pictures included.
    for (const char* fil : {"Struktur/Rundbordet/struktur.txt", "Struktur/Rundbordet/data.txt",
                            "Struktur/Rundbordet/tekstfiler/velkommen.html",
                            "Struktur/Rundbordet/tekstfiler/Design og funktioner/stil.css",
                            "Struktur/Skak/struktur.txt", "Struktur/Skak/tekstfiler/reglerne.html",
                            "Struktur/Skak/Billeder/udgangsstilling.png"})
        QVERIFY2(QFileInfo(m_rod->fil(QString::fromUtf8(fil))).isFile(), fil);

    // Paths use native separators; the Skakbog, Opstillinger, Løsninger and Egenskaber folders end
    // with a separator, while programDir, skakspilMappe and strukturDir do not, and hentMappe
    // starts out as the game folder.
    const QChar sep = QDir::separator();
    const QString rod = QDir::toNativeSeparators(m_rod->sti());
    const Tmainform::TMapper m = mainform->mapper();
    QCOMPARE(m.programDir, rod);
    QCOMPARE(m.skakspilMappe, rod + sep + "Skakspil");
    QCOMPARE(m.hentMappe, m.skakspilMappe);
    QCOMPARE(m.skakOpenMappe, rod + sep + "Skakbog" + sep);
    QCOMPARE(m.strukturDir, rod + sep + "Struktur");
    QCOMPARE(m.skakOpstillingsMappe, rod + sep + "Opstillinger" + sep);
    QCOMPARE(m.moveMappe, m.skakOpstillingsMappe + "Løsninger" + sep);
    QCOMPARE(m.optDir, rod + sep + bruger + sep + "Egenskaber" + sep);
    QCOMPARE(m.optFilnavn, m.optDir + "egenskaber.txt");
    QCOMPARE(m.Brugernavn, bruger);
}

void TstOpstart::eksisterendeDataUroert()
{
    // The windows from init are removed and a fresh root is filled before the program starts
    // again, so it meets data that already exists.
    fjernVinduer();
    m_rod = std::make_unique<TTestRod>();
    QDir(m_rod->sti()).mkpath(QStringLiteral("Skakspil/2000"));
    // A game file with CRLF line ends; after startup its bytes must be unchanged.
    const QByteArray spil("1. e2-e4, c7-c5\r\n%S0%Siciliansk%\r\n");
    QVERIFY(platform::skrivAtomisk(m_rod->fil("Skakspil/2000/2001_A_B_Siciliansk_01.txt"), spil));
    QDir(m_rod->sti()).mkpath(QStringLiteral("Struktur"));
    QVERIFY(platform::skrivAtomisk(m_rod->fil("Struktur/egen.txt"), "x\r\n"));
    opretVinduer();
    QVERIFY(mainform);
    QFile f(m_rod->fil("Skakspil/2000/2001_A_B_Siciliansk_01.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), spil);
    // An existing structures folder is the user's: nothing is added to it.
    QCOMPARE(QDir(m_rod->fil("Struktur")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"egen.txt"});
}

void TstOpstart::datarodKanIkkeOprettes()
{
    fjernVinduer();
    // A plain file named "fil" makes every path below it impossible to create.
    QVERIFY(platform::skrivAtomisk(m_rod->fil("fil"), "x"));
    // The data root is pointed below that file through the RUNDBORDETMAPPE environment variable.
    qputenv("RUNDBORDETMAPPE", m_rod->fil("fil/Rundbordetmappe").toLocal8Bit());
    QString besked;
    // The failure message is captured into besked, and startup must leave no main window.
    besvarBesked(&besked);
    opretVinduer();
    QVERIFY(alleDialogerBesvaret());
    QVERIFY(!mainform);
    // The message must name the path in native separators and give the reason.
    QVERIFY2(besked.contains(QDir::toNativeSeparators(m_rod->fil("fil/Rundbordetmappe"))), qPrintable(besked));
    QVERIFY2(besked.contains(QStringLiteral("En del af stien er ikke en mappe.")), qPrintable(besked));
}

// A page the user changed is kept when a newer program starts; the user is
// told once where its new version is.
void TstOpstart::opgraderingNaevnerEgneRettelserEnGang()
{
    fjernVinduer();
    m_rod = std::make_unique<TTestRod>();
    // Lays out the data folders as a start would; an empty result is required.
    QVERIFY(platform::udlaegDatamapper(m_rod->sti()).isEmpty());
    // As an earlier version left it, which shipped another page; the user
    // has edited that.
    const QString rel = QStringLiteral("Struktur/Skak/tekstfiler/reglerne.html");
    const QString side = m_rod->fil(rel);
    const QString optegnelse = m_rod->fil(".rundbordet-udlagt.txt");
    QFile o(optegnelse);
    QVERIFY(o.open(QIODevice::ReadOnly));
    // Each line of the record ends with " u " and a relative path; the line for reglerne.html gets
    // the hex SHA-256 of other content, so the page written next no longer matches what the record
    // says was laid out.
    QList<QByteArray> linjer = o.readAll().split('\n');
    o.close();
    for (QByteArray& l : linjer)
        if (l.endsWith(" u " + rel.toUtf8()))
            l = QCryptographicHash::hash("<p>Reglerne</p>", QCryptographicHash::Sha256).toHex() + " u " + rel.toUtf8();
    QVERIFY(platform::skrivAtomisk(optegnelse, linjer.join('\n')));
    // The user's own text replaces the page.
    QVERIFY(platform::skrivAtomisk(side, "<p>Klubbens egne regler</p>"));
    QString besked;
    besvarBesked(&besked);
    opretVinduer();
    QVERIFY(alleDialogerBesvaret());
    QVERIFY(mainform);
    // The message starts with a fixed sentence and names both the page and the "Nye udgaver"
    // folder, where the new version is placed.
    QVERIFY2(besked.startsWith(QStringLiteral("Programmet er blevet opdateret.")), qPrintable(besked));
    QVERIFY(besked.contains(QStringLiteral("Struktur/Skak/tekstfiler/reglerne.html")));
    QVERIFY(besked.contains(QStringLiteral("\"Nye udgaver\"")));
    QVERIFY(QFileInfo(m_rod->fil("Nye udgaver/Struktur/Skak/tekstfiler/reglerne.html")).isFile());
    // The next start says nothing (an unexpected message fails the test).
    fjernVinduer();
    opretVinduer();
    QVERIFY(mainform);
    // The user's page survives both starts byte for byte.
    QFile f(side);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("<p>Klubbens egne regler</p>"));
}

void TstOpstart::hovedvinduetsRamme()
{
    // Sizes are checked only once the window is exposed.
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    // Size and minimum size are the same: 1060 wide, and 711 plus the menu bar's height tall, so
    // the menu bar adds to the height rather than taking from the content.
    QCOMPARE(mainform->size(), QSize(1060, 711 + mainform->menuHoejde()));
    QCOMPARE(mainform->minimumSize(), QSize(1060, 711 + mainform->menuHoejde()));
    // The menu bar stands above what had the window to itself.
    QCOMPARE(mainform->menuBar()->height(), mainform->menuHoejde());
    QCOMPARE(mainform->centralWidget()->y(), mainform->menuHoejde());
    QCOMPARE(mainform->font().pixelSize(), 13);
    // The three panels share the full width: 312 + 318 + 430 = 1060.
    QCOMPARE(element<QWidget>("LeftPanel")->width(), 312);
    QCOMPARE(element<QWidget>("spilPanel")->width(), 318);
    QCOMPARE(element<QWidget>("rightPanel")->width(), 1060 - 312 - 318);
    QCOMPARE(element<QFrame>("skakPanel")->size(), QSize(254, 254));
    QCOMPARE(mainform->braet()->parentWidget(), element<QFrame>("skakPanel"));
    // The 250 by 250 board sits 2 pixels inside its 254 by 254 frame on every side.
    QCOMPARE(mainform->braet()->geometry(), QRect(2, 2, 250, 250));
    QVERIFY(element<QWidget>("LeftPanel")->isVisible());
    QVERIFY(element<QTabWidget>("leftBogen")->height() >= 507);
    // Timer is set to 12000 ms and autoPlayTimer to 2000 ms; neither runs until something starts
    // it.
    QCOMPARE(element<QTimer>("Timer")->interval(), 12000);
    QCOMPARE(element<QTimer>("autoPlayTimer")->interval(), 2000);
    QVERIFY(!element<QTimer>("Timer")->isActive());
    QVERIFY(!element<QTimer>("autoPlayTimer")->isActive());
    // Once the window is shown the label reads "1. Hvids tur", whereas navngivneKontroller, which
    // never shows the window, expects "1. Hvid begynder".
    QCOMPARE(element<QLabel>("turLabel")->text(), QStringLiteral("1. Hvids tur"));
    QCOMPARE(element<QLabel>("brikLabel")->text(), QStringLiteral("Vælg brik"));
    // Four entries, with "Ukendt" selected.
    QCOMPARE(element<QComboBox>("vinderBox")->count(), 4);
    QCOMPARE(element<QComboBox>("vinderBox")->currentText(), QStringLiteral("Ukendt"));
}

void TstOpstart::navngivneKontroller_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<QString>("tekst");
    // Name, class and shown text of each control; an empty text means the text is not checked.
    const char* const tabel[][3] = {
        {"LeftPanel", "QFrame", ""}, {"spilPanel", "QFrame", ""}, {"rightPanel", "QFrame", ""},
        {"infoBar", "QStatusBar", ""}, {"skakPanel", "QFrame", ""}, {"skak", "TMusElement", ""},
        {"turLabel", "QLabel", "1. Hvid begynder"}, {"brikLabel", "QLabel", "Vælg brik"},
        {"tilbageKnap", "TAktionsKnap", "Tilbage"}, {"fremKnap", "TAktionsKnap", "Frem"},
        {"gotoEndKnap", "TAktionsKnap", ""}, {"gotoStartKnap", "TAktionsKnap", ""},
        {"vendSpilKnap", "TAktionsKnap", "Vend"}, {"infoKnap", "QPushButton", ""},
        {"opgivetKnap", "TAktionsKnap", "Opgivet"}, {"remisKnap", "TAktionsKnap", "Remis"},
        {"AnnullerKnap", "TAktionsKnap", "Annuller"}, {"leftPanelKnap", "QPushButton", ""},
        {"insertKnap", "TAktionsKnap", ""}, {"forslagsKnap", "TAktionsKnap", ""},
        {"vinderBox", "QComboBox", ""}, {"gemKnap", "TAktionsKnap", "Gem spil"}, {"opningEdit", "QLineEdit", ""},
        {"aarstalEdit", "QLineEdit", ""}, {"sortSpillerEdit", "QLineEdit", ""}, {"hvidSpillerEdit", "QLineEdit", ""},
        {"hentKnap", "TAktionsKnap", "Hent spil"}, {"startKnapHvid", "TAktionsKnap", "Nyt spil"},
        {"startKnapSort", "TAktionsKnap", "Nyt spil"}, {"autoSpilKnap", "TAktionsKnap", "Autospil"},
        {"Button1", "TAktionsKnap", "Stop"}, {"autospilIntervalKnap", "QPushButton", "Interval"},
        {"hovedbogen", "QTabWidget", ""}, {"skakBogen", "QTabWidget", ""}, {"Liste", "TTraekVisning", ""},
        {"brikBox", "TListeVisning", ""}, {"openLabel", "QLabel", ""}, {"moveLabel", "QLabel", ""},
        {"moveBox", "QListWidget", ""}, {"opstilInfoLabel", "QLabel", ""},
        {"spilSkakKnap", "TAktionsKnap", "Spil skak"}, {"TomHvidKnap", "TAktionsKnap", "Hvid: Tomt bræt"},
        {"TomSortKnap", "TAktionsKnap", "Sort: Tomt bræt"}, {"gemOpstillngsKnap", "TAktionsKnap", "Gem opstilling"},
        {"hentOpstillngsKnap", "TAktionsKnap", "Hent opstilling"}, {"redigerKnap", "TAktionsKnap", "Rediger"},
        {"brikboxHvid", "TListeVisning", ""}, {"brikboxSort", "TListeVisning", ""},
        {"hvidFlyttetCheck", "QCheckBox", "Brikken er flyttet"}, {"sortFlyttetCheck", "QCheckBox", "Brikken er flyttet"},
        {"hvidCheck", "QRadioButton", "Hvid trækker først"}, {"sortCheck", "QRadioButton", "Sort trækker først"},
        {"findOpsEdit", "QLineEdit", ""}, {"findOpsKnap", "QPushButton", "Indlæs"}, {"findOpsLabel", "QLabel", "0 spil"},
        {"opsListe", "TListeVisning", ""}, {"findEdit", "QLineEdit", ""}, {"findKnap", "QPushButton", ""},
        {"findKnapSpeciel", "QPushButton", ""}, {"antalLabel", "QLabel", "0 spil"},
        {"spillerValg", "TRadioGruppe", "Find bestemt spiller"}, {"spillerResultat", "TRadioGruppe", "Spil resultat"},
        {"infoFelt", "QLabel", ""}, {"spilListe", "TListeVisning", ""}, {"dataBogen", "QTabWidget", ""},
        {"readonlyKnap", "QPushButton", ""}, {"Button2", "TAktionsKnap", ""}, {"Memo", "QPlainTextEdit", ""},
        {"hvidBog", "QTabWidget", ""}, {"moveEditHvid", "QLineEdit", ""}, {"navnEditHvid", "QLineEdit", ""},
        {"insertKnapHvid", "TAktionsKnap", "Indfør"}, {"sortBog", "QTabWidget", ""}, {"moveEditSort", "QLineEdit", ""},
        {"navnEditSort", "QLineEdit", ""}, {"insertKnapSort", "TAktionsKnap", "Indfør"},
        {"hvidLabel", "QLabel", ""}, {"sortLabel", "QLabel", ""}, {"moveMemo", "QPlainTextEdit", ""},
        {"gemMoveKnap", "TAktionsKnap", "Gem"}, {"leftBogen", "QTabWidget", ""}, {"kTurLabel", "QLabel", ""},
        {"kMoveLabel", "QLabel", ""}, {"kommentarMemo", "QPlainTextEdit", ""},
        {"gemKommentarKnap", "TAktionsKnap", "Gem kommentarer"}, {"gemSpmKnap", "TAktionsKnap", "?"},
        {"gemUdrKnap", "TAktionsKnap", "!"}, {"designBox", "QComboBox", ""},
        {"lookStandardKnap", "QPushButton", "Standard"}, {"look1Knap", "QPushButton", "Look 1"},
        {"look2Knap", "QPushButton", "Look 2"}, {"look3Knap", "QPushButton", "Look 3"},
        {"look4Knap", "QPushButton", "Look 4"}, {"Briktype1Knap", "QPushButton", "Type 1"},
        {"Briktype2Knap", "QPushButton", "Type 2"}, {"Briktype3Knap", "QPushButton", "Type 3"},
        {"Briktype4Knap", "QPushButton", "Type 4"},
        {"openKomPanelCheck", "QCheckBox", "Åben programmet med kommentarpanelet synligt"},
        {"sspkKnap", "QPushButton", "Sæt standardhøjde på kommentarbogen"},
        {"anvendSBcheck", "QCheckBox", "Anvend store bogstaver"},
        {"snSBcheck", "QCheckBox", "Skaknotation med lille bogstavsstørrelse"},
        {"autoFokusCheck", "QCheckBox", "Sæt autofokus på kommentarboksen"},
        {"infoKnapSkakbog", "QPushButton", ""}, {"infoKnapSimpleMat", "QPushButton", ""},
        {"infoKnapElementer", "QPushButton", ""}, {"infoKnapOpning", "QPushButton", ""},
        {"infoKnapPosition", "QPushButton", ""}, {"infoKnapKombination", "QPushButton", ""},
        {"infoKnapSlutspil", "QPushButton", ""}, {"infoHjemmesideKnap", "TAktionsKnap", ""},
        {"infoKnapEgenskaber", "QPushButton", ""}, {"infoKnapKommentar", "QPushButton", ""},
        {"infoKnapNotation", "QPushButton", ""}, {"infoKnapOpenBog", "QPushButton", ""},
        {"infoKnapHvid", "QPushButton", ""}, {"infoKnapSort", "QPushButton", ""},
        {"infoKnapOpstilling", "QPushButton", ""}, {"infoKnapOpsSpil", "QPushButton", ""},
        {"infoknapFindOps", "QPushButton", ""}, {"infoKnapFindSpil", "QPushButton", ""},
    };
    for (const auto& r : tabel)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]) << QString::fromUtf8(r[2]);
    // Twelve more rows: hvid1 to hvid6 and sort1 to sort6 as list widgets, each with a button
    // named after it plus "Knap" that shows its number.
    for (int i = 1; i <= 6; ++i)
        for (const char* s : {"hvid", "sort"}) {
            const QString navn = QStringLiteral("%1%2").arg(QLatin1String(s)).arg(i);
            QTest::newRow(qPrintable(navn)) << navn << QStringLiteral("QListWidget") << QString();
            QTest::newRow(qPrintable(navn + "Knap")) << navn + "Knap" << QStringLiteral("QPushButton") << QString::number(i);
        }
}

void TstOpstart::navngivneKontroller()
{
    QFETCH(QString, navn);
    QFETCH(QString, klasse);
    QFETCH(QString, tekst);
    QList<QWidget*> fundne;
    // findChildren searches recursively by object name; exactly one match inside the main window
    // itself is required.
    for (QWidget* w : mainform->findChildren<QWidget*>(navn))
        if (w->window() == mainform)  // the dialogs are the main window's children too
            fundne.append(w);
    QCOMPARE(fundne.size(), 1);
    QWidget* w = fundne.first();
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), klasse);
    // With no expected text, the test ends after the class check.
    if (tekst.isEmpty())
        return;
    QString vist;
    // The text is taken from a button, a label or a group box; any other kind of widget leaves
    // vist empty and fails against a non-empty expectation.
    if (auto* k = qobject_cast<QAbstractButton*>(w))
        vist = k->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        vist = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        vist = g->title();
    QCOMPARE(vist, tekst);
}

void TstOpstart::siderOgFaner()
{
    // Tab captions and page object names of a tab widget, in order; a missing widget gives two
    // empty lists and so fails the comparisons.
    const auto faner = [](const char* navn) {
        auto* bog = mainform->findChild<QTabWidget*>(QLatin1String(navn));
        QStringList t, n;
        for (int i = 0; bog && i < bog->count(); ++i) {
            t.append(bog->tabText(i));
            n.append(bog->widget(i)->objectName());
        }
        return qMakePair(t, n);
    };
    QCOMPARE(faner("hovedbogen").first, (QStringList{"Skakspillet", "Data"}));
    QCOMPARE(faner("hovedbogen").second, (QStringList{"sideH1", "sideH2"}));
    QCOMPARE(faner("skakBogen").first,
             (QStringList{"Spillet", "Åbningstræk", "Opstil situation", "Find spil", "Analyse", "Database"}));
    QCOMPARE(faner("skakBogen").second,
             (QStringList{"side1", "side2", "side4", "findSiden", "analyseSide", "databaseSide"}));
    QCOMPARE(faner("dataBogen").first, (QStringList{"Notation", "Hvid åbningsbog", "Sort åbningsbog", "Åbningsbogen"}));
    QCOMPARE(faner("dataBogen").second, (QStringList{"sideD1", "sideD2", "sideD3", "dataSide3"}));
    QCOMPARE(faner("leftBogen").first, (QStringList{"Kommentarer", "Egenskaber", "Information"}));
    QCOMPARE(faner("leftBogen").second, (QStringList{"sideLB1", "sideLB2", "sideLB3"}));
    const QStringList traek = {"Træk 1", "Træk 2", "Træk 3", "Træk 4", "Træk 5", "Træk 6"};
    QCOMPARE(faner("hvidBog").first, traek);
    QCOMPARE(faner("hvidBog").second, (QStringList{"hvid1", "hvid2", "hvid3", "hvid4", "hvid5", "hvid6"}));
    QCOMPARE(faner("sortBog").first, traek);
    QCOMPARE(faner("sortBog").second, (QStringList{"sort1", "sort2", "sort3", "sort4", "sort5", "sort6"}));
    // Memo starts read-only; handlingerAfhaengerAfAutospilOgOpstilling makes it writable.
    QVERIFY(element<QPlainTextEdit>("Memo")->isReadOnly());
}

void TstOpstart::listekolonner()
{
    // The header caption and width of each column; a missing list gives an empty result.
    const auto kolonner = [](const char* navn) {
        auto* l = mainform->findChild<TListeVisning*>(QLatin1String(navn));
        QList<QPair<QString, int>> ud;
        for (int i = 0; l && i < l->columnCount(); ++i)
            ud.append({l->headerItem()->text(i), l->columnWidth(i)});
        return ud;
    };
    using K = QList<QPair<QString, int>>;
    // The first column of Liste and of brikBox has a caption of three spaces.
    QCOMPARE(kolonner("Liste"), (K{{"   ", 40}, {"Hvid", 74}, {"Sort", 74}}));
    QCOMPARE(kolonner("brikBox"), (K{{"   ", 30}, {"Slåede brikker", 120}}));
    for (const char* navn : {"spilListe", "opsListe"}) {
        const K k = kolonner(navn);
        QCOMPARE(k.size(), 5);
        // In both game lists only the first and last widths are fixed; the three middle columns
        // are checked by caption only.
        QCOMPARE(k[0], (QPair<QString, int>{"År", 40}));
        QCOMPARE(k[1].first, QStringLiteral("Hvid spiller"));
        QCOMPARE(k[2].first, QStringLiteral("Sort spiller"));
        QCOMPARE(k[3].first, QStringLiteral("Åbning"));
        QCOMPARE(k[4], (QPair<QString, int>{"Vinder", 72}));
    }
    QStringList brikker;
    for (int i = 0; i < element<TListeVisning>("brikboxHvid")->topLevelItemCount(); ++i)
        brikker.append(element<TListeVisning>("brikboxHvid")->topLevelItem(i)->text(0));
    // The first column of brikboxHvid holds these six names in this order.
    QCOMPARE(brikker, (QStringList{"Bonde", "Dronning", "Konge", "Løber", "Springer", "Tårn"}));
}

void TstOpstart::handlingerOgGenveje()
{
    // The primary shortcut of each action, written as portable text and parsed by QKeySequence.
    const QList<QPair<const char*, const char*>> genveje = {
        {"aGem", "Ctrl+B"}, {"aGemSpil", "Ctrl+G"}, {"aGemOpstilling", "Ctrl+Alt+G"}, {"aHentOpstilling", "Ctrl+Alt+H"},
        {"aInfoRundbordet", "F1"}, {"aGemKommentarer", "Ctrl+S"}, {"aHentSpil", "Ctrl+H"}, {"aNoteFokus", "Ctrl+K"},
    };
    for (const auto& [navn, genvej] : genveje) {
        QAction* a = mainform->handling(QLatin1String(navn));
        QVERIFY2(a, navn);
        QCOMPARE(a->objectName(), QLatin1String(navn));
        QCOMPARE(a->shortcut(), QKeySequence(QLatin1String(genvej)));
    }
    // Insert is an extra shortcut of aNoteFokus, found in shortcuts() beside the primary one.
    QVERIFY(mainform->handling("aNoteFokus")->shortcuts().contains(QKeySequence(Qt::Key_Insert)));
    // A button bound to an action shows its hint.
    QCOMPARE(element<TAktionsKnap>("tilbageKnap")->toolTip(), QStringLiteral("Gå et træk tilbage"));
    // The status tip matches the tool tip.
    QCOMPARE(element<TAktionsKnap>("tilbageKnap")->statusTip(), QStringLiteral("Gå et træk tilbage"));
    QCOMPARE(element<TAktionsKnap>("TomHvidKnap")->statusTip(), QStringLiteral("Til opstilling af brikker set fra hvids synsvinkel"));
    QCOMPARE(mainform->handling("aInfoRundbordet")->text(), QStringLiteral("Information"));
}

void TstOpstart::pUspillet()
{
    QMenu* menu = mainform->findChild<QMenu*>(QStringLiteral("PUspillet"));
    QVERIFY(menu);
    // The board's pop-up menu is this same menu object.
    QCOMPARE(mainform->braet()->PopUpMenu(), menu);
    const QList<QAction*> a = menu->actions();
    // The four entries it has always had, and full screen after them.
    QCOMPARE(a.size(), 6);
    QVERIFY(a[4]->isSeparator());
    QCOMPARE(a[5]->objectName(), QStringLiteral("aFuldSkaerm"));
    QCOMPARE(a[5]->shortcut(), QKeySequence(Qt::Key_F11));
    QCOMPARE(a[0]->objectName(), QStringLiteral("aAktiver"));
    QCOMPARE(a[0]->text(), QStringLiteral("Aktiver spil"));
    QCOMPARE(a[1]->objectName(), QStringLiteral("aInaktiver"));
    QVERIFY(a[2]->isSeparator());
    QCOMPARE(a[3]->objectName(), QStringLiteral("aReload"));
    QCOMPARE(a[3]->text(), QStringLiteral("Genindlæs sidste spil"));
}

void TstOpstart::hintIStatuslinjen()
{
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    // The Enter event is sent directly, so no mouse movement is needed; the control's hint appears
    // in infoBar, and a Leave clears it.
    QEvent ind(QEvent::Enter);
    QApplication::sendEvent(element<TAktionsKnap>("fremKnap"), &ind);
    QCOMPARE(element<QStatusBar>("infoBar")->currentMessage(), QStringLiteral("Gå et træk frem"));
    QApplication::sendEvent(element<QComboBox>("designBox"), &ind);
    QCOMPARE(element<QStatusBar>("infoBar")->currentMessage(),
             QStringLiteral("Igangværende spil annulleres, hvis der skiftes programdesign"));
    QEvent ud(QEvent::Leave);
    QApplication::sendEvent(element<QComboBox>("designBox"), &ud);
    QCOMPARE(element<QStatusBar>("infoBar")->currentMessage(), QString());
}

void TstOpstart::undtagelseRapporteresOgProgrammetFortsaetter()
{
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    // A handler run from the event loop fails. (Thrown from a timer: the
    // widgets library is built without exception support, so unwinding through
    // a mouse handler would leave a few of its objects behind.)
    QString besked;
    besvarBesked(&besked);
    // The lambda runs from the event loop with mainform as its context; besvarBesked is set up
    // beforehand, and the report must contain both the exception's text and the sentence saying
    // the program goes on.
    QTimer::singleShot(0, mainform, [] { throw std::runtime_error("Disken svarer ikke"); });
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(besked.contains(QStringLiteral("Disken svarer ikke")), qPrintable(besked));
    QVERIFY2(besked.contains(QStringLiteral("Programmet fortsætter")), qPrintable(besked));

    // The program goes on: the window still answers.
    bool klikket = false;
    // A button added to spilPanel shows that clicks still arrive; its parent owns it, so
    // fjernVinduer removes it along with the windows.
    auto* virker = new QPushButton(QStringLiteral("Ok"), element<QWidget>("spilPanel"));
    connect(virker, &QPushButton::clicked, [&] { klikket = true; });
    virker->show();
    klik(virker);
    QVERIFY(klikket);
    QVERIFY(mainform->isVisible());
}

void TstOpstart::spoergsmaal_data()
{
    QTest::addColumn<QString>("svar");
    QTest::addColumn<int>("resultat");
    // Each row names the button to click; an empty name closes the dialog instead, which must
    // count as mrCancel, like "Nej".
    QTest::newRow("Ja") << "okButton" << platform::mrOk;
    QTest::newRow("Nej") << "cancelButton" << platform::mrCancel;
    QTest::newRow("lukkeboks") << "" << platform::mrCancel;
}

void TstOpstart::spoergsmaal()
{
    QFETCH(QString, svar);
    QFETCH(int, resultat);
    // The button captions read Ja and Nej.
    QCOMPARE(spmForm->okButton->text(), QStringLiteral("Ja"));
    QCOMPARE(spmForm->cancelButton->text(), QStringLiteral("Nej"));
    if (svar.isEmpty())
        besvarDialog([](QWidget* d) { d->close(); });
    else
        klikIDialog(svar);
    // The answer is arranged first because spoerg returns only after the dialog has been dealt
    // with; the question's first line is an empty string.
    QCOMPARE(spmForm->spoerg({QString(), QStringLiteral("Skal det gemmes?")}), resultat);
    QVERIFY(alleDialogerBesvaret());
}

void TstOpstart::spoergsmaalViserAlleLinjer()
{
    QStringList vist;
    // The callback reads the lines while the dialog is open and checks that the open dialog is
    // spmForm before accepting.
    besvarDialog([&](QWidget* d) {
        vist = spmForm->linjer();
        QCOMPARE(d, static_cast<QWidget*>(spmForm));
        spmForm->okButton->click();
    });
    QVERIFY(spmForm->spoergJa({QString(), "Skal filen", "1972_A_B_Siciliansk_10.txt", "slettes til papirkurven"}));
    QVERIFY(alleDialogerBesvaret());
    // The empty first line is kept as an empty entry.
    QCOMPARE(vist, (QStringList{"", "Skal filen", "1972_A_B_Siciliansk_10.txt", "slettes til papirkurven"}));

    // The next question never shows the lines of the one before.
    klikIDialog("cancelButton");
    QVERIFY(!spmForm->spoergJa({"Skal filen", "x.txt", "overskrives?"}));
    QVERIFY(alleDialogerBesvaret());
    // Afterwards linjer() holds exactly the three lines of the last question.
    QCOMPARE(spmForm->linjer(), (QStringList{"Skal filen", "x.txt", "overskrives?"}));
}

void TstOpstart::lukUdenAendringer()
{
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    // With nothing changed, close() succeeds without asking, and both timers are stopped.
    QVERIFY(mainform->close());
    QVERIFY(!mainform->isVisible());
    QVERIFY(!element<QTimer>("Timer")->isActive());
    QVERIFY(!element<QTimer>("autoPlayTimer")->isActive());
}

void TstOpstart::lukMedAendringer_data()
{
    QTest::addColumn<QString>("svar");
    QTest::addColumn<bool>("lukket");
    QTest::newRow("Ja gemmer og bliver åben") << "okButton" << false;
    QTest::newRow("Nej lukker") << "cancelButton" << true;
}

void TstOpstart::lukMedAendringer()
{
    QFETCH(QString, svar);
    QFETCH(bool, lukket);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    // Marked as changed, so close() asks whether to save.
    mainform->saetAendret(true);
    QStringList spurgt;
    besvarDialog([&](QWidget*) {
        spurgt = spmForm->linjer();
        // The button to click is found by object name inside spmForm.
        spmForm->findChild<QPushButton*>(svar)->click();
    });
    // With no move made, "Ja" finds nothing to save and says so.
    QString besked;
    // A message is expected only after "Ja", because the save then finds no game.
    if (!lukket)
        besvarBesked(&besked);
    // close() returns true only when the window really closes.
    QCOMPARE(mainform->close(), lukket);
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(spurgt, (QStringList{"", "Nuværende spil er ikke gemt.", "Skal det gemmes?"}));
    QCOMPARE(mainform->isVisible(), !lukket);
    // Closing after "Nej" also clears the changed mark.
    if (lukket)
        QVERIFY(!mainform->erAendret());
    else
        QCOMPARE(besked, QStringLiteral("Der er ikke noget spil at gemme."));
}

void TstOpstart::foersteVisningKunEnGang()
{
    // True until the window has been shown once.
    QVERIFY(mainform->foerFoersteVisning());
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    QVERIFY(!mainform->foerFoersteVisning());
    // After the first showing the board is seen from White.
    QCOMPARE(mainform->braet()->Synsvinkel(), hvid);
    mainform->braet()->setSpilLoaded(true);
    mainform->hide();
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    // A second showing does not set the board up again.
    QVERIFY(mainform->braet()->SpilLoaded());
}

void TstOpstart::kommentarpanelKnap()
{
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    const int bredde = mainform->width();
    const int min = mainform->minimumWidth();
    // Hiding the panel lowers the minimum width and the width by its 312 pixels; QTRY_COMPARE
    // waits because the new width may arrive only after events are processed.
    klik(element<QPushButton>("leftPanelKnap"));
    QVERIFY(!element<QWidget>("LeftPanel")->isVisible());
    QCOMPARE(mainform->minimumWidth(), min - 312);
    QTRY_COMPARE(mainform->width(), bredde - 312);
    klik(element<QPushButton>("leftPanelKnap"));
    QVERIFY(element<QWidget>("LeftPanel")->isVisible());
    // Showing the panel again restores both values exactly.
    QCOMPARE(mainform->minimumWidth(), min);
    QTRY_COMPARE(mainform->width(), bredde);
}

void TstOpstart::menulinje()
{
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    QMenuBar* linje = element<QMenuBar>("hovedMenu");
    // The menu bar named hovedMenu is the window's own menu bar.
    QCOMPARE(mainform->menuBar(), linje);
    QStringList titler;
    for (QAction* m : linje->actions())
        titler << m->text();
    // The captions keep their '&' mnemonic markers.
    QCOMPARE(titler, QStringList({"&Fil", "&Rediger", "&Spil", "&Analyse", "&Vis", "&Hjælp"}));

    // What each menu must offer, by the action behind the entry; the
    // entries a menu gives a caption of its own follow their action.
    struct TForventet
    {
        const char* menu;
        QStringList handlinger;
    };
    const TForventet forventet[] = {
        {"mFil", {"mNytSpilHvid", "mNytSpilSort", "aHentSpil", "aGemSpil", "aImporterPGN", "aEksporterPGN",
                  "aUdskrivSpil", "aGemPdf", "aAfslut"}},
        {"mRediger", {"aFortryd", "aGentagHandling", "aKopierFEN", "aIndsaetFEN", "aKopierPGN", "aIndsaetPGN"}},
        {"mSpil", {"mFirst", "aBack", "aNext", "mLast", "aSetOpgivet", "aSetRemis", "aAutoSpil", "aStartUr",
                   "aOpstilHvid", "aSpilSkak"}},
        {"mAnalyse", {"aAnalyse", "aSpilModComputer", "aAnalyserSpil"}},
        {"mVis", {"mVendSpil", "aFuldSkaerm", "aKommentarpanel"}},
        {"mHjaelp", {"mInfoRundbordet", "aSkakskolen", "aOmRundbordet"}},
    };
    // Each listed action must be present by object name; order and extra entries are not checked.
    for (const TForventet& f : forventet) {
        QMenu* menu = element<QMenu>(f.menu);
        QStringList navne;
        for (QAction* a : menu->actions())
            navne << a->objectName();
        for (const QString& h : f.handlinger)
            QVERIFY2(navne.contains(h), qPrintable(QStringLiteral("%1 mangler i %2").arg(h, f.menu)));
        // Every entry except a separator must have a caption.
        for (QAction* a : menu->actions())
            QVERIFY2(a->isSeparator() || !a->text().isEmpty(), qPrintable(a->objectName()));
    }
    // Shortcuts are shown beside the entries, also on a menu's own caption.
    QCOMPARE(mainform->handling("aUdskrivSpil")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(mainform->handling("aAfslut")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    // A menu is a window of its own; its entries are found in it.
    const auto punkt = [](const char* menu, const char* navn) {
        return element<QMenu>(menu)->findChild<QAction*>(QLatin1String(navn));
    };
    // The entry's own caption carries the shortcut after a tab, "\tF1".
    QVERIFY(punkt("mHjaelp", "mInfoRundbordet")->text().endsWith(QStringLiteral("\tF1")));

    // An entry with a caption of its own follows its action and does what it does.
    QAction* foerste = punkt("mSpil", "mFirst");
    // mFirst follows the enabled state of aFirst in both directions.
    mainform->handling("aFirst")->setEnabled(false);
    QVERIFY(!foerste->isEnabled());
    mainform->handling("aFirst")->setEnabled(true);
    QVERIFY(foerste->isEnabled());
    // Triggering mVendSpil must trigger aVendSpil exactly once.
    QSignalSpy vend(mainform->handling("aVendSpil"), &QAction::triggered);
    punkt("mVis", "mVendSpil")->trigger();
    QCOMPARE(vend.count(), 1);

    // The comment panel through the menu, as its button does it, with a tick.
    QMenu* vis = element<QMenu>("mVis");
    // Opening the menu through the bar and clicking the centre of the entry goes the way a user
    // would; QTRY_VERIFY waits for the popup to appear.
    linje->setActiveAction(vis->menuAction());
    QTRY_VERIFY(vis->isVisible());
    QAction* panel = mainform->handling("aKommentarpanel");
    QVERIFY(panel->isChecked());
    QTest::mouseClick(vis, Qt::LeftButton, Qt::NoModifier, vis->actionGeometry(panel).center());
    QTRY_VERIFY(!element<QWidget>("LeftPanel")->isVisible());
    // The tick is read only after opdaterHandlinger, which brings the checked state in line with
    // the panel.
    mainform->opdaterHandlinger();
    QVERIFY(!panel->isChecked());
    // Triggering the action directly shows the panel again.
    panel->trigger();
    QTRY_VERIFY(element<QWidget>("LeftPanel")->isVisible());

    // The game copied as PGN.
    QTest::keyClicks(element<QLineEdit>("traekEdit"), "e4");
    QTest::keyClick(element<QLineEdit>("traekEdit"), Qt::Key_Return);
    QApplication::clipboard()->clear();
    mainform->handling("aKopierPGN")->trigger();
    QVERIFY2(QApplication::clipboard()->text().contains(QStringLiteral("1. e4")), qPrintable(QApplication::clipboard()->text()));
}

void TstOpstart::handlingerAfhaengerAfAutospilOgOpstilling()
{
    // Whether the named action is enabled right now.
    const auto til = [](const char* navn) { return mainform->handling(QLatin1String(navn))->isEnabled(); };
    // In a fresh window a new game and aBack are available, while stop, reload, aGemNotation and
    // aGem are not.
    mainform->opdaterHandlinger();
    QVERIFY(til("aNytSpilHvid"));
    QVERIFY(til("aBack"));
    QVERIFY(!til("aAutoSpilStop"));
    QVERIFY(!til("aReload"));
    QVERIFY(!til("aGemNotation"));
    QVERIFY(!til("aGem"));

    // After aOpstilHvid, aBack and aVendSpil are disabled, tilbageKnap is disabled with them, and
    // a new game or aSpilSkak remain available.
    udfoer("aOpstilHvid");
    mainform->opdaterHandlinger();
    QVERIFY(!til("aBack"));
    QVERIFY(!til("aVendSpil"));
    QVERIFY(til("aNytSpilHvid"));
    QVERIFY(til("aSpilSkak"));
    QVERIFY(!element<TAktionsKnap>("tilbageKnap")->isEnabled());

    // aSpilSkak leaves setup; starting autoPlayTimer by hand is enough for the actions to treat
    // autoplay as running.
    udfoer("aSpilSkak");
    QTimer* autospil = element<QTimer>("autoPlayTimer");
    autospil->start();
    mainform->opdaterHandlinger();
    QVERIFY(til("aAutoSpilStop"));
    QVERIFY(!til("aNytSpilHvid"));
    QVERIFY(!til("aHentSpil"));
    // Stopped again so the later checks see no autoplay.
    autospil->stop();

    // The idle-time evaluation picks up a change without an explicit call:
    // loading a file gives a game to reload.
    const QString fil = m_rod->fil("Skakspil/2000/2001_A_B_Ukendt_10.txt");
    // A small game file in the 2000 folder; hentSpilFil records its absolute path.
    QVERIFY(platform::skrivAtomisk(fil, "1. e2-e4, e7-e5\r\n"));
    mainform->hentSpilFil(fil, false);
    QCOMPARE(mainform->spilFilnavn(), QFileInfo(fil).absoluteFilePath());
    QTRY_VERIFY(til("aReload"));
    // Making Memo writable enables Button2 without an explicit update.
    element<QPlainTextEdit>("Memo")->setReadOnly(false);
    QTRY_VERIFY(element<TAktionsKnap>("Button2")->isEnabled());
}

void TstOpstart::kommentarFokusRegel()
{
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    auto* autofokus = element<QCheckBox>("autoFokusCheck");
    QTimer* autospil = element<QTimer>("autoPlayTimer");
    autofokus->setChecked(true);
    // The starting point has autofokus on, no autoplay, the panel visible, the first tab current,
    // and an empty comment.
    QVERIFY(mainform->kommentarFokusOenskes());
    const QList<QPair<const char*, std::function<void(bool)>>> betingelser = {
        {"autofokus slået fra", [=](bool b) { autofokus->setChecked(!b); }},
        {"autospil kører", [=](bool b) { b ? autospil->start() : autospil->stop(); }},
        {"panelet skjult", [](bool b) { element<QWidget>("LeftPanel")->setVisible(!b); }},
        {"anden side", [](bool b) { element<QTabWidget>("leftBogen")->setCurrentIndex(b ? 1 : 0); }},
        {"kommentar skrevet", [](bool b) { element<QPlainTextEdit>("kommentarMemo")->setPlainText(b ? "God" : ""); }},
    };
    // Each condition is switched on alone and must cancel the wish, then switched off again, so
    // the next one starts from the same state.
    for (const auto& [navn, saet] : betingelser) {
        saet(true);
        QVERIFY2(!mainform->kommentarFokusOenskes(), navn);
        saet(false);
        QVERIFY2(mainform->kommentarFokusOenskes(), navn);
    }
    // The board's turn label then moves the focus into the empty box.
    mainform->activateWindow();
    // activateWindow comes first, so the application has an active window whose focus can be read;
    // QTRY_COMPARE waits for the focus to move.
    mainform->braet()->StartOpstillingen(hvid);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(element<QPlainTextEdit>("kommentarMemo")));
    QCOMPARE(element<QLabel>("turLabel")->text(), QStringLiteral("1. Hvids tur"));
}

// Defines main for this test class.
RUNDBORDET_TEST_MAIN(TstOpstart)
#include "tst_opstart.moc"
