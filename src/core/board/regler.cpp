// The rules of the game, on the squares alone: the legality of the half-move
// under test, check, mate and en passant. Trial moves change only the letters
// and colours of the squares involved and put them back before returning.

#include "board/spildata.h"

#include <span>

namespace {

// Any value other than hvid gives hvid, so a side of ingen is turned into White.
TSynsvinkel modsat(TSynsvinkel s)
{
    return s == hvid ? sort : hvid;
}

// Gives -1, 0 or 1, the step along one axis: fortegn(-5) is -1, so a move from file 6 to file 1
// walks one file down at a time.
int fortegn(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

// While a TProeve holds m_tavs set, nothing is reported and infoUdskrevet is left alone, so silent
// trials of many targets neither flood the messages nor mark one as written.
void TSpildata::skrivRegelBesked(const QString& tekst)
{
    if (m_tavs)
        return;
    infoUdskrevet = true;
    regelBesked(tekst);
}

// Judges only the piece's own way of moving on the squares under test (xFra, yFra to xTil, yTil)
// for the side `tur`; whether it leaves the own king attacked is asked separately through
// skakEfterTraek. A letter with no case here is passed as legal.
bool TSpildata::lovligtTraek(bool iSkak)
{
    if (iSkak) {
        skrivRegelBesked(QStringLiteral("Ulovligt træk: Der er skak!"));
        return false;
    }
    // The type test keeps an empty square from being refused for whatever its colour field holds.
    // This also refuses a move onto its own square, which kongeTraek's last step would otherwise
    // accept.
    if (felt(xTil, yTil).brikfarve == tur && !felt(xTil, yTil).briktype.isSpace())
        return false;
    switch (felt(xFra, yFra).briktype.unicode()) {
    case u'B': return bondeTraek();
    case u'T': return taarnTraek();
    case u'S': return springerTraek();
    case u'L': return loeberTraek();
    case u'D': return dronningTraek();
    case u'K': return kongeTraek();
    default: return true;
    }
}

// Ranks run from 1 at White's side to 8, so White moves with retning +1. Example: a white pawn
// from e2 to e4 has d = 2, stands on rank 2 and needs e3 and e4 empty.
bool TSpildata::bondeTraek()
{
    const bool erHvid = tur == hvid;
    const int retning = erHvid ? 1 : -1;
    const int d = yTil - yFra;
    const bool tomtMaal = felt(xTil, yTil).briktype.isSpace();
    if (xTil == xFra) {
        if (!tomtMaal)
            return false;
        if (d == retning)
            return true;
        const int start = erHvid ? 2 : 7;
        return d == 2 * retning && yFra == start && felt(xFra, yFra + retning).briktype.isSpace();
    }
    // A capture goes exactly one file aside and one rank forward.
    if (qAbs(xTil - xFra) != 1 || d != retning)
        return false;
    const skakfelter& maal = felt(xTil, yTil);
    if (!tomtMaal && maal.brikfarve == modsat(tur))
        return true;
    // A diagonal step onto an empty square can still be lawful, but only as en passant.
    return erPassant();
}

// Clears `passant` on every call, so the flag tells only about the last pawn move tested. Example:
// after Black plays d7 to d5, a white pawn going to d6 has tilX = 4 = xTil and yTil = 6, the
// square passed over.
bool TSpildata::erPassant()
{
    passant = false;
    const skakmoves* m = modpartensSidste();
    if (!m || m->brik != u'B')
        return false;
    const bool sortDobbelt = m->fraY == 7 && m->tilY == 5;
    const bool hvidDobbelt = m->fraY == 2 && m->tilY == 4;
    const int overSprunget = tur == hvid ? 6 : 3;
    if ((tur == hvid ? sortDobbelt : hvidDobbelt) && m->tilX == xTil && yTil == overSprunget)
        passant = true;
    return passant;
}

// Walks from the square after the source to the square before the target. It reaches the target
// only on a straight or diagonal line, so the callers test the shape first. Example: a1 to a4
// looks at a2 and a3.
bool TSpildata::frieFeltImellem() const
{
    const int dx = fortegn(xTil - xFra);
    const int dy = fortegn(yTil - yFra);
    for (int x = xFra + dx, y = yFra + dy; x != xTil || y != yTil; x += dx, y += dy)
        if (!felt(x, y).briktype.isSpace())
            return false;
    return true;
}

bool TSpildata::taarnTraek()
{
    if (xFra != xTil && yFra != yTil)
        return false;
    // Staying on the square fits the line test above, so it is refused here.
    if (xFra == xTil && yFra == yTil)
        return false;
    return frieFeltImellem() && maalFeltTilladt();
}

// A king on the target may never be taken; otherwise the square must be empty or hold the other
// side's piece.
bool TSpildata::maalFeltTilladt() const
{
    const skakfelter& maal = felt(xTil, yTil);
    if (maal.briktype == u'K')
        return false;
    return maal.briktype.isSpace() || maal.brikfarve == modsat(tur);
}

// A knight jumps, so no squares between are looked at; the target's colour is already checked in
// lovligtTraek.
bool TSpildata::springerTraek()
{
    const int dx = qAbs(xTil - xFra);
    const int dy = qAbs(yTil - yFra);
    return (dx == 1 && dy == 2) || (dx == 2 && dy == 1);
}

// dx != 0 rules out standing still, and equal distances make the line diagonal before the squares
// between are walked.
bool TSpildata::loeberTraek()
{
    const int dx = qAbs(xTil - xFra);
    const int dy = qAbs(yTil - yFra);
    return dx != 0 && dx == dy && frieFeltImellem();
}

bool TSpildata::dronningTraek()
{
    return taarnTraek() || loeberTraek();
}

// Off the board counts as no king, so the neighbour table can be used at the edges.
bool TSpildata::fjendtligKongeNaer(int x, int y) const
{
    if (!paaBraettet(x, y))
        return false;
    const skakfelter& f = felt(x, y);
    return f.briktype == u'K' && f.brikfarve != tur;
}

// No target next to the other king is allowed. kongeAngrebetAf lets no king give check, so this is
// what keeps the two kings apart.
bool TSpildata::kongeTraek()
{
    const int x = xTil;
    const int y = yTil;
    const int naboer[8][2] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}, {1, 0}, {-1, 1}, {-1, -1}, {-1, 0}};
    for (const auto& n : naboer)
        if (fjendtligKongeNaer(x + n[0], y + n[1]))
            return false;

    // Castling is the king's move from e1 to g1 or c1 (e8 to g8 or c8).
    const int r = tur == hvid ? 1 : 8;
    const bool fraStart = xFra == 5 && yFra == r && yTil == r;
    const bool kort = fraStart && xTil == 7;
    const bool lang = fraStart && xTil == 3;
    // The test of `tur` shuts out a side of ingen.
    if ((tur == hvid || tur == sort) && (kort || lang)) {
        // Castling out of check is refused.
        if (ErSkak)
            return false;
        // The king's square, file 5, and the rook's square, file 8 for the short side or 1 for the
        // long, must both be unmoved.
        if (felt(5, r).flyttet || felt(kort ? 8 : 1, r).flyttet) {
            skrivRegelBesked(QStringLiteral("Der må ikke rokeres!"));
            return false;
        }
        // Every square between king and rook must be empty: f and g, or b, c and d.
        static constexpr int tommeKort[] = {6, 7}, tommeLang[] = {2, 3, 4};
        for (int fil : kort ? std::span<const int>(tommeKort) : std::span<const int>(tommeLang))
            if (!felt(fil, r).briktype.isSpace())
                return false;
        // The king may not stand on, pass or land on an attacked square. Each is tried by moving
        // the king there; b1 may be attacked, as it is not in this list.
        static constexpr int angrebneKort[] = {5, 6, 7}, angrebneLang[] = {5, 4, 3};
        for (int fil : kort ? std::span<const int>(angrebneKort) : std::span<const int>(angrebneLang))
            if (skakPaaFelt(fil, r)) {
                skrivRegelBesked(QStringLiteral("Der må ikke rokeres!"));
                return false;
            }
        (kort ? rokadeKort : rokadeLang) = true;
        return true;
    }
    return qAbs(xTil - xFra) <= 1 && qAbs(yTil - yFra) <= 1;
}

// Moves the piece from the source to (x, y), lifts any pawn taken en passant, and asks whether the
// other side then attacks the mover's king. Every square touched is put back as it was before the
// answer is returned.
bool TSpildata::angribesEfterFlytning(int x, int y)
{
    skakfelter& fra = felt(xFra, yFra);
    skakfelter& til = felt(x, y);
    const TSynsvinkel fraFarve = fra.brikfarve, tilFarve = til.brikfarve;
    const QChar fraType = fra.briktype, tilType = til.briktype;
    // A pawn going aside to an empty square can only be taking en passant
    // (any other such move the rules refuse anyway): the taken pawn leaves
    // too, and may uncover a line to the king.
    skakfelter* passantBonde = nullptr;
    // The pawn taken en passant stands on the target's file and the source's rank: for e5 to d6
    // that is d5.
    if (fraType == u'B' && x != xFra && tilType.isSpace() && paaBraettet(x, yFra))
        passantBonde = &felt(x, yFra);
    const TSynsvinkel passantFarve = passantBonde ? passantBonde->brikfarve : ingen;
    const QChar passantType = passantBonde ? passantBonde->briktype : QChar(u' ');
    if (passantBonde) {
        passantBonde->brikfarve = ingen;
        passantBonde->briktype = u' ';
    }
    // When source and target are the same square, writing the target and then emptying the source
    // would lose the piece.
    if (&fra != &til) {
        til.brikfarve = fraFarve;
        til.briktype = fraType;
        fra.brikfarve = ingen;
        fra.briktype = u' ';
    }
    const bool angrebet = kongeAngrebetAf(modsat(tur));
    // Restoring the source first and the target last is right even when both are the same square.
    fra.brikfarve = fraFarve;
    fra.briktype = fraType;
    til.brikfarve = tilFarve;
    til.briktype = tilType;
    if (passantBonde) {
        passantBonde->brikfarve = passantFarve;
        passantBonde->briktype = passantType;
    }
    return angrebet;
}

bool TSpildata::skakEfterTraek()
{
    return angribesEfterFlytning(xTil, yTil);
}

// Castling uses this with the king as the moving piece, to try each square the king crosses.
bool TSpildata::skakPaaFelt(int x, int y)
{
    return angribesEfterFlytning(x, y);
}

// Whether a piece of `farve` and `type`, imagined on (x, y), attacks a king of another colour on
// the board as it stands. A pawn of White attacks the two squares one rank up.
bool TSpildata::giverSkak(int x, int y, TSynsvinkel farve, QChar type) const
{
    const auto kongeAfAndenFarve = [&](int i, int j) {
        if (!paaBraettet(i, j))
            return false;
        const skakfelter& f = felt(i, j);
        return f.briktype == u'K' && f.brikfarve != farve;
    };
    // Each ray stops at the first occupied square, so a piece in between blocks the check.
    const auto straale = [&](int dx, int dy) {
        for (int i = x + dx, j = y + dy; paaBraettet(i, j); i += dx, j += dy) {
            const skakfelter& f = felt(i, j);
            if (f.briktype.isSpace())
                continue;
            return f.briktype == u'K' && f.brikfarve != farve;
        }
        return false;
    };
    const auto loeber = [&] {
        return straale(-1, 1) || straale(1, 1) || straale(1, -1) || straale(-1, -1);
    };
    const auto taarn = [&] {
        return straale(0, 1) || straale(1, 0) || straale(0, -1) || straale(-1, 0);
    };
    switch (type.unicode()) {
    case u'B':
        if (farve == hvid)
            return kongeAfAndenFarve(x + 1, y + 1) || kongeAfAndenFarve(x - 1, y + 1);
        if (farve == sort)
            return kongeAfAndenFarve(x + 1, y - 1) || kongeAfAndenFarve(x - 1, y - 1);
        return false;
    case u'S': {
        const int spring[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
        for (const auto& s : spring)
            if (kongeAfAndenFarve(x + s[0], y + s[1]))
                return true;
        return false;
    }
    case u'L': return loeber();
    case u'T': return taarn();
    case u'D': return loeber() || taarn();
    default: return false;
    }
}

// Asks whether the side to move attacks a king of the other side.
bool TSpildata::tjekSkak() const
{
    return kongeAngrebetAf(tur);
}

// The same question as asking every piece of `angriber` whether it gives
// check (giverSkak), asked from the other side: from each king outward. A
// king itself gives no check here; the king's move keeps kings apart.
bool TSpildata::kongeAngrebetAf(TSynsvinkel angriber) const
{
    const auto er = [&](int i, int j, QChar type) {
        if (!paaBraettet(i, j))
            return false;
        const skakfelter& f = felt(i, j);
        return f.briktype == type && f.brikfarve == angriber;
    };
    const auto straale = [&](int x, int y, int dx, int dy, QChar a, QChar b) {
        for (int i = x + dx, j = y + dy; paaBraettet(i, j); i += dx, j += dy) {
            const skakfelter& f = felt(i, j);
            if (f.briktype.isSpace())
                continue;
            return f.brikfarve == angriber && (f.briktype == a || f.briktype == b);
        }
        return false;
    };
    static const int spring[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    // A pawn of White takes upwards, so it stands one rank below the king.
    const int bondeRaekke = angriber == hvid ? -1 : angriber == sort ? 1 : 0;
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
            const skakfelter& k = felt(x, y);
            // Every king not of the attacker is examined, and the first one found attacked ends
            // the search.
            if (k.briktype != u'K' || k.brikfarve == angriber)
                continue;
            if (bondeRaekke && (er(x - 1, y + bondeRaekke, u'B') || er(x + 1, y + bondeRaekke, u'B')))
                return true;
            for (const auto& s : spring)
                if (er(x + s[0], y + s[1], u'S'))
                    return true;
            // Diagonals look for a bishop or queen, files and ranks for a rook or queen, and only
            // the first piece met on each ray counts.
            if (straale(x, y, 1, 1, u'L', u'D') || straale(x, y, 1, -1, u'L', u'D')
                || straale(x, y, -1, 1, u'L', u'D') || straale(x, y, -1, -1, u'L', u'D')
                || straale(x, y, 0, 1, u'T', u'D') || straale(x, y, 0, -1, u'T', u'D')
                || straale(x, y, 1, 0, u'T', u'D') || straale(x, y, -1, 0, u'T', u'D'))
                return true;
        }
    return false;
}

// What a silent trial of half-moves changes and must put back: the side to
// move and move number, the squares under test, the message flag and the
// special-move flags of the half-move being made.
struct TSpildata::TProeve
{
    // Only the side, the counters and the flags are saved; the squares are not, as each trial move
    // puts its own squares back. The constructor silences messages, and the destructor restores
    // everything and clears m_tavs.
    TSpildata& s;
    const TSynsvinkel tur;
    const int moveCount, xFra, yFra, xTil, yTil;
    const bool info, passant, kort, lang;

    explicit TProeve(TSpildata& spil)
        : s(spil)
        , tur(spil.tur)
        , moveCount(spil.moveCount)
        , xFra(spil.xFra)
        , yFra(spil.yFra)
        , xTil(spil.xTil)
        , yTil(spil.yTil)
        , info(spil.infoUdskrevet)
        , passant(spil.passant)
        , kort(spil.rokadeKort)
        , lang(spil.rokadeLang)
    {
        s.m_tavs = true;
    }
    ~TProeve()
    {
        s.tur = tur;
        s.moveCount = moveCount;
        s.xFra = xFra;
        s.yFra = yFra;
        s.xTil = xTil;
        s.yTil = yTil;
        s.infoUdskrevet = info;
        s.passant = passant;
        s.rokadeKort = kort;
        s.rokadeLang = lang;
        s.m_tavs = false;
    }
    TProeve(const TProeve&) = delete;
    TProeve& operator=(const TProeve&) = delete;
};

// Writes the target into the current history record, then hands the move to the other side.
// Black's move raises moveCount, and for that side it asks whether any piece has a legal target.
// It is true only when none has; TProeve restores the side and the counter on return.
bool TSpildata::ingenLovligeTraek()
{
    QList<skakmoves>& historik = tur == hvid ? moveHvid : moveSort;
    // The record gets its target so that erPassant, which reads tilX and tilY of the other side's
    // last move, sees where this one ended.
    if (moveCount >= 0 && moveCount < historik.size()) {
        historik[moveCount].tilX = xTil;
        historik[moveCount].tilY = yTil;
    }
    const TProeve proeve(*this);
    if (tur == hvid) {
        tur = sort;
    } else {
        tur = hvid;
        ++moveCount;
    }
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 8; ++j)
            if (!felt(i, j).briktype.isSpace() && felt(i, j).brikfarve == tur && !lovligeMaal(i, j, true).isEmpty())
                return false;
    return true;
}

// The field indices of every target that the piece on (x, y) may reach, judged as a move of the
// side `tur`. The list is empty for an empty or off-board square. With `kunEt` the search ends at
// the first target found.
QList<int> TSpildata::lovligeMaal(int x, int y, bool kunEt)
{
    QList<int> ud;
    if (!paaBraettet(x, y) || felt(x, y).briktype.isSpace())
        return ud;
    // lovligtTraek may set passant and the castling flags and may report messages; TProeve takes
    // back the flags and keeps the trial silent.
    const TProeve proeve(*this);
    xFra = x;
    yFra = y;
    for (int k = 1; k <= 8; ++k)
        for (int l = 1; l <= 8; ++l) {
            const skakfelter& maal = felt(k, l);
            if (!maal.briktype.isSpace() && maal.brikfarve == tur)
                continue;
            xTil = k;
            yTil = l;
            // The piece's own move first: it is cheap and rules out most
            // squares before the trial of the king's safety.
            if (lovligtTraek(false) && !skakEfterTraek()) {
                ud.append(feltIndex(k, l));
                if (kunEt)
                    return ud;
            }
        }
    return ud;
}
