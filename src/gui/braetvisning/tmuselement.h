#pragma once

#include "braetvisning/tbrikelement.h"

#include <QChar>
#include <QString>

// The board control the main window creates: mouse input, navigation, game
// reading, position files and results, and the control's two events. Every
// half-move it is asked for, by a click, a drag or a typed or engine move,
// goes to the game (TSpil) by the same path.
class TMusElement : public TBrikElement
{
    Q_OBJECT
public:
    TMusElement(QWidget* ejer, TBraetVaert* vaert, TSpil* spil = nullptr);

    // The move input: the first release over a piece of the side to move
    // lifts it, the second drops it; the left button does (a right drag
    // draws an arrow, a right click colours a square).
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Presses act only in set-up mode.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // Navigation through the history.
    void goBack();
    bool reDo();
    void gotoMove(int moveNumber);
    void gotoStartstilling();
    void gotoSlutstilling();
    // To a half-move of any line (the position after it), and to the
    // previous (-1) or next (1) of the continuations at the branch of the
    // half-move shown. Nothing while a piece is lifted.
    void gaaTilKnude(TKnude* k);
    bool skiftVariant(int retning);

    // Who made the last half-move and in which move, at most 6.
    void getTurCount(TSynsvinkel& aTur, int& aCount) const;
    // The history holds an entry for move 1 or later.
    bool erDerFlyttetBrikker() const;
    // Recorded half-moves follow the current position.
    bool autoSpilMuligt() const;
    bool brikLoeftet() const { return medBrik; }

    // Plays a typed half-move ("e2-e4", "Sf3", "Nf3", "e8=Q", "0-0") through
    // the same path as two clicks; a typed promotion letter chooses the piece
    // without asking. False, with a Danish reason and the game untouched,
    // when the text is unreadable, illegal or ambiguous, or no half-move can
    // be made now.
    bool spilTekst(const QString& tekst, QString* grund = nullptr);

    // The game text: the notation cut after a half-move, and reading a game
    // text into the game. Reading replays every half-move through the rules
    // from the game's own start; one that does not fit stops it with a
    // Danish reason naming the move, and the game is left as it was.
    QString getMoves(TSynsvinkel aTur, int aCount) const;
    bool readGame(const QStringList& linjer, QString* fejl = nullptr);
    // A new game from a game as the files and PGN give it: its start
    // position and half-moves, read the same checked way.
    bool hentParti(const TParti& p, QString* fejl = nullptr);
    // The same for a game read and checked before; `ny` is left empty.
    void hentSpil(TSpil& ny);
    // Appends an annotation mark to the last half-move made. False, and
    // nothing changes, when no half-move leads to the position shown (the
    // start of the game, reached by stepping back).
    bool insertNotation(QChar charTegn);

    // Set-up mode: an empty board seen from and with the move to
    // aSynsvinkel; entering and leaving set-up on the current position; the
    // piece a left press places; the side to move.
    void tomtSpil(TSynsvinkel aSynsvinkel);
    void startOpstilling();
    void stopOpstilling();
    void bestemBrik(QChar aBriktype, TSynsvinkel aBrikfarve, bool aFlyttet);
    void bestemTur(TSynsvinkel aTur);
    bool brikPlaceresAktiv() const { return m_brikPlaceres; }
    // Puts the squares of a position as the position reached at its own move
    // number and side to move, with the history starting there.
    void saetStilling(const TskakF& felter);
    // A new game from a FEN, with its en-passant square and move number.
    void saetFen(const fen::TFen& f);

    // Position files: the squares to write (with the move number and side
    // to move in a1's header), and a position read from one. A position
    // saved during a game (move number above 1) is the normal start, and
    // the game read next is shown at the saved move.
    TskakF gemOpstilling() const;
    void hentOpstilling(const TskakF& felter);

    // Results: a resignation or draw of the side to move.
    void setOpgivet();
    void setRemis();
    void fjernOpgivet();
    void fjernRemis();

signals:
    // A piece of the side to move has been lifted, before the half-move.
    void OnPlaceretBrik();
    // After every press in set-up mode: what the square now holds.
    void OnOpstilBrik(Qt::MouseButton Button, const QString& aFeltnavn, TSynsvinkel aBrikfarve, QChar aBriktype,
                      bool aFlyttet);
    // An arrow or square drawn on a half-move (and kept with it).
    void tegningAendret();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Moves can be made now: no mate, result, set-up or locked loaded game.
    bool kanFlytte() const;
    // Ends a drag; true when there was one.
    bool afslutTraek();
    // Lifts the piece on (x, y) of the side to move; false when there is none.
    bool loeft(int x, int y);
    // Drops the lifted piece on (x, y): the half-move goes to the game, or
    // the piece goes back with the rules' message.
    void slip(int x, int y);
    // The one way a half-move the board is asked for reaches the game: the
    // promotion piece asked first (unless given), the rules' message or the
    // mate shown after.
    bool spilTraek(TTraek t, QString* grund);
    void laegTilbage();
    // After a game was read: shown at its start (or the move a position
    // file asked for), locked when it has half-moves.
    void visIndlaest(bool harTraek);
    // A right drag from a square to another draws an arrow; on the same
    // square it colours it. Green, red with Shift, blue with Ctrl, yellow
    // with Alt; the same again takes it away.
    void tegn(int fra, int til, Qt::KeyboardModifiers taster);
    int m_hoejreFelt = -1;
    // A press on a piece that may become a drag: its square and the point.
    int m_trykFelt = -1;
    QPoint m_trykPunkt;
    // The lifted piece's square.
    int m_fraX = 0;
    int m_fraY = 0;
    // Set-up: the piece a left press places.
    QChar m_oBriktype = u' ';
    TSynsvinkel m_oBrikfarve = hvid;
    bool m_oFlyttet = false;
    // A position saved during a game: the move and side the game read next
    // is shown at (0: none).
    int m_maalTraek = 0;
    TSynsvinkel m_maalTur = hvid;
};
