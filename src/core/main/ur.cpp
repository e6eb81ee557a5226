/*
 * Holds a clock setting, TTidskontrol, with its checks, its one-line saved form and the text
 * fields of a dialog, and TUr, which runs the clocks of both sides against a time source. TUr
 * keeps each side's remaining time as settled at the last change of turn, together with the time
 * used in the running turn. That use is m_brugtFoer banked before a pause plus now minus m_fra
 * while running. brugt and forbrugt derive it, and start, traek and stop settle it into m_ms.
 * saetKontrol resets everything, and saet, stand and ur::stand move a clock state in and out.
 */
#include "main/ur.h"

#include "board/stilling.h"
#include "board/traekdata.h"
#include "main/spil.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>

#include <memory>

namespace {

QString varighed(qint64 ms)
{
    // Whole minutes are tested first, so 0 ms gives "0 min"; 30000 gives "30 sek." and 90000 falls
    // through to tidTekst.
    if (ms % 60000 == 0)
        return QStringLiteral("%1 min").arg(ms / 60000);
    if (ms < 60000 && ms % 1000 == 0)
        return QStringLiteral("%1 sek.").arg(ms / 1000);
    return traekdata::tidTekst(ms);
}

QString sekunder(qint64 ms)
{
    // Tenths use a comma, so 1500 gives "1,5 sek." and 2000 gives "2 sek.".
    return ms % 1000 == 0 ? QStringLiteral("%1 sek.").arg(ms / 1000)
                          : QStringLiteral("%1 sek.").arg(QString::number(double(ms) / 1000.0, 'f', 1).replace(u'.', u','));
}

constexpr qint64 maksTid = qint64(100) * 3600 * 1000;

} // namespace

QString TTidskontrol::fejl() const
{
    if (tidMs <= 0)
        return QStringLiteral("Betænkningstiden skal være over 0.");
    if (tidMs > maksTid || tidSortMs > maksTid || etapeTidMs > maksTid)
        return QStringLiteral("Betænkningstiden kan højst være 100 timer.");
    // Black's time must be either above 0 or exactly -1. fraFelter writes -1 when Black's time
    // equals White's, and beskrivelse and felter treat it as no separate time.
    if (tidSortMs == 0 || tidSortMs < -1)
        return QStringLiteral("Sorts betænkningstid skal være over 0.");
    if (tilaegMs < 0 || tilaegMs > 3600 * 1000)
        return QStringLiteral("Tillægget skal være mellem 0 og 3600 sekunder.");
    // Only 0..500 passes here. fraGemtTekst clamps to -1..1000 before converting to int, and those
    // clamped ends still fail this test.
    if (etapeTraek < 0 || etapeTraek > 500)
        return QStringLiteral("Antallet af træk før næste etape skal være mellem 0 og 500.");
    if (etapeTidMs < 0)
        return QStringLiteral("Etapens tid kan ikke være negativ.");
    if (etapeTraek > 0 && etapeTidMs == 0)
        return QStringLiteral("Næste etape skal give mere tid.");
    return QString();
}

QString TTidskontrol::gemTekst() const
{
    if (!aktiv())
        return QStringLiteral("0");
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(tidMs)
        .arg(tilaegMs)
        .arg(int(art))
        .arg(etapeTraek)
        .arg(etapeTidMs)
        .arg(tidSortMs);
}

TTidskontrol TTidskontrol::fraGemtTekst(const QString& tekst)
{
    const QStringList ord = tekst.split(u' ', Qt::SkipEmptyParts);
    // Anything but six numbers, the "0" saved for a control without a clock included, gives the
    // default control.
    if (ord.size() != 6)
        return {};
    std::array<qint64, 6> tal{};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        tal[size_t(i)] = ord[i].toLongLong(&ok);
        if (!ok)
            return {};
    }
    if (tal[2] < 0 || tal[2] > 2)
        return {};
    TTidskontrol k;
    k.tidMs = tal[0];
    k.tilaegMs = tal[1];
    k.art = TArt(tal[2]);
    k.etapeTraek = int(std::clamp<qint64>(tal[3], -1, 1000));
    k.etapeTidMs = tal[4];
    k.tidSortMs = tal[5];
    return k.fejl().isEmpty() ? k : TTidskontrol{};
}

QString TTidskontrol::beskrivelse() const
{
    if (!aktiv())
        return QStringLiteral("Intet ur");
    // E.g. 180000 ms with a Fischer increment of 2000 gives "3 min, + 2 sek. pr. træk".
    QString t = tidSortMs > 0 && tidSortMs != tidMs
                    ? QStringLiteral("Hvid %1, Sort %2").arg(varighed(tidMs), varighed(tidSortMs))
                    : varighed(tidMs);
    if (etapeTraek > 0)
        t += QStringLiteral(" / %1 træk + %2").arg(etapeTraek).arg(varighed(etapeTidMs));
    if (tilaegMs > 0) {
        switch (art) {
        case TArt::Fischer: t += QStringLiteral(", + %1 pr. træk").arg(sekunder(tilaegMs)); break;
        case TArt::Bronstein: t += QStringLiteral(", forsinkelse %1 (Bronstein)").arg(sekunder(tilaegMs)); break;
        case TArt::Enkel: t += QStringLiteral(", forsinkelse %1 (enkel)").arg(sekunder(tilaegMs)); break;
        }
    }
    return t;
}

bool TTidskontrol::fraFelter(const TFelter& f, TTidskontrol& ud, QString* grund)
{
    const auto afvis = [grund](const QString& g) {
        if (grund)
            *grund = g;
        return false;
    };
    TTidskontrol k;
    k.art = f.art;
    if (!traekdata::laesTid(f.tid, k.tidMs))
        return afvis(QStringLiteral("Betænkningstiden \"%1\" kan ikke læses. Skriv den som t:mm:ss, fx 1:30:00.")
                         .arg(f.tid.trimmed()));
    if (!f.tilaeg.trimmed().isEmpty()) {
        // The increment must be a plain number of seconds: up to four digits, with up to three
        // decimals after "." or ",". laesTid then converts it.
        static const QRegularExpression sek(QStringLiteral("^\\s*\\d{1,4}(?:[.,]\\d{1,3})?\\s*$"));
        if (!sek.match(f.tilaeg).hasMatch() || !traekdata::laesTid(f.tilaeg, k.tilaegMs))
            return afvis(QStringLiteral("Tillægget \"%1\" kan ikke læses. Skriv et antal sekunder, fx 30.")
                             .arg(f.tilaeg.trimmed()));
    }
    if (!f.etapeTraek.trimmed().isEmpty()) {
        bool ok = false;
        k.etapeTraek = f.etapeTraek.trimmed().toInt(&ok);
        if (!ok || k.etapeTraek < 0)
            return afvis(QStringLiteral("Antallet af træk \"%1\" kan ikke læses. Skriv et helt tal, fx 40.")
                             .arg(f.etapeTraek.trimmed()));
    }
    if (!f.etapeTid.trimmed().isEmpty() && !traekdata::laesTid(f.etapeTid, k.etapeTidMs))
        return afvis(QStringLiteral("Etapens tid \"%1\" kan ikke læses. Skriv den som t:mm:ss, fx 0:30:00.")
                         .arg(f.etapeTid.trimmed()));
    // A stage needs its time. With 0 stage moves, a stage time typed anyway is cleared so the
    // control does not keep it.
    if (k.etapeTraek > 0 && f.etapeTid.trimmed().isEmpty())
        return afvis(QStringLiteral("Skriv hvor meget tid næste etape giver."));
    if (k.etapeTraek == 0)
        k.etapeTidMs = 0;
    if (!f.tidSort.trimmed().isEmpty()) {
        if (!traekdata::laesTid(f.tidSort, k.tidSortMs))
            return afvis(QStringLiteral("Sorts betænkningstid \"%1\" kan ikke læses. Skriv den som t:mm:ss, fx 0:45:00.")
                             .arg(f.tidSort.trimmed()));
        if (k.tidSortMs == 0)
            return afvis(QStringLiteral("Sorts betænkningstid skal være over 0."));
        // A Black time equal to White's is stored as -1, so only a differing one is kept
        // separately.
        if (k.tidSortMs == k.tidMs)
            k.tidSortMs = -1;
    }
    if (const QString g = k.fejl(); !g.isEmpty())
        return afvis(g);
    ud = k;
    return true;
}

TTidskontrol::TFelter TTidskontrol::felter() const
{
    TFelter f;
    f.art = art;
    f.tid = traekdata::tidTekst(aktiv() ? tidMs : 15 * 60000);
    f.tilaeg = tilaegMs % 1000 == 0 ? QString::number(tilaegMs / 1000)
                                    : QString::number(double(tilaegMs) / 1000.0, 'f', 3).replace(u'.', u',');
    // Drops trailing zeros and a bare comma from the three-decimal form: 2500 gives "2,500" and
    // then "2,5". The comma test keeps "30" from losing its zero.
    while (f.tilaeg.contains(u',') && (f.tilaeg.endsWith(u'0') || f.tilaeg.endsWith(u',')))
        f.tilaeg.chop(1);
    if (etapeTraek > 0) {
        f.etapeTraek = QString::number(etapeTraek);
        f.etapeTid = traekdata::tidTekst(etapeTidMs);
    }
    if (tidSortMs > 0)
        f.tidSort = traekdata::tidTekst(tidSortMs);
    return f;
}

const QList<TForvalg>& tidsforvalg()
{
    static const QList<TForvalg> liste = [] {
        QList<TForvalg> l;
        l.append({QStringLiteral("Intet ur"), {}});
        TTidskontrol lyn;
        lyn.tidMs = 3 * 60000;
        lyn.tilaegMs = 2000;
        l.append({QStringLiteral("Lyn 3 + 2"), lyn});
        TTidskontrol hurtig;
        hurtig.tidMs = 15 * 60000;
        hurtig.tilaegMs = 10000;
        l.append({QStringLiteral("Hurtig 15 + 10"), hurtig});
        // The Danish federation's usual control for club games.
        TTidskontrol klassisk;
        klassisk.tidMs = 90 * 60000;
        klassisk.tilaegMs = 30000;
        klassisk.etapeTraek = 40;
        klassisk.etapeTidMs = 30 * 60000;
        l.append({QStringLiteral("Klassisk 90 min / 40 træk + 30 min, + 30 sek. pr. træk"), klassisk});
        return l;
    }();
    return liste;
}

TUr::TUr(TKilde kilde)
    : m_kilde(std::move(kilde))
{
    // Without a source, the elapsed milliseconds of a timer started here serve as time. The shared
    // pointer lets every copy of the lambda use the same timer.
    if (!m_kilde) {
        auto ur = std::make_shared<QElapsedTimer>();
        ur->start();
        m_kilde = [ur] { return ur->elapsed(); };
    }
}

void TUr::saetKontrol(const TTidskontrol& k)
{
    m_kontrol = k;
    nulstil();
}

void TUr::nulstil()
{
    m_ms = {m_kontrol.starttid(hvid), m_kontrol.starttid(sort)};
    m_traek = {0, 0};
    m_tur = hvid;
    m_startet = m_koerer = m_slut = false;
    m_brugtFoer = 0;
}

qint64 TUr::brugt() const
{
    // This is the time the side to move has used this turn: what was banked before a pause plus
    // the running stretch.
    return m_brugtFoer + (m_koerer ? nu() - m_fra : 0);
}

qint64 TUr::forbrugt() const
{
    const qint64 b = brugt();
    // The simple delay: the clock stands still until the delay has passed.
    if (m_kontrol.art == TTidskontrol::TArt::Enkel)
        return qMax<qint64>(0, b - m_kontrol.tilaegMs);
    return b;
}

void TUr::start(TSynsvinkel side)
{
    if (!m_kontrol.aktiv() || side == ingen)
        return;
    // Starting the side already running changes nothing. Otherwise a running side is charged
    // first, and then the given side starts afresh.
    if (m_koerer && side == m_tur)
        return;
    m_slut = false;
    if (m_koerer)
        m_ms[m_tur] -= forbrugt();
    m_tur = side;
    m_brugtFoer = 0;
    m_fra = nu();
    m_startet = m_koerer = true;
}

void TUr::pause()
{
    if (!m_koerer)
        return;
    // The used time is banked here, and fortsaet restarts m_fra, so the paused interval is never
    // charged.
    m_brugtFoer = brugt();
    m_koerer = false;
}

void TUr::fortsaet()
{
    if (!m_startet || m_koerer || m_slut)
        return;
    m_fra = nu();
    m_koerer = true;
}

void TUr::stop()
{
    if (m_koerer) {
        m_ms[m_tur] -= forbrugt();
        m_brugtFoer = 0;
    }
    m_koerer = false;
    // m_slut marks an ended game only if the clock ever started. It blocks fortsaet and makes
    // traek return the stored time until start clears it.
    m_slut = m_startet;
}

qint64 TUr::tilbage(TSynsvinkel side) const
{
    if (side == ingen)
        return 0;
    // Only the side whose turn it is has used anything since its time was settled.
    return side == m_tur ? m_ms[side] - forbrugt() : m_ms[side];
}

TSynsvinkel TUr::overskredet() const
{
    if (!m_startet || !m_kontrol.aktiv())
        return ingen;
    return tilbage(m_tur) <= 0 ? m_tur : ingen;
}

qint64 TUr::traek(TSynsvinkel side)
{
    if (side == ingen || !m_kontrol.aktiv())
        return -1;
    const TSynsvinkel anden = side == hvid ? sort : hvid;
    if (m_slut)
        return m_ms[side];
    if (!m_startet || side != m_tur) {
        // The first half-move starts the clock; one made while the other
        // side's clock ran (the board was set to another turn) costs
        // nothing either.
        if (m_startet && m_koerer)
            m_ms[m_tur] -= forbrugt();
        ++m_traek[side];
        const qint64 ud = m_ms[side];
        // A clock not yet started starts running; otherwise it stays running or paused as it was.
        const bool var = m_startet ? m_koerer : true;
        m_tur = anden;
        m_brugtFoer = 0;
        m_fra = nu();
        m_startet = true;
        m_koerer = var;
        return ud;
    }
    const qint64 b = brugt();
    // Fischer adds the whole increment. Bronstein gives back the time used up to the increment:
    // with 3000, 2000 used returns 2000 and 5000 used returns 3000. The simple delay was already
    // taken off in forbrugt.
    qint64 ms = m_ms[side] - forbrugt();
    switch (m_kontrol.art) {
    case TTidskontrol::TArt::Fischer: ms += m_kontrol.tilaegMs; break;
    case TTidskontrol::TArt::Bronstein: ms += qMin(b, m_kontrol.tilaegMs); break;
    case TTidskontrol::TArt::Enkel: break;
    }
    ++m_traek[side];
    // The stage time is added once, on exactly that side's etapeTraek-th move; with 40 and 30 min,
    // the 40th move adds 1800000.
    if (m_kontrol.etapeTraek > 0 && m_traek[side] == m_kontrol.etapeTraek)
        ms += m_kontrol.etapeTidMs;
    m_ms[side] = ms;
    m_tur = anden;
    m_brugtFoer = 0;
    m_fra = nu();
    return ms;
}

void TUr::saet(const TUrstand& stand, TSynsvinkel tur)
{
    m_ms = stand.ms;
    m_traek = stand.traek;
    m_brugtFoer = 0;
    // A given turn replaces the current one, and ingen keeps it. The new turn's use starts from
    // now.
    if (tur != ingen)
        m_tur = tur;
    m_fra = nu();
}

TUrstand TUr::stand() const
{
    TUrstand s;
    s.ms = {tilbage(hvid), tilbage(sort)};
    s.traek = m_traek;
    return s;
}

int TUr::traekTilEtape(TSynsvinkel side) const
{
    if (side == ingen || m_kontrol.etapeTraek <= 0 || m_traek[side] >= m_kontrol.etapeTraek)
        return 0;
    return m_kontrol.etapeTraek - m_traek[side];
}

namespace ur {

TUrstand stand(const TTidskontrol& k, const TKnude* knude)
{
    TUrstand s;
    s.ms = {k.starttid(hvid), k.starttid(sort)};
    std::array<bool, 2> sat{false, false};
    // Walks from the node up toward the root, and the root, having no forelder, is not counted.
    // Nodes with a result, with no side or with urMs below 0 are skipped.
    for (const TKnude* n = knude; n && n->forelder; n = n->forelder) {
        if (n->resultat || n->side == ingen || n->data.urMs < 0)
            continue;
        ++s.traek[n->side];
        // The walk meets the latest move first, so each side's nearest recorded time is its
        // current time. A side never met keeps its start time.
        if (!sat[n->side]) {
            s.ms[n->side] = n->data.urMs;
            sat[n->side] = true;
        }
    }
    return s;
}

bool kanIkkeSaetteMat(const TStilling& s, TSynsvinkel side)
{
    int lette = 0;
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
            const skakfelter& f = s.felt(x, y);
            if (f.brikfarve != side || f.briktype == u'K')
                continue;
            // Any piece but 'L' or 'S', or a second one of those, gives false; the other colour
            // and every 'K' were passed over, so zero or one such piece gives true.
            if (f.briktype != u'L' && f.briktype != u'S')
                return false;
            if (++lette > 1)
                return false;
        }
    return true;
}

} // namespace ur
