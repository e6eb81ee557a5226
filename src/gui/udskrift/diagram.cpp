/*
 * Makes pictures of a game's board from a widget built off screen: braet gives a fresh TMusElement
 * the look of a shown board, and billede, svg and tegn render that copy into a white raster image,
 * SVG bytes or a given painter. Each call builds its own copy, owned by a unique_ptr that ends
 * with the call.
 */
#include "udskrift/diagram.h"

#include "braetvisning/tmuselement.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace diagram {

std::unique_ptr<TMusElement> braet(const TMusElement& forbillede, TSpil* spil, int side)
{
    auto b = std::make_unique<TMusElement>(nullptr, nullptr, spil);
    b->setBriklist(forbillede.Briklist());
    b->setRammeFarve(forbillede.RammeFarve());
    b->setRammekantFarve(forbillede.RammekantFarve());
    b->setTekstfarve(forbillede.Tekstfarve());
    b->setFeltfarveHvid(forbillede.FeltfarveHvid());
    b->setFeltfarveSort(forbillede.FeltfarveSort());
    b->setStoreBogstaver(forbillede.StoreBogstaver());
    b->setSynsvinkel(forbillede.Synsvinkel());
    b->setVisMarkeringer(false);
    // Square size is a tenth of side, but never under 10: side 400 gives 40, side 50 gives 10.
    b->setFeltDim(qMax(10, side / 10));
    return b;
}

QImage billede(const TMusElement& forbillede, TSpil* spil, int side)
{
    const auto b = braet(forbillede, spil, side);
    QImage ud(b->size(), QImage::Format_ARGB32_Premultiplied);
    ud.fill(Qt::white);
    b->render(&ud);
    return ud;
}

QByteArray svg(const TMusElement& forbillede, TSpil* spil, int side)
{
    const auto b = braet(forbillede, spil, side);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator g;
    g.setOutputDevice(&buffer);
    g.setSize(b->size());
    g.setViewBox(QRect(QPoint(0, 0), b->size()));
    g.setTitle(QStringLiteral("Diagram"));
    g.setDescription(QStringLiteral("Rundbordet"));
    QPainter p(&g);
    b->render(&p);
    p.end();
    return buffer.data();
}

void tegn(QPainter& p, const QRectF& maal, const TMusElement& forbillede, TSpil* spil)
{
    // Painted at a board size of its own and scaled onto the page, so the
    // frame's letters keep their proportions.
    const auto b = braet(forbillede, spil, 400);
    p.save();
    p.translate(maal.topLeft());
    // Each axis is scaled on its own from the board's size to the target; a board 400 wide onto a
    // target 200 wide scales by 0.5.
    p.scale(maal.width() / b->width(), maal.height() / b->height());
    // DrawChildren without DrawWindowBackground, so the widget's background is not painted onto
    // the page.
    b->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.restore();
}

} // namespace diagram
