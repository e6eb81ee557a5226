// A FEN is pasted from anywhere. The reader must refuse what it cannot use
// with a reason, or repair it when asked to and say so; a position it takes
// writes back to the same text, and every half-move the rules allow there
// has a SAN that names it and only it.
#include "board/fen.h"
#include "board/stilling.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    // What a game's FEN tag is read with: rights the position cannot have
    // are dropped, and what comes back needs no repair the next time.
    fen::TFen rettet;
    QStringList rettelser;
    if (fen::laes(tekst, rettet, nullptr, &rettelser)) {
        fen::TFen igen;
        QStringList igenRettelser;
        if (!fen::laes(fen::skriv(rettet), igen, nullptr, &igenRettelser) || !igenRettelser.isEmpty()
            || fen::skriv(igen) != fen::skriv(rettet))
            std::abort();
    }

    fen::TFen f;
    QString fejl;
    if (!fen::laes(tekst, f, &fejl)) {
        if (fejl.isEmpty())
            std::abort();
        return 0;
    }
    const QString skrevet = fen::skriv(f);
    fen::TFen igen;
    if (!fen::laes(skrevet, igen) || fen::skriv(igen) != skrevet)
        std::abort();

    TStilling s;
    s.saetFelter(f.felter, f.tur);
    s.epX = f.epX;
    s.epY = f.epY;
    for (const TTraek& t : s.lovligeTraek()) {
        const QString san = s.san(t);
        TTraek fundet;
        if (san.isEmpty() || !s.fraSan(san, fundet) || !(fundet == t))
            std::abort();
        TStilling efter = s;
        if (!efter.udfoer(t) || efter.tjekSkak())
            std::abort();
    }
    return 0;
}
