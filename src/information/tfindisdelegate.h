#pragma once

#include <QStyledItemDelegate>

// Draws one search result: a small disc in the colours of the chosen design,
// the page name and a silver line under it.
class TFindisDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& valg, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& valg, const QModelIndex& index) const override;

    // The design index that decides the colours (-1: none chosen).
    static int designIndex();
};
