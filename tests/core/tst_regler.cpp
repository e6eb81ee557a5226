// The rules on bare squares: no window, no history beyond what a case sets.
#include "kernehjaelp.h"

#include "board/spildata.h"

// Registers the side-to-move type with Qt's meta-type system so that QTest::addColumn and QFETCH
// can carry it in data rows.
Q_DECLARE_METATYPE(TSynsvinkel)

namespace {

// A position from piece lists such as "Ke1 Th1* Bf2": letter and square,
// a "*" marks the square as moved.
class TStilling : public TSpildata
{
public:
    // Builds the position in a fixed order: clear the board, place White's list, place Black's
    // list, then set the side to move. Each list only writes the squares it names.
    TStilling(const QString& hvide, const QString& sorte, TSynsvinkel iTur)
    {
        rydBraet();
        placer(hvide, hvid);
        placer(sorte, sort);
        tur = iTur;
    }
    // Each space-separated token is read by position. For "Th1*", character 0 gives the piece
    // letter 'T', characters 1 and 2 give the square h1, and the trailing '*' sets the moved flag.
    // A token shorter than three characters would read past its end.
    void placer(const QString& brikker, TSynsvinkel farve)
    {
        for (const QString& b : brikker.split(u' ', Qt::SkipEmptyParts)) {
            // felt takes the column first, then the row. The last test confirms this mapping:
            // flytBrik(5, 2, 5, 4) is the move e2-e4.
            skakfelter& f = felt(bogstavTilKolonne(b.at(1)), b.at(2).digitValue());
            f.briktype = b.at(0);
            f.brikfarve = farve;
            // The flag is assigned every time, so a token without '*' leaves its square marked as
            // unmoved. The castling cases depend on this.
            f.flyttet = b.endsWith(u'*');
        }
    }
    // Judges "e2-e4" as the move input does; the message the rules wrote, if any.
    bool proev(const QString& traek, QString* besked = nullptr)
    {
        // Characters 0–1 and 3–4 of the move text are the two squares; character 2 is the
        // separator and is skipped. For "g1-f3" this gives from (7, 1) to (6, 3).
        xFra = bogstavTilKolonne(traek.at(0));
        yFra = traek.at(1).digitValue();
        xTil = bogstavTilKolonne(traek.at(3));
        yTil = traek.at(4).digitValue();
        // Resetting the message and the flag here keeps a message from an earlier trial move from
        // leaking into this one. traek() then compares infoUdskrevet against whether a message was
        // expected.
        m_besked.clear();
        infoUdskrevet = false;
        // The check test runs first and its result is handed to lovligtTraek. This is why a move
        // that walks into check is refused with the check message.
        const bool r = skakEfterTraek();
        const bool lovligt = lovligtTraek(r);
        if (besked)
            *besked = m_besked;
        return lovligt;
    }
    using TSpildata::ErSkak;

protected:
    // Overrides the rules' message output so the text is stored rather than shown. If several
    // messages are written, the last one wins.
    void regelBesked(const QString& tekst) override { m_besked = tekst; }

private:
    QString m_besked;
};

// The normal starting position, one token per piece, with every piece unmoved.
const QString startHvid = QStringLiteral("Ta1 Sb1 Lc1 Dd1 Ke1 Lf1 Sg1 Th1 Ba2 Bb2 Bc2 Bd2 Be2 Bf2 Bg2 Bh2");
const QString startSort = QStringLiteral("Ta8 Sb8 Lc8 Dd8 Ke8 Lf8 Sg8 Th8 Ba7 Bb7 Bc7 Bd7 Be7 Bf7 Bg7 Bh7");

} // namespace

class TstRegler : public QObject
{
    Q_OBJECT
private slots:
    void flytBrikSaetterFlag();
    void traek_data();
    void traek();
    void rokadeSaetterFlag();
    void rokadeIkkeISkak();
    void giverSkak_data();
    void giverSkak();
    void mat_data();
    void mat();
    void proevetraekRoererIkkeBraettet();
};

// Each row gives the pieces, the side to move, the move, whether it is legal, and the exact
// message the rules write. An empty message means none is written.
void TstRegler::traek_data()
{
    QTest::addColumn<QString>("hvide");
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<TSynsvinkel>("tur");
    QTest::addColumn<QString>("traek");
    QTest::addColumn<bool>("lovligt");
    QTest::addColumn<QString>("besked");

    const QString skak = QStringLiteral("Ulovligt træk: Der er skak!");
    const QString rokade = QStringLiteral("Der må ikke rokeres!");
    QTest::newRow("e2-e4") << startHvid << startSort << hvid << "e2-e4" << true << "";
    QTest::newRow("e2-e3") << startHvid << startSort << hvid << "e2-e3" << true << "";
    QTest::newRow("Sg1-f3") << startHvid << startSort << hvid << "g1-f3" << true << "";
    QTest::newRow("e2-e5") << startHvid << startSort << hvid << "e2-e5" << false << "";
    QTest::newRow("Sg1-g3") << startHvid << startSort << hvid << "g1-g3" << false << "";
    // The rook on h1 is blocked by its own pawn on h2.
    QTest::newRow("Th1-h3 spærret") << startHvid << startSort << hvid << "h1-h3" << false << "";
    QTest::newRow("Sb8-c6 sort") << startHvid << startSort << sort << "b8-c6" << true << "";
    QTest::newRow("e7-e5 sort") << startHvid << startSort << sort << "e7-e5" << true << "";
    QTest::newRow("e7-e5 hvids tur") << startHvid << startSort << hvid << "e7-e5" << false << "";
    QTest::newRow("bonde baglæns") << "Ke1 Be4" << "Ke8" << hvid << "e4-e3" << false << "";
    QTest::newRow("dobbelttrin spærret") << "Ke1 Be2" << "Ke8 Le3" << hvid << "e2-e4" << false << "";
    QTest::newRow("dobbelttrin ikke fra start") << "Ke1 Be3" << "Ke8" << hvid << "e3-e5" << false << "";
    QTest::newRow("bonde slår skråt") << "Ke1 Be4" << "Ke8 Sd5" << hvid << "e4-d5" << true << "";
    QTest::newRow("bonde slår ligeud") << "Ke1 Be4" << "Ke8 Se5" << hvid << "e4-e5" << false << "";
    QTest::newRow("bonde skråt til tomt felt") << "Ke1 Be4" << "Ke8" << hvid << "e4-d5" << false << "";
    QTest::newRow("sort bonde slår") << "Ke1 Sd4" << "Ke8 Be5" << sort << "e5-d4" << true << "";
    QTest::newRow("egen brik på målet") << "Ke1 Ta1 Ba2" << "Ke8" << hvid << "a1-a2" << false << "";
    QTest::newRow("tårn gennem brik") << "Ke1 Ta1 Ba4" << "Ke8" << hvid << "a1-a6" << false << "";
    QTest::newRow("tårn slår") << "Ke1 Ta1" << "Ke8 Sa6" << hvid << "a1-a6" << true << "";
    QTest::newRow("tårn slår ikke konge") << "Kh1 Ta1" << "Ka8" << hvid << "a1-a8" << false << "";
    QTest::newRow("dronning slår ikke konge på linje") << "Kh1 Da1" << "Ka8" << hvid << "a1-a8" << false << "";
    QTest::newRow("dronning diagonalt") << "Kh1 Dd1" << "Ka8" << hvid << "d1-h5" << true << "";
    QTest::newRow("løber gennem brik") << "Kh1 Lc1 Bd2" << "Ka8" << hvid << "c1-f4" << false << "";
    QTest::newRow("løber ikke lige") << "Kh1 Lc1" << "Ka8" << hvid << "c1-c4" << false << "";
    // The bishop on e2 is pinned against e1 by the rook on e7. Leaving the e-file exposes the
    // king, so the check message appears.
    QTest::newRow("bunden brik") << "Ke1 Le2" << "Ke8 Te7" << hvid << "e2-d3" << false << skak;
    // Moving along the pin line keeps the king covered, so the move is legal.
    QTest::newRow("bunden brik på linjen") << "Ke1 Te2" << "Ke8 Te7" << hvid << "e2-e5" << true << "";
    QTest::newRow("konge ind i skak") << "Ke1" << "Ke8 Td7" << hvid << "e1-d1" << false << skak;
    // Kings may never stand on adjacent squares, whichever of the three squares is chosen.
    QTest::newRow("konger side om side e5") << "Ke4" << "Ke6" << hvid << "e4-e5" << false << "";
    QTest::newRow("konger side om side d5") << "Ke4" << "Ke6" << hvid << "e4-d5" << false << "";
    QTest::newRow("konger side om side f5") << "Ke4" << "Ke6" << hvid << "e4-f5" << false << "";
    QTest::newRow("konge to felter") << "Ke4" << "Ke8" << hvid << "e4-e6" << false << "";
    QTest::newRow("rokade kort") << "Ke1 Th1" << "Ke8" << hvid << "e1-g1" << true << "";
    QTest::newRow("rokade lang") << "Ke1 Ta1" << "Ke8" << hvid << "e1-c1" << true << "";
    QTest::newRow("rokade sort kort") << "Ke1" << "Ke8 Th8" << sort << "e8-g8" << true << "";
    QTest::newRow("rokade sort lang") << "Ke1" << "Ke8 Ta8" << sort << "e8-c8" << true << "";
    // The bishop on b5 reaches f1 through c4, d3 and e2. The king would pass over an attacked
    // square, so castling is refused with the castling message rather than the check message.
    QTest::newRow("rokade over angrebet felt") << "Ke1 Th1" << "Ke8 Lb5" << hvid << "e1-g1" << false << rokade;
    // Castling onto an attacked square is refused by the check test first.
    QTest::newRow("rokade til angrebet felt") << "Ke1 Th1" << "Ke8 Lc5" << hvid << "e1-g1" << false << skak;
    QTest::newRow("rokade konge flyttet") << "Ke1* Th1" << "Ke8" << hvid << "e1-g1" << false << rokade;
    QTest::newRow("rokade tårn flyttet") << "Ke1 Th1*" << "Ke8" << hvid << "e1-g1" << false << rokade;
    // An occupied square between king and rook refuses the move without writing any message.
    QTest::newRow("rokade felt optaget") << "Ke1 Th1 Sg1" << "Ke8" << hvid << "e1-g1" << false << "";
    // b1 must be empty for long castling, even though the king never crosses it.
    QTest::newRow("lang rokade b1 optaget") << "Ke1 Ta1 Sb1" << "Ke8" << hvid << "e1-c1" << false << "";
    // An untouched corner counts as holding the rook: the flags decide.
    QTest::newRow("rokade uden tårn") << "Ke1" << "Ke8" << hvid << "e1-g1" << true << "";
}

void TstRegler::traek()
{
    QFETCH(QString, hvide);
    QFETCH(QString, sorte);
    QFETCH(TSynsvinkel, tur);
    QFETCH(QString, traek);
    QFETCH(bool, lovligt);
    QFETCH(QString, besked);
    TStilling s(hvide, sorte, tur);
    QString skrevet;
    QCOMPARE(s.proev(traek, &skrevet), lovligt);
    QCOMPARE(skrevet, besked);
    // infoUdskrevet must be true exactly when a message is expected, so a silent refusal must not
    // set it.
    QCOMPARE(s.infoUdskrevet, !besked.isEmpty());
}

void TstRegler::rokadeSaetterFlag()
{
    // A successful trial move sets only the castling flag for the side that was played.
    TStilling kort("Ke1 Th1", "Ke8", hvid);
    QVERIFY(kort.proev("e1-g1"));
    QVERIFY(kort.rokadeKort);
    QVERIFY(!kort.rokadeLang);
    TStilling lang("Ke1 Ta1", "Ke8", hvid);
    QVERIFY(lang.proev("e1-c1"));
    QVERIFY(lang.rokadeLang);
}

void TstRegler::rokadeIkkeISkak()
{
    // The king is in check from a piece that does not reach g1: no message
    // of the rules, so the move input writes its general one.
    TStilling s("Ke1 Th1", "Ke8 Te6", hvid);
    // ErSkak is set by hand so the position counts as check before the trial move runs.
    s.ErSkak = true;
    QString besked;
    QVERIFY(!s.proev("e1-g1", &besked));
    QCOMPARE(besked, QString());
}

void TstRegler::giverSkak_data()
{
    QTest::addColumn<QString>("hvide");
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<bool>("skak");
    // A pawn on d7 attacks e8 diagonally. The pawn on e7 in the next row stands straight in front
    // of the king and gives no check.
    QTest::newRow("bonde") << "Ke1 Bd7" << "Ke8" << true;
    QTest::newRow("bonde lige frem") << "Ke1 Be7" << "Ke8" << false;
    QTest::newRow("springer") << "Ke1 Sf6" << "Ke8" << true;
    QTest::newRow("løber") << "Ke1 Lb5" << "Ke8" << true;
    QTest::newRow("løber spærret") << "Ke1 Lb5" << "Ke8 Sd7" << false;
    QTest::newRow("tårn") << "Ke1 Te5" << "Ke8" << true;
    // The white king on e1 stands between the rook on a1 and the black king on h1.
    QTest::newRow("tårn spærret af egen konge") << "Ke1 Ta1" << "Kh1" << false;
    QTest::newRow("dronning diagonal") << "Ke1 Dh5" << "Ke8" << true;
    QTest::newRow("konge giver ikke skak") << "Ke7" << "Ke8" << false;
}

void TstRegler::giverSkak()
{
    QFETCH(QString, hvide);
    QFETCH(QString, sorte);
    QFETCH(bool, skak);
    // Every row is judged with White to move, so each case asks whether a white piece attacks the
    // black king.
    TStilling s(hvide, sorte, hvid);
    QCOMPARE(s.tjekSkak(), skak);
}

void TstRegler::mat_data()
{
    QTest::addColumn<QString>("hvide");
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<bool>("mat");
    // White has just moved and gives check; can Black answer?
    QTest::newRow("dronning dækket af kongen") << "Kf6 Dg7" << "Kh8" << true;
    QTest::newRow("udækket dronning slås") << "Ke1 Dg7" << "Kh8" << false;
    QTest::newRow("tårnmat") << "Kg6 Ta8" << "Kg8" << true;
    QTest::newRow("kongen kan flygte") << "Ke1 Ta8" << "Kg8" << false;
    // The bishop can block on c8 by moving e6-d7-c8.
    QTest::newRow("skakken kan dækkes") << "Kg6 Ta8" << "Kg8 Le6" << false;
    // The knight on b6 can take the rook on a8.
    QTest::newRow("skakgiveren kan slås") << "Kg6 Ta8" << "Kg8 Sb6" << false;
}

void TstRegler::mat()
{
    QFETCH(QString, hvide);
    QFETCH(QString, sorte);
    QFETCH(bool, mat);
    TStilling s(hvide, sorte, hvid);
    // The move list and move counter are set to the values the test later checks for.
    s.moveHvid.resize(2);
    s.moveCount = 1;
    // Every mat row must give check first; otherwise its answer would say nothing about mate.
    QVERIFY(s.tjekSkak());
    // The board is copied here so the check below can prove that trying Black's replies restores
    // every square.
    const TskakF foer = s.skakF;
    QCOMPARE(s.ingenLovligeTraek(), mat);
    // Everything the test touched is back.
    QCOMPARE(s.tur, hvid);
    QCOMPARE(s.moveCount, 1);
    QVERIFY(!s.infoUdskrevet);
    for (int i = 0; i < 64; ++i)
        QCOMPARE(s.skakF[size_t(i)].briktype, foer[size_t(i)].briktype);
}

void TstRegler::proevetraekRoererIkkeBraettet()
{
    TStilling s(startHvid, startSort, hvid);
    const TskakF foer = s.skakF;
    // Two trial moves with different pieces. Neither may change any square's piece, colour or
    // moved flag.
    s.proev("e2-e4");
    s.proev("d1-h5");
    for (int i = 0; i < 64; ++i) {
        QCOMPARE(s.skakF[size_t(i)].briktype, foer[size_t(i)].briktype);
        QCOMPARE(s.skakF[size_t(i)].brikfarve, foer[size_t(i)].brikfarve);
        QCOMPARE(s.skakF[size_t(i)].flyttet, foer[size_t(i)].flyttet);
    }
}

void TstRegler::flytBrikSaetterFlag()
{
    // Every move sets both its squares' flags, so a knight that comes home
    // leaves its home square marked.
    TStilling s(startHvid, startSort, hvid);
    QStringList flyttede;
    const auto saml = [&] {
        flyttede.clear();
        for (const skakfelter& f : s.skakF)
            if (f.flyttet)
                flyttede.append(f.feltnavn);
        flyttede.sort();
    };
    // The pawn moves from (5, 2) to (5, 4), which is e2-e4. Both squares end up marked, and e2 is
    // left with no colour.
    s.flytBrik(5, 2, 5, 4);
    saml();
    QCOMPARE(flyttede, (QStringList{"e2", "e4"}));
    QCOMPARE(s.felt(5, 4).briktype, QChar(u'B'));
    QCOMPARE(s.felt(5, 2).brikfarve, ingen);

    TStilling t(startHvid, startSort, hvid);
    // The knight goes g1-f3 and comes back. Both f3 and g1 stay marked even though g1 holds the
    // knight again.
    t.flytBrik(7, 1, 6, 3);
    t.flytBrik(6, 3, 7, 1);
    // Assigning the whole position lets the same collecting lambda, which captures s by reference,
    // read the second board.
    s = t;
    saml();
    QCOMPARE(flyttede, (QStringList{"f3", "g1"}));
    QCOMPARE(s.felt(7, 1).briktype, QChar(u'S'));
}

// Runs the slots of TstRegler through the project's core test main macro.
RUNDBORDET_KERNETEST_MAIN(TstRegler)
#include "tst_regler.moc"
