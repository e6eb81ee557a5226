// PGN files come from other programs and from the net. The reader must take
// any bytes and never lose track of where a game begins; a game taken into
// the program must write back as PGN that takes again to the same game.
// Replaying is the costly part, so only the first games of an input and
// games of ordinary length are replayed: the reader sees every byte.
#include "board/pgn.h"
#include "main/parti.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<pgn::TPgnParti> spil = pgn::laes(pgn::afkod(bytes));
    for (qsizetype i = 0; i < spil.size() && i < 2; ++i) {
        const pgn::TPgnParti& g = spil[i];
        if (g.traek.size() > 40)
            continue;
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
        if (parti::tilSpiltekst(q) != parti::tilSpiltekst(p))
            std::abort();
    }
    return 0;
}
