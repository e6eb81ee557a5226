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

    bool erDerFlyttetBrikker() const;
    bool autoSpilMuligt() const;

signals:
    // A piece of the side to move has been lifted, before the half-move.
    void OnPlaceretBrik();
    // After every press in set-up mode: what the square now holds.
    void OnOpstilBrik(Qt::MouseButton Button, const QString& aFeltnavn, TSynsvinkel aBrikfarve, QChar aBriktype,
                      bool aFlyttet);
};
