/*
 * Builds the two modal dialogs for choosing the piece a pawn turns into, one per colour. Both use
 * TForvandlingsform, which lists four rows with a text each and keeps each row's image index; the
 * icons appear only when saetBilleder is given an image list. hvidform and sortform start null.
 */
#include "dialogs/tforvandlingsform.h"

#include "platform/tbilledliste.h"
#include "platform/tlistevisning.h"
#include "platform/vinduesramme.h"

#include <QVBoxLayout>

Thvidform* hvidform = nullptr;
Tsortform* sortform = nullptr;

namespace {
// Each choice pairs an index in the piece image list with its row text; both colours list queen,
// rook, bishop and knight in that order.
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
        m_billeder[i] = valg[i].billede;
        auto* r = new QTreeWidgetItem(InsertBrikList);
        // Column 0 holds only the icon, and the text goes in column 1.
        r->setText(1, QString::fromUtf8(valg[i].tekst));
    }
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(InsertBrikList);
    setFixedSize(170, 144);
}

void TForvandlingsform::saetBilleder(const TBilledliste* liste)
{
    // Stops at the rows that exist; a null list clears the icons.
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
