#include "vinduer/tbilledliste.h"

#include <QPainter>
#include <QPaintEngine>
#include <QSvgRenderer>

#include <cmath>

TBilledliste::TBilledliste(const QString& navn, QSize stoerrelse, const QStringList& filer, QObject* ejer)
    : QObject(ejer)
    , m_stoerrelse(stoerrelse)
{
    setObjectName(navn);
    for (const QString& f : filer)
        m_renderere.push_back(std::make_unique<QSvgRenderer>(f));
}

TBilledliste::~TBilledliste() = default;

QPixmap TBilledliste::pixmap(int index, qreal dpr) const
{
    return pixmap(index, m_stoerrelse, dpr);
}

QPixmap TBilledliste::pixmap(int index, QSize stoerrelse, qreal dpr) const
{
    if (index < 0 || index >= antal() || stoerrelse.isEmpty())
        return QPixmap();
    const int skala = qMax(1, int(std::lround(dpr * 100)));
    // Index, scale and size in one key: a board that grows asks for each
    // size once.
    const quint64 noegle = (quint64(index) << 48) | (quint64(skala & 0xFFFF) << 32)
                           | (quint64(stoerrelse.width() & 0xFFFF) << 16) | quint64(stoerrelse.height() & 0xFFFF);
    auto it = m_cache.constFind(noegle);
    if (it != m_cache.constEnd())
        return *it;
    QPixmap pm(stoerrelse * dpr);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_renderere[size_t(index)]->isValid())
            m_renderere[size_t(index)]->render(&p, QRectF(QPointF(0, 0), QSizeF(pm.size())));
    }
    pm.setDevicePixelRatio(dpr);
    m_cache.insert(noegle, pm);
    return pm;
}

QIcon TBilledliste::ikon(int index) const
{
    QIcon ik;
    for (qreal dpr : {1.0, 2.0})
        ik.addPixmap(pixmap(index, dpr));
    return ik;
}

void TBilledliste::tegn(QPainter& p, const QRect& felt, int index) const
{
    // On a page or in a vector file the piece stays a drawing.
    if (p.paintEngine() && p.paintEngine()->type() != QPaintEngine::Raster && index >= 0
        && size_t(index) < m_renderere.size() && m_renderere[size_t(index)]->isValid()) {
        m_renderere[size_t(index)]->render(&p, QRectF(felt));
        return;
    }
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QPixmap pm = pixmap(index, felt.size(), dpr);
    if (!pm.isNull())
        p.drawPixmap(felt.topLeft(), pm);
}

void TBilledliste::tegn(QPainter& p, QPoint hjoerne, int index) const
{
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QPixmap pm = pixmap(index, dpr);
    if (!pm.isNull())
        p.drawPixmap(hjoerne, pm);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tbilledliste.cpp"
