// Opening book files can be edited by hand. Suggestions and insertion must
// cope with any list: an odd number of lines, empty lines, names that look
// like move lines. Insertion adds one whole pair or nothing.
#include "board/aabningsbog.h"
#include "platform/tekstfil.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList liste = TTekstfil::fraBytes(bytes).linjer;
    if (liste.isEmpty())
        return 0;
    // The last line plays the moves so far and the line to insert.
    const QString traek = liste.takeLast();
    const QStringList forslag = aabningsbog::forslag(liste, traek);
    if (forslag.size() % 2 != 0)
        std::abort();
    for (qsizetype i = 1; i < forslag.size(); i += 2)
        if (!liste.contains(forslag[i]))
            std::abort();
    const qsizetype foer = liste.size();
    const qsizetype i = aabningsbog::indfoer(liste, traek, QStringLiteral("Navn"));
    if (i < 0) {
        if (liste.size() != foer)
            std::abort();
    } else if (liste.size() != foer + 2 || i + 1 >= liste.size() || liste[i] != traek || liste[i + 1] != u"Navn") {
        std::abort();
    }
    return 0;
}
