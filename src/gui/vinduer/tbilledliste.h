#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;
class QSvgRenderer;

// An image list: a fixed number of images of one size, addressed by index.
// The images are vector drawings rendered at the device pixel ratio of the
// screen they are shown on, so they stay sharp on every display.
class TBilledliste : public QObject
{
    Q_OBJECT
public:
    TBilledliste(const QString& navn, QSize stoerrelse, const QStringList& filer, QObject* ejer);
    ~TBilledliste() override;

    int antal() const { return int(m_filer.size()); }
    QSize stoerrelse() const { return m_stoerrelse; }

    QPixmap pixmap(int index, qreal dpr = 1.0) const;
    // The image at another size (logical pixels), rendered from its drawing
    // at that size times the device pixel ratio, never scaled from pixels.
    QPixmap pixmap(int index, QSize stoerrelse, qreal dpr) const;
    QIcon ikon(int index) const;
    // Draws image `index` with its top-left corner at `hjoerne`, unscaled.
    void tegn(QPainter& p, QPoint hjoerne, int index) const;
    // Draws image `index` filling `felt`.
    void tegn(QPainter& p, const QRect& felt, int index) const;

private:
    // The drawing of image `index`, read the first time it is asked for: a
    // start shows few of the lists' images.
    QSvgRenderer* renderer(int index) const;

    QSize m_stoerrelse;
    QStringList m_filer;
    mutable std::vector<std::unique_ptr<QSvgRenderer>> m_renderere;
    mutable QHash<quint64, QPixmap> m_cache;
};
