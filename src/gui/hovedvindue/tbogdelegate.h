#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws the lines of the opening book's lists: move lines in blue, names in
// maroon behind a small coloured square, a silver rule closing each pair.
// Under the plain design (index 0 of the design list) every line stands on
// white. The suggestion list has the roles of even and odd rows exchanged.
class TBogDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TBogDelegate(std::function<int()> designIndex, bool navneFoerst, QObject* ejer);

    void paint(QPainter* p, const QStyleOptionViewItem& valg, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& valg, const QModelIndex& index) const override;

private:
    std::function<int()> m_designIndex;
    bool m_navneFoerst;
};
