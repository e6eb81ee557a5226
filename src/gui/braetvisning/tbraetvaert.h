#pragma once

#include "board/skaktyper.h"

#include <QString>
#include <QStringList>

class QMenu;
class TBilledliste;
class TTraekliste;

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
    // Takes back the last row of that list.
    virtual void fjernSidsteSlaaetBrik() {}

    // The items of an opening list: White's (hvid1..hvid6) or Black's
    // (sort1..sort6) list number 1 to 6; pairs of move text and name.
    virtual QStringList aabningsliste(TSynsvinkel side, int nummer) const = 0;
    // The name of the opening recognised and the moves that matched.
    virtual void skrivAabning(const QString& navn, const QString& traek) { (void)navn; (void)traek; }

    // The comment panel: whose half-move ("Hvid"/"Sort"), its move number and
    // its comment.
    virtual void visKommentar(const QString& side, int nummer, const QString& tekst)
    {
        (void)side;
        (void)nummer;
        (void)tekst;
    }

    // The text in the comment editor.
    virtual QString kommentarTekst() const { return {}; }

    // Only the labels over the comment editor, when its text is stored.
    virtual void skrivKommentarEtiketter(const QString& side, int nummer)
    {
        (void)side;
        (void)nummer;
    }

    // The suggestions from the opening book: name, move line, name, ...
    virtual void visForslag(const QStringList& raekker) { (void)raekker; }

    // The board's one error box.
    virtual void visFejl(const QString& tekst) { (void)tekst; }
};
