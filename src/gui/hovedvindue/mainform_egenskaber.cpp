// The user's settings file and the tab "Egenskaber": visual style, board
// looks, piece sets and the options that travel from run to run.

#include "hovedvindue/mainform.h"
#include "hovedvindue/tskakur.h"

#include "braetvisning/tmuselement.h"
#include "braetvisning/ttraekvisning.h"
#include "hovedvindue/tmotorpanel.h"
#include "dialogs/tforvandlingsform.h"
#include "vinduer/beskeder.h"
#include "vinduer/stilarter.h"
#include "vinduer/tbilledliste.h"
#include "platform/tindstillinger.h"
#include "vinduer/tlistevisning.h"
#include "vinduer/vinduesramme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// Frame edge, light squares, dark squares, text, frame (0x00BBGGRR).
const TColor looks[5][5] = {
    {0x78B4C8, 0xFFFFFF, 0xF0CAA6, 0x000000, 0xFFFFFF},
    {0x78B4C8, 0xFFFFFF, 0xF0CAA6, 0xB7E9FF, 0x4371BE},
    {0x4371BE, 0xC2EDFF, 0x4371BE, 0xFFFFFF, 0x5C6D95},
    {0x78B4C8, 0xF0FBFF, 0xC0DCC0, 0x0C0C0C, 0xFFFFFF},
    {0x3A61A3, 0xC2EDFF, 0x4371BE, 0x8EB0BE, 0xB7E9FF},
};

// Height in pixels of the comment book. It is used for the defaults, for the reset button wired in
// forbindEgenskaber, and whenever a stored height is zero or negative.
constexpr int standardBogHoejde = 675;

// Copies the widget's current font so that only the point size changes: 8 when small letters are
// chosen, otherwise 10. It runs both when the box is toggled and once when the settings are
// loaded.
void saetListeskrift(QWidget* liste, bool smaa)
{
    QFont f = liste->font();
    f.setPointSize(smaa ? 8 : 10);
    liste->setFont(f);
}

} // namespace

// Each lambda captures i by value, so button i calls saetLook(i) or saetBriktype(i). The order of
// the two arrays therefore has to match the rows of looks and the order of the piece image lists
// in saetBriktype.
void Tmainform::forbindEgenskaber()
{
    QPushButton* lookKnapper[5] = {lookStandardKnap, look1Knap, look2Knap, look3Knap, look4Knap};
    for (int i = 0; i < 5; ++i)
        connect(lookKnapper[i], &QPushButton::clicked, this, [this, i] { saetLook(i); });
    QPushButton* typeKnapper[4] = {Briktype1Knap, Briktype2Knap, Briktype3Knap, Briktype4Knap};
    for (int i = 0; i < 4; ++i)
        connect(typeKnapper[i], &QPushButton::clicked, this, [this, i] { saetBriktype(i); });
    // The flag is stored for gemEgenskaber, handed to the board, and the position is rebuilt so
    // the letters change at once.
    connect(anvendSBcheck, &QCheckBox::toggled, this, [this](bool til) {
        anvendStoreBogstaver = til;
        skak->setStoreBogstaver(til);
        skak->makeOpstilling();
    });
    connect(snSBcheck, &QCheckBox::toggled, this, [this](bool til) {
        anvendSmaaBogstaver = til;
        saetListeskrift(Liste, til);
    });
    connect(autoFokusCheck, &QCheckBox::toggled, this, [this](bool til) { autoFokus = til; });
    connect(openKomPanelCheck, &QCheckBox::toggled, this, [this](bool til) { openKomPanel = til; });
    connect(sspkKnap, &QPushButton::clicked, this, [this] { saetKommentarbogHoejde(standardBogHoejde); });
    // QComboBox::activated fires only on the user's choice, so hentEgenskaber can fill and select
    // the box without starting a design change and a new game.
    connect(designBox, &QComboBox::activated, this, &Tmainform::designBoxChange);
}

// Uses the first splitter pane's size. Before the splitter has sizes, or while that pane is
// collapsed to 0, it falls back to the book widget's own height.
int Tmainform::kommentarbogHoejde() const
{
    const QList<int> s = leftSplitter->sizes();
    return s.isEmpty() || s[0] <= 0 ? leftBogen->height() : s[0];
}

// The total is kept at least one pixel above the request, so the lower pane never gets a negative
// size. For example, with a 500-pixel splitter and 675 asked for, the total is 676 and the sizes
// become {675, 1}; with a 900-pixel splitter they become {675, 225}.
void Tmainform::saetKommentarbogHoejde(int hoejde)
{
    const int ialt = qMax(leftSplitter->height(), hoejde + 1);
    leftSplitter->setSizes({hoejde, qMax(0, ialt - hoejde)});
}

// Used when no settings file exists. It places the window at 200,200 and gives it the standard
// client size plus the menu bar, before hentEgenskaber pushes these values into the controls.
void Tmainform::standardEgenskaber()
{
    designName = QStringLiteral("Sky");
    lookNummer = 0;
    typeNummer = 0;
    openKomPanel = true;
    anvendStoreBogstaver = true;
    anvendSmaaBogstaver = false;
    autoFokus = false;
    autoPlayTimer->setInterval(2000);
    visTraek = true;
    gemtBredde = 0;
    gemtMaksimeret = false;
    // No engine program, the standard thread count, hash 64 and no arrow.
    m_motorpanel->saetValg({QString(), TMotorpanel::standardTraade(), 64, false});
    nytTraekValg = 0;
    m_skakur->saetKontrol({});
    move(200, 200);
    resize(platform::klientstoerrelse(1076, 750) + QSize(0, menuHoejde()));
    saetKommentarbogHoejde(standardBogHoejde);
}

// Each opt call takes the next line of the file, with the given default. The order must stay
// exactly as gemEgenskaber writes it, because moving or adding a line in one and not the other
// shifts every later value.
void Tmainform::hentEgenskaber()
{
    TIndstillinger opt(m_mapper.optFilnavn);
    if (opt.findes()) {
        // Read in line order; from the first bad line on, defaults.
        designName = opt.tekst(QStringLiteral("Sky"));
        lookNummer = opt.tal(0);
        typeNummer = opt.tal(0);
        openKomPanel = opt.flag(true);
        const int bogHoejde = opt.tal(standardBogHoejde);
        const int venstre = opt.tal(200);
        const int top = opt.tal(200);
        const int hoejde = opt.tal(750);
        anvendStoreBogstaver = opt.flag(true);
        anvendSmaaBogstaver = opt.flag(false);
        autoFokus = opt.flag(false);
        const int interval = opt.tal(2000);
        // Lines an older file does not have take their defaults.
        visTraek = opt.flag(true);
        gemtBredde = opt.tal(0);
        gemtMaksimeret = opt.flag(false);
        TMotorpanel::TValg motor;
        motor.program = opt.tekst(QString());
        // Both values are clamped: 0 threads reads as 1 and 100 as 64, and hash stays between 1
        // and 4096.
        motor.traade = qBound(1, opt.tal(TMotorpanel::standardTraade()), 64);
        motor.hash = qBound(1, opt.tal(64), 4096);
        m_motorpanel->saetValg(motor);
        // A file from before side lines reads as "Ny variant".
        nytTraekValg = qBound(0, opt.tal(0), 1);
        // A missing time-control line reads as the text "0".
        m_skakur->saetKontrol(TTidskontrol::fraGemtTekst(opt.tekst(QStringLiteral("0"))));
        // The arrow flag is the last line, read after the time control, so the engine choice is
        // set again with it.
        motor.visPil = opt.flag(false);
        m_motorpanel->saetValg(motor);
        move(venstre, top);
        // The stored height is the window's without the menu bar, as it was
        // before there was one.
        resize(width(), qMax(minimumHeight(), hoejde - platform::rammeHoejde + menuHoejde()));
        saetKommentarbogHoejde(bogHoejde > 0 ? bogHoejde : standardBogHoejde);
        // Autoplay steps at least a second apart, as the interval dialog allows.
        autoPlayTimer->setInterval(interval >= 1000 ? interval : 2000);
    } else {
        standardEgenskaber();
    }

    // Both branches meet here. Setting the boxes may fire their toggled handlers, which store the
    // same values again and apply them.
    autoFokusCheck->setChecked(autoFokus);
    anvendSBcheck->setChecked(anvendStoreBogstaver);
    skak->setStoreBogstaver(anvendStoreBogstaver);
    openKomPanelCheck->setChecked(openKomPanel);
    snSBcheck->setChecked(anvendSmaaBogstaver);
    saetListeskrift(Liste, anvendSmaaBogstaver);

    hentAabningsbog();

    // The left panel takes the window's height less the status bar; the
    // window is not laid out yet, so it is worked out from the sizes.
    const int panelHoejde = height() - menuHoejde() - infoBar->sizeHint().height();
    // Leaves 17 pixels below the book so the lower pane stays visible. For example, a 708-pixel
    // panel caps the book at 691.
    if (kommentarbogHoejde() > panelHoejde - 17)
        saetKommentarbogHoejde(panelHoejde - 17);

    // With the comment panel open, the minimum width is the full standard width. Closed, the
    // panel's minimum width is taken off and the panel is hidden. tilpasBraet measures board
    // growth from this minimum width.
    const QSize fuld = platform::klientstoerrelse(1076, 750);
    if (openKomPanel) {
        saetMindste(QSize(fuld.width(), m_egenMindste.height()));
        resize(fuld.width(), height());
        LeftPanel->show();
    } else {
        const int panelBredde = LeftPanel->minimumWidth();
        saetMindste(QSize(fuld.width() - panelBredde, m_egenMindste.height()));
        resize(fuld.width() - panelBredde, height());
        LeftPanel->hide();
    }
    // A window the user made larger opens as large again.
    if (gemtBredde > width())
        resize(gemtBredde, height());
    // Maximised is added to the window's current state rather than replacing it.
    if (gemtMaksimeret)
        setWindowState(windowState() | Qt::WindowMaximized);
    visTraekKnap->setChecked(visTraek);
    variantValg->setCurrentIndex(nytTraekValg);
    // Same mapping as the variantValg handler: index 1 replaces the rest of the game, anything
    // else starts a new line.
    spil->saetNytTraek(nytTraekValg == 1 ? TSpil::TNytTraek::ErstatResten : TSpil::TNytTraek::NyVariant);
    skak->setVisMarkeringer(visTraek);

    // findText gives -1 for an unknown name, which leaves no item selected. The message then names
    // the missing design.
    designBox->clear();
    designBox->addItems(platform::stilNavne());
    designBox->setCurrentIndex(designBox->findText(designName));
    if (!platform::saetStil(designName))
        platform::visBesked(QStringLiteral("Programdesignet \"%1\" findes ikke.").arg(designName));
}

// Writes 21 lines in the order hentEgenskaber reads them. The height is stored as the normal
// height less the menu bar plus rammeHoejde, which is the reverse of the resize in hentEgenskaber.
// Maximised counts as set when the window is maximised now, or when it is full screen and was
// maximised before going full screen, as skiftFuldSkaerm recorded.
void Tmainform::gemEgenskaber()
{
    // Flags are stored as "1" and "0".
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // A maximised or full-screen window keeps the size it returns to.
    const QSize normal = (isMaximized() || isFullScreen()) ? normalGeometry().size() : size();
    const TMotorpanel::TValg motor = m_motorpanel->valg();
    platform::skrivLinjerEllerVis(m_mapper.optFilnavn, {designName, QString::number(lookNummer), QString::number(typeNummer),
                                       flag(openKomPanel), QString::number(kommentarbogHoejde()),
                                       QString::number(x()), QString::number(y()),
                                       QString::number(normal.height() - menuHoejde() + platform::rammeHoejde),
                                       flag(anvendStoreBogstaver), flag(anvendSmaaBogstaver), flag(autoFokus),
                                       QString::number(autoPlayTimer->interval()), flag(visTraek),
                                       QString::number(normal.width()), flag(isMaximized() || (gemtMaksimeret && isFullScreen())),
                                       motor.program, QString::number(motor.traade), QString::number(motor.hash),
                                       QString::number(nytTraekValg), m_skakur->kontrol().gemTekst(),
                                       flag(motor.visPil)});
}

// Numbers outside 0 to 4 are ignored. Row aNummer supplies the five colours in the order given by
// the table's comment. Pending events are processed before the board repaints and rebuilds its
// position.
void Tmainform::saetLook(int aNummer)
{
    if (aNummer < 0 || aNummer > 4)
        return;
    lookNummer = aNummer;
    const TColor* f = looks[aNummer];
    skak->setRammekantFarve(f[0]);
    skak->setFeltfarveHvid(f[1]);
    skak->setFeltfarveSort(f[2]);
    skak->setTekstfarve(f[3]);
    skak->setRammeFarve(f[4]);
    QApplication::processEvents();
    skak->Paint();
    skak->makeOpstilling();
}

// Types outside 0 to 3 are ignored. brikBox rows take their icon from the image index stored in
// their UserRole data. The white and black boxes each need six rows, which use images 0 to 5 and 6
// to 11. Open promotion forms get the new images too.
void Tmainform::saetBriktype(int aType)
{
    TBilledliste* saet[4] = {BriklistType1, BriklistType2, BriklistType3, BriklistType4};
    if (aType < 0 || aType > 3)
        return;
    typeNummer = aType;
    TBilledliste* liste = saet[aType];
    skak->setBriklist(liste);
    for (int i = 0; i < brikBox->topLevelItemCount(); ++i) {
        QTreeWidgetItem* r = brikBox->topLevelItem(i);
        r->setIcon(0, liste->ikon(r->data(0, Qt::UserRole).toInt()));
    }
    for (int i = 0; i < 6; ++i) {
        brikboxHvid->topLevelItem(i)->setIcon(0, liste->ikon(i));
        brikboxSort->topLevelItem(i)->setIcon(0, liste->ikon(i + 6));
    }
    if (hvidform)
        hvidform->saetBilleder(liste);
    if (sortform)
        sortform->saetBilleder(liste);
}

// Refused once pieces have been moved or a game has been loaded. Otherwise the style is applied
// and a new game starts with the board's current viewpoint.
void Tmainform::designBoxChange(int index)
{
    if (skak->erDerFlyttetBrikker()) {
        platform::visBesked(QStringLiteral("Der må ikke skiftes design, når der er flyttet brikker,\n"
                                           "og heller ikke når der er hentet spil til gennemspilning.\n\n"
                                           "Tryk nyt spil for at skifte design."));
        return;
    }
    designName = designBox->itemText(index);
    if (!platform::saetStil(designName))
        platform::visBesked(QStringLiteral("Der opstod en fejl i designskift."));
    nytSpil(skak->Synsvinkel());
}
