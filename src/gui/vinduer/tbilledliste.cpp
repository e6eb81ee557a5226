#include "vinduer/tbilledliste.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPaintEngine>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <cmath>

TBilledliste::TBilledliste(const QString& navn, QSize stoerrelse, const QStringList& filer, QObject* ejer)
    : QObject(ejer)
    , m_stoerrelse(stoerrelse)
{
    setObjectName(navn);
    m_filer = filer;
    m_renderere.resize(size_t(filer.size()));
}

TBilledliste::~TBilledliste() = default;

QSvgRenderer* TBilledliste::renderer(int index) const
{
    if (index < 0 || index >= antal())
        return nullptr;
    auto& r = m_renderere[size_t(index)];
    if (!r)
        r = std::make_unique<QSvgRenderer>(m_filer[index]);
    return r->isValid() ? r.get() : nullptr;
}

namespace {

// An icon drawn from the list when it is shown, at the size and pixel ratio
// it is shown at; as a set of ready pixmaps it would be drawn twice at every
// start. Like such a set it gives no image larger than twice the list's size.
class TListeikon : public QIconEngine
{
public:
    TListeikon(const TBilledliste* liste, int index)
        : m_liste(liste)
        , m_index(index)
    {
    }

    QSize actualSize(const QSize& stoerrelse, QIcon::Mode, QIcon::State) override
    {
        return storst(stoerrelse, 1);
    }

    QPixmap pixmap(const QSize& stoerrelse, QIcon::Mode tilstand, QIcon::State) override
    {
        if (!m_liste)
            return QPixmap();
        QPixmap pm = m_liste->pixmap(m_index, storst(stoerrelse, 2), 1.0);
        if (tilstand != QIcon::Normal && !pm.isNull()) {
            // Dimmed as the style dims any icon.
            QStyleOption valg;
            valg.palette = QGuiApplication::palette();
            const QPixmap laget = QApplication::style()->generatedIconPixmap(tilstand, pm, &valg);
            if (!laget.isNull())
                pm = laget;
        }
        return pm;
    }

    void paint(QPainter* p, const QRect& felt, QIcon::Mode tilstand, QIcon::State t) override
    {
        const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap((QSizeF(felt.size()) * dpr).toSize(), tilstand, t);
        pm.setDevicePixelRatio(dpr);
        const QSizeF logisk = QSizeF(pm.size()) / dpr;
        p->drawPixmap(QRectF(QPointF(felt.x() + (felt.width() - logisk.width()) / 2,
                                     felt.y() + (felt.height() - logisk.height()) / 2),
                             logisk),
                      pm, QRectF(pm.rect()));
    }

    QIconEngine* clone() const override { return new TListeikon(m_liste, m_index); }
    QString key() const override { return QStringLiteral("TListeikon"); }

private:
    // The list's size times `gange`, made smaller to fit `stoerrelse`.
    QSize storst(const QSize& stoerrelse, int gange) const
    {
        if (!m_liste)
            return QSize();
        QSize s = m_liste->stoerrelse() * gange;
        if (s.width() > stoerrelse.width() || s.height() > stoerrelse.height())
            s.scale(stoerrelse, Qt::KeepAspectRatio);
        return s;
    }

    QPointer<const TBilledliste> m_liste;
    int m_index;
};

} // namespace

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
        if (QSvgRenderer* r = renderer(index))
            r->render(&p, QRectF(QPointF(0, 0), QSizeF(pm.size())));
    }
    pm.setDevicePixelRatio(dpr);
    m_cache.insert(noegle, pm);
    return pm;
}

QIcon TBilledliste::ikon(int index) const
{
    if (index < 0 || index >= antal())
        return QIcon();
    return QIcon(new TListeikon(this, index));
}

void TBilledliste::tegn(QPainter& p, const QRect& felt, int index) const
{
    // On a page or in a vector file the piece stays a drawing.
    if (p.paintEngine() && p.paintEngine()->type() != QPaintEngine::Raster) {
        if (QSvgRenderer* r = renderer(index)) {
            r->render(&p, QRectF(felt));
            return;
        }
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
