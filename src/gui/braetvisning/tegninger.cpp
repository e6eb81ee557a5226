/*
 * Paints the coloured squares and arrows given as short strings onto a board, through a
 * caller-given function that turns a square (file x and rank y, each 1 to 8) into its screen
 * rectangle. Each string is a colour letter followed by one square ("Rd4") or by two squares
 * ("Gd1h5"). A string that does not parse is skipped, not drawn.
 */
#include "braetvisning/tegninger.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tegninger {

namespace {

bool feltAf(QStringView t, int& x, int& y)
{
    // Only lowercase files a to h and ranks 1 to 8 are accepted; "e4" gives x = 5, y = 4.
    // Characters after the first two are not read.
    if (t.size() < 2 || t[0] < u'a' || t[0] > u'h' || t[1] < u'1' || t[1] > u'8')
        return false;
    x = t[0].unicode() - u'a' + 1;
    y = t[1].unicode() - u'0';
    return true;
}

} // namespace

QColor farve(QChar bogstav)
{
    switch (bogstav.unicode()) {
    case u'R': return QColor(200, 30, 30);
    case u'B': return QColor(30, 90, 200);
    case u'Y': return QColor(225, 170, 0);
    // Any other letter, 'G' included, gives green.
    default: return QColor(20, 140, 40);
    }
}

void tegnFelter(QPainter& p, const QStringList& felter, const TFeltRekt& rekt)
{
    for (const QString& f : felter) {
        int x = 0, y = 0;
        // Exactly three characters: the colour letter and one square.
        if (f.size() != 3 || !feltAf(QStringView(f).mid(1), x, y))
            continue;
        QColor c = farve(f.at(0));
        c.setAlpha(120);
        p.fillRect(rekt(x, y), c);
    }
}

void tegnPile(QPainter& p, const QStringList& pile, const TFeltRekt& rekt, int F)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const QString& pil : pile) {
        int fx = 0, fy = 0, tx = 0, ty = 0;
        // Exactly five characters. An arrow from a square to the same square has no direction, so
        // it is skipped.
        if (pil.size() != 5 || !feltAf(QStringView(pil).mid(1, 2), fx, fy) || !feltAf(QStringView(pil).mid(3, 2), tx, ty)
            || (fx == tx && fy == ty))
            continue;
        QColor c = farve(pil.at(0));
        c.setAlpha(170);
        const QPointF fra = QRectF(rekt(fx, fy)).center();
        const QPointF til = QRectF(rekt(tx, ty)).center();
        const QLineF linje(fra, til);
        const double laengde = linje.length();
        // The sizes scale with the square: with F = 25 the shaft is 5 px wide, the head 11.25 px
        // long and wide, and the tip stops 3.75 px before the target's centre.
        const double bredde = F * 0.2;
        const double hoved = F * 0.45;
        // Drawn along the x axis, then turned onto the line; the head's tip
        // stops short of the square's centre.
        const double spids = laengde - F * 0.15;
        QPainterPath sti;
        // The tail starts F * 0.2 along the line, so the centre of the start square stays
        // uncovered.
        sti.moveTo(F * 0.2, -bredde / 2);
        sti.lineTo(spids - hoved, -bredde / 2);
        sti.lineTo(spids - hoved, -hoved / 2);
        sti.lineTo(spids, 0);
        sti.lineTo(spids - hoved, hoved / 2);
        sti.lineTo(spids - hoved, bredde / 2);
        sti.lineTo(F * 0.2, bredde / 2);
        sti.closeSubpath();
        QTransform t;
        t.translate(fra.x(), fra.y());
        // QLineF::angle counts counter-clockwise with y pointing up, while rotate turns clockwise
        // on a y-down screen, hence the minus sign.
        t.rotate(-linje.angle());
        p.fillPath(t.map(sti), c);
    }
    p.restore();
}

} // namespace tegninger
