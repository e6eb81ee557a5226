/*
 * A test double for the main window as the board sees it: each override either records what the
 * board sends into a public field (turn and piece labels, captured pieces, opening, comment,
 * errors) or answers from a public field the test sets beforehand (focus wish, promotion piece,
 * opening lists, editor text). Counters such as fokuseret and forvandlingSpurgt let a test check
 * how often a call came.
 */
#pragma once

#include "braetvisning/tbraetvaert.h"
#include "vinduer/tbilledliste.h"

#include <QHash>
#include <QList>
#include <QMenu>
#include <QPair>

// Stands in for the main window.
class TFalskVaert : public TBraetVaert
{
public:
    // The image list is built in the member initializer from the twelve file names of filer(), at
    // 25×25.
    TFalskVaert()
        : brikker(QStringLiteral("BriklistType1"), QSize(25, 25), filer(), nullptr)
    {
    }
    static QStringList filer()
    {
        QStringList f;
        // Numbers 0 to 11 are padded to two digits, so 7 gives ":/brikker/type1/07.svg".
        for (int i = 0; i < 12; ++i)
            f.append(QStringLiteral(":/brikker/type1/%1.svg").arg(i, 2, 10, QLatin1Char('0')));
        return f;
    }
    const TBilledliste* standardBriklist() const override { return &brikker; }
    // The const method hands out a non-const pointer to the member menu through const_cast.
    QMenu* spilMenu() const override { return const_cast<QMenu*>(&menu); }
    void skrivTurLabel(const QString& t) override { tur = t; }
    void skrivBrikLabel(const QString& t) override { brik = t; }
    bool kommentarFokusOenskes() const override { return fokusOenskes; }
    void fokuserKommentar() override { ++fokuseret; }
    // Every request is counted, and the answer is forvandling, 'D' unless the test changes it.
    QChar getForvandlingsbrik(TSynsvinkel) override
    {
        ++forvandlingSpurgt;
        return forvandling;
    }
    void tilfoejSlaaetBrik(int billede, const QString& tekst) override { slaaede.append({billede, tekst}); }
    void fjernSidsteSlaaetBrik() override
    {
        // A removal with nothing recorded is ignored.
        if (!slaaede.isEmpty())
            slaaede.removeLast();
    }
    QStringList aabningsliste(TSynsvinkel side, int nummer) const override
    {
        // value(nummer) gives an empty list when no list is stored for that number; any side other
        // than hvid reads sorteLister.
        return (side == hvid ? hvideLister : sorteLister).value(nummer);
    }
    void skrivAabning(const QString& navn, const QString& traek) override
    {
        aabning = navn;
        aabningstraek = traek;
    }
    void visKommentar(const QString& side, int nummer, const QString& tekst) override
    {
        kommentar = QStringLiteral("%1 %2: %3").arg(side).arg(nummer).arg(tekst);
    }
    void visFejl(const QString& tekst) override { fejl.append(tekst); }
    QString kommentarTekst() const override { return editor; }
    void skrivKommentarEtiketter(const QString& side, int nummer) override
    {
        // The same text as visKommentar, but with the text taken from editor.
        kommentar = QStringLiteral("%1 %2: %3").arg(side).arg(nummer).arg(editor);
    }

    TBilledliste brikker;
    QMenu menu;
    QString tur, brik;
    bool fokusOenskes = false;
    int fokuseret = 0;
    QChar forvandling = u'D';
    int forvandlingSpurgt = 0;
    QList<QPair<int, QString>> slaaede;
    QHash<int, QStringList> hvideLister, sorteLister;
    QString aabning, aabningstraek, kommentar;
    QStringList fejl;
    QString editor;
};
