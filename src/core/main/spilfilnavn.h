#pragma once

#include <QString>

// The name of a game file, built from the game data and read back from it:
// "year_White_Black_opening_result.ext". No window: the main window, the
// searches and the fuzzer share it.
namespace spilfilnavn {

// The result codes of the "Vinder" box in its order (White, Black, draw);
// index 3 is "Ukendt".
extern const char* const resultatkoder[3];

struct TPartidata
{
    QString aar;
    QString hvid;
    QString sort;
    QString aabning;
    int vinder = 3;
    bool operator==(const TPartidata&) const = default;
};

// Empty fields take their placeholders: "0000", "NN", "NN", "Ukendt".
QString tilFilnavn(TPartidata d, const QString& endelse);

// A name of five parts separated by "_" gives its fields (the result code
// without the extension); any other name gives the placeholders.
TPartidata fraFilnavn(const QString& navn);

// A character that a file name cannot hold or that would change the folder,
// or a null character when there is none.
QChar ugyldigtTegn(const QString& tekst);

// The century folder of a year: "1600" for every year before 1700, the
// century of a later one, "Ukendt" when the year is not four digits or is
// the placeholder "0000".
QString aarhundrede(const QString& aar);

} // namespace spilfilnavn
