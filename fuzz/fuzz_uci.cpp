// An engine is another program: whatever it writes is read here, line by
// line. The readers must never crash or run long on any text; a variation
// they keep turns into half-moves that are legal, one by one, in the
// position it was meant for, and a score into a text and a bar share that
// make sense.
#include "board/fen.h"
#include "motor/uci.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

TStilling stilling(const char* tekst)
{
    fen::TFen f;
    if (!fen::laes(QString::fromLatin1(tekst), f))
        std::abort();
    TStilling s;
    s.saetFelter(f.felter, f.tur);
    s.epX = f.epX;
    s.epY = f.epY;
    s.moveCount = f.traeknummer;
    return s;
}

// White to move at the start; Black to move with castling, en passant and
// a promotion close by.
const TStilling& start()
{
    static const TStilling s = stilling("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    return s;
}

const TStilling& sortTur()
{
    static const TStilling s = stilling("r3k2r/8/8/8/3Pp3/8/1p4PP/R3K2R b KQkq d3 0 23");
    return s;
}

void tjekScore(const uci::TScore& s)
{
    for (TSynsvinkel tur : {hvid, sort}) {
        const uci::TScore h = uci::hvidsSyn(s, tur);
        const double andel = uci::hvidsAndel(h);
        if (std::isnan(andel) || andel < 0.0 || andel > 1.0)
            std::abort();
        if (uci::scoreTekst(h).isEmpty() != !h.erGiven())
            std::abort();
        // Turning twice is no turn.
        if (!(uci::hvidsSyn(h, tur) == s))
            std::abort();
    }
}

void tjekLinje(const TStilling& fra, const QStringList& pv)
{
    const uci::TDanskLinje l = uci::danskLinje(fra, pv);
    if (l.traek.size() != l.notation.size() || l.traek.size() > pv.size())
        std::abort();
    if (l.tekst.isEmpty() != l.traek.isEmpty())
        std::abort();
    // The half-moves kept are the first ones of the variation, each legal
    // after the ones before it, and each writes as the engine wrote it.
    TStilling s = fra;
    for (qsizetype i = 0; i < l.traek.size(); ++i) {
        TTraek t;
        if (!uci::lovligtTraek(s, pv[i], t) || !(t == l.traek[i]))
            std::abort();
        if (uci::skrivTraek(t).compare(pv[i], Qt::CaseInsensitive) != 0)
            std::abort();
        if (uci::udfoer(s, t) != l.notation[i])
            std::abort();
    }
}

void tjek(QStringView linje)
{
    uci::TInfo info;
    if (uci::laesInfo(linje, info)) {
        if (info.pv.size() > uci::maxPvTraek)
            std::abort();
        tjekScore(info.score);
        if (!info.pv.isEmpty()) {
            tjekLinje(start(), info.pv);
            tjekLinje(sortTur(), info.pv);
        }
    } else if (info.dybde != -1 || !info.pv.isEmpty() || info.score.erGiven() || !info.tekst.isEmpty()) {
        // A line refused leaves nothing behind.
        std::abort();
    }

    QString traek, ponder;
    if (uci::laesBedsteTraek(linje, traek, &ponder)) {
        TTraek t;
        if (!traek.isEmpty() && !uci::laesTraek(traek, t))
            std::abort();
        tjekLinje(start(), {traek, ponder});
    }

    QString navn;
    uci::laesNavn(linje, navn);
    uci::TValg valg;
    if (uci::laesValg(linje, valg)) {
        if (valg.navn.isEmpty() || valg.type.isEmpty() || (valg.harGraenser && valg.min > valg.max))
            std::abort();
        // A setting is only ever written back as one line.
        const QString kommando = uci::setoptionKommando({valg.navn, valg.standard});
        if (kommando.contains(u'\n') || kommando.contains(u'\r'))
            std::abort();
        uci::styrkeIndstillinger(uci::styrker().first(), {valg});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Each line as the engine client splits them, then the whole input as
    // one line, as a reader handed an overlong one would get it.
    for (QStringView linje : QStringView(tekst).split(u'\n'))
        tjek(linje);
    tjek(tekst);
    return 0;
}
