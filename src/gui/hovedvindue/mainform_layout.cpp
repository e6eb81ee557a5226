// The main window's controls: three panels, the page controls and their pages.

#include "hovedvindue/mainform.h"

#include "braetvisning/tmuselement.h"
#include "braetvisning/ttraekvisning.h"
#include "database/database.h"
#include "hovedvindue/tdatabasepanel.h"
#include "hovedvindue/tmotorpanel.h"
#include "hovedvindue/tskakur.h"
#include "vinduer/taktionsknap.h"
#include "vinduer/tbilledliste.h"
#include "vinduer/tevalbar.h"
#include "vinduer/tlistevisning.h"
#include "vinduer/tombrydendeafkrydsning.h"
#include "vinduer/tradiogruppe.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Creates a label owned by ejer. The object name is set only when one is given, so unnamed labels
// keep Qt's empty default.
QLabel* etiket(const QString& tekst, QWidget* ejer, const QString& navn = QString())
{
    auto* l = new QLabel(tekst, ejer);
    if (!navn.isEmpty())
        l->setObjectName(navn);
    return l;
}

// Bolds a copy of the label's own font, so family and size still follow the style in use.
QLabel* overskrift(const QString& tekst, QWidget* ejer)
{
    auto* l = etiket(tekst, ejer);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A line edit owned by ejer, named so that code and style sheets can find it.
QLineEdit* linjefelt(const QString& navn, QWidget* ejer)
{
    auto* e = new QLineEdit(ejer);
    e->setObjectName(navn);
    return e;
}

// Captions wrap in a narrow column rather than run past its edge.
QCheckBox* afkrydsning(const QString& navn, const QString& tekst, QWidget* ejer)
{
    // Returned as a plain QCheckBox, so callers use it like any check box.
    auto* c = new TOmbrydendeAfkrydsning(tekst, ejer);
    c->setObjectName(navn);
    return c;
}

QPushButton* knap(const QString& navn, const QString& tekst, QWidget* ejer)
{
    auto* k = new QPushButton(tekst, ejer);
    k->setObjectName(navn);
    return k;
}

// Lays the widgets out left to right, 4 px apart. With stræk true, a trailing stretch keeps them
// packed at the left instead of spread over the row.
QHBoxLayout* raekke(std::initializer_list<QWidget*> elementer, bool stræk = true)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(4);
    for (QWidget* w : elementer)
        r->addWidget(w);
    if (stræk)
        r->addStretch();
    return r;
}

// A tab's page is made where the tab widget keeps its pages, so adding it
// moves nothing: moving a finished page restyles all of it.
QWidget* sidensEjer(QWidget* ejer)
{
    // For a tab widget, returns the QStackedWidget that is its direct child, the parent Qt gives
    // its pages. Any other owner, or a tab widget without such a child, is returned unchanged.
    if (auto* bog = qobject_cast<QTabWidget*>(ejer))
        if (auto* stak = bog->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
            return stak;
    return ejer;
}

// A blank page named navn; when ejer is a tab widget, it is born inside that widget's page stack.
QWidget* side(const QString& navn, QWidget* ejer)
{
    auto* s = new QWidget(sidensEjer(ejer));
    s->setObjectName(navn);
    return s;
}

// A tab widget named navn; its pages are added by the caller.
QTabWidget* sidebog(const QString& navn, QWidget* ejer)
{
    auto* b = new QTabWidget(ejer);
    b->setObjectName(navn);
    return b;
}

// Tabs that must share a narrow page stay whole instead of scrolling; the
// page with the most tabs gives them a little less room each.
void kompakteFaner(QTabWidget* bog, int luft = 7, int mellemrum = 1)
{
    // Without scroll buttons or expanding, each tab keeps its natural width and all of them stay
    // visible.
    bog->tabBar()->setUsesScrollButtons(false);
    bog->tabBar()->setExpanding(false);
    // luft is the tab's horizontal padding and mellemrum the gap after it. The defaults 7 and 1
    // give "padding:4px 7px;margin-right:1px", and skakBogen's 2 and 0 give 2 px of padding and no
    // gap. Unselected tabs sit 2 px lower, so the selected one stands out. The sheet is set on the
    // tab widget, so it also reaches every widget inside it.
    bog->setStyleSheet(QStringLiteral(
        "QTabBar::tab{padding:4px %1px;margin-right:%2px;border:1px solid palette(mid);border-bottom:none;"
        "border-top-left-radius:3px;border-top-right-radius:3px;background:palette(button);}"
        "QTabBar::tab:selected{background:palette(window);font-weight:bold;}"
        "QTabBar::tab:!selected{margin-top:2px;}").arg(luft).arg(mellemrum));
}

// Owned like a page (see sidensEjer), so it can be added straight as a tab, as the opening-book
// lists are. Uniform item sizes let the list skip measuring each row.
QListWidget* bogliste(const QString& navn, QWidget* ejer)
{
    auto* l = new QListWidget(sidensEjer(ejer));
    l->setObjectName(navn);
    l->setUniformItemSizes(true);
    return l;
}

// Names of the six rows in each setup list. Row i also takes icon i + 6 * side from BriklistType1,
// so this order must match the order of that image list.
const char* const brikNavne[6] = {"Bonde", "Dronning", "Konge", "Løber", "Springer", "Tårn"};

} // namespace

// An image button with icon 6, the same icon the information action uses, fixed at 28 px wide.
QPushButton* Tmainform::infoKnapTil(const QString& navn, const QString& hint, QWidget* ejer)
{
    auto* k = lavBilledKnap(navn, knapliste->ikon(6), hint, ejer);
    k->setFixedWidth(28);
    return k;
}

// A button driven by the named action. When the caption is empty, the button is fixed at 30 px so
// only its image shows. The home page button gets its caption before this runs, because
// opretHandlinger sets it.
TAktionsKnap* Tmainform::knapTil(const QString& navn, const QString& handlingsnavn, QWidget* ejer)
{
    auto* k = new TAktionsKnap(navn, handling(handlingsnavn), ejer);
    if (k->text().isEmpty())
        k->setFixedWidth(30);
    return k;
}

void Tmainform::opbygVindue()
{
    // On a screen too small for the window (a laptop, or a large screen
    // scaled up) the panels scroll; where the window fits, the area holds
    // them exactly and shows no bars. The panels are made in their place:
    // moving a finished tree of widgets restyles every one of them.
    auto* rulle = new QScrollArea(this);
    // With widgetResizable the area sizes midte to its viewport whenever the content fits, so the
    // scroll bars appear only when the window is smaller than the panels.
    rulle->setObjectName(QStringLiteral("klientRulle"));
    rulle->setFrameShape(QFrame::NoFrame);
    rulle->setWidgetResizable(true);
    auto* midte = new QWidget(rulle->viewport());
    midte->setObjectName(QStringLiteral("klient"));
    // Stored before the panel builders run, because each of them parents its frame to m_klient.
    m_klient = midte;
    auto* vandret = new QHBoxLayout(midte);
    vandret->setContentsMargins(0, 0, 0, 0);
    vandret->setSpacing(0);

    // The engine's tab comes first: its bar stands beside the board and its
    // controls on the settings page.
    infoKnapAnalyse = infoKnapTil(QStringLiteral("infoKnapAnalyse"), QStringLiteral("Information: Skakmotor og analyse"), midte);
    // The engine panel is made first. The game panel takes its evaluation bar, the right panel
    // adds it as a tab, and the settings page asks it for its controls. The three lambdas read
    // setup mode, autoplay and the clock times only when called. m_skakur must already exist,
    // because opbygSpilPanel uses it.
    m_motorpanel = new TMotorpanel(
        spil,
        {handling(QStringLiteral("aAnalyse")), handling(QStringLiteral("aSpilModComputer")),
         handling(QStringLiteral("aAnalyserSpil"))},
        {[this] { return opstilling; }, [this] { return autoPlayTimer->isActive(); },
         [this] { return m_skakur->urtider(); }},
        infoKnapAnalyse, midte);
    // The database lives under the program folder and belongs to the window. It is made before its
    // panel, which receives it.
    m_database = new database::TDatabase(m_mapper.programDir, this);
    m_database->setObjectName(QStringLiteral("database"));
    infoKnapDatabase = infoKnapTil(QStringLiteral("infoKnapDatabase"), QStringLiteral("Information: Database"), midte);
    m_databasepanel = new TDatabasepanel(spil, m_database, handling(QStringLiteral("aOpdaterDatabase")),
                                         [this] { return opstilling; }, infoKnapDatabase, midte);

    // Each builder fills in the members for its own controls. Only the right panel gets stretch 1,
    // so the left and game panels keep their fixed widths of 312 and 318 px and any extra width
    // goes to the right.
    LeftPanel = opbygVenstrePanel();
    spilPanel = opbygSpilPanel();
    rightPanel = opbygHoejrePanel();
    vandret->addWidget(LeftPanel);
    vandret->addWidget(spilPanel);
    vandret->addWidget(rightPanel, 1);
    rulle->setWidget(midte);
    setCentralWidget(rulle);

    infoBar = new QStatusBar(this);
    infoBar->setObjectName(QStringLiteral("infoBar"));
    // The grip in the status bar's corner lets the window be resized from there.
    infoBar->setSizeGripEnabled(true);
    setStatusBar(infoBar);

    // These are the same action objects as elsewhere, so the enabled states set by
    // opdaterHandlinger show in this menu too.
    PUspillet = new QMenu(this);
    PUspillet->setObjectName(QStringLiteral("PUspillet"));
    PUspillet->addAction(handling(QStringLiteral("aAktiver")));
    PUspillet->addAction(handling(QStringLiteral("aInaktiver")));
    PUspillet->addSeparator();
    PUspillet->addAction(handling(QStringLiteral("aReload")));
    PUspillet->addSeparator();
    PUspillet->addAction(handling(QStringLiteral("aFuldSkaerm")));
}

QWidget* Tmainform::opbygSpilPanel()
{
    auto* p = new QFrame(m_klient);
    p->setObjectName(QStringLiteral("spilPanel"));
    // A fixed width of 318 px; the board, the button rows and the game data box share it.
    p->setFixedWidth(318);
    auto* lod = new QVBoxLayout(p);
    lod->setContentsMargins(8, 6, 8, 6);
    lod->setSpacing(4);

    // Starts with the opening prompt for white's first move.
    turLabel = etiket(QStringLiteral("1. Hvid begynder"), p, QStringLiteral("turLabel"));
    QFont fed = turLabel->font();
    fed.setBold(true);
    turLabel->setFont(fed);
    brikLabel = etiket(QStringLiteral("Vælg brik"), p, QStringLiteral("brikLabel"));
    lod->addWidget(turLabel);
    lod->addWidget(brikLabel);

    skakPanel = new QFrame(p);
    skakPanel->setObjectName(QStringLiteral("skakPanel"));
    skakPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    skakPanel->setLineWidth(2);
    // The board frame is fixed at 254 × 254 px and sunken. The stretches on both sides keep it and
    // the evaluation bar centred in the row.
    skakPanel->setFixedSize(254, 254);
    auto* braetRaekke = new QHBoxLayout;
    braetRaekke->setSpacing(4);
    braetRaekke->addStretch();
    // The evaluation bar belongs to the engine panel but stands to the left of the board.
    braetRaekke->addWidget(m_motorpanel->evalBar());
    braetRaekke->addWidget(skakPanel);
    braetRaekke->addStretch();
    lod->addLayout(braetRaekke);

    // A half-move typed in any of the usual notations.
    traekEdit = linjefelt(QStringLiteral("traekEdit"), p);
    saetHint(traekEdit, QStringLiteral("Skriv et træk, fx e2-e4, Sf3 eller Nf3, og tryk Enter"));
    traekEdit->setAccessibleName(QStringLiteral("Træk"));
    auto* traekLabel = etiket(QStringLiteral("Træk:"), p, QStringLiteral("traekLabel"));
    traekLabel->setBuddy(traekEdit);
    auto* traekRaekke = new QHBoxLayout;
    traekRaekke->addWidget(traekLabel);
    traekRaekke->addWidget(traekEdit, 1);
    lod->addLayout(traekRaekke);

    infoKnap = infoKnapTil(QStringLiteral("infoKnap"), QStringLiteral("Information: Spilfunktionerne"), p);
    vendSpilKnap = knapTil(QStringLiteral("vendSpilKnap"), QStringLiteral("aVendSpil"), p);
    gotoStartKnap = knapTil(QStringLiteral("gotoStartKnap"), QStringLiteral("aFirst"), p);
    tilbageKnap = knapTil(QStringLiteral("tilbageKnap"), QStringLiteral("aBack"), p);
    fremKnap = knapTil(QStringLiteral("fremKnap"), QStringLiteral("aNext"), p);
    // Puts the forward button's image after its caption, so the arrow points the way it moves.
    fremKnap->saetBilledeTilHoejre(true);
    gotoEndKnap = knapTil(QStringLiteral("gotoEndKnap"), QStringLiteral("aLast"), p);
    lod->addLayout(raekke({infoKnap, vendSpilKnap, gotoStartKnap, tilbageKnap, fremKnap, gotoEndKnap}));

    opgivetKnap = knapTil(QStringLiteral("opgivetKnap"), QStringLiteral("aSetOpgivet"), p);
    remisKnap = knapTil(QStringLiteral("remisKnap"), QStringLiteral("aSetRemis"), p);
    AnnullerKnap = knapTil(QStringLiteral("AnnullerKnap"), QStringLiteral("aSetAnnuller"), p);
    // This button has no action of its own; it gets image 7 and the same 30 px width as the
    // image-only action buttons.
    leftPanelKnap = lavBilledKnap(QStringLiteral("leftPanelKnap"), knapliste->ikon(7),
                                  QStringLiteral("Se eller skjul kommentarpanelet"), p);
    leftPanelKnap->setFixedWidth(30);
    insertKnap = knapTil(QStringLiteral("insertKnap"), QStringLiteral("aInsertInBook"), p);
    forslagsKnap = knapTil(QStringLiteral("forslagsKnap"), QStringLiteral("aGetMoveForslag"), p);
    lod->addLayout(raekke({opgivetKnap, remisKnap, AnnullerKnap, leftPanelKnap, insertKnap, forslagsKnap}));

    partiData = new QGroupBox(QStringLiteral("Parti data"), p);
    partiData->setObjectName(QStringLiteral("partiData"));
    auto* g = new QGridLayout(partiData);
    g->setContentsMargins(8, 4, 8, 6);
    g->setVerticalSpacing(3);
    aarstalEdit = linjefelt(QStringLiteral("aarstalEdit"), partiData);
    // Four characters at most, and the validator below accepts only digits, an empty year
    // included.
    aarstalEdit->setMaxLength(4);
    // Digits only, typed or pasted: the year goes into file and folder names.
    aarstalEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), aarstalEdit));
    aarstalEdit->setFixedWidth(60);
    hvidSpillerEdit = linjefelt(QStringLiteral("hvidSpillerEdit"), partiData);
    sortSpillerEdit = linjefelt(QStringLiteral("sortSpillerEdit"), partiData);
    opningEdit = linjefelt(QStringLiteral("opningEdit"), partiData);
    vinderBox = new QComboBox(partiData);
    vinderBox->setObjectName(QStringLiteral("vinderBox"));
    // Item indexes matter: 0 white won, 1 black won, 2 draw, 3 unknown. The recovery file stores
    // the index, and restoring shows black's side when the index is 1 or 2. Reordering these items
    // changes what saved indexes mean.
    vinderBox->addItems({QStringLiteral("Hvid vandt"), QStringLiteral("Sort vandt"), QStringLiteral("Remis"),
                         QStringLiteral("Ukendt")});
    // A new form starts at "Ukendt" (unknown).
    vinderBox->setCurrentIndex(3);
    gemKnap = knapTil(QStringLiteral("gemKnap"), QStringLiteral("aGemSpil"), partiData);
    // Labels go in column 0. The player and opening fields span columns 1–2, while the year and
    // the winner box take only column 1. The save button fills column 2 of the winner row, and
    // column 1 takes any extra width.
    g->addWidget(etiket(QStringLiteral("Årstal"), partiData), 0, 0);
    g->addWidget(aarstalEdit, 0, 1, Qt::AlignLeft);
    g->addWidget(etiket(QStringLiteral("Hvid spiller"), partiData), 1, 0);
    g->addWidget(hvidSpillerEdit, 1, 1, 1, 2);
    g->addWidget(etiket(QStringLiteral("Sort spiller"), partiData), 2, 0);
    g->addWidget(sortSpillerEdit, 2, 1, 1, 2);
    g->addWidget(etiket(QStringLiteral("Åbning"), partiData), 3, 0);
    g->addWidget(opningEdit, 3, 1, 1, 2);
    g->addWidget(etiket(QStringLiteral("Vinder"), partiData), 4, 0);
    g->addWidget(vinderBox, 4, 1);
    g->addWidget(gemKnap, 4, 2);
    g->setColumnStretch(1, 1);
    lod->addWidget(partiData);

    hentKnap = knapTil(QStringLiteral("hentKnap"), QStringLiteral("aHentSpil"), p);
    startKnapHvid = knapTil(QStringLiteral("startKnapHvid"), QStringLiteral("aNytSpilHvid"), p);
    startKnapSort = knapTil(QStringLiteral("startKnapSort"), QStringLiteral("aNytSpilSort"), p);
    lod->addLayout(raekke({hentKnap, startKnapHvid, startKnapSort}));

    autoSpilKnap = knapTil(QStringLiteral("autoSpilKnap"), QStringLiteral("aAutoSpil"), p);
    // Button1 is the stop button for autoplay, driven by aAutoSpilStop.
    Button1 = knapTil(QStringLiteral("Button1"), QStringLiteral("aAutoSpilStop"), p);
    // A plain button with no action; it gets image 15 by hand.
    autospilIntervalKnap = knap(QStringLiteral("autospilIntervalKnap"), QStringLiteral("Interval"), p);
    autospilIntervalKnap->setIcon(knapliste->ikon(15));
    saetHint(autospilIntervalKnap, QStringLiteral("Bestem interval for autospil"));
    lod->addLayout(raekke({autoSpilKnap, Button1, autospilIntervalKnap}));

    // The chess clock below, in the room the panel has there.
    startUrKnap = knapTil(QStringLiteral("startUrKnap"), QStringLiteral("aStartUr"), p);
    pauseUrKnap = knapTil(QStringLiteral("pauseUrKnap"), QStringLiteral("aPauseUr"), p);
    // The clock supplies its own row of choices; the start and pause buttons are appended to its
    // end.
    QHBoxLayout* urValg = m_skakur->kontrolRaekke();
    urValg->addWidget(startUrKnap);
    urValg->addWidget(pauseUrKnap);
    lod->addSpacing(4);
    lod->addLayout(urValg);
    lod->addWidget(m_skakur->urRaekke());
    lod->addStretch();
    return p;
}

QWidget* Tmainform::opbygHoejrePanel()
{
    auto* p = new QFrame(m_klient);
    p->setObjectName(QStringLiteral("rightPanel"));
    auto* lod = new QVBoxLayout(p);
    lod->setContentsMargins(4, 4, 6, 4);

    // hovedbogen is the top tab widget: page 0 "Skakspillet", page 1 "Data".
    hovedbogen = sidebog(QStringLiteral("hovedbogen"), p);
    // Tabs drawn as flat buttons.
    hovedbogen->setDocumentMode(true);
    // Naming the tab bar lets the selectors below match only these top tabs. Without the name, the
    // nested tab widgets inside its pages would inherit the same button look.
    hovedbogen->tabBar()->setObjectName(QStringLiteral("hovedbogenFaner"));
    hovedbogen->setStyleSheet(QStringLiteral(
        "QTabBar#hovedbogenFaner::tab{border:1px solid palette(mid);border-radius:3px;padding:3px 14px;"
        "margin:2px 4px 4px 0;background:palette(button);}"
        "QTabBar#hovedbogenFaner::tab:selected{background:palette(highlight);color:palette(highlighted-text);}"));

    // Page 0 of hovedbogen, created inside its stack so that addTab at the end moves nothing.
    sideH1 = side(QStringLiteral("sideH1"), hovedbogen);
    auto* l1 = new QVBoxLayout(sideH1);
    l1->setContentsMargins(0, 0, 0, 0);
    skakBogen = sidebog(QStringLiteral("skakBogen"), sideH1);
    // Six tabs share the page's width at the standard size. The style goes
    // on before the pages, which would each be restyled by it after.
    kompakteFaner(skakBogen, 2, 0);
    // skakBogen's tab order: 0 Spillet, 1 Åbningstræk, 2 Opstil situation, 3 Find spil, 4 Analyse,
    // 5 Database. Restoring a game returns to index 0.
    skakBogen->addTab(opbygSpilSide(), QStringLiteral("Spillet"));
    side2 = side(QStringLiteral("side2"), skakBogen);
    {
        auto* l = new QVBoxLayout(side2);
        l->addWidget(etiket(QStringLiteral("Trækforslag fra åbningsbogen"), side2));
        // side2 is not a tab widget, so the list is owned by side2 itself.
        moveBox = bogliste(QStringLiteral("moveBox"), side2);
        l->addWidget(moveBox, 1);
    }
    skakBogen->addTab(side2, QStringLiteral("Åbningstræk"));
    skakBogen->addTab(opbygOpstilSide(), QStringLiteral("Opstil situation"));
    skakBogen->addTab(opbygFindSide(), QStringLiteral("Find spil"));
    skakBogen->addTab(m_motorpanel, QStringLiteral("Analyse"));
    skakBogen->addTab(m_databasepanel, QStringLiteral("Database"));
    l1->addWidget(skakBogen);
    hovedbogen->addTab(sideH1, QStringLiteral("Skakspillet"));
    hovedbogen->addTab(opbygDataSide(), QStringLiteral("Data"));
    lod->addWidget(hovedbogen);
    return p;
}

QWidget* Tmainform::opbygSpilSide()
{
    // Built after skakBogen exists, so the page is born inside its stack.
    side1 = side(QStringLiteral("side1"), skakBogen);
    auto* lod = new QVBoxLayout(side1);
    openLabel = etiket(QString(), side1, QStringLiteral("openLabel"));
    openLabel->setWordWrap(true);
    moveLabel = etiket(QString(), side1, QStringLiteral("moveLabel"));
    moveLabel->setWordWrap(true);
    auto* aabning = new QHBoxLayout;
    aabning->addWidget(overskrift(QStringLiteral("Åbning:"), side1), 0, Qt::AlignTop);
    aabning->addWidget(openLabel, 1);
    lod->addLayout(aabning);
    lod->addWidget(moveLabel);

    // The move list is built on the same game object as the rest of the window and fixed at 210
    // px.
    Liste = new TTraekVisning(spil, side1);
    Liste->setFixedWidth(40 + 74 + 74 + 22);
    // Two columns, 30 and 120 px, for captured pieces; the list is fixed at 172 px.
    brikBox = new TListeVisning(QStringLiteral("brikBox"),
                                {{QStringLiteral("   "), 30}, {QStringLiteral("Slåede brikker"), 120}}, side1);
    brikBox->setIconSize(QSize(25, 25));
    brikBox->setFixedWidth(30 + 120 + 22);
    auto* lister = new QHBoxLayout;
    lister->addWidget(Liste);
    lister->addWidget(brikBox);
    lister->addStretch();
    lod->addLayout(lister, 1);
    return side1;
}

QWidget* Tmainform::opbygOpstilSide()
{
    side4 = side(QStringLiteral("side4"), skakBogen);
    auto* lod = new QVBoxLayout(side4);

    // The radio buttons sit in separate panels, so each handler clears the other.
    auto* hvidPanel = new QWidget(side4);
    auto* sortPanel = new QWidget(side4);
    hvidCheck = new QRadioButton(QStringLiteral("Hvid trækker først"), hvidPanel);
    hvidCheck->setObjectName(QStringLiteral("hvidCheck"));
    hvidCheck->setChecked(true);
    sortCheck = new QRadioButton(QStringLiteral("Sort trækker først"), sortPanel);
    sortCheck->setObjectName(QStringLiteral("sortCheck"));
    hvidFlyttetCheck = afkrydsning(QStringLiteral("hvidFlyttetCheck"), QStringLiteral("Brikken er flyttet"), hvidPanel);
    sortFlyttetCheck = afkrydsning(QStringLiteral("sortFlyttetCheck"), QStringLiteral("Brikken er flyttet"), sortPanel);
    brikboxHvid = new TListeVisning(QStringLiteral("brikboxHvid"), {{QStringLiteral("Hvid"), 130}}, hvidPanel);
    brikboxSort = new TListeVisning(QStringLiteral("brikboxSort"), {{QStringLiteral("Sort"), 130}}, sortPanel);
    // Pass 0 builds white's column and pass 1 black's, from the same steps.
    for (int side = 0; side < 2; ++side) {
        TListeVisning* liste = side == 0 ? brikboxHvid : brikboxSort;
        liste->setIconSize(QSize(25, 25));
        // The lists are fixed at 150 × 188 px (6 × 27 + 26), and the vertical bar is turned off,
        // so all six piece rows show without scrolling.
        liste->setFixedSize(150, 6 * 27 + 26);
        liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int i = 0; i < 6; ++i) {
            auto* r = new QTreeWidgetItem(liste);
            r->setText(0, QString::fromUtf8(brikNavne[i]));
            // White takes icons 0–5 and black icons 6–11 of BriklistType1.
            r->setIcon(0, BriklistType1->ikon(i + 6 * side));
        }
        auto* panel = side == 0 ? hvidPanel : sortPanel;
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(side == 0 ? hvidCheck : sortCheck);
        l->addWidget(side == 0 ? hvidFlyttetCheck : sortFlyttetCheck);
        l->addWidget(liste);
    }
    auto* kolonner = new QHBoxLayout;
    kolonner->addWidget(hvidPanel);
    kolonner->addSpacing(12);
    kolonner->addWidget(sortPanel);
    kolonner->addStretch();
    lod->addLayout(kolonner);

    opstilInfoLabel = etiket(QString(), side4, QStringLiteral("opstilInfoLabel"));
    opstilInfoLabel->setWordWrap(true);
    // Reserves room for two lines of text plus 4 px, so one- and two-line messages both fit.
    opstilInfoLabel->setMinimumHeight(2 * opstilInfoLabel->fontMetrics().height() + 4);
    opstilInfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lod->addWidget(opstilInfoLabel);

    infoKnapOpstilling = infoKnapTil(QStringLiteral("infoKnapOpstilling"), QStringLiteral("Information: Opstil situation"), side4);
    TomHvidKnap = knapTil(QStringLiteral("TomHvidKnap"), QStringLiteral("aOpstilHvid"), side4);
    TomSortKnap = knapTil(QStringLiteral("TomSortKnap"), QStringLiteral("aOpstilSort"), side4);
    spilSkakKnap = knapTil(QStringLiteral("spilSkakKnap"), QStringLiteral("aSpilSkak"), side4);
    lod->addLayout(raekke({infoKnapOpstilling, TomHvidKnap, TomSortKnap, spilSkakKnap}));
    infoKnapOpsSpil = infoKnapTil(QStringLiteral("infoKnapOpsSpil"), QStringLiteral("Information: Opstil ved gennemspilning"), side4);
    gemOpstillngsKnap = knapTil(QStringLiteral("gemOpstillngsKnap"), QStringLiteral("aGemOpstilling"), side4);
    hentOpstillngsKnap = knapTil(QStringLiteral("hentOpstillngsKnap"), QStringLiteral("aHentOpstilling"), side4);
    redigerKnap = knapTil(QStringLiteral("redigerKnap"), QStringLiteral("aRedigerOpstilling"), side4);
    lod->addLayout(raekke({infoKnapOpsSpil, gemOpstillngsKnap, hentOpstillngsKnap, redigerKnap}));

    infoknapFindOps = infoKnapTil(QStringLiteral("infoknapFindOps"), QStringLiteral("Information: Find opstilling"), side4);
    findOpsEdit = linjefelt(QStringLiteral("findOpsEdit"), side4);
    findOpsKnap = knap(QStringLiteral("findOpsKnap"), QStringLiteral("Indlæs"), side4);
    findOpsLabel = etiket(QStringLiteral("0 spil"), side4, QStringLiteral("findOpsLabel"));
    auto* soeg = new QHBoxLayout;
    soeg->addWidget(infoknapFindOps);
    soeg->addWidget(findOpsEdit, 1);
    soeg->addWidget(findOpsKnap);
    soeg->addWidget(findOpsLabel);
    lod->addLayout(soeg);
    // Five columns with widths given for the year and the winner. The same column set is used for
    // spilListe on the find page.
    opsListe = new TListeVisning(QStringLiteral("opsListe"),
                                 {{QStringLiteral("År"), 40}, {QStringLiteral("Hvid spiller"), 0},
                                  {QStringLiteral("Sort spiller"), 0}, {QStringLiteral("Åbning"), 0},
                                  {QStringLiteral("Vinder"), 72}},
                                 side4);
    // Grid lines and a pointing-hand cursor over the rows. Enter opens a row through the window's
    // event filter, as a double-click does.
    opsListe->saetGitterlinjer(true);
    opsListe->viewport()->setCursor(Qt::PointingHandCursor);
    lod->addWidget(opsListe, 1);
    return side4;
}

QWidget* Tmainform::opbygFindSide()
{
    findSiden = side(QStringLiteral("findSiden"), skakBogen);
    auto* lod = new QVBoxLayout(findSiden);
    // One column: the last choice is too long to share a row with another
    // beside the results.
    spillerValg = new TRadioGruppe(QStringLiteral("spillerValg"), QStringLiteral("Find bestemt spiller"),
                                   {QStringLiteral("Spiller Hvid"), QStringLiteral("Spiller Sort"),
                                    QStringLiteral("Spiller Hvid eller Sort")},
                                   1, findSiden);
    // The default is index 2, "Spiller Hvid eller Sort", the search for both colours.
    spillerValg->setItemIndex(2);
    spillerResultat = new TRadioGruppe(QStringLiteral("spillerResultat"), QStringLiteral("Spil resultat"),
                                       {QStringLiteral("Vundne"), QStringLiteral("Tabte"), QStringLiteral("Remis"),
                                        QStringLiteral("Alle spil")},
                                       2, findSiden);
    // spillerResultat starts at index 3, "Alle spil", and lays its four choices out in two
    // columns.
    spillerResultat->setItemIndex(3);
    auto* grupper = new QHBoxLayout;
    // The two groups share the row's width in the ratio 3 : 2.
    grupper->addWidget(spillerValg, 3);
    grupper->addWidget(spillerResultat, 2);
    lod->addLayout(grupper);

    infoKnapFindSpil = infoKnapTil(QStringLiteral("infoKnapFindSpil"), QStringLiteral("Information: Find spil"), findSiden);
    findEdit = linjefelt(QStringLiteral("findEdit"), findSiden);
    findKnap = knap(QStringLiteral("findKnap"), QStringLiteral("Søg"), findSiden);
    // Both search buttons carry image 26; they differ only in the kind of search.
    findKnap->setIcon(knapliste->ikon(26));
    saetHint(findKnap, QStringLiteral("Normal søgning"));
    findKnapSpeciel = knap(QStringLiteral("findKnapSpeciel"), QStringLiteral("Præcis"), findSiden);
    findKnapSpeciel->setIcon(knapliste->ikon(26));
    saetHint(findKnapSpeciel, QStringLiteral("Præcisions søgning"));
    antalLabel = etiket(QStringLiteral("0 spil"), findSiden, QStringLiteral("antalLabel"));
    auto* soeg = new QHBoxLayout;
    soeg->addWidget(infoKnapFindSpil);
    soeg->addWidget(findEdit, 1);
    soeg->addWidget(findKnap);
    soeg->addWidget(findKnapSpeciel);
    soeg->addWidget(antalLabel);
    lod->addLayout(soeg);
    infoFelt = etiket(QString(), findSiden, QStringLiteral("infoFelt"));
    infoFelt->setWordWrap(true);
    lod->addWidget(infoFelt);
    spilListe = new TListeVisning(QStringLiteral("spilListe"),
                                  {{QStringLiteral("År"), 40}, {QStringLiteral("Hvid spiller"), 0},
                                   {QStringLiteral("Sort spiller"), 0}, {QStringLiteral("Åbning"), 0},
                                   {QStringLiteral("Vinder"), 72}},
                                  findSiden);
    spilListe->saetGitterlinjer(true);
    spilListe->viewport()->setCursor(Qt::PointingHandCursor);
    lod->addWidget(spilListe, 1);
    return findSiden;
}

QWidget* Tmainform::opbygDataSide()
{
    sideH2 = side(QStringLiteral("sideH2"), hovedbogen);
    auto* l = new QVBoxLayout(sideH2);
    l->setContentsMargins(0, 0, 0, 0);
    dataBogen = sidebog(QStringLiteral("dataBogen"), sideH2);
    // dataBogen uses the default padding of 7 px and 1 px gaps.
    kompakteFaner(dataBogen);

    sideD1 = side(QStringLiteral("sideD1"), dataBogen);
    {
        auto* lod = new QVBoxLayout(sideD1);
        infoKnapNotation = infoKnapTil(QStringLiteral("infoKnapNotation"), QStringLiteral("Information: Notation"), sideD1);
        readonlyKnap = lavBilledKnap(QStringLiteral("readonlyKnap"), knapliste->ikon(27),
                                     QStringLiteral("Fjern/Sæt read-only"), sideD1);
        readonlyKnap->setFixedWidth(30);
        Button2 = knapTil(QStringLiteral("Button2"), QStringLiteral("aGemNotation"), sideD1);
        udvekslingKnap = new QToolButton(sideD1);
        udvekslingKnap->setObjectName(QStringLiteral("udvekslingKnap"));
        udvekslingKnap->setText(QStringLiteral("PGN og FEN"));
        udvekslingKnap->setToolTip(QStringLiteral("Spil og stillinger til og fra andre skakprogrammer"));
        // InstantPopup opens the button's menu at once on a click instead of triggering an action.
        udvekslingKnap->setPopupMode(QToolButton::InstantPopup);
        // The style draws the menu arrow over the text unless there is room for both.
        udvekslingKnap->setMinimumWidth(udvekslingKnap->fontMetrics().horizontalAdvance(udvekslingKnap->text()) + 32);
        lod->addLayout(raekke({infoKnapNotation, readonlyKnap, Button2, udvekslingKnap}));
        Memo = new QPlainTextEdit(sideD1);
        Memo->setObjectName(QStringLiteral("Memo"));
        // The notation memo starts read-only; aGemNotation is enabled only while it is editable.
        Memo->setReadOnly(true);
        Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        lod->addWidget(Memo, 1);
    }
    dataBogen->addTab(sideD1, QStringLiteral("Notation"));
    // Tab order: 0 Notation, 1 Hvid åbningsbog, 2 Sorts åbningsbog, 3 Åbningsbogen. aGem checks
    // for index 3.
    dataBogen->addTab(opbygBogSide(true), QStringLiteral("Hvid åbningsbog"));
    dataBogen->addTab(opbygBogSide(false), QStringLiteral("Sort åbningsbog"));
    dataBogen->addTab(opbygBogEditorSide(), QStringLiteral("Åbningsbogen"));
    l->addWidget(dataBogen);
    return sideH2;
}

QWidget* Tmainform::opbygBogSide(bool hvidSide)
{
    // farve is appended to the names of the page's controls, e.g. "moveEditHvid"; prefiks names
    // the tab widget and its lists, e.g. "hvidBog" and "hvid1" to "hvid6".
    const QString farve = hvidSide ? QStringLiteral("Hvid") : QStringLiteral("Sort");
    const QString prefiks = hvidSide ? QStringLiteral("hvid") : QStringLiteral("sort");
    QWidget* s = side(hvidSide ? QStringLiteral("sideD2") : QStringLiteral("sideD3"), dataBogen);
    auto* lod = new QVBoxLayout(s);
    QTabWidget* bog = sidebog(prefiks + QStringLiteral("Bog"), s);
    // Points at the member array for this side, which is filled with six lists below.
    QListWidget** lister = hvidSide ? hvidLister : sortLister;
    for (int i = 0; i < 6; ++i) {
        // Owned by the tab widget's stack through bogliste, then added as the tabs "Træk 1" to
        // "Træk 6".
        lister[i] = bogliste(prefiks + QString::number(i + 1), bog);
        bog->addTab(lister[i], QStringLiteral("Træk %1").arg(i + 1));
    }
    lod->addWidget(bog, 1);

    QLineEdit* moveEdit = linjefelt(QStringLiteral("moveEdit") + farve, s);
    // Read-only here: the opening's moves are shown in this field, not typed into it.
    moveEdit->setReadOnly(true);
    QLineEdit* navnEdit = linjefelt(QStringLiteral("navnEdit") + farve, s);
    saetHint(navnEdit, QStringLiteral("Indfør navnet på åbningen"));
    QPushButton* info = infoKnapTil(QStringLiteral("infoKnap") + farve, QStringLiteral("Information: Åbningsbog"), s);
    TAktionsKnap* indfoer = knapTil(QStringLiteral("insertKnap") + farve, QStringLiteral("aInsert"), s);
    auto* g = new QGridLayout;
    g->addWidget(etiket(QStringLiteral("Åbningstræk"), s), 0, 0);
    g->addWidget(moveEdit, 0, 1);
    g->addWidget(etiket(QStringLiteral("Åbningsnavn"), s), 1, 0);
    g->addWidget(navnEdit, 1, 1);
    lod->addLayout(g);
    lod->addLayout(raekke({info, indfoer}));

    // One builder serves both sides, so its results are handed to that side's members at the end.
    if (hvidSide) {
        sideD2 = s;
        hvidBog = bog;
        moveEditHvid = moveEdit;
        navnEditHvid = navnEdit;
        infoKnapHvid = info;
        insertKnapHvid = indfoer;
    } else {
        sideD3 = s;
        sortBog = bog;
        moveEditSort = moveEdit;
        navnEditSort = navnEdit;
        infoKnapSort = info;
        insertKnapSort = indfoer;
    }
    return s;
}

QWidget* Tmainform::opbygBogEditorSide()
{
    dataSide3 = side(QStringLiteral("dataSide3"), dataBogen);
    auto* lod = new QVBoxLayout(dataSide3);
    auto* g = new QGridLayout;
    g->addWidget(etiket(QStringLiteral("Hvids træk"), dataSide3), 0, 0);
    g->addWidget(etiket(QStringLiteral("Sorts  træk"), dataSide3), 1, 0);
    for (int i = 0; i < 6; ++i) {
        // Buttons named "hvid1Knap" to "hvid6Knap" and "sort1Knap" to "sort6Knap", captioned 1–6.
        // They fill columns 1–6 of rows 0 and 1, leaving column 7 for the labels.
        hvidKnapper[i] = knap(QStringLiteral("hvid%1Knap").arg(i + 1), QString::number(i + 1), dataSide3);
        sortKnapper[i] = knap(QStringLiteral("sort%1Knap").arg(i + 1), QString::number(i + 1), dataSide3);
        hvidKnapper[i]->setFixedWidth(28);
        sortKnapper[i]->setFixedWidth(28);
        g->addWidget(hvidKnapper[i], 0, i + 1);
        g->addWidget(sortKnapper[i], 1, i + 1);
    }
    hvidLabel = etiket(QString(), dataSide3, QStringLiteral("hvidLabel"));
    sortLabel = etiket(QString(), dataSide3, QStringLiteral("sortLabel"));
    g->addWidget(hvidLabel, 0, 7);
    g->addWidget(sortLabel, 1, 7);
    // Column 7, the labels' column, takes the extra width, so the numbered buttons stay packed at
    // the left.
    g->setColumnStretch(7, 1);
    lod->addLayout(g);
    moveMemo = new QPlainTextEdit(dataSide3);
    moveMemo->setObjectName(QStringLiteral("moveMemo"));
    // The book editor's text does not wrap. Its document's modified flag is one of the conditions
    // for aGem.
    moveMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    moveMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lod->addWidget(moveMemo, 1);
    infoKnapOpenBog = infoKnapTil(QStringLiteral("infoKnapOpenBog"), QStringLiteral("Information: Åbningsbog"), dataSide3);
    gemMoveKnap = knapTil(QStringLiteral("gemMoveKnap"), QStringLiteral("aGem"), dataSide3);
    lod->addLayout(raekke({infoKnapOpenBog, gemMoveKnap}));
    return dataSide3;
}

QWidget* Tmainform::opbygVenstrePanel()
{
    auto* p = new QFrame(m_klient);
    p->setObjectName(QStringLiteral("LeftPanel"));
    // Wide enough for the longest button caption on the "Egenskaber" page;
    // the window's other panels keep their room for their own.
    p->setFixedWidth(312);
    auto* lod = new QVBoxLayout(p);
    lod->setContentsMargins(6, 4, 2, 4);
    leftSplitter = new QSplitter(Qt::Vertical, p);
    leftSplitter->setObjectName(QStringLiteral("leftSplitter"));
    leftSplitter->setChildrenCollapsible(false);
    leftBogen = sidebog(QStringLiteral("leftBogen"), leftSplitter);
    // The tab widget stays at least 507 px high and cannot be collapsed. The empty panel below has
    // stretch 1 and takes any height left over.
    leftBogen->setMinimumHeight(507);
    kompakteFaner(leftBogen);
    leftBogen->addTab(opbygKommentarSide(), QStringLiteral("Kommentarer"));
    leftBogen->addTab(opbygEgenskabSide(), QStringLiteral("Egenskaber"));
    leftBogen->addTab(opbygInformationSide(), QStringLiteral("Information"));
    // An empty filler below the tabs; it has no controls and only takes the splitter's extra room.
    auto* tomt = new QWidget(leftSplitter);
    tomt->setObjectName(QStringLiteral("leftBundPanel"));
    leftSplitter->addWidget(leftBogen);
    leftSplitter->addWidget(tomt);
    leftSplitter->setStretchFactor(0, 0);
    leftSplitter->setStretchFactor(1, 1);
    lod->addWidget(leftSplitter);
    // The panel starts hidden. aNoteFokus shows it when the comment editor needs the focus, and
    // the check mark on aKommentarpanel follows its visibility.
    p->hide();
    return p;
}

QWidget* Tmainform::opbygKommentarSide()
{
    sideLB1 = side(QStringLiteral("sideLB1"), leftBogen);
    auto* lod = new QVBoxLayout(sideLB1);
    kTurLabel = etiket(QString(), sideLB1, QStringLiteral("kTurLabel"));
    kMoveLabel = etiket(QString(), sideLB1, QStringLiteral("kMoveLabel"));
    auto* hoved = new QHBoxLayout;
    hoved->addWidget(overskrift(QStringLiteral("Kommentarer:"), sideLB1));
    hoved->addWidget(kTurLabel);
    hoved->addWidget(kMoveLabel);
    hoved->addWidget(etiket(QStringLiteral("træk"), sideLB1));
    hoved->addStretch();
    lod->addLayout(hoved);
    // The comment editor. The modified flag of its document enables aGemKommentarer and decides
    // whether there is an unsaved game to keep for recovery.
    kommentarMemo = new QPlainTextEdit(sideLB1);
    kommentarMemo->setObjectName(QStringLiteral("kommentarMemo"));
    kommentarMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lod->addWidget(kommentarMemo, 1);
    gemKommentarKnap = knapTil(QStringLiteral("gemKommentarKnap"), QStringLiteral("aGemKommentarer"), sideLB1);
    infoKnapKommentar = infoKnapTil(QStringLiteral("infoKnapKommentar"), QStringLiteral("Information: Kommentarer"), sideLB1);
    gemSpmKnap = knapTil(QStringLiteral("gemSpmKnap"), QStringLiteral("aInsertSpmTegn"), sideLB1);
    gemUdrKnap = knapTil(QStringLiteral("gemUdrKnap"), QStringLiteral("aInsertUdraabstegn"), sideLB1);
    // The "!" and "?" buttons have captions, so knapTil would not narrow them; they are fixed at
    // 30 px here.
    gemSpmKnap->setFixedWidth(30);
    gemUdrKnap->setFixedWidth(30);
    lod->addLayout(raekke({gemKommentarKnap, infoKnapKommentar, gemSpmKnap, gemUdrKnap}));
    return sideLB1;
}

QWidget* Tmainform::opbygEgenskabSide()
{
    sideLB2 = side(QStringLiteral("sideLB2"), leftBogen);
    auto* lod = new QVBoxLayout(sideLB2);
    lod->addWidget(overskrift(QStringLiteral("Program design"), sideLB2));
    designBox = new QComboBox(sideLB2);
    designBox->setObjectName(QStringLiteral("designBox"));
    designBox->setMaxVisibleItems(9);
    saetHint(designBox, QStringLiteral("Igangværende spil annulleres, hvis der skiftes programdesign"));
    lod->addWidget(designBox);
    lod->addSpacing(8);

    lod->addWidget(overskrift(QStringLiteral("Skakbræt design"), sideLB2));
    anvendSBcheck = afkrydsning(QStringLiteral("anvendSBcheck"), QStringLiteral("Anvend store bogstaver"), sideLB2);
    // Capital letters on the board frame are the default.
    anvendSBcheck->setChecked(true);
    saetHint(anvendSBcheck, QStringLiteral("Vælg mellem store og små bogstaver på brætrammen"));
    lod->addWidget(anvendSBcheck);
    lookStandardKnap = knap(QStringLiteral("lookStandardKnap"), QStringLiteral("Standard"), sideLB2);
    look1Knap = knap(QStringLiteral("look1Knap"), QStringLiteral("Look 1"), sideLB2);
    look2Knap = knap(QStringLiteral("look2Knap"), QStringLiteral("Look 2"), sideLB2);
    look3Knap = knap(QStringLiteral("look3Knap"), QStringLiteral("Look 3"), sideLB2);
    look4Knap = knap(QStringLiteral("look4Knap"), QStringLiteral("Look 4"), sideLB2);
    lod->addLayout(raekke({lookStandardKnap, look1Knap, look2Knap}));
    lod->addLayout(raekke({look3Knap, look4Knap}));
    lod->addSpacing(8);

    lod->addWidget(overskrift(QStringLiteral("Skakbrikker design"), sideLB2));
    // The four piece image sets, each paired with the address of its button member, so the loop
    // can fill the members. Each button shows image 2 of its own set.
    TBilledliste* saet[4] = {BriklistType1, BriklistType2, BriklistType3, BriklistType4};
    QPushButton** typeKnapper[4] = {&Briktype1Knap, &Briktype2Knap, &Briktype3Knap, &Briktype4Knap};
    for (int i = 0; i < 4; ++i) {
        *typeKnapper[i] = knap(QStringLiteral("Briktype%1Knap").arg(i + 1), QStringLiteral("Type %1").arg(i + 1), sideLB2);
        (*typeKnapper[i])->setIcon(saet[i]->ikon(2));
        (*typeKnapper[i])->setIconSize(QSize(25, 25));
    }
    lod->addLayout(raekke({Briktype1Knap, Briktype2Knap}));
    lod->addLayout(raekke({Briktype3Knap, Briktype4Knap}));
    lod->addSpacing(8);

    autoFokusCheck = afkrydsning(QStringLiteral("autoFokusCheck"), QStringLiteral("Sæt autofokus på kommentarboksen"), sideLB2);
    saetHint(autoFokusCheck, QStringLiteral("I modsat fald skal der klikkes i boksen for at indføre kommentarer"));
    snSBcheck = afkrydsning(QStringLiteral("snSBcheck"), QStringLiteral("Skaknotation med lille bogstavsstørrelse"), sideLB2);
    openKomPanelCheck = afkrydsning(QStringLiteral("openKomPanelCheck"),
                                    QStringLiteral("Åben programmet med kommentarpanelet synligt"), sideLB2);
    lod->addWidget(autoFokusCheck);
    lod->addWidget(snSBcheck);
    lod->addWidget(openKomPanelCheck);
    visTraekKnap = afkrydsning(QStringLiteral("visTraekKnap"), QStringLiteral("Vis lovlige træk og sidste træk"), sideLB2);
    saetHint(visTraekKnap, QStringLiteral("Prikker på de felter den løftede brik kan flytte til, og farve på sidste træks felter"));
    lod->addWidget(visTraekKnap);
    variantValg = new QComboBox(sideLB2);
    variantValg->setObjectName(QStringLiteral("variantValg"));
    // Index 0 makes a new variant and index 1 replaces the rest of the game when a move is played
    // in an earlier position.
    variantValg->addItems({QStringLiteral("Ny variant"), QStringLiteral("Erstat resten af spillet")});
    variantValg->setToolTip(QStringLiteral("Hvad et træk gør, når der er gået tilbage i spillet"));
    auto* variantLabel = new QLabel(QStringLiteral("Nyt træk i en tidligere stilling:"), sideLB2);
    variantLabel->setBuddy(variantValg);
    lod->addWidget(variantLabel);
    lod->addWidget(variantValg);
    lod->addSpacing(8);
    lod->addWidget(overskrift(QStringLiteral("Skakmotor"), sideLB2));
    // The engine panel adds its settings to this layout at this point, between its heading and the
    // spacing below.
    m_motorpanel->opbygIndstillinger(sideLB2, lod);
    lod->addSpacing(8);
    infoKnapEgenskaber = infoKnapTil(QStringLiteral("infoKnapEgenskaber"), QStringLiteral("Information: Egenskaber"), sideLB2);
    sspkKnap = knap(QStringLiteral("sspkKnap"), QStringLiteral("Sæt standardhøjde på kommentarbogen"), sideLB2);
    lod->addLayout(raekke({infoKnapEgenskaber, sspkKnap}));
    lod->addStretch();
    return sideLB2;
}

QWidget* Tmainform::opbygInformationSide()
{
    sideLB3 = side(QStringLiteral("sideLB3"), leftBogen);
    auto* lod = new QVBoxLayout(sideLB3);
    lod->addWidget(overskrift(QStringLiteral("Skak for begyndere"), sideLB3));
    // Each row holds the address of the member to fill, the object name, the caption and the hint.
    struct
    {
        QPushButton** knap;
        const char* navn;
        const char* tekst;
        const char* hint;
    } const knapper[] = {
        {&infoKnapSkakbog, "infoKnapSkakbog", "Skakreglerne", "Information: Skakreglerne"},
        {&infoKnapElementer, "infoKnapElementer", "Elementer i spillet", "Information: Elementer i spillet"},
        {&infoKnapOpning, "infoKnapOpning", "Åbningsspillet", "Information: Åbningsspillet"},
        {&infoKnapPosition, "infoKnapPosition", "Positionsspillet", "Information: Positionsspillet"},
        {&infoKnapKombination, "infoKnapKombination", "Kombinationsspil", "Information: Kombinationsspil"},
        {&infoKnapSlutspil, "infoKnapSlutspil", "Slutspillet", "Information: Slutspillet"},
        {&infoKnapSimpleMat, "infoKnapSimpleMat", "Simple matsætninger", "Information: Simple matsætninger"},
    };
    // Every topic button gets image 6 and left-aligned text, so the captions line up under the
    // heading.
    for (const auto& k : knapper) {
        *k.knap = knap(QString::fromLatin1(k.navn), QString::fromUtf8(k.tekst), sideLB3);
        (*k.knap)->setIcon(knapliste->ikon(6));
        (*k.knap)->setStyleSheet(QStringLiteral("text-align:left;padding:3px 8px;"));
        saetHint(*k.knap, QString::fromUtf8(k.hint));
        lod->addWidget(*k.knap);
    }
    lod->addStretch();

    auto* version = new QFrame(sideLB3);
    version->setObjectName(QStringLiteral("versionPanel"));
    version->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* v = new QVBoxLayout(version);
    auto* navn = overskrift(QStringLiteral("Rundbordet"), version);
    QFont stor = navn->font();
    stor.setPixelSize(18);
    navn->setFont(stor);
    v->addWidget(navn, 0, Qt::AlignHCenter);
    v->addWidget(etiket(QStringLiteral("Version 2.0"), version), 0, Qt::AlignHCenter);
    v->addWidget(etiket(QStringLiteral("64 bit"), version), 0, Qt::AlignHCenter);
    // Bound to the home page action, whose caption opretHandlinger sets to the site name, so the
    // button shows that name rather than staying empty and narrow.
    infoHjemmesideKnap = knapTil(QStringLiteral("infoHjemmesideKnap"), QStringLiteral("hjemmesideUrl"), version);
    v->addWidget(infoHjemmesideKnap, 0, Qt::AlignHCenter);
    lod->addWidget(version);
    return sideLB3;
}
