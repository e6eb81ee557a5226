// File names come from the user's folders. Reading the game data from a name,
// choosing its century folder and the searches over names must take any name;
// game data that can stand in a name comes back from the name it builds.
#include "main/spilfilnavn.h"
#include "main/spilsoegning.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString navn = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const spilfilnavn::TPartidata d = spilfilnavn::fraFilnavn(navn);
    if (d.vinder < 0 || d.vinder > 3)
        std::abort();
    const QString mappe = spilfilnavn::aarhundrede(d.aar);
    if (!QStringList{"1600", "1700", "1800", "1900", "2000", "Ukendt"}.contains(mappe)
        && !(mappe.size() == 4 && mappe.endsWith(u"00")))
        std::abort();

    // Fields without "_" or a forbidden character make a name that reads back.
    const QStringList dele = navn.split(u'|');
    if (dele.size() == 4) {
        spilfilnavn::TPartidata ind{QStringLiteral("1972"), dele[0], dele[1], dele[2], int(size % 4)};
        bool brugbar = true;
        for (const QString& f : {ind.hvid, ind.sort, ind.aabning})
            brugbar = brugbar && !f.isEmpty() && !f.contains(u'_') && spilfilnavn::ugyldigtTegn(f).isNull();
        if (brugbar && spilfilnavn::fraFilnavn(spilfilnavn::tilFilnavn(ind, QStringLiteral(".txt"))) != ind)
            std::abort();
    }

    const QStringList filer{QStringLiteral("/rod/Skakspil/2000/") + navn, navn};
    const QString tekst = navn.left(8);
    spilsoegning::normalSoegning(filer, tekst);
    for (int side = 0; side <= 2; ++side)
        for (int resultat = 0; resultat <= 3; ++resultat) {
            int s = side;
            spilsoegning::praecisionsSoegning(filer, tekst, s, resultat);
        }
    spilsoegning::opstillingsSoegning(filer, tekst);
    return 0;
}
