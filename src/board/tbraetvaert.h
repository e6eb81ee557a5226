#pragma once

#include "board/skaktyper.h"

#include <QString>

class QMenu;
class TBilledliste;

// What the board control needs of the window that holds it: the labels it
// writes, the piece images and menu it is given, the comment box it may focus.
// The main window implements it; tests give a small stand-in.
class TBraetVaert
{
public:
    virtual ~TBraetVaert() = default;

    // The piece set the board starts with.
    virtual const TBilledliste* standardBriklist() const = 0;
    // The board's pop-up menu for a game in hand.
    virtual QMenu* spilMenu() const { return nullptr; }

    // The move number and side to move ("12. Sorts tur").
    virtual void skrivTurLabel(const QString& tekst) = 0;
    // The message label ("Placer springer", "Ulovligt træk!").
    virtual void skrivBrikLabel(const QString& tekst) = 0;

    // After a half-move the comment box may take the keyboard focus: when the
    // user asked for it, autoplay is off, the comment page is showing and the
    // box is empty.
    virtual bool kommentarFokusOenskes() const { return false; }
    virtual void fokuserKommentar() {}

    // The piece a pawn reaching the last rank becomes: "D", "L", "S" or "T".
    virtual QChar getForvandlingsbrik(TSynsvinkel aTur) = 0;

    // A row in the list of captured pieces: the piece's image and its text
    // ("12. Sort springer").
    virtual void tilfoejSlaaetBrik(int billede, const QString& tekst) { (void)billede; (void)tekst; }
};
