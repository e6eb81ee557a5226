/*
 * Builds the modal promotion-piece dialog that both sides share. The base class takes an object
 * name and a table of four choices, makes one list row per choice, and remembers each row's image
 * index. Clicking or activating a row turns that index into a piece letter in bType and closes the
 * dialog with OK. The two subclasses differ only in the table they pass, and saetBilleder puts
 * icons on the rows once an image set is known.
 */
#include "dialogs/tforvandlingsform.h"

#include "vinduer/beskeder.h"
#include "vinduer/tbilledliste.h"
#include "vinduer/tlistevisning.h"
#include "vinduer/vinduesramme.h"

#include <QVBoxLayout>

Thvidform* hvidform = nullptr;
Tsortform* sortform = nullptr;

namespace {
const TForvandlingsform::TValg hvidValg[4] = {
    {1, "Hvid dronning"}, {5, "Hvid tårn"}, {3, "Hvid løber"}, {4, "Hvid springer"}};
const TForvandlingsform::TValg sortValg[4] = {
    {7, "Sort dronning"}, {11, "Sort Tårn"}, {9, "Sort løber"}, {10, "Sort springer"}};
} // namespace

TForvandlingsform::TForvandlingsform(const QString& navn, const TValg (&valg)[4], QWidget* ejer)
    : QDialog(ejer)
    , bType(u' ')
{
    setObjectName(navn);
    setWindowTitle(QStringLiteral("Vælg forvandlingsbrik"));
    platform::kunSystemmenu(this, true);
    platform::saetProgramskrift(this);
    setModal(true);

    InsertBrikList = new TListeVisning(QStringLiteral("InsertBrikList"),
                                       {{QStringLiteral("   "), 30}, {QStringLiteral("Valgmuligheder"), 120}}, this);
    InsertBrikList->saetGitterlinjer(true);
    InsertBrikList->setIconSize(QSize(25, 25));
    for (int i = 0; i < 4; ++i) {
        // Row i keeps the image index of choice i, so the click handler can look up a row by its
        // position.
        m_billeder[i] = valg[i].billede;
        auto* r = new QTreeWidgetItem(InsertBrikList);
        r->setText(1, QString::fromUtf8(valg[i].tekst));
    }
    // A click on the empty area below the rows selects nothing and is ignored.
    connect(InsertBrikList, &QTreeWidget::itemClicked, this, &TForvandlingsform::InsertBrikListClick);
    // Activation covers the keyboard and double clicks, not only single clicks.
    connect(InsertBrikList, &QTreeWidget::itemActivated, this, &TForvandlingsform::InsertBrikListClick);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(InsertBrikList);
    setFixedSize(170, 144);
}

void TForvandlingsform::InsertBrikListClick()
{
    QTreeWidgetItem* r = InsertBrikList->currentItem();
    // With no current row, or a current row that has been deselected, the dialog stays open.
    if (!r || !r->isSelected())
        return;
    // Image index modulo 6 gives the letter for both sides: white 1, 5, 3, 4 and black 7, 11, 9,
    // 10 both give 1, 5, 3, 4, that is D, T, L, S.
    switch (m_billeder[InsertBrikList->indexOfTopLevelItem(r)] % 6) {
    case 1: bType = u'D'; break;
    case 3: bType = u'L'; break;
    case 4: bType = u'S'; break;
    case 5: bType = u'T'; break;
    // Any other remainder leaves bType unchanged and the dialog open.
    default: return;
    }
    done(platform::mrOk);
}

void TForvandlingsform::reject()
{
    // Escape or the close button gives the platform cancel result; bType keeps its last value.
    done(platform::mrCancel);
}

void TForvandlingsform::saetBilleder(const TBilledliste* liste)
{
    // A null image list clears the icons; the loop never goes past four rows or the rows that
    // exist.
    for (int i = 0; i < 4 && i < InsertBrikList->topLevelItemCount(); ++i)
        InsertBrikList->topLevelItem(i)->setIcon(0, liste ? liste->ikon(m_billeder[i]) : QIcon());
}

Thvidform::Thvidform(QWidget* ejer)
    : TForvandlingsform(QStringLiteral("hvidform"), hvidValg, ejer)
{
}

Tsortform::Tsortform(QWidget* ejer)
    : TForvandlingsform(QStringLiteral("sortform"), sortValg, ejer)
{
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tforvandlingsform.cpp"
