/*
 * Draws a game's evaluation points as a curve filled towards a zero line, light above it and dark
 * below, with a vertical line at the current half-move and coloured dots for marked moves.
 * saetPunkter stores the points and finds the index of the current node. x and y map an index and
 * a value to widget coordinates for both painting and punktMidte. mousePressEvent inverts x to
 * pick a point and emits that point's node.
 */
#include "vinduer/tevalgraf.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr int margen = 3;

QColor maerkefarve(const QString& maerke)
{
    if (maerke.startsWith(QStringLiteral("??")))
        return QColor(0xd0, 0x20, 0x20);
    if (maerke.startsWith(QStringLiteral("?!")))
        return QColor(0xe0, 0xb0, 0x00);
    if (maerke.startsWith(u'?'))
        return QColor(0xe8, 0x70, 0x10);
    return QColor();
}
} // namespace

TEvalGraf::TEvalGraf(const QString& navn, QWidget* ejer)
    : QWidget(ejer)
{
    setObjectName(navn);
    setAccessibleName(QStringLiteral("Vurdering af spillet"));
    setToolTip(QStringLiteral("Motorens vurdering efter hvert træk; klik for at gå til trækket"));
    setCursor(Qt::PointingHandCursor);
}

void TEvalGraf::saetPunkter(const QList<partitjek::TGrafpunkt>& punkter, const TKnude* aktuel)
{
    m_punkter = punkter;
    m_aktuel = -1;
    // If the node occurs more than once, the last match wins; no match leaves -1, so no marker
    // line is drawn.
    for (int i = 0; i < m_punkter.size(); ++i)
        if (m_punkter[i].knude == aktuel)
            m_aktuel = i;
    update();
}

bool TEvalGraf::harVurderinger() const
{
    for (const partitjek::TGrafpunkt& p : m_punkter)
        if (p.vaerdi)
            return true;
    return false;
}

double TEvalGraf::x(int i) const
{
    const int n = int(m_punkter.size());
    const double bredde = width() - 2 * margen;
    // Points are spread evenly across the inner width. With a width of 246 and 5 points, bredde is
    // 240 and point 2 sits at 3 + 120 = 123; a single point is centred.
    return n <= 1 ? margen + bredde / 2 : margen + bredde * i / (n - 1);
}

double TEvalGraf::y(double vaerdi) const
{
    // A little room at the edges for the dots.
    const double halv = (height() - 2 * margen) / 2.0;
    // Zero lands in the middle, and ±grafLoft lands two pixels inside the margins; positive values
    // go up because screen y grows downward.
    return margen + halv - vaerdi / partitjek::grafLoft * (halv - 2);
}

QPoint TEvalGraf::punktMidte(int i) const
{
    const partitjek::TGrafpunkt& p = m_punkter.value(i);
    // A point without a value is placed on the zero line here, whereas painting carries the
    // previous value forward.
    return QPointF(x(i), y(p.vaerdi.value_or(0))).toPoint();
}

void TEvalGraf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF felt(0.5, 0.5, width() - 1, height() - 1);
    // Black's side below, as the board's dark squares; White's above.
    p.fillRect(rect(), QColor(0x5a, 0x5a, 0x5a));
    const double nul = y(0);
    if (!m_punkter.isEmpty() && harVurderinger()) {
        QPainterPath kurve;
        // The path starts and ends on the zero line, so closing it encloses the area between the
        // curve and the axis; the two clipped fills then colour each side.
        kurve.moveTo(x(0), nul);
        double sidst = 0;
        for (int i = 0; i < m_punkter.size(); ++i) {
            // A half-move without an evaluation keeps the last one.
            sidst = m_punkter[i].vaerdi.value_or(sidst);
            kurve.lineTo(x(i), y(sidst));
        }
        kurve.lineTo(x(int(m_punkter.size()) - 1), nul);
        kurve.closeSubpath();
        p.save();
        p.setClipRect(QRectF(0, 0, width(), nul));
        p.fillPath(kurve, QColor(0xf4, 0xf4, 0xf0));
        p.restore();
        p.save();
        p.setClipRect(QRectF(0, nul, width(), height() - nul));
        p.fillPath(kurve, QColor(0x30, 0x30, 0x30));
        p.restore();
    }
    p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 1));
    p.drawLine(QPointF(0, nul), QPointF(width(), nul));
    if (m_aktuel >= 0) {
        p.setPen(QPen(QColor(0x2f, 0x7d, 0xd1), 2));
        p.drawLine(QPointF(x(m_aktuel), 0), QPointF(x(m_aktuel), height()));
    }
    double sidst = 0;
    for (int i = 0; i < m_punkter.size(); ++i) {
        sidst = m_punkter[i].vaerdi.value_or(sidst);
        const QColor c = maerkefarve(m_punkter[i].maerke);
        if (!c.isValid())
            continue;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(c);
        p.drawEllipse(QPointF(x(i), y(sidst)), 3.5, 3.5);
    }
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(Qt::NoBrush);
    p.drawRect(felt);
}

void TEvalGraf::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || m_punkter.isEmpty())
        return;
    const int n = int(m_punkter.size());
    const double bredde = width() - 2 * margen;
    // This is the inverse of x, rounded to the nearest point; qBound puts clicks in the margins on
    // the first or last point.
    const int i = n <= 1 ? 0 : int(std::lround((e->position().x() - margen) / bredde * (n - 1)));
    if (TKnude* k = m_punkter.value(qBound(0, i, n - 1)).knude)
        emit knudeValgt(k);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tevalgraf.cpp"
