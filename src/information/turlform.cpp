/*
 * A non-modal window lists visited page addresses, while the information window (infoform) keeps
 * urlIndex, the row of the page it shows. Cleaning removes case-insensitive duplicates and then
 * finds that page's row again; deleting everything sets urlIndex to -1; a double-click opens a row
 * in infoform. An idle callback enables each action only when it has rows to work on. The window
 * size is read from urlboks.txt in the options folder at creation and written back on close.
 */
#include "information/turlform.h"

#include "information/tinfoform.h"
#include "vinduer/beskeder.h"
#include "platform/mapper.h"
#include "vinduer/taktionsknap.h"
#include "vinduer/tapplikation.h"
#include "platform/tindstillinger.h"
#include "vinduer/ttomgang.h"
#include "vinduer/vinduesramme.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QStatusBar>
#include <QVBoxLayout>

Turlform* urlform = nullptr;

Turlform::Turlform(QWidget* ejer)
    : QDialog(ejer)
{
    setObjectName(QStringLiteral("urlform"));
    setWindowTitle(QStringLiteral("Urlboks"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinMaxButtonsHint);
    platform::saetProgramskrift(this);
    setModal(false);
    setMinimumSize(platform::klientstoerrelse(300, 200));
    // Set before FormCreate, so hentOpt uses this size as its fallback.
    resize(451, 338);

    overskriftLabel = new QLabel(QStringLiteral("Besøgte sider"), this);
    overskriftLabel->setObjectName(QStringLiteral("overskriftLabel"));
    urlListe = new QListWidget(this);
    urlListe->setObjectName(QStringLiteral("urlListe"));
    urlListe->setSelectionMode(QAbstractItemView::SingleSelection);

    ArensDobbelt = new QAction(QStringLiteral("Rens liste"), this);
    ArensDobbelt->setObjectName(QStringLiteral("ArensDobbelt"));
    ArensDobbelt->setToolTip(QStringLiteral("Rens listen for dobbeltgængere"));
    ArensDobbelt->setStatusTip(ArensDobbelt->toolTip());
    AsletAlle = new QAction(QStringLiteral("Slet liste"), this);
    AsletAlle->setObjectName(QStringLiteral("AsletAlle"));
    AsletAlle->setToolTip(QStringLiteral("Slet alle urls fra listen"));
    AsletAlle->setStatusTip(AsletAlle->toolTip());
    rensKnap = new TAktionsKnap(QStringLiteral("rensKnap"), ArensDobbelt, this);
    sletKnap = new TAktionsKnap(QStringLiteral("sletKnap"), AsletAlle, this);
    lukKnap = new QPushButton(QStringLiteral("Luk"), this);
    lukKnap->setObjectName(QStringLiteral("lukKnap"));
    saetHint(lukKnap, QStringLiteral("Luk urlboksen"));
    infoBar = new QStatusBar(this);
    infoBar->setObjectName(QStringLiteral("infoBar"));
    infoBar->setSizeGripEnabled(false);

    auto* knapper = new QHBoxLayout;
    knapper->addWidget(rensKnap);
    knapper->addWidget(sletKnap);
    knapper->addStretch(1);
    knapper->addWidget(lukKnap);
    auto* lod = new QVBoxLayout(this);
    lod->setContentsMargins(6, 6, 6, 0);
    lod->addWidget(overskriftLabel);
    lod->addWidget(urlListe, 1);
    lod->addLayout(knapper);
    lod->addWidget(infoBar);

    connect(ArensDobbelt, &QAction::triggered, this, &Turlform::ArensDobbeltExecute);
    connect(AsletAlle, &QAction::triggered, this, &Turlform::AsletAlleExecute);
    connect(lukKnap, &QPushButton::clicked, this, &Turlform::lukKnapClick);
    connect(urlListe, &QListWidget::itemDoubleClicked, this, &Turlform::urlListeDblClick);
    // The idle callback keeps the enabled states current. The direct calls below set them right
    // from the start.
    m_tomgang = new TTomgang(this, [this] {
        ArensDobbeltUpdate();
        AsletAlleUpdate();
    });
    ArensDobbeltUpdate();
    AsletAlleUpdate();
    FormCreate();
}

void Turlform::FormCreate()
{
    optfilnavn = platform::optDir() + QStringLiteral("urlboks.txt");
    hentOpt();
}

// A missing options file keeps the default size. The stored sizes include the frame, as gemOpt
// adds it, so the current size plus the frame is passed as each value's default; width is read
// first, then height.
void Turlform::hentOpt()
{
    TIndstillinger opt(optfilnavn);
    if (!opt.findes())
        return;
    const QSize nu = size() + QSize(platform::rammeBredde, platform::rammeHoejde);
    const int bredde = opt.tal(nu.width());
    const int hoejde = opt.tal(nu.height());
    resize(platform::klientstoerrelse(bredde, hoejde));
}

void Turlform::gemOpt()
{
    platform::skrivLinjerEllerVis(optfilnavn, {QString::number(width() + platform::rammeBredde),
                                       QString::number(height() + platform::rammeHoejde)});
}

// Every activation of the window runs FormActivate before the normal event handling.
bool Turlform::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

// Routes hints to the status bar. Only the text after the first '|' is shown, so "Luk|Luk
// urlboksen" shows "Luk urlboksen"; a hint without '|' is shown whole.
void Turlform::FormActivate()
{
    auto* app = TApplikation::instans();
    if (!app)
        return;
    app->saetHintModtager(this, [this](const QString& hint) {
        const qsizetype streg = hint.indexOf(u'|');
        infoBar->showMessage(streg >= 0 ? hint.mid(streg + 1) : hint);
    });
}

void Turlform::closeEvent(QCloseEvent* e)
{
    FormClose();
    e->accept();
}

void Turlform::FormClose()
{
    gemOpt();
}

// Keeps the first of each address under case folding, in order, so "A", "b", "a" become "A", "b"
// with 1 deleted. urlIndex then points to the first row that equals the previously shown address
// ignoring case, or -1.
void Turlform::ArensDobbeltExecute()
{
    int& urlIndex = infoform->urlIndex;
    // An out-of-range urlIndex gives a null string, which matches no row, so urlIndex ends at -1.
    const QString aktuel =
        (urlIndex >= 0 && urlIndex < urlListe->count()) ? urlListe->item(urlIndex)->text() : QString();
    QStringList ny;
    QSet<QString> set;
    int slettet = 0;
    for (int i = 0; i < urlListe->count(); ++i) {
        const QString t = urlListe->item(i)->text();
        const QString noegle = t.toCaseFolded();
        if (set.contains(noegle)) {
            ++slettet;
            continue;
        }
        set.insert(noegle);
        ny.append(t);
    }
    urlListe->clear();
    urlListe->addItems(ny);
    urlIndex = -1;
    for (int i = 0; i < ny.size(); ++i) {
        if (!aktuel.isNull() && ny[i].compare(aktuel, Qt::CaseInsensitive) == 0) {
            urlIndex = i;
            break;
        }
    }
    if (urlIndex >= 0)
        urlListe->setCurrentRow(urlIndex);
    if (slettet == 0)
        infoBar->showMessage(QStringLiteral("Der var ingen dobbeltgængere"));
    else if (slettet == 1)
        infoBar->showMessage(QStringLiteral("Der blev slettet 1 dobbeltgænger"));
    else
        infoBar->showMessage(QStringLiteral("Der blev slettet ") + QString::number(slettet)
                             + QStringLiteral(" dobbeltgængere"));
}

// Cleaning needs at least two rows.
void Turlform::ArensDobbeltUpdate()
{
    ArensDobbelt->setEnabled(urlListe->count() > 1);
}

void Turlform::AsletAlleExecute()
{
    urlListe->clear();
    if (infoform)
        infoform->urlIndex = -1;
}

void Turlform::AsletAlleUpdate()
{
    AsletAlle->setEnabled(urlListe->count() > 0);
}

void Turlform::lukKnapClick()
{
    close();
}

// Acts only when a row is current and selected and infoform exists. urlIndex and naviKlikket are
// set before aabnSide is called.
void Turlform::urlListeDblClick()
{
    const int valgt = urlListe->currentRow();
    if (valgt < 0 || !urlListe->currentItem()->isSelected() || !infoform)
        return;
    infoform->urlIndex = valgt;
    infoform->naviKlikket = true;
    infoform->aabnSide(urlListe->item(valgt)->text());
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_turlform.cpp"
