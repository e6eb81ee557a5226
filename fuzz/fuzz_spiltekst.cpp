// The game reader takes whatever a game file or the hand-edited notation
// holds. It must never crash, and what it accepts must only ever point at
// squares on the board.
#include "board/spiltekst.h"
#include "main/spil.h"
#include "platform/tekstfil.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList linjer = TTekstfil::fraBytes(bytes).linjer;
    const QString alt = linjer.join(u'\n');
    // The game object replays what it reads through the rules; what it
    // accepts it can step through and write out again.
    {
        TSpil spil;
        if (spil.laesSpiltekst(linjer)) {
            spil.tilSlut();
            (void)spil.spiltekst();
            (void)spil.fen();
            spil.tilStart();
        }
    }
    const QString notation = spiltekst::samlNotation(linjer);
    QList<skakmoves> hvide, sorte;
    if (spiltekst::laesTraek(notation, hvide, sorte)) {
        for (const QList<skakmoves>* side : {&hvide, &sorte})
            for (qsizetype i = 1; i < side->size(); ++i) {
                const skakmoves& e = (*side)[i];
                if (e.notation.isEmpty() || e.action == u"Opgivet" || e.action == u"Remis")
                    continue;
                if (e.action.compare(QStringLiteral("opgivet"), Qt::CaseInsensitive) == 0
                    || e.action.compare(QStringLiteral("remis"), Qt::CaseInsensitive) == 0)
                    continue;
                if (!paaBraettet(e.fraX, e.fraY) || !paaBraettet(e.tilX, e.tilY))
                    std::abort();
            }
        spiltekst::laesKommentarer(alt, hvide, sorte);
        // What was read writes out again without trouble.
        (void)spiltekst::notationslinje(hvide, sorte);
        (void)spiltekst::kommentarlinjer(hvide, sorte);
    }
    return 0;
}
