#pragma once

#include "board/skaktyper.h"

#include <QList>
#include <QString>
#include <QStringList>

// The move list as the board keeps it: one row per move number, its caption
// ("12.") and up to two entries, White's and Black's half-move. The window
// only shows it. Every change is one named operation that either does all it
// says or, when the list has no such row or entry, changes nothing and
// returns false; the board reports that.
class TTraekliste
{
public:
    struct TRaekke
    {
        QString overskrift;
        QStringList felter;  // White's, then Black's half-move
        bool operator==(const TRaekke&) const = default;
    };

    int antal() const { return int(m_raekker.size()); }
    bool operator==(const TTraekliste&) const = default;
    // Row i; an empty row (no caption, no entries) when there is none.
    const TRaekke& raekke(int i) const;
    // The row that receives the next entry; -1 when there is none.
    int aktuel() const { return m_aktuel; }

    void ryd();
    // A new row for move `traek` ("12."), made current.
    void nyRaekke(int traek);
    // A half-move or a result in the current row. With no current row the
    // list starts over at move `traek`.
    void tilfoejHalvtraek(int traek, const QString& notation);
    // Stepping back over a half-move of `side`: White's entry leaves the last
    // row; Black's leaves the row before, and the empty row after it goes.
    bool tilbageOverHalvtraek(TSynsvinkel side);
    // A recorded result of `side` leaves the current row.
    bool fjernResultat(TSynsvinkel side);

    // The game's first moves as text ("1. e2-e4, e7-e5 2. Sg1-f3"), with the
    // side of the last half-move (0 White, 1 Black, 2 none) and the number of
    // rows that hold one.
    QString aabningstekst(int* side = nullptr, int* antalRaekker = nullptr) const;

private:
    QList<TRaekke> m_raekker;
    int m_aktuel = -1;
};
