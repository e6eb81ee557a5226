#include "database/spilsoegning.h"

#include "board/fen.h"
#include "board/stilling.h"
#include "konverter/pgnimport.h"
#include "main/parti.h"
#include "main/spil.h"
#include "main/spilfilnavn.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

namespace database {

TSpilsamling::TSpilsamling(const QList<TIndeksSpil>& spil)
{
    for (const TIndeksSpil& s : spil)
        append(s);
}

TSpilsamling::TBlok& TSpilsamling::blok(qsizetype d)
{
    std::shared_ptr<TBlok>& b = m_dele[d];
    // Shared with a collection made before: this one gets its own copy.
    if (b.use_count() > 1)
        b = std::make_shared<TBlok>(*b);
    return *b;
}

void TSpilsamling::append(TIndeksSpil s)
{
    if ((m_antal & maske) == 0) {
        m_dele.append(std::make_shared<TBlok>());
        m_dele.last()->reserve(size_t(maske + 1));
    }
    blok(m_antal >> skift).push_back(std::move(s));
    ++m_antal;
}

TIndeksSpil& TSpilsamling::rediger(qsizetype i)
{
    return blok(i >> skift)[size_t(i & maske)];
}

void TSpilsamling::removeLast()
{
    --m_antal;
    TBlok& b = blok(m_antal >> skift);
    b.pop_back();
    if (b.empty())
        m_dele.removeLast();
}

void TSpilsamling::clear()
{
    m_dele.clear();
    m_antal = 0;
}

const THurtigbraet& TIndeksSpil::normalStart()
{
    // Made once: every game from the normal start begins from a copy.
    static const THurtigbraet start;
    return start;
}

bool TIndeksSpil::saetStart(const QString& tekst)
{
    fen::TFen f;
    if (!fen::laes(tekst, f))
        return false;
    startFen = tekst;
    opstilling = std::make_shared<const THurtigbraet>(f.felter, f.tur, f.epX);
    return true;
}

bool laesSpil(const QString& rod, const QString& sti, TIndeksSpil& ud, QString* fejl)
{
    const QString fuld = QDir(rod).filePath(sti);
    TParti p;
    const TSpilfilLaesning l = laesSpilfilTilParti(fuld, QString(), p);
    if (l.udfald != TSpilfilLaesning::Laest) {
        if (fejl)
            *fejl = l.linje;
        return false;
    }
    TSpil spil;
    QString grund;
    if (!spil.laesParti(p, &grund)) {
        if (fejl)
            *fejl = sti + QStringLiteral(", ") + grund;
        return false;
    }
    const QFileInfo info(fuld);
    TIndeksSpil s;
    s.sti = sti;
    s.stoerrelse = info.size();
    s.tid = info.lastModified().toMSecsSinceEpoch();
    bool ok = false;
    const int aar = p.data.aar.toInt(&ok);
    s.aar = ok && p.data.aar.size() == 4 ? aar : 0;
    s.hvid = p.data.hvid;
    s.sort = p.data.sort;
    // The result codes in the name's order: White won, Black won, a draw.
    static constexpr TResultat resultater[4] = {TResultat::Hvid, TResultat::Sort, TResultat::Remis, TResultat::Ukendt};
    s.resultat = resultater[qBound(0, p.data.vinder, 3)];
    if (spil.fraOpstilling()) {
        fen::TFen f = spil.start();
        // The position only: where it came from is no part of it.
        f.halvtraek = 0;
        f.traeknummer = 1;
        if (!s.saetStart(fen::skriv(f))) {
            if (fejl)
                *fejl = sti + QStringLiteral(", stillingen kan ikke bruges");
            return false;
        }
    }
    for (const TKnude* k = spil.rod()->hovedfortsaettelse(); k && !k->resultat; k = k->hovedfortsaettelse())
        s.traek.append(kod(k->traek));
    ud = std::move(s);
    return true;
}

TMaal::TMaal(const THurtigbraet& stilling)
    : noegle(stilling.noegle())
{
    bonder[0] = stilling.materiale()[0][1];
    bonder[1] = stilling.materiale()[1][1];
    brikker = stilling.antalBrikker();
    hjemme[0] = stilling.hjemmebonder(true);
    hjemme[1] = stilling.hjemmebonder(false);
}

bool TMaal::kanNaas(const THurtigbraet& b) const
{
    if (b.materiale()[0][1] < bonder[0] || b.materiale()[1][1] < bonder[1] || b.antalBrikker() < brikker)
        return false;
    return (hjemme[0] & ~b.hjemmebonder(true)) == 0 && (hjemme[1] & ~b.hjemmebonder(false)) == 0;
}

int naar(const TIndeksSpil& spil, const TMaal& maal)
{
    THurtigbraet b = spil.start();
    for (int ply = 0;; ++ply) {
        if (b.noegle() == maal.noegle)
            return ply;
        if (ply >= spil.traek.size() || !maal.kanNaas(b))
            return -1;
        b.udfoer(spil.traek[ply]);
    }
}

bool TFilter::passer(const TIndeksSpil& s) const
{
    if ((aarFra > 0 && (s.aar == 0 || s.aar < aarFra)) || (aarTil > 0 && (s.aar == 0 || s.aar > aarTil)))
        return false;
    return spiller.isEmpty() || s.hvid.contains(spiller, Qt::CaseInsensitive)
           || s.sort.contains(spiller, Qt::CaseInsensitive);
}

TSvar soeg(const TSpilsamling& spil, const THurtigbraet& stilling, const TFilter& filter,
           const std::atomic<bool>* afbryd)
{
    const TMaal maal(stilling);
    const bool filtreret = !filter.spiller.isEmpty() || filter.aarFra > 0 || filter.aarTil > 0;
    // The games are shared out between the cores in ranges, each counting
    // into its own table; the tables are added up after, and the games
    // found come out in the list's order.
    const qsizetype hoejst = qMin<qsizetype>(qMin(QThread::idealThreadCount(), 8), spil.size() / 256 + 1);
    const int traade = int(qMax<qsizetype>(1, hoejst));
    // Each part counts in a table of its own. The half-moves from one
    // position are a few dozen: a slot per half-move found, looked up by its
    // two bytes, is cheaper than a hash for a million games.
    struct TDel
    {
        std::vector<std::uint16_t> plads = std::vector<std::uint16_t>(65536, 0);  // 0: none yet, else slot + 1
        QList<TTraekTal> tal;
        QList<TFund> fund;
        TTraekTal& til(TKode k)
        {
            std::uint16_t& p = plads[k];
            if (p == 0) {
                tal.append(TTraekTal{});
                tal.last().traek = k;
                p = std::uint16_t(tal.size());
            }
            return tal[p - 1];
        }
    };
    std::vector<TDel> dele(static_cast<size_t>(traade));
    std::atomic<bool> stoppet{false};
    const auto tael = [&](int del) {
        TDel& d = dele[size_t(del)];
        qsizetype siden = 0;
        const qsizetype fra = spil.size() * del / traade, til = spil.size() * (del + 1) / traade;
        for (qsizetype i = fra; i < til; ++i) {
            if (afbryd && ++siden == 4096) {
                siden = 0;
                if (afbryd->load(std::memory_order_relaxed)) {
                    stoppet = true;
                    return;
                }
            }
            // The games' half-moves lie anywhere in memory, and waiting for
            // them is most of the search: the ones a few games ahead are
            // asked for now.
            if (i + 8 < til)
                __builtin_prefetch(spil[i + 8].traek.constData());
            const TIndeksSpil& s = spil[i];
            if (filtreret && !filter.passer(s))
                continue;
            const int ply = naar(s, maal);
            if (ply < 0)
                continue;
            d.fund.append({i, ply});
            if (ply >= s.traek.size())
                continue;
            TTraekTal& t = d.til(s.traek[ply]);
            ++t.antal;
            if (s.resultat == TResultat::Hvid)
                ++t.hvid;
            else if (s.resultat == TResultat::Remis)
                ++t.remis;
            else if (s.resultat == TResultat::Sort)
                ++t.sort;
            if (s.aar > 0) {
                t.aarSum += s.aar;
                ++t.aarAntal;
            }
        }
    };
    std::vector<std::thread> arbejdere;
    for (int d = 1; d < traade; ++d)
        arbejdere.emplace_back(tael, d);
    tael(0);
    for (std::thread& t : arbejdere)
        t.join();
    TSvar svar;
    if (stoppet) {
        svar.afbrudt = true;
        return svar;
    }
    TDel& alle = dele[0];
    svar.fund = std::move(alle.fund);
    for (size_t d = 1; d < dele.size(); ++d) {
        for (const TTraekTal& del : std::as_const(dele[d].tal)) {
            TTraekTal& t = alle.til(del.traek);
            t.antal += del.antal;
            t.hvid += del.hvid;
            t.remis += del.remis;
            t.sort += del.sort;
            t.aarSum += del.aarSum;
            t.aarAntal += del.aarAntal;
        }
        svar.fund += dele[d].fund;
    }
    svar.trae = std::move(alle.tal);
    // Equal counts in the order of the half-moves' UCI text ("b1c3" before
    // "e2e4"): file before rank, from-square before to-square.
    const auto orden = [](TKode k) {
        const int fra = k & 63, til = (k >> 6) & 63;
        return (((fra & 7) * 8 + (fra >> 3)) * 64 + (til & 7) * 8 + (til >> 3)) * 8 + (k >> 12);
    };
    std::sort(svar.trae.begin(), svar.trae.end(), [&orden](const TTraekTal& a, const TTraekTal& b) {
        return a.antal != b.antal ? a.antal > b.antal : orden(a.traek) < orden(b.traek);
    });
    // Newest first, an unknown year (0) last, the list's order within a
    // year: counted out by year, as a million games found must not wait
    // for a comparison sort.
    constexpr int aarIalt = 10000;
    std::vector<qsizetype> foerAar(aarIalt + 1, 0);
    const auto plads = [](int aar) { return aar > 0 && aar < aarIalt ? aarIalt - aar : aarIalt; };
    for (const TFund& f : std::as_const(svar.fund))
        ++foerAar[size_t(plads(spil[f.nr].aar))];
    qsizetype sum = 0;
    for (qsizetype& n : foerAar)
        sum += std::exchange(n, sum);
    QList<TFund> sorteret(svar.fund.size());
    for (const TFund& f : std::as_const(svar.fund))
        sorteret[foerAar[size_t(plads(spil[f.nr].aar))]++] = f;
    svar.fund = std::move(sorteret);
    return svar;
}

QList<TTraekTal> trae(const TSpilsamling& spil, const THurtigbraet& stilling)
{
    return soeg(spil, stilling).trae;
}

THurtigbraet stillingI(const TSpil& spil)
{
    std::vector<const TKnude*> vej;
    for (const TKnude* k = spil.aktuel(); k && k->forelder; k = k->forelder)
        vej.push_back(k);
    const fen::TFen& s = spil.start();
    THurtigbraet b = spil.fraOpstilling() ? THurtigbraet(s.felter, s.tur, s.epX) : THurtigbraet();
    for (auto it = vej.rbegin(); it != vej.rend(); ++it)
        if (!(*it)->resultat)
            b.udfoer(kod((*it)->traek));
    return b;
}

} // namespace database
