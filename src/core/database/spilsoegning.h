#pragma once

#include "database/hurtigbraet.h"

#include <QList>
#include <QString>

#include <atomic>
#include <iterator>
#include <memory>
#include <vector>

class TSpil;

// The stored games as the position search sees them, and the two questions
// it answers: which games reach a position, and what was played there.
namespace database {

enum class TResultat : quint8 { Ukendt, Hvid, Remis, Sort };

// One game file: where it lies (relative to the data root), its size and
// time (so an unchanged file is never read again), the game data of its
// name, its start (the normal one, or a set-up position) and the half-moves
// of its main line. Side lines do not count.
struct TIndeksSpil
{
    QString sti;
    qint64 stoerrelse = 0;
    qint64 tid = 0;
    int aar = 0;  // 0: not known
    QString hvid;
    QString sort;
    TResultat resultat = TResultat::Ukendt;
    // A set-up start, as its FEN (kept in the index file) and as a board
    // ready for the search; none for the normal start. A million games keep
    // only these few bytes each.
    QString startFen;
    std::shared_ptr<const THurtigbraet> opstilling;
    QList<TKode> traek;

    bool fraOpstilling() const { return bool(opstilling); }
    const THurtigbraet& start() const { return opstilling ? *opstilling : normalStart(); }
    static const THurtigbraet& normalStart();
    // Sets the start from a FEN; false when it cannot be read.
    bool saetStart(const QString& fen);
};

// The games of an index, in blocks of 4096. A copy is a list of the
// blocks, so the window can hold the games the index had while the index
// takes in the next change: a change copies only the block it touches
// while another copy still holds it, never the million games.
class TSpilsamling
{
public:
    TSpilsamling() = default;
    TSpilsamling(const QList<TIndeksSpil>& spil);  // NOLINT: a list reads as a collection

    qsizetype size() const { return m_antal; }
    bool isEmpty() const { return m_antal == 0; }
    const TIndeksSpil& operator[](qsizetype i) const { return (*m_dele[i >> skift])[size_t(i & maske)]; }
    const TIndeksSpil& last() const { return (*this)[m_antal - 1]; }

    void append(TIndeksSpil s);
    // The game at `i`, to be changed: its block is copied first when another
    // collection shares it.
    TIndeksSpil& rediger(qsizetype i);
    void removeLast();
    void clear();

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TIndeksSpil;
        using difference_type = qsizetype;
        using pointer = const TIndeksSpil*;
        using reference = const TIndeksSpil&;
        const_iterator() = default;
        const_iterator(const TSpilsamling* s, qsizetype i) : m_s(s), m_i(i) {}
        reference operator*() const { return (*m_s)[m_i]; }
        pointer operator->() const { return &(*m_s)[m_i]; }
        const_iterator& operator++() { ++m_i; return *this; }
        const_iterator operator++(int) { const_iterator f = *this; ++m_i; return f; }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

    private:
        const TSpilsamling* m_s = nullptr;
        qsizetype m_i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_antal}; }

private:
    static constexpr int skift = 12;
    static constexpr qsizetype maske = (qsizetype(1) << skift) - 1;
    using TBlok = std::vector<TIndeksSpil>;
    QList<std::shared_ptr<TBlok>> m_dele;
    qsizetype m_antal = 0;

    TBlok& blok(qsizetype d);
};

// Reads a game file as the program opens it: through the rules, from the
// position file beside it when it lies in "Opstillinger/Løsninger". False
// with the reason when it cannot be read or replayed.
bool laesSpil(const QString& rod, const QString& sti, TIndeksSpil& ud, QString* fejl = nullptr);

// What a game must keep to be able to reach a position, so a game can be
// left the moment it cannot: pawns never come back to their first rank or
// come into being, and the men on the board never grow in number.
struct TMaal
{
    explicit TMaal(const THurtigbraet& stilling);
    quint64 noegle = 0;
    int bonder[2] = {0, 0};
    int brikker = 0;
    quint8 hjemme[2] = {0, 0};  // the files whose pawns stand on their first square
    bool kanNaas(const THurtigbraet& b) const;
};

// The number of half-moves of the game's main line played before it first
// stands in the position, or -1 when it never does.
int naar(const TIndeksSpil& spil, const TMaal& maal);

// What was played from a position in the games that reached it.
struct TTraekTal
{
    TKode traek = 0;
    int antal = 0;
    int hvid = 0;
    int remis = 0;
    int sort = 0;
    qint64 aarSum = 0;  // over the games with a known year
    int aarAntal = 0;
};
// Sorted by number of games, most first; equal counts as their UCI text sorts.
QList<TTraekTal> trae(const TSpilsamling& spil, const THurtigbraet& stilling);

// Which games count: a part of either player's name (any case), and the
// years from and to (0: no bound; a game of unknown year falls outside any
// bound).
struct TFilter
{
    QString spiller;
    int aarFra = 0;
    int aarTil = 0;
    bool passer(const TIndeksSpil& s) const;
};

// A game that reaches the position: its place in the list searched and the
// half-moves played before it first stood there.
struct TFund
{
    qsizetype nr = 0;
    int ply = 0;
};

struct TSvar
{
    QList<TTraekTal> trae;
    // Newest first (by year, an unknown year last; then in the list's order).
    QList<TFund> fund;
    bool afbrudt = false;
};
// The tree and the games of a position in one pass over the games that pass
// the filter, on one thread per core. `afbryd` (checked now and then) stops
// it early with `afbrudt` set, when a newer question has made it useless.
TSvar soeg(const TSpilsamling& spil, const THurtigbraet& stilling, const TFilter& filter = {},
           const std::atomic<bool>* afbryd = nullptr);

// The position shown in a game, as the search keys it: the game's start with
// the half-moves up to the node shown.
THurtigbraet stillingI(const TSpil& spil);

} // namespace database
