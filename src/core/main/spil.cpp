/*
 * Keeps a game as a tree of half-move nodes (TKnude), where each node owns its continuations and
 * the first continuation is the main line. TSpil holds the root (the start position), the node
 * shown, and a TStilling that always stands at the end of the path from the root to that node. A
 * half-move enters the position through udfoerKnude, which writes the node's text into the
 * position's history; synkHistorik then fills that history with the main line beyond the node
 * shown. Every change to the tree first calls husk, which stores a copy of the tree and the path
 * for undo. Reading goes through a separate TSpil that overtag takes over, and writing flattens
 * the main line and folds the side lines into comments.
 */
#include "main/spil.h"

#include "board/spiltekst.h"
#include "main/varianter.h"
#include "platform/tekst.h"

#include <algorithm>

using parti::erResultatpost;
using parti::skrevetBrik;
using parti::traekAf;

namespace {

// The piece with its article, for the messages of grund, from the piece letter the game text uses;
// any other character reads as "ingen brik".
QString briknavn(QChar type)
{
    switch (type.unicode()) {
    case u'B': return QStringLiteral("en bonde");
    case u'D': return QStringLiteral("en dronning");
    case u'K': return QStringLiteral("en konge");
    case u'L': return QStringLiteral("en løber");
    case u'S': return QStringLiteral("en springer");
    case u'T': return QStringLiteral("et tårn");
    default: return QStringLiteral("ingen brik");
    }
}

// The same half-move: the same squares and the same promotion piece (no
// piece written as a blank or as nothing).
bool sammeTraek(const TTraek& a, const TTraek& b)
{
    // Two promotion fields that differ still match when both are blank characters, so a typed move
    // without a promotion finds the recorded one.
    return a.fraX == b.fraX && a.fraY == b.fraY && a.tilX == b.tilX && a.tilY == b.tilY
           && (a.forvandling == b.forvandling || (a.forvandling.isSpace() && b.forvandling.isSpace()));
}

// The position the rules speak through: the board's messages for a refused
// drop ("Ulovligt træk: Der er skak!", "Der må ikke rokeres!") are caught
// instead of shown.
struct TBeskedStilling : TStilling
{
    // The last message the rules gave on this copy; empty when they gave none.
    QString besked;

protected:
    // Stores the message where the board would otherwise show it, so the user sees it through
    // `grund` and not twice.
    void regelBesked(const QString& tekst) override { besked = tekst; }
};

} // namespace

// Destroys the subtree without recursion: a long main line is a chain of nested unique_ptrs, and
// default destruction would go one call deeper per half-move. Each node popped hands its children
// to the stack first, so it dies with no children left.
TKnude::~TKnude()
{
    std::vector<std::unique_ptr<TKnude>> stak = std::move(fortsaettelser);
    while (!stak.empty()) {
        std::unique_ptr<TKnude> k = std::move(stak.back());
        stak.pop_back();
        for (auto& f : k->fortsaettelser)
            stak.push_back(std::move(f));
        // The entries left behind by the moves are null; clearing them leaves k childless before
        // it goes out of scope.
        k->fortsaettelser.clear();
    }
}

// The node's index among its parent's continuations: 0 is the main continuation. The root, and a
// node its parent does not list, give 0.
int TKnude::plads() const
{
    if (!forelder)
        return 0;
    const auto& f = forelder->fortsaettelser;
    for (size_t i = 0; i < f.size(); ++i)
        if (f[i].get() == this)
            return int(i);
    return 0;
}

// Walks up from this node to the nearest node that is not its parent's first continuation: that
// node starts the side line this one is in. nullptr when the whole path to the root is main line.
TKnude* TKnude::variantStart()
{
    for (TKnude* k = this; k->forelder; k = k->forelder)
        if (k->plads() > 0)
            return k;
    return nullptr;
}

// Counts the branch points on the path to the root: 0 on the main line, 2 in a side line nested in
// another side line.
int TKnude::dybde() const
{
    int d = 0;
    for (const TKnude* k = this; k->forelder; k = k->forelder)
        if (k->plads() > 0)
            ++d;
    return d;
}

// Names why a written half-move does not fit the position, checked in this order: squares off the
// board, an empty from-square, a piece of the other side, a piece other than the one written; when
// all of these hold, only the rules refused it. Example: a knight move written from a square that
// holds a bishop gives "der står en løber på" and the square's name.
QString TSpil::grund(const TStilling& s, const skakmoves& e, QChar skrevet)
{
    const TTraek t = traekAf(e, s.tur);
    if (!paaBraettet(t.fraX, t.fraY) || !paaBraettet(t.tilX, t.tilY))
        return QStringLiteral("trækket kan ikke læses");
    const skakfelter& fra = s.felt(t.fraX, t.fraY);
    const QString navn = TSpildata::feltnavnFor(t.fraX, t.fraY);
    if (fra.briktype.isSpace())
        return QStringLiteral("der står ingen brik på ") + navn;
    // The piece belongs to the side not to move, so its colour is the opposite of `s.tur`.
    if (fra.brikfarve != s.tur)
        return QStringLiteral("brikken på %1 er %2").arg(navn, s.tur == hvid ? QStringLiteral("sort") : QStringLiteral("hvid"));
    if (fra.briktype != skrevet)
        return QStringLiteral("der står ") + briknavn(fra.briktype) + QStringLiteral(" på ") + navn;
    return QStringLiteral("trækket er ulovligt");
}

// The start squares are those a fresh TStilling has; nyRod comes before nulstilStilling, since the
// root takes its move number from m_start.
TSpil::TSpil(QObject* ejer)
    : QObject(ejer)
{
    m_start.felter = TStilling().skakF;
    nyRod();
    nulstilStilling();
}

TSpil::~TSpil() = default;

// Replaces the whole tree with a single root for the start position: it has no side and carries
// the start's move number. m_aktuel moves to the new root; the caller must reset the position to
// match.
void TSpil::nyRod()
{
    m_rod = std::make_unique<TKnude>();
    m_rod->side = ingen;
    m_rod->nummer = m_start.traeknummer;
    m_aktuel = m_rod.get();
}

// A default TStilling unless the game starts from a set-up position. The move number is at least
// 1, and both histories get n + 1 entries so that index n exists: a FEN at move 23 gives moveCount
// 23 and 24 entries.
TStilling TSpil::startstilling() const
{
    TStilling s;
    if (!m_fraOpstilling)
        return s;
    s.saetFelter(m_start.felter, m_start.tur);
    s.epX = m_start.epX;
    s.epY = m_start.epY;
    s.halvtraekFoer = m_start.halvtraek;
    const int n = qMax(1, m_start.traeknummer);
    s.moveCount = n;
    s.moveHvid.resize(n + 1);
    s.moveSort.resize(n + 1);
    return s;
}

void TSpil::nulstilStilling()
{
    m_stilling = startstilling();
}

// Forgets the set-up start, the tags, the tree and the undo steps, and shows the ordinary start.
void TSpil::nyt()
{
    m_start = fen::TFen();
    m_start.felter = TStilling().skakF;
    m_fraOpstilling = false;
    m_maerker.clear();
    nyRod();
    nulstilStilling();
    glemFortryd();
    emit aendret(TAendring::Nyt);
}

// Any turn but sort counts as White's, and move numbers below 1 become 1. Every square gets its
// name here, since a FEN does not carry the names. Tags, tree and undo steps are cleared as in
// nyt.
void TSpil::saetStart(const fen::TFen& f)
{
    m_start = f;
    m_start.tur = f.tur == sort ? sort : hvid;
    m_start.traeknummer = qMax(1, f.traeknummer);
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y)
            m_start.felter[size_t(feltIndex(x, y))].feltnavn = TSpildata::feltnavnFor(x, y);
    m_fraOpstilling = true;
    m_maerker.clear();
    nyRod();
    nulstilStilling();
    glemFortryd();
    emit aendret(TAendring::Nyt);
}

// The turn and the move number are read from the first square's fields, hvisTur and mCount.
void TSpil::saetStartFelter(const TskakF& felter)
{
    fen::TFen f;
    f.felter = felter;
    f.tur = felter[0].hvisTur == sort ? sort : hvid;
    f.traeknummer = qMax(1, felter[0].mCount);
    saetStart(f);
}

// Refuses a move after mate, a resignation or a draw; `grund` is optional and gets the reason.
bool TSpil::kanFlytte(QString* grund) const
{
    const auto afvis = [grund](const QString& g) {
        if (grund)
            *grund = g;
        return false;
    };
    if (m_stilling.ErMat)
        return afvis(QStringLiteral("Der er sat mat."));
    if (m_stilling.opgivet || m_stilling.remis)
        return afvis(QStringLiteral("Spillet er slut."));
    return true;
}

// The const_cast lets this const method ask the position for its legal moves.
bool TSpil::harLovligtTraek() const
{
    return !const_cast<TStilling&>(m_stilling).lovligeTraek().isEmpty();
}

// Square indexes the piece on x, y can move to, each once, since several promotions share one
// target. Empty when the square is off the board, holds no piece of the side to move, or the game
// is over.
QList<int> TSpil::lovligeMaal(int x, int y) const
{
    QList<int> ud;
    if (!paaBraettet(x, y) || m_stilling.felt(x, y).brikfarve != m_stilling.tur || !kanFlytte())
        return ud;
    // The position's own rules, so a FEN's en-passant square counts.
    auto& s = const_cast<TStilling&>(m_stilling);
    for (const TTraek& t : s.lovligeTraek())
        if (t.fraX == x && t.fraY == y && !ud.contains(feltIndex(t.tilX, t.tilY)))
            ud.append(feltIndex(t.tilX, t.tilY));
    return ud;
}

// Takes ownership of k as the last continuation of m_aktuel; with `erstat` the other continuations
// and their subtrees go first. Neither m_aktuel nor the position moves.
TKnude* TSpil::tilfoej(std::unique_ptr<TKnude> k, bool erstat)
{
    if (erstat)
        m_aktuel->fortsaettelser.clear();
    k->forelder = m_aktuel;
    m_aktuel->fortsaettelser.push_back(std::move(k));
    return m_aktuel->fortsaettelser.back().get();
}

// Plays node k on the position: a result is recorded in the history, a known half-move is applied
// without asking the rules, and any other is checked by the rules. Side and number are read before
// the move changes them. On success m_aktuel becomes k; on failure nothing moves.
bool TSpil::udfoerKnude(TKnude* k, bool kendt)
{
    const TSynsvinkel side = m_stilling.tur;
    const int n = m_stilling.moveCount;
    if (k->resultat) {
        if (!m_stilling.registrerResultatIHistorik(k->post.action))
            return false;
    } else if (kendt) {
        m_stilling.udfoerKendt(k->traek);
    } else if (!m_stilling.udfoer(k->traek)) {
        return false;
    }
    // The history of the position reached carries the node's own text, as
    // the game gave it, with its marks and comment.
    QList<skakmoves>& h = side == hvid ? m_stilling.moveHvid : m_stilling.moveSort;
    // Guards the index, since a history may be shorter than the move number.
    if (n >= 0 && n < h.size()) {
        if (!k->resultat) {
            // What the move path learnt on the board: the piece that moved
            // and the one it took.
            k->post.brik = h[n].brik;
            k->post.briktype = h[n].briktype;
            k->post.briktypeSlaaet = h[n].briktypeSlaaet;
            k->post.action = h[n].action;
            k->post.flyttetFoer = h[n].flyttetFoer;
            k->post.harFlyttetFoer = h[n].harFlyttetFoer;
            // A half-move read from a text is written as the rules write
            // it: a hand-edited text may name it with stray characters
            // that would read otherwise where they stand next time.
            if (!kendt)
                k->post.notation = h[n].notation;
        }
        // The entry shows the node's own text, whatever notation the move path wrote there.
        h[n].notation = k->tekst();
        h[n].kommentar = k->post.kommentar;
    }
    m_aktuel = k;
    return true;
}

// A user's half-move. When it matches a recorded continuation, the game follows that node and
// leaves the tree and undo untouched; otherwise the rules decide and a new node is added.
bool TSpil::udfoer(const TTraek& t, QString* grund)
{
    if (!kanFlytte(grund))
        return false;
    // The recorded next half-move, or the first of a side line: the game
    // goes on into it.
    for (const auto& f : m_aktuel->fortsaettelser) {
        const TTraek& g = f->traek;
        if (!f->resultat && sammeTraek(g, t)) {
            if (!udfoerKnude(f.get(), true))
                return false;
            synkHistorik();
            emit halvtraekUdfoert(m_aktuel);
            emit aendret(TAendring::Stilling);
            return true;
        }
    }
    const TSynsvinkel side = m_stilling.tur;
    const int n = m_stilling.moveCount;
    // The move path asks the rules and changes nothing when they refuse.
    if (!m_stilling.udfoer(t)) {
        if (grund) {
            // The board's own message for the refused drop, when the rules
            // give one.
            TBeskedStilling b;
            // A copy gets the refused move's squares and runs the board's check on it, so
            // m_stilling stays as it is. The check runs only when both squares are on the board
            // and the from-square holds a piece.
            static_cast<TStilling&>(b) = m_stilling;
            b.xFra = t.fraX;
            b.yFra = t.fraY;
            b.xTil = t.tilX;
            b.yTil = t.tilY;
            if (paaBraettet(t.fraX, t.fraY) && paaBraettet(t.tilX, t.tilY) && !b.felt(t.fraX, t.fraY).briktype.isSpace())
                b.lovligtTraek(b.skakEfterTraek());
            *grund = b.besked.isEmpty() ? QStringLiteral("Ulovligt træk!") : b.besked;
        }
        return false;
    }
    auto k = std::make_unique<TKnude>();
    k->traek = t;
    k->side = side;
    k->nummer = n;
    // The new node starts from the history entry the move path just wrote, but without a comment.
    k->post = (side == hvid ? m_stilling.moveHvid : m_stilling.moveSort)[n];
    k->post.kommentar.clear();
    // The tree has not changed yet: the position alone has.
    husk();
    // An annulled result that "Frem" would apply again gives way to the
    // half-move made in its place.
    auto& f = m_aktuel->fortsaettelser;
    // Only result nodes are removed; other continuations stay as side lines or give way below.
    f.erase(std::remove_if(f.begin(), f.end(), [](const auto& k) { return k->resultat; }), f.end());
    // m_nytTraek decides whether the new half-move replaces the rest of the line or is added after
    // the existing continuations, which keeps the old main continuation first.
    m_aktuel = tilfoej(std::move(k), m_nytTraek == TNytTraek::ErstatResten);
    synkHistorik();
    emit halvtraekUdfoert(m_aktuel);
    emit aendret(TAendring::Halvtraek);
    return true;
}

// Refused when the game has already ended. The result node replaces every continuation of the
// current node, and the position records it through udfoerKnude.
bool TSpil::registrerResultat(const QString& tekst)
{
    if (m_stilling.opgivet || m_stilling.remis || m_stilling.ErMat)
        return false;
    auto k = std::make_unique<TKnude>();
    k->resultat = true;
    k->post.notation = k->post.action = tekst;
    k->side = m_stilling.tur;
    k->nummer = m_stilling.moveCount;
    husk();
    // A result ends the line it is recorded in.
    TKnude* ny = tilfoej(std::move(k), true);
    udfoerKnude(ny);
    synkHistorik();
    emit aendret(TAendring::Halvtraek);
    return true;
}

bool TSpil::tilbage()
{
    if (!trinTilbage())
        return false;
    synkHistorik();
    emit aendret(TAendring::Stilling);
    return true;
}

// Only the sign of `retning` counts: from index 1, a negative value reaches the main continuation
// at index 0. False at the root or past either end.
bool TSpil::skiftVariant(int retning)
{
    TKnude* k = m_aktuel;
    if (!k->forelder || retning == 0)
        return false;
    const auto& f = k->forelder->fortsaettelser;
    const int i = k->plads() + (retning < 0 ? -1 : 1);
    if (i < 0 || i >= int(f.size()))
        return false;
    gaaTil(f[size_t(i)].get());
    return true;
}

// One step back in the position: a result node only clears the resignation and draw flags. Back at
// the root, the start's en-passant square is restored, so a FEN's square holds again.
bool TSpil::trinTilbage()
{
    if (m_aktuel == m_rod.get())
        return false;
    TKnude* k = m_aktuel;
    if (k->resultat) {
        m_stilling.opgivet = m_stilling.remis = false;
    } else {
        m_stilling.fortrydHalvtraek();
    }
    m_aktuel = k->forelder;
    if (m_aktuel == m_rod.get()) {
        m_stilling.epX = m_start.epX;
        m_stilling.epY = m_start.epY;
    }
    return true;
}

// Replays the main continuation as a known half-move; false at the end of a line.
bool TSpil::frem()
{
    TKnude* k = m_aktuel->hovedfortsaettelse();
    if (!k || !udfoerKnude(k, true))
        return false;
    synkHistorik();
    emit aendret(TAendring::Stilling);
    return true;
}

// Builds the path from the root to `maal` and does nothing when it does not start at this tree's
// root. With signals blocked, it steps back until the current node lies on that path (their last
// shared node), then replays down to the target, so one aendret follows the whole walk.
void TSpil::gaaTil(TKnude* maal)
{
    if (!maal || maal == m_aktuel)
        return;
    QList<TKnude*> vej;
    for (TKnude* k = maal; k; k = k->forelder)
        vej.prepend(k);
    if (vej.isEmpty() || vej.front() != m_rod.get())
        return;
    QSignalBlocker tavs(this);
    // Back to the last node the two paths share, then down to the target;
    // the history past the node is written once, at the end.
    while (!vej.contains(m_aktuel))
        trinTilbage();
    for (qsizetype i = vej.indexOf(m_aktuel) + 1; i < vej.size(); ++i)
        if (!udfoerKnude(vej[i], true))
            break;
    if (m_aktuel == m_rod.get()) {
        m_stilling.epX = m_start.epX;
        m_stilling.epY = m_start.epY;
    }
    tavs.unblock();
    synkHistorik();
    emit aendret(TAendring::Stilling);
}

void TSpil::tilStart()
{
    gaaTil(m_rod.get());
}

// Follows first continuations from the node shown, so inside a side line this goes to that line's
// end.
void TSpil::tilSlut()
{
    TKnude* k = m_aktuel;
    while (k->hovedfortsaettelse())
        k = k->hovedfortsaettelse();
    gaaTil(k);
}

// Passes the node to husk, so typing on in the same comment stays one undo step.
void TSpil::saetKommentar(TKnude* knude, const QString& tekst)
{
    if (!knude || knude->post.kommentar == tekst)
        return;
    husk(knude);
    knude->post.kommentar = tekst;
    kommentarIHistorik(knude);
    synkHistorik();
    emit aendret(TAendring::Kommentar);
}

// Writes a node's comment into the position's history. The root's goes to Black's entry of the
// move before the start (moveSort[0] for a normal game), or, for a set-up start with Black to move
// at move 12, to moveHvid[12]. Other nodes have an entry only when they are on the current path.
void TSpil::kommentarIHistorik(const TKnude* knude)
{
    const QString& tekst = knude->post.kommentar;
    // The history of the position shown holds the comment too: the start's
    // in the entry before the first half-move, as the board always kept it.
    if (knude == m_rod.get()) {
        const int n = m_start.traeknummer;
        QList<skakmoves>& h = m_fraOpstilling && m_start.tur == sort ? m_stilling.moveHvid : m_stilling.moveSort;
        const int i = m_fraOpstilling && m_start.tur == sort ? n : n - 1;
        if (i >= 0 && i < h.size())
            h[i].kommentar = tekst;
    } else if (sti().contains(const_cast<TKnude*>(knude))) {
        QList<skakmoves>& h = knude->side == hvid ? m_stilling.moveHvid : m_stilling.moveSort;
        if (knude->nummer >= 0 && knude->nummer < h.size())
            h[knude->nummer].kommentar = tekst;
    }
}

bool TSpil::tilfoejMaerke(QChar tegn)
{
    return tilfoejMaerke(m_aktuel, tegn);
}

// Appends a mark character; the root and result nodes take none. The history's notation is
// refreshed only for a node on the current path.
bool TSpil::tilfoejMaerke(TKnude* k, QChar tegn)
{
    if (!k || k == m_rod.get() || k->resultat)
        return false;
    husk();
    k->maerker += tegn;
    QList<skakmoves>& h = k->side == hvid ? m_stilling.moveHvid : m_stilling.moveSort;
    if (sti().contains(k) && k->nummer >= 0 && k->nummer < h.size())
        h[k->nummer].notation = k->tekst();
    synkHistorik();
    emit aendret(TAendring::Kommentar);
    return true;
}

// No undo step and no signal when the data do not change.
bool TSpil::saetData(TKnude* k, const TTraekdata& d)
{
    if (!k || k == m_rod.get() || k->resultat || k->data == d)
        return false;
    husk();
    k->data = d;
    emit aendret(TAendring::Kommentar);
    return true;
}

// `til` adds the NAG and false removes every copy of it; false with no change when the NAG is
// already as asked.
bool TSpil::saetNag(TKnude* k, int nag, bool til)
{
    if (!k || k == m_rod.get() || k->resultat || k->nag.contains(nag) == til)
        return false;
    husk();
    if (til)
        k->nag.append(nag);
    else
        k->nag.removeAll(nag);
    emit aendret(TAendring::Kommentar);
    return true;
}

// The nodes from the first half-move to the one shown, without the root; empty at the root.
QList<TKnude*> TSpil::sti() const
{
    QList<TKnude*> ud;
    for (TKnude* k = m_aktuel; k && k != m_rod.get(); k = k->forelder)
        ud.prepend(k);
    return ud;
}

// `sidste` is the number of the main line's last half-move from the node shown. Both histories are
// cut to it, Black's one shorter when that line ends on White's side. Entries past the node shown
// are then cleared and refilled from the nodes.
void TSpil::synkHistorik()
{
    // The history of the position holds the main line on past the node
    // shown, as the board's history always did: what "Frem" replays and
    // what a game text is written from. The entries up to the node are the
    // move path's own and stay.
    int sidste = -1;
    for (TKnude* k = m_aktuel; k; k = k->hovedfortsaettelse())
        if (k != m_rod.get())
            sidste = k->nummer;
    if (sidste < 0)
        return;
    QList<skakmoves>& hvide = m_stilling.moveHvid;
    QList<skakmoves>& sorte = m_stilling.moveSort;
    TKnude* slut = m_aktuel;
    while (slut->hovedfortsaettelse())
        slut = slut->hovedfortsaettelse();
    // A line that ends with White's half-move (or result) has no Black
    // entry at that move.
    hvide.resize(sidste + 1);
    sorte.resize(slut->side == hvid ? sidste : sidste + 1);
    // A result ends its line, so no node follows it to write.
    if (m_aktuel->resultat)
        return;
    const int M = m_stilling.moveCount;
    for (int n = qMax(0, M); n <= sidste; ++n) {
        // At move M, White's entry is cleared only when White is still to move; when Black is to
        // move, White's half-move of M is already played and stays.
        if (m_stilling.tur == hvid || n > M)
            hvide[n] = skakmoves();
        if (n < sorte.size())
            sorte[n] = skakmoves();
    }
    for (TKnude* k = m_aktuel->hovedfortsaettelse(); k; k = k->hovedfortsaettelse()) {
        skakmoves& e = (k->side == hvid ? hvide : sorte)[k->nummer];
        e = k->post;
        e.notation = k->tekst();
    }
}

// One row per move number. A start with Black to move gets an empty White slot first, and each
// Black half-move (not a result) opens the next row.
TTraekliste TSpil::traekliste() const
{
    TTraekliste l;
    l.nyRaekke(m_start.traeknummer);
    if (m_start.tur == sort)
        l.tilfoejHalvtraek(m_start.traeknummer, QString());
    for (TKnude* k : sti()) {
        l.tilfoejHalvtraek(k->nummer, k->tekst());
        if (k->side == sort && !k->resultat)
            l.nyRaekke(k->nummer + 1);
    }
    return l;
}

QString TListeraekke::tekst() const
{
    QString ud;
    for (const TDel& d : dele)
        ud += d.tekst;
    return ud;
}

namespace {

// A side line's row, then the rows of the lines nested in it.
void variantRaekker(TKnude* foerste, int dybde, QList<TListeraekke>& ud)
{
    TListeraekke r;
    r.dybde = dybde;
    r.nummer = foerste->nummer;
    QList<TKnude*> indre;
    bool afbrudt = true;
    r.dele.append({QStringLiteral("("), nullptr});
    for (TKnude* k = foerste; k; k = k->hovedfortsaettelse()) {
        QString foer;
        if (k != foerste)
            foer = (k->side == hvid || afbrudt) ? QStringLiteral(" ") : QStringLiteral(", ");
        if (k->side == hvid)
            foer += QString::number(k->nummer) + QStringLiteral(". ");
        else if (afbrudt)
            foer += QString::number(k->nummer) + QStringLiteral(". …, ");
        r.dele.append({foer, nullptr});
        r.dele.append({k->tekst(), k});
        afbrudt = false;
        // Siblings of the first half-move are skipped: they belong to the row that lists this
        // line.
        if (k != foerste && k->forelder->fortsaettelser.size() > 1)
            for (size_t i = 1; i < k->forelder->fortsaettelser.size(); ++i)
                indre.append(k->forelder->fortsaettelser[i].get());
    }
    r.dele.append({QStringLiteral(")"), nullptr});
    ud.append(r);
    for (TKnude* v : std::as_const(indre))
        variantRaekker(v, dybde + 1, ud);
}

// The side lines that stand in place of k, one row each at depth 1; nothing for null or the root.
void sidelinjerAf(const TKnude* k, QList<TListeraekke>& ud)
{
    if (!k || !k->forelder)
        return;
    const auto& f = k->forelder->fortsaettelser;
    for (size_t i = 1; i < f.size(); ++i)
        variantRaekker(f[i].get(), 1, ud);
}

} // namespace

// Main-line rows: White's half-move with Black's reply, or Black's alone. After each row come the
// side lines of its two half-moves, and the walk goes on from the row's last half-move.
QList<TListeraekke> TSpil::listeraekker() const
{
    QList<TListeraekke> ud;
    TKnude* k = m_rod->hovedfortsaettelse();
    while (k) {
        TListeraekke r;
        r.nummer = k->nummer;
        if (k->side == hvid) {
            r.hvid = k;
            // A result ends the row: nothing is paired with it.
            TKnude* n = k->resultat ? nullptr : k->hovedfortsaettelse();
            if (n && n->side == sort)
                r.sort = n;
        } else {
            r.sort = k;
        }
        ud.append(r);
        sidelinjerAf(r.hvid, ud);
        sidelinjerAf(r.sort, ud);
        k = (r.sort ? r.sort : r.hvid)->hovedfortsaettelse();
    }
    // The row the next half-move of the main line goes into stands waiting,
    // as on a score sheet.
    const TKnude* sidste = m_rod.get();
    while (sidste->hovedfortsaettelse())
        sidste = sidste->hovedfortsaettelse();
    if (sidste == m_rod.get()) {
        TListeraekke r;
        r.nummer = m_start.traeknummer;
        ud.append(r);
    } else if (sidste->side == sort && !sidste->resultat) {
        TListeraekke r;
        r.nummer = sidste->nummer + 1;
        ud.append(r);
    }
    return ud;
}

// Counts the main line's nodes, a result node included.
int TSpil::antalHalvtraek() const
{
    int n = 0;
    for (TKnude* k = m_rod->hovedfortsaettelse(); k; k = k->hovedfortsaettelse())
        ++n;
    return n;
}

// Flattens the main line into lists indexed from the start: index = move number − start number +
// 1, so with a start at move 23 a half-move of move 24 lands at index 2. `post` grows both lists
// as needed.
void TSpil::hovedlinje(QList<skakmoves>& hvide, QList<skakmoves>& sorte) const
{
    hvide = QList<skakmoves>(1);
    sorte = QList<skakmoves>(1);
    const int foerste = m_start.traeknummer;
    const auto post = [&](TSynsvinkel side, int i) -> skakmoves& {
        if (hvide.size() <= i)
            hvide.resize(i + 1);
        if (sorte.size() <= i)
            sorte.resize(i + 1);
        return side == hvid ? hvide[i] : sorte[i];
    };
    // A game that begins with Black's half-move keeps the comment on its
    // start in White's empty entry of the first move, as the board always
    // stored it.
    if (m_start.tur == sort && m_fraOpstilling)
        post(hvid, 1).kommentar = m_rod->post.kommentar;
    else
        sorte[0].kommentar = m_rod->post.kommentar;
    for (TKnude* k = m_rod->hovedfortsaettelse(); k; k = k->hovedfortsaettelse()) {
        skakmoves& e = post(k->side, k->nummer - foerste + 1);
        e = k->post;
        e.notation = k->tekst();
    }
}

// The position's FEN, with the start's en-passant square and half-move count passed along.
QString TSpil::fen() const
{
    return fen::afSpil(m_stilling, m_start.epX, m_start.epY, m_start.halvtraek);
}

namespace {

// A side line from its first half-move, with the lines nested in it.
varianter::TLinje linjeFra(const TKnude* foerste)
{
    varianter::TLinje l;
    for (const TKnude* k = foerste; k && !k->resultat; k = k->hovedfortsaettelse()) {
        varianter::TLinjetraek t;
        t.notation = k->tekst();
        t.nag = k->nag;
        t.forkommentar = k->forkommentar;
        t.kommentar = k->post.kommentar;
        t.data = k->data;
        if (k != foerste) {
            const auto& f = k->forelder->fortsaettelser;
            for (size_t i = 1; i < f.size(); ++i)
                if (!f[i]->resultat)
                    t.varianter.append(linjeFra(f[i].get()));
        }
        l.append(t);
    }
    return l;
}

} // namespace

// The main line's side lines, NAGs and data are folded into each half-move's comment by
// varianter::saml, at the same start-relative index as hovedlinje uses.
TParti TSpil::parti() const
{
    TParti p;
    p.fraOpstilling = m_fraOpstilling;
    p.start = m_start;
    p.maerker = m_maerker;
    hovedlinje(p.moveHvid, p.moveSort);
    // The side lines and glyphs of a half-move of the main line go into its
    // comment, where the game text keeps them.
    const int foerste = m_start.traeknummer;
    for (const TKnude* k = m_rod->hovedfortsaettelse(); k; k = k->hovedfortsaettelse()) {
        varianter::TDele d;
        d.kommentar = k->post.kommentar;
        d.nag = k->nag;
        d.data = k->data;
        const auto& f = k->forelder->fortsaettelser;
        for (size_t i = 1; i < f.size(); ++i)
            if (!f[i]->resultat)
                d.varianter.append(linjeFra(f[i].get()));
        const int i = k->nummer - foerste + 1;
        QList<skakmoves>& h = k->side == hvid ? p.moveHvid : p.moveSort;
        if (i >= 0 && i < h.size())
            h[i].kommentar = varianter::saml(d, i, k->side);
    }
    return p;
}

QStringList TSpil::spiltekst() const
{
    return parti::tilSpiltekst(parti());
}

// Builds the game into `ny`, visiting White then Black for each index from 1. It returns false
// with a message at the first side out of turn, wrong piece or illegal half-move, and stops at the
// first gap or recorded result. The side lines are played only after the whole main line stands,
// each from its branch point.
bool TSpil::laesParti(const TParti& p, QString* fejl, QStringList* advarsler)
{
    // Read into a game of its own, so a game that stops half-way leaves
    // this one as it was.
    TSpil ny;
    if (p.fraOpstilling)
        ny.saetStart(p.start);
    const auto afvis = [&](int n, const QString& tekst, const QString& grund) {
        if (fejl)
            *fejl = QStringLiteral("Træk %1: %2 passer ikke til stillingen – %3.").arg(n).arg(tekst, grund);
        return false;
    };
    TKnude* rod = ny.m_rod.get();
    const bool sortBegynder = ny.m_stilling.tur == sort;
    // The start's comment lives in moveSort[0], or in moveHvid[1] when Black begins and that entry
    // holds one.
    rod->post.kommentar = p.moveSort.isEmpty() ? QString() : p.moveSort[0].kommentar;
    if (sortBegynder && p.moveHvid.size() > 1 && !p.moveHvid[1].kommentar.isEmpty())
        rod->post.kommentar = p.moveHvid[1].kommentar;
    const int sidste = int(qMax(p.moveHvid.size(), p.moveSort.size())) - 1;
    // The side lines read from the comments, played when the main line stands.
    QList<QPair<TKnude*, varianter::TLinje>> sidelinjer;
    // Splits a node's comment into the user's comment, NAGs, data and side lines; parts that
    // cannot be read become warnings.
    const auto delKommentar = [&](TKnude* k, int n) {
        QStringList ulaeselige;
        varianter::TDele d = varianter::del(k->post.kommentar, &ulaeselige);
        for (const QString& u : std::as_const(ulaeselige))
            if (advarsler)
                *advarsler << QStringLiteral("Variant ved træk %1 kan ikke læses: %2").arg(n).arg(u);
        k->post.kommentar = d.kommentar;
        k->nag = d.nag;
        k->data = d.data;
        for (varianter::TLinje& l : d.varianter)
            sidelinjer.append({k, std::move(l)});
    };
    bool slut = false;
    for (int n = 1; n <= sidste && !slut; ++n) {
        for (TSynsvinkel side : {hvid, sort}) {
            const QList<skakmoves>& h = side == hvid ? p.moveHvid : p.moveSort;
            if (n >= h.size() || h[n].notation.isEmpty()) {
                // When Black begins, White's slot at index 1 is empty by design and is not a gap.
                if (n == 1 && side == hvid && sortBegynder)
                    continue;
                // The game text ends at the first gap.
                slut = true;
                break;
            }
            const skakmoves& e = h[n];
            if (ny.m_stilling.tur != side) {
                if (fejl)
                    *fejl = QStringLiteral("Træk %1: %2 – %3 er i trækket.")
                                .arg(n)
                                .arg(e.notation, side == hvid ? QStringLiteral("sort") : QStringLiteral("hvid"));
                return false;
            }
            auto k = std::make_unique<TKnude>();
            k->side = side;
            // The node keeps the position's own move number, while `n` (used in messages) counts
            // from the start.
            k->nummer = ny.m_stilling.moveCount;
            k->post = e;
            if (erResultatpost(e)) {
                k->resultat = true;
                // Any result entry becomes "Opgivet" when it matches that word through
                // platform::ensAZ, and "Remis" otherwise.
                k->post.action = platform::ensAZ(e.action, QStringLiteral("Opgivet")) ? QStringLiteral("Opgivet")
                                                                                     : QStringLiteral("Remis");
                // Written back as the program records a result, whatever
                // case the file used.
                k->post.notation = k->post.action;
                TKnude* r = ny.tilfoej(std::move(k), true);
                delKommentar(r, n);
                ny.udfoerKnude(r);
                // Nothing after a recorded result is replayed.
                slut = true;
                break;
            }
            k->maerker = parti::maerkerAf(e.notation);
            // maerkerAf gives the suffix ("e2-e4!?" → "!?"), which is cut from the notation and
            // kept in the node's marks.
            k->post.notation = e.notation.chopped(k->maerker.size());
            k->traek = traekAf(e, side);
            const QChar skrevet = skrevetBrik(e);
            const TTraek& t = k->traek;
            // Squares, piece letter and colour are checked before the rules, so grund can name
            // what is wrong.
            if (!paaBraettet(t.fraX, t.fraY) || !paaBraettet(t.tilX, t.tilY)
                || ny.m_stilling.felt(t.fraX, t.fraY).briktype != skrevet
                || ny.m_stilling.felt(t.fraX, t.fraY).brikfarve != side)
                return afvis(n, e.notation, grund(ny.m_stilling, e, skrevet));
            // The move path asks the rules itself and changes nothing when
            // they refuse.
            TKnude* knude = ny.tilfoej(std::move(k), true);
            delKommentar(knude, n);
            if (!ny.udfoerKnude(knude))
                return afvis(n, e.notation, grund(ny.m_stilling, e, skrevet));
        }
    }
    for (const auto& [knude, linje] : std::as_const(sidelinjer))
        ny.laesVariant(knude->forelder, linje, advarsler);
    ny.m_maerker = p.maerker;
    overtag(ny);
    return true;
}

// Plays a side line from `forelder` as new continuations, without replacing any. Nested lines are
// queued with their branch points and read after the line. At the first half-move that cannot be
// read or played, it warns and removes all of the line placed so far. True when at least one
// half-move was placed.
bool TSpil::laesVariant(TKnude* forelder, const varianter::TLinje& linje, QStringList* advarsler)
{
    gaaTil(forelder);
    TKnude* foerste = nullptr;
    QList<QPair<TKnude*, const varianter::TLinje*>> indre;
    const auto afvis = [&](const TKnude* k, const QString& tekst, const QString& g) {
        if (advarsler)
            *advarsler << QStringLiteral("Variant ved træk %1: %2 er ulovligt%3")
                              .arg(k ? k->nummer - m_start.traeknummer + 1 : m_stilling.moveCount - m_start.traeknummer + 1)
                              .arg(tekst, g == u"trækket er ulovligt" ? QString() : QStringLiteral(" – ") + g);
        if (foerste) {
            gaaTil(forelder);
            auto& f = forelder->fortsaettelser;
            f.erase(f.begin() + foerste->plads());
        }
        return false;
    };
    for (const varianter::TLinjetraek& t : linje) {
        const TSynsvinkel side = m_stilling.tur;
        skakmoves e;
        e.notation = t.notation;
        const QString maerker = parti::maerkerAf(t.notation);
        // Decodes the notation for the side to move; failure becomes a warning, not an error.
        if (!spiltekst::afkod(e, side == hvid))
            return afvis(nullptr, t.notation, QStringLiteral("trækket kan ikke læses"));
        // A line ends where a result would stand.
        if (erResultatpost(e))
            break;
        const TTraek tr = traekAf(e, side);
        const QChar skrevet = skrevetBrik(e);
        if (m_stilling.felt(tr.fraX, tr.fraY).briktype != skrevet || m_stilling.felt(tr.fraX, tr.fraY).brikfarve != side
            || !kanFlytte())
            return afvis(nullptr, t.notation, grund(m_stilling, e, skrevet));
        auto k = std::make_unique<TKnude>();
        k->side = side;
        k->nummer = m_stilling.moveCount;
        k->post = e;
        k->post.notation = e.notation.chopped(maerker.size());
        k->post.kommentar = t.kommentar;
        k->maerker = maerker;
        k->traek = tr;
        k->nag = t.nag;
        k->data = t.data;
        k->forkommentar = t.forkommentar;
        TKnude* knude = tilfoej(std::move(k), false);
        // The failed node is taken out first; afvis then removes the rest of the line from its
        // first node.
        if (!udfoerKnude(knude)) {
            auto& f = knude->forelder->fortsaettelser;
            f.erase(f.begin() + knude->plads());
            return afvis(nullptr, t.notation, grund(m_stilling, e, skrevet));
        }
        if (!foerste)
            foerste = knude;
        // The nested line replaces this half-move, so it is read from the same parent.
        for (const varianter::TLinje& v : t.varianter)
            indre.append({knude->forelder, &v});
    }
    for (const auto& [f, v] : std::as_const(indre))
        laesVariant(f, *v, advarsler);
    return foerste != nullptr;
}

// Takes over ny's start, tags and tree, and shows the game from its start. `ny` gets a fresh root,
// position and undo, and this game's undo steps are dropped, since they belong to the tree just
// replaced.
void TSpil::overtag(TSpil& ny)
{
    // The game is shown from its start.
    m_start = ny.m_start;
    m_fraOpstilling = ny.m_fraOpstilling;
    m_maerker = ny.m_maerker;
    m_rod = std::move(ny.m_rod);
    ny.nyRod();
    ny.nulstilStilling();
    ny.glemFortryd();
    m_aktuel = m_rod.get();
    nulstilStilling();
    glemFortryd();
    // The root's comment goes into the history before synkHistorik writes the main line.
    kommentarIHistorik(m_rod.get());
    synkHistorik();
    emit aendret(TAendring::Nyt);
}

bool TSpil::laesSpiltekst(const QStringList& linjer, QString* fejl, QStringList* advarsler)
{
    // Keeps the current start and tags; only the moves come from the text.
    TParti p = parti();
    p.moveHvid = QList<skakmoves>(1);
    p.moveSort = QList<skakmoves>(1);
    TTraekfejl tf;
    if (!parti::fraSpiltekst(linjer, p, &tf)) {
        if (fejl) {
            QString t = tf.tekst();
            if (!t.isEmpty())
                t[0] = t.at(0).toUpper();
            *fejl = t + u'.';
        }
        return false;
    }
    return laesParti(p, fejl, advarsler);
}

namespace {

// A copy of a tree, made without recursion: a main line may be long.
std::unique_ptr<TKnude> kopiAf(const TKnude* rod)
{
    auto ny = std::make_unique<TKnude>();
    std::vector<std::pair<const TKnude*, TKnude*>> stak{{rod, ny.get()}};
    while (!stak.empty()) {
        const auto [fra, til] = stak.back();
        stak.pop_back();
        til->post = fra->post;
        til->maerker = fra->maerker;
        til->traek = fra->traek;
        til->resultat = fra->resultat;
        til->nag = fra->nag;
        til->forkommentar = fra->forkommentar;
        til->data = fra->data;
        til->side = fra->side;
        til->nummer = fra->nummer;
        for (const auto& f : fra->fortsaettelser) {
            auto barn = std::make_unique<TKnude>();
            barn->forelder = til;
            stak.push_back({f.get(), barn.get()});
            til->fortsaettelser.push_back(std::move(barn));
        }
    }
    return ny;
}

// True when k is `top` or lies below it.
bool under(const TKnude* k, const TKnude* top)
{
    for (; k; k = k->forelder)
        if (k == top)
            return true;
    return false;
}

} // namespace

// A full copy of the tree and the path to the node shown, as child indexes from the root, e.g. [0,
// 0, 1, 0].
TSpil::TTilstand TSpil::tilstand() const
{
    TTilstand t;
    t.rod = kopiAf(m_rod.get());
    for (const TKnude* k = m_aktuel; k->forelder; k = k->forelder)
        t.vej.prepend(k->plads());
    return t;
}

// Replays the stored indexes from the root and stops at an index out of range or a refused node.
// It restores the start's en-passant square at the root and rewrites the history; the caller emits
// the signal.
void TSpil::gendan(TTilstand t)
{
    m_rod = std::move(t.rod);
    m_aktuel = m_rod.get();
    nulstilStilling();
    for (int i : t.vej) {
        if (i < 0 || i >= int(m_aktuel->fortsaettelser.size()))
            break;
        if (!udfoerKnude(m_aktuel->fortsaettelser[size_t(i)].get(), true))
            break;
    }
    if (m_aktuel == m_rod.get()) {
        m_stilling.epX = m_start.epX;
        m_stilling.epY = m_start.epY;
    }
    kommentarIHistorik(m_rod.get());
    synkHistorik();
}

// Stores the tree before a change. Inside a grouped change only the first call stores. A comment
// edit on the same node as the last call adds nothing, while any other call records its argument
// (nullptr for non-comment changes) so the next comment edit is a step of its own. The oldest
// steps go beyond fortrydGraense, and redo is lost.
void TSpil::husk(const TKnude* kommentar)
{
    if (m_samlet > 0) {
        if (m_samletHusket)
            return;
        m_samletHusket = true;
    } else if (kommentar && kommentar == m_kommentarKnude) {
        // Typing on in the same comment is the same step.
        return;
    }
    m_kommentarKnude = kommentar;
    m_fortryd.push_back(tilstand());
    while (int(m_fortryd.size()) > fortrydGraense)
        m_fortryd.pop_front();
    m_gentag.clear();
}

void TSpil::glemFortryd()
{
    m_fortryd.clear();
    m_gentag.clear();
    m_kommentarKnude = nullptr;
}

void TSpil::begyndSamletAendring()
{
    // Groups nest; only the outermost begin lets the next husk store again.
    if (m_samlet++ == 0)
        m_samletHusket = false;
}

// An extra end is ignored, so the count never goes below 0.
void TSpil::slutSamletAendring()
{
    if (m_samlet > 0)
        --m_samlet;
}

// The present state goes onto the other stack before the stored one is restored, so undo and redo
// mirror each other.
bool TSpil::skift(std::deque<TTilstand>& fra, std::deque<TTilstand>& til)
{
    if (fra.empty())
        return false;
    til.push_back(tilstand());
    TTilstand t = std::move(fra.back());
    fra.pop_back();
    m_kommentarKnude = nullptr;
    gendan(std::move(t));
    emit aendret(TAendring::Trae);
    return true;
}

bool TSpil::fortryd()
{
    return skift(m_fortryd, m_gentag);
}

bool TSpil::gentag()
{
    return skift(m_gentag, m_fortryd);
}

// At every level from k up, the continuation leading to k moves to the front, shifting the others
// down by one ([A, B, C] with C at 2 gives [C, A, B]), so k's whole path becomes main line. False
// when k is already on the main line.
bool TSpil::forfremVariant(TKnude* k)
{
    if (!k || !k->variantStart())
        return false;
    husk();
    for (TKnude* a = k; a->forelder; a = a->forelder) {
        auto& f = a->forelder->fortsaettelser;
        const int i = a->plads();
        if (i > 0)
            std::rotate(f.begin(), f.begin() + i, f.begin() + i + 1);
    }
    synkHistorik();
    emit aendret(TAendring::Trae);
    return true;
}

// Inserts a line of half-moves after `fra` while the position shown stays where it was. It follows
// existing continuations and adds the rest as side lines, stopping at the first refused half-move.
// Undo stores the tree once, before the first new node. It returns the line's first node, or
// nullptr when none was placed.
TKnude* TSpil::indsaetLinje(TKnude* fra, const QList<TTraek>& linje, QString* grund)
{
    if (!fra || linje.isEmpty())
        return nullptr;
    TKnude* vist = m_aktuel;
    TKnude* foerste = nullptr;
    bool husket = false;
    {
        const QSignalBlocker tavs(this);
        gaaTil(fra);
        for (const TTraek& t : linje) {
            TKnude* k = nullptr;
            for (const auto& f : m_aktuel->fortsaettelser) {
                const TTraek& g = f->traek;
                if (!f->resultat && sammeTraek(g, t))
                    k = f.get();
            }
            if (k) {
                udfoerKnude(k, true);
            } else {
                const TSynsvinkel side = m_stilling.tur;
                const int n = m_stilling.moveCount;
                if (!kanFlytte(grund) || !m_stilling.udfoer(t)) {
                    // The message is set only when no half-move of the line was placed.
                    if (grund && !foerste)
                        *grund = QStringLiteral("Ulovligt træk!");
                    break;
                }
                if (!husket) {
                    // The tree before the line, for undo; the position has
                    // moved already, the tree not.
                    husk();
                    husket = true;
                }
                auto ny = std::make_unique<TKnude>();
                ny->traek = t;
                ny->side = side;
                ny->nummer = n;
                ny->post = (side == hvid ? m_stilling.moveHvid : m_stilling.moveSort)[n];
                ny->post.kommentar.clear();
                m_aktuel = tilfoej(std::move(ny), false);
                k = m_aktuel;
            }
            if (!foerste)
                foerste = k;
        }
        gaaTil(vist);
    }
    synkHistorik();
    if (husket)
        emit aendret(TAendring::Trae);
    return foerste;
}

// Passes the node to husk so typing on stays one undo step.
void TSpil::saetForkommentar(TKnude* k, const QString& tekst)
{
    if (!k || k->forkommentar == tekst)
        return;
    husk(k);
    k->forkommentar = tekst;
    emit aendret(TAendring::Kommentar);
}

// Swaps the side line containing k with the continuation before it; from index 1 the line becomes
// the main continuation.
bool TSpil::variantOp(TKnude* k)
{
    TKnude* b = k ? k->variantStart() : nullptr;
    if (!b)
        return false;
    husk();
    auto& f = b->forelder->fortsaettelser;
    const size_t i = size_t(b->plads());
    std::swap(f[i - 1], f[i]);
    synkHistorik();
    emit aendret(TAendring::Trae);
    return true;
}

// Removes the whole side line containing k from its branch point. When the node shown is inside
// that line, the game first moves to the branch point, so m_aktuel never points into freed nodes.
bool TSpil::sletVariant(TKnude* k)
{
    TKnude* b = k ? k->variantStart() : nullptr;
    if (!b)
        return false;
    husk();
    TKnude* forelder = b->forelder;
    if (under(m_aktuel, b)) {
        const QSignalBlocker tavs(this);
        gaaTil(forelder);
    }
    auto& f = forelder->fortsaettelser;
    f.erase(f.begin() + b->plads());
    synkHistorik();
    emit aendret(TAendring::Trae);
    return true;
}

// Removes every continuation of k; when the node shown lies below k, the game moves to k first for
// the same reason.
bool TSpil::sletResten(TKnude* k)
{
    if (!k || k->fortsaettelser.empty())
        return false;
    husk();
    if (m_aktuel != k && under(m_aktuel, k)) {
        const QSignalBlocker tavs(this);
        gaaTil(k);
    }
    k->fortsaettelser.clear();
    synkHistorik();
    emit aendret(TAendring::Trae);
    return true;
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_spil.cpp"
