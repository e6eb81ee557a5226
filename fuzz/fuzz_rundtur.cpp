// A game the program accepts must come back unchanged from its own files:
// read, written and read again, the game text is the same, side lines,
// marks and comments included; and the same game written as PGN and taken
// in again is still that game: the same half-moves and marks, and the
// same PGN from then on. Whatever reading dropped or mended the
// first time, the second reading has nothing left to drop.
#include "board/pgn.h"
#include "main/parti.h"
#include "main/spil.h"
#include "platform/tekstfil.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList linjer = TTekstfil::fraBytes(bytes).linjer;
    TSpil spil;
    if (!spil.laesSpiltekst(linjer))
        return 0;
    const QStringList skrevet = spil.spiltekst();

    TSpil igen;
    QString fejl;
    QStringList advarsler;
    if (!igen.laesSpiltekst(skrevet, &fejl, &advarsler) || !advarsler.isEmpty())
        std::abort();
    if (igen.spiltekst() != skrevet)
        std::abort();

    // PGN is costly to write and replay; ordinary games are enough for it.
    // Through PGN the half-moves and their marks stay as they are; a
    // comment may lose blanks at its ends, so from the second time on the
    // PGN written is the same.
    if (spil.antalHalvtraek() > 60)
        return 0;
    const auto gennemPgn = [](const TSpil& fra, TSpil& til, QString& ud) {
        if (!parti::tilPgn(fra.parti(), ud))
            return false;
        const QList<pgn::TPgnParti> laest = pgn::laes(ud);
        TParti p;
        if (laest.size() != 1 || !parti::fraPgn(laest[0], p) || !til.laesParti(p))
            std::abort();
        return true;
    };
    TSpil en, to;
    QString ud1, ud2, ud3;
    if (!gennemPgn(spil, en, ud1))
        return 0;  // a half-move SAN cannot name; the export says so itself
    if (en.spiltekst().value(0) != skrevet.value(0))
        std::abort();
    if (!gennemPgn(en, to, ud2) || !parti::tilPgn(to.parti(), ud3) || ud3 != ud2)
        std::abort();
    return 0;
}
