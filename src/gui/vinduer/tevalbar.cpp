/*
 * Keeps White's share of the evaluation as a value clamped to 0..1 and paints it as a light band
 * over a dark bar, measured from the bottom or the top depending on the board's orientation. Both
 * setters store their state and request a repaint only on a real change, and paintEvent reads both
 * fields.
 */
#include "vinduer/tevalbar.h"

#include <QPainter>

TEvalBar::TEvalBar(const QString& navn, QWidget* ejer)
    : QWidget(ejer)
{
    setObjectName(navn);
    setFixedWidth(12);
    setAccessibleName(QStringLiteral("Vurdering af stillingen"));
}

void TEvalBar::saetAndel(double hvid, const QString& tekst)
{
    const double ny = qBound(0.0, hvid, 1.0);
    setToolTip(tekst);
    setAccessibleDescription(tekst);
    // Adding 1 lets qFuzzyCompare handle a share of 0, which it cannot compare on its own; the
    // tooltip is still updated when the value is unchanged.
    if (qFuzzyCompare(ny + 1.0, m_andel + 1.0))
        return;
    m_andel = ny;
    update();
}

void TEvalBar::saetHvidNederst(bool nederst)
{
    if (nederst == m_hvidNederst)
        return;
    m_hvidNederst = nederst;
    update();
}

void TEvalBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, QColor(0x40, 0x40, 0x40));
    // Rounded to the nearest pixel: with r 249 pixels tall and a share of 0,6, the white band is
    // int(149.9) = 149 pixels.
    const int hvidHoejde = int(r.height() * m_andel + 0.5);
    const QRect hvid = m_hvidNederst ? QRect(r.left(), r.bottom() - hvidHoejde + 1, r.width(), hvidHoejde)
                                     : QRect(r.left(), r.top(), r.width(), hvidHoejde);
    p.fillRect(hvid, QColor(0xf4, 0xf4, 0xf0));
    p.setPen(QColor(0xc0, 0x30, 0x30));
    const int midte = r.top() + r.height() / 2;
    p.drawLine(r.left(), midte, r.right(), midte);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tevalbar.cpp"
