#pragma once

#include <QTreeWidget>

// A report-style list view: columns with headings and widths, no tree
// decoration, whole-row selection, optional grid lines.
class TListeVisning : public QTreeWidget
{
    Q_OBJECT
public:
    struct TKolonne
    {
        QString overskrift;
        int bredde;  // pixels; 0 sizes the column to share the free width
    };

    TListeVisning(const QString& navn, const QList<TKolonne>& kolonner, QWidget* ejer = nullptr);

    void saetGitterlinjer(bool til);

protected:
    void drawRow(QPainter* p, const QStyleOptionViewItem& valg, const QModelIndex& index) const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void fordelFriBredde();

    QList<TKolonne> m_kolonner;
    bool m_gitter = false;
};
