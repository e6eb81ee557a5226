/*
 * Paints the board control and converts between squares and pixels. paintEvent fills the control
 * with the frame colour, then draws the coordinates, the frame border and the squares. tegnFelter
 * lays down the layers in order: square colours, the last-move tint and the check glow, the drawn
 * tints, the piece images (dimmed when lifted or dragged), legal-move dots and rings, arrows, and
 * last the dragged piece at the pointer. feltRekt and findFelt both turn the board for Black's
 * view, so clicks and drawing agree. The position painted comes from spildata: the draft while
 * pieces are being set up, otherwise the game's.
 */
#include "braetvisning/tgrundelement.h"

#include "braetvisning/tegninger.h"

#include "braetvisning/tbraetvaert.h"
#include "main/spil.h"
#include "vinduer/tbilledliste.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QPainter>

TGrundElement::TGrundElement(QWidget* ejer, TBraetVaert* vaert, TSpil* spil)
    : QWidget(ejer)
    , m_spil(spil ? spil : new TSpil(this))
    , m_vaert(vaert)
{
    setObjectName(QStringLiteral("skak"));
    // The fields behind the properties are set directly: no repaint requests.
    FFeltDim = 25;
    // At FFeltDim 25 this gives 250 by 250, ten squares each way.
    setGeometry(2, 2, 250, 10 * FFeltDim);
    FBriklist = vaert ? vaert->standardBriklist() : nullptr;
    FFeltfarveHvid = standardFeltfarveHvid;
    FFeltfarveSort = standardFeltfarveSort;
    FRammeFarve = standardRammeFarve;
    FRammekantFarve = standardRammekantFarve;
    FTekstfarve = standardTekstfarve;
    FSynsvinkel = hvid;
    FStoreBogstaver = true;
    fejlInfo = QStringLiteral("Fejl opstået.");
}

TGrundElement::~TGrundElement() = default;

const TSpildata& TGrundElement::spildata() const
{
    if (m_brikPlaceres)
        return m_opstilling;
    return m_spil->stilling();
}

QColor TGrundElement::farve(TColor c)
{
    // TColor keeps red in the low byte: 0x78B4C8 gives red 0xC8, green 0xB4, blue 0x78.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

namespace {
// Returns whether the field changed, so each setter repaints only when it gets a new value.
template <typename T> bool skift(T& felt, T vaerdi)
{
    if (felt == vaerdi)
        return false;
    felt = vaerdi;
    return true;
}
} // namespace

void TGrundElement::setBriklist(const TBilledliste* v)
{
    if (skift(FBriklist, v))
        update();
}

void TGrundElement::setRammeFarve(TColor v)
{
    if (skift(FRammeFarve, v))
        update();
}

void TGrundElement::setRammekantFarve(TColor v)
{
    if (skift(FRammekantFarve, v))
        update();
}

void TGrundElement::setTekstfarve(TColor v)
{
    if (skift(FTekstfarve, v))
        update();
}

void TGrundElement::setFeltfarveHvid(TColor v)
{
    if (skift(FFeltfarveHvid, v))
        update();
}

void TGrundElement::setFeltfarveSort(TColor v)
{
    if (skift(FFeltfarveSort, v))
        update();
}

void TGrundElement::setFeltDim(int v)
{
    if (!skift(FFeltDim, v))
        return;
    // The control is resized to keep ten squares each way, frame included.
    resize(10 * v, 10 * v);
    update();
}

void TGrundElement::setVisMarkeringer(bool v)
{
    if (skift(m_visMarkeringer, v))
        update();
}

void TGrundElement::setSynsvinkel(TSynsvinkel v)
{
    if (skift(FSynsvinkel, v))
        update();
}

void TGrundElement::setStoreBogstaver(bool v)
{
    if (skift(FStoreBogstaver, v))
        update();
}

QChar TGrundElement::kolonneBogstav(int n) const
{
    if (n < 1 || n > 8)
        return u' ';
    // n = 3 gives 'C', or 'c' with lowercase letters.
    return QChar(char16_t((FStoreBogstaver ? u'A' : u'a') + n - 1));
}

bool TGrundElement::findFelt(int px, int py, int& x, int& y) const
{
    const int F = FFeltDim;
    // Points in the one-square frame ring, below F or at 9 * F and beyond, hit no square. With F =
    // 25 and White's view, point (60, 40) gives column 2 and row 1, so x = 2, y = 8 (b8); from
    // Black's view it gives x = 7, y = 1 (g1).
    if (F <= 0 || px < F || py < F || px >= 9 * F || py >= 9 * F)
        return false;
    const int kolonne = px / F, raekke = py / F;
    x = FSynsvinkel == hvid ? kolonne : 9 - kolonne;
    y = FSynsvinkel == hvid ? 9 - raekke : raekke;
    return true;
}

QRect TGrundElement::feltRekt(int x, int y) const
{
    const int F = FFeltDim;
    // This is the inverse of findFelt: with F = 25 and White's view, square (1, 1) gets left 25
    // and top 200.
    const int venstre = FSynsvinkel == hvid ? F * x : F * (9 - x);
    const int top = FSynsvinkel == hvid ? F * (9 - y) : F * y;
    return QRect(venstre, top, F, F);
}

// Square (1, 1), with an even sum, takes the dark colour.
TColor TGrundElement::feltFarve(int x, int y) const
{
    // a8 and h1 are light, whichever way the board is turned.
    return (x + y) % 2 == 1 ? FFeltfarveHvid : FFeltfarveSort;
}

opstillingsfil::TFeltgrafik TGrundElement::feltgrafik() const
{
    opstillingsfil::TFeltgrafik g;
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
            const QRect r = feltRekt(x, y);
            // Right and bottom are stored as left + width and top + height, one past the last
            // pixel, unlike QRect::right().
            g.R[size_t(feltIndex(x, y))] = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
            g.farve[size_t(feltIndex(x, y))] = feltFarve(x, y);
        }
    return g;
}

void TGrundElement::opdaterFelt(int x, int y)
{
    update(feltRekt(x, y));
}

void TGrundElement::Paint()
{
    resize(10 * FFeltDim, 10 * FFeltDim);
    // Clears every dimmed flag, so a lifted piece shows at full strength again.
    m_skjult.fill(false);
    update();
}

void TGrundElement::tegnBrikker()
{
    m_skjult.fill(false);
    update();
}

void TGrundElement::tegnBrik(int x, int y)
{
    m_skjult[size_t(feltIndex(x, y))] = false;
    opdaterFelt(x, y);
}

// The square is only scheduled for a repaint; the dimming appears at the next paintEvent.
void TGrundElement::tegnFelt(int x, int y)
{
    // Only a piece can be dimmed; an empty square shows empty anyway.
    m_skjult[size_t(feltIndex(x, y))] = !felt(x, y).briktype.isSpace();
    opdaterFelt(x, y);
}

void TGrundElement::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The frame colour fills the whole control first; the squares are painted over it later, so
    // the frame shows only around them.
    p.fillRect(rect(), farve(FRammeFarve));
    tegnKoordinater(p);
    tegnRammekant(p);
    tegnFelter(p);
}

void TGrundElement::tegnFelter(QPainter& p)
{
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y)
            p.fillRect(feltRekt(x, y), farve(feltFarve(x, y)));
    // The tints lie under the pieces, the dots and rings over them.
    const bool markeringer = !m_brikPlaceres;
    const TSpildata& s = spildata();
    const auto rekt = [this](int x, int y) { return feltRekt(x, y); };
    // During set-up none of the markings are drawn, only squares and pieces.
    if (markeringer) {
        tegnMarkeringer(p);
        tegninger::tegnFelter(p, visteFelter(), rekt);
    }
    if (FBriklist)
        for (int x = 1; x <= 8; ++x)
            for (int y = 1; y <= 8; ++y) {
                const int i = s.brikBilledIndex(x, y);
                const int fi = feltIndex(x, y);
                // A negative image index means an empty square.
                if (i < 0)
                    continue;
                if (m_skjult[size_t(fi)] || fi == m_traekFelt) {
                    // A lifted or dragged piece shows dimmed where it
                    // stands until it is dropped.
                    p.save();
                    p.setOpacity(0.35);
                    FBriklist->tegn(p, feltRekt(x, y), i);
                    p.restore();
                } else {
                    FBriklist->tegn(p, feltRekt(x, y), i);
                }
            }
    if (!markeringer)
        return;
    if (m_visMarkeringer) {
        const int F = FFeltDim;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        for (int fi : m_lovligeMaal) {
            const skakfelter& f = s.skakF[size_t(fi)];
            // The index is decoded as x = fi / 8 + 1, y = fi % 8 + 1: fi = 12 gives x = 2, y = 5.
            const QRectF r(feltRekt(fi / 8 + 1, fi % 8 + 1));
            // An empty target gets a filled dot. An occupied one gets a ring, inset by half the
            // pen width so the stroke stays inside the square.
            if (f.briktype.isSpace()) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(20, 60, 20, 90));
                const qreal radius = F * 0.16;
                p.drawEllipse(r.center(), radius, radius);
            } else {
                p.setBrush(Qt::NoBrush);
                QPen pen(QColor(20, 60, 20, 110));
                // The ring is never thinner than 2 px; at F = 25 it is 2.25 px.
                pen.setWidthF(qMax(2.0, F * 0.09));
                p.setPen(pen);
                p.drawEllipse(r.adjusted(pen.widthF() / 2, pen.widthF() / 2, -pen.widthF() / 2, -pen.widthF() / 2));
            }
        }
        p.restore();
    }
    tegninger::tegnPile(p, vistePile(), rekt, FFeltDim);
    if (FBriklist && m_traekFelt >= 0) {
        const int i = s.brikBilledIndex(m_traekFelt / 8 + 1, m_traekFelt % 8 + 1);
        const int F = FFeltDim;
        // The dragged piece is drawn last, centred on the pointer, above everything else.
        FBriklist->tegn(p, QRect(m_traekPunkt - QPoint(F / 2, F / 2), QSize(F, F)), i);
    }
}

void TGrundElement::tegnMarkeringer(QPainter& p)
{
    const int F = FFeltDim;
    const TSpildata& s = spildata();
    // The half-move that led to the position shown, unless it is a result.
    const TKnude* sidste = m_spil->aktuel();
    // The root and a result node hold no half-move to tint.
    if (m_visMarkeringer && sidste && sidste != m_spil->rod() && !sidste->resultat) {
        const TTraek& t = sidste->traek;
        if (paaBraettet(t.fraX, t.fraY) && paaBraettet(t.tilX, t.tilY)) {
            const QColor tone(235, 200, 40, 110);
            p.fillRect(feltRekt(t.fraX, t.fraY), tone);
            p.fillRect(feltRekt(t.tilX, t.tilY), tone);
        }
    }
    // Only the king of the side to move gets the check glow.
    if (s.ErSkak)
        for (int x = 1; x <= 8; ++x)
            for (int y = 1; y <= 8; ++y)
                if (s.felt(x, y).briktype == u'K' && s.felt(x, y).brikfarve == s.tur) {
                    const QRect r = feltRekt(x, y);
                    // The glow fades to transparent at 0.75 F from the centre, beyond the square's
                    // edge; fillRect cuts it off at the square.
                    QRadialGradient skaer(QPointF(r.center()) + QPointF(0.5, 0.5), F * 0.75);
                    skaer.setColorAt(0.0, QColor(230, 0, 0, 230));
                    skaer.setColorAt(0.5, QColor(230, 0, 0, 170));
                    skaer.setColorAt(1.0, QColor(230, 0, 0, 0));
                    p.fillRect(r, skaer);
                }
}

void TGrundElement::tegnKoordinater(QPainter& p)
{
    const int F = FFeltDim;
    QFont skrift(QStringLiteral("Tahoma"));
    // When Tahoma is not installed, DejaVu Sans is listed as the next family to try.
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        skrift.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    // A point size on a 96-dpi screen, as the board was drawn.
    const int punkt = F - F / 2 - 4;
    // The + 36 rounds to the nearest pixel. With F = 25: punkt = 25 - 12 - 4 = 9, and (9 * 96 +
    // 36) / 72 = 900 / 72, which truncates to 12 pixels.
    skrift.setPixelSize(qMax(1, (punkt * 96 + 36) / 72));
    p.setFont(skrift);
    p.setPen(farve(FTekstfarve));
    // Text is drawn on an opaque background in the frame colour.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(farve(FRammeFarve));
    const QFontMetrics fm(skrift);

    const int xTal = F - 2 * fm.horizontalAdvance(QStringLiteral("8")) - 2;
    for (int i = 0; i < 8; ++i) {
        // From White's view the top row is rank 8; from Black's it is rank 1.
        const int raekke = FSynsvinkel == hvid ? 8 - i : i + 1;
        p.drawText(xTal, F + 4 + i * F + fm.ascent(), QString::number(raekke));
    }
    const int xBogstav = F + fm.horizontalAdvance(QStringLiteral("A"));
    for (int i = 0; i < 8; ++i) {
        const int kolonne = FSynsvinkel == hvid ? i + 1 : 8 - i;
        p.drawText(xBogstav + i * F, 9 * F + 6 + fm.ascent(), QString(kolonneBogstav(kolonne)));
    }
    p.setBackgroundMode(Qt::TransparentMode);
}

void TGrundElement::tegnRammekant(QPainter& p)
{
    const int F = FFeltDim;
    const int W = width();
    const int H = height();
    // Lines include their start and exclude their end point.
    const auto linje = [&p](int x1, int y1, int x2, int y2) {
        // dx and dy are the direction's sign, -1, 0 or 1; the end point is pulled back by one
        // pixel in that direction.
        const int dx = (x2 > x1) - (x2 < x1);
        const int dy = (y2 > y1) - (y2 < y1);
        p.drawLine(x1, y1, x2 - dx, y2 - dy);
    };
    QPen pen(farve(FRammekantFarve));
    pen.setCapStyle(Qt::FlatCap);
    pen.setWidth(F / 8);
    p.setPen(pen);
    // The wide outer lines are moved in by half the pen width, so the whole stroke lies inside the
    // control.
    const int h = pen.width() / 2;
    linje(W - h - 1, 0, W - h - 1, H);
    linje(0, H - h - 1, W, H - h - 1);
    linje(0, h, W, h);
    linje(h, 1, h, H);

    pen.setWidth(2);
    p.setPen(pen);
    // Thin lines outline the 8 x 8 squares, one pixel outside them.
    linje(F - 1, F - 2, F - 1, H - F + 1);
    linje(F - 2, F - 1, W - F + 1, F - 1);
    linje(W - F + 1, F - 1, W - F + 1, H - F + 1);
    linje(F - 1, H - F + 1, W - F + 1, H - F + 1);
}

void TGrundElement::contextMenuEvent(QContextMenuEvent* e)
{
    // A right click on a square colours it (outside set-up); the menu is
    // on the frame around the squares, and on the keyboard's menu key.
    int x = 0, y = 0;
    if (e->reason() == QContextMenuEvent::Mouse && !m_brikPlaceres && findFelt(e->pos().x(), e->pos().y(), x, y))
        return;
    if (m_popUpMenu)
        m_popUpMenu->exec(e->globalPos());
}

void TGrundElement::saetMotorPil(const QString& pil)
{
    if (pil == m_motorPil)
        return;
    m_motorPil = pil;
    // Repaints only when the engine's arrow changes.
    update();
}

QStringList TGrundElement::vistePile() const
{
    const TKnude* k = m_spil->aktuel();
    // The root or a result node shows the arrows drawn at the start; any other node shows its own.
    // The engine's arrow is added in either case.
    QStringList ud = k && k != m_spil->rod() && !k->resultat ? k->data.pile : m_midlPile;
    if (!m_motorPil.isEmpty())
        ud << m_motorPil;
    return ud;
}

QStringList TGrundElement::visteFelter() const
{
    const TKnude* k = m_spil->aktuel();
    return k && k != m_spil->rod() && !k->resultat ? k->data.felter : m_midlFelter;
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tgrundelement.cpp"
