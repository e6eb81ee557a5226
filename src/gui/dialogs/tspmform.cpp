/*
 * Asks a question modally, showing an icon beside read-only text, with Nej and Ja buttons. spoerg
 * puts the given lines into the text, gives Ja the focus and runs exec. The result is mrOk for Ja,
 * and mrCancel for Nej, the close box or Escape, because reject routes to done with mrCancel.
 * spoergJa turns that result into a bool.
 */
#include "dialogs/tspmform.h"

#include "vinduer/beskeder.h"
#include "vinduer/vinduesramme.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TspmForm* spmForm = nullptr;

TspmForm::TspmForm(QWidget* ejer)
    : QDialog(ejer)
{
    setObjectName(QStringLiteral("spmForm"));
    setWindowTitle(QStringLiteral("Spørgsmål"));
    platform::kunSystemmenu(this, false);
    platform::saetProgramskrift(this);
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QIcon(QStringLiteral(":/knapper/knap35.svg")).pixmap(32, 32));
    Image1->setAttribute(Qt::WA_TranslucentBackground);

    // The text behaves like a label: it takes no focus, allows no selection and has a transparent
    // background. It still scrolls vertically when there are many lines.
    info = new QPlainTextEdit(this);
    info->setObjectName(QStringLiteral("info"));
    info->setReadOnly(true);
    info->setFocusPolicy(Qt::NoFocus);
    info->setFrameShape(QFrame::NoFrame);
    info->setTextInteractionFlags(Qt::NoTextInteraction);
    info->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    info->viewport()->setAutoFillBackground(false);
    info->setStyleSheet(QStringLiteral("QPlainTextEdit{background:transparent;}"));
    info->setPlainText(QStringLiteral("info"));

    okButton = new QPushButton(QStringLiteral("Ja"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    // Because Ja is the default button, Return answers Ja.
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Nej"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(okButton, &QPushButton::clicked, this, [this] { done(platform::mrOk); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(platform::mrCancel); });

    auto* venstre = new QVBoxLayout;
    // The icon column starts 14 pixels lower than the text, so the icon sits beside the first
    // lines.
    venstre->setContentsMargins(0, 24 - 10, 0, 0);
    venstre->addWidget(Image1, 0, Qt::AlignHCenter | Qt::AlignTop);
    venstre->addStretch();
    auto* kolonne = new QWidget(this);
    kolonne->setFixedWidth(52);
    kolonne->setLayout(venstre);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(kolonne);
    top->addWidget(info, 1);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(cancelButton);
    knapper->addWidget(okButton);

    auto* hele = new QVBoxLayout(this);
    hele->setContentsMargins(10, 10, 10, 10);
    hele->addLayout(top, 1);
    hele->addLayout(knapper);

    setMinimumSize(platform::klientstoerrelse(384, 188));
    resize(368, 149);
}

int TspmForm::spoerg(const QStringList& linjer)
{
    info->clear();
    // The lines are joined with newlines, so an empty entry gives a blank line. linjer splits the
    // text on newlines, which returns the same lines, empty ones included.
    info->setPlainText(linjer.join(u'\n'));
    okButton->setFocus();
    return exec();
}

bool TspmForm::spoergJa(const QStringList& linjer)
{
    return spoerg(linjer) == platform::mrOk;
}

QStringList TspmForm::linjer() const
{
    return info->toPlainText().split(u'\n');
}

void TspmForm::reject()
{
    // Closing by the close box or Escape is "Nej".
    done(platform::mrCancel);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tspmform.cpp"
