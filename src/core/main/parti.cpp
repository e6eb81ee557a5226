#include "main/parti.h"

#include "board/spiltekst.h"
#include "board/stilling.h"
#include "main/varianter.h"
#include "platform/tekst.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

QString TTraekfejl::tekst() const
{
    QString ud = traek > 0 ? QStringLiteral("træk %1: ").arg(traek) : QString();
    ud += grund;
    if (!traekTekst.isEmpty())
        ud += u' ' + traekTekst;
    return ud;
}

namespace parti {

bool erResultatpost(const skakmoves& e)
{
    return platform::ensAZ(e.action, QStringLiteral("Opgivet")) || platform::ensAZ(e.action, QStringLiteral("Remis"));
}

QString maerkerAf(const QString& notation)
{
    qsizetype i = notation.size();
    while (i > 0 && (notation.at(i - 1) == u'!' || notation.at(i - 1) == u'?'))
        --i;
    return notation.mid(i);
}

TTraek traekAf(const skakmoves& e, TSynsvinkel side)
{
    const int r = side == hvid ? 1 : 8;
    TTraek t{e.fraX, e.fraY, e.tilX, e.tilY, u' '};
    if (e.action.contains(QStringLiteral("0-0-0")))
        t = {5, r, 3, r, u' '};
    else if (e.action.contains(QStringLiteral("0-0")))
        t = {5, r, 7, r, u' '};
    else if (platform::ensAZ(e.action, QStringLiteral("Forvandling")))
        t.forvandling = e.notation.size() >= 6 ? e.notation.at(5) : QChar(u' ');
    return t;
}

QChar skrevetBrik(const skakmoves& e)
{
    const QChar foerste = e.notation.isEmpty() ? QChar(u' ') : e.notation.at(0);
    if (foerste == u'0')
        return u'K';
    if (QStringLiteral("KDTLS").contains(foerste))
        return foerste;
    return u'B';
}

namespace {

void startStilling(const TParti& p, TStilling& s)
{
    if (!p.fraOpstilling)
        return;
    s.saetFelter(p.start.felter, p.start.tur);
    s.epX = p.start.epX;
    s.epY = p.start.epY;
    s.halvtraekFoer = p.start.halvtraek;
}

// The field of a file name that a player's or opening's tag gives; empty
// for an unknown one.
QString navnefelt(QString v)
{
    // A name a program wrote in quotes of its own, as in
    // [White ""Socrates Expert""], is the name without them.
    v = v.trimmed();
    if (v.size() > 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    const QString f = filnavnsfelt(v);
    return f == u"?" || f == u"-" ? QString() : f;
}

// The year of a PGN date, or empty when it has none.
QString aarAf(const QString& dato)
{
    static const QRegularExpression fireCifre(QStringLiteral("^[0-9]{4}$"));
    const QString aar = dato.left(4);
    return fireCifre.match(aar).hasMatch() && aar != u"0000" ? aar : QString();
}

QString udenPladsholder(const QString& v, const QString& pladsholder)
{
    return v == pladsholder ? QString() : v;
}

bool gyldigtNavn(const QString& navn)
{
    if (navn.isEmpty())
        return false;
    for (QChar c : navn)
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    return true;
}

} // namespace

QString maerkelinje(const QString& navn, const QString& vaerdi)
{
    QString v = pgn::tagVaerdi(vaerdi);
    v.replace(u'%', QStringLiteral("\\x25"));
    return u'[' + navn + QStringLiteral(" \"") + v + QStringLiteral("\"]");
}

// Only a line exactly as maerkelinje writes it is a tag, so a comment that
// merely looks like one, and every file written before tags were kept,
// reads as it always did.
bool laesMaerkelinje(const QString& linje, QString& navn, QString& vaerdi)
{
    static const QRegularExpression form(QStringLiteral("^\\[(\\S+) \"(.*)\"\\]$"));
    const QRegularExpressionMatch m = form.match(linje);
    if (!m.hasMatch() || !gyldigtNavn(m.captured(1)))
        return false;
    const QString ind = m.captured(2);
    QString v;
    for (qsizetype i = 0; i < ind.size(); ++i) {
        if (ind.at(i) == u'\\' && i + 1 < ind.size()) {
            if (QStringView(ind).mid(i + 1, 3) == u"x25") {
                v += u'%';
                i += 3;
                continue;
            }
            ++i;
        }
        v += ind.at(i);
    }
    navn = m.captured(1);
    vaerdi = v;
    return maerkelinje(navn, vaerdi) == linje;
}

namespace {

// A user's start comment that would read as tags keeps a blank in front.
QString vaernStart(const QString& kommentar)
{
    TMaerker m;
    QString rest;
    delStartkommentar(kommentar, m, rest);
    return m.isEmpty() ? kommentar : u' ' + kommentar;
}

QString maerke(const TMaerker& maerker, const QString& navn)
{
    for (const auto& [n, v] : maerker)
        if (n == navn)
            return v;
    return QString();
}

bool harMaerke(const TMaerker& maerker, const QString& navn)
{
    for (const auto& m : maerker)
        if (m.first == navn)
            return true;
    return false;
}

bool sammeBrikker(const fen::TFen& a, const fen::TFen& b)
{
    if (a.tur != b.tur)
        return false;
    for (size_t i = 0; i < 64; ++i)
        if (a.felter[i].briktype != b.felter[i].briktype || a.felter[i].brikfarve != b.felter[i].brikfarve)
            return false;
    return true;
}

struct TTrin
{
    const skakmoves* e = nullptr;
    QString san;
    // The position before the half-move, kept when its comment may hold
    // side lines.
    std::optional<TStilling> foer;
};

// Replays the history in the order it was played. Stops at the first
// half-move the rules refuse, or at a recorded result.
bool afspil(const TParti& p, TStilling& s, QList<TTrin>* trin, TTraekfejl* fejl, int* antal,
            int* efterResultat, const skakmoves** resultatpost)
{
    startStilling(p, s);
    int gyldige = 0;
    const auto afvis = [&](int n, TSynsvinkel side, const QString& tekst, const QString& grund) {
        if (fejl)
            *fejl = {n, side, tekst, grund};
        if (antal)
            *antal = gyldige;
        return false;
    };
    if (efterResultat)
        *efterResultat = 0;
    if (resultatpost)
        *resultatpost = nullptr;
    const int sidste = int(qMax(p.moveHvid.size(), p.moveSort.size())) - 1;
    for (int n = 1; n <= sidste; ++n) {
        for (TSynsvinkel side : {hvid, sort}) {
            const QList<skakmoves>& h = side == hvid ? p.moveHvid : p.moveSort;
            if (n >= h.size() || h[n].notation.isEmpty()) {
                if (n == 1 && side == hvid && s.tur == sort)
                    continue;
                if (n == 1 && side == hvid && p.moveSort.size() > 1 && !p.moveSort[1].notation.isEmpty())
                    return afvis(1, hvid, QString(),
                                 QStringLiteral("spillet begynder med sorts træk, men hvid er i trækket"));
                if (antal)
                    *antal = gyldige;
                return true;
            }
            const skakmoves& e = h[n];
            if (s.tur != side)
                return afvis(n, side, e.notation,
                             side == hvid ? QStringLiteral("hvid er ikke i trækket:")
                                          : QStringLiteral("sort er ikke i trækket:"));
            if (erResultatpost(e)) {
                s.udfoerResultat(platform::ensAZ(e.action, QStringLiteral("Opgivet")) ? QStringLiteral("Opgivet")
                                                                                      : QStringLiteral("Remis"));
                if (resultatpost)
                    *resultatpost = &e;
                // What the history holds after a result is never replayed.
                int efter = 0;
                for (int m = n; m <= sidste; ++m)
                    for (TSynsvinkel k : {hvid, sort}) {
                        if ((m == n && (k == hvid ? 0 : 1) <= (side == hvid ? 0 : 1)))
                            continue;
                        const QList<skakmoves>& hk = k == hvid ? p.moveHvid : p.moveSort;
                        if (m < hk.size() && !hk[m].notation.isEmpty())
                            ++efter;
                    }
                if (efterResultat)
                    *efterResultat = efter;
                if (antal)
                    *antal = gyldige;
                return true;
            }
            const TTraek t = traekAf(e, side);
            // The letter written must be the piece that stands there.
            const QChar skrevet = skrevetBrik(e);
            const bool paaBraet = paaBraettet(t.fraX, t.fraY) && paaBraettet(t.tilX, t.tilY);
            if (!paaBraet || s.felt(t.fraX, t.fraY).briktype != skrevet)
                return afvis(n, side, e.notation, QStringLiteral("ulovligt træk"));
            TTrin trinNu{&e, QString(), std::nullopt};
            if (trin) {
                trinNu.san = s.san(t);
                if (e.kommentar.startsWith(u'['))
                    trinNu.foer = s;
            }
            if (!s.udfoer(t))
                return afvis(n, side, e.notation, QStringLiteral("ulovligt træk"));
            ++gyldige;
            if (trin)
                trin->append(trinNu);
        }
    }
    if (antal)
        *antal = gyldige;
    return true;
}

} // namespace

bool fraSpiltekst(const QStringList& linjer, TParti& p, TTraekfejl* fejl)
{
    QStringList l = linjer;
    const QString notation = spiltekst::samlNotation(l);
    QList<skakmoves> hvide, sorte;
    if (!notation.isEmpty() && !spiltekst::laesTraek(notation, hvide, sorte)) {
        // Find the half-move the decoding stopped at, in the reader's order.
        for (TSynsvinkel side : {hvid, sort}) {
            const QList<skakmoves>& h = side == hvid ? hvide : sorte;
            for (int n = 1; n < h.size(); ++n) {
                skakmoves kopi = h[n];
                if (!kopi.notation.isEmpty() && !spiltekst::afkod(kopi, side == hvid)) {
                    if (fejl)
                        *fejl = {n, side, kopi.notation, QStringLiteral("trækket kan ikke læses:")};
                    return false;
                }
            }
        }
        if (fejl)
            *fejl = {0, hvid, QString(), QStringLiteral("notationslinjen kan ikke læses")};
        return false;
    }
    if (hvide.isEmpty())
        hvide.resize(1);
    if (sorte.isEmpty())
        sorte.resize(1);
    if (!spiltekst::laesKommentarer(l.join(u'\n'), hvide, sorte)) {
        if (fejl)
            *fejl = {0, hvid, QString(), QStringLiteral("en kommentar kan ikke læses")};
        return false;
    }
    TMaerker maerker;
    delStartkommentar(sorte[0].kommentar, maerker, sorte[0].kommentar);
    // The program's own FEN tag: what a position file cannot hold of the
    // start (the en-passant square, the clock, the move number). It is used
    // only where it agrees with the squares the game is played from.
    for (qsizetype i = 0; i < maerker.size(); ++i) {
        if (maerker[i].first != u"FEN")
            continue;
        fen::TFen f;
        if (fen::laes(maerker[i].second, f) && (!p.fraOpstilling || sammeBrikker(f, p.start))) {
            p.start = f;
            p.fraOpstilling = true;
        }
        maerker.removeAt(i);
        break;
    }
    p.moveHvid = hvide;
    p.moveSort = sorte;
    p.maerker = maerker;
    return true;
}

QStringList tilSpiltekst(const TParti& p)
{
    QList<skakmoves> sorte = p.moveSort;
    if (sorte.isEmpty())
        sorte.resize(1);
    TMaerker maerker = p.maerker;
    maerker.removeIf([](const auto& m) { return m.first == u"FEN"; });
    if (p.fraOpstilling && (p.start.epX != 0 || p.start.halvtraek != 0 || p.start.traeknummer > 1))
        maerker.prepend({QStringLiteral("FEN"), fen::skriv(p.start)});
    sorte[0].kommentar = startkommentar(maerker, sorte[0].kommentar);
    QStringList ud{spiltekst::notationslinje(p.moveHvid, sorte)};
    ud += spiltekst::kommentarlinjer(p.moveHvid, sorte);
    return ud;
}

QString startkommentar(const TMaerker& maerker, const QString& kommentar)
{
    QStringList linjer;
    for (const auto& [navn, vaerdi] : maerker)
        if (gyldigtNavn(navn))
            linjer << maerkelinje(navn, vaerdi);
    if (linjer.isEmpty())
        return vaernStart(kommentar);
    // The empty line ends the tags, so the user's comment after it is never
    // taken for one.
    return kommentar.isEmpty() ? linjer.join(u'\n') : linjer.join(u'\n') + QStringLiteral("\n\n") + kommentar;
}

void delStartkommentar(const QString& tekst, TMaerker& maerker, QString& kommentar)
{
    const QStringList linjer = tekst.split(u'\n');
    TMaerker fundne;
    qsizetype k = 0;
    for (QString navn, vaerdi; k < linjer.size() && laesMaerkelinje(linjer[k], navn, vaerdi); ++k)
        fundne.append({navn, vaerdi});
    maerker.clear();
    if (fundne.isEmpty() || (k < linjer.size() && !linjer[k].isEmpty())) {
        kommentar = tekst;
        return;
    }
    maerker = fundne;
    kommentar = linjer.mid(k + 1).join(u'\n');
}

bool kontroller(const TParti& p, TTraekfejl* fejl, int* antal, int* efterResultat)
{
    TStilling s;
    return afspil(p, s, nullptr, fejl, antal, efterResultat, nullptr);
}

QString resultat(const TParti& p)
{
    switch (p.data.vinder) {
    case 0: return QStringLiteral("1-0");
    case 1: return QStringLiteral("0-1");
    case 2: return QStringLiteral("1/2-1/2");
    default: break;
    }
    TStilling s;
    const skakmoves* post = nullptr;
    afspil(p, s, nullptr, nullptr, nullptr, nullptr, &post);
    if (post)
        return s.remis ? QStringLiteral("1/2-1/2") : s.tur == hvid ? QStringLiteral("0-1") : QStringLiteral("1-0");
    if (s.ErMat)
        return s.tur == hvid ? QStringLiteral("0-1") : QStringLiteral("1-0");
    return QStringLiteral("*");
}

bool tilPgn(const TParti& p, QString& ud, TTraekfejl* fejl, QStringList* advarsler)
{
    TStilling s;
    QList<TTrin> trin;
    const skakmoves* post = nullptr;
    int efter = 0;
    if (!afspil(p, s, &trin, fejl, nullptr, &efter, &post))
        return false;
    if (efter > 0 && advarsler)
        *advarsler << QStringLiteral("%1 halvtræk efter resultatet er ikke skrevet").arg(efter);

    // A game from the window carries its tags in the start comment still.
    TMaerker holdt = p.maerker;
    QString start = p.moveSort.isEmpty() ? QString() : p.moveSort[0].kommentar;
    if (holdt.isEmpty())
        delStartkommentar(start, holdt, start);

    const QString aar = p.data.aar.size() == 4 ? udenPladsholder(p.data.aar, QStringLiteral("0000")) : QString();
    const QString hvidNavn = udenPladsholder(p.data.hvid, QStringLiteral("NN"));
    const QString sortNavn = udenPladsholder(p.data.sort, QStringLiteral("NN"));
    const QString aabning = udenPladsholder(p.data.aabning, QStringLiteral("Ukendt"));
    // A kept tag stands while the game data still say the same; a name or
    // year changed since wins.
    const auto spiller = [&holdt](const QString& navn, const QString& felt) {
        const QString v = maerke(holdt, navn);
        if (harMaerke(holdt, navn) && navnefelt(v) == felt)
            return v;
        return felt.isEmpty() ? QStringLiteral("?") : felt;
    };
    const auto ellerUkendt = [&holdt](const QString& navn) {
        return harMaerke(holdt, navn) ? maerke(holdt, navn) : QStringLiteral("?");
    };
    const QString holdtDato = maerke(holdt, QStringLiteral("Date"));
    const QString dato = harMaerke(holdt, QStringLiteral("Date")) && aarAf(holdtDato) == aar
                             ? holdtDato
                             : (aar.isEmpty() ? QStringLiteral("????") : aar) + QStringLiteral(".??.??");
    QString aabningsmaerke;
    if (harMaerke(holdt, QStringLiteral("Opening")) && navnefelt(maerke(holdt, QStringLiteral("Opening"))) == aabning)
        aabningsmaerke = maerke(holdt, QStringLiteral("Opening"));
    else if (aabning != maerke(holdt, QStringLiteral("ECO")))  // a name taken from the ECO code is no opening
        aabningsmaerke = aabning;

    QString res;
    switch (p.data.vinder) {
    case 0: res = QStringLiteral("1-0"); break;
    case 1: res = QStringLiteral("0-1"); break;
    case 2: res = QStringLiteral("1/2-1/2"); break;
    default:
        if (post)
            res = s.remis ? QStringLiteral("1/2-1/2") : s.tur == hvid ? QStringLiteral("0-1") : QStringLiteral("1-0");
        else if (s.ErMat)
            res = s.tur == hvid ? QStringLiteral("0-1") : QStringLiteral("1-0");
        else
            res = QStringLiteral("*");
    }
    TMaerker tags{
        {QStringLiteral("Event"), ellerUkendt(QStringLiteral("Event"))},
        {QStringLiteral("Site"), ellerUkendt(QStringLiteral("Site"))},
        {QStringLiteral("Date"), dato},
        {QStringLiteral("Round"), ellerUkendt(QStringLiteral("Round"))},
        {QStringLiteral("White"), spiller(QStringLiteral("White"), hvidNavn)},
        {QStringLiteral("Black"), spiller(QStringLiteral("Black"), sortNavn)},
        {QStringLiteral("Result"), res},
    };
    static const QStringList egne = {QStringLiteral("Event"), QStringLiteral("Site"),  QStringLiteral("Date"),
                                     QStringLiteral("Round"), QStringLiteral("White"), QStringLiteral("Black"),
                                     QStringLiteral("Result"), QStringLiteral("SetUp"), QStringLiteral("FEN")};
    if (!aabningsmaerke.isEmpty() && !harMaerke(holdt, QStringLiteral("Opening")))
        tags.append({QStringLiteral("Opening"), aabningsmaerke});
    for (const auto& [navn, vaerdi] : holdt) {
        if (egne.contains(navn) || harMaerke(tags, navn))
            continue;
        if (navn == u"Opening") {
            if (!aabningsmaerke.isEmpty())
                tags.append({navn, aabningsmaerke});
        } else {
            tags.append({navn, vaerdi});
        }
    }
    bool sortBegynder = false;
    if (p.fraOpstilling) {
        const fen::TFen& f = p.start;
        tags.append({QStringLiteral("SetUp"), QStringLiteral("1")});
        tags.append({QStringLiteral("FEN"), fen::skriv(f)});
        sortBegynder = f.tur == sort;
    }
    // A side line of the game text as PGN, played from `fra`; one with a
    // half-move that does not fit is named and left out alone.
    const std::function<bool(TStilling, const varianter::TLinje&, QList<pgn::TPgnTraek>&)> variant =
        [&](TStilling fra, const varianter::TLinje& linje, QList<pgn::TPgnTraek>& ud) {
            for (const varianter::TLinjetraek& lt : linje) {
                const TSynsvinkel side = fra.tur;
                skakmoves e;
                e.notation = lt.notation;
                const bool laeselig = spiltekst::afkod(e, side == hvid) && !erResultatpost(e);
                const TTraek t = traekAf(e, side);
                if (!laeselig || !paaBraettet(t.fraX, t.fraY) || fra.felt(t.fraX, t.fraY).briktype != skrevetBrik(e)
                    || fra.felt(t.fraX, t.fraY).brikfarve != side || !fra.erLovligt(t)) {
                    if (advarsler)
                        *advarsler << QStringLiteral("Variant ved træk %1: %2 er ulovligt").arg(fra.moveCount).arg(lt.notation);
                    return false;
                }
                pgn::TPgnTraek pt;
                pt.san = fra.san(t);
                pt.maerker = maerkerAf(lt.notation);
                pt.nag = lt.nag;
                pt.data = lt.data;
                pt.forkommentar = lt.forkommentar;
                if (!lt.kommentar.isEmpty())
                    pt.kommentarer.append(lt.kommentar);
                const TStilling foer = lt.varianter.isEmpty() ? TStilling() : fra;
                fra.udfoer(t);
                for (const varianter::TLinje& v : lt.varianter) {
                    QList<pgn::TPgnTraek> indre;
                    if (variant(foer, v, indre))
                        pt.varianter.append(indre);
                }
                ud.append(pt);
            }
            return !ud.isEmpty();
        };
    QList<pgn::TPgnTraek> traek;
    for (const TTrin& t : trin) {
        pgn::TPgnTraek pt;
        pt.san = t.san;
        pt.maerker = maerkerAf(t.e->notation);
        QStringList ulaeselige;
        varianter::TDele d = t.foer ? varianter::del(t.e->kommentar, &ulaeselige) : varianter::TDele{{}, {}, t.e->kommentar, {}};
        for (const QString& u : std::as_const(ulaeselige))
            if (advarsler)
                *advarsler << QStringLiteral("En variant kan ikke læses: %1").arg(u);
        if (!d.kommentar.isEmpty())
            pt.kommentarer.append(d.kommentar);
        pt.nag = d.nag;
        pt.data = d.data;
        for (const varianter::TLinje& l : std::as_const(d.varianter)) {
            QList<pgn::TPgnTraek> v;
            if (variant(*t.foer, l, v))
                pt.varianter.append(v);
        }
        traek.append(pt);
    }
    // The comment on a recorded result says what it belongs to, so it comes
    // back to the result and not to the last half-move.
    QString slut;
    if (post && !post->kommentar.isEmpty())
        slut = (s.remis ? QStringLiteral("Remis: ") : QStringLiteral("Opgivet: ")) + post->kommentar;
    ud = pgn::skriv(tags, start, traek, sortBegynder, res, slut, p.fraOpstilling ? p.start.traeknummer : 1);
    return true;
}

QString filnavnsfelt(const QString& tekst)
{
    QString ud;
    for (QChar c : tekst) {
        if (c == u'.')
            continue;
        if (c == u'_' || QStringLiteral(":*?\"<>|/\\").contains(c) || !spilfilnavn::ugyldigtTegn(QString(c)).isNull())
            ud += u'-';
        else
            ud += c;
    }
    return ud.simplified();
}

bool fraPgn(const pgn::TPgnParti& g, TParti& p, TTraekfejl* fejl, QStringList* advarsler)
{
    const auto afvis = [&](int n, TSynsvinkel side, const QString& tekst, const QString& grund) {
        if (fejl)
            *fejl = {n, side, tekst, grund};
        return false;
    };
    if (!g.fejl.isEmpty())
        return afvis(0, hvid, QString(), g.fejl);

    TParti ny;
    TStilling s;
    QStringList noter = g.noter;
    const QString fenTekst = g.tag(QStringLiteral("FEN"));
    if (!fenTekst.isEmpty()) {
        QString grund;
        if (!fen::laes(fenTekst, ny.start, &grund, &noter))
            return afvis(0, hvid, QString(), QStringLiteral("FEN kan ikke bruges: ") + grund);
        ny.fraOpstilling = true;
        startStilling(ny, s);
    }

    int procent = 0;
    const auto kommentar = [&](const QStringList& blokke) {
        QString k = blokke.join(u'\n');
        procent += int(k.count(u'%'));
        // The game text cannot hold "%"; the Danish abbreviation says the same.
        k.replace(u'%', QStringLiteral(" pct."));
        // Comments joined from several braces may put a tag-like text at the
        // start of a line; it is kept as the writer will write it.
        return pgn::vaernKommentar(k.trimmed());
    };
    s.moveSort[0].kommentar =
        vaernStart(kommentar(g.startkommentar.isEmpty() ? QStringList() : QStringList{g.startkommentar}));

    // A variation in the program's notation, played from `fra`. One with
    // a half-move that does not fit is named and left out alone.
    const std::function<bool(TStilling, const QList<pgn::TPgnTraek>&, varianter::TLinje&)> variant =
        [&](TStilling fra, const QList<pgn::TPgnTraek>& linje, varianter::TLinje& ud) {
            for (const pgn::TPgnTraek& pt : linje) {
                const int n = fra.moveCount;
                const TSynsvinkel side = fra.tur;
                TTraek t;
                QString grund;
                if (pt.san == u"--" || pt.san == u"Z0")
                    grund = QStringLiteral("et nultræk");
                else if (fra.ErMat)
                    grund = QStringLiteral("efter mat");
                if (!grund.isEmpty() || !fra.fraSan(pt.san, t, &grund)) {
                    if (advarsler)
                        *advarsler << QStringLiteral("Variant ved træk %1: %2 er ulovligt (%3)").arg(n).arg(pt.san, grund);
                    return false;
                }
                const TStilling foer = pt.varianter.isEmpty() ? TStilling() : fra;
                fra.udfoer(t);
                varianter::TLinjetraek lt;
                lt.notation = (side == hvid ? fra.moveHvid[n] : fra.moveSort[n]).notation + pt.maerker;
                lt.nag = pt.nag;
                lt.data = pt.data;
                lt.forkommentar = kommentar(pt.forkommentar.isEmpty() ? QStringList() : QStringList{pt.forkommentar});
                lt.kommentar = kommentar(pt.kommentarer);
                for (const QList<pgn::TPgnTraek>& v : pt.varianter) {
                    varianter::TLinje indre;
                    if (variant(foer, v, indre))
                        lt.varianter.append(indre);
                }
                ud.append(lt);
            }
            return !ud.isEmpty();
        };
    // The side lines and glyphs of the main line's half-moves, put into
    // their comments when the comments are final.
    struct TSidelinjer
    {
        TSynsvinkel side;
        int n;
        varianter::TDele dele;
    };
    QList<TSidelinjer> sidelinjer;

    bool harTraek = false;
    for (const pgn::TPgnTraek& pt : g.traek) {
        const int n = s.moveCount;
        const TSynsvinkel side = s.tur;
        TTraek t;
        QString grund;
        if (s.ErMat)
            return afvis(n, side, pt.san, QStringLiteral("træk efter mat:"));
        // A null move (the side passes) is how analysis shows a threat; the
        // history has no entry for it, so such a game cannot be kept.
        if (pt.san == u"--" || pt.san == u"Z0")
            return afvis(n, side, pt.san, QStringLiteral("nultræk"));
        if (!s.fraSan(pt.san, t, &grund))
            return afvis(n, side, pt.san, grund);
        if (!pt.varianter.isEmpty() || !pt.nag.isEmpty() || !pt.data.tom()) {
            TSidelinjer sl{side, n, {}};
            sl.dele.nag = pt.nag;
            sl.dele.data = pt.data;
            for (const QList<pgn::TPgnTraek>& v : pt.varianter) {
                varianter::TLinje l;
                if (variant(s, v, l))
                    sl.dele.varianter.append(l);
            }
            sidelinjer.append(sl);
        }
        s.udfoer(t);
        skakmoves& e = side == hvid ? s.moveHvid[n] : s.moveSort[n];
        e.notation += pt.maerker;
        e.kommentar = kommentar(pt.kommentarer);
        harTraek = true;
    }

    // A decisive result without mate is the loser's resignation when the
    // loser is to move, and a draw is recorded for the side to move: that is
    // how the program keeps them.
    // The result after the moves decides; without one, the Result tag does.
    const QString r = g.resultat != u"*" ? g.resultat : g.tag(QStringLiteral("Result"));
    const bool opgivet = !s.ErMat && ((r == u"1-0" && s.tur == sort) || (r == u"0-1" && s.tur == hvid));
    const bool remis = !s.ErMat && r == u"1/2-1/2";
    if (opgivet || remis) {
        const int n = s.moveCount;
        const TSynsvinkel side = s.tur;
        s.udfoerResultat(opgivet ? QStringLiteral("Opgivet") : QStringLiteral("Remis"));
        skakmoves& e = side == hvid ? s.moveHvid[n] : s.moveSort[n];
        // A last comment that names the result is the result's own.
        const QString maerke = opgivet ? QStringLiteral("Opgivet: ") : QStringLiteral("Remis: ");
        QStringList blokke = harTraek ? g.traek.last().kommentarer : QStringList();
        const QString sidsteBlok = blokke.isEmpty() ? QString() : kommentar({blokke.last()});
        if (sidsteBlok.startsWith(maerke)) {
            blokke.removeLast();
            e.kommentar = sidsteBlok.mid(maerke.size());
            skakmoves& sidste = side == hvid ? s.moveSort[n - 1] : s.moveHvid[n];
            sidste.kommentar = kommentar(blokke);
        } else if (harTraek) {
            // Written back, a last comment that begins with the result's
            // name would be read as the result's; it is taken so at once.
            skakmoves& sidste = side == hvid ? s.moveSort[n - 1] : s.moveHvid[n];
            if (sidste.kommentar.startsWith(maerke)) {
                e.kommentar = sidste.kommentar.mid(maerke.size());
                sidste.kommentar.clear();
            }
        }
    }
    QSet<QPair<int, int>> medHoved;
    for (TSidelinjer& sl : sidelinjer) {
        skakmoves& e = sl.side == hvid ? s.moveHvid[sl.n] : s.moveSort[sl.n];
        sl.dele.kommentar = e.kommentar;
        e.kommentar = varianter::saml(sl.dele, sl.n, sl.side);
        medHoved.insert({int(sl.side), sl.n});
    }
    // A PGN comment is the user's text: one that would read as a side line's
    // head in the game file keeps a blank in front, as the game file writes
    // such a comment, so it stays text.
    for (TSynsvinkel side : {hvid, sort}) {
        QList<skakmoves>& traek = side == hvid ? s.moveHvid : s.moveSort;
        for (int n = 1; n < traek.size(); ++n)
            if (!traek[n].kommentar.isEmpty() && !medHoved.contains({int(side), n}))
                traek[n].kommentar = varianter::saml({{}, {}, traek[n].kommentar, {}}, n, side);
    }
    ny.moveHvid = s.moveHvid;
    ny.moveSort = s.moveSort;

    // A tag's value is one line, as PGN writes it back: a line break in it
    // (a file with lone carriage returns) is a blank, so the game reads the
    // same after a trip through PGN.
    const auto tag = [&g](const QString& navn) { return pgn::tagLinje(g.tag(navn)); };
    ny.data.aar = aarAf(tag(QStringLiteral("Date")));
    ny.data.hvid = navnefelt(tag(QStringLiteral("White")));
    ny.data.sort = navnefelt(tag(QStringLiteral("Black")));
    ny.data.aabning = navnefelt(tag(QStringLiteral("Opening")));
    if (ny.data.aabning.isEmpty())
        ny.data.aabning = navnefelt(tag(QStringLiteral("ECO")));
    // What the game data hold in full is not kept twice; the result follows
    // the moves, and the position is the game's own.
    // A tag given twice counts once, as its first value, as everywhere else.
    QSet<QString> sete;
    for (const auto& [navn, raa] : g.tags) {
        const QString vaerdi = pgn::tagLinje(raa);
        const bool foerste = !sete.contains(navn);
        sete.insert(navn);
        if (!foerste || !gyldigtNavn(navn) || navn == u"Result" || navn == u"SetUp" || navn == u"FEN")
            continue;
        if ((navn == u"Event" || navn == u"Site" || navn == u"Round") && vaerdi == u"?")
            continue;
        if (navn == u"Date" && vaerdi == (ny.data.aar.isEmpty() ? QStringLiteral("????") : ny.data.aar) + QStringLiteral(".??.??"))
            continue;
        if ((navn == u"White" || navn == u"Black") && vaerdi == (navnefelt(vaerdi).isEmpty() ? QStringLiteral("?") : navnefelt(vaerdi)))
            continue;
        if (navn == u"Opening" && (navnefelt(vaerdi).isEmpty() || navnefelt(vaerdi) == vaerdi))
            continue;
        ny.maerker.append({navn, vaerdi});
    }
    // Kept in the order PGN is written in (the seven-tag roster first, then
    // the rest as read), so a game read back from its own PGN keeps them the
    // same way.
    static const QStringList roster = {QStringLiteral("Event"), QStringLiteral("Site"), QStringLiteral("Date"),
                                       QStringLiteral("Round"), QStringLiteral("White"), QStringLiteral("Black"),
                                       QStringLiteral("Result")};
    std::stable_sort(ny.maerker.begin(), ny.maerker.end(), [](const auto& a, const auto& b) {
        const auto rang = [](const QString& navn) {
            const qsizetype i = roster.indexOf(navn);
            return i < 0 ? roster.size() : i;
        };
        return rang(a.first) < rang(b.first);
    });
    ny.data.vinder = r == u"1-0" ? 0 : r == u"0-1" ? 1 : r == u"1/2-1/2" ? 2 : 3;

    if (advarsler) {
        *advarsler << noter;
        if (g.varianter)
            *advarsler << QStringLiteral("%1 variant(er) sprunget over").arg(g.varianter);
        if (g.ukendteNag)
            *advarsler << QStringLiteral("%1 anden kommentarkode(r) ($) sprunget over").arg(g.ukendteNag);
        if (procent)
            *advarsler << QStringLiteral("\"%\" i kommentarer skrevet som \"pct.\"");
    }
    p = ny;
    return true;
}

} // namespace parti
