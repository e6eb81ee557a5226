/*
 * Draws the chess board widget and keeps each square's screen rectangle and colour.
 * opdaterFeltGeometri lays out the 8 by 8 squares for the current view side and square size.
 * paintEvent fills the frame, draws the coordinates and border, then the squares, markings and
 * pieces. The setters change a field and ask for a repaint only when the value really changes.
 * m_skjult hides a square's piece until tegnBrik or a full redraw shows it again, and the piece
 * being dragged (m_traekFelt) is left off its square and drawn at m_traekPunkt.
 */
#include "board/tgrundelement.h"

#include "board/tbraetvaert.h"
#include "platform/tbilledliste.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QPainter>

TGrundElement::TGrundElement(QWidget* ejer, TBraetVaert* vaert)
    : QWidget(ejer)
    , m_vaert(vaert)
{
    setObjectName(QStringLiteral("skak"));
    // The fields behind the properties are set directly: no repaint requests.
    FFeltDim = 25;
    // The width of 250 is ten squares of 25: the eight squares plus one frame square on each side.
    setGeometry(2, 2, 250, 10 * FFeltDim);
    // Without a host FBriklist stays null, and tegnFelter then draws no pieces.
    FBriklist = vaert ? vaert->standardBriklist() : nullptr;
    FFeltfarveHvid = standardFeltfarveHvid;
    FFeltfarveSort = standardFeltfarveSort;
    FRammeFarve = standardRammeFarve;
    FRammekantFarve = standardRammekantFarve;
    FTekstfarve = standardTekstfarve;
    FSynsvinkel = hvid;
    FStoreBogstaver = true;
    fejlInfo = QStringLiteral("Fejl opstået.");
    nulstilSpil();
    placerStartbrikker();
}

TGrundElement::~TGrundElement() = default;

QColor TGrundElement::farve(TColor c)
{
    // TColor holds red in its lowest byte, then green, then blue: 0x0000FF gives pure red.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

namespace {
// Assigns only on a change and reports whether it did, so each setter repaints only for a real
// change.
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
    // The widget always stays ten squares wide and high.
    resize(10 * v, 10 * v);
    // The hit test reads the squares' rectangles: they follow at once, not
    // only at the next paint.
    opdaterFeltGeometri();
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
    // Example: n 3 gives "C", or "c" with small letters; anything outside 1 to 8 gives a space.
    if (n < 1 || n > 8)
        return u' ';
    return QChar(char16_t((FStoreBogstaver ? u'A' : u'a') + n - 1));
}

bool TGrundElement::findFelt(int px, int py, int& x, int& y) const
{
    // The first of the 64 rectangles that contains the point wins; a point on the frame leaves x
    // and y untouched and returns false.
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 8; ++j)
            if (felt(i, j).R.indeholder(px, py)) {
                x = i;
                y = j;
                return true;
            }
    return false;
}

void TGrundElement::opdaterFeltGeometri()
{
    const int F = FFeltDim;
    const auto naeste = [this](TColor c) { return c == FFeltfarveHvid ? FFeltfarveSort : FFeltfarveHvid; };
    const auto gem = [this, F](int x, int y, TColor c) {
        skakfelter& f = felt(x, y);
        f.feltfarve = c;
        // Seen from white, column 1 is leftmost and row 1 is lowest; seen from black, both are
        // mirrored. Example: F 25, white view, square (1,1) spans 25 to 50 across and 200 to 225
        // down.
        const int venstre = FSynsvinkel == hvid ? F * x : F * (9 - x);
        const int top = FSynsvinkel == hvid ? F * (9 - y) : F * y;
        f.R = TRekt{venstre, top, venstre + F, top + F};
    };
    // Columns from the left of the screen, squares from the top; each column
    // starts with its own colour and switches after every square.
    if (FSynsvinkel == hvid) {
        for (int x = 1; x <= 8; ++x) {
            // Example: in the white view column 1 starts with the white colour at row 8, so (1,1)
            // gets the black colour; the black view starts column 8 at row 1 with the white
            // colour.
            TColor c = (x % 2 == 1) ? FFeltfarveHvid : FFeltfarveSort;
            for (int y = 8; y >= 1; --y) {
                gem(x, y, c);
                c = naeste(c);
            }
        }
    } else {
        for (int x = 8; x >= 1; --x) {
            TColor c = (x % 2 == 0) ? FFeltfarveHvid : FFeltfarveSort;
            for (int y = 1; y <= 8; ++y) {
                gem(x, y, c);
                c = naeste(c);
            }
        }
    }
}

QRect TGrundElement::skaermRekt(const TRekt& r) const
{
    // TRekt's right and bottom lie one past the square while QRect's are inclusive, hence the
    // minus one: 25 to 50 becomes 25 to 49.
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

void TGrundElement::opdaterFelt(int x, int y)
{
    const QRect r = skaermRekt(felt(x, y).R);
    // An invalid rectangle repaints the whole widget.
    if (r.isValid())
        update(r);
    else
        update();
}

void TGrundElement::Paint()
{
    // Paint resizes the widget, lays the squares out again and shows every hidden piece.
    resize(10 * FFeltDim, 10 * FFeltDim);
    opdaterFeltGeometri();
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

void TGrundElement::tegnFelt(int x, int y)
{
    // Only a piece can be hidden; an empty square shows empty anyway.
    m_skjult[size_t(feltIndex(x, y))] = !felt(x, y).briktype.isSpace();
    opdaterFelt(x, y);
}

void TGrundElement::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), farve(FRammeFarve));
    tegnRamme(p);
    // The layout is rebuilt at every paint, so a side or colour changed through a setter that only
    // calls update takes effect.
    opdaterFeltGeometri();
    tegnFelter(p);
}

void TGrundElement::tegnFelter(QPainter& p)
{
    for (const skakfelter& f : skakF)
        p.fillRect(skaermRekt(f.R), farve(f.feltfarve));
    // The tints lie under the pieces, the dots and rings over them.
    const bool markeringer = !brikPlaceres;
    if (markeringer)
        tegnMarkeringer(p);
    if (FBriklist)
        for (int x = 1; x <= 8; ++x)
            for (int y = 1; y <= 8; ++y) {
                const int i = brikBilledIndex(x, y);
                const int fi = feltIndex(x, y);
                // Hidden pieces and the dragged piece's own square are skipped; a negative image
                // index draws nothing.
                if (i >= 0 && !m_skjult[size_t(fi)] && fi != m_traekFelt)
                    FBriklist->tegn(p, skaermRekt(felt(x, y).R), i);
            }
    if (!markeringer)
        return;
    if (m_visMarkeringer) {
        const int F = FFeltDim;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        for (int fi : m_lovligeMaal) {
            const skakfelter& f = skakF[size_t(fi)];
            const QRectF r(f.R.Left, f.R.Top, F, F);
            // An empty target gets a filled dot of radius 0.16 F, and an occupied one gets a ring
            // inset by half the pen so it stays inside the square; at F 25 the pen is 2.25 wide.
            if (f.briktype.isSpace()) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(20, 60, 20, 90));
                const qreal radius = F * 0.16;
                p.drawEllipse(r.center(), radius, radius);
            } else {
                p.setBrush(Qt::NoBrush);
                QPen pen(QColor(20, 60, 20, 110));
                pen.setWidthF(qMax(2.0, F * 0.09));
                p.setPen(pen);
                p.drawEllipse(r.adjusted(pen.widthF() / 2, pen.widthF() / 2, -pen.widthF() / 2, -pen.widthF() / 2));
            }
        }
        p.restore();
    }
    if (FBriklist && m_traekFelt >= 0) {
        // A square index fi stands for column fi / 8 + 1 and row fi % 8 + 1; the dragged piece is
        // drawn last, over everything else.
        const int i = brikBilledIndex(m_traekFelt / 8 + 1, m_traekFelt % 8 + 1);
        const int F = FFeltDim;
        FBriklist->tegn(p, QRect(m_traekPunkt - QPoint(F / 2, F / 2), QSize(F, F)), i);
    }
}

void TGrundElement::tegnMarkeringer(QPainter& p)
{
    const int F = FFeltDim;
    const auto rekt = [this, F](int x, int y) {
        const skakfelter& f = felt(x, y);
        return QRect(f.R.Left, f.R.Top, F, F);
    };
    // The half-move that led to the position shown: the other side's last
    // entry, unless it is a result.
    const skakmoves* sidste = modpartensSidste();
    // A resignation or draw entry gets no highlight.
    if (m_visMarkeringer && sidste && !sidste->notation.isEmpty() && !sidste->action.contains(QStringLiteral("Opgivet"))
        && !sidste->action.contains(QStringLiteral("Remis"))) {
        int fraX = sidste->fraX, fraY = sidste->fraY, tilX = sidste->tilX, tilY = sidste->tilY;
        // Castling uses the king's squares on the back rank of the side that moved: with white to
        // move, black castled on rank 8. "0-0-0" also contains "0-0", so the long form is tested
        // inside.
        if (sidste->action.contains(QStringLiteral("0-0"))) {
            const int r = tur == hvid ? 8 : 1;
            fraX = 5;
            fraY = tilY = r;
            tilX = sidste->action.contains(QStringLiteral("0-0-0")) ? 3 : 7;
        }
        if (paaBraettet(fraX, fraY) && paaBraettet(tilX, tilY)) {
            const QColor tone(235, 200, 40, 110);
            p.fillRect(rekt(fraX, fraY), tone);
            p.fillRect(rekt(tilX, tilY), tone);
        }
    }
    // In check, the king of the side to move gets a red radial glow that fades to transparent at
    // 0.75 F.
    if (ErSkak)
        for (int x = 1; x <= 8; ++x)
            for (int y = 1; y <= 8; ++y)
                if (felt(x, y).briktype == u'K' && felt(x, y).brikfarve == tur) {
                    const QRect r = rekt(x, y);
                    QRadialGradient skaer(QPointF(r.center()) + QPointF(0.5, 0.5), F * 0.75);
                    skaer.setColorAt(0.0, QColor(230, 0, 0, 230));
                    skaer.setColorAt(0.5, QColor(230, 0, 0, 170));
                    skaer.setColorAt(1.0, QColor(230, 0, 0, 0));
                    p.fillRect(r, skaer);
                }
}

void TGrundElement::tegnRamme(QPainter& p)
{
    tegnKoordinater(p);
    tegnRammekant(p);
}

void TGrundElement::tegnKoordinater(QPainter& p)
{
    const int F = FFeltDim;
    QFont skrift(QStringLiteral("Tahoma"));
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        skrift.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    // A point size on a 96-dpi screen, as the board was drawn.
    const int punkt = F - F / 2 - 4;
    // Example: F 25 gives 25 - 12 - 4 = 9 points and (9 * 96 + 36) / 72 = 12 pixels; the added 36
    // rounds to the nearest pixel.
    skrift.setPixelSize(qMax(1, (punkt * 96 + 36) / 72));
    p.setFont(skrift);
    p.setPen(farve(FTekstfarve));
    // The opaque background paints the frame colour behind each digit and letter.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(farve(FRammeFarve));
    const QFontMetrics fm(skrift);

    const int xTal = F - 2 * fm.horizontalAdvance(QStringLiteral("8")) - 2;
    for (int i = 0; i < 8; ++i) {
        // Seen from white the top row is 8; seen from black it is 1.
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
        const int dx = (x2 > x1) - (x2 < x1);
        const int dy = (y2 > y1) - (y2 < y1);
        p.drawLine(x1, y1, x2 - dx, y2 - dy);
    };
    QPen pen(farve(FRammekantFarve));
    pen.setCapStyle(Qt::FlatCap);
    // The outer border is F / 8 wide (3 at F 25), and its lines are inset by half that width so
    // they stay inside the widget.
    pen.setWidth(F / 8);
    p.setPen(pen);
    const int h = pen.width() / 2;
    linje(W - h - 1, 0, W - h - 1, H);
    linje(0, H - h - 1, W, H - h - 1);
    linje(0, h, W, h);
    linje(h, 1, h, H);

    // A 2-pixel line then outlines the playing area, just outside the squares from F to 9F.
    pen.setWidth(2);
    p.setPen(pen);
    linje(F - 1, F - 2, F - 1, H - F + 1);
    linje(F - 2, F - 1, W - F + 1, F - 1);
    linje(W - F + 1, F - 1, W - F + 1, H - F + 1);
    linje(F - 1, H - F + 1, W - F + 1, H - F + 1);
}

void TGrundElement::contextMenuEvent(QContextMenuEvent* e)
{
    // Without a menu, a right click does nothing.
    if (m_popUpMenu)
        m_popUpMenu->exec(e->globalPos());
}
