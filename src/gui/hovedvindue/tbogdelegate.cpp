/*
 * Paints each row of a list either as a blue move line or as a maroon name line with a coloured
 * square and a grey rule beneath it. Which rows are name lines depends on the row's parity and on
 * the flag given to the constructor. The design callback is asked again on every paint, so a
 * change of design shows at the next repaint without a new delegate.
 */
#include "hovedvindue/tbogdelegate.h"

#include <QPainter>

TBogDelegate::TBogDelegate(std::function<int()> designIndex, bool navneFoerst, QObject* ejer)
    : QStyledItemDelegate(ejer)
    , m_designIndex(std::move(designIndex))
    , m_navneFoerst(navneFoerst)
{
}

QSize TBogDelegate::sizeHint(const QStyleOptionViewItem& valg, const QModelIndex& index) const
{
    // Only the width comes from the base style; every row is 19 pixels high, the height the square
    // at T+5 and the rule at B-1 are laid out for.
    return QSize(QStyledItemDelegate::sizeHint(valg, index).width(), 19);
}

void TBogDelegate::paint(QPainter* p, const QStyleOptionViewItem& valg, const QModelIndex& index) const
{
    const QRect r = valg.rect;
    // QRect's right() and bottom() are inclusive, so Rt and B are one past the last pixel; a rect
    // at left 0 and width 200 gives Rt 200 and a rule ending at 199.
    const int L = r.left(), T = r.top(), Rt = r.right() + 1, B = r.bottom() + 1;
    const bool plain = m_designIndex() == 0;
    const bool valgt = valg.state & QStyle::State_Selected;
    const QColor baggrund = plain ? QColor(Qt::white)
                                  : valg.palette.color(valgt ? QPalette::Highlight : QPalette::Base);
    p->save();
    p->fillRect(r, baggrund);
    const bool lige = index.row() % 2 == 0;
    // With m_navneFoerst true, rows 0, 2 and 4 are name lines; with it false, rows 1, 3 and 5 are.
    const bool navnelinje = m_navneFoerst ? lige : !lige;
    p->setFont(valg.font);
    const QString tekst = index.data().toString();
    // The 14-pixel indent leaves room for the 10-pixel square drawn from L+2, so the text starts
    // just past it on both kinds of line.
    const QRect tekstfelt(L + 14, T + 1, Rt - L - 14, B - T - 1);
    if (!navnelinje) {
        p->setPen(QColor(0, 0, 255));
        p->drawText(tekstfelt, Qt::AlignLeft | Qt::AlignTop, tekst);
    } else {
        p->fillRect(QRect(L + 2, T + 5, 10, 10), plain ? QColor(192, 220, 192) : QColor(166, 202, 240));
        p->setPen(QColor(128, 0, 0));
        p->drawText(tekstfelt, Qt::AlignLeft | Qt::AlignTop, tekst);
        p->setPen(QPen(QColor(192, 192, 192), 1));
        p->drawLine(L, B - 1, Rt - 1, B - 1);
    }
    p->restore();
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tbogdelegate.cpp"
