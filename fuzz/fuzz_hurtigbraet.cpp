// The position search replays half-moves read from the index file, two bytes
// each. Whatever those bytes are (a damaged file), the board must stay a
// board: no square outside it, no piece the key has no number for.
#include "database/hurtigbraet.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    database::THurtigbraet b;
    for (size_t i = 0; i + 1 < size; i += 2) {
        b.udfoer(database::TKode(data[i] | (data[i + 1] << 8)));
        (void)b.noegle();
        int brikker = 0;
        for (int farve = 0; farve < 2; ++farve)
            for (int type = 1; type <= 6; ++type)
                brikker += b.materiale()[size_t(farve)][size_t(type)];
        int paaBraettet = 0;
        for (int felt = 0; felt < 64; ++felt) {
            const int p = b.brik(felt);
            if (p < -6 || p > 6)
                std::abort();
            paaBraettet += p != 0;
        }
        if (brikker != paaBraettet)
            std::abort();
    }
    (void)b.tekst();
    return 0;
}
