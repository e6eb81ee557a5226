#pragma once

#include <QWidget>

// The evaluation bar beside the board: White's share of the position from
// the bottom (or from the top when the board is seen from Black's side),
// Black's the rest, with a mark at even.
class TEvalBar : public QWidget
{
    Q_OBJECT
public:
    explicit TEvalBar(const QString& navn, QWidget* ejer = nullptr);

    // 0 (Black wins) to 1 (White wins); 0,5 is even.
    void saetAndel(double hvid, const QString& tekst = QString());
    double andel() const { return m_andel; }
    void saetHvidNederst(bool nederst);

    QSize sizeHint() const override { return {12, 250}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_andel = 0.5;
    bool m_hvidNederst = true;
};
