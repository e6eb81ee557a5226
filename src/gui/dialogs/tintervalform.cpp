/*
 * Lets the user set the autoplay interval as minutes and seconds, each typed into a two-digit edit
 * paired with a TOpNed stepper. The constructor builds the grid and hands the starting interval to
 * FormCreate, which splits it between the two steppers. Any typing or stepping enables the set
 * button. valKnapClick clamps the values and carries extra seconds into minutes, writes the result
 * back to the edits and emits intervalValgt in milliseconds. It then disables the button until the
 * next change.
 */
#include "dialogs/tintervalform.h"

#include "vinduer/taktionsknap.h"
#include "vinduer/topned.h"
#include "vinduer/vinduesramme.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TintervalForm* intervalForm = nullptr;

namespace {
// Builds one number field of at most two characters. The validator lets through only zero to two
// digits, so the field can be empty, and valKnapClick treats an empty field as 0.
QLineEdit* tal(const QString& navn, QWidget* ejer)
{
    auto* e = new QLineEdit(ejer);
    e->setObjectName(navn);
    e->setMaxLength(2);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), e));
    e->setFixedWidth(36);
    return e;
}
} // namespace

TintervalForm::TintervalForm(QWidget* ejer, int intervalMs)
    : QDialog(ejer)
{
    setObjectName(QStringLiteral("intervalForm"));
    setWindowTitle(QStringLiteral("Autospil"));
    platform::kunSystemmenu(this, true);
    platform::saetProgramskrift(this);
    setModal(false);

    infoLabel = new QLabel(QStringLiteral("Bestem tid mellem hvert træk, når der spilles autospil:"), this);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    infoLabel->setWordWrap(true);
    minEdit = tal(QStringLiteral("minEdit"), this);
    saetHint(minEdit, QStringLiteral("Fra 0 til 10 minutter"));
    // minUDClick turns a position of 11 into 0, as sekUDClick does with 60, so stepping up past
    // the last allowed value wraps round.
    minUD = new TOpNed(QStringLiteral("minUD"), minEdit, 0, 11, this);
    sekEdit = tal(QStringLiteral("sekEdit"), this);
    saetHint(sekEdit, QStringLiteral("Fra 0 til 59 sekunder"));
    sekUD = new TOpNed(QStringLiteral("sekUD"), sekEdit, 0, 60, this);
    valKnap = new QPushButton(QStringLiteral("Sæt værdien"), this);
    valKnap->setObjectName(QStringLiteral("valKnap"));
    saetHint(valKnap, QStringLiteral("Gennemfør valgte interval"));
    valKnap->setEnabled(false);

    auto* g = new QGridLayout(this);
    g->addWidget(infoLabel, 0, 0, 1, 4);
    g->addWidget(minEdit, 1, 0);
    g->addWidget(minUD, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Minutter"), this), 1, 2);
    g->addWidget(sekEdit, 2, 0);
    g->addWidget(sekUD, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Sekunder"), this), 2, 2);
    g->addWidget(valKnap, 3, 0, 1, 4, Qt::AlignRight);
    g->setColumnStretch(3, 1);
    setFixedSize(260, 150);

    connect(minEdit, &QLineEdit::textChanged, this, [this] { valKnap->setEnabled(true); });
    connect(sekEdit, &QLineEdit::textChanged, this, [this] { valKnap->setEnabled(true); });
    connect(minUD, &TOpNed::klikket, this, &TintervalForm::minUDClick);
    connect(sekUD, &TOpNed::klikket, this, &TintervalForm::sekUDClick);
    connect(valKnap, &QPushButton::clicked, this, &TintervalForm::valKnapClick);
    FormCreate(intervalMs);
}

void TintervalForm::FormCreate(int intervalMs)
{
    // Only whole seconds are kept: 125000 ms gives s = 125, which is 2 minutes and 5 seconds, and
    // any remainder under a second is dropped.
    const int s = intervalMs / 1000;
    minUD->setPosition(s / 60);
    sekUD->setPosition(s % 60);
    startOp = true;
}

void TintervalForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The button is turned off again only on the first showing, so it starts disabled whatever
    // setting the starting positions did to the edits.
    if (startOp) {
        startOp = false;
        valKnap->setEnabled(false);
    }
}

void TintervalForm::minUDClick()
{
    // Stepping up past the top wraps to 0; stepping down stops at 0.
    if (minUD->Position() == 11)
        minUD->setPosition(0);
    valKnap->setEnabled(true);
}

void TintervalForm::sekUDClick()
{
    if (sekUD->Position() == 60)
        sekUD->setPosition(0);
    valKnap->setEnabled(true);
}

void TintervalForm::valKnapClick()
{
    // An empty edit is first set to 0 through its stepper, before the text is read as a number.
    if (minEdit->text().isEmpty())
        minUD->setPosition(0);
    if (sekEdit->text().isEmpty())
        sekUD->setPosition(0);

    const int minutter = minEdit->text().toInt();
    if (minutter > 10)
        minUD->setPosition(10);
    else if (minutter < 0)
        minUD->setPosition(0);
    else
        minUD->setPosition(minutter);

    const int sekunder = sekEdit->text().toInt();
    // Seconds of a minute or more carry over: 3 and 75 become 4 minutes 15 seconds, which is
    // 255000 ms.
    if (sekunder >= 60) {
        sekUD->setPosition(sekunder - 60);
        minUD->setPosition(minUD->Position() + 1);
    } else if (sekunder < 0) {
        sekUD->setPosition(0);
    } else {
        sekUD->setPosition(sekunder);
    }

    int total = minUD->Position() * 60 + sekUD->Position();
    // A zero interval is raised to one second, so intervalValgt never receives 0 ms.
    if (total == 0) {
        sekUD->setPosition(1);
        total = 1;
    }
    // The edits are rewritten from the steppers, so they show the values that were actually used.
    minEdit->setText(QString::number(minUD->Position()));
    sekEdit->setText(QString::number(sekUD->Position()));
    emit intervalValgt(total * 1000);
    // The button stays off until the next edit or step.
    valKnap->setEnabled(false);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tintervalform.cpp"
