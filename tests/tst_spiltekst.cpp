// The game text: writing, reading back, both notations, comments, and texts
// that cannot be read.
#include "hjaelp.h"

#include "board/spiltekst.h"
#include "braetvisning/tmuselement.h"
#include "main/spil.h"
#include "falskvaert.h"
#include "vinduer/tapplikation.h"

#include <QRegularExpression>

namespace {

// Plays moves; "{tekst}" after a move stores a comment on it, "!" or "?"
// alone adds that mark, "Opgivet"/"Remis" records the result.
bool spil(TMusElement& b, TFalskVaert& v, const QString& traek)
{
    // Captures the from square and the to square of a half-move written with "-" or "x"; any
    // suffix after the to square is ignored.
    static const QRegularExpression felter(QStringLiteral("([a-h][1-8])[-x]([a-h][1-8])"));
    // A token is either a braced comment, which may contain spaces, or a run of non-space
    // characters.
    static const QRegularExpression dele(QStringLiteral("\\{[^}]*\\}|\\S+"));
    auto it = dele.globalMatch(traek);
    while (it.hasNext()) {
        const QString t = it.next().captured(0);
        if (t.startsWith(u'{')) {
            // The test text writes line breaks as backslash-n. The comment is placed in the fake
            // host's editor field before setKommentar is called.
            v.editor = t.mid(1, t.size() - 2).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            b.setKommentar();
        } else if (t == u"!" || t == u"?") {
            b.insertNotation(t.at(0));
        } else if (t == u"Opgivet") {
            b.setOpgivet();
        } else if (t == u"Remis") {
            b.setRemis();
        } else {
            const auto m = felter.match(t);
            // Combines move number and side to move into one value that changes after any accepted
            // half-move. If two clicks leave it unchanged, the move was refused, and the helper
            // stops with false without playing the remaining tokens.
            const int foer = b.spildata().moveCount * 2 + b.spildata().tur;
            klikFelt(b, m.captured(1));
            klikFelt(b, m.captured(2));
            if (b.spildata().moveCount * 2 + b.spildata().tur == foer)
                return false;
        }
    }
    return true;
}

// One half-move as it is compared between the written game and the game read back. The defaulted
// equality lets whole lists be compared and lets an entry be tested against an empty one.
struct THalvtraek
{
    QString notation, action, kommentar;
    bool operator==(const THalvtraek&) const = default;
};

// Interleaves the two sides by index, White before Black, up to the longer list; index 0, the
// start-position slot, is included.
QList<THalvtraek> historik(const TSpildata& d)
{
    QList<THalvtraek> h;
    for (int i = 0; i < qMax(d.moveHvid.size(), d.moveSort.size()); ++i) {
        for (const QList<skakmoves>* side : {&d.moveHvid, &d.moveSort})
            if (i < side->size())
                h.append({(*side)[i].notation, (*side)[i].action, (*side)[i].kommentar});
    }
    return h;
}

// One character per square in skakF order: "." for an empty square, upper case for White, lower
// case for Black. Two boards are equal exactly when these strings match.
QString stilling(const TSpildata& d)
{
    QString s;
    for (const skakfelter& f : d.skakF)
        s += f.briktype.isSpace() ? QChar(u'.') : (f.brikfarve == hvid ? f.briktype : f.briktype.toLower());
    return s;
}

} // namespace

// The board holds a pointer to the fake host. cleanup therefore releases the board before the
// host.
class TstSpiltekst : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFalskVaert> m_vaert;
    std::unique_ptr<TMusElement> m_braet;

    // Writes the game as the save does and reads it into a fresh board.
    void skrivOgLaes(TFalskVaert& v2, TMusElement& b2)
    {
        (void)v2;
        b2.StartOpstillingen(hvid);
        QString fejl;
        QVERIFY2(b2.readGame(m_braet->spil()->spiltekst(), &fejl), qPrintable(fejl));
    }

private slots:
    void init();
    void cleanup();

    void rundtur_data();
    void rundtur();
    void notationslinjen();
    void sortBegynder();
    void getMoves();
    void formerLaesesEns_data();
    void formerLaesesEns();
    void afkodning_data();
    void afkodning();
    void kommentarposter_data();
    void kommentarposter();
    void tommeLinjerSlettesFraMemoen();
    void kunKommentarerIngenTraek();
    void mislykketLaesningLaaserIkke();
    void kommentarVistEfterLaesning();
    void enPassantEfterLaestSpil();
};

// Each test starts from a fresh host and a fresh board at the starting position with White to
// move. getMoves and mislykketLaesningLaaserIkke call init again in the middle to start over.
void TstSpiltekst::init()
{
    m_vaert = std::make_unique<TFalskVaert>();
    m_braet = std::make_unique<TMusElement>(nullptr, m_vaert.get());
    m_braet->StartOpstillingen(hvid);
}

void TstSpiltekst::cleanup()
{
    m_braet.reset();
    m_vaert.reset();
}

void TstSpiltekst::rundtur_data()
{
    QTest::addColumn<QString>("parti");
    // This row covers en passant (e5xf6 after f7-f5), short and long castling (Ke1-g1, Ke8-c8),
    // and promotion (g7xh8, after which the piece moves as a queen).
    QTest::newRow("alle slags halvtræk")
        << "e2-e4 d7-d5 e4-e5 f7-f5 e5xf6 Sg8xf6 Sg1-f3 Lc8-g4 Lf1-e2 Sb8-c6 Ke1-g1 Dd8-d6 d2-d4 Ke8-c8 h2-h4 a7-a6 "
           "h4-h5 a6-a5 h5-h6 b7-b6 h6xg7 Kc8-b7 g7xh8 Sf6-e4 Dh8xf8 Td8xf8 Le2-a6 Kb7xa6";
    QTest::newRow("kommentar på startstillingen") << "{Indledning} e2-e4 {Godt} e7-e5 {Også godt}";
    QTest::newRow("flerlinjet kommentar") << "d2-d4 {Første linje\\nanden linje\\ntredje} d7-d5";
    QTest::newRow("tegn") << "e2-e4 ! ? e7-e5 d2-d4 e5xd4 Dd1xd4 Sb8-c6 Dd4-e3 f7-f6 Lf1-c4 ? g7-g5 De3-h3 ! Sg8-e7 Dh3-h5 ?";
    QTest::newRow("opgivet af sort") << "e2-e4 e7-e5 Dd1-h5 Opgivet {Sort gav op}";
    QTest::newRow("remis med hvid i trækket") << "d2-d4 d7-d5 Remis";
    QTest::newRow("mat") << "f2-f3 e7-e5 g2-g4 Dd8-h4 {Narremat}";
    QTest::newRow("sort en passant til sidst") << "a2-a3 e7-e5 a3-a4 e5-e4 d2-d4 e4xd3";
}

void TstSpiltekst::rundtur()
{
    QFETCH(QString, parti);
    // The game is played, its history is saved, and only then is the board moved to its final
    // position, whose stilling string is compared after reading.
    QVERIFY(spil(*m_braet, *m_vaert, parti));
    const QList<THalvtraek> foer = historik(m_braet->spildata());
    m_braet->gotoSlutstilling();
    const QString slut = stilling(m_braet->spildata());

    TFalskVaert v2;
    TMusElement b2(nullptr, &v2);
    skrivOgLaes(v2, b2);
    // A game that has just been read counts as loaded.
    QVERIFY(b2.SpilLoaded());
    // Read from the start; the history is the game's once it is replayed.
    b2.gotoSlutstilling();
    QList<THalvtraek> efter = historik(b2.spildata());
    // The reader gives every entry a slot; compare the written ones.
    while (efter.size() > foer.size() && efter.last() == THalvtraek{})
        efter.removeLast();
    QCOMPARE(efter, foer);
    QCOMPARE(stilling(b2.spildata()), slut);
}

void TstSpiltekst::notationslinjen()
{
    QVERIFY(spil(*m_braet, *m_vaert, "e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-b5"));
    QCOMPARE(m_braet->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 3. Lf1-b5"));
    QVERIFY(spil(*m_braet, *m_vaert, "a7-a6"));
    QCOMPARE(m_braet->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 3. Lf1-b5, a7-a6"));
    // A lifted piece is not a half-move: the text stays as it was.
    klikFelt(*m_braet, "b5");
    QCOMPARE(m_braet->udskrivHeleSpillet(), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6 3. Lf1-b5, a7-a6"));
    // The bishop lifted on b5 goes to c6, which completes 4. Lb5xc6.
    klikFelt(*m_braet, "c6");
    QVERIFY(spil(*m_braet, *m_vaert, "{Afbytning}"));
    // After the notation line, each comment is written as one record: side letter, move number,
    // text, each separated by "%".
    QCOMPARE(m_braet->spil()->spiltekst().mid(1), QStringList{"%H4%Afbytning%"});
    // The history is written whole, wherever the position shown is.
    m_braet->gotoStartstilling();
    QVERIFY(m_braet->udskrivHeleSpillet().endsWith(QStringLiteral("4. Lb5xc6")));
}

void TstSpiltekst::sortBegynder()
{
    QList<skakmoves> h, s;
    // An empty White slot before the comma means Black begins. Slot 0 is unused, and the line is
    // written back exactly as it was read.
    QVERIFY(spiltekst::laesTraek(QStringLiteral("1. , e7-e5 2. d2-d4, d7-d5"), h, s));
    QCOMPARE(h[1].notation, QString());
    QCOMPARE(s[1].notation, QStringLiteral("e7-e5"));
    QCOMPARE(h[2].notation, QStringLiteral("d2-d4"));
    QCOMPARE(spiltekst::notationslinje(h, s), QStringLiteral("1. , e7-e5 2. d2-d4, d7-d5"));
}

void TstSpiltekst::getMoves()
{
    QVERIFY(spil(*m_braet, *m_vaert, "e2-e4 e7-e5 Sg1-f3"));
    // getMoves(side, n) writes the game up to and including that side's half-move in move n. An n
    // beyond the end gives the whole game, and a fresh board gives an empty string.
    QCOMPARE(m_braet->getMoves(hvid, 2), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"));
    QCOMPARE(m_braet->getMoves(sort, 1), QStringLiteral("1. e2-e4, e7-e5"));
    QCOMPARE(m_braet->getMoves(hvid, 1), QStringLiteral("1. e2-e4"));
    QCOMPARE(m_braet->getMoves(sort, 5), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"));
    init();
    QCOMPARE(m_braet->getMoves(hvid, 1), QString());
}

void TstSpiltekst::formerLaesesEns_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::newRow("med mellemrum") << "1. e2-e4, e7-e5 2. Sg1-f3";
    // The numbers in the text are not read: "7." still fills slot 1, because slots follow the
    // order of the half-moves.
    QTest::newRow("tallene læses ikke") << "7. e2-e4, e7-e5 8. Sg1-f3";
    QTest::newRow("kompakt") << "1.e2-e4 e7-e5 2.Sg1-f3";
}

void TstSpiltekst::formerLaesesEns()
{
    QFETCH(QString, tekst);
    QList<skakmoves> h, s;
    QVERIFY(spiltekst::laesTraek(tekst, h, s));
    // Three slots: slot 0, then moves 1 and 2.
    QCOMPARE(h.size(), 3);
    QCOMPARE(h[1].notation, QStringLiteral("e2-e4"));
    QCOMPARE(s[1].notation, QStringLiteral("e7-e5"));
    QCOMPARE(h[2].notation, QStringLiteral("Sg1-f3"));
    QCOMPARE(s[2].notation, QString());
    // Files a to h map to 1 to 8 and ranks keep their digit, so g1 is (7, 1) and f3 is (6, 3).
    QCOMPARE(QPoint(h[2].fraX, h[2].fraY), QPoint(7, 1));
    QCOMPARE(QPoint(h[2].tilX, h[2].tilY), QPoint(6, 3));
}

void TstSpiltekst::afkodning_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("sidste");  // notation|action|fraX,fraY-tilX,tilY of the last entry
    // An en passant half-move keeps " ep" in its notation. Its action is "Passant" only where the
    // half-move is the last entry; earlier rows check only the half-move after it.
    QTest::newRow("en passant hvid i midten") << "1. e5xd6 ep, a7-a6 2. a2-a3" << true << "a2-a3||1,2-1,3";
    QTest::newRow("en passant sort fulgt af træk") << "1. a2-a3, e4xd3 ep 2. a3-a4" << true << "a3-a4||1,3-1,4";
    QTest::newRow("en passant sort til sidst") << "1. a2-a3, e4xd3 ep" << true << "e4xd3 ep|Passant|5,4-4,3";
    // Only " ep" follows a half-move; another word is no part of it, or the
    // half-move would read otherwise at the end of the line than before a number.
    QTest::newRow("fremmed ord efter sort") << "1. a2-a3, e7-e5 3+ 2 a3-a4" << true << "e7-e5||5,7-5,5";
    QTest::newRow("forvandling") << "1. e7-e8D" << true << "e7-e8D|Forvandling|5,7-5,8";
    QTest::newRow("forvandling med skak og tegn") << "1. b7xa8S+!" << true << "b7xa8S+!|Forvandling|2,7-1,8";
    // Castling is decoded into the king's squares for the side to move: Black's 0-0 becomes e8 to
    // g8, and White's 0-0-0 becomes e1 to c1.
    QTest::newRow("sort kort rokade") << "1. a2-a3, 0-0" << true << "0-0|0-0|5,8-7,8";
    QTest::newRow("hvid lang rokade") << "1. 0-0-0" << true << "0-0-0|0-0-0|5,1-3,1";
    QTest::newRow("opgivet") << "1. e2-e4, Opgivet" << true << "Opgivet|Opgivet|0,0-0,0";
    // These rows must fail: rank 9, a missing digit, a letter where a digit belongs, no squares at
    // all, and a half-move cut off.
    QTest::newRow("række 9") << "1. Sh1-h9" << false << "";
    QTest::newRow("ingen cifre") << "1. e2-ex" << false << "";
    QTest::newRow("bogstav hvor ciffer skal stå") << "1. ex-e4" << false << "";
    QTest::newRow("ingen feltbogstaver") << "1. xyzzy" << false << "";
    QTest::newRow("afbrudt") << "1. e2-" << false << "";
}

void TstSpiltekst::afkodning()
{
    QFETCH(QString, tekst);
    QFETCH(bool, ok);
    QFETCH(QString, sidste);
    QList<skakmoves> h, s;
    QCOMPARE(spiltekst::laesTraek(tekst, h, s), ok);
    if (!ok)
        return;
    const skakmoves* e = nullptr;
    // Starts at 1 to skip slot 0. Within a move, Black is checked after White, so the last
    // non-empty entry wins.
    for (int i = 1; i < h.size(); ++i) {
        if (!h[i].notation.isEmpty())
            e = &h[i];
        if (i < s.size() && !s[i].notation.isEmpty())
            e = &s[i];
    }
    QVERIFY(e);
    QCOMPARE(QStringLiteral("%1|%2|%3,%4-%5,%6")
                 .arg(e->notation, e->action)
                 .arg(e->fraX)
                 .arg(e->fraY)
                 .arg(e->tilX)
                 .arg(e->tilY),
             sidste);
}

void TstSpiltekst::kommentarposter_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("kommentarer");  // White 0..2, Black 0..2
    // A record is "%", a side letter (H or S), a move index, "%", the text, and a closing "%".
    // Indexes beyond the three slots are skipped without failing; an unknown side letter takes the
    // previous record's side; a missing index, letters in the index, or an unclosed record fail
    // reading.
    QTest::newRow("startstilling") << "%S0%Indledning%" << true << QStringList{"", "", "", "Indledning", "", ""};
    QTest::newRow("tre linjer") << "%H1%a\nb\nc%" << true << QStringList{"", "a\nb\nc", "", "", "", ""};
    QTest::newRow("flere poster") << "%H1%x%\n%S1%y%\n%H2%z%" << true << QStringList{"", "x", "z", "", "y", ""};
    QTest::newRow("ukendt sidebogstav arver") << "%H1%x%\n%X2%y%" << true << QStringList{"", "x", "y", "", "", ""};
    QTest::newRow("intet indeks") << "%H1%x%\n%2%y%" << false << QStringList{"", "x", "", "", "", ""};
    QTest::newRow("indeks uden post") << "%H9%x%\n%S1%y%" << true << QStringList{"", "", "", "", "y", ""};
    QTest::newRow("kæmpe indeks") << "%H99999999999999999%x%" << true << QStringList{"", "", "", "", "", ""};
    QTest::newRow("bogstaver i indeks") << "%Hx1%x%" << false << QStringList{"", "", "", "", "", ""};
    QTest::newRow("ulige antal procent") << "%H1%x" << false << QStringList{"", "", "", "", "", ""};
    // The character after a record is skipped, so one that follows directly
    // is not read as a record: its remains have no index, and reading stops.
    QTest::newRow("post lige efter post") << "%H1%x%%S1%y%" << false << QStringList{"", "x", "", "", "", ""};
}

void TstSpiltekst::kommentarposter()
{
    QFETCH(QString, tekst);
    QFETCH(bool, ok);
    QFETCH(QStringList, kommentarer);
    // Both lists are sized to three slots beforehand, because comments are only placed into slots
    // that already exist.
    QList<skakmoves> h(3), s(3);
    QCOMPARE(spiltekst::laesKommentarer(tekst, h, s), ok);
    QStringList fundet;
    for (const auto* side : {&h, &s})
        for (const skakmoves& e : *side)
            fundet.append(e.kommentar);
    QCOMPARE(fundet, kommentarer);
}

void TstSpiltekst::tommeLinjerSlettesFraMemoen()
{
    // Empty lines between the notation lines are passed over.
    QVERIFY(m_braet->readGame({"1. e2-e4, e7-e5", "", "2. Sg1-f3", "", "%H1%God%", "", "tekst"}));
    m_braet->gotoSlutstilling();
    QCOMPARE(m_braet->spildata().moveHvid[2].notation, QStringLiteral("Sg1-f3"));
    QCOMPARE(m_braet->spildata().moveHvid[1].kommentar, QStringLiteral("God"));
}

void TstSpiltekst::kunKommentarerIngenTraek()
{
    // A text with no half-moves still places the start comment on the root, but with zero
    // half-moves autoplay cannot start.
    QVERIFY(m_braet->readGame({"", "%S0%Indledning%"}));
    QCOMPARE(m_braet->spil()->rod()->post.kommentar, QStringLiteral("Indledning"));
    QCOMPARE(m_braet->spil()->antalHalvtraek(), 0);
    QVERIFY(!m_braet->autoSpilMuligt());
}

void TstSpiltekst::mislykketLaesningLaaserIkke()
{
    // Each text is broken in a different way. Whatever the read returns, replaying to the end must
    // leave a legal board.
    const QStringList tekster = {"1. e2-e4, e7-e5 2. Sg1-h9", "1. e2-e4\n%H1x%y%", "1. e2-e4\n%H1%uafsluttet",
                                 "1.", ".....", "1. , , , ,", "%%%%", "1. e2-e4, e7-e5 %S1"};
    for (const QString& t : tekster) {
        init();
        m_braet->readGame(t.split(u'\n'));
        // Nothing that cannot be placed is replayed.
        m_braet->gotoSlutstilling();
        const TSpildata& d = m_braet->spildata();
        int konger = 0;
        for (const skakfelter& f : d.skakF)
            konger += f.briktype == u'K';
        QCOMPARE(konger, 2);
    }
    init();
    QString fejl;
    // A failed read fills the error text and leaves the game not loaded.
    QVERIFY(!m_braet->readGame({"1. e2-e4, e7-e5 2. Sg1-h9"}, &fejl));
    QVERIFY(!fejl.isEmpty());
    QVERIFY(!m_braet->SpilLoaded());
}

void TstSpiltekst::kommentarVistEfterLaesning()
{
    QVERIFY(m_braet->readGame({"1. e2-e4, e7-e5", "%S0%Indledning%", "%H1%Kongebonde%"}));
    QVERIFY(m_braet->SpilLoaded());
    // Right after reading, the host shows the start-position comment, labelled with its side and
    // index.
    QCOMPARE(m_vaert->kommentar, QStringLiteral("Sort 0: Indledning"));
    // Moving is locked until unlocked.
    klikFelt(*m_braet, "e2");
    QVERIFY(!m_braet->brikLoeftet());
    // reDo steps one half-move forward and shows that half-move's comment; the move list then
    // holds only e2-e4.
    QVERIFY(m_braet->reDo());
    QCOMPARE(m_vaert->kommentar, QStringLiteral("Hvid 1: Kongebonde"));
    QCOMPARE(m_braet->traekliste().raekke(0).felter, QStringList{"e2-e4"});
}

void TstSpiltekst::enPassantEfterLaestSpil()
{
    // The last half-move read is a double step; the capture en passant must
    // be there once the game is unlocked, as after the same moves by hand.
    QVERIFY(m_braet->readGame({QStringLiteral("1. e2-e4, a7-a6 2. e4-e5, d7-d5")}));
    m_braet->gotoSlutstilling();
    // Unlocks the read game so that a half-move can be played on it by hand.
    m_braet->setSpilLoaded(false);
    QString afvist;
    QVERIFY2(spilTraek(*m_braet, QStringLiteral("e5xd6"), &afvist), qPrintable(afvist));
    // The capture gets " ep" appended, and the pawn that was taken disappears from d5 (4, 5).
    QCOMPARE(m_braet->spildata().moveHvid[3].notation, QStringLiteral("e5xd6 ep"));
    QVERIFY(m_braet->spildata().felt(4, 5).briktype.isSpace());
}

RUNDBORDET_TEST_MAIN(TstSpiltekst)
#include "tst_spiltekst.moc"

