#include "motor/partitjek.h"

namespace partitjek {

namespace {

// The score from the mover's view in hundredths of a pawn, decided games at
// the ceiling.
int vaerdi(const uci::TScore& s)
{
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
    const int tiende = (hundrededele + 5) / 10;
    return QString::number(tiende / 10) + u',' + QString::number(tiende % 10);
}

} // namespace

QList<TFejltraek> fejltraek(const QList<THalvtraek>& parti)
{
    QList<TFejltraek> ud;
    for (int i = 0; i < parti.size(); ++i) {
        const THalvtraek& h = parti[i];
        if (!h.foer.erGiven() || !h.efter.erGiven())
            continue;
        if (!h.bedste.isEmpty() && h.bedste == h.spillet)
            continue;
        // Both scores seen from the side that moved.
        const TSynsvinkel side = h.side == sort ? sort : hvid;
        const uci::TScore foer = uci::hvidsSyn(h.foer, side);
        const uci::TScore efter = uci::hvidsSyn(h.efter, side);

        const int tab = vaerdi(foer) - vaerdi(efter);
        const bool matOverset = foer.art == uci::TScore::mat && foer.vaerdi > 0 && !vinderMat(efter);
        if (tab <= graense && !matOverset)
            continue;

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
        ud.append({i, tab, QStringLiteral("?"), kommentar});
    }
    return ud;
}

} // namespace partitjek
