// Position files come from anywhere. The reader must refuse what cannot be a
// position and never leave a half-read one; what it accepts writes back to
// the same squares.
#include "board/opstillingsfil.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TskakF felter{};
    const TskakF foer = felter;
    if (!opstillingsfil::fraBytes(bytes, felter)) {
        for (size_t i = 0; i < felter.size(); ++i)
            if (felter[i].briktype != foer[i].briktype || felter[i].brikfarve != foer[i].brikfarve)
                std::abort();
        return 0;
    }
    for (const skakfelter& f : felter)
        if (f.brikfarve > ingen || (f.brikfarve == ingen) != f.briktype.isSpace())
            std::abort();
    TskakF igen{};
    if (!opstillingsfil::fraBytes(opstillingsfil::tilBytes(felter), igen))
        std::abort();
    for (size_t i = 0; i < felter.size(); ++i)
        if (igen[i].briktype != felter[i].briktype || igen[i].brikfarve != felter[i].brikfarve
            || igen[i].flyttet != felter[i].flyttet)
            std::abort();
    return 0;
}
