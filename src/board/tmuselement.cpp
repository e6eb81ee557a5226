/*
 * Turns mouse releases into half-moves: the first release lifts a piece of the side to move, and
 * the next one drops it. loeft records the source and prepares the history entry through
 * forberedTraek. slip finds the target square and runs the rule checks; if the move is legal,
 * udfoerTraek changes the board, records the capture and writes the notation, and then the turn
 * passes. The steps share the TSpildata fields (xFra/yFra, xTil/yTil, tur, moveCount, the passant
 * and castling flags) and medBrik, which decides which step the next release takes. Presses do
 * nothing.
 */
#include "board/tmuselement.h"

#include "board/tbraetvaert.h"

#include <QMouseEvent>

TMusElement::TMusElement(QWidget* ejer, TBraetVaert* vaert)
    : TBrikflyt(ejer, vaert)
{
}

void TMusElement::mousePressEvent(QMouseEvent* e)
{
    // The pointer position is cut to whole pixels.
    MouseDown(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
}

void TMusElement::mouseReleaseEvent(QMouseEvent* e)
{
    MouseUp(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
}

void TMusElement::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

void TMusElement::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    // The mouse is ignored after mate, resignation or a draw, during piece placement, and while a
    // loaded game is shown.
    if (ErMat || opgivet || remis || brikPlaceres || SpilLoaded())
        return;
    if (!medBrik)
        loeft(X, Y);
    else
        slip(X, Y);
}

void TMusElement::loeft(int X, int Y)
{
    int x = 0, y = 0;
    // An empty square or an opponent's piece lifts nothing, and medBrik stays false.
    if (!findFelt(X, Y, x, y) || felt(x, y).briktype.isSpace() || felt(x, y).brikfarve != tur) {
        unsetCursor();
        return;
    }
    emit OnPlaceretBrik();
    setCursor(Qt::PointingHandCursor);
    xFra = x;
    yFra = y;
    tegnFelt(xFra, yFra);
    forberedTraek();
    visBrikInfo(QString(), felt(xFra, yFra).briktype);
    // medBrik is set last, after the history entry exists, so only the next release tries the
    // drop.
    medBrik = true;
}

void TMusElement::slip(int X, int Y)
{
    // All 64 square rectangles are searched. When the move to the hit square is illegal, the loop
    // goes on, and with no other hit the drop is rejected below.
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
            if (!felt(x, y).R.indeholder(X, Y))
                continue;
            xTil = x;
            yTil = y;
            const bool r = skakEfterTraek();
            if (!lovligtTraek(r))
                continue;
            udfoerTraek();
            unsetCursor();
            medBrik = false;
            // The turn flips only after udfoerTraek, so it and the castling and passant helpers
            // still see the mover's side.
            tur = tur == hvid ? sort : hvid;
            // The move number rises only after Black's half-move: White and Black play move 1, and
            // moveCount becomes 2.
            if (tur == hvid) {
                ++moveCount;
                opdaterTraekliste(0);
            }
            // tur has already flipped, so tur == hvid here means White is mated.
            if (ErMat) {
                visBrikInfo(tur == hvid ? QStringLiteral("Hvid er sat mat!") : QStringLiteral("Sort er sat mat!"), u' ');
            } else {
                visBrikInfo(QStringLiteral("Vælg brik"), u' ');
                visTurInfo();
            }
            return;
        }

    // A rejected drop puts the target back on the source and redraws the piece where it stood.
    xTil = xFra;
    yTil = yFra;
    tegnBrik(xFra, yFra);
    // When infoUdskrevet is set, the message already shown stays up; the flag is cleared for the
    // next try.
    if (!infoUdskrevet)
        visBrikInfo(QStringLiteral("Ulovligt træk!"), u' ');
    infoUdskrevet = false;
    medBrik = false;
    unsetCursor();
}

void TMusElement::forberedTraek()
{
    const int n = moveCount;
    if (tur == hvid) {
        // The lists are cut or grown so that index n exists and later half-moves disappear. With
        // White to move at n = 3, moveHvid gets 4 entries and moveSort 3, so Black's move 3 goes
        // too.
        moveHvid.resize(n + 1);
        moveSort.resize(n);
        moveHvid[n].notation.clear();
    } else {
        moveHvid.resize(n + 1);
        moveSort.resize(n + 1);
    }
    skakmoves& e = tur == hvid ? moveHvid[n] : moveSort[n];
    e.brik = felt(xFra, yFra).briktype;
    e.fraX = xFra;
    e.fraY = yFra;
    // A half-move made after stepping back is a new one: the comment of the
    // half-move it replaces does not carry over.
    e.kommentar.clear();
}

void TMusElement::udfoerTraek()
{
    const int n = moveCount;
    // fra and til are references to the squares, so reads after the board changes see the new
    // contents.
    skakmoves& E = tur == hvid ? moveHvid[n] : moveSort[n];
    const skakfelter& fra = felt(xFra, yFra);
    const skakfelter& til = felt(xTil, yTil);

    E.notation = fra.feltnavn;
    // Pawns get no letter: a knight from g1 starts as "Sg1", a pawn from e2 as "e2".
    if (fra.briktype != u'B')
        E.notation.prepend(fra.briktype);
    E.action.clear();

    // En passant lands on an empty square but is still a capture, so it gets the x and a blank
    // captured type.
    if (!til.briktype.isSpace() || passant) {
        notationsTegn = u'x';
        E.briktypeSlaaet = til.briktype;
    } else {
        notationsTegn = u'-';
        E.briktypeSlaaet = u' ';
    }

    if (passant) {
        // The passed pawn is removed before flytBrik, while moveCount still points at the
        // opponent's last entry.
        fjernPassantBonde();
        epTegn = QStringLiteral(" ep");
        E.action = QStringLiteral("Passant");
    } else {
        epTegn.clear();
    }

    // The captured row is added while the target still holds the piece, because tilfoejSlaaetBrik
    // reads that square.
    if (!til.briktype.isSpace()) {
        tilfoejSlaaetBrik();
        tegnFelt(xTil, yTil);
    }

    if ((yTil == 1 || yTil == 8) && fra.briktype == u'B') {
        const QChar ny = vaert() ? vaert()->getForvandlingsbrik(tur) : QChar(u'D');
        // The pawn on the source is swapped before the move so flytBrik carries the new piece.
        // Without a host it becomes D.
        felt(xFra, yFra).briktype = ny;
        E.action = QStringLiteral("Forvandling");
    }

    flytBrik(xFra, yFra, xTil, yTil);

    // The castled rook moves before check and mate are judged, so a check
    // it gives is seen; castling still carries no mark in the notation.
    if (rokadeKort)
        flytTaarnKort();
    else if (rokadeLang)
        flytTaarnLang();

    // Check is judged on the board after the move, and mate is tested only when there is check.
    ErSkak = tjekSkak();
    if (ErSkak) {
        skakTegn = QStringLiteral("+");
        ErMat = ingenLovligeTraek();
        if (ErMat)
            skakTegn = QStringLiteral("++");
    } else {
        skakTegn.clear();
    }

    E.tilX = xTil;
    E.tilY = yTil;
    // Read after the move, so a promotion records the new piece.
    E.briktype = felt(xTil, yTil).briktype;

    const QString tilNavn = felt(xTil, yTil).feltnavn;
    if (rokadeKort) {
        E.notation = QStringLiteral("0-0");
        E.action = QStringLiteral("0-0");
    } else if (rokadeLang) {
        E.notation = QStringLiteral("0-0-0");
        E.action = QStringLiteral("0-0-0");
    } else if (E.action.compare(QStringLiteral("Forvandling"), Qt::CaseInsensitive) != 0) {
        // For example "Sg1" + "-" + "f3" gives "Sg1-f3", and a capture with check gives "Sg1xf3+".
        // A promotion appends the new letter, as in "e7-e8D+".
        E.notation += notationsTegn + tilNavn + skakTegn + epTegn;
    } else {
        E.notation += notationsTegn + tilNavn + E.briktype + skakTegn + epTegn;
    }

    opdaterTraekliste(1);

    // The special-move flags are cleared so the next half-move starts without them.
    passant = false;
    rokadeKort = false;
    rokadeLang = false;
}

void TMusElement::tilfoejSlaaetBrik()
{
    const skakfelter& f = felt(xTil, yTil);
    // For example, a black knight taken at move 12 gives "12. Sort springer". Any colour other
    // than hvid is named Sort, and a king adds no piece name.
    QString tekst = QString::number(moveCount) + QStringLiteral(". ")
                    + (f.brikfarve != hvid ? QStringLiteral("Sort") : QStringLiteral("Hvid"));
    switch (f.briktype.unicode()) {
    case u'B': tekst += QStringLiteral(" bonde"); break;
    case u'D': tekst += QStringLiteral(" dronning"); break;
    case u'L': tekst += QStringLiteral(" løber"); break;
    case u'S': tekst += QStringLiteral(" springer"); break;
    case u'T': tekst += QStringLiteral(" tårn"); break;
    default: break;
    }
    if (vaert())
        vaert()->tilfoejSlaaetBrik(brikBilledIndex(xTil, yTil), tekst);
}

bool TMusElement::erDerFlyttetBrikker() const
{
    return false;
}

bool TMusElement::autoSpilMuligt() const
{
    return false;
}
