#pragma once

#include <QString>
#include <QStringList>

// A small settings file: one value per line, numbers in decimal, flags as
// 1 or 0. Read in line order; a missing file, a missing line or a line that
// is not a number gives that value's default, and so do all the lines after
// it, so a damaged file never stops the program.
class TIndstillinger
{
public:
    explicit TIndstillinger(const QString& sti);
    // The same reading over lines already in hand.
    static TIndstillinger fraLinjer(const QStringList& linjer);

    bool findes() const { return m_findes; }
    int tal(int standard);
    bool flag(bool standard) { return tal(standard ? 1 : 0) != 0; }
    QString tekst(const QString& standard);

    // Writes the values, one per line, replacing the file atomically; false
    // with a Danish reason, the old file untouched.
    static bool skriv(const QString& sti, const QStringList& linjer, QString* grund = nullptr);

private:
    TIndstillinger() = default;
    QStringList m_linjer;
    bool m_findes = false;
    int m_naeste = 0;
    bool m_brudt = false;
};
