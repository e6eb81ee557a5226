#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The move list as the board keeps it: one row per move number, its caption
// ("12.") and up to two entries, White's and Black's half-move. The window
// only shows it. A bad index throws std::out_of_range, which the board's
// update reports instead of crashing.
class TTraekliste
{
public:
    struct TRaekke
    {
        QString overskrift;
        QStringList felter;  // White's, then Black's half-move
    };

    int antal() const { return int(m_raekker.size()); }
    const TRaekke& raekke(int i) const;
    // The row that receives the next entry; -1 when there is none.
    int aktuel() const { return m_aktuel; }

    void ryd();
    // Appends a row and makes it current.
    void tilfoejRaekke(const QString& overskrift);
    // Appends an entry to the current row.
    void tilfoejFelt(const QString& tekst);
    void sletSidsteRaekke();
    // Deletes entry `felt` (0 White, 1 Black) of row `i`.
    void sletFelt(int i, int felt);
    void saetAktuel(int i);

    // The game's first moves as text ("1. e2-e4, e7-e5 2. Sg1-f3"), with the
    // side of the last half-move (0 White, 1 Black, 2 none) and the number of
    // rows that hold one.
    QString aabningstekst(int* side = nullptr, int* antalRaekker = nullptr) const;

private:
    QList<TRaekke> m_raekker;
    int m_aktuel = -1;
};
