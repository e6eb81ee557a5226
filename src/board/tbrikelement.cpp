/*
 * Start position, board turning, status texts and the square operations of the board control.
 * fjernBrik, placerBrik and flytBrik build on each other: flytBrik reads the source, clears it,
 * and placerBrik clears and fills the target, each redrawing its square. Texts reach the host
 * window only when vaert() is set.
 */
#include "board/tbrikelement.h"

#include "board/tbraetvaert.h"

TBrikElement::TBrikElement(QWidget* ejer, TBraetVaert* vaert)
    : TGrundElement(ejer, vaert)
{
}

TBrikElement::~TBrikElement() = default;

void TBrikElement::StartOpstillingen(TSynsvinkel aFarve)
{
    // Placement mode ends before the board is cleared. Paint draws the board from the new
    // viewpoint before tegnBrikker draws the start pieces.
    brikPlaceres = false;
    rydBraet();
    FSynsvinkel = aFarve;
    Paint();
    placerStartbrikker();
    tegnBrikker();
    nulstilSpil();
    visTurInfo();
    opdaterTraekliste(0);
    // A cleared loaded flag lets TMusElement::MouseUp accept moves again.
    setSpilLoaded(false);
    // Without a host the previous pop-up menu is kept.
    if (vaert())
        setPopUpMenu(vaert()->spilMenu());
}

void TBrikElement::makeOpstilling()
{
    tegnBrikker();
}

void TBrikElement::vendSpil()
{
    // Any viewpoint other than hvid, ingen included, becomes hvid.
    FSynsvinkel = FSynsvinkel == hvid ? sort : hvid;
    Paint();
}

void TBrikElement::fjernBrik(int x, int y)
{
    skakfelter& f = felt(x, y);
    // The moved flag is left as it was, so only the piece is removed.
    f.brikfarve = ingen;
    f.briktype = u' ';
    tegnFelt(x, y);
}

void TBrikElement::placerBrik(int x, int y, TSynsvinkel farve, QChar type)
{
    fjernBrik(x, y);
    skakfelter& f = felt(x, y);
    f.brikfarve = farve;
    f.briktype = type;
    // Any piece placed this way counts as moved, which fen::rokaderet reads as a lost castling
    // right.
    f.flyttet = true;
    tegnBrik(x, y);
}

void TBrikElement::flytBrik(int x1, int y1, int x2, int y2)
{
    // Colour and type are read first, because fjernBrik clears the source square.
    const TSynsvinkel farve = felt(x1, y1).brikfarve;
    const QChar type = felt(x1, y1).briktype;
    felt(x1, y1).flyttet = true;
    fjernBrik(x1, y1);
    placerBrik(x2, y2, farve, type);
}

void TBrikElement::visBrikInfo(const QString& tekst, QChar type)
{
    if (!vaert())
        return;
    // A non-empty text always wins. An empty text shows the "Placer" prompt for the type, and an
    // unknown type clears the label.
    if (!tekst.isEmpty()) {
        vaert()->skrivBrikLabel(tekst);
        return;
    }
    QString prompt;
    switch (type.unicode()) {
    case u'B': prompt = QStringLiteral("Placer bonde"); break;
    case u'D': prompt = QStringLiteral("Placer dronning"); break;
    case u'K': prompt = QStringLiteral("Placer konge"); break;
    case u'L': prompt = QStringLiteral("Placer løber"); break;
    case u'S': prompt = QStringLiteral("Placer springer"); break;
    case u'T': prompt = QStringLiteral("Placer tårn"); break;
    default: break;
    }
    vaert()->skrivBrikLabel(prompt);
}

void TBrikElement::visTurInfo()
{
    if (!vaert())
        return;
    // For example, moveCount 12 with Black to move gives "12. Sorts tur".
    vaert()->skrivTurLabel(QString::number(moveCount) + QStringLiteral(". ")
                           + (tur == hvid ? QStringLiteral("Hvids tur") : QStringLiteral("Sorts tur")));
    if (vaert()->kommentarFokusOenskes())
        vaert()->fokuserKommentar();
}

void TBrikElement::regelBesked(const QString& tekst)
{
    visBrikInfo(tekst, u' ');
}

void TBrikElement::fjernPassantBonde()
{
    const skakmoves* m = nullptr;
    // The pawn to take is on the target of the opponent's last half-move. With White to move,
    // Black's last entry is moveSort[moveCount - 1], because moveCount rose after it. With Black
    // to move, White's entry of the same number is moveHvid[moveCount].
    if (tur == hvid) {
        if (moveCount - 1 >= 0 && moveCount - 1 < moveSort.size())
            m = &moveSort[moveCount - 1];
    } else if (moveCount < moveHvid.size()) {
        m = &moveHvid[moveCount];
    }
    if (m && paaBraettet(m->tilX, m->tilY))
        fjernBrik(m->tilX, m->tilY);
}

void TBrikElement::flytTaarnKort()
{
    // Called before the turn changes, so tur is the side castling: the rook goes h1 to f1 or h8 to
    // f8.
    const int r = tur == hvid ? 1 : 8;
    flytBrik(8, r, 6, r);
}

void TBrikElement::flytTaarnLang()
{
    const int r = tur == hvid ? 1 : 8;
    // Long castling takes the rook from the a-file to the d-file.
    flytBrik(1, r, 4, r);
}

void TBrikElement::opdaterTraekliste(int)
{
    // The move list arrives with the list and navigation of the history.
}
