/*
 * Runs the information window: a tree of topics read from one structure's files and a search tab
 * on the left, and on the right a browser that is first made when the window shows. Choosing a
 * topic (a click, Enter or Space, a search hit or goToInfo) builds the path of a local HTML page
 * and passes it to naviger. naviger makes the browser if it is missing and loads the page. The
 * browser then calls back: tilladNavigation filters each address, and WebDocumentComplete installs
 * the mouse-over listener and records the page in urlform's list, with urlIndex as the cursor.
 * naviKlikket marks loads started from the history buttons so they add no entry.
 */
#include "information/tinfoform.h"

#include "sider/sidesoegning.h"
#include "information/tbrowser.h"
#include "information/teventobject.h"
#include "information/tfindisdelegate.h"
#include "information/tstruktur.h"
#include "information/turlform.h"
#include "vinduer/beskeder.h"
#include "platform/filer.h"
#include "platform/mapper.h"
#include "vinduer/taktionsknap.h"
#include "vinduer/tbilledliste.h"
#include "platform/tekst.h"
#include "platform/tindstillinger.h"
#include "platform/vinduesplads.h"
#include "vinduer/ttomgang.h"
#include "vinduer/vinduesramme.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

Tinfoform* infoform = nullptr;

namespace {

// Builds resource names with a two-digit index: prefix "knapper/knap" and 37 give
// ":/knapper/knap00.svg" through ":/knapper/knap36.svg".
QStringList billedfiler(const QString& forstavelse, int antal)
{
    QStringList ud;
    for (int i = 0; i < antal; ++i)
        ud.append(QStringLiteral(":/%1%2.svg").arg(forstavelse).arg(i, 2, 10, QLatin1Char('0')));
    return ud;
}

// Installed on every document when it has loaded: reports each element the
// pointer moves over, with its parent, to the window's event object. It runs
// in a world of its own, so a page's scripts neither see nor disturb it.
const char* const musOverScript = R"JS(
(function () {
  if (typeof QWebChannel === 'undefined' || !window.qt || !qt.webChannelTransport) return;
  new QWebChannel(qt.webChannelTransport, function (kanal) {
    var modtager = kanal.objects.haendelse;
    if (!modtager) return;
    function beskriv(el) {
      if (!el || !el.tagName) return { tag: '', href: '' };
      var a = el.getAttribute('href');
      var adresse = '';
      if (a !== null) {
        try { adresse = new URL(a, document.baseURI).href; } catch (e) { adresse = a; }
      }
      return { tag: el.tagName, href: adresse };
    }
    if (window.__rundbordetMusOver)
      document.removeEventListener('mouseover', window.__rundbordetMusOver, true);
    window.__rundbordetMusOver = function (h) {
      var k = beskriv(h.target), f = beskriv(h.target && h.target.parentElement);
      modtager.invoke(0, { tag: k.tag, href: k.href, foraelderTag: f.tag, foraelderHref: f.href });
    };
    document.addEventListener('mouseover', window.__rundbordetMusOver, true);
  });
})();
)JS";

} // namespace

Tinfoform::Tinfoform(QWidget* ejer)
    : QMainWindow(ejer, Qt::Window)
{
    setObjectName(QStringLiteral("infoform"));
    setWindowTitle(QStringLiteral("Strukturer"));
    platform::saetProgramskrift(this);
    setMinimumSize(platform::klientstoerrelse(806, 500));

    strukturImage = new TBilledliste(QStringLiteral("strukturImage"), QSize(16, 16),
                                     billedfiler(QStringLiteral("struktur/ikon"), 10), this);
    infoKnapliste = new TBilledliste(QStringLiteral("infoKnapliste"), QSize(20, 20),
                                     billedfiler(QStringLiteral("knapper/knap"), 37), this);

    // The tool tip and the status tip share the hint, and the icon is looked up by its index in
    // infoKnapliste.
    const auto handlingTil = [this](const char* navn, const QString& hint, int billede) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(navn));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setIcon(infoKnapliste->ikon(billede));
        return a;
    };
    Afirst = handlingTil("Afirst", QStringLiteral("Gå til første"), 0);
    Aback = handlingTil("Aback", QStringLiteral("Tilbage"), 3);
    Aforward = handlingTil("Aforward", QStringLiteral("Frem"), 4);
    Alast = handlingTil("Alast", QStringLiteral("Gå til sidste"), 1);
    Ago = handlingTil("Ago", QStringLiteral("Opdater/Gå"), 31);
    aSearch = handlingTil("aSearch", QStringLiteral("Søg i aktuelle struktur: Ctrl+S eller skriv og tryk Enter"), 26);
    // The action is added to the window itself so Ctrl+S works wherever the focus is inside it.
    aSearch->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    aSearch->setShortcutContext(Qt::WindowShortcut);
    addAction(aSearch);

    infoBog = new QTabWidget;
    infoBog->setObjectName(QStringLiteral("infoBog"));
    // The tab order matters: infoBogChange takes index 1 to be the search tab.
    infoBog->addTab(opbygStrukturSide(), QStringLiteral("Struktur"));
    infoBog->addTab(opbygSoegeSide(), QStringLiteral("Søg"));
    auto* venstre = new QWidget;
    venstre->setObjectName(QStringLiteral("venstrePanel"));
    venstre->setMinimumWidth(250);
    auto* vl = new QVBoxLayout(venstre);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addWidget(infoBog);

    // Neither pane can collapse, and extra width goes to the browser pane because of its stretch
    // factor; FormCreate may replace the left width with a saved one.
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(venstre);
    Splitter1->addWidget(opbygBrowserSide());
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({250, 540});
    setCentralWidget(Splitter1);

    infobar = new QStatusBar(this);
    infobar->setObjectName(QStringLiteral("infobar"));
    setStatusBar(infobar);

    connect(Afirst, &QAction::triggered, this, &Tinfoform::AfirstExecute);
    connect(Aback, &QAction::triggered, this, &Tinfoform::AbackExecute);
    connect(Aforward, &QAction::triggered, this, &Tinfoform::AforwardExecute);
    connect(Alast, &QAction::triggered, this, &Tinfoform::AlastExecute);
    connect(Ago, &QAction::triggered, this, &Tinfoform::AgoExecute);
    connect(aSearch, &QAction::triggered, this, &Tinfoform::aSearchExecute);
    connect(infoBog, &QTabWidget::currentChanged, this, &Tinfoform::infoBogChange);
    // The same update is handed to the TTomgang and also run once here, so the actions start out
    // with the right enabled state.
    m_tomgang = new TTomgang(this, [this] { opdaterHandlinger(); });
    opdaterHandlinger();

    // FormCreate reads Splitter1's sizes and loads into Struktur, so it must run after both exist.
    FormCreate();
}

QWidget* Tinfoform::opbygStrukturSide()
{
    auto* side = new QWidget;
    side->setObjectName(QStringLiteral("strukturSide"));
    strukturBar = new QToolBar(side);
    strukturBar->setObjectName(QStringLiteral("strukturBar"));
    strukturBar->setIconSize(QSize(20, 20));

    PUstruktur = new QMenu(this);
    PUstruktur->setObjectName(QStringLiteral("PUstruktur"));
    programInfoPunkt = PUstruktur->addAction(QStringLiteral("Program information"));
    programInfoPunkt->setObjectName(QStringLiteral("programInfoPunkt"));
    programInfoPunkt->setStatusTip(QStringLiteral("Information angående selve programmet og dets funktioner"));
    programInfoPunkt->setToolTip(programInfoPunkt->statusTip());
    skakInfoPunkt = PUstruktur->addAction(QStringLiteral("Skak information"));
    skakInfoPunkt->setObjectName(QStringLiteral("skakInfoPunkt"));
    skakInfoPunkt->setStatusTip(QStringLiteral("Skak information for begyndere"));
    skakInfoPunkt->setToolTip(skakInfoPunkt->statusTip());
    PUstruktur->setToolTipsVisible(true);
    connect(programInfoPunkt, &QAction::triggered, this, [this] { Information(QStringLiteral("Rundbordet")); });
    connect(skakInfoPunkt, &QAction::triggered, this, [this] { InformationSkak(QStringLiteral("Skak")); });

    const auto knap = [this](const char* navn, const QString& hint, int billede) {
        auto* k = new QToolButton(strukturBar);
        k->setObjectName(QString::fromLatin1(navn));
        k->setIcon(infoKnapliste->ikon(billede));
        saetBilledHint(k, hint);
        k->setAutoRaise(true);
        strukturBar->addWidget(k);
        return k;
    };
    strukturKnap = knap("strukturKnap", QStringLiteral("Vælg struktur"), 6);
    strukturKnap->setMenu(PUstruktur);
    // InstantPopup opens the structure menu on the first click instead of waiting for the arrow.
    strukturKnap->setPopupMode(QToolButton::InstantPopup);
    expandKnap = knap("expandKnap", QStringLiteral("Udfold struktur"), 28);
    collapseKnap = knap("collapseKnap", QStringLiteral("Sammenfold struktur"), 29);
    urlListeKnap = knap("urlListeKnap", QStringLiteral("Åben urllisten"), 30);
    connect(expandKnap, &QToolButton::clicked, this, &Tinfoform::expandKnapClick);
    connect(collapseKnap, &QToolButton::clicked, this, &Tinfoform::collapseKnapClick);
    connect(urlListeKnap, &QToolButton::clicked, this, &Tinfoform::urlListeKnapClick);

    Struktur = new TStruktur(side);
    Struktur->setObjectName(QStringLiteral("Struktur"));
    Struktur->setDataOn(true);
    Struktur->setModified(false);
    Struktur->setFlytmode(naAdd);
    Struktur->setIndentation(19);
    Struktur->saetBilleder(strukturImage);
    Struktur->setIconSize(QSize(16, 16));
    // The chosen topic stays marked while the browser has the focus.
    QPalette pal = Struktur->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    Struktur->setPalette(pal);
    // The filter lets Return, Enter and Space open the current topic (see eventFilter).
    Struktur->installEventFilter(this);
    // Only a click loads a page; moving through the tree with the arrow keys changes the current
    // item without loading.
    connect(Struktur, &QTreeWidget::itemClicked, this, [this] { StrukturClick(); });

    auto* lod = new QVBoxLayout(side);
    lod->setContentsMargins(2, 2, 2, 2);
    lod->setSpacing(2);
    lod->addWidget(strukturBar);
    lod->addWidget(Struktur, 1);
    return side;
}

QWidget* Tinfoform::opbygSoegeSide()
{
    auto* side = new QWidget;
    side->setObjectName(QStringLiteral("soegeSide"));
    EditFind = new QLineEdit(side);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    sButton = new TAktionsKnap(QStringLiteral("sButton"), aSearch, side);
    sButton->setText(QString());
    Findis = new QListWidget(side);
    Findis->setObjectName(QStringLiteral("Findis"));
    Findis->setItemDelegate(new TFindisDelegate(Findis));
    Findis->setUniformItemSizes(true);
    // Enter with an empty search field does nothing, which matches aSearch being disabled then.
    connect(EditFind, &QLineEdit::returnPressed, this, [this] {
        if (!EditFind->text().isEmpty())
            soegIStruktur(EditFind->text());
    });
    connect(EditFind, &QLineEdit::textChanged, this, [this] { opdaterHandlinger(); });
    connect(Findis, &QListWidget::itemClicked, this, [this] { FindisClick(); });

    auto* raekke = new QHBoxLayout;
    raekke->addWidget(EditFind, 1);
    raekke->addWidget(sButton);
    auto* lod = new QVBoxLayout(side);
    lod->setContentsMargins(4, 4, 4, 4);
    lod->addLayout(raekke);
    lod->addWidget(Findis, 1);
    return side;
}

QWidget* Tinfoform::opbygBrowserSide()
{
    // lavWeb later adds the browser widget to this panel's layout and casts that layout to
    // QVBoxLayout, so the layout must stay vertical.
    m_browserSide = new QWidget;
    m_browserSide->setObjectName(QStringLiteral("hoejrePanel"));
    m_browserSide->setMinimumWidth(400);
    naviBar = new QToolBar(m_browserSide);
    naviBar->setObjectName(QStringLiteral("naviBar"));
    naviBar->setIconSize(QSize(20, 20));
    naviBar->addAction(Afirst);
    naviBar->addAction(Aback);
    naviBar->addAction(Aforward);
    naviBar->addAction(Alast);
    Edit = new QLineEdit(naviBar);
    Edit->setObjectName(QStringLiteral("Edit"));
    naviBar->addWidget(Edit);
    naviBar->addAction(Ago);
    navngivBilledknapper(naviBar);
    // As with the search field, Enter does nothing while the field is empty.
    connect(Edit, &QLineEdit::returnPressed, this, [this] {
        if (!Edit->text().isEmpty())
            AgoExecute();
    });
    connect(Edit, &QLineEdit::textChanged, this, [this] { opdaterHandlinger(); });
    auto* lod = new QVBoxLayout(m_browserSide);
    lod->setContentsMargins(0, 0, 0, 0);
    lod->setSpacing(0);
    lod->addWidget(naviBar);
    return m_browserSide;
}

// Only a successful build stops later calls early. If the library fails, Web stays null, and every
// later naviger tries again and shows the reason again.
void Tinfoform::lavWeb()
{
    if (Web)
        return;
    TBrowser::TVaert vaert;
    vaert.nytVindue = [this] { return WebNewWindow2(); };
    vaert.tilladNavigation = [this](const QUrl& adresse, bool link, bool hovedramme) {
        return tilladNavigation(adresse, link, hovedramme);
    };
    vaert.startet = [this] { WebBeforeNavigate2(); };
    vaert.faerdig = [this](bool ok) { WebDocumentComplete(ok); };
    QString fejl;
    Web.reset(lavBrowser(m_browserSide, vaert, &fejl));
    if (!Web) {
        // The structure, the search and the history still work; the pages
        // cannot be shown.
        infobar->showMessage(fejl);
        return;
    }
    // Stretch 1 lets the browser fill the panel below the navigation bar.
    static_cast<QVBoxLayout*>(m_browserSide->layout())->addWidget(Web->widget(), 1);
}

Tinfoform::~Tinfoform() = default;

void Tinfoform::FormCreate()
{
    strukturnavn = QString::fromLatin1(programStruktur);
    newNavn = strukturnavn;
    strukturdir = platform::sammen(platform::programDir(), QStringLiteral("Struktur"));
    optFilnavn = platform::optDir() + QStringLiteral("information.txt");
    // The values are read in the order FormClose writes them: top, left, width, height, then the
    // width of the left pane.
    TIndstillinger opt(optFilnavn);
    if (opt.findes()) {
        formTop = opt.tal(0);
        formLeft = opt.tal(0);
        formWidth = opt.tal(0);
        formHeight = opt.tal(0);
        const int venstre = opt.tal(Splitter1->sizes().value(0));
        const QList<int> s = Splitter1->sizes();
        Splitter1->setSizes({venstre, s.value(1)});
    }
    // opstart lets the first showEvent run FormShow exactly once.
    opstart = true;
    LoadStruktur();
}

void Tinfoform::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (opstart)
        FormShow();
}

void Tinfoform::FormShow()
{
    if (!opstart)
        return;
    opstart = false;
    // The browser is made at the first showing, so creating the window does not load the browser's
    // library.
    lavWeb();
    // Over the middle of the main window unless the user has placed it; as
    // it shows, it is fitted into the screen as every window is
    // (TApplikation).
    resize(platform::klientstoerrelse(formWidth, formHeight).expandedTo(minimumSize()));
    const QWidget* hoved = parentWidget();
    // Left and top both 0 mean no stored position. The window is then centred on the main window,
    // and the frame allowance is added to its size first; an empty rect is passed when the main
    // window has no screen.
    if (formLeft == 0 && formTop == 0 && hoved) {
        const QScreen* skaerm = hoved->screen();
        const QSize tillaeg(platform::rammeBredde, platform::rammeHoejde);
        move(platform::centreretPaa(size() + tillaeg, hoved->frameGeometry(),
                                    skaerm ? skaerm->availableGeometry() : QRect())
                 .topLeft());
    } else {
        move(formLeft, formTop);
    }
    goToInfo(QStringLiteral("Velkommen"));
}

void Tinfoform::closeEvent(QCloseEvent* e)
{
    FormClose();
    e->accept();
}

void Tinfoform::FormClose()
{
    const QRect r = frameGeometry();
    // Five lines in the order FormCreate reads them back. The width and height are the client size
    // plus the frame allowance.
    platform::skrivLinjerEllerVis(optFilnavn, {QString::number(r.top()), QString::number(r.left()),
                                       QString::number(width() + platform::rammeBredde),
                                       QString::number(height() + platform::rammeHoejde),
                                       QString::number(Splitter1->sizes().value(0))});
}

void Tinfoform::Information(const QString& S)
{
    newNavn = QString::fromLatin1(programStruktur);
    // The structure is reloaded only when the name differs; otherwise the call only moves to the
    // topic.
    if (!platform::ensAZ(newNavn, strukturnavn)) {
        strukturnavn = newNavn;
        LoadStruktur();
    }
    goToInfo(S);
}

void Tinfoform::InformationSkak(const QString& S)
{
    newNavn = QString::fromLatin1(skakStruktur);
    if (!platform::ensAZ(newNavn, strukturnavn)) {
        strukturnavn = newNavn;
        LoadStruktur();
    }
    goToInfo(S);
}

void Tinfoform::LoadStruktur()
{
    // Reloading empties the history, because its entries are names relative to the old structure's
    // page folder.
    urlIndex = -1;
    if (urlform)
        urlform->urlListe->clear();
    // "Skak.txt" becomes "Skak", so the structure's root is strukturdir/Skak and its pages lie in
    // rod/tekstfiler. A name without a dot is kept whole.
    QString N = QFileInfo(strukturnavn).fileName();
    const qsizetype punktum = N.lastIndexOf(u'.');
    if (punktum >= 0)
        N.truncate(punktum);
    const QString rod = platform::sammen(strukturdir, N);
    Mappe = platform::sammen(rod, QStringLiteral("tekstfiler"));
    // The folders get a trailing separator because callers join them to page names by plain
    // concatenation (Infomappe + name).
    const QString sep = QDir::separator();
    Struktur->setBilledmappe(platform::sammen(rod, QStringLiteral("Billeder")) + sep);
    Struktur->setStrukturfile(platform::sammen(rod, QStringLiteral("struktur.txt")));
    Struktur->setDatafile(platform::sammen(rod, QStringLiteral("data.txt")));
    Struktur->setInfomappe(Mappe + sep);
    Struktur->setHtmlmappe(platform::sammen(Mappe, QStringLiteral("Design og funktioner")) + sep);
    Struktur->HentStruktur();
    setWindowTitle(strukturnavn);
}

bool Tinfoform::goToInfo(const QString& openNodetekst)
{
    // On the first call, show() runs FormShow, which itself opens "Velkommen" before this call
    // goes on to the topic asked for, so two loads start back to back.
    if (!isVisible())
        show();
    raise();
    activateWindow();
    const QList<QTreeWidgetItem*> noder = Struktur->noderIPreorden();
    if (noder.isEmpty())
        return false;
    // An empty topic means the first node in preorder; the first node whose text matches wins.
    const QString emne = openNodetekst.isEmpty() ? noder.first()->text(0) : openNodetekst;
    for (QTreeWidgetItem* node : noder) {
        if (platform::ensAZ(node->text(0), emne)) {
            // setCurrentItem also selects the node, which the isSelected check in StrukturClick
            // needs.
            Struktur->setCurrentItem(node);
            node->setExpanded(true);
            Struktur->scrollToItem(node);
            StrukturClick();
            return true;
        }
    }
    return false;
}

void Tinfoform::StrukturClick()
{
    const QTreeWidgetItem* node = Struktur->currentItem();
    if (!node || !node->isSelected())
        return;
    // The first character of the node's data is dropped: data "xIntro" gives Infomappe +
    // "Intro.html".
    hjemmeside = Struktur->Infomappe + TStruktur::nodeData(node).mid(1) + QStringLiteral(".html");
    naviger(QUrl::fromLocalFile(hjemmeside));
}

bool Tinfoform::eventFilter(QObject* o, QEvent* e)
{
    if (o == Struktur && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // These keys are consumed, so the tree's own handling of them does not run.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) {
            StrukturClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void Tinfoform::expandKnapClick()
{
    Struktur->expandAll();
}

void Tinfoform::collapseKnapClick()
{
    Struktur->collapseAll();
}

void Tinfoform::infoBogChange(int index)
{
    if (index == 1)
        EditFind->setFocus();
}

void Tinfoform::urlListeKnapClick()
{
    if (!urlform)
        return;
    urlform->show();
    urlform->raise();
    urlform->activateWindow();
}

void Tinfoform::naviger(const QUrl& adresse)
{
    lavWeb();
    sidsteNavigation = adresse;
    if (Web)
        Web->hent(adresse);
}

void Tinfoform::aabnSide(const QString& indgang)
{
    naviger(QUrl::fromLocalFile(Struktur->Infomappe + indgang));
}

void Tinfoform::historikKlik(int nyIndex)
{
    const int antal = urlform ? urlform->urlListe->count() : 0;
    if (antal == 0)
        return;
    // Out-of-range indexes are clamped: with 5 entries, 7 becomes 4 and -1 becomes 0. naviKlikket
    // keeps WebDocumentComplete from adding the page again.
    urlIndex = qBound(0, nyIndex, antal - 1);
    naviKlikket = true;
    aabnSide(urlform->urlListe->item(urlIndex)->text());
}

void Tinfoform::AfirstExecute()
{
    historikKlik(0);
}

void Tinfoform::AbackExecute()
{
    // Back from entry 0 stays at 0 and reloads that page.
    historikKlik(qMax(0, urlIndex - 1));
}

void Tinfoform::AforwardExecute()
{
    historikKlik(urlIndex + 1);
}

void Tinfoform::AlastExecute()
{
    historikKlik(urlform ? urlform->urlListe->count() - 1 : 0);
}

void Tinfoform::AgoExecute()
{
    const QString tekst = Edit->text();
    if (tekst.isEmpty())
        return;
    // Typed text is tried first as a page name relative to the page folder; only when no such file
    // exists is it sent to the web search.
    const QString sti = Struktur->Infomappe + tekst;
    if (QFileInfo(sti).isFile()) {
        naviger(QUrl::fromLocalFile(sti));
        return;
    }
    // The typed words travel percent-encoded, so "&", "#" or "+" in them
    // stay words instead of changing the search request.
    QUrl adresse(soegeadresse);
    // setPath replaces any path in soegeadresse. "a&b" becomes /search?q=a%26b.
    adresse.setPath(QStringLiteral("/search"));
    adresse.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(tekst)),
                     QUrl::StrictMode);
    naviger(adresse);
}

void Tinfoform::opdaterHandlinger()
{
    const int antal = urlform ? urlform->urlListe->count() : 0;
    // With 3 entries and urlIndex 0, First and Back are off and Forward and Last are on. With an
    // empty history (count 0, urlIndex -1), every step is off. First and Last also need at least
    // two entries.
    Afirst->setEnabled(antal >= 2 && urlIndex > 0);
    Aback->setEnabled(urlIndex > 0);
    Aforward->setEnabled(urlIndex < antal - 1);
    Alast->setEnabled(antal >= 2 && urlIndex < antal - 1);
    Ago->setEnabled(!Edit->text().isEmpty());
    aSearch->setEnabled(!EditFind->text().isEmpty());
}

void Tinfoform::aSearchExecute()
{
    if (!EditFind->text().isEmpty())
        soegIStruktur(EditFind->text());
}

void Tinfoform::soegIStruktur(const QString& Soegetekst)
{
    // The folder is checked before the old hits are cleared, so a missing folder leaves the list
    // as it was.
    if (!QFileInfo(Mappe).isDir()) {
        platform::visBesked(QStringLiteral("Filerne blev ikke fundet."));
        return;
    }
    Findis->clear();
    // The search runs on this thread, so the list is repainted now to show it empty before the
    // event loop is blocked.
    Findis->repaint();
    if (Soegetekst.isEmpty()) {
        platform::visBesked(QStringLiteral("Der mangler en søgetekst."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out of this function, an exception included.
    struct TGendan
    {
        ~TGendan() { QApplication::restoreOverrideCursor(); }
    } gendan;
    const sidesoegning::TResultat r = sidesoegning::soeg(Mappe, Soegetekst);
    // Hits are page names without ".html"; FindisClick adds the ending back.
    Findis->addItems(r.sider);
}

void Tinfoform::FindisClick()
{
    const QListWidgetItem* valgt = Findis->currentItem();
    if (!valgt || !valgt->isSelected())
        return;
    hjemmeside = Struktur->Infomappe + valgt->text() + QStringLiteral(".html");
    naviger(QUrl::fromLocalFile(hjemmeside));
}

QString Tinfoform::stedNavn(const QUrl& adresse) const
{
    if (adresse.isLocalFile()) {
        // cleanPath drops the trailing slash, so one is added back; then a sibling folder such as
        // "tekstfiler2" does not match the prefix. Infomappe ".../tekstfiler/" and
        // ".../tekstfiler/Regler.html" give "Regler.html".
        const QString sti = QDir::cleanPath(adresse.toLocalFile());
        const QString mappe = QDir::cleanPath(Struktur->Infomappe) + u'/';
        if (sti.startsWith(mappe))
            return sti.mid(mappe.size());
        return QDir::toNativeSeparators(sti);
    }
    return adresse.toString();
}

void Tinfoform::WebBeforeNavigate2()
{
    // Mouse-over events are ignored from here until the new document's event object exists.
    htmlDoc = nullptr;
}

void Tinfoform::WebDocumentComplete(bool ok)
{
    // A load cut short by the next one (the welcome page and the topic asked
    // for at once, or a quick second click) was never shown: it gets no entry
    // in the history and does not use up a step through the history; the
    // next load sets up the link listener for what is shown.
    if (!Web || !ok)
        return;
    {
        // One event object per document; the old one goes with its page.
        auto* objekt = new TEventObject([this] { WebMouseOver(); }, this);
        // A new object under the same name replaces the one before, so htmlDoc always follows the
        // page on show.
        Web->saetKanalobjekt(QStringLiteral("haendelse"), objekt);
        htmlDoc = objekt;
        Web->koerScript(QString::fromUtf8(musOverScript));
    }

    const QString navn = stedNavn(Web->adresse());
    // Only files that exist inside the page folder enter the history; web pages and files outside
    // it do not.
    if (!QFileInfo(Struktur->Infomappe + navn).isFile())
        return;
    QListWidget* liste = urlform ? urlform->urlListe : nullptr;
    if (!liste)
        return;
    if (naviKlikket) {
        naviKlikket = false;
    } else if (liste->count() > 0 && urlIndex + 1 != liste->count()) {
        ++urlIndex;
        liste->insertItem(urlIndex, navn);
    } else {
        liste->addItem(navn);
        urlIndex = liste->count() - 1;
    }
    if (urlIndex >= 0 && urlIndex < liste->count())
        liste->setCurrentRow(urlIndex);
    Edit->setText(navn);
    opdaterHandlinger();
}

bool Tinfoform::tilladNavigation(const QUrl& adresse, bool linkKlik, bool hovedramme)
{
    if (adresse.isLocalFile()) {
        // A page names its neighbours by relative links; one that leads out
        // of its structure ("../../") could reach any file of the disk.
        const QString strukturRod = QFileInfo(QDir::cleanPath(Mappe)).absolutePath();
        if (!platform::liggerUnder(strukturRod, adresse.toLocalFile())) {
            infobar->showMessage(QStringLiteral("Siden ligger uden for strukturen og vises ikke: %1")
                                     .arg(QDir::toNativeSeparators(adresse.toLocalFile())));
            return false;
        }
    } else if (linkKlik && (adresse.scheme() == u"http" || adresse.scheme() == u"https" || adresse.scheme() == u"mailto")) {
        QDesktopServices::openUrl(adresse);
        return false;
    }
    if (hovedramme && Web) {
        // The shipped pages need no scripts; the program's own run in a
        // world of their own, which this does not touch.
        Web->saetScripts(!adresse.isLocalFile());
    }
    return true;
}

bool Tinfoform::WebNewWindow2()
{
    // The browser's request carries no address, so the link last hovered over is used. With none,
    // false tells the browser the window did not take it.
    if (globalUrl.isEmpty())
        return false;
    const QUrl adresse(globalUrl);
    if (adresse.scheme() == u"http" || adresse.scheme() == u"https") {
        QDesktopServices::openUrl(adresse);
        return true;
    }
    naviger(adresse);
    return true;
}

void Tinfoform::WebMouseOver()
{
    if (!htmlDoc)
        return;
    // Both are reset on every event, so moving off a link forgets it.
    infobar->clearMessage();
    globalUrl.clear();
    const QVariantMap& h = htmlDoc->haendelse;
    // The tag is lowercased because tagName arrives in upper case, for example "A".
    const QString tag = h.value(QStringLiteral("tag")).toString().toLower();
    QString adresse;
    if (tag == u"a")
        adresse = h.value(QStringLiteral("href")).toString();
    else if (tag == u"img" && h.value(QStringLiteral("foraelderTag")).toString().toLower() == u"a")
        adresse = h.value(QStringLiteral("foraelderHref")).toString();
    const QUrl url(adresse, QUrl::StrictMode);
    // Only absolute, valid addresses with a scheme are shown and kept; an element without an href
    // leaves both empty.
    if (!adresse.isEmpty() && url.isValid() && !url.scheme().isEmpty()) {
        infobar->showMessage(adresse);
        globalUrl = adresse;
    }
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tinfoform.cpp"
