#pragma once

#include "main/spil.h"
#include "vinduer/tlistevisning.h"

#include <QHash>

class QStyledItemDelegate;

// The move list: a view of the game that shows all of it, the main line in
// rows of a move number and White's and Black's half-moves, each side line
// in parentheses under the half-move it branches from, indented by depth and
// wrapped to the list's width. The half-move shown is highlighted; a click on
// any half-move asks for it (knudeValgt). Columns widen to their longest
// half-move.
class TTraekVisning : public TListeVisning
{
    Q_OBJECT
public:
    TTraekVisning(TSpil* spil, QWidget* ejer = nullptr);
    ~TTraekVisning() override;

    const QList<TListeraekke>& raekker() const { return m_raekker; }
    // Empty until the game changes next (while pieces are set up).
    void ryd();
    // The half-move at a point of the viewport; null for none.
    TKnude* knudeVed(const QPoint& punkt) const;
    // Where a half-move is shown: its row, and the rectangle of its text in
    // the viewport (empty when it is not shown).
    int raekkeAf(const TKnude* k) const { return m_plads.value(k, -1); }
    QRect rektAf(const TKnude* k) const;

    // A side line's pieces laid out at a width: each piece's rectangle from
    // the row's top left corner, and the height they take.
    struct TOpstilling
    {
        QList<QRect> dele;
        int hoejde = 0;
        int bredde = -1;
    };
    const TOpstilling& opstilling(int raekke, int bredde) const;

signals:
    void knudeValgt(TKnude* knude);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void spilAendret(TSpil::TAendring aendring);
    // The rows from the game, touching only what changed.
    void byg();
    // The half-move shown, highlighted and in view.
    void fremhaev();
    void tilpasKolonner();

    TSpil* m_spil;
    QList<TListeraekke> m_raekker;
    QHash<const TKnude*, int> m_plads;
    const TKnude* m_fremhaevet = nullptr;
    mutable QHash<int, TOpstilling> m_opstillinger;
    QStyledItemDelegate* m_delegat = nullptr;
};
