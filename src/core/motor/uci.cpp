/*
 * Reads and writes the text of the UCI engine protocol. It parses the engine's `info`, `bestmove`,
 * `id name` and `option` lines into TInfo, move and TValg values, and turns scores to White's
 * view, to Danish text or to White's share of winning chances. It maps coordinate moves such as
 * "e7e8q" to TTraek with Danish piece letters and back, and replays them on a TStilling to get the
 * move list's notation. It builds the `position`, `setoption` and `go` commands, and picks the
 * options for the strength presets from the options the engine announced.
 */
#include "motor/uci.h"

#include "board/fen.h"
#include "platform/tekst.h"

#include <cmath>
#include <limits>

namespace uci {

namespace {

// An engine may write the score of a lost position as a huge number; past
// these the value says nothing more, and turning it to the other side's view
// must never overflow.
constexpr int maxCentibonder = 100000;
constexpr int maxMatTraek = 1000;

// The true minus sign, used in place of '-' in score text.
const QChar minus(u'\u2212');

// Only these six ASCII blanks separate words; any other space character stays inside a word.
bool erBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// The words of a line and where each starts, split on blanks as UCI does.
struct TOrd
{
    QStringView tekst;
    qsizetype start;
};

// Each word is a view into `linje`, so the list is only usable while the line's text lives. Runs
// of blanks are skipped, and a blank or empty line gives an empty list. Example: "  info depth 5"
// gives "info" at 2, "depth" at 7 and "5" at 13.
QList<TOrd> ordAf(QStringView linje)
{
    QList<TOrd> ud;
    qsizetype i = 0;
    const qsizetype n = linje.size();
    while (i < n) {
        while (i < n && erBlank(linje[i]))
            ++i;
        const qsizetype start = i;
        while (i < n && !erBlank(linje[i]))
            ++i;
        if (i > start)
            ud.append({linje.mid(start, i - start), start});
    }
    return ud;
}

// On a failed read `ud` is left as it was.
bool erHeltal(QStringView ord, qint64& ud)
{
    bool ok = false;
    const qint64 v = ord.toLongLong(&ok);
    if (ok)
        ud = v;
    return ok;
}

// A number after a keyword, when the next word is one; the word is used
// only then, so a missing value leaves the next keyword to be read.
template<typename T>
void tal(const QList<TOrd>& ord, qsizetype& i, T& felt, qint64 mindst, qint64 hoejst)
{
    // A number outside [mindst, hoejst] still uses up its word but leaves the field unchanged, so
    // "multipv 0" is read past without setting multipv.
    qint64 v = 0;
    if (i < ord.size() && erHeltal(ord[i].tekst, v)) {
        ++i;
        if (v >= mindst && v <= hoejst)
            felt = T(v);
    }
}

// "0000" is UCI's null move: it counts as a word of a move list, although laesTraek does not
// accept it.
bool erTraekOrd(QStringView ord)
{
    TTraek t;
    return ord == u"0000" || laesTraek(ord, t);
}

// Gives the absolute value only; the caller adds the sign. With one decimal, 235 becomes
// (235+5)/10 = 24, so "2,4"; with two, 5 becomes "0,05". Any value of `decimaler` other than 1
// means two.
QString decimaltal(int hundrededele, int decimaler)
{
    // Rounded half away from zero to the decimals shown.
    const int a = qAbs(hundrededele);
    if (decimaler == 1) {
        const int tiende = (a + 5) / 10;
        return QString::number(tiende / 10) + u',' + QString::number(tiende % 10);
    }
    return QString::number(a / 100) + u',' + QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0'));
}

} // namespace

// ---------------------------------------------------------------------------

TScore hvidsSyn(const TScore& fraTur, TSynsvinkel tur)
{
    // Only a score from Black's view changes. Negating swaps the bounds, since a lower bound for
    // Black is an upper bound for White. The value was clamped when read, so the negation cannot
    // overflow.
    if (tur != sort || !fraTur.erGiven())
        return fraTur;
    TScore s = fraTur;
    s.vaerdi = -fraTur.vaerdi;
    s.nedreGraense = fraTur.oevreGraense;
    s.oevreGraense = fraTur.nedreGraense;
    return s;
}

QString scoreTekst(const TScore& hvids, int decimaler)
{
    // For `sat` the sign says who won: laesInfo stores -1 from the mated side's view, and hvidsSyn
    // turns that to +1 when Black is mated, giving "Hvid har sat mat".
    switch (hvids.art) {
    case TScore::ingen:
        return QString();
    case TScore::sat:
        return hvids.vaerdi > 0 ? QStringLiteral("Hvid har sat mat") : QStringLiteral("Sort har sat mat");
    case TScore::mat:
        return (hvids.vaerdi > 0 ? QStringLiteral("Hvid sætter mat i %1") : QStringLiteral("Sort sætter mat i %1"))
            .arg(qAbs(hvids.vaerdi));
    case TScore::centibonder:
        break;
    }
    // Clamped again because a score may come from elsewhere than laesInfo.
    const int v = qBound(-maxCentibonder, hvids.vaerdi, maxCentibonder);
    const QString tal = decimaltal(v, decimaler == 1 ? 1 : 2);
    // "0,00" has no sign; neither has a value that rounds to it.
    if (tal == u"0,00" || tal == u"0,0")
        return tal;
    // Example: -150 with two decimals gives "−1,50"; +4 with one decimal rounds to "0,0" and so
    // has no sign.
    return (v > 0 ? QString(u'+') : QString(minus)) + tal;
}

double hvidsAndel(const TScore& hvids)
{
    switch (hvids.art) {
    case TScore::ingen:
        // No score counts as an even game.
        return 0.5;
    case TScore::sat:
    case TScore::mat:
        return hvids.vaerdi > 0 ? 1.0 : 0.0;
    case TScore::centibonder:
        break;
    }
    // A logistic curve fitted to how often a score wins between strong
    // players: +1 pawn is about 59 %, +3 about 75 %, +10 all but won.
    const double cp = qBound(-10000, hvids.vaerdi, 10000);
    // Traced: at +100 exp(-0.368) ≈ 0.692, giving 1/1.692 ≈ 0.59; at +300 it gives ≈ 0.75. Past
    // ±10000 the result already rounds to 0 or 1 in a double.
    return 1.0 / (1.0 + std::exp(-0.00368208 * cp));
}

// ---------------------------------------------------------------------------

bool laesInfo(QStringView linje, TInfo& ud)
{
    // Reset first, so a rejected line leaves a default TInfo. Any line whose first word is "info"
    // is accepted, whatever its later words.
    ud = TInfo();
    if (linje.size() > maxLinjelaengde)
        return false;
    const QList<TOrd> ord = ordAf(linje);
    if (ord.isEmpty() || ord[0].tekst != u"info")
        return false;

    constexpr qint64 stort = std::numeric_limits<qint64>::max();
    qsizetype i = 1;
    while (i < ord.size()) {
        // The keyword is used up here; an unknown word is passed over one at a time, so a keyword
        // after it is still read.
        const QStringView k = ord[i++].tekst;
        if (k == u"depth") {
            tal(ord, i, ud.dybde, 0, 100000);
        } else if (k == u"seldepth") {
            tal(ord, i, ud.seldybde, 0, 100000);
        } else if (k == u"multipv") {
            tal(ord, i, ud.multipv, 1, 1000);
        } else if (k == u"nodes") {
            tal(ord, i, ud.knuder, 0, stort);
        } else if (k == u"nps") {
            tal(ord, i, ud.knuderPrSek, 0, stort);
        } else if (k == u"time") {
            tal(ord, i, ud.tidMs, 0, stort);
        } else if (k == u"hashfull") {
            tal(ord, i, ud.hashfuld, 0, 1000);
        } else if (k == u"tbhits") {
            tal(ord, i, ud.tbhits, 0, stort);
        } else if (k == u"currmovenumber") {
            tal(ord, i, ud.aktueltNummer, 0, 100000);
        } else if (k == u"currmove") {
            if (i < ord.size() && erTraekOrd(ord[i].tekst))
                ud.aktueltTraek = ord[i++].tekst.toString();
        } else if (k == u"score") {
            // "cp <x>" or "mate <y>", then perhaps a bound. A score whose
            // value does not read is no score.
            TScore s;
            // cp, mate and the bounds may come in any order, and a later cp or mate replaces an
            // earlier one. The first other word ends the score and is read as a keyword by the
            // outer loop.
            while (i < ord.size()) {
                const QStringView d = ord[i].tekst;
                qint64 v = 0;
                if ((d == u"cp" || d == u"mate") && i + 1 < ord.size() && erHeltal(ord[i + 1].tekst, v)) {
                    if (d == u"cp") {
                        s.art = TScore::centibonder;
                        s.vaerdi = int(qBound(qint64(-maxCentibonder), v, qint64(maxCentibonder)));
                    } else if (v == 0) {
                        // The side to move is mated.
                        s.art = TScore::sat;
                        // -1 from the mated side's view, so that hvidsSyn's flip leaves the sign
                        // of the winner from White's view.
                        s.vaerdi = -1;
                    } else {
                        s.art = TScore::mat;
                        s.vaerdi = int(qBound(qint64(-maxMatTraek), v, qint64(maxMatTraek)));
                    }
                    i += 2;
                } else if (d == u"lowerbound") {
                    s.nedreGraense = true;
                    ++i;
                } else if (d == u"upperbound") {
                    s.oevreGraense = true;
                    ++i;
                } else {
                    break;
                }
            }
            if (s.erGiven())
                ud.score = s;
        } else if (k == u"pv") {
            // The moves run to the next word that is not one.
            ud.pv.clear();
            while (i < ord.size() && erTraekOrd(ord[i].tekst)) {
                if (ud.pv.size() < maxPvTraek)
                    ud.pv.append(ord[i].tekst.toString());
                ++i;
            }
        } else if (k == u"refutation" || k == u"currline") {
            // Moves the program does not show; a current line may start with
            // the number of the thread that searches it.
            qint64 traad = 0;
            // The thread number is used up only after currline; a number after refutation ends the
            // move list and is then read as a keyword.
            if (k == u"currline" && i < ord.size() && erHeltal(ord[i].tekst, traad))
                ++i;
            while (i < ord.size() && erTraekOrd(ord[i].tekst))
                ++i;
        } else if (k == u"string") {
            // The rest of the line is taken as it stands, keywords included, which is why the
            // parsing stops here.
            if (i < ord.size())
                ud.tekst = linje.mid(ord[i].start).trimmed().toString();
            break;
        }
        // Anything else is a word of a later protocol or of one engine, and
        // is passed over.
    }
    return true;
}

// Returns true for any line whose first word is "bestmove". `traek` stays empty for "0000", for
// "(none)" or for no move at all, and `ponder` is set only when the third word is "ponder" and the
// fourth a real move.
bool laesBedsteTraek(QStringView linje, QString& traek, QString* ponder)
{
    if (linje.size() > maxLinjelaengde)
        return false;
    const QList<TOrd> ord = ordAf(linje);
    if (ord.isEmpty() || ord[0].tekst != u"bestmove")
        return false;
    traek.clear();
    if (ponder)
        ponder->clear();
    if (ord.size() >= 2 && erTraekOrd(ord[1].tekst) && ord[1].tekst != u"0000")
        traek = ord[1].tekst.toString();
    if (ponder && ord.size() >= 4 && ord[2].tekst == u"ponder" && erTraekOrd(ord[3].tekst)
        && ord[3].tekst != u"0000")
        *ponder = ord[3].tekst.toString();
    return true;
}

bool laesNavn(QStringView linje, QString& navn)
{
    if (linje.size() > maxLinjelaengde)
        return false;
    const QList<TOrd> ord = ordAf(linje);
    if (ord.size() < 3 || ord[0].tekst != u"id" || ord[1].tekst != u"name")
        return false;
    // The name runs from its first word to the end of the line, with inner blanks kept. A bare "id
    // name" has no third word and is rejected.
    navn = linje.mid(ord[2].start).trimmed().toString();
    return true;
}

// Example: "option name Skill Level type spin default 20 min 0 max 20" gives name "Skill Level",
// type "spin", default "20", bounds 0 to 20, and harGraenser true.
bool laesValg(QStringView linje, TValg& ud)
{
    ud = TValg();
    if (linje.size() > maxLinjelaengde)
        return false;
    const QList<TOrd> ord = ordAf(linje);
    if (ord.size() < 2 || ord[0].tekst != u"option" || ord[1].tekst != u"name")
        return false;

    // A name and a default may hold blanks; each runs to the next keyword.
    const auto erNoegle = [](QStringView o) {
        return o == u"name" || o == u"type" || o == u"default" || o == u"min" || o == u"max" || o == u"var";
    };
    const auto tekstTil = [&](qsizetype& i) {
        const qsizetype fra = i;
        while (i < ord.size() && !erNoegle(ord[i].tekst))
            ++i;
        if (fra == i)
            return QString();
        // The text ends at the end of its last word, so blanks between words keep their exact form
        // while trailing blanks are dropped.
        const qsizetype slut = ord[i - 1].start + ord[i - 1].tekst.size();
        return linje.mid(ord[fra].start, slut - ord[fra].start).toString();
    };

    qsizetype i = 2;
    ud.navn = tekstTil(i);
    bool harMin = false, harMax = false;
    while (i < ord.size()) {
        const QStringView k = ord[i++].tekst;
        if (k == u"type") {
            ud.type = tekstTil(i);
        } else if (k == u"default") {
            ud.standard = tekstTil(i);
        } else if (k == u"min" || k == u"max") {
            qint64 v = 0;
            if (i < ord.size() && erHeltal(ord[i].tekst, v)) {
                (k == u"min" ? ud.min : ud.max) = v;
                (k == u"min" ? harMin : harMax) = true;
                ++i;
            }
        } else if (k == u"var") {
            const QString v = tekstTil(i);
            // Empty choices are dropped, and at most 256 are kept; later ones are read past.
            if (!v.isEmpty() && ud.muligheder.size() < 256)
                ud.muligheder.append(v);
        } else {
            // The text of an unknown keyword is read past up to the next keyword.
            tekstTil(i);
        }
    }
    // Bounds count only when both were given and min ≤ max; otherwise both are zeroed, so callers
    // can check harGraenser alone.
    ud.harGraenser = harMin && harMax && ud.min <= ud.max;
    if (!ud.harGraenser)
        ud.min = ud.max = 0;
    // An option is usable only with a name and a type, but `ud` is filled either way.
    return !ud.navn.isEmpty() && !ud.type.isEmpty();
}

const TValg* findValg(const QList<TValg>& valg, const QString& navn)
{
    // The first match wins and case is ignored. The pointer is into `valg` and is valid only while
    // that list is unchanged.
    for (const TValg& v : valg)
        if (v.navn.compare(navn, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// ---------------------------------------------------------------------------

bool laesTraek(QStringView tekst, TTraek& ud)
{
    if (tekst.size() != 4 && tekst.size() != 5)
        return false;
    // Files a–h map to 1–8 and ranks 1–8 to 1–8; 0 marks a character out of range.
    const auto fil = [](QChar c) { return c >= u'a' && c <= u'h' ? int(c.unicode() - u'a') + 1 : 0; };
    const auto raekke = [](QChar c) { return c >= u'1' && c <= u'8' ? int(c.unicode() - u'0') : 0; };
    // A space in the promotion field means no promotion. Example: "e7e8q" gives from (5,7), to
    // (5,8), with the Danish letter for Q as the promotion.
    TTraek t{fil(tekst[0]), raekke(tekst[1]), fil(tekst[2]), raekke(tekst[3]), u' '};
    if (!t.fraX || !t.fraY || !t.tilX || !t.tilY)
        return false;
    if (tekst.size() == 5) {
        const QChar b = tekst[4].toUpper();
        const QChar dansk = TStilling::danskBogstav(b);
        // A promotion letter with no Danish counterpart, or a king, makes the whole move
        // unreadable.
        if (dansk.isNull() || dansk == u'K')
            return false;
        t.forvandling = dansk;
    }
    ud = t;
    return true;
}

QString skrivTraek(const TTraek& t)
{
    // The inverse of laesTraek: coordinates off the board, or a promotion letter with no English
    // form or a king, give an empty string and never a partial move.
    if (!paaBraettet(t.fraX, t.fraY) || !paaBraettet(t.tilX, t.tilY))
        return QString();
    QString ud = TSpildata::feltnavnFor(t.fraX, t.fraY) + TSpildata::feltnavnFor(t.tilX, t.tilY);
    if (!t.forvandling.isSpace()) {
        const QChar b = TStilling::engelskBogstav(t.forvandling);
        if (b.isNull() || b == u'K')
            return QString();
        ud += b.toLower();
    }
    return ud;
}

bool lovligtTraek(TStilling& s, QStringView tekst, TTraek& ud)
{
    TTraek t;
    if (!laesTraek(tekst, t) || !s.erLovligt(t))
        return false;
    ud = t;
    return true;
}

QString udfoer(TStilling& s, const TTraek& t)
{
    const TSynsvinkel side = s.tur;
    // The notation is read from the mover's own history at the index that moveCount had before the
    // move, so both values are taken before `udfoer` changes the position.
    const int n = s.moveCount;
    if (!s.udfoer(t))
        return QString();
    const QList<skakmoves>& historik = side == hvid ? s.moveHvid : s.moveSort;
    return n >= 0 && n < historik.size() ? historik[n].notation : QString();
}

TDanskLinje danskLinje(const TStilling& s, const QStringList& pv, int maxHalvtraek)
{
    TDanskLinje ud;
    // Works on a copy, so the caller's position is never moved.
    TStilling p = s;
    // A line shown from a finished game is still a line of moves.
    p.opgivet = p.remis = false;
    for (const QString& tekst : pv) {
        // A negative limit means no limit. The line stops at the first illegal or unreadable move,
        // keeping the moves before it.
        if (maxHalvtraek >= 0 && ud.traek.size() >= maxHalvtraek)
            break;
        const TSynsvinkel side = p.tur;
        const int nummer = p.moveCount;
        TTraek t;
        if (!lovligtTraek(p, tekst, t))
            break;
        const QString notation = udfoer(p, t);
        if (notation.isEmpty())
            break;
        ud.traek.append(t);
        ud.notation.append(notation);
        if (side == hvid) {
            if (!ud.tekst.isEmpty())
                ud.tekst += u' ';
            ud.tekst += QString::number(nummer) + QStringLiteral(". ") + notation;
        } else if (ud.tekst.isEmpty()) {
            // Example with Black to move: the first move gives "12. …, N1", a following White move
            // adds " 13. N2" with the number the position gives, and the next Black move adds ",
            // N3".
            ud.tekst = QString::number(nummer) + QStringLiteral(". …, ") + notation;
        } else {
            ud.tekst += QStringLiteral(", ") + notation;
        }
    }
    return ud;
}

// ---------------------------------------------------------------------------

bool slutstilling(const TForloeb& f, TStilling& ud, QString* fejl)
{
    // Like danskLinje, a copy with the game's result cleared, so moves can still be replayed from
    // a finished game.
    TStilling s = f.start;
    s.opgivet = s.remis = false;
    for (int i = 0; i < f.traek.size(); ++i) {
        if (udfoer(s, f.traek[i]).isEmpty()) {
            // The message counts half-moves from 1 and shows the move in coordinates.
            if (fejl)
                *fejl = QStringLiteral("Halvtræk nr. %1 (%2) er ikke lovligt i stillingen.")
                            .arg(i + 1)
                            .arg(skrivTraek(f.traek[i]));
            return false;
        }
    }
    ud = s;
    return true;
}

QString positionsKommando(const TForloeb& f, QString* fejl)
{
    const auto afvis = [&](const QString& grund) {
        if (fejl)
            *fejl = grund;
        return QString();
    };
    // The start is written from its squares and read back with the checks a
    // pasted FEN gets: an engine may crash on a position that cannot arise
    // (no king, a pawn on the edge rank, the side not to move in check).
    const QString fenTekst = fen::afSpil(f.start, f.start.epX, f.start.epY, f.start.halvtraekFoer);
    fen::TFen kontrol;
    QString grund;
    // The check runs on the FEN written from the start's squares, and the command is built from
    // what was read back, so the engine gets exactly the checked position.
    if (!fen::laes(fenTekst, kontrol, &grund))
        return afvis(QStringLiteral("Stillingen kan ikke gives til skakmotoren: %1").arg(grund));
    TStilling efter;
    // Every move is also replayed, so an illegal move is refused here and not sent to the engine.
    if (!slutstilling(f, efter, &grund))
        return afvis(grund);

    static const QString startFen = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    QString ud = QStringLiteral("position ");
    // Sections 0 to 4 are the first five FEN fields, so a start position that differs from the
    // standard one only in its move number is still sent as "startpos".
    if (fen::skriv(kontrol).section(u' ', 0, 4) == startFen.section(u' ', 0, 4))
        ud += QStringLiteral("startpos");
    else
        ud += QStringLiteral("fen ") + fen::skriv(kontrol);
    if (!f.traek.isEmpty()) {
        ud += QStringLiteral(" moves");
        for (const TTraek& t : f.traek)
            ud += u' ' + skrivTraek(t);
    }
    return ud;
}

// ---------------------------------------------------------------------------

const QList<TStyrke>& styrker()
{
    // Ratings below an engine's range (Stockfish's starts at 1350) fall back
    // to its skill level; the times keep a weak level from thinking long
    // enough to play well anyway.
    static const QList<TStyrke> liste = {
        {QStringLiteral("Begynder"), 0, 800, 100},
        {QStringLiteral("Let"), 3, 1100, 200},
        {QStringLiteral("Øvet"), 6, 1400, 300},
        {QStringLiteral("Klubspiller"), 10, 1700, 500},
        {QStringLiteral("Stærk"), 14, 2000, 800},
        {QStringLiteral("Ekspert"), 18, 2400, 1500},
        {QStringLiteral("Fuld styrke"), 20, 0, 2000},
    };
    // A 0 in the Elo column, as for "Fuld styrke", means no Elo limit: styrkeIndstillinger uses
    // Elo only when it is positive.
    return liste;
}

TStyrke styrke(const QString& navn)
{
    for (const TStyrke& s : styrker())
        if (s.navn == navn)
            return s;
    // An unknown name falls back to the last entry, full strength.
    return styrker().last();
}

QList<TIndstilling> styrkeIndstillinger(const TStyrke& s, const QList<TValg>& valg)
{
    QList<TIndstilling> ud;
    const TValg* begraens = findValg(valg, QStringLiteral("UCI_LimitStrength"));
    const TValg* elo = findValg(valg, QStringLiteral("UCI_Elo"));
    const TValg* faerdighed = findValg(valg, QStringLiteral("Skill Level"));
    // Each option is used only with the type it needs; a spin must also have known bounds, for the
    // range checks below.
    if (begraens && begraens->type != u"check")
        begraens = nullptr;
    if (elo && (elo->type != u"spin" || !elo->harGraenser))
        elo = nullptr;
    if (faerdighed && (faerdighed->type != u"spin" || !faerdighed->harGraenser))
        faerdighed = nullptr;

    // Elo is used only when the engine takes both options and the rating lies in its range.
    // Example: "Begynder" at 800 against a range starting at 1350 sends UCI_LimitStrength false
    // and falls back to the skill level.
    const bool medElo = begraens && elo && s.elo > 0 && s.elo >= elo->min && s.elo <= elo->max;
    if (begraens)
        ud.append({begraens->navn, medElo ? QStringLiteral("true") : QStringLiteral("false")});
    if (medElo)
        ud.append({elo->navn, QString::number(s.elo)});
    if (faerdighed) {
        // With Elo in use the skill level is set to its maximum, so that only the Elo limits play;
        // otherwise the preset's level is clamped to the engine's bounds.
        const qint64 v = medElo ? faerdighed->max : qBound<qint64>(faerdighed->min, s.faerdighed, faerdighed->max);
        ud.append({faerdighed->navn, QString::number(v)});
    }
    return ud;
}

QString setoptionKommando(const TIndstilling& i)
{
    const auto rent = [](const QString& s) {
        for (QChar c : s)
            if (c.unicode() < 0x20 || c == QChar(0x7f) || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x85))
                return false;
        return true;
    };
    const QString navn = i.navn.trimmed();
    if (navn.isEmpty() || !rent(navn) || !rent(i.vaerdi))
        return QString();
    for (const TOrd& o : ordAf(navn))
        if (o.tekst == u"name" || o.tekst == u"value")
            return QString();
    QString ud = QStringLiteral("setoption name ") + navn;
    // With no value the command is sent without " value", as a UCI button option takes it.
    if (!i.vaerdi.isEmpty())
        ud += QStringLiteral(" value ") + i.vaerdi;
    return ud;
}

QString goMedUr(const TUrtider& t)
{
    // Each clock is sent as at least 1 ms; the increments and the moves to the time control go in
    // only when positive.
    QString go = QStringLiteral("go wtime %1 btime %2").arg(qMax<qint64>(1, t.hvidMs)).arg(qMax<qint64>(1, t.sortMs));
    if (t.hvidTilaegMs > 0)
        go += QStringLiteral(" winc %1").arg(t.hvidTilaegMs);
    if (t.sortTilaegMs > 0)
        go += QStringLiteral(" binc %1").arg(t.sortTilaegMs);
    if (t.traekTilKontrol > 0)
        go += QStringLiteral(" movestogo %1").arg(t.traekTilKontrol);
    return go;
}

} // namespace uci
