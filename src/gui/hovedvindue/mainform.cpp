// The main window's frame: creation, first showing and closing.

#include "hovedvindue/mainform.h"
#include "hovedvindue/tskakur.h"

#include "main/spil.h"

#include "braetvisning/tmuselement.h"
#include "database/database.h"
#include "hovedvindue/tdatabasepanel.h"
#include "hovedvindue/tmotorpanel.h"
#include "board/ttraekliste.h"
#include "dialogs/tforvandlingsform.h"
#include "dialogs/tgemhentform.h"
#include "dialogs/tspmform.h"
#include "platform/filer.h"
#include "platform/kommandolinje.h"
#include "platform/mapper.h"
#include "platform/vinduesplads.h"
#include "vinduer/beskeder.h"
#include "vinduer/taktionsknap.h"
#include "vinduer/tapplikation.h"
#include "vinduer/tbilledliste.h"
#include "vinduer/tlistevisning.h"
#include "vinduer/ttomgang.h"
#include "vinduer/vinduesramme.h"

#include <QAction>
#include <QScopedValueRollback>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>

Tmainform* mainform = nullptr;

namespace {

QStringList billedfiler(const QString& prefiks, int antal)
{
    QStringList filer;
    for (int i = 0; i < antal; ++i)
        filer.append(QStringLiteral(":/%1%2.svg").arg(prefiks).arg(i, 2, 10, QLatin1Char('0')));
    return filer;
}

} // namespace

Tmainform::Tmainform(const platform::TDatamapper& mapper, QWidget* ejer)
    : QMainWindow(ejer)
    , m_mapper(mapper)
{
    setObjectName(QStringLiteral("mainform"));
    setWindowTitle(QStringLiteral("Rundbordet"));
    // The game comes first: the controls made next follow it.
    spil = new TSpil(this);
    spil->setObjectName(QStringLiteral("spil"));
    setWindowIcon(QIcon(QStringLiteral(":/knapper/rundbordet.svg")));
    platform::saetProgramskrift(this);

    const QSize brik(25, 25);
    BriklistType1 = new TBilledliste(QStringLiteral("BriklistType1"), brik, billedfiler(QStringLiteral("brikker/type1/"), 12), this);
    BriklistType2 = new TBilledliste(QStringLiteral("BriklistType2"), brik, billedfiler(QStringLiteral("brikker/type2/"), 12), this);
    BriklistType3 = new TBilledliste(QStringLiteral("BriklistType3"), brik, billedfiler(QStringLiteral("brikker/type3/"), 12), this);
    BriklistType4 = new TBilledliste(QStringLiteral("BriklistType4"), brik, billedfiler(QStringLiteral("brikker/type4/"), 12), this);
    knapliste = new TBilledliste(QStringLiteral("knapliste"), QSize(20, 20), billedfiler(QStringLiteral("knapper/knap"), 37), this);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(12000);
    autoPlayTimer = new QTimer(this);
    autoPlayTimer->setObjectName(QStringLiteral("autoPlayTimer"));
    autoPlayTimer->setInterval(2000);
    gendanTimer = new QTimer(this);
    gendanTimer->setObjectName(QStringLiteral("gendanTimer"));
    gendanTimer->setInterval(1000);
    connect(gendanTimer, &QTimer::timeout, this, &Tmainform::skrivGendannelse);

    opretHandlinger();
    // The clock follows the game before the views do: the time it puts on a
    // half-move is there when the move list is built.
    m_skakur = new TSkakur(spil, handling(QStringLiteral("aStartUr")), handling(QStringLiteral("aPauseUr")), this);
    opbygVindue();
    connect(leftPanelKnap, &QPushButton::clicked, this, &Tmainform::leftPanelKnapClick);
    forbindKommentarer();
    forbindSpil();
    forbindVarianter();
    forbindFiler();
    forbindOpstilling();
    forbindSoegning();
    forbindBog();
    forbindEgenskaber();
    forbindInformation();
    forbindUdveksling();
    forbindUdskrift();
    connect(handling(QStringLiteral("hjemmesideUrl")), &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(hjemmesideAdresse))); });

    opbygMenu();
    // The window's minimum size; the settings may narrow its width when the
    // comment panel is hidden, and a small screen makes it smaller still.
    saetMindste(platform::klientstoerrelse(1076, 750) + QSize(0, menuHoejde()));
    FormCreate();
    // Fitted into the screen before the window is made: a place given then
    // is the frame's, so the title bar stays on the screen.
    saetMindste(m_egenMindste);
    platform::passIndPaaSkaerm(this);

    m_tomgang = new TTomgang(this, [this] { opdaterHandlinger(); });
    opdaterHandlinger();
}

Tmainform::~Tmainform()
{
    if (mainform == this)
        mainform = nullptr;
}

void Tmainform::FormCreate()
{
    opstart = true;
    openListeNummer = 0;

    TApplikation* app = TApplikation::instans();
    if (app)
        app->saetHintModtager(this, [this](const QString& hint) { infoBar->showMessage(hint); });

    hentMappe = m_mapper.skakspilMappe;

    // In the installer's place: the standard data folders that are missing are
    // laid out from the data shipped inside the program.
    // A newer program renews the pages it shipped; the ones the user changed
    // stay, and the user hears once where the new versions are.
    // The build is known by its version and its executable, so a start of
    // the same build does not read the shipped files again.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString udgave = QStringLiteral("%1 %2 %3")
                               .arg(platform::programVersion())
                               .arg(program.size())
                               .arg(program.lastModified().toMSecsSinceEpoch());
    QStringList nyeUdgaver;
    QString grund;
    m_skrivebeskyttet = !platform::kanSkriveI(m_mapper.programDir, &grund);
    if (m_skrivebeskyttet)
        platform::visBesked(QStringLiteral("Der kan ikke skrives i datamappen %1: %2\n\nDu kan se partier og læse "
                                           "hjælpen, men intet kan gemmes, før der kan skrives i mappen igen.")
                                .arg(QDir::toNativeSeparators(m_mapper.programDir), grund));
    const QStringList fejl =
        m_skrivebeskyttet ? QStringList() : platform::udlaegDatamapper(m_mapper.programDir, &nyeUdgaver, udgave);
    if (!fejl.isEmpty())
        platform::visBesked(QStringLiteral("Disse datamapper kunne ikke oprettes:\n\n") + fejl.join(u'\n'));
    if (!nyeUdgaver.isEmpty())
        platform::visBesked(QStringLiteral("Programmet er blevet opdateret. Disse filer har du selv ændret, så de er "
                                           "ikke erstattet:\n\n%1\n\nDen nye udgave af hver ligger i mappen "
                                           "\"Nye udgaver\" i datamappen.")
                                .arg(nyeUdgaver.join(u'\n')));

    skak = new TMusElement(skakPanel, this, spil);
    skak->setPopUpMenu(PUspillet);
    connect(skak, &TMusElement::OnPlaceretBrik, this, &Tmainform::brikPlaceret);
    // An arrow or square drawn on a half-move is kept with the game.
    connect(skak, &TMusElement::tegningAendret, this, [this] { skakModified = true; });
    connect(skak, &TMusElement::OnOpstilBrik, this, &Tmainform::brikOpstilt);
    forbindBraet();
    m_motorpanel->saetBraet(skak);
    connect(m_motorpanel, &TMotorpanel::besked, brikLabel, &QLabel::setText);
    connect(m_motorpanel, &TMotorpanel::spilRedigeret, this, [this] { skakModified = true; });
    connect(m_motorpanel, &TMotorpanel::spilAnnoteret, this, [this] {
        // The check's marks and comments are in the game; the comment of the
        // position shown is shown again.
        skak->visKommentar(true);
        skakModified = true;
    });
    m_databasepanel->saetBraet(skak);
    connect(m_databasepanel, &TDatabasepanel::besked, brikLabel, &QLabel::setText);
    connect(m_databasepanel, &TDatabasepanel::spilRedigeret, this, [this] { skakModified = true; });
    connect(m_databasepanel, &TDatabasepanel::aabnSpil, this, &Tmainform::aabnDatabaseSpil);
    connect(handling(QStringLiteral("aOpdaterDatabase")), &QAction::triggered, m_database,
            &database::TDatabase::opdater);

    hentEgenskaber();
}

void Tmainform::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (opstart)
        FormShow();
}

void Tmainform::FormShow()
{
    opstart = false;
    // Games added, changed or removed while the program was closed are found
    // in the background, once the window stands.
    m_database->opdater();
    // A game a crash left behind is offered once the window stands.
    QTimer::singleShot(0, this, &Tmainform::tilbydGendannelse);
    skak->setStoreBogstaver(anvendStoreBogstaver);
    skak->StartOpstillingen(hvid);
    if (lookNummer >= 1 && lookNummer <= 4)
        saetLook(lookNummer);
    if (typeNummer >= 1 && typeNummer <= 3)
        saetBriktype(typeNummer);
}

bool Tmainform::maaSpilKasseres()
{
    // A comment being typed counts as a change too: it is never lost silently.
    if (!skakModified && !kommentarMemo->document()->isModified())
        return true;
    if (spmForm->spoergJa({QString(), QStringLiteral("Nuværende spil er ikke gemt."),
                           QStringLiteral("Skal det gemmes?")})) {
        gemSpil();
        // Saved, the action that asked goes on; a save that failed or was
        // cancelled stops it, and the game stays unsaved.
        return !skakModified;
    }
    skakModified = false;
    return true;
}


void Tmainform::closeEvent(QCloseEvent* e)
{
    if (!maaSpilKasseres()) {
        e->ignore();
        return;
    }
    if (!m_skrivebeskyttet) {
        gemhentform->gemOpt();
        gemEgenskaber();
    }
    // Closed on purpose: saved, or given up.
    gendanTimer->stop();
    fjernGendannelse();
    Timer->stop();
    autoPlayTimer->stop();
    // The engine is asked to quit, and ended if it does not.
    m_motorpanel->stop();
    e->accept();
    // Closing the main window ends the program, whatever other windows are open.
    QCoreApplication::quit();
}

Tmainform::TMapper Tmainform::mapper() const
{
    TMapper m;
    static_cast<platform::TDatamapper&>(m) = m_mapper;
    m.hentMappe = hentMappe;
    return m;
}

int Tmainform::autospilInterval() const
{
    return autoPlayTimer->interval();
}

void Tmainform::saetAutospilInterval(int ms)
{
    autoPlayTimer->setInterval(ms);
}

const TBilledliste* Tmainform::standardBriklist() const
{
    return BriklistType1;
}

QMenu* Tmainform::spilMenu() const
{
    return PUspillet;
}

void Tmainform::skrivTurLabel(const QString& tekst)
{
    turLabel->setText(tekst);
}

void Tmainform::skrivBrikLabel(const QString& tekst)
{
    brikLabel->setText(tekst);
}

bool Tmainform::kommentarFokusOenskes() const
{
    return autoFokus && !autoPlayTimer->isActive() && LeftPanel->isVisible() && leftBogen->currentIndex() == 0
           && kommentarMemo->document()->isEmpty();
}

void Tmainform::fokuserKommentar()
{
    kommentarMemo->setFocus();
}

QChar Tmainform::getForvandlingsbrik(TSynsvinkel aTur)
{
    return aTur == sort ? visSortForvandling() : visHvidForvandling();
}

namespace {

// There is no refusing a promotion: closing the dialog only brings it back.
QChar visIndtilValgt(TForvandlingsform* dialog)
{
    while (dialog->result() != platform::mrOk)
        dialog->exec();
    dialog->setResult(platform::mrCancel);
    return dialog->bType;
}

} // namespace

QChar Tmainform::visHvidForvandling()
{
    return visIndtilValgt(hvidform);
}

QChar Tmainform::visSortForvandling()
{
    return visIndtilValgt(sortform);
}

void Tmainform::tilfoejSlaaetBrik(int billede, const QString& tekst)
{
    auto* r = new QTreeWidgetItem(brikBox);
    r->setData(0, Qt::UserRole, billede);
    if (const TBilledliste* liste = skak->Briklist())
        r->setIcon(0, liste->ikon(billede));
    r->setText(1, tekst);
}

void Tmainform::fjernSidsteSlaaetBrik()
{
    if (brikBox->topLevelItemCount() > 0)
        delete brikBox->takeTopLevelItem(brikBox->topLevelItemCount() - 1);
}

void Tmainform::skrivAabning(const QString& navn, const QString& traek)
{
    openLabel->setText(navn);
    moveLabel->setText(traek);
}

void Tmainform::visKommentar(const QString& side, int nummer, const QString& tekst)
{
    kTurLabel->setText(side);
    kMoveLabel->setText(QString::number(nummer));
    // A comment typed here is the game's already; moving on from it makes
    // the game unsaved, as storing it always did.
    if (kommentarMemo->document()->isModified())
        skakModified = true;
    const QScopedValueRollback vises(visesKommentar, true);
    kommentarMemo->setPlainText(tekst);
    kommentarMemo->document()->setModified(false);
}

void Tmainform::visFejl(const QString& tekst)
{
    platform::visBesked(tekst);
}



namespace {

// The frame is not known before the window manager has put one round the
// window; the estimate is on the large side.
const QSize rammeTillaeg(platform::rammeBredde, platform::rammeHoejde);

QRect skaermPlads(const QWidget* w)
{
    const QScreen* skaerm = w->screen();
    return skaerm ? skaerm->availableGeometry() : QRect();
}

} // namespace

void Tmainform::saetMindste(const QSize& egen)
{
    m_egenMindste = egen;
    // The panels want the room the window was made for; given less, they
    // scroll. A few pixels of the status bar's height are left to it, which
    // it may take on some styles.
    if (auto* rulle = qobject_cast<QScrollArea*>(centralWidget()))
        rulle->widget()->setMinimumSize(egen.width(), egen.height() - menuHoejde() - infoBar->sizeHint().height() - 8);
    setMinimumSize(platform::mindsteStoerrelse(egen, rammeTillaeg, skaermPlads(this)));
}

void Tmainform::leftPanelKnapClick()
{
    const int skift = LeftPanel->minimumWidth();
    if (LeftPanel->isVisible()) {
        saetMindste(m_egenMindste - QSize(skift, 0));
        LeftPanel->hide();
        resize(width() - skift, height());
    } else {
        resize(width() + skift, height());
        saetMindste(m_egenMindste + QSize(skift, 0));
        LeftPanel->show();
    }
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_mainform.cpp"
