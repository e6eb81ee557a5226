/*
 * Sets up a flat, single-selection, read-only tree widget as a column list and gives fixed-width
 * columns their widths. On every resize it splits the viewport width left over among the columns
 * declared with width 0. When grid lines are switched on, they are drawn over each row after the
 * base class has painted it.
 */
#include "vinduer/tlistevisning.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

TListeVisning::TListeVisning(const QString& navn, const QList<TKolonne>& kolonner, QWidget* ejer)
    : QTreeWidget(ejer)
    , m_kolonner(kolonner)
{
    setObjectName(navn);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QStringList overskrifter;
    for (const TKolonne& k : kolonner)
        overskrifter.append(k.overskrift);
    setHeaderLabels(overskrifter);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < kolonner.size(); ++i)
        setColumnWidth(i, kolonner[i].bredde > 0 ? kolonner[i].bredde : 60);
}

void TListeVisning::saetGitterlinjer(bool til)
{
    m_gitter = til;
    viewport()->update();
}

void TListeVisning::drawRow(QPainter* p, const QStyleOptionViewItem& valg, const QModelIndex& index) const
{
    QTreeWidget::drawRow(p, valg, index);
    if (!m_gitter)
        return;
    p->save();
    p->setPen(palette().color(QPalette::Midlight).darker(110));
    const QRect r = valg.rect;
    p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    // Starting at the negative scroll offset keeps the vertical lines on the section edges when
    // the list is scrolled horizontally.
    int x = -header()->offset();
    for (int i = 0; i < columnCount(); ++i) {
        x += header()->sectionSize(i);
        p->drawLine(x - 1, r.top(), x - 1, r.bottom());
    }
    p->restore();
}

void TListeVisning::resizeEvent(QResizeEvent* e)
{
    QTreeWidget::resizeEvent(e);
    fordelFriBredde();
}

void TListeVisning::fordelFriBredde()
{
    int fast = 0, antalFri = 0;
    for (const TKolonne& k : m_kolonner) {
        if (k.bredde > 0)
            fast += k.bredde;
        else
            ++antalFri;
    }
    if (antalFri == 0)
        return;
    // Each free column gets at least 40 pixels, and the last one takes the rounding remainder. For
    // example, a viewport of 300 with 100 fixed and three free columns gives 200 / 3 = 66, then
    // 66, then 68.
    const int fri = qMax(antalFri * 40, viewport()->width() - fast);
    int brugt = 0, n = 0;
    for (int i = 0; i < m_kolonner.size(); ++i) {
        if (m_kolonner[i].bredde > 0)
            continue;
        ++n;
        const int b = n == antalFri ? fri - brugt : fri / antalFri;
        setColumnWidth(i, b);
        brugt += b;
    }
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tlistevisning.cpp"
