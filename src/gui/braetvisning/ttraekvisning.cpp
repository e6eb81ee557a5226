/*
 * Shows the game's history as a list of rows taken from TSpil::listeraekker: a main-line row has a
 * move number and White's and Black's half-moves in three columns, while a side line is one row
 * spanning the columns, wrapped and painted part by part by TVariantDelegat. byg rebuilds every
 * row and fills m_plads, which maps each half-move's node to its row. opstilling lays out a side
 * line's parts for a given width and caches the result per row; that cache is emptied on a
 * rebuild, a resize, a font change and a column resize. Changes to the game arrive through
 * spilAendret: stepping only moves the highlight (fremhaev), while other changes rebuild. A left
 * click is turned into a node by knudeVed and sent out as knudeValgt.
 */
#include "braetvisning/ttraekvisning.h"

#include "board/traekdata.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Each level of a side line's nesting shifts its left edge by this much, and a wrapped line is
// shifted one step further.
constexpr int indrykning = 12;  // per level of nesting
constexpr int margen = 3;

// Side lines are painted here: laid out by the view, highlighted where the
// half-move shown is, in a colour a little softer than the main line's.
class TVariantDelegat : public QStyledItemDelegate
{
public:
    // The view is the delegate's QObject parent, so the delegate is deleted with the view.
    explicit TVariantDelegat(TTraekVisning* visning)
        : QStyledItemDelegate(visning)
        , m_visning(visning)
    {
    }

    // The node whose part gets the highlight; fremhaev sets it, and byg and ryd null it, because
    // the rows it pointed into are replaced.
    const TKnude* fremhaevet = nullptr;

    // Main-line rows keep the default size. A side line's height comes from its layout at the
    // header's width: with a 14-pixel font one line is 18 high, two are 33.
    QSize sizeHint(const QStyleOptionViewItem& valg, const QModelIndex& index) const override
    {
        const int r = index.row();
        if (index.parent().isValid() || r < 0 || r >= m_visning->raekker().size()
            || !m_visning->raekker()[r].erVariant())
            return QStyledItemDelegate::sizeHint(valg, index);
        // A side line spans the columns, not the whole viewport.
        const int bredde = m_visning->header()->length();
        return {bredde, m_visning->opstilling(r, bredde).hoejde};
    }

    // Each part of a side line is drawn in its rectangle from the layout, moved to the item's
    // corner, at 78% of the text colour unless it is the highlighted half-move.
    void paint(QPainter* p, const QStyleOptionViewItem& valg, const QModelIndex& index) const override
    {
        const int r = index.row();
        if (index.parent().isValid() || r < 0 || r >= m_visning->raekker().size()
            || !m_visning->raekker()[r].erVariant()) {
            QStyledItemDelegate::paint(p, valg, index);
            return;
        }
        const TListeraekke& raekke = m_visning->raekker()[r];
        const TTraekVisning::TOpstilling& o = m_visning->opstilling(r, m_visning->header()->length());
        const QPalette& pal = m_visning->palette();
        QColor tekst = pal.color(QPalette::Text);
        tekst.setAlphaF(0.78f);
        p->save();
        p->setFont(valg.font);
        // Both lists bound the loop, so a layout with fewer parts than the row never indexes past
        // its end.
        for (qsizetype i = 0; i < raekke.dele.size() && i < o.dele.size(); ++i) {
            const QRect felt = o.dele[i].translated(valg.rect.topLeft());
            const TKnude* k = raekke.dele[i].knude;
            if (k && k == fremhaevet) {
                // The highlight reaches one pixel past the text on each side, matching the slack
                // knudeVed allows for hits.
                p->fillRect(felt.adjusted(-1, 0, 1, 0), pal.color(QPalette::Highlight));
                p->setPen(pal.color(QPalette::HighlightedText));
            } else {
                p->setPen(tekst);
            }
            p->drawText(felt, Qt::AlignLeft | Qt::AlignVCenter, raekke.dele[i].tekst.trimmed());
        }
        p->restore();
    }

private:
    TTraekVisning* m_visning;
};

} // namespace

// The starting widths 40, 74 and 74 are the same figures tilpasKolonner measures against.
TTraekVisning::TTraekVisning(TSpil* spil, QWidget* ejer)
    : TListeVisning(QStringLiteral("Liste"),
                    {{QStringLiteral("   "), 40}, {QStringLiteral("Hvid"), 74}, {QStringLiteral("Sort"), 74}}, ejer)
    , m_spil(spil)
{
    // Side lines wrap, so rows differ in height; a click picks a half-move,
    // not a row.
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    m_delegat = new TVariantDelegat(this);
    setItemDelegate(m_delegat);
    connect(m_spil, &TSpil::aendret, this, &TTraekVisning::spilAendret);
    // Side lines wrap to the columns' width: a column resized lays them out
    // anew.
    connect(header(), &QHeaderView::sectionResized, this, [this] {
        m_opstillinger.clear();
        scheduleDelayedItemsLayout();
    });
    byg();
}

TTraekVisning::~TTraekVisning() = default;

// A Stilling change keeps every row and only moves the highlight; a Kommentar change rebuilds only
// when a row's text differs; every other change rebuilds.
void TTraekVisning::spilAendret(TSpil::TAendring aendring)
{
    // Stepping changes no row: only the highlight moves.
    if (aendring == TSpil::TAendring::Stilling) {
        fremhaev();
        return;
    }
    // A comment typed changes no row; a mark does.
    if (aendring == TSpil::TAendring::Kommentar) {
        // Rows count as equal when they hold the same nodes at the same depth and show the same
        // text. For main-line rows the text is compared with the items', since a mark changes the
        // text but not the node.
        const QList<TListeraekke> nye = m_spil->listeraekker();
        bool samme = nye.size() == m_raekker.size();
        for (qsizetype i = 0; samme && i < nye.size(); ++i) {
            const TListeraekke& a = nye[i];
            const TListeraekke& b = m_raekker[i];
            samme = a.hvid == b.hvid && a.sort == b.sort && a.dybde == b.dybde
                    && (a.erVariant() ? a.tekst() == b.tekst()
                                      : (!a.hvid || topLevelItem(int(i))->text(1) == a.hvid->tekst())
                                            && (!a.sort || topLevelItem(int(i))->text(2) == a.sort->tekst()));
        }
        if (samme)
            return;
    }
    byg();
}

// The layout is made once per row and width. A call with the width the cached layout was made for
// returns it unchanged; any other width lays the row out again.
const TTraekVisning::TOpstilling& TTraekVisning::opstilling(int raekke, int bredde) const
{
    TOpstilling& o = m_opstillinger[raekke];
    if (o.bredde == bredde)
        return o;
    o = TOpstilling();
    o.bredde = bredde;
    const TListeraekke& r = m_raekker[raekke];
    const QFontMetrics fm(font());
    const int venstre = margen + indrykning * r.dybde;
    // The right edge stays at least 40 pixels past the left one, so a deep line in a narrow column
    // still places its parts.
    const int hoejre = qMax(venstre + 40, bredde - margen);
    const int linje = fm.height() + 1;
    int x = venstre, y = 1;
    for (qsizetype i = 0; i < r.dele.size(); ++i) {
        QString t = r.dele[i].tekst;
        // A line breaks before a move number only: the whole move (and a
        // closing bracket) stays together.
        if (x > venstre && t.startsWith(u' ')) {
            int samlet = fm.horizontalAdvance(t);
            for (qsizetype j = i + 1; j < r.dele.size() && !r.dele[j].tekst.startsWith(u' '); ++j)
                samlet += fm.horizontalAdvance(r.dele[j].tekst);
            if (x + samlet > hoejre) {
                x = venstre + indrykning;
                y += linje;
                // On a new line the leading spaces are dropped and one space is kept after the
                // text.
                t = t.trimmed() + u' ';
            }
        }
        // The leading spaces are left out of the part's rectangle, so the highlight and hits cover
        // only the text, while x still advances by the full text.
        qsizetype blanke = 0;
        while (blanke < t.size() && t.at(blanke).isSpace())
            ++blanke;
        const int foer = fm.horizontalAdvance(t.left(blanke));
        o.dele.append(QRect(x + foer, y, fm.horizontalAdvance(t.trimmed()), linje));
        x += fm.horizontalAdvance(t);
    }
    // The bottom line's top plus one line plus 2; for one line with a 14-pixel font this gives 1 +
    // 15 + 2 = 18.
    o.hoejde = y + linje + 2;
    return o;
}

// The items are built first, then the list is cleared and refilled. Only side lines are added to
// m_plads part by part; a main-line row adds its White and Black nodes.
void TTraekVisning::byg()
{
    m_raekker = m_spil->listeraekker();
    m_opstillinger.clear();
    m_plads.clear();
    m_fremhaevet = nullptr;
    static_cast<TVariantDelegat*>(m_delegat)->fremhaevet = nullptr;
    // The rows are made apart from the view and put in at once: item by
    // item, a study of thousands of half-moves would be laid out hundreds
    // of times.
    QList<QTreeWidgetItem*> nye;
    nye.reserve(m_raekker.size());
    for (int i = 0; i < m_raekker.size(); ++i) {
        const TListeraekke& r = m_raekker[i];
        auto* item = new QTreeWidgetItem;
        if (r.erVariant()) {
            const QString tekst = r.tekst();
            item->setText(0, tekst);
            // The delegate paints the line; its tooltip holds it whole.
            item->setToolTip(0, tekst);
            for (const TListeraekke::TDel& d : r.dele)
                if (d.knude)
                    m_plads.insert(d.knude, i);
        } else {
            item->setText(0, QString::number(r.nummer) + u'.');
            if (r.hvid) {
                item->setText(1, r.hvid->tekst());
                m_plads.insert(r.hvid, i);
            }
            if (r.sort) {
                item->setText(2, r.sort->tekst());
                m_plads.insert(r.sort, i);
            }
            // The clock time a half-move left its side, when it was played
            // on a clock.
            for (const auto& [kol, k] : {std::pair{1, r.hvid}, std::pair{2, r.sort}})
                if (k && k->data.urMs >= 0)
                    item->setToolTip(kol, QStringLiteral("Tid tilbage: ") + traekdata::urTekst(k->data.urMs));
        }
        nye.append(item);
    }
    // The scroll position is kept across clear(), so a rebuild does not jump the list to the top.
    const int top = verticalScrollBar()->value();
    clear();
    addTopLevelItems(nye);
    // Spanning can only be set on rows already in the view.
    for (int i = 0; i < m_raekker.size(); ++i)
        if (m_raekker[i].erVariant())
            setFirstColumnSpanned(i, QModelIndex(), true);
    verticalScrollBar()->setValue(top);
    tilpasKolonner();
    fremhaev();
}

void TTraekVisning::ryd()
{
    clear();
    m_raekker.clear();
    m_plads.clear();
    m_opstillinger.clear();
    m_fremhaevet = nullptr;
    static_cast<TVariantDelegat*>(m_delegat)->fremhaevet = nullptr;
}

// When the same non-null node is already highlighted nothing is done; a null node still clears the
// old highlight. A side line's highlight is painted by the delegate, so for such a row only a
// repaint is needed.
void TTraekVisning::fremhaev()
{
    const TKnude* nu = m_spil->aktuel();
    if (nu == m_fremhaevet && nu)
        return;
    auto* delegat = static_cast<TVariantDelegat*>(m_delegat);
    const auto ryd = [this](const TKnude* k) {
        const int i = raekkeAf(k);
        if (i < 0)
            return;
        QTreeWidgetItem* item = topLevelItem(i);
        for (int c = 0; c < 3; ++c) {
            item->setBackground(c, QBrush());
            item->setForeground(c, QBrush());
        }
        viewport()->update(visualItemRect(item));
    };
    ryd(m_fremhaevet);
    m_fremhaevet = nu;
    delegat->fremhaevet = nu;
    const int i = raekkeAf(nu);
    if (i < 0)
        return;
    QTreeWidgetItem* item = topLevelItem(i);
    const TListeraekke& r = m_raekker[i];
    if (!r.erVariant()) {
        // Any node that is not the row's White half-move is taken to be its Black one.
        const int c = nu == r.hvid ? 1 : 2;
        item->setBackground(c, palette().brush(QPalette::Highlight));
        item->setForeground(c, palette().brush(QPalette::HighlightedText));
    }
    viewport()->update(visualItemRect(item));
    scrollToItem(item);
}

void TTraekVisning::tilpasKolonner()
{
    // The half-move columns are as wide as they were, or as their longest
    // half-move, so "Da2-a1++" is never cut; the number column gives way
    // first.
    const QFontMetrics fm(font());
    int hvid = 0, sort = 0, tal = 0;
    for (const TListeraekke& r : std::as_const(m_raekker)) {
        if (r.erVariant())
            continue;
        tal = qMax(tal, fm.horizontalAdvance(QString::number(r.nummer) + u'.'));
        if (r.hvid)
            hvid = qMax(hvid, fm.horizontalAdvance(r.hvid->tekst()));
        if (r.sort)
            sort = qMax(sort, fm.horizontalAdvance(r.sort->tekst()));
    }
    const int luft = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    const int b1 = qMax(74, hvid + luft);
    const int b2 = qMax(74, sort + luft);
    // The number column shrinks by what the half-move columns grow past 74, but never below its
    // widest number. Example: White needs 84 and Black 74, so 40 − 10 = 30, and the result is
    // max(tal + luft, 30).
    const int b0 = qMax(tal + luft, qMin(40, 40 - (b1 - 74) - (b2 - 74)));
    if (columnWidth(0) != b0)
        setColumnWidth(0, b0);
    if (columnWidth(1) != b1)
        setColumnWidth(1, b1);
    if (columnWidth(2) != b2)
        setColumnWidth(2, b2);
}

// In a side line, a hit counts within two pixels either side of a part. In a main-line row, the
// number column picks White's half-move, or Black's when the row has none for White.
TKnude* TTraekVisning::knudeVed(const QPoint& punkt) const
{
    QTreeWidgetItem* item = itemAt(punkt);
    if (!item)
        return nullptr;
    const int i = indexOfTopLevelItem(item);
    if (i < 0 || i >= m_raekker.size())
        return nullptr;
    const TListeraekke& r = m_raekker[i];
    const QRect felt = visualItemRect(item);
    if (r.erVariant()) {
        const TOpstilling& o = opstilling(i, header()->length());
        const QPoint lokal = punkt - felt.topLeft();
        for (qsizetype k = 0; k < r.dele.size() && k < o.dele.size(); ++k)
            if (r.dele[k].knude && o.dele[k].adjusted(-2, 0, 2, 0).contains(lokal))
                return r.dele[k].knude;
        return nullptr;
    }
    switch (header()->logicalIndexAt(punkt.x())) {
    case 1: return r.hvid;
    case 2: return r.sort;
    case 0: return r.hvid ? r.hvid : r.sort;
    default: return nullptr;
    }
}

// The rectangle of a half-move's text in viewport coordinates; empty when the node has no row.
QRect TTraekVisning::rektAf(const TKnude* k) const
{
    const int i = raekkeAf(k);
    if (i < 0)
        return {};
    QTreeWidgetItem* item = topLevelItem(i);
    const TListeraekke& r = m_raekker[i];
    if (!r.erVariant())
        return visualRect(indexFromItem(item, k == r.hvid ? 1 : 2));
    const QRect felt = visualItemRect(item);
    const TOpstilling& o = opstilling(i, header()->length());
    for (qsizetype d = 0; d < r.dele.size() && d < o.dele.size(); ++d)
        if (r.dele[d].knude == k)
            return o.dele[d].translated(felt.topLeft());
    return {};
}

void TTraekVisning::mousePressEvent(QMouseEvent* e)
{
    // A click on a half-move is accepted here and never reaches the base class; a click elsewhere
    // goes on to it.
    if (e->button() == Qt::LeftButton) {
        if (TKnude* k = knudeVed(e->position().toPoint())) {
            setFocus(Qt::MouseFocusReason);
            emit knudeValgt(k);
            e->accept();
            return;
        }
    }
    TListeVisning::mousePressEvent(e);
}

void TTraekVisning::resizeEvent(QResizeEvent* e)
{
    TListeVisning::resizeEvent(e);
    // The layouts are emptied and the rows asked for their heights again, because the width they
    // wrap to may have changed.
    m_opstillinger.clear();
    scheduleDelayedItemsLayout();
}

void TTraekVisning::changeEvent(QEvent* e)
{
    TListeVisning::changeEvent(e);
    // Widths are measured with the font, so the layouts and the column widths are redone.
    if (e->type() == QEvent::FontChange) {
        m_opstillinger.clear();
        tilpasKolonner();
        scheduleDelayedItemsLayout();
    }
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_ttraekvisning.cpp"
