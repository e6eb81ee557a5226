/*
 * Replays chess positions compactly for searching many games: kod and afkod turn half-moves into
 * two-byte codes and back, and THurtigbraet keeps one byte per square. saet and fjern are the only
 * writers of squares, so the piece counts, home-pawn bits and the pieces' part of the key stay in
 * step with the board. udfoer applies a code without checking it and then rebuilds the whole key.
 * The key's en-passant part comes from lovligEpFil, which counts a file only when taking on it
 * would not leave the mover's king attacked. All random numbers come from one table filled at
 * compile time.
 */
#include "database/hurtigbraet.h"

#include "board/fen.h"
#include "board/stilling.h"

#include <cstdlib>

namespace database {

namespace {

// The key's random numbers, fixed for good: an index written by one build is
// read by the next, so they are made by a fixed generator, not at random.
constexpr quint64 splitmix(quint64& s)
{
    // Each call moves the state on by a fixed step and mixes it, so the whole sequence depends
    // only on the starting state.
    quint64 z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// One number for each piece kind (12) and square, one for Black to move, one for each set of
// castling rights and one for each en-passant file.
struct TTal
{
    quint64 brik[12][64]{};
    quint64 sort = 0;
    quint64 rokade[16]{};
    quint64 ep[8]{};
};

constexpr TTal lavTal()
{
    TTal t;
    // The seed and the order of the draws below are fixed; changing either one changes every key.
    quint64 s = 0x526F6E64626F7264ULL;
    for (auto& b : t.brik)
        for (quint64& v : b)
            v = splitmix(s);
    t.sort = splitmix(s);
    // rokade[0] stays zero, so a position with no castling rights adds nothing to the key.
    for (int i = 1; i < 16; ++i)
        t.rokade[i] = splitmix(s);
    for (quint64& v : t.ep)
        v = splitmix(s);
    return t;
}

// Built at compile time, so every run and every build holds the same table.
constexpr TTal tal = lavTal();

// White's 1..6 map to rows 0..5 and Black's -1..-6 to rows 6..11, so a black king (-6) gives 11.
// It is never called for an empty square.
constexpr int brikIndex(std::int8_t b)
{
    return b > 0 ? b - 1 : 5 - b;
}

// The castling rights a half-move to or from a square leaves.
constexpr quint8 rokadeMaske(int felt)
{
    // Bits are K=1, Q=2, k=4 and q=8. A move from or to a rook's or king's first square clears the
    // rights that piece carries, so a rook taken on h8 also loses k.
    switch (felt) {
    case 0: return quint8(~2u);   // a1: Q
    case 4: return quint8(~3u);   // e1: K and Q
    case 7: return quint8(~1u);   // h1: K
    case 56: return quint8(~8u);  // a8: q
    case 60: return quint8(~12u); // e8: k and q
    case 63: return quint8(~4u);  // h8: k
    default: return 0xFF;
    }
}

constexpr int fil(int felt) { return felt & 7; }
constexpr int raekke(int felt) { return felt >> 3; }

// Looks outward from the square for each piece kind of the given colour: pawns one rank behind on
// the neighbouring files, then knights and the king. Along each line only the first piece met
// counts, and it attacks only when it is a queen or the matching slider.
bool angrebetPaa(const std::array<std::int8_t, 64>& b, int felt, bool afHvid)
{
    const int sign = afHvid ? 1 : -1;
    const int f = fil(felt), r = raekke(felt);
    const auto er = [&](int ff, int rr, std::int8_t type) {
        return ff >= 0 && ff < 8 && rr >= 0 && rr < 8 && b[size_t(rr * 8 + ff)] == sign * type;
    };
    // A white pawn takes upwards, so it stands a rank below what it attacks.
    const int pr = afHvid ? r - 1 : r + 1;
    if (er(f - 1, pr, 1) || er(f + 1, pr, 1))
        return true;
    static constexpr int springer[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    for (const auto& d : springer)
        if (er(f + d[0], r + d[1], 2))
            return true;
    for (int df = -1; df <= 1; ++df)
        for (int dr = -1; dr <= 1; ++dr)
            if ((df || dr) && er(f + df, r + dr, 6))
                return true;
    static constexpr int retninger[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (int i = 0; i < 8; ++i) {
        const std::int8_t linje = i < 4 ? 4 : 3;  // rook or bishop, and the queen on both
        for (int ff = f + retninger[i][0], rr = r + retninger[i][1]; ff >= 0 && ff < 8 && rr >= 0 && rr < 8;
             ff += retninger[i][0], rr += retninger[i][1]) {
            const std::int8_t p = b[size_t(rr * 8 + ff)];
            if (p == 0)
                continue;
            if (p == sign * linje || p == sign * 5)
                return true;
            // Any other piece blocks the line.
            break;
        }
    }
    return false;
}

} // namespace

// Squares count from 0, while x and y count from 1. For example e2 to e4, (5,2) to (5,4), gives
// squares 12 and 28, so the code is 12 | 28 << 6 = 1804. Any letter other than S, L, T or D leaves
// the promotion at 0.
TKode kod(const TTraek& t)
{
    const int fra = (t.fraY - 1) * 8 + (t.fraX - 1);
    const int til = (t.tilY - 1) * 8 + (t.tilX - 1);
    int forvandling = 0;
    switch (t.forvandling.unicode()) {
    case u'S': forvandling = 1; break;
    case u'L': forvandling = 2; break;
    case u'T': forvandling = 3; break;
    case u'D': forvandling = 4; break;
    default: break;
    }
    return TKode(fra | (til << 6) | (forvandling << 12));
}

TTraek afkod(TKode k)
{
    static constexpr char16_t bogstav[5] = {u' ', u'S', u'L', u'T', u'D'};
    // The three bits can hold 5 to 7; those read back as no promotion.
    const int fra = k & 63, til = (k >> 6) & 63, forvandling = (k >> 12) & 7;
    return TTraek{fil(fra) + 1, raekke(fra) + 1, fil(til) + 1, raekke(til) + 1,
                  QChar(bogstav[forvandling <= 4 ? forvandling : 0])};
}

// saet also counts material, men and home pawns and folds each piece into the key, so only the
// castling rights and the full key are left to set.
THurtigbraet::THurtigbraet()
{
    static constexpr std::int8_t bagraekke[8] = {4, 2, 3, 5, 6, 3, 2, 4};
    for (int f = 0; f < 8; ++f) {
        saet(f, bagraekke[f]);
        saet(8 + f, 1);
        saet(48 + f, -1);
        saet(56 + f, std::int8_t(-bagraekke[f]));
    }
    // All four castling rights.
    m_rokade = 15;
    m_noegle = beregnNoegle();
}

THurtigbraet::THurtigbraet(const TskakF& felter, TSynsvinkel tur, int epX)
{
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
            const skakfelter& f = felter[size_t(feltIndex(x, y))];
            // A blank or unknown type gives 0 or -1, and the square stays empty.
            const int type = QStringLiteral(" BSLTDK").indexOf(f.briktype);
            if (type > 0 && f.brikfarve != ingen)
                saet((y - 1) * 8 + (x - 1), std::int8_t(f.brikfarve == hvid ? type : -type));
        }
    // Any side other than Black counts as White.
    m_hvid = tur != sort;
    const QString rettigheder = fen::rokaderet(felter);
    for (int i = 0; i < 4; ++i)
        if (rettigheder.contains(QStringLiteral("KQkq").at(i)))
            m_rokade |= quint8(1u << i);
    // epX counts files from 1 and m_epFil from 0; an epX of 0 means there is no en-passant square.
    m_epFil = epX > 0 ? epX - 1 : -1;
    m_noegle = beregnNoegle();
}

// Expects an empty square: udfoer clears the target first, and the constructors start from an
// empty board.
void THurtigbraet::saet(int felt, std::int8_t brik)
{
    m_felt[size_t(felt)] = brik;
    m_brikNoegle ^= tal.brik[brikIndex(brik)][felt];
    ++m_materiale[brik > 0 ? 0 : 1][size_t(std::abs(brik))];
    ++m_antal;
    // A pawn on its own second rank (rank index 1 for White, 6 for Black) sets its file's home
    // bit.
    if ((brik == 1 && raekke(felt) == 1) || (brik == -1 && raekke(felt) == 6))
        m_hjemme[brik > 0 ? 0 : 1] |= quint8(1u << fil(felt));
}

void THurtigbraet::fjern(int felt)
{
    const std::int8_t brik = m_felt[size_t(felt)];
    // An empty square is left as it is, so callers may clear squares that may already be empty.
    if (brik == 0)
        return;
    --m_materiale[brik > 0 ? 0 : 1][size_t(std::abs(brik))];
    --m_antal;
    if ((brik == 1 && raekke(felt) == 1) || (brik == -1 && raekke(felt) == 6))
        m_hjemme[brik > 0 ? 0 : 1] &= quint8(~(1u << fil(felt)));
    m_felt[size_t(felt)] = 0;
    m_brikNoegle ^= tal.brik[brikIndex(brik)][felt];
}

void THurtigbraet::udfoer(TKode k)
{
    // Whatever two bytes say (an index file is read from disk), the board
    // stays a board: only a king on its first square castles, and a pawn
    // becomes a knight, bishop, rook or queen or nothing.
    const int fra = k & 63, til = (k >> 6) & 63, forvandling = (k >> 12) & 7;
    const std::int8_t brik = m_felt[size_t(fra)];
    const int type = std::abs(brik);
    // A pawn that changes file onto an empty square can only be taking en passant. For example e5
    // (36) to d6 (43) clears square 4 * 8 + 3 = 35, which is d5.
    if (type == 1 && fil(fra) != fil(til) && m_felt[size_t(til)] == 0)
        fjern(raekke(fra) * 8 + fil(til));  // en passant: the pawn beside
    // The target is cleared before anything lands on it, as saet needs.
    fjern(til);
    // Kingside, e1 (4) to g1 (6) moves the rook from 7 to 5; queenside, e1 to c1 (2) moves it from
    // 0 to 3. With no rook there, only the king moves.
    if (type == 6 && (fra == 4 || fra == 60) && std::abs(til - fra) == 2) {
        const int taarnFra = til > fra ? fra + 3 : fra - 4;
        const int taarnTil = til > fra ? fra + 1 : fra - 1;
        const std::int8_t taarn = m_felt[size_t(taarnFra)];
        if (taarn != 0) {
            fjern(taarnFra);
            // The rook's target is cleared so that saet finds it empty.
            fjern(taarnTil);
            saet(taarnTil, taarn);
        }
    }
    fjern(fra);
    // An empty from-square places nothing, but the side to move still changes.
    if (brik != 0) {
        const bool bliver = type == 1 && forvandling >= 1 && forvandling <= 4;
        // Promotion codes 1..4 become pieces 2..5, knight to queen, with the pawn's sign.
        saet(til, bliver ? std::int8_t(brik > 0 ? forvandling + 1 : -(forvandling + 1)) : brik);
    }
    // Both squares count: a rook leaving a1 and a piece taking on a1 both clear Q.
    m_rokade &= rokadeMaske(fra) & rokadeMaske(til);
    // Only a pawn's two-rank step (16 squares) leaves an en-passant file; every other half-move
    // clears it.
    m_epFil = type == 1 && std::abs(til - fra) == 16 ? fil(fra) : -1;
    m_hvid = !m_hvid;
    // The key is rebuilt after the side flips, because whether the en-passant capture is legal
    // depends on the new side to move.
    m_noegle = beregnNoegle();
}

bool THurtigbraet::angrebet(int felt, bool afHvid) const
{
    return angrebetPaa(m_felt, felt, afHvid);
}

// Tries each neighbouring pawn of the side to move on a copy of the board. After black d7-d5 (file
// 3), a white pawn on e5 (36) moves to d6 (43) and d5 (35) is emptied; the white king must then
// not be attacked by Black. The first capture that passes makes the file count, and a side with no
// king counts it as legal.
int THurtigbraet::lovligEpFil() const
{
    if (m_epFil < 0)
        return -1;
    const std::int8_t bonde = m_hvid ? 1 : -1;
    const int raekkeSlaar = m_hvid ? 4 : 3;  // where the taking pawn stands
    const int maal = (m_hvid ? 5 : 2) * 8 + m_epFil;
    const int offer = raekkeSlaar * 8 + m_epFil;
    for (int df : {-1, 1}) {
        const int f = m_epFil + df;
        if (f < 0 || f > 7 || m_felt[size_t(raekkeSlaar * 8 + f)] != bonde)
            continue;
        std::array<std::int8_t, 64> b = m_felt;
        b[size_t(raekkeSlaar * 8 + f)] = 0;
        b[size_t(offer)] = 0;
        b[size_t(maal)] = bonde;
        int konge = -1;
        for (int i = 0; i < 64 && konge < 0; ++i)
            if (b[size_t(i)] == 6 * bonde)
                konge = i;
        if (konge < 0 || !angrebetPaa(b, konge, !m_hvid))
            return m_epFil;
    }
    return -1;
}

quint64 THurtigbraet::beregnNoegle() const
{
    // The pieces' part follows every square set and cleared.
    quint64 n = m_brikNoegle;
    // Black to move adds its number; White to move adds nothing.
    if (!m_hvid)
        n ^= tal.sort;
    n ^= tal.rokade[m_rokade & 15];
    if (const int ep = lovligEpFil(); ep >= 0)
        n ^= tal.ep[ep];
    return n;
}

QString THurtigbraet::tekst() const
{
    QString ud;
    // Ranks run from 8 down to 1, runs of empty squares are written as digits, and White's pieces
    // are upper case.
    for (int r = 7; r >= 0; --r) {
        int tomme = 0;
        for (int f = 0; f < 8; ++f) {
            const std::int8_t b = m_felt[size_t(r * 8 + f)];
            if (b == 0) {
                ++tomme;
                continue;
            }
            if (tomme)
                ud += QString::number(tomme), tomme = 0;
            const QChar c = QStringLiteral(" PNBRQK").at(std::abs(b));
            ud += b > 0 ? c : c.toLower();
        }
        if (tomme)
            ud += QString::number(tomme);
        if (r)
            ud += u'/';
    }
    ud += m_hvid ? QStringLiteral(" w ") : QStringLiteral(" b ");
    QString rokade;
    for (int i = 0; i < 4; ++i)
        if (m_rokade & (1u << i))
            rokade += QStringLiteral("KQkq").at(i);
    ud += rokade.isEmpty() ? QStringLiteral("-") : rokade;
    const int ep = lovligEpFil();
    // The square is on rank 6 when White is to take and on rank 3 when Black is.
    ud += ep < 0 ? QStringLiteral(" -") : QStringLiteral(" %1%2").arg(QChar(u'a' + ep)).arg(m_hvid ? 6 : 3);
    return ud;
}

} // namespace database
