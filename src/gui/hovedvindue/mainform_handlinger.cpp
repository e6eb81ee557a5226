// The main window's actions: captions, hints, shortcuts and images in one
// table, and the one place that decides which of them are enabled.

#include "hovedvindue/mainform.h"

#include "braetvisning/tmuselement.h"
#include "vinduer/tbilledliste.h"
#include "vinduer/tlistevisning.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace {

// One row of the action table: the object name that handling() looks the action up by, the
// caption, one hint used as both tooltip and status tip, the shortcuts and an icon index.
struct THandlingsdata
{
    // Read with fromLatin1, so it must stay ASCII. Every lookup is by this exact string, and
    // saet() in opdaterHandlinger silently skips a name it cannot find, so a misspelling anywhere
    // only leaves an action untouched.
    const char* navn;
    const char* tekst;
    const char* hint;
    // Parsed by QKeySequence from its portable text form; an empty string gives the action no
    // shortcut. "Ctrl+Y;Ctrl+Shift+Z" gives two sequences, and the first is the one Qt shows as
    // primary.
    const char* genveje;  // separated by ';'
    int billede;          // index in knapliste, -1 for none
};

// Rows are created in this order, and m_handlinger keeps it. Captions and hints are UTF-8 and may
// hold Danish letters. An empty caption (aFirst, aLast, aGemNotation and others) makes knapTil
// give the bound button a narrow fixed width.
const THandlingsdata handlingstabel[] = {
    {"aGemKommentarer", "Gem kommentarer", "Gem kommentarerne: Ctrl+S", "Ctrl+S", 10},
    {"aNoteFokus", "Indfør kommentar", "Sæt fokus på kommentar-feltet", "Ctrl+K;Ins", -1},
    {"aInsertUdraabstegn", "!", "Indsæt udråbstegn", "", -1},
    {"aInsertSpmTegn", "?", "Indsæt spørgsmålstegn", "", -1},
    {"aGemSpil", "Gem spil", "Indfør data og tryk Gem spil: Ctrl+G", "Ctrl+G", 10},
    {"aHentSpil", "Hent spil", "Hent spil fra skakfil: Ctrl+H", "Ctrl+H", 11},
    {"aReload", "Genindlæs sidste spil", "Genindlæs sidste spil fra fil", "", 18},
    {"aSetOpgivet", "Opgivet", "Sæt opgivet", "", -1},
    {"aSetRemis", "Remis", "Sæt remis", "", -1},
    {"aSetAnnuller", "Annuller", "Annuller opgivet eller remis", "", -1},
    {"aNytSpilHvid", "Nyt spil", "Nyt spil fra hvids synsvinkel", "", 12},
    {"aNytSpilSort", "Nyt spil", "Nyt spil fra sorts synsvinkel", "", 12},
    {"aFirst", "", "Gå til startopstilling", "", 0},
    {"aBack", "Tilbage", "Gå et træk tilbage", "", 3},
    {"aNext", "Frem", "Gå et træk frem", "", 4},
    {"aLast", "", "Gå til slutopstilling", "", 1},
    {"aVendSpil", "Vend", "Vend spillet", "", 5},
    {"aAutoSpil", "Autospil", "Gennemspil spillet automatisk", "", 13},
    {"aAutoSpilStop", "Stop", "Stop autospil", "", 14},
    {"aAktiver", "Aktiver spil", "Aktiver mulighed for at flytte brikkerne", "", 16},
    {"aInaktiver", "Inaktiver spil", "Inaktiver mulighed for at flytte brikkerne", "", 17},
    {"aOpstilHvid", "Hvid: Tomt bræt", "Til opstilling af brikker set fra hvids synsvinkel", "", -1},
    {"aOpstilSort", "Sort: Tomt bræt", "Til opstilling af brikker set fra sorts synsvinkel", "", -1},
    {"aSpilSkak", "Spil skak", "Afslut opstilling og udfør træk", "", -1},
    {"aRedigerOpstilling", "Rediger", "Rediger opstilling", "", -1},
    {"aGemOpstilling", "Gem opstilling", "Gem opstilling: Ctrl+Alt+G", "Ctrl+Alt+G", 10},
    {"aHentOpstilling", "Hent opstilling", "Hent opstilling fra fil: Ctrl+Alt+H", "Ctrl+Alt+H", 11},
    {"aGemNotation", "", "Gem filen efter redigering", "", 23},
    {"aGem", "Gem", "Gem åbningsbogen", "Ctrl+B", 10},
    {"aGetMoveForslag", "", "Trækforslag fra åbningsbogen", "", 8},
    {"aInsertInBook", "", "Indfør i åbningsbogen", "", 9},
    {"aInsert", "Indfør", "Indfør og gem åbningen", "", 9},
    {"aInfoRundbordet", "Information", "Information: Rundbordet", "F1", 6},
    {"aEksporterPGN", "Eksportér spil som PGN ...", "Gem spillet som PGN-fil til andre skakprogrammer", "", -1},
    {"aImporterPGN", "Importér spil fra PGN ...", "Hent et spil fra en PGN-fil", "", -1},
    {"aKopierFEN", "Kopiér stilling som FEN", "Kopiér stillingen som FEN til udklipsholderen", "", -1},
    {"aIndsaetFEN", "Indsæt stilling fra FEN", "Stil stillingen op fra en FEN i udklipsholderen", "", -1},
    {"aIndsaetPGN", "Indsæt spil fra udklipsholder", "Hent et PGN-spil fra udklipsholderen: Ctrl+Shift+V",
     "Ctrl+Shift+V", -1},
    {"aEksporterValgte", "Eksportér valgte som PGN ...", "Gem de valgte spil i én PGN-fil til andre skakprogrammer",
     "", -1},
    {"aAnalyse", "Analyse", "Lad skakmotoren vurdere stillingen: F2", "F2", -1},
    {"aSpilModComputer", "Spil mod computeren", "Spil mod skakmotoren fra stillingen på brættet", "", -1},
    {"aAnalyserSpil", "Analysér hele spillet", "Lad skakmotoren finde fejltrækkene i hele spillet", "", -1},
    {"aForfremVariant", "Gør til hovedvariant", "Gør varianten til spillets hovedlinje: Ctrl+Shift+Op", "Ctrl+Shift+Up",
     -1},
    {"aVariantOp", "Flyt variant op", "Flyt varianten en plads op blandt linjerne: Ctrl+Op", "Ctrl+Up", -1},
    {"aSletVariant", "Slet variant", "Slet varianten fra det træk, hvor den begynder: Shift+Delete", "Shift+Del", -1},
    {"aSletResten", "Slet resten fra her", "Slet alle træk efter det viste træk: Ctrl+Delete", "Ctrl+Del", -1},
    {"aForkommentar", "Kommentar før varianten ...", "Skriv en kommentar før variantens første træk", "", -1},
    {"aFortryd", "Fortryd", "Fortryd den sidste ændring af spillet: Ctrl+Z", "Ctrl+Z", -1},
    {"aGentagHandling", "Gentag", "Gentag det fortrudte: Ctrl+Y", "Ctrl+Y;Ctrl+Shift+Z", -1},
    {"hjemmesideUrl", "", "Besøg hjemmesiden", "", 22},
    {"aFuldSkaerm", "Fuld skærm", "Skift mellem fuld skærm og vindue: F11", "F11", -1},
    {"aDiagramMaerke", "Diagram efter trækket", "Vis et diagram efter trækket, når spillet udskrives ($220)", "", -1},
    {"aGemDiagram", "Gem diagram ...", "Gem stillingen som billede (PNG) eller tegning (SVG)", "", -1},
    {"aKopierDiagram", "Kopiér diagram", "Kopiér stillingen som billede til udklipsholderen", "", -1},
    {"aUdskrivSpil", "Udskriv spil ...", "Udskriv spillet med kommentarer og diagrammer: Ctrl+P", "Ctrl+P", -1},
    {"aGemPdf", "Gem som PDF ...", "Gem spillet som PDF-fil til udskrift", "", -1},
    {"aUdskrivNotationsblanket", "Udskriv notationsblanket ...", "Udskriv en notationsblanket til klubbens partier", "",
     -1},
    {"aStartUr", "Start ur", "Start skakuret for siden i trækket", "", -1},
    {"aPauseUr", "Pause", "Stop eller fortsæt skakuret: P på brættet", "", -1},
    {"aKopierPGN", "Kopiér spil som PGN", "Kopiér spillet som PGN til udklipsholderen", "", -1},
    {"aKommentarpanel", "Kommentarpanel", "Vis eller skjul kommentarpanelet til venstre", "", -1},
    {"aSkakskolen", "Skakskolen", "Skakskolen: reglerne og lektioner for begyndere", "", -1},
    {"aOmRundbordet", "Om Rundbordet", "Programmets navn, udgave og ophav", "", -1},
    {"aAfslut", "Afslut", "Luk Rundbordet: Ctrl+Q", "Ctrl+Q", -1},
    {"aOpdaterDatabase", "Opdater database", "Find spil der er tilføjet, ændret eller slettet uden for programmet", "",
     -1},
};

} // namespace

const char* const Tmainform::hjemmesideAdresse = "https://rundbordet.dk";
const char* const Tmainform::hjemmesideNavn = "rundbordet.dk";

// Builds one QAction per table row, owned by the window. This must run before anything calls
// handling(), including knapTil and the layout builders. It also needs knapliste to exist, because
// the icons come from it.
void Tmainform::opretHandlinger()
{
    for (const THandlingsdata& d : handlingstabel) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(d.navn));
        a->setText(QString::fromUtf8(d.tekst));
        const QString hint = QString::fromUtf8(d.hint);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        // Empty pieces are skipped, so "" gives an empty list and a trailing ';' is harmless.
        QList<QKeySequence> genveje;
        for (const QString& g : QString::fromLatin1(d.genveje).split(u';', Qt::SkipEmptyParts))
            genveje.append(QKeySequence(g));
        a->setShortcuts(genveje);
        // The shortcut fires wherever the focus is inside this window, not only when a button
        // bound to the action has focus.
        a->setShortcutContext(Qt::WindowShortcut);
        if (d.billede >= 0)
            a->setIcon(knapliste->ikon(d.billede));
        // Adding the action to the window lets its shortcut work even though many of these actions
        // sit in no menu or toolbar.
        addAction(a);
        m_handlinger.append(a);
    }
    // The home page row has an empty caption in the table, so its caption is set here after the
    // loop. The row must exist, because the result is used without a check.
    handling(QStringLiteral("hjemmesideUrl"))->setText(QString::fromLatin1(hjemmesideNavn));
}

// A linear search over every action created; the first match wins. Returns nullptr for a name not
// in the table.
QAction* Tmainform::handling(const QString& navn) const
{
    for (QAction* a : m_handlinger)
        if (a->objectName() == navn)
            return a;
    return nullptr;
}

// Recomputes the enabled state of the listed actions from the current state. auto_ means autoplay
// is running, fri means it is not, and spil additionally requires that the board is not in setup
// mode. During autoplay only the stop action and the few checks that ignore fri stay on.
void Tmainform::opdaterHandlinger()
{
    const bool auto_ = autoPlayTimer->isActive();
    const bool fri = !auto_;
    // This local shadows the member of the same name, so the game object is reached as this->spil
    // below.
    const bool spil = !opstilling && fri;
    // Looks the action up by name each time; an unknown name is ignored rather than dereferenced.
    const auto saet = [this](const char* navn, bool til) {
        if (QAction* a = handling(QLatin1String(navn)))
            a->setEnabled(til);
    };

    // Enabled only while the comment editor holds unstored edits.
    saet("aGemKommentarer", kommentarMemo->document()->isModified() && fri);
    saet("aNoteFokus", fri);
    saet("aInsertUdraabstegn", fri);
    saet("aInsertSpmTegn", fri);

    saet("aGemSpil", spil);
    saet("aHentSpil", fri);
    // Reloading needs a remembered file name; a game never saved or loaded has none.
    saet("aReload", fri && !skakFilnavn.isEmpty());

    saet("aSetOpgivet", spil);
    {
        const TKnude* k = this->spil->aktuel();
        // A diagram mark needs a real half-move. The root is the start position, and a node
        // carrying a result is excluded.
        saet("aDiagramMaerke", spil && k && k != this->spil->rod() && !k->resultat);
    }
    saet("aSetRemis", spil);
    saet("aSetAnnuller", spil);

    saet("aNytSpilHvid", fri);
    saet("aNytSpilSort", fri);
    for (const char* navn : {"aFirst", "aBack", "aNext", "aLast", "aVendSpil"})
        saet(navn, spil);
    // Autoplay also depends on the board saying there is something to play through.
    saet("aAutoSpil", fri && skak->autoSpilMuligt());
    saet("aAutoSpilStop", auto_);
    // With autoplay off exactly one of aAktiver and aInaktiver is enabled, chosen by SpilLoaded();
    // during autoplay both are off.
    saet("aAktiver", fri && skak->SpilLoaded());
    saet("aInaktiver", fri && !skak->SpilLoaded());

    saet("aOpstilHvid", fri);
    saet("aOpstilSort", fri);
    // Finishing a setup is only offered while in setup mode, the one action here that requires
    // opstilling.
    saet("aSpilSkak", opstilling && fri);
    // Editing a setup needs a game that began from a set-up position.
    saet("aRedigerOpstilling", spil && opstillingAktiv);
    saet("aGemOpstilling", fri);
    saet("aHentOpstilling", spil);

    // Depends only on whether the notation memo is editable, so it stays on during autoplay and
    // setup.
    saet("aGemNotation", !Memo->isReadOnly());

    saet("aEksporterPGN", spil);
    saet("aImporterPGN", fri);
    saet("aKopierFEN", fri);
    saet("aIndsaetFEN", fri);
    // Depends only on the selection in the game list.
    saet("aEksporterValgte", !spilListe->selectedItems().isEmpty());
    saet("aAnalyserSpil", fri && !opstilling && skak->erDerFlyttetBrikker());
    saet("aSpilModComputer", fri && !opstilling);

    // The lines of the game, and undo.
    const TKnude* vist = this->spil->aktuel();
    // The root has no parent and never counts as inside a variant; otherwise the node is in one
    // when variantStart() returns a node.
    const bool iVariant = vist->forelder && const_cast<TKnude*>(vist)->variantStart();
    saet("aForfremVariant", spil && iVariant);
    saet("aVariantOp", spil && iVariant);
    saet("aSletVariant", spil && iVariant);
    // Deleting the rest needs at least one continuation after the half-move shown.
    saet("aSletResten", spil && !vist->fortsaettelser.empty());
    // A comment before a variant is offered only when the half-move shown is itself the first move
    // of its variant.
    saet("aForkommentar", spil && iVariant && const_cast<TKnude*>(vist)->variantStart() == vist);
    saet("aFortryd", spil && this->spil->kanFortryde());
    saet("aGentagHandling", spil && this->spil->kanGentage());

    // Saving the opening book is offered only when the book editor is the page in view. That is
    // hovedbogen page 1 ("Data") and dataBogen page 3 ("Åbningsbogen") in the tab order the layout
    // builds. The book text must also be modified and openListeNummer must not be 0.
    saet("aGem", moveMemo->document()->isModified() && openListeNummer != 0 && !opstilling && fri
                     && hovedbogen->currentIndex() == 1 && dataBogen->currentIndex() == 3);
    saet("aGetMoveForslag", spil);
    saet("aInsertInBook", spil);
    saet("aInsert", spil);
    saet("aKopierPGN", fri);
    // The check mark mirrors the left panel. isVisibleTo(this) reports the panel's own shown state
    // even while the window itself is hidden.
    if (QAction* panel = handling(QStringLiteral("aKommentarpanel")))
        panel->setChecked(LeftPanel->isVisibleTo(this));
}
