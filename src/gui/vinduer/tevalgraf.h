#pragma once

#include "motor/partitjek.h"

#include <QWidget>

// The evaluation of the game after every half-move of its main line, as a
// curve: White's advantage up, Black's down, clamped to ten pawns with mates
// at the edge. The marks ?!, ? and ?? show as dots, the half-move shown as a
// line; a click picks the half-move under it.
class TEvalGraf : public QWidget
{
    Q_OBJECT
public:
    explicit TEvalGraf(const QString& navn, QWidget* ejer = nullptr);

    void saetPunkter(const QList<partitjek::TGrafpunkt>& punkter, const TKnude* aktuel);
    const QList<partitjek::TGrafpunkt>& punkter() const { return m_punkter; }
    // Some half-move has an evaluation to draw.
    bool harVurderinger() const;
    // The centre of the point of half-move `i` (0 the first), as painted.
    QPoint punktMidte(int i) const;

    QSize sizeHint() const override { return {240, 80}; }
    QSize minimumSizeHint() const override { return {60, 50}; }

signals:
    void knudeValgt(TKnude* knude);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    double x(int i) const;
    double y(double vaerdi) const;

    QList<partitjek::TGrafpunkt> m_punkter;
    int m_aktuel = -1;
};
