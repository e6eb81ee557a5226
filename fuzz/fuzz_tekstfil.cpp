// Every text file of the program is read by one reader: it must take any bytes,
// and what it writes back must read back to the same lines and encoding.
#include "platform/tekstfil.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TTekstfil fil = TTekstfil::fraBytes(bytes);
    const TTekstfil igen = TTekstfil::fraBytes(fil.tilBytes());
    // Pure ASCII written by an UTF-8 file without a mark reads back as the
    // single-byte code page; the lines are what must survive.
    if (igen.linjer != fil.linjer)
        std::abort();
    if (fil.medMaerke && (igen.kodning != fil.kodning || !igen.medMaerke))
        std::abort();
    return 0;
}
