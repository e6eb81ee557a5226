// The game search and the position search: the window runs the plain search
// code and fills its lists in one pass.

#include "hovedvindue/mainform.h"

#include "dialogs/tgemhentform.h"
#include "main/spilsoegning.h"
#include "vinduer/beskeder.h"
#include "vinduer/tlistevisning.h"
#include "vinduer/tradiogruppe.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Replaces every row of the list with one row per result, in columns year, white, black, opening
// and winner. Updates stay off through the clear and the bulk insert, so the list repaints once.
// Row i stays result i, which the double-click handlers rely on when they index the file lists.
void fyldListe(TListeVisning* liste, const QList<spilsoegning::TRaekke>& raekker)
{
    liste->setUpdatesEnabled(false);
    liste->clear();
    QList<QTreeWidgetItem*> punkter;
    punkter.reserve(raekker.size());
    for (const spilsoegning::TRaekke& r : raekker)
        punkter.append(new QTreeWidgetItem(QStringList{r.aar, r.hvid, r.sort, r.aabning, r.vinder}));
    liste->addTopLevelItems(punkter);
    liste->setUpdatesEnabled(true);
}

// The hourglass for the length of a search.
struct TTimeglas
{
    // The override cursors stack, so the constructor's one set needs the destructor's one restore.
    // Because the restore is in the destructor, the wait cursor goes on every return from the
    // search handlers.
    TTimeglas() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TTimeglas() { QApplication::restoreOverrideCursor(); }
};

// For example, 3 gives "3 spil".
QString antalTekst(qsizetype n)
{
    return QString::number(n) + QStringLiteral(" spil");
}

} // namespace

// The event filter on the two search fields and the two result lists sends their events to this
// window's eventFilter before the widgets handle them.
void Tmainform::forbindSoegning()
{
    connect(findKnap, &QPushButton::clicked, this, &Tmainform::findKnapClick);
    connect(findKnapSpeciel, &QPushButton::clicked, this, &Tmainform::findKnapSpecielClick);
    connect(findOpsKnap, &QPushButton::clicked, this, &Tmainform::findOpsKnapClick);
    connect(spilListe, &QTreeWidget::itemDoubleClicked, this, &Tmainform::spilListeDblClick);
    connect(opsListe, &QTreeWidget::itemDoubleClicked, this, &Tmainform::opsListeDblClick);
    for (QWidget* w : {static_cast<QWidget*>(findEdit), static_cast<QWidget*>(findOpsEdit),
                       static_cast<QWidget*>(spilListe), static_cast<QWidget*>(opsListe)})
        w->installEventFilter(this);
}

void Tmainform::findKnapClick()
{
    TTimeglas timeglas;
    // The normal search first sets both radio groups to fixed entries, player choice 2 and result
    // 3, and then searches every .txt file under the game folder.
    spillerValg->setItemIndex(2);
    spillerResultat->setItemIndex(3);
    const auto r = spilsoegning::normalSoegning(spilsoegning::gennemgaa(m_mapper.skakspilMappe, QStringLiteral(".txt")),
                                                findEdit->text());
    // The file list is replaced together with the rows, so that row i always names file i.
    filnavneA = r.filer;
    fyldListe(spilListe, r.raekker);
    antalLabel->setText(antalTekst(r.raekker.size()));
    infoFelt->setText(r.info);
}

void Tmainform::findKnapSpecielClick()
{
    TTimeglas timeglas;
    // The side is read before the search and written back to the group after it.
    int side = spillerValg->itemIndex();
    const auto r = spilsoegning::praecisionsSoegning(
        spilsoegning::gennemgaa(m_mapper.skakspilMappe, QStringLiteral(".txt")), findEdit->text(), side,
        spillerResultat->itemIndex());
    spillerValg->setItemIndex(side);
    filnavneA = r.filer;
    fyldListe(spilListe, r.raekker);
    antalLabel->setText(antalTekst(r.raekker.size()));
    infoFelt->setText(r.info);
}

void Tmainform::spilListeDblClick()
{
    QTreeWidgetItem* r = spilListe->currentItem();
    // The index is -1 when there is no current item or it is not selected. The bounds check keeps
    // a row with no file from indexing past the file list.
    const int i = r && r->isSelected() ? spilListe->indexOfTopLevelItem(r) : -1;
    if (i < 0 || i >= filnavneA.size())
        return;
    const QString sti = filnavneA[i];
    // The question about the game in hand comes only after a row is known to be valid, so a click
    // on nothing asks nothing. A "no" leaves the game as it was.
    if (!maaSpilKasseres())
        return;
    if (!QFileInfo(sti).isFile()) {
        platform::visBesked(QStringLiteral("Filen blev ikke fundet."));
        return;
    }
    // The load dialog starts in the folder of the game just opened.
    gemhentform->saetMappe(QFileInfo(sti).absolutePath());
    hentSpilFil(sti, false);
}

void Tmainform::findOpsKnapClick()
{
    TTimeglas timeglas;
    // This search runs over the .rec files under the position folder and only updates the count
    // label, not the info field.
    const auto r = spilsoegning::opstillingsSoegning(
        spilsoegning::gennemgaa(m_mapper.skakOpstillingsMappe, QStringLiteral(".rec")), findOpsEdit->text());
    filnavneOpsA = r.filer;
    fyldListe(opsListe, r.raekker);
    findOpsLabel->setText(antalTekst(r.raekker.size()));
}

void Tmainform::opsListeDblClick()
{
    QTreeWidgetItem* r = opsListe->currentItem();
    const int i = r && r->isSelected() ? opsListe->indexOfTopLevelItem(r) : -1;
    if (i < 0 || i >= filnavneOpsA.size())
        return;
    const QString sti = filnavneOpsA[i];
    if (!maaSpilKasseres())
        return;
    if (!QFileInfo(sti).isFile()) {
        platform::visBesked(QStringLiteral("Filen blev ikke fundet."));
        return;
    }
    // A file in a sub-folder opens from its own folder, so every listed file opens.
    gemhentform->saetMappe(m_mapper.skakOpstillingsMappe);
    hentOpstillingFil(sti, false);
}
