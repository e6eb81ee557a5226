// The move list, the opening name, results, and stepping through the history.
#include "hjaelp.h"

#include "braetvisning/tmuselement.h"
#include "falskvaert.h"
#include "vinduer/tapplikation.h"

#include <QRegularExpression>

namespace {

// Everything that must agree with the history at one half-move.
struct TBillede
{
    // One string per square of spildata().skakF, built in billede from the piece type, the colour
    // as a number, and '*' for a moved piece or a space otherwise, so a lost moved flag also shows
    // as a difference.
    QStringList felter;
    // Copied from the fake host's slaaede, not read from the board.
    QList<QPair<int, QString>> slaaede;
    // Each move-list row as its header and its fields joined by '|', e.g. "1.|e2-e4|e7-e5"; a row
    // with no fields becomes its header and a single bar, "2.|".
    QStringList liste;
    int moveCount;
    TSynsvinkel tur;

    // The defaulted comparison covers all five members, so the checks in helePartietFremOgTilbage
    // fail on a difference in any one of them.
    bool operator==(const TBillede&) const = default;
};

// Reads the board's spildata and traekliste and the host's slaaede at the moment of the call and
// keeps no reference to them, so each snapshot stays as it was when taken.
TBillede billede(const TMusElement& b, const TFalskVaert& v)
{
    TBillede bl;
    for (const skakfelter& f : b.spildata().skakF)
        bl.felter.append(QStringLiteral("%1%2%3").arg(f.briktype).arg(int(f.brikfarve)).arg(f.flyttet ? u'*' : u' '));
    bl.slaaede = v.slaaede;
    const TTraekliste& l = b.traekliste();
    for (int i = 0; i < l.antal(); ++i)
        bl.liste.append(l.raekke(i).overskrift + u'|' + l.raekke(i).felter.join(u'|'));
    bl.moveCount = b.spildata().moveCount;
    bl.tur = b.spildata().tur;
    return bl;
}

// Played one half-move at a time by helePartietFremOgTilbage; it produces the notations that test
// looks for: en passant, both castlings, a promotion and a check.
const QString alleSlags = QStringLiteral(
    "e2-e4 d7-d5 e4-e5 f7-f5 e5xf6 Sg8xf6 Sg1-f3 Lc8-g4 Lf1-e2 Sb8-c6 Ke1-g1 Dd8-d6 d2-d4 Ke8-c8 h2-h4 a7-a6 "
    "h4-h5 a6-a5 h5-h6 b7-b6 h6xg7 Kc8-b7 g7xh8 Sf6-e4 Dh8xf8 Td8xf8 Le2-a6 Kb7xa6");

// Starts at index 1, so slot 0 of moveHvid never appears; White's and Black's notations are
// interleaved, and Black's entry is added only where moveSort is long enough, so the list may end
// on a White entry.
QStringList noteringer(const TMusElement& b)
{
    QStringList n;
    const TSpildata& d = b.spildata();
    for (int i = 1; i < d.moveHvid.size(); ++i) {
        n.append(d.moveHvid[i].notation);
        if (i < d.moveSort.size())
            n.append(d.moveSort[i].notation);
    }
    return n;
}

} // namespace

// init gives each test a new fake host and a board bound to it, so no history carries over from
// one test to the next.
class TstNavigation : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFalskVaert> m_vaert;
    // Given the host's raw pointer in its constructor, which is why cleanup drops the board first.
    std::unique_ptr<TMusElement> m_braet;

private slots:
    void init();
    void cleanup();

    void helePartietFremOgTilbage();
    void traeklistenOgAabningsteksten();
    void aabningsnavn();
    void aabningsnavnEfterTraek6Bliver();
    void gotoMoveFraTraek10();
    void resultatVedSlutningen();
    void matVedGennemspilning();
    void nytTraekEfterTilbageKlipperHistorikken();
    void rokadeTilladtIgenEfterTilbage();
    void skakBeregnesForStillingen();
    void forespoergsler();
    void resultater();
    void resultatEfterTilbageKlipper();
    void kommentarFoelgerStillingen();
};

void TstNavigation::init()
{
    m_vaert = std::make_unique<TFalskVaert>();
    // The promotion piece the fake host answers with; alleSlags relies on it for "g7xh8D".
    m_vaert->forvandling = u'D';
    m_braet = std::make_unique<TMusElement>(nullptr, m_vaert.get());
    // Every test begins from the position this call sets up, with hvid passed in.
    m_braet->StartOpstillingen(hvid);
}

void TstNavigation::cleanup()
{
    // The board goes before the host, since the board was built with the host's address.
    m_braet.reset();
    m_vaert.reset();
}

void TstNavigation::helePartietFremOgTilbage()
{
    // billeder[k] is the snapshot after k half-moves; billeder[0] is the starting position.
    QList<TBillede> billeder{billede(*m_braet, *m_vaert)};
    static const QRegularExpression mellemrum(QStringLiteral(" "));
    for (const QString& t : alleSlags.split(mellemrum)) {
        QVERIFY2(spilTraek(*m_braet, t), qPrintable(t));
        billeder.append(billede(*m_braet, *m_vaert));
    }
    const QStringList n = noteringer(*m_braet);
    QVERIFY(n.contains("e5xf6 ep"));
    QVERIFY(n.contains("0-0"));
    QVERIFY(n.contains("0-0-0"));
    QVERIFY(n.contains("g7xh8D"));
    QVERIFY(n.contains("Le2-a6+"));

    // Back one half-move at a time: each position as it was when played.
    for (int i = billeder.size() - 2; i >= 0; --i) {
        m_braet->goBack();
        QVERIFY2(billede(*m_braet, *m_vaert) == billeder[i], qPrintable(QStringLiteral("tilbage til %1").arg(i)));
    }
    // A surplus step at the start changes nothing.
    m_braet->goBack();
    QVERIFY(billede(*m_braet, *m_vaert) == billeder[0]);
    // Forward again.
    for (int i = 1; i < billeder.size(); ++i) {
        // reDo must succeed once for each recorded half-move and, at the end, refuse to go past
        // the last one.
        QVERIFY(m_braet->reDo());
        QVERIFY2(billede(*m_braet, *m_vaert) == billeder[i], qPrintable(QStringLiteral("frem til %1").arg(i)));
    }
    QVERIFY(!m_braet->reDo());
    // The jumps agree with the steps.
    m_braet->gotoStartstilling();
    QVERIFY(billede(*m_braet, *m_vaert) == billeder[0]);
    m_braet->gotoSlutstilling();
    QVERIFY(billede(*m_braet, *m_vaert) == billeder.last());
    // Jumping to the start and back to the end must leave the recorded notations as they were.
    QCOMPARE(noteringer(*m_braet), n);
}

void TstNavigation::traeklistenOgAabningsteksten()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5 Sg1-f3"));
    const TTraekliste& l = m_braet->traekliste();
    // Three half-moves give two rows: row 0 full, row 1 holding only White's move.
    QCOMPARE(l.antal(), 2);
    QCOMPARE(l.raekke(0).overskrift, QStringLiteral("1."));
    QCOMPARE(l.raekke(0).felter, (QStringList{"e2-e4", "e7-e5"}));
    QCOMPARE(l.raekke(1).overskrift, QStringLiteral("2."));
    QCOMPARE(l.raekke(1).felter, QStringList{"Sg1-f3"});
    QCOMPARE(m_braet->aabningstekst(), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"));
    // After the first step back the list keeps row 1 with its header but no fields; only the
    // second step removes that row.
    m_braet->goBack();
    QCOMPARE(m_braet->aabningstekst(), QStringLiteral("1. e2-e4, e7-e5"));
    QCOMPARE(l.antal(), 2);
    QCOMPARE(l.raekke(1).felter, QStringList{});
    m_braet->goBack();
    QCOMPARE(l.antal(), 1);
    QCOMPARE(m_braet->aabningstekst(), QStringLiteral("1. e2-e4"));
}

void TstNavigation::aabningsnavn()
{
    // sorteLister[1] must be searched after Black's first half-move and hvideLister[2] after
    // White's second; each list alternates a move text with its name, so sorteLister[1] holds two
    // entries, and its second one is the match.
    m_vaert->hvideLister[2] = {"1. e2-e4, e7-e5 2. Sg1-f3", "Kongespringerspil"};
    m_vaert->sorteLister[1] = {"1. e2-e4, c7-c5", "Siciliansk", "1. E2-E4, E7-E5", "Kongebondespil"};
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5"));
    QCOMPARE(m_vaert->aabning, QStringLiteral("Kongebondespil"));  // found without regard to case
    QCOMPARE(m_vaert->aabningstraek, QStringLiteral("1. e2-e4, e7-e5"));
    QVERIFY(spilTraek(*m_braet, "Sg1-f3"));
    QCOMPARE(m_vaert->aabning, QStringLiteral("Kongespringerspil"));
    // Going on without a match keeps the name.
    QVERIFY(spilTraek(*m_braet, "Sb8-c6"));
    QCOMPARE(m_vaert->aabning, QStringLiteral("Kongespringerspil"));
    // Two steps back reach the position after e7-e5, where the earlier name is found again.
    m_braet->goBack();
    m_braet->goBack();
    QCOMPARE(m_vaert->aabning, QStringLiteral("Kongebondespil"));
    // Back to a text no list holds: both labels are emptied.
    m_braet->goBack();
    QCOMPARE(m_vaert->aabning, QString());
    QCOMPARE(m_vaert->aabningstraek, QString());
}

void TstNavigation::aabningsnavnEfterTraek6Bliver()
{
    m_vaert->hvideLister[1] = {"1. d2-d4", "Dronningbondespil"};
    // Thirteen half-moves: the name found at move 1 stays through the later moves that have no
    // match, and the text stops after six full moves, leaving out f2-f3.
    QVERIFY(spilTraek(*m_braet, "d2-d4 d7-d5 c2-c3 c7-c6 b2-b3 b7-b6 a2-a3 a7-a6 h2-h3 h7-h6 g2-g3 g7-g6 f2-f3"));
    QCOMPARE(m_vaert->aabning, QStringLiteral("Dronningbondespil"));
    QCOMPARE(m_braet->aabningstekst(),
             QStringLiteral("1. d2-d4, d7-d5 2. c2-c3, c7-c6 3. b2-b3, b7-b6 4. a2-a3, a7-a6 5. h2-h3, h7-h6 "
                            "6. g2-g3, g7-g6"));
}

void TstNavigation::gotoMoveFraTraek10()
{
    // Nineteen knight half-moves: White has made ten and Black nine, so moveCount is 10 with Black
    // to move.
    QVERIFY(spilTraek(*m_braet, "Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 "
                           "Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 Sg1-f3 Sg8-f6 Sf3-g1"));
    const TSpildata& d = m_braet->spildata();
    QCOMPARE(d.moveCount, 10);
    QCOMPARE(d.tur, sort);
    // gotoMove(3) lands after three full moves: moveCount 4, White to move, rows 0 to 2 full, and
    // a fourth row present, as antal() of 4 shows.
    m_braet->gotoMove(3);
    QCOMPARE(d.moveCount, 4);
    QCOMPARE(d.tur, hvid);
    QCOMPARE(m_braet->traekliste().antal(), 4);
    QCOMPARE(m_braet->traekliste().raekke(2).felter.size(), 2);
    // A number at or beyond the position changes nothing, nor a negative one.
    m_braet->gotoMove(3);
    m_braet->gotoMove(7);
    m_braet->gotoMove(-1);
    QCOMPARE(d.moveCount, 4);
    // gotoMove(0) goes back to the starting position: moveCount 1, White to move.
    m_braet->gotoMove(0);
    QCOMPARE(d.moveCount, 1);
    QCOMPARE(d.tur, hvid);
}

void TstNavigation::resultatVedSlutningen()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5 Dd1-h5"));
    // After White's third half-move the resignation takes Black's slot, moveSort[2], and appears
    // as the second field of row 1.
    m_braet->setOpgivet();
    const TSpildata& d = m_braet->spildata();
    QCOMPARE(d.moveSort[2].notation, QStringLiteral("Opgivet"));
    QCOMPARE(m_braet->traekliste().raekke(1).felter, (QStringList{"Dd1-h5", "Opgivet"}));
    // The opgivet flag follows the navigation: it is cleared at the start and set again at the
    // end.
    m_braet->gotoStartstilling();
    QVERIFY(!d.opgivet);
    m_braet->gotoSlutstilling();
    QVERIFY(d.opgivet);
    QCOMPARE(m_braet->traekliste().raekke(1).felter, (QStringList{"Dd1-h5", "Opgivet"}));
    QCOMPARE(m_vaert->brik, QStringLiteral("Opgivet"));
    // No piece moves while the result stands.
    klikFelt(*m_braet, "e5");
    QVERIFY(!m_braet->brikLoeftet());
    // The first step back removes only the resignation, so the queen is still on h5, felt(8, 5);
    // the second takes back Dd1-h5 and returns her to felt(4, 1).
    m_braet->goBack();
    QVERIFY(!d.opgivet);
    QCOMPARE(m_braet->traekliste().raekke(1).felter, QStringList{"Dd1-h5"});
    QCOMPARE(d.felt(8, 5).briktype, QChar(u'D'));
    m_braet->goBack();
    QCOMPARE(d.felt(4, 1).briktype, QChar(u'D'));
}

void TstNavigation::matVedGennemspilning()
{
    // Fool's mate: four half-moves ending with White mated.
    QVERIFY(spilTraek(*m_braet, "f2-f3 e7-e5 g2-g4 Dd8-h4"));
    m_braet->gotoStartstilling();
    QVERIFY(!m_braet->spildata().ErMat);
    m_braet->gotoSlutstilling();
    QVERIFY(m_braet->spildata().ErMat);
    QCOMPARE(m_vaert->brik, QStringLiteral("Hvid er mat"));
    // Past the mate reDo returns false, and the host's label switches to a different text.
    QVERIFY(!m_braet->reDo());
    QCOMPARE(m_vaert->brik, QStringLiteral("Der er sat mat"));
    // ErMat goes with the position reached: it is off one half-move back and on again after reDo.
    m_braet->goBack();
    QVERIFY(!m_braet->spildata().ErMat);
    QVERIFY(m_braet->reDo());
    QCOMPARE(m_vaert->brik, QStringLiteral("Hvid er mat"));
}

void TstNavigation::nytTraekEfterTilbageKlipperHistorikken()
{
    // Three steps back from four half-moves leave only e2-e4, with Black to move.
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5 Sg1-f3 Sb8-c6"));
    m_braet->goBack();
    m_braet->goBack();
    m_braet->goBack();
    const TSpildata& d = m_braet->spildata();
    QCOMPARE(d.tur, sort);
    // Lifting and a refused drop keep the game; the half-move made then
    // replaces the three after the position.
    klikFelt(*m_braet, "d7");
    klikFelt(*m_braet, "d3");
    QVERIFY(m_braet->autoSpilMuligt());
    QCOMPARE(d.felt(4, 7).briktype, QChar(u'B'));
    // The new half-move discards them: no replay and no reDo, and the notations hold only the two
    // half-moves played.
    QVERIFY(spilTraek(*m_braet, "d7-d5"));
    QVERIFY(!m_braet->autoSpilMuligt());
    QVERIFY(!m_braet->reDo());
    QCOMPARE(d.felt(5, 7).briktype, QChar(u'B'));
    QCOMPARE(noteringer(*m_braet), (QStringList{"e2-e4", "d7-d5"}));
}

void TstNavigation::rokadeTilladtIgenEfterTilbage()
{
    // Ke1-e2 moves the king; the two steps back undo Sg8-f6 and Ke1-e2, so the flyttet flag on e1
    // must be back to false.
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-c4 Lf8-c5 Ke1-e2 Sg8-f6"));
    m_braet->goBack();
    m_braet->goBack();
    // The king never left e1 in the position reached, so it may castle.
    QVERIFY(!m_braet->spildata().felt(5, 1).flyttet);
    QVERIFY(spilTraek(*m_braet, "Ke1-g1"));
    // Castling is White's fourth half-move, moveHvid[4], recorded as "0-0".
    QCOMPARE(m_braet->spildata().moveHvid[4].notation, QStringLiteral("0-0"));
    // Stepping back over the castling makes it possible again.
    m_braet->goBack();
    QVERIFY(!m_braet->spildata().felt(5, 1).flyttet);
    QVERIFY(!m_braet->spildata().felt(8, 1).flyttet);
    QCOMPARE(m_braet->spildata().felt(8, 1).briktype, QChar(u'T'));
}

void TstNavigation::skakBeregnesForStillingen()
{
    // The queen on h5 gives check; ErSkak must be recalculated after each step back and each step
    // forward.
    QVERIFY(spilTraek(*m_braet, "e2-e4 f7-f6 Dd1-h5"));
    QVERIFY(m_braet->spildata().ErSkak);
    m_braet->goBack();
    QVERIFY(!m_braet->spildata().ErSkak);
    QVERIFY(m_braet->reDo());
    QVERIFY(m_braet->spildata().ErSkak);
}

void TstNavigation::forespoergsler()
{
    // Sentinel values, so the comparisons prove that getTurCount wrote both outputs.
    TSynsvinkel tur = ingen;
    int antal = -1;
    QVERIFY(!m_braet->erDerFlyttetBrikker());
    QVERIFY(!m_braet->autoSpilMuligt());
    QVERIFY(spilTraek(*m_braet, "Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 Sg1-f3 Sg8-f6 Sf3-g1"));
    QVERIFY(m_braet->erDerFlyttetBrikker());
    // After seven half-moves the last one was White's fourth, giving hvid and 4: getTurCount
    // reports the side and the number of the last half-move.
    m_braet->getTurCount(tur, antal);
    QCOMPARE(tur, hvid);
    QCOMPARE(antal, 4);
    // Eleven more half-moves make eighteen, ending with Black's ninth.
    QVERIFY(spilTraek(*m_braet, "Sf6-g8 Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 Sg1-f3 Sg8-f6 Sf3-g1 Sf6-g8 Sg1-f3 Sg8-f6"));
    m_braet->getTurCount(tur, antal);
    QCOMPARE(tur, sort);
    QCOMPARE(antal, 6);  // Black's 9th, capped
    QVERIFY(!m_braet->autoSpilMuligt());
    // One step back, and the half-move stepped over can be replayed.
    m_braet->goBack();
    // Each step back leaves a recorded half-move ahead, so autoplay becomes possible.
    QVERIFY(m_braet->autoSpilMuligt());
    m_braet->goBack();
    QVERIFY(m_braet->autoSpilMuligt());
    // A game ending with a White half-move stops there.
    m_braet->gotoSlutstilling();
    QVERIFY(!m_braet->reDo());

    // A lift is no half-move; the first half-move makes a game.
    init();
    klikFelt(*m_braet, "e2");
    QVERIFY(!m_braet->erDerFlyttetBrikker());
    // Only the drop on e4 completes a half-move.
    klikFelt(*m_braet, "e4");
    QVERIFY(m_braet->erDerFlyttetBrikker());
}

void TstNavigation::resultater()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5"));
    const TSpildata& d = m_braet->spildata();
    // A draw after Black's half-move takes White's slot in move 2, moveHvid[2], and is the only
    // field of row 1.
    m_braet->setRemis();
    QVERIFY(d.remis);
    QCOMPARE(d.moveHvid[2].notation, QStringLiteral("Remis"));
    QCOMPARE(m_braet->traekliste().raekke(1).felter, QStringList{"Remis"});
    // No second result, and no moves.
    m_braet->setOpgivet();
    QVERIFY(!d.opgivet);
    klikFelt(*m_braet, "d2");
    QVERIFY(!m_braet->brikLoeftet());
    // Annulled: the word goes, the board is free, and "Frem" applies it again.
    m_braet->fjernOpgivet();
    QVERIFY(!d.remis);
    QCOMPARE(m_braet->traekliste().raekke(1).felter, QStringList{});
    QVERIFY(m_braet->reDo());
    QVERIFY(d.remis);
    QCOMPARE(m_vaert->brik, QStringLiteral("Remis"));
    // Back removes the draw only; the next step takes back a half-move.
    m_braet->goBack();
    QVERIFY(!d.remis);
    QCOMPARE(d.moveCount, 2);
    m_braet->goBack();
    QCOMPARE(d.tur, sort);
    m_braet->fjernOpgivet();  // nothing recorded: nothing happens
    QCOMPARE(d.tur, sort);

    // After mate neither result can be recorded.
    init();
    // Fool's mate again, so the game ends in mate.
    QVERIFY(spilTraek(*m_braet, "f2-f3 e7-e5 g2-g4 Dd8-h4"));
    m_braet->setOpgivet();
    m_braet->setRemis();
    QVERIFY(!m_braet->spildata().opgivet);
    QVERIFY(!m_braet->spildata().remis);
}

void TstNavigation::resultatEfterTilbageKlipper()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-b5"));
    // gotoMove(1) lands after e7-e5; recording the resignation there drops Sg1-f3, Sb8-c6 and
    // Lf1-b5.
    m_braet->gotoMove(1);
    m_braet->setOpgivet();
    // The resignation ends the game where it was recorded.
    QCOMPARE(noteringer(*m_braet), (QStringList{"e2-e4", "e7-e5", "Opgivet"}));
    m_braet->gotoStartstilling();
    m_braet->gotoSlutstilling();
    QVERIFY(m_braet->spildata().opgivet);
    // moveCount 2 at the end: the game now finishes with the resignation after move 1.
    QCOMPARE(m_braet->spildata().moveCount, 2);
}

void TstNavigation::kommentarFoelgerStillingen()
{
    QVERIFY(spilTraek(*m_braet, "e2-e4"));
    // The host's comment label names the side and the number of the last half-move; at the start
    // it reads "Sort 0: ".
    QCOMPARE(m_vaert->kommentar, QStringLiteral("Hvid 1: "));
    QVERIFY(spilTraek(*m_braet, "e7-e5"));
    QCOMPARE(m_vaert->kommentar, QStringLiteral("Sort 1: "));
    m_braet->goBack();
    QCOMPARE(m_vaert->kommentar, QStringLiteral("Hvid 1: "));
    m_braet->goBack();
    QCOMPARE(m_vaert->kommentar, QStringLiteral("Sort 0: "));
}

// Defines main for this test class.
RUNDBORDET_TEST_MAIN(TstNavigation)
#include "tst_navigation.moc"
