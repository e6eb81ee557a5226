/*
 * Checks a game's main line with a chess engine and turns the engine's scores into marks,
 * comments, side lines and a summary. TKoersel gathers the main-line nodes, replays their
 * half-moves, then asks the shared TMotor for one timed search per position, one at a time: the
 * start and the position after each half-move. When every answer is in, fejltraek() compares the
 * score before each half-move with the score after it and picks the mistakes, and resume() counts
 * them per side. anvend() then writes all of it into the game as one undoable change. graf() and
 * forloeb() read the same main line for a score chart and for the engine's input.
 */
#include "motor/partitjek.h"

#include "main/spil.h"
#include "motor/motor.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace partitjek {

namespace {

// The score from the mover's view in hundredths of a pawn, decided games at
// the ceiling.
int vaerdi(const uci::TScore& s)
{
    // Mate and sat scores count as the ceiling, signed by which side they favour, so a mate weighs
    // the same as a large material lead. A score of kind ingen counts as 0.
    switch (s.art) {
    case uci::TScore::centibonder:
        return qBound(-loft, s.vaerdi, loft);
    case uci::TScore::mat:
    case uci::TScore::sat:
        return s.vaerdi > 0 ? loft : -loft;
    case uci::TScore::ingen:
        break;
    }
    return 0;
}

bool vinderMat(const uci::TScore& s)
{
    return (s.art == uci::TScore::mat || s.art == uci::TScore::sat) && s.vaerdi > 0;
}

bool taberMat(const uci::TScore& s)
{
    return s.art == uci::TScore::mat && s.vaerdi < 0;
}

QString bonder(int hundrededele)
{
    // Rounds to tenths of a pawn, written with a decimal comma: 137 becomes (137+5)/10 = 14, which
    // is written "1,4".
    const int tiende = (hundrededele + 5) / 10;
    return QString::number(tiende / 10) + u',' + QString::number(tiende % 10);
}

} // namespace

double vinderchance(const uci::TScore& moverens)
{
    // The score as a percentage from 0 to 100 instead of a share, so the thresholds below are in
    // percentage points.
    return 100.0 * uci::hvidsAndel(moverens);
}

QList<TFejltraek> fejltraek(const QList<THalvtraek>& parti)
{
    QList<TFejltraek> ud;
    for (int i = 0; i < parti.size(); ++i) {
        const THalvtraek& h = parti[i];
        if (!h.foer.erGiven() || !h.efter.erGiven())
            continue;
        // A half-move that matches the engine's own choice is never marked, whatever the scores
        // say.
        if (!h.bedste.isEmpty() && h.bedste == h.spillet)
            continue;
        // Both scores seen from the side that moved.
        const TSynsvinkel side = h.side == sort ? sort : hvid;
        const uci::TScore foer = uci::hvidsSyn(h.foer, side);
        const uci::TScore efter = uci::hvidsSyn(h.efter, side);

        // tab is the loss in hundredths of a pawn, capped at the ceiling. chancetab is the drop in
        // winning chance, and only chancetab decides the mark.
        const int tab = vaerdi(foer) - vaerdi(efter);
        const double chancetab = vinderchance(foer) - vinderchance(efter);
        // Giving away a forced mate earns at least "?", even when the winning chance hardly falls.
        const bool matOverset = foer.art == uci::TScore::mat && foer.vaerdi > 0 && !vinderMat(efter);
        QString maerke;
        if (chancetab >= graenseGrovFejl)
            maerke = QStringLiteral("??");
        else if (chancetab >= graenseFejl || matOverset)
            maerke = QStringLiteral("?");
        else if (chancetab >= graenseUnoejagtighed)
            maerke = QStringLiteral("?!");
        else
            continue;

        // The comment must keep the form erMotorlinje() matches, or a later check can't remove it
        // and adds a second one.
        QString hvad;
        if (matOverset)
            hvad = QStringLiteral("Overser mat i %1.").arg(foer.vaerdi);
        else if (taberMat(efter) && !taberMat(foer))
            hvad = QStringLiteral("Tillader mat i %1.").arg(-efter.vaerdi);
        else
            hvad = QStringLiteral("Taber %1 bønder.").arg(bonder(tab));
        QString kommentar;
        if (!h.bedste.isEmpty())
            kommentar = QStringLiteral("Bedre: %1 (%2). ").arg(h.bedste, uci::scoreTekst(h.foer, 1));
        kommentar += hvad;
        // The better line is only kept when the engine named a better half-move.
        ud.append({i, tab, chancetab, maerke, kommentar, h.bedste.isEmpty() ? QList<TTraek>() : h.bedsteLinje});
    }
    return ud;
}

namespace {

QString antal(int n, const char* ental, const char* flertal)
{
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? ental : flertal);
}

const QString resumeStart = QStringLiteral("Gennemgang: ");

} // namespace

TResume resume(const QList<THalvtraek>& parti, const QList<TFejltraek>& fejl)
{
    TResume r;
    for (const TFejltraek& f : fejl) {
        const int side = parti.value(f.indeks).side == sort ? 1 : 0;
        if (f.maerke == u"??")
            ++r.groveFejl[side];
        else if (f.maerke == u"?")
            ++r.fejl[side];
        else
            ++r.unoejagtigheder[side];
    }
    std::array<qint64, 2> sum{};
    std::array<int, 2> n{};
    for (const THalvtraek& h : parti) {
        if (!h.foer.erGiven() || !h.efter.erGiven())
            continue;
        const TSynsvinkel side = h.side == sort ? sort : hvid;
        // Each half-move's loss is floored at 0, so a half-move that gains can't hide another
        // one's loss.
        sum[side] += qMax(0, vaerdi(uci::hvidsSyn(h.foer, side)) - vaerdi(uci::hvidsSyn(h.efter, side)));
        ++n[side];
    }
    for (int s : {0, 1})
        r.gennemsnitstab[size_t(s)] = n[size_t(s)] ? int((sum[size_t(s)] + n[size_t(s)] / 2) / n[size_t(s)]) : 0;
    return r;
}

QString TResume::tekst() const
{
    QStringList dele;
    for (int s : {0, 1}) {
        const size_t i = size_t(s);
        dele << QStringLiteral("%1: %2, %3, %4 (gennemsnitligt tab %5 centibønder).")
                    .arg(s == 0 ? QStringLiteral("Hvid") : QStringLiteral("Sort"),
                         antal(unoejagtigheder[i], "unøjagtighed", "unøjagtigheder"), antal(fejl[i], "fejl", "fejl"),
                         antal(groveFejl[i], "grov fejl", "grove fejl"))
                    .arg(gennemsnitstab[i]);
    }
    // This text and the pattern in erResumelinje() must stay in step, or a second check adds a
    // summary instead of replacing the old one.
    return resumeStart + dele.join(u' ');
}

bool erResumelinje(const QString& linje)
{
    static const QRegularExpression form(QStringLiteral(
        "^Gennemgang: Hvid: .*\\(gennemsnitligt tab -?[0-9]+ centibønder\\)\\. Sort: .*\\(gennemsnitligt tab -?[0-9]+ "
        "centibønder\\)\\.$"));
    return form.match(linje).hasMatch();
}

QString resumelinje(const QString& startkommentar)
{
    // Takes the first summary line of the start comment; returns empty when there is none.
    for (const QString& l : startkommentar.split(u'\n'))
        if (erResumelinje(l))
            return l;
    return QString();
}

bool erMotorlinje(const QString& linje)
{
    static const QRegularExpression form(QStringLiteral(
        "^(Bedre: .+ \\(.*\\)\\. )?(Taber [0-9,]+ bønder|Overser mat i [0-9]+|Tillader mat i [0-9]+)\\.$"));
    return form.match(linje).hasMatch();
}

QList<TGrafpunkt> graf(const TSpil& spil)
{
    QList<TGrafpunkt> ud;
    // Follows the main line and stops at the first node that holds a result instead of a
    // half-move.
    for (TKnude* k = spil.rod()->hovedfortsaettelse(); k && !k->resultat; k = k->hovedfortsaettelse()) {
        TGrafpunkt p;
        p.knude = k;
        p.maerke = k->maerker;
        if (const std::optional<TEval>& e = k->data.eval) {
            // A mate of value 0 counts for the side given by k->side when that is White, otherwise
            // for Black.
            if (e->mat)
                p.vaerdi = e->vaerdi > 0 || (e->vaerdi == 0 && k->side == hvid) ? grafLoft : -grafLoft;
            else
                p.vaerdi = qBound(-grafLoft, e->vaerdi / 100.0, grafLoft);
        } else if (k->post.notation.endsWith(QStringLiteral("++"))) {
            // With no evaluation stored, a notation ending in "++" still puts the point at the
            // ceiling for k->side.
            p.vaerdi = k->side == hvid ? grafLoft : -grafLoft;
        }
        ud << p;
    }
    return ud;
}

uci::TForloeb forloeb(const TSpil& spil, const TKnude* til)
{
    uci::TForloeb f{spil.startstilling(), {}};
    QList<TTraek> traek;
    // Climbs from the node to the root and prepends the moves, so they come out in game order.
    // Result nodes carry no half-move and are skipped. A null node gives the start position alone.
    for (const TKnude* k = til; k && k != spil.rod(); k = k->forelder)
        if (!k->resultat)
            traek.prepend(k->traek);
    f.traek = traek;
    return f;
}

void anvend(TSpil& spil, const QList<TKnude*>& noder, const QList<TFejltraek>& fejl, const QList<uci::TScore>& scorer,
            const QString& resume)
{
    // The whole check is one step to undo.
    spil.begyndSamletAendring();
    // The scope guard closes the grouped change on every way out of the function.
    const auto slut = qScopeGuard([&spil] { spil.slutSamletAendring(); });
    // scorer[0] is the start position, so node i takes scorer[i+1], the score after its half-move.
    // A list one too short simply leaves the last node unscored.
    for (qsizetype i = 0; i < noder.size() && i + 1 < scorer.size(); ++i) {
        TKnude* k = noder[i];
        const uci::TScore& s = scorer[i + 1];
        // A mate on the board needs no evaluation: the game is over.
        if (!k || (s.art != uci::TScore::centibonder && s.art != uci::TScore::mat))
            continue;
        TTraekdata d = k->data;
        d.eval = TEval{s.art == uci::TScore::mat, s.vaerdi, 0};
        spil.saetData(k, d);
    }
    for (const TFejltraek& f : fejl) {
        TKnude* k = noder.value(f.indeks);
        if (!k)
            continue;
        // Older engine comments are dropped and the player's own lines are kept, so checking again
        // replaces the old comment instead of adding to it.
        QStringList linjer = k->post.kommentar.isEmpty() ? QStringList() : k->post.kommentar.split(u'\n');
        linjer.removeIf([](const QString& l) { return erMotorlinje(l); });
        linjer << f.kommentar;
        spil.saetKommentar(k, linjer.join(u'\n'));
        // A mark the player set stays.
        if (k->maerker.isEmpty())
            for (QChar c : f.maerke)
                spil.tilfoejMaerke(k, c);
        // The better line beside the half-move, as a side line.
        if (!f.linje.isEmpty())
            spil.indsaetLinje(k->forelder, f.linje);
    }
    // An old summary line in the root comment is replaced in the same way.
    if (!resume.isEmpty()) {
        TKnude* rod = spil.rod();
        QStringList linjer = rod->post.kommentar.isEmpty() ? QStringList() : rod->post.kommentar.split(u'\n');
        linjer.removeIf([](const QString& l) { return erResumelinje(l); });
        linjer << resume;
        spil.saetKommentar(rod, linjer.join(u'\n'));
    }
}

TKoersel::TKoersel(TMotor* motor, TSpil* spil, int tidMs, QObject* ejer)
    : QObject(ejer)
    , m_motor(motor)
    , m_spil(spil)
    , m_tidMs(tidMs)
{
    // The main line from the start to its last half-move, whatever is shown.
    for (TKnude* k = spil->rod()->hovedfortsaettelse(); k && !k->resultat; k = k->hovedfortsaettelse())
        m_noder << k;
}

// Fails with a reason when there is no half-move or no engine. Otherwise it replays the game and
// begins with the first search.
bool TKoersel::start(QString* grund)
{
    if (m_noder.isEmpty()) {
        if (grund)
            *grund = QStringLiteral("Der er ingen træk at analysere.");
        return false;
    }
    if (!m_motor) {
        if (grund)
            *grund = QStringLiteral("Der er ingen skakmotor.");
        return false;
    }
    m_helt = forloeb(*m_spil, m_noder.last());
    m_parti.clear();
    TStilling s = m_helt.start;
    for (const TTraek& t : m_helt.traek) {
        THalvtraek h;
        h.side = s.tur;
        h.spillet = uci::udfoer(s, t);
        m_parti << h;
    }
    m_scorer.clear();
    m_bedste.clear();
    m_linjer.clear();
    m_koerer = true;
    // The connections are kept so slut() and afslut() can cut them. The engine is shared, so its
    // later answers must not reach this check.
    m_forbindelser << connect(m_motor, &TMotor::traekFundet, this, [this](quint64 id, const TSoegeresultat& r) {
        svar(id, r.score, r.notation, r.linje.traek);
    });
    m_forbindelser << connect(m_motor, &TMotor::ingenLovligeTraek, this, [this](quint64 id, bool mat) {
        // Mated: the side to move has lost; stalemate is even.
        const int i = int(m_scorer.size());
        // i is the position now being searched. If the start has White to move, even positions
        // have White to move: at i=3 Black moves, and a mate there is scored as a win for White.
        const bool hvidTil = (i % 2 == 0) == (m_helt.start.tur == hvid);
        svar(id, mat ? uci::TScore::matSat(!hvidTil) : uci::TScore::cp(0), QString(), {});
    });
    m_forbindelser << connect(m_motor, &TMotor::fejl, this, [this](const QString& tekst) { slut(tekst); });
    // The judged half-moves must stay what they were: a game changed under
    // the check ends it.
    m_forbindelser << connect(m_spil, &TSpil::aendret, this, [this](TSpil::TAendring a) {
        if (a == TSpil::TAendring::Nyt || a == TSpil::TAendring::Halvtraek || a == TSpil::TAendring::Trae)
            slut(QStringLiteral("Spillet blev ændret under gennemgangen."));
    });
    // The check is a game of its own to the engine.
    m_motor->nytSpil();
    soegNaeste();
    if (!m_koerer && grund)
        *grund = QStringLiteral("Skakmotoren kunne ikke søge.");
    // Also true when an answer already came during this call and the check has gone on to its end.
    return m_koerer || !m_scorer.isEmpty();
}

void TKoersel::soegNaeste()
{
    // With n half-moves there are n+1 positions. Position i is the start plus the first i
    // half-moves, and the check finishes once answer n is in (i = n+1).
    const int i = int(m_scorer.size());
    emit fremskridt(i, int(m_noder.size()) + 1);
    if (i > m_noder.size()) {
        afslut();
        return;
    }
    TSoegning soeg;
    soeg.tidMs = m_tidMs;
    QString grund;
    m_id = m_motor->soeg(uci::TForloeb{m_helt.start, m_helt.traek.mid(0, i)}, soeg, &grund);
    if (m_id == 0)
        slut(grund.isEmpty() ? QStringLiteral("Skakmotoren kunne ikke søge.") : grund);
}

void TKoersel::svar(quint64 id, const uci::TScore& score, const QString& traek, const QList<TTraek>& linje)
{
    // A stale id belongs to a request made by another user of the engine, or made before this
    // check stopped.
    if (!m_koerer || id != m_id)
        return;
    m_scorer << score;
    m_bedste << traek;
    m_linjer << linje;
    soegNaeste();
}

void TKoersel::afbryd()
{
    if (m_koerer)
        slut(QString());
}

void TKoersel::slut(const QString& grund)
{
    // Guards against a second end, for example a game change arriving after a fault.
    if (!m_koerer)
        return;
    m_koerer = false;
    for (const auto& c : std::as_const(m_forbindelser))
        disconnect(c);
    m_forbindelser.clear();
    // The connections go first, so nothing the stopped search still sends can reach svar().
    m_motor->stop();
    emit afbrudt(grund);
}

void TKoersel::afslut()
{
    m_koerer = false;
    for (const auto& c : std::as_const(m_forbindelser))
        disconnect(c);
    m_forbindelser.clear();
    m_motor->stop();
    // The marks and comments go in as one change of the game.
    for (int i = 0; i < m_parti.size(); ++i) {
        m_parti[i].foer = m_scorer[i];
        m_parti[i].bedste = m_bedste[i];
        m_parti[i].bedsteLinje = m_linjer[i];
        m_parti[i].efter = m_scorer[i + 1];
    }
    const QList<TFejltraek> fejl = fejltraek(m_parti);
    anvend(*m_spil, m_noder, fejl, m_scorer, resume(m_parti, fejl).tekst());
    emit faerdig(fejl);
}

} // namespace partitjek

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_partitjek.cpp"
