#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto more lines when its column is narrower
// than the caption, instead of running past the edge. It declares no Q_OBJECT:
// it adds no signal, slot or property, so to style sheets and to whoever looks
// at its class it stays the QCheckBox it is.
class TOmbrydendeAfkrydsning : public QCheckBox
{
public:
    explicit TOmbrydendeAfkrydsning(const QString& tekst, QWidget* ejer = nullptr);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int bredde) const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QStyleOptionButton valg() const;
    // The width the indicator and the margins around the caption take.
    int rammeBredde() const;
};
