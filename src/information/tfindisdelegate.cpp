/*
 * Paints each search hit by hand: a background, a disc coloured by the current design, the item's
 * text and a grey rule on the row's bottom pixel row. sizeHint keeps every row 20 pixels high,
 * enough for the disc, which starts 4 down and is 10 tall.
 */
#include "information/tfindisdelegate.h"

#include "vinduer/stilarter.h"

#include <QApplication>
#include <QPainter>

int TFindisDelegate::designIndex()
{
    // -1 when the current style is missing from the list. That is not 0, so paint takes the styled
    // branch and draws a yellow disc.
    return int(platform::stilNavne().indexOf(platform::aktuelStil()));
}

void TFindisDelegate::paint(QPainter* p, const QStyleOptionViewItem& valg, const QModelIndex& index) const
{
    const QRect r = valg.rect;
    const int L = r.left();
    const int T = r.top();
    // R and B are one past the rect's last pixel, so B - 1 is its bottom pixel row.
    const int R = r.left() + r.width();
    const int B = r.top() + r.height();
    const QRect skive(L + 2, T + 4, 10, 10);
    const int design = designIndex();

    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    if (design == 0) {
        // The plain design: every entry on white, the chosen one too.
        p->fillRect(r, Qt::white);
        p->setPen(Qt::white);
        p->setBrush(QColor(192, 220, 192));
        p->drawEllipse(skive);
    } else {
        QStyleOptionViewItem baggrund = valg;
        initStyleOption(&baggrund, index);
        baggrund.text.clear();
        const QWidget* w = valg.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &baggrund, p, w);
        p->setPen(valg.palette.color(QPalette::Text));
        // Design 3 gives yellow; design 9 gives red.
        p->setBrush(design >= 8 ? QColor(255, 0, 0) : QColor(255, 255, 0));
        p->drawEllipse(skive);
    }
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(Qt::black);
    p->setFont(valg.font);
    const QFontMetrics fm(valg.font);
    p->drawText(QPoint(L + 16, T + 1 + fm.ascent()), index.data(Qt::DisplayRole).toString());
    p->setPen(QPen(QColor(192, 192, 192), 1));
    p->drawLine(L, B - 1, R, B - 1);
    p->restore();
}

QSize TFindisDelegate::sizeHint(const QStyleOptionViewItem& valg, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(valg, index);
    s.setHeight(20);
    return s;
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tfindisdelegate.cpp"
