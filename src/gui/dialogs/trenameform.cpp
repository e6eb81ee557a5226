/*
 * A modal dialog for typing a new file name and extension; it closes through its buttons or
 * through Return, Enter and Escape. Every close ends in done, which first writes the dialog's top,
 * left and width to rename.txt in the option folder. The first showing reads these back, so the
 * dialog reopens where it was left.
 */
#include "dialogs/trenameform.h"

#include "vinduer/beskeder.h"
#include "platform/mapper.h"
#include "platform/tindstillinger.h"
#include "vinduer/vinduesramme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Trenameform* renameform = nullptr;

Trenameform::Trenameform(QWidget* ejer)
    : QDialog(ejer)
{
    setObjectName(QStringLiteral("renameform"));
    setWindowTitle(QStringLiteral("Omdøb fil"));
    platform::kunSystemmenu(this, false);
    platform::saetProgramskrift(this);
    setModal(true);

    filnavnEdit = new QLineEdit(this);
    filnavnEdit->setObjectName(QStringLiteral("filnavnEdit"));
    extEdit = new QLineEdit(this);
    extEdit->setObjectName(QStringLiteral("extEdit"));
    extEdit->setFixedWidth(50);
    annullerKnap = new QPushButton(QStringLiteral("Annuller"), this);
    annullerKnap->setObjectName(QStringLiteral("annullerKnap"));
    omdoebKnap = new QPushButton(QStringLiteral("Omdøb"), this);
    omdoebKnap->setObjectName(QStringLiteral("omdoebKnap"));
    connect(annullerKnap, &QPushButton::clicked, this, [this] { done(platform::mrCancel); });
    connect(omdoebKnap, &QPushButton::clicked, this, [this] { done(platform::mrOk); });

    auto* g = new QGridLayout(this);
    g->setContentsMargins(8, 6, 8, 6);
    g->addWidget(new QLabel(QStringLiteral("Filnavn"), this), 0, 0);
    g->addWidget(filnavnEdit, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Efternavn"), this), 0, 2);
    g->addWidget(extEdit, 0, 3);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(annullerKnap);
    knapper->addWidget(omdoebKnap);
    g->addLayout(knapper, 1, 0, 1, 4);
    g->setColumnStretch(1, 1);

    // The height is fixed at the client height. The width may grow beyond the minimum and starts
    // at 380.
    const QSize min = platform::klientstoerrelse(327, 112);
    setMinimumWidth(min.width());
    setFixedHeight(min.height());
    resize(380, min.height());

    optfil = platform::optDir() + QStringLiteral("rename.txt");
    opstart = true;
}

void Trenameform::showEvent(QShowEvent* e)
{
    // The place is read before the base class shows the window, so the dialog appears in its
    // stored place straight away.
    if (opstart) {
        hentRenameOpt();
        opstart = false;
    }
    QDialog::showEvent(e);
}

void Trenameform::hentRenameOpt()
{
    TIndstillinger opt(optfil);
    const QWidget* hoved = parentWidget() ? parentWidget()->window() : nullptr;
    // Without stored values, the dialog sits 200 pixels right of and below the main window's
    // corner, or at 200, 200 if it has no parent.
    const int standardTop = hoved ? hoved->y() + 200 : 200;
    const int standardVenstre = hoved ? hoved->x() + 200 : 200;
    // The values are read in the order gemRenameOpt writes them: top, left, width.
    const int top = opt.tal(standardTop);
    const int venstre = opt.tal(standardVenstre);
    const int bredde = opt.tal(width());
    // A stored width below the minimum is raised to the minimum.
    resize(qMax(minimumWidth(), bredde), height());
    move(venstre, top);
}

void Trenameform::gemRenameOpt()
{
    platform::skrivLinjerEllerVis(optfil, {QString::number(y()), QString::number(x()), QString::number(width())});
}

void Trenameform::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        done(platform::mrOk);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        done(platform::mrCancel);
        return;
    }
    QDialog::keyPressEvent(e);
}

void Trenameform::done(int r)
{
    gemRenameOpt();
    // Every close saves the place first. A plain rejection is passed on as mrCancel, so callers
    // only need to compare the result against mrOk and mrCancel.
    QDialog::done(r == QDialog::Rejected ? platform::mrCancel : r);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_trenameform.cpp"
