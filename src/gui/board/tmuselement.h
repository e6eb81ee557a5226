#pragma once

#include "board/tbrikflyt.h"

#include <QChar>
#include <QString>

// The board control the main window creates: mouse input, navigation, game
// reading, position files and results, and the control's two events.
class TMusElement : public TBrikflyt
{
    Q_OBJECT
public:
    TMusElement(QWidget* ejer, TBraetVaert* vaert);

    // The move input: the first release over a piece of the side to move
    // lifts it, the second drops it. Any button does.
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Presses act only in set-up mode.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // Navigation through the history.
    void goBack();
    bool reDo();
    void gotoMove(int moveNumber);
    void gotoStartstilling();
    void gotoSlutstilling();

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

    // The game text: the notation cut after a half-move, and reading the
    // game in the notation memo into the history.
    QString getMoves(TSynsvinkel aTur, int aCount) const;
    void readGame();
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
    bool brikPlaceresAktiv() const { return brikPlaceres; }
    // Puts the squares of a position as the position reached at its own move
    // number and side to move, with the history starting there.
    void saetStilling(const TskakF& felter);

    // Position files: the squares to write (with the move number and side
    // to move in a1's header), and a position read from one.
    TskakF gemOpstilling();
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

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    // The history when a piece is lifted: the half-move about to be made
    // becomes the last one.
    void forberedTraek();
    // Carries out the accepted half-move through the core's move path, and
    // brings the captured pieces and the move list up to date.
    void udfoerTraek();
    // The captured-pieces row for the piece on (xTil, yTil).
    void tilfoejSlaaetBrik();

private:
    // Moves can be made now: no mate, result, set-up or locked loaded game.
    bool kanFlytte() const;
    // Ends a drag; true when there was one.
    bool afslutTraek();
    // A press on a piece that may become a drag: its square and the point.
    int m_trykFelt = -1;
    QPoint m_trykPunkt;
    // The piece a typed promotion names; blank asks the window.
    QChar m_forvalgtForvandling = u' ';
    void loeft(int X, int Y);
    void slip(int X, int Y);
    void registrerResultat(const QString& tekst);
    void tomtSpilTilSort();
};
