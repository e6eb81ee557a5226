// The menu bar: the window's actions in the places a desktop user looks for
// them. It holds no action of its own but the few a menu needs a caption
// for; every entry does what its button does.
#include "hovedvindue/mainform.h"

#include "dialogs/taboutbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

namespace {

struct TPunkt
{
    const char* handling;  // nullptr: a separator
    // A caption for the menu where the button's own is empty or says too
    // little out of its place; the entry is then an action of its own
    // (objectName "m" and the action's name without its "a").
    const char* tekst = nullptr;
};

struct TMenu
{
    const char* navn;
    const char* titel;
    std::initializer_list<TPunkt> punkter;
};

} // namespace

void Tmainform::opbygMenu()
{
    QMenuBar* linje = menuBar();
    linje->setObjectName(QStringLiteral("hovedMenu"));
    const TMenu menuer[] = {
        {"mFil", "&Fil",
         {{"aNytSpilHvid", "Nyt spil set fra hvid"}, {"aNytSpilSort", "Nyt spil set fra sort"}, {nullptr},
          {"aHentSpil"}, {"aReload"}, {"aGemSpil"}, {"aGemKommentarer"}, {nullptr},
          {"aImporterPGN"}, {"aEksporterPGN"}, {nullptr},
          {"aHentOpstilling"}, {"aGemOpstilling"}, {nullptr},
          {"aUdskrivSpil"}, {"aGemPdf"}, {"aUdskrivNotationsblanket"}, {"aGemDiagram"}, {nullptr},
          {"aAfslut"}}},
        {"mRediger", "&Rediger",
         {{"aFortryd"}, {"aGentagHandling"}, {nullptr},
          {"aKopierFEN"}, {"aIndsaetFEN"}, {"aKopierPGN"}, {"aIndsaetPGN"}, {"aKopierDiagram"}, {nullptr},
          {"aForfremVariant"}, {"aVariantOp"}, {"aSletVariant"}, {"aSletResten"}, {"aForkommentar"},
          {"aDiagramMaerke"}}},
        {"mSpil", "&Spil",
         {{"aFirst", "Første træk"}, {"aBack"}, {"aNext"}, {"aLast", "Sidste træk"}, {nullptr},
          {"aAktiver"}, {"aInaktiver"}, {nullptr},
          {"aSetOpgivet"}, {"aSetRemis"}, {"aSetAnnuller", "Annuller resultatet"}, {nullptr},
          {"aAutoSpil"}, {"aAutoSpilStop", "Stop autospil"}, {nullptr},
          {"aStartUr"}, {"aPauseUr", "Pause på uret"}, {nullptr},
          {"aOpstilHvid"}, {"aOpstilSort"}, {"aRedigerOpstilling", "Rediger opstilling"}, {"aSpilSkak"}}},
        {"mAnalyse", "&Analyse",
         {{"aAnalyse"}, {"aSpilModComputer"}, {"aAnalyserSpil"}, {nullptr}, {"aOpdaterDatabase"}}},
        {"mVis", "&Vis", {{"aVendSpil", "Vend brættet"}, {"aFuldSkaerm"}, {"aKommentarpanel"}}},
        {"mHjaelp", "&Hjælp", {{"aInfoRundbordet", "Hjælp til Rundbordet"}, {"aSkakskolen"}, {nullptr},
                               {"hjemmesideUrl"}, {"aOmRundbordet"}}},
    };
    for (const TMenu& m : menuer) {
        QMenu* menu = linje->addMenu(QString::fromUtf8(m.titel));
        menu->setObjectName(QString::fromLatin1(m.navn));
        for (const TPunkt& p : m.punkter) {
            if (!p.handling) {
                menu->addSeparator();
                continue;
            }
            QAction* kilde = handling(QString::fromLatin1(p.handling));
            if (!kilde)
                continue;
            if (!p.tekst) {
                menu->addAction(kilde);
                continue;
            }
            auto* punkt = new QAction(QString::fromUtf8(p.tekst), menu);
            punkt->setObjectName(u'm' + kilde->objectName().mid(1));
            punkt->setStatusTip(kilde->statusTip());
            punkt->setIcon(kilde->icon());
            // The shortcut stays on the button's action; the menu shows it.
            if (!kilde->shortcut().isEmpty())
                punkt->setText(punkt->text() + u'\t' + kilde->shortcut().toString(QKeySequence::NativeText));
            connect(punkt, &QAction::triggered, kilde, &QAction::trigger);
            const auto foelg = [punkt, kilde] {
                punkt->setEnabled(kilde->isEnabled());
                punkt->setVisible(kilde->isVisible());
            };
            connect(kilde, &QAction::changed, punkt, foelg);
            foelg();
            menu->addAction(punkt);
        }
    }

    connect(handling(QStringLiteral("aAfslut")), &QAction::triggered, this, &QWidget::close);
    connect(handling(QStringLiteral("aOmRundbordet")), &QAction::triggered, this, [] {
        if (AboutBox)
            AboutBox->exec();
    });
    connect(handling(QStringLiteral("aSkakskolen")), &QAction::triggered, this,
            [this] { InformationSkak(QString()); });
    QAction* panel = handling(QStringLiteral("aKommentarpanel"));
    panel->setCheckable(true);
    connect(panel, &QAction::triggered, this, [this](bool vis) {
        if (vis != LeftPanel->isVisibleTo(this))
            leftPanelKnap->click();
    });
    connect(handling(QStringLiteral("aKopierPGN")), &QAction::triggered, this, &Tmainform::aKopierPGNExecute);
}

void Tmainform::aKopierPGNExecute()
{
    QString tekst;
    if (!spilSomPgn(tekst, QStringLiteral("Der er ikke noget spil at kopiere.")))
        return;
    QApplication::clipboard()->setText(tekst);
    infoBar->showMessage(QStringLiteral("Spillet er kopieret som PGN."), 4000);
}

int Tmainform::menuHoejde() const
{
    // Asked before the window is laid out, when the bar has no height yet.
    return menuBar()->sizeHint().height();
}
