// PGN files come from other programs and from the net. The reader must take
// any bytes; a game it takes must write back as PGN that takes again to the
// same game, and its game text must read back and replay.
#include "board/pgn.h"
#include "main/parti.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<pgn::TPgnParti> spil = pgn::laes(pgn::afkod(bytes));
    for (const pgn::TPgnParti& g : spil) {
        TParti p;
        TTraekfejl fejl;
        if (!parti::fraPgn(g, p, &fejl)) {
            if (fejl.tekst().isEmpty())
                std::abort();
            continue;
        }
        QString ud;
        if (!parti::tilPgn(p, ud))
            std::abort();
        const QList<pgn::TPgnParti> igen = pgn::laes(ud);
        TParti q;
        if (igen.size() != 1 || !parti::fraPgn(igen[0], q))
            std::abort();
        QString ud2;
        if (!parti::tilPgn(q, ud2) || ud2 != ud)
            std::abort();

        TParti r;
        r.fraOpstilling = p.fraOpstilling;
        r.start = p.start;
        if (!parti::fraSpiltekst(parti::tilSpiltekst(p), r) || !parti::kontroller(r))
            std::abort();
        if (parti::tilSpiltekst(r) != parti::tilSpiltekst(p))
            std::abort();
    }
    return 0;
}
