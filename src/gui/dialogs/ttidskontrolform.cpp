/*
 * Edits a copy of a time control through six fields filled from its felter(). OK does not accept
 * directly: ok gathers the fields back into a TFelter and asks TTidskontrol::fraFelter to build
 * the control into m_kontrol. If that fails, the reason goes into the error label and the dialog
 * stays open; otherwise the dialog is accepted and kontrol() returns the result. Annuller rejects
 * the dialog.
 */
#include "dialogs/ttidskontrolform.h"

#include "vinduer/vinduesramme.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Makes a line edit holding the starting text. The placeholder hint shows only while the field is
// empty.
QLineEdit* felt(const QString& navn, const QString& tekst, const QString& hint, QWidget* ejer)
{
    auto* e = new QLineEdit(tekst, ejer);
    e->setObjectName(navn);
    e->setPlaceholderText(hint);
    return e;
}

} // namespace

TTidskontrolForm::TTidskontrolForm(const TTidskontrol& k, QWidget* ejer)
    : QDialog(ejer)
    , m_kontrol(k)
{
    setObjectName(QStringLiteral("TTidskontrolForm"));
    setWindowTitle(QStringLiteral("Brugerdefineret tidskontrol"));
    platform::kunSystemmenu(this, true);
    platform::saetProgramskrift(this);

    const TTidskontrol::TFelter f = k.felter();
    tidEdit = felt(QStringLiteral("tidEdit"), f.tid, QStringLiteral("t:mm:ss"), this);
    tilaegEdit = felt(QStringLiteral("tilaegEdit"), f.tilaeg, QStringLiteral("sekunder"), this);
    forsinkelseBox = new QComboBox(this);
    forsinkelseBox->setObjectName(QStringLiteral("forsinkelseBox"));
    forsinkelseBox->addItems({QStringLiteral("Tillæg (Fischer)"), QStringLiteral("Forsinkelse (Bronstein)"),
                              QStringLiteral("Forsinkelse (enkel)")});
    // Each item's index stands for a TTidskontrol::TArt value, both here and in ok, so the three
    // items must stay in the same order as the enum.
    forsinkelseBox->setCurrentIndex(int(f.art));
    etapeTraekEdit = felt(QStringLiteral("etapeTraekEdit"), f.etapeTraek, QStringLiteral("ingen"), this);
    etapeTidEdit = felt(QStringLiteral("etapeTidEdit"), f.etapeTid, QStringLiteral("t:mm:ss"), this);
    tidSortEdit = felt(QStringLiteral("tidSortEdit"), f.tidSort, QStringLiteral("som hvid"), this);
    fejlLabel = new QLabel(this);
    fejlLabel->setObjectName(QStringLiteral("fejlLabel"));
    fejlLabel->setWordWrap(true);
    QPalette p = fejlLabel->palette();
    p.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
    fejlLabel->setPalette(p);

    auto* knapper = new QDialogButtonBox(this);
    okKnap = knapper->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    okKnap->setObjectName(QStringLiteral("okKnap"));
    okKnap->setDefault(true);
    annullerKnap = knapper->addButton(QStringLiteral("Annuller"), QDialogButtonBox::RejectRole);
    annullerKnap->setObjectName(QStringLiteral("annullerKnap"));

    auto* g = new QGridLayout(this);
    int r = 0;
    // Adds one labelled row at r and then moves r on. The label is the field's buddy, so its &
    // letter moves focus to the field. The optional third column holds the unit.
    const auto raekke = [&](const QString& tekst, QWidget* w, const QString& efter = QString()) {
        auto* l = new QLabel(tekst, this);
        l->setBuddy(w);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        if (!efter.isEmpty())
            g->addWidget(new QLabel(efter, this), r, 2);
        ++r;
    };
    raekke(QStringLiteral("&Betænkningstid:"), tidEdit, QStringLiteral("t:mm:ss"));
    raekke(QStringLiteral("&Pr. træk:"), tilaegEdit, QStringLiteral("sek."));
    raekke(QStringLiteral("&Slags:"), forsinkelseBox);
    raekke(QStringLiteral("&Næste etape efter:"), etapeTraekEdit, QStringLiteral("træk"));
    raekke(QStringLiteral("&Etapen giver:"), etapeTidEdit, QStringLiteral("t:mm:ss"));
    raekke(QStringLiteral("S&orts tid (handicap):"), tidSortEdit, QStringLiteral("t:mm:ss"));
    // The error label spans all three columns, below the rows and above the buttons.
    g->addWidget(fejlLabel, r++, 0, 1, 3);
    g->addWidget(knapper, r, 0, 1, 3);
    g->setColumnStretch(1, 1);
    setMinimumWidth(380);

    // The accepted signal goes to ok rather than to accept, so OK closes the dialog only when
    // fraFelter takes the fields.
    connect(knapper, &QDialogButtonBox::accepted, this, &TTidskontrolForm::ok);
    connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TTidskontrolForm::ok()
{
    TTidskontrol::TFelter f;
    f.tid = tidEdit->text();
    f.tilaeg = tilaegEdit->text();
    f.art = TTidskontrol::TArt(forsinkelseBox->currentIndex());
    f.etapeTraek = etapeTraekEdit->text();
    f.etapeTid = etapeTidEdit->text();
    f.tidSort = tidSortEdit->text();
    QString grund;
    // The reason that fraFelter writes is shown unchanged, and pressing OK again checks every
    // field anew.
    if (!TTidskontrol::fraFelter(f, m_kontrol, &grund)) {
        fejlLabel->setText(grund);
        return;
    }
    accept();
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_ttidskontrolform.cpp"
