// Games and positions exchanged with other chess programs: SAN both ways,
// FEN both ways, the PGN reader, and the round trips through game text.
#include "kernehjaelp.h"
#include "stillinger.h"

#include "board/fen.h"
#include "board/pgn.h"
#include "board/stilling.h"
#include "main/parti.h"

namespace {

// Builds a move from two square names such as "c3" and "e4": the letter goes through
// TSpildata::bogstavTilKolonne and the digit is the row. The promotion letter is passed on as it
// stands, in the program's own letters ("D", "S" in the rows below), and a space means no
// promotion.
TTraek traek(const QString& fra, const QString& til, QChar forvandling = u' ')
{
    return {TSpildata::bogstavTilKolonne(fra.at(0)), fra.at(1).digitValue(), TSpildata::bogstavTilKolonne(til.at(0)),
            til.at(1).digitValue(), forvandling};
}

// Reads game text written in the program's own notation into a game. The text belongs to the test
// itself, so a failure stops the whole run with qFatal instead of failing one slot; the error text
// is only read on that path.
TParti partiFraTekst(const QStringList& linjer)
{
    TParti p;
    TTraekfejl fejl;
    if (!parti::fraSpiltekst(linjer, p, &fejl))
        qFatal("spilteksten i testen kan ikke læses: %s", qPrintable(fejl.tekst()));
    return p;
}

// A game with both en-passant captures, castling both ways, a promotion,
// marks, comments on the start, over several lines and on Black, and a
// resignation.
const QStringList rigtParti = {
    QStringLiteral("1. e2-e4, d7-d5 2. e4-e5!, f7-f5 3. e5xf6 ep, Sg8xf6 4. Sg1-f3, d5-d4 5. c2-c4, d4xc3 ep "
                   "6. Lf1-e2?, c3xb2 7. 0-0, b2xa1D!? 8. Sb1-c3, Lc8-g4 9. d2-d3, Sb8-c6 10. Lc1-e3, Dd8-d7 "
                   "11. Dd1xa1, 0-0-0 12. Opgivet"),
    QStringLiteral("%S0%Fra klubaftenen%"),
    QStringLiteral("%H3%En passant"),
    QStringLiteral("over to linjer%"),
    QStringLiteral("%S7%Bonden bliver dronning%"),
    QStringLiteral("%H12%Hvid har set nok%"),
};

} // namespace

// QtTest calls each slot's _data companion first to fill the rows, then runs the slot once per
// row; slots without a companion run once.
class TstPgn : public QObject
{
    Q_OBJECT
private slots:
    void sanBeggeVeje_data();
    void sanBeggeVeje();
    void sanAfvises_data();
    void sanAfvises();
    void passantDerAfdaekkerSkak();
    void fenAfSpil_data();
    void fenAfSpil();
    void fenRundtur_data();
    void fenRundtur();
    void fenRokaderetFraFlyttet();
    void fenAfvises_data();
    void fenAfvises();
    void pgnMangeSpil();
    void pgnAfkodning();
    void pgnStabilVedGenindlaesning_data();
    void pgnStabilVedGenindlaesning();
    void maerkelinjeIKommentar();
    void spiltekstPgnSpiltekst();
    void pgnEksportImportEns();
    void pgnFraOpstilling();
    void importFejlRoererIkkeParti();
    void kontrol_data();
    void kontrol();
    void filnavnsfelter();
};

// Each row pairs a legal move, given by its squares, with two spellings: the SAN of other programs
// (N, R, Q, O-O, # for mate) and the program's own notation (S, T, D, 0-0, ++ for mate, " ep"
// after an en-passant capture). Most rows test the disambiguation SAN needs when two like pieces
// reach the same square.
void TstPgn::sanBeggeVeje_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("fra");
    QTest::addColumn<QString>("til");
    QTest::addColumn<QString>("forvandling");
    QTest::addColumn<QString>("san");
    QTest::addColumn<QString>("notation");

    // Knights on c3 and g3: both reach e4, so the file is added; only the c3 knight reaches d5, so
    // nothing is added.
    const QString springere = QStringLiteral("4k3/8/8/8/8/2N3N1/8/4K3 w - - 0 1");
    QTest::newRow("to springere, filen skiller") << springere << "c3" << "e4" << "" << "Nce4" << "Sc3-e4";
    QTest::newRow("to springere, kun én når") << springere << "c3" << "d5" << "" << "Nd5" << "Sc3-d5";
    // Both knights reach c3 from the b-file, so the file says nothing and the rank digit (1 or 5)
    // is added.
    const QString springerFil = QStringLiteral("4k3/8/8/1N6/8/8/8/1N2K3 w - - 0 1");
    QTest::newRow("springere på samme fil") << springerFil << "b1" << "c3" << "" << "N1c3" << "Sb1-c3";
    QTest::newRow("springere på samme fil, den anden") << springerFil << "b5" << "c3" << "" << "N5c3" << "Sb5-c3";
    const QString taarneFil = QStringLiteral("4k3/8/8/R7/8/8/8/R3K3 w - - 0 1");
    QTest::newRow("tårne på en fil") << taarneFil << "a1" << "a3" << "" << "R1a3" << "Ta1-a3";
    // Rooks on a1 and f1 both reach d1 along the first rank, so the file letter tells them apart.
    const QString taarneRaekke = QStringLiteral("4k3/8/8/8/8/8/8/R4RK1 w - - 0 1");
    QTest::newRow("tårne på en række") << taarneRaekke << "a1" << "d1" << "" << "Rad1" << "Ta1-d1";
    QTest::newRow("tårne på en række, den anden") << taarneRaekke << "f1" << "d1" << "" << "Rfd1" << "Tf1-d1";
    // The a1 queen shares its file with a3 and its rank with c1, and all three reach b2 on a
    // diagonal, so neither the file nor the rank alone picks it and the whole square is written.
    QTest::newRow("tre dronninger: hele feltet")
        << "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1" << "a1" << "b2" << "" << "Qa1b2" << "Da1-b2";
    // The king on g7 is attacked from e8 by a knight but not by a queen, so only the knight
    // promotion carries "+".
    const QString forvandling = QStringLiteral("8/4P1k1/8/8/8/8/8/4K3 w - - 0 1");
    QTest::newRow("forvandling") << forvandling << "e7" << "e8" << "D" << "e8=Q" << "e7-e8D";
    QTest::newRow("forvandling til springer med skak") << forvandling << "e7" << "e8" << "S" << "e8=N+" << "e7-e8S+";
    // Taking the rook on d8 opens the eighth rank: a queen there checks g8 through the empty e8
    // and f8, a knight does not.
    const QString slagForvandling = QStringLiteral("3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1");
    QTest::newRow("forvandling med slag og skak") << slagForvandling << "e7" << "d8" << "D" << "exd8=Q+" << "e7xd8D+";
    QTest::newRow("forvandling med slag") << slagForvandling << "e7" << "d8" << "S" << "exd8=N" << "e7xd8S";
    const QString rokade = QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    QTest::newRow("kort rokade") << rokade << "e1" << "g1" << "" << "O-O" << "0-0";
    QTest::newRow("lang rokade") << rokade << "e1" << "c1" << "" << "O-O-O" << "0-0-0";
    const QString rokadeSort = QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    QTest::newRow("sort kort rokade") << rokadeSort << "e8" << "g8" << "" << "O-O" << "0-0";
    QTest::newRow("sort lang rokade") << rokadeSort << "e8" << "c8" << "" << "O-O-O" << "0-0-0";
    // The FEN's d6 field is what makes e5xd6 legal here; the captured pawn stands on d5, not on
    // the target square.
    QTest::newRow("en passant") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1" << "e5" << "d6" << "" << "exd6" << "e5xd6 ep";
    QTest::newRow("sort en passant") << "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1" << "e4" << "d3" << "" << "exd3"
                                     << "e4xd3 ep";
    QTest::newRow("bondeslag") << "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1" << "e4" << "d5" << "" << "exd5" << "e4xd5";
    QTest::newRow("skak") << "4k3/8/8/8/8/8/8/R3K3 w - - 0 1" << "a1" << "a8" << "" << "Ra8+" << "Ta1-a8+";
    // The pawns on f7, g7 and h7 take every flight square, so the check on a8 is mate and SAN gets
    // "#".
    QTest::newRow("mat") << "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1" << "a1" << "a8" << "" << "Ra8#" << "Ta1-a8++";
    QTest::newRow("slag med brik") << "4k3/8/8/3r4/8/8/8/3QK3 w - - 0 1" << "d1" << "d5" << "" << "Qxd5"
                                   << "Dd1xd5";
}

// Checks both directions: san() must write the expected text and fraSan() must read it back into
// the same move. Then the move is made and the notation stored in the history is compared.
void TstPgn::sanBeggeVeje()
{
    QFETCH(QString, fen);
    QFETCH(QString, fra);
    QFETCH(QString, til);
    QFETCH(QString, forvandling);
    QFETCH(QString, san);
    QFETCH(QString, notation);
    TStilling s = fraFen(fen);
    // An empty promotion column becomes the same space that traek() uses for no promotion, so the
    // comparison at the fraSan step can match.
    const TTraek t = traek(fra, til, forvandling.isEmpty() ? QChar(u' ') : forvandling.at(0));
    QVERIFY(s.erLovligt(t));
    QCOMPARE(s.san(t), san);

    TTraek fundet;
    QString fejl;
    QVERIFY2(s.fraSan(san, fundet, &fejl), qPrintable(fejl));
    QCOMPARE(fundet, t);

    // The move number and side are taken before udfoer, which hands the turn to the other side;
    // the history entry is then found in that side's list at that number.
    const int n = s.moveCount;
    const TSynsvinkel side = s.tur;
    QVERIFY(s.udfoer(t));
    QCOMPARE((side == hvid ? s.moveHvid : s.moveSort)[n].notation, notation);
}

// Each row is a SAN string the position must refuse, together with the exact reason text. The king
// row relies on a pin: the rook on e7 pins the bishop on e2 to the king on e1, so moving it to d3
// exposes the king.
void TstPgn::sanAfvises_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("san");
    QTest::addColumn<QString>("grund");
    const QString start = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    QTest::newRow("ulovligt") << start << "e5" << "ulovligt træk";
    QTest::newRow("brik der ikke kan nå") << start << "Bc4" << "ulovligt træk";
    QTest::newRow("ulæseligt") << start << "Zz9" << "trækket kan ikke læses";
    // O-O is refused here because the bishop and knight still stand between king and rook.
    QTest::newRow("rokade gennem brikker") << start << "O-O" << "ulovligt træk";
    QTest::newRow("tvetydigt") << "4k3/8/8/8/8/2N3N1/8/4K3 w - - 0 1" << "Ne4" << "tvetydigt træk";
    QTest::newRow("forvandling mangler") << "8/4P1k1/8/8/8/8/8/4K3 w - - 0 1" << "e8" << "forvandlingsbrikken mangler";
    // A pawn capture must name the pawn's file ("exd5"), so a bare "d5" is read as a push that no
    // pawn can make.
    QTest::newRow("bondeslag uden fil") << "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1" << "d5" << "ulovligt træk";
    QTest::newRow("kongen i skak efter")
        << "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1" << "Bd3" << "ulovligt træk";
}

// The parse must fail, and the error text must equal the row's reason exactly, not merely contain
// it.
void TstPgn::sanAfvises()
{
    QFETCH(QString, fen);
    QFETCH(QString, san);
    QFETCH(QString, grund);
    TStilling s = fraFen(fen);
    TTraek t;
    QString fejl;
    QVERIFY(!s.fraSan(san, t, &fejl));
    QCOMPARE(fejl, grund);
}

void TstPgn::passantDerAfdaekkerSkak()
{
    // After c7-c5 the pawns on b5 and c5 stand between the white king on a5
    // and the rook on h5; taking en passant would open the rank. With the
    // king on a4 the same capture is fine.
    const QList<QPair<QString, bool>> tilfaelde = {{"4k3/2p5/8/KP5r/8/8/8/8 b - - 0 1", false},
                                                   {"4k3/2p5/8/1P5r/K7/8/8/8 b - - 0 1", true}};
    // The same steps run twice; only the king's square differs, and with it whether the capture is
    // legal.
    for (const auto& [foer, lovligt] : tilfaelde) {
        fen::TFen f;
        // fen::laes must accept the position too, so a refusal later comes from the capture and
        // not from a bad FEN.
        QVERIFY(fen::laes(foer, f));
        TStilling s = fraFen(foer);
        TTraek c5;
        // With c6 empty, "c5" can only be the double step c7-c5, which gives White the en-passant
        // chance.
        QVERIFY(s.fraSan(QStringLiteral("c5"), c5));
        QVERIFY(s.udfoer(c5));
        // b5xc6 removes both the b5 and the c5 pawns. In the first case that empties the fifth
        // rank between the rook on h5 and the king on a5, so the capture must be refused.
        QCOMPARE(s.erLovligt(traek("b5", "c6")), lovligt);
    }
}

// Moves in SAN from the start position and the whole FEN they must give, clocks and en-passant
// field included. After e4 the field is e3, though no black pawn can take. After e4 c5 Nf3 the
// half-move clock is 1 (only the knight move since the last pawn move) and the move number is 2.
// Rg1 and Rg8 remove only the short rights, leaving "Qq", and four half-moves without a pawn move
// give clock 4. A king move removes both rights of its side.
void TstPgn::fenAfSpil_data()
{
    QTest::addColumn<QStringList>("traek");
    QTest::addColumn<QString>("fen");
    QTest::newRow("start") << QStringList{}
                           << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    QTest::newRow("en passant-felt efter dobbelttræk")
        << QStringList{"e4"} << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    QTest::newRow("uret tæller efter springertræk")
        << QStringList{"e4", "c5", "Nf3"} << "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
    QTest::newRow("tårnene har flyttet")
        << QStringList{"Nf3", "Nf6", "Rg1", "Rg8"} << "rnbqkbr1/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKBR1 w Qq - 4 3";
    QTest::newRow("kongen har flyttet")
        << QStringList{"e4", "e5", "Ke2", "Ke7"} << "rnbq1bnr/ppppkppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR w - - 2 3";
    QTest::newRow("sort dobbelttræk")
        << QStringList{"Nf3", "d5"} << "rnbqkbnr/ppp1pppp/8/3p4/8/5N2/PPPPPPPP/RNBQKB1R w KQkq d6 0 2";
}

// A TStilling built by default holds the start position, as the row without moves shows.
void TstPgn::fenAfSpil()
{
    QFETCH(QStringList, traek);
    QFETCH(QString, fen);
    TStilling s;
    for (const QString& san : traek) {
        TTraek t;
        QVERIFY(s.fraSan(san, t));
        QVERIFY(s.udfoer(t));
    }
    QCOMPARE(fen::afSpil(s), fen);
}

// The FEN must come back character for character, the clocks included ("12 40").
void TstPgn::fenRundtur_data()
{
    QTest::addColumn<QString>("fen");
    QTest::newRow("start") << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    QTest::newRow("delvise rettigheder") << "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 12 40";
    QTest::newRow("sort i trækket, ingen rettigheder") << "8/8/8/8/8/8/8/K6k b - - 0 1";
    QTest::newRow("en passant") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
}

void TstPgn::fenRundtur()
{
    QFETCH(QString, fen);
    fen::TFen f;
    QString fejl;
    QVERIFY2(fen::laes(fen, f, &fejl), qPrintable(fejl));
    QCOMPARE(fen::skriv(f), fen);
}

// Castling rights in a written FEN come from the moved flags alone. On this board the a1 rook has
// moved, so White keeps only "K"; the black king has moved, so Black has none, even though its h8
// rook never moved.
void TstPgn::fenRokaderetFraFlyttet()
{
    // A position set up by hand: the moved flags of the set-up decide.
    TStilling s;
    s.rydBraet();
    // Sets one square; x is the file and y the rank, both from 1, so (5, 1) is e1.
    const auto saet = [&](int x, int y, TSynsvinkel farve, QChar type, bool flyttet) {
        skakfelter& f = s.felt(x, y);
        f.brikfarve = farve;
        f.briktype = type;
        f.flyttet = flyttet;
    };
    saet(5, 1, hvid, u'K', false);
    saet(8, 1, hvid, u'T', false);
    saet(1, 1, hvid, u'T', true);
    saet(5, 8, sort, u'K', true);
    saet(8, 8, sort, u'T', false);
    s.tur = sort;
    QCOMPARE(fen::afSpil(s), QStringLiteral("4k2r/8/8/8/8/8/8/R3K2R b K - 0 1"));

    // The flags a FEN sets let the rules allow exactly its castlings.
    TStilling r = fraFen(QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1"));
    QVERIFY(r.erLovligt(traek("e1", "g1")));
    QVERIFY(!r.erLovligt(traek("e1", "c1")));
    TStilling b = fraFen(QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 1"));
    QVERIFY(!b.erLovligt(traek("e8", "g8")));
    QVERIFY(b.erLovligt(traek("e8", "c8")));
}

// Each row is a FEN that fen::laes must refuse, with a piece of text the error message must
// contain. A contains check lets the rest of the message vary.
void TstPgn::fenAfvises_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("besked");
    QTest::newRow("tom") << "" << "4 til 6 felter";
    QTest::newRow("syv rækker") << "8/8/8/8/8/8/8 w - - 0 1" << "8 rækker";
    QTest::newRow("for lang række") << "nnnnnnnnn/8/8/8/8/8/8/4K2k w - - 0 1" << "Række 8 har ikke 8 felter";
    QTest::newRow("for kort række") << "4k3/7/8/8/8/8/8/4K3 w - - 0 1" << "Række 7 har ikke 8 felter";
    QTest::newRow("ukendt brik") << "4k3/8/8/8/8/8/8/4K2X w - - 0 1" << "\"X\" i række 1 er ikke en brik";
    QTest::newRow("ingen hvid konge") << "4k3/8/8/8/8/8/8/8 w - - 0 1" << "netop én hvid og én sort konge";
    QTest::newRow("to sorte konger") << "4k2k/8/8/8/8/8/8/4K3 w - - 0 1" << "netop én hvid og én sort konge";
    QTest::newRow("bonde på række 8") << "4k2P/8/8/8/8/8/8/4K3 w - - 0 1" << "bonde kan ikke stå på række 8";
    QTest::newRow("hvem trækker") << "4k3/8/8/8/8/8/8/4K3 x - - 0 1" << "\"w\" eller \"b\"";
    QTest::newRow("rettighed to gange") << "r3k2r/8/8/8/8/8/8/R3K2R w KK - 0 1" << "\"KK\" kan ikke læses";
    QTest::newRow("rettighed uden tårn") << "4k3/8/8/8/8/8/8/4K3 w K - 0 1" << "Rokaderetten \"K\" passer ikke";
    QTest::newRow("en passant uden bonde") << "4k3/8/8/8/8/8/8/4K3 w - e6 0 1" << "En passant-feltet \"e6\"";
    QTest::newRow("en passant på forkert række") << "4k3/8/8/3pP3/8/8/8/4K3 w - d3 0 1" << "\"d3\"";
    QTest::newRow("negativt ur") << "4k3/8/8/8/8/8/8/4K3 w - - -1 1" << "Halvtrækstælleren";
    QTest::newRow("negativt træknummer") << "4k3/8/8/8/8/8/8/4K3 w - - 0 -1" << "Træknummeret";
    // The side not to move stands in check from the rook on e7, which no legal game can reach, so
    // the FEN is refused.
    QTest::newRow("den anden side i skak") << "4k3/4r3/8/8/8/8/8/4K3 b - - 0 1" << "ikke er i trækket, står i skak";
}

// traeknummer is set to 77 before the read, so the final check shows whether a refused FEN wrote
// into the output.
void TstPgn::fenAfvises()
{
    QFETCH(QString, fen);
    QFETCH(QString, besked);
    fen::TFen f;
    f.traeknummer = 77;
    QString fejl;
    QVERIFY(!fen::laes(fen, f, &fejl));
    QVERIFY2(fejl.contains(besked), qPrintable(fejl));
    QCOMPARE(f.traeknummer, 77);
}

// One text with four games: tags, nested variations, NAGs, marks, comments of both kinds, a line
// starting with "%", escaped quotes in a tag, an illegal game and one that breaks off. pgn::laes
// must return all four; whether the moves are legal is decided only later, by parti::fraPgn.
void TstPgn::pgnMangeSpil()
{
    const QString tekst = QStringLiteral(
        "[Event \"Klubmesterskab\"]\n"
        "[Site \"Rundbordet\"]\n"
        "[Date \"1999.05.01\"]\n"
        "[Round \"1\"]\n"
        "[White \"Hansen, Ole\"]\n"
        "[Black \"Jensen_Per\"]\n"
        "[Result \"1-0\"]\n"
        "\n"
        "{Indledning} 1. e4 e5 2. Nf3 (2. f4 exf4 (2... d5) 3. Nf3) 2... Nc6 $1 3. Bb5 a6!? {Morphys forsvar}\n"
        "4. Ba4 $14 Nf6 5. O-O 1-0\n"
        "\n"
        "% en linje til et andet program\n"
        "[Event \"?\"]\n"
        "[White \"A\"]\n"
        "[Black \"B \\\"den gamle\\\"\"]\n"
        "[Result \"*\"]\n"
        "\n"
        "1. d4 d5 2. c4 ; semikolonkommentar\n"
        "dxc4 *\n"
        "\n"
        "[Event \"Ulovlig\"]\n"
        "[Result \"0-1\"]\n"
        "1. e4 e5 2. Ke3 0-1\n"
        "\n"
        "[Event \"Brudt\"]\n"
        "1. e4 {uafsluttet\n");
    const QList<pgn::TPgnParti> spil = pgn::laes(tekst);
    QCOMPARE(spil.size(), 4);

    const pgn::TPgnParti& a = spil[0];
    // linje is the line on which a game begins: 1 here, and 13 for the second game, because the
    // "%" line before its tags does not count as part of it.
    QCOMPARE(a.linje, 1);
    QCOMPARE(a.tag("White"), QStringLiteral("Hansen, Ole"));
    QCOMPARE(a.startkommentar, QStringLiteral("Indledning"));
    // The nine half-moves e4 to O-O of the main line; 0 is 1. e4, so 2 is Nf3, 3 is Nc6, 5 is a6
    // and 6 is Ba4.
    QCOMPARE(a.traek.size(), 9);
    // The variation of 2. Nf3 is kept with it, the nested one inside it;
    // $14 is kept as a glyph.
    QCOMPARE(a.varianter, 0);
    QCOMPARE(a.ukendteNag, 0);
    QCOMPARE(a.traek[2].varianter.size(), 1);
    QCOMPARE(a.traek[2].varianter[0].size(), 3);
    QCOMPARE(a.traek[2].varianter[0][1].varianter.size(), 1);
    QCOMPARE(a.traek[6].nag, QList<int>{14});
    // The NAG $1 after Nc6 is turned into the mark "!", while $14 stays a number.
    QCOMPARE(a.traek[3].maerker, QStringLiteral("!"));
    QCOMPARE(a.traek[5].maerker, QStringLiteral("!?"));
    QCOMPARE(a.traek[5].kommentarer, QStringList{"Morphys forsvar"});
    QCOMPARE(a.resultat, QStringLiteral("1-0"));

    TParti p;
    QStringList advarsler;
    TTraekfejl fejl;
    QVERIFY2(parti::fraPgn(a, p, &fejl, &advarsler), qPrintable(fejl.tekst()));
    // In the game text, a comment is numbered by move with the side: %S0% is before the first
    // move, %H2% is White's second move, %S3% is Black's third. Tags the game data takes over are
    // left out. The variation and the unknown NAG survive as [Variant] and [NAG] lines in comments
    // on their moves, and 1-0 becomes Black's "Opgivet".
    QCOMPARE(parti::tilSpiltekst(p),
             (QStringList{"1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6! 3. Lf1-b5, a7-a6!? 4. Lb5-a4, Sg8-f6 5. 0-0, Opgivet",
                          "%S0%[Event \"Klubmesterskab\"]", "[Site \"Rundbordet\"]", "[Date \"1999.05.01\"]",
                          "[Round \"1\"]", "[Black \"Jensen_Per\"]", "", "Indledning%",
                          "%H2%[Variant \"2. f2-f4, e5xf4 (2. ..., d7-d5) 3. Sg1-f3\"]%", "%S3%Morphys forsvar%",
                          "%H4%[NAG \"$14\"]%"}));
    // The year comes from the Date tag, and the underscore in the black name becomes "-", the same
    // change filnavnsfelt makes.
    QCOMPARE(p.data, (spilfilnavn::TPartidata{"1999", "Hansen, Ole", "Jensen-Per", "", 0}));
    QCOMPARE(advarsler.size(), 0);

    const pgn::TPgnParti& b = spil[1];
    QCOMPARE(b.linje, 13);
    QCOMPARE(b.tag("Black"), QStringLiteral("B \"den gamle\""));
    QCOMPARE(b.traek.size(), 4);
    QCOMPARE(b.traek[2].kommentarer, QStringList{"semikolonkommentar"});
    QVERIFY(parti::fraPgn(b, p));
    QCOMPARE(p.data.sort, QStringLiteral("B \"den gamle\"").replace(u'"', u'-'));

    // The refused import must leave the game exactly as it was; uroert keeps a copy to compare
    // with.
    TParti uroert = p;
    QVERIFY(!parti::fraPgn(spil[2], p, &fejl));
    QCOMPARE(fejl.tekst(), QStringLiteral("træk 2: ulovligt træk Ke3"));
    QCOMPARE(parti::tilSpiltekst(p), parti::tilSpiltekst(uroert));

    // The unterminated comment is found by the reader, with the line where it opens (26 counted
    // from the top of the text), and the import is then refused.
    QVERIFY(spil[3].fejl.contains(u"kommentaren på linje 26 slutter ikke"));
    QVERIFY(!parti::fraPgn(spil[3], p, &fejl));
}

// afkod must give the same text from UTF-8, from Latin-1 and from UTF-8 behind a byte-order mark.
void TstPgn::pgnAfkodning()
{
    const QString navn = QStringLiteral("Ærø Østergård");
    QCOMPARE(pgn::afkod(navn.toUtf8()), navn);
    QCOMPARE(pgn::afkod(navn.toLatin1()), navn);
    QCOMPARE(pgn::afkod("\xEF\xBB\xBF" + navn.toUtf8()), navn);
}

void TstPgn::pgnStabilVedGenindlaesning_data()
{
    QTest::addColumn<QString>("pgn");
    QTest::addColumn<QString>("spiltekst");
    // Cases a fuzzer found: what is taken in must come back the same when
    // the program's own export is taken in again.
    QTest::newRow("resultat kun i mærket")
        << "[Result \"0-1\"]\n\n1. e4 d5 2. e5 f5\n[Event \"næste\"]\n1. d4 *\n"
        << "1. e2-e4, d7-d5 2. e4-e5, f7-f5 3. Opgivet";
    // "%" ends a comment in the game text, so it is stored as "pct."; a leading "Opgivet:" moves
    // the comment to the resignation.
    QTest::newRow("resultatets kommentar med %")
        << "1. e4 d5 {Opgivet:%Hvid har set nok} 0-1\n"
        << "1. e2-e4, d7-d5 2. Opgivet|%H2%pct.Hvid har set nok%";
    QTest::newRow("resultatets navn først i to kommentarer")
        << "1. e4 d5 {Opgivet: a} {b} 0-1\n"
        << "1. e2-e4, d7-d5 2. Opgivet|%H2%a|b%";
    QTest::newRow("kommentar kun af %") << "{%} 1. e4 *\n" << "1. e2-e4|%S0%pct.%";
    // In this column "|" separates lines of the game text; a "}" inside a semicolon comment comes
    // back as ")", and the CR ends the comment.
    QTest::newRow("semikolonkommentar med } og CR")
        << "1. d4 d5 2. c4 ; a}b\r dxc4 *\n"
        << "1. d2-d4, d7-d5 2. c2-c4, d5xc4|%H2%a)b%";
    QTest::newRow("to kommentarer, den anden som et mærke")
        << "{Fra} {[White \"x\"]} 1. e4 *\n"
        << "1. e2-e4|%S0%Fra| [White \"x\"]%";
    QTest::newRow("kommentarlinje med [ som ikke er et mærke")
        << "1. e4 {a\n[ikke et mærke} *\n"
        << "1. e2-e4|%H1%a|[ikke et mærke%";
}

// The game text must match the row, and a second pass through the program's own PGN export must
// give the same game text. value(0) gives an empty game if the text held none.
void TstPgn::pgnStabilVedGenindlaesning()
{
    QFETCH(QString, pgn);
    QFETCH(QString, spiltekst);
    TParti p;
    TTraekfejl fejl;
    QVERIFY2(parti::fraPgn(pgn::laes(pgn).value(0), p, &fejl), qPrintable(fejl.tekst()));
    QCOMPARE(parti::tilSpiltekst(p).join(u'|'), spiltekst);
    QString ud;
    QVERIFY(parti::tilPgn(p, ud));
    TParti igen;
    QVERIFY(parti::fraPgn(pgn::laes(ud).value(0), igen));
    QCOMPARE(parti::tilSpiltekst(igen), parti::tilSpiltekst(p));
}

// The tag-like line comes back with a space in front of "[", which keeps the reader from taking it
// as a tag; exporting the imported game must then give the same PGN text.
void TstPgn::maerkelinjeIKommentar()
{
    // A comment typed in the program may hold a line that looks like a tag;
    // written as PGN it must stay in its game.
    TParti p = partiFraTekst({"1. e2-e4, e7-e5", "%H1%Noten:", "[Event \"Klub\"] var her%"});
    QString ud;
    QVERIFY(parti::tilPgn(p, ud));
    const QList<pgn::TPgnParti> spil = pgn::laes(ud);
    QCOMPARE(spil.size(), 1);
    QCOMPARE(spil[0].traek.size(), 2);
    TParti igen;
    QVERIFY(parti::fraPgn(spil[0], igen));
    QCOMPARE(igen.moveHvid[1].kommentar, QStringLiteral("Noten:\n [Event \"Klub\"] var her"));
    QString ud2;
    QVERIFY(parti::tilPgn(igen, ud2));
    QCOMPARE(ud2, ud);
}

void TstPgn::spiltekstPgnSpiltekst()
{
    TParti p = partiFraTekst(rigtParti);
    p.data = {"1985", "Ærø", "NN", "Skandinavisk", 3};
    TTraekfejl fejl;
    QVERIFY2(parti::kontroller(p, &fejl), qPrintable(fejl.tekst()));
    QString tekst;
    QVERIFY(parti::tilPgn(p, tekst));
    QVERIFY(tekst.startsWith(u"[Event \"?\"]\n[Site \"?\"]\n[Date \"1985.??.??\"]\n[Round \"?\"]\n"
                             u"[White \"Ærø\"]\n[Black \"?\"]\n[Result \"0-1\"]\n[Opening \"Skandinavisk\"]\n\n"));
    // Where the lines break does not matter here; their length is checked below.
    const QString flad = QString(tekst).replace(u'\n', u' ');
    QVERIFY2(flad.contains(u"{Fra klubaftenen} 1. e4 d5 2. e5! f5 3. exf6 {En passant over to linjer} 3... Nxf6"),
             qPrintable(tekst));
    QVERIFY2(flad.contains(u"5. c4 dxc3 6. Be2? cxb2 7. O-O bxa1=Q!? {Bonden bliver dronning}"), qPrintable(tekst));
    QVERIFY2(flad.endsWith(u"11. Qxa1 O-O-O {Opgivet: Hvid har set nok} 0-1  "), qPrintable(tekst));
    // Every written line must stay shorter than 80 characters.
    for (const QString& l : tekst.split(u'\n'))
        QVERIFY2(l.size() < 80, qPrintable(l));

    const QList<pgn::TPgnParti> spil = pgn::laes(tekst);
    QCOMPARE(spil.size(), 1);
    TParti igen;
    QVERIFY2(parti::fraPgn(spil[0], igen, &fejl), qPrintable(fejl.tekst()));
    // Importing the export must give back the original game text line for line, the comment over
    // two lines included.
    QCOMPARE(parti::tilSpiltekst(igen), rigtParti);
    // NN does not come back, and the last field reads 1 instead of the 3 set before the export.
    QCOMPARE(igen.data, (spilfilnavn::TPartidata{"1985", "Ærø", "", "Skandinavisk", 1}));
}

// Round trips start from game text; each PGN written from an imported game must equal the first
// export, and the game text must equal the input.
void TstPgn::pgnEksportImportEns()
{
    // Exported, imported and exported again: the same text, for games that
    // end in mate, in a draw, and with nothing recorded.
    const QList<QStringList> partier = {
        rigtParti,
        {"1. f2-f3, e7-e5 2. g2-g4, Dd8-h4++"},
        {"1. d2-d4, d7-d5 2. c2-c4, Remis"},
        {"1. e2-e4"},
    };
    for (const QStringList& linjer : partier) {
        const TParti p = partiFraTekst(linjer);
        QString foerst;
        QVERIFY(parti::tilPgn(p, foerst));
        TParti importeret;
        TTraekfejl fejl;
        QVERIFY2(parti::fraPgn(pgn::laes(foerst).value(0), importeret, &fejl), qPrintable(fejl.tekst()));
        QString igen;
        QVERIFY(parti::tilPgn(importeret, igen));
        QCOMPARE(igen, foerst);
        QCOMPARE(parti::tilSpiltekst(importeret), linjer);
    }
    QString mat;
    QVERIFY(parti::tilPgn(partiFraTekst({"1. f2-f3, e7-e5 2. g2-g4, Dd8-h4++"}), mat));
    QVERIFY2(mat.contains(u"[Result \"0-1\"]") && mat.contains(u"2. g4 Qh4# 0-1"), qPrintable(mat));
}

// A game from a set-up position with Black to move at move 57. The game text starts at 1 with an
// empty White slot ("1. , a2-a1D+"), while the export writes the FEN and the original numbering
// back.
void TstPgn::pgnFraOpstilling()
{
    const QString tekst = QStringLiteral("[Event \"Studie\"]\n[SetUp \"1\"]\n[FEN \"7k/8/8/8/8/8/p7/4K3 b - - 0 57\"]\n"
                                         "[Result \"*\"]\n\n57... a1=Q+ 58. Ke2 Qb2+ *\n");
    TParti p;
    TTraekfejl fejl;
    QVERIFY2(parti::fraPgn(pgn::laes(tekst).value(0), p, &fejl), qPrintable(fejl.tekst()));
    QVERIFY(p.fraOpstilling);
    QCOMPARE(parti::tilSpiltekst(p).first(), QStringLiteral("1. , a2-a1D+ 2. Ke1-e2, Da1-b2+"));
    QVERIFY(parti::kontroller(p));
    QString ud;
    QVERIFY(parti::tilPgn(p, ud));
    // The game text counts from 1; the position keeps its own move number.
    QVERIFY2(ud.contains(u"[SetUp \"1\"]\n[FEN \"7k/8/8/8/8/8/p7/4K3 b - - 0 57\"]"), qPrintable(ud));
    QVERIFY2(ud.contains(u"57... a1=Q+ 58. Ke2 Qb2+ *"), qPrintable(ud));

    // A FEN with no white king is refused before any move is read, and the error starts with the
    // FEN reader's message.
    const QString fejlFen = QStringLiteral("[FEN \"7k/8/8/8/8/8/p7/8 b - - 0 1\"]\n\n1... a1=Q *\n");
    QVERIFY(!parti::fraPgn(pgn::laes(fejlFen).value(0), p, &fejl));
    QVERIFY2(fejl.tekst().startsWith(u"FEN kan ikke bruges: Der skal være netop én"), qPrintable(fejl.tekst()));
}

// Four move lists that must each be refused with a given message, leaving the game untouched: a
// move after mate, another move after mate, a knight move from a square with no knight, and an
// unreadable move.
void TstPgn::importFejlRoererIkkeParti()
{
    TParti p = partiFraTekst(rigtParti);
    const QStringList foer = parti::tilSpiltekst(p);
    const QStringList daarlige = {
        "1. f3 e5 2. g4 Qh4# 3. Kf2 0-1",
        "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# Ke7 1-0",
        "1. e4 e5 2. Nf3 Nc6 3. Nd4d5 *",
        "1. e4 e5 2. N3 *",
    };
    const QStringList forventet = {"træk 3: træk efter mat: Kf2", "træk 4: træk efter mat: Ke7",
                                   "træk 3: ulovligt træk Nd4d5", "træk 2: trækket kan ikke læses N3"};
    for (int i = 0; i < daarlige.size(); ++i) {
        TTraekfejl fejl;
        QVERIFY(!parti::fraPgn(pgn::laes(daarlige[i]).value(0), p, &fejl));
        QCOMPARE(fejl.tekst(), forventet[i]);
        QCOMPARE(parti::tilSpiltekst(p), foer);
    }
}

// The columns are the game text, whether kontroller accepts it, the error text, and the two counts
// it reports. From the rows, the first count is the half-moves accepted before an error or the end
// (4 for two full moves, 2 when White's second move fails) and the second is the half-moves after
// a resignation (1 for 2. d2-d4).
void TstPgn::kontrol_data()
{
    QTest::addColumn<QStringList>("tekst");
    QTest::addColumn<bool>("lovligt");
    QTest::addColumn<QString>("besked");
    QTest::addColumn<int>("antal");
    QTest::addColumn<int>("efter");
    QTest::newRow("lovligt") << QStringList{"1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6"} << true << "" << 4 << 0;
    QTest::newRow("bonden kan ikke det") << QStringList{"1. e2-e5"} << false << "træk 1: ulovligt træk e2-e5" << 0
                                         << 0;
    QTest::newRow("springeren kan ikke det")
        << QStringList{"1. e2-e4, e7-e5 2. Sg1xe5"} << false << "træk 2: ulovligt træk Sg1xe5" << 2 << 0;
    QTest::newRow("forkert brik nævnt") << QStringList{"1. Lg1-f3"} << false << "træk 1: ulovligt træk Lg1-f3" << 0
                                        << 0;
    // A game may open with an empty White slot only from a set-up position; from the start
    // position it is refused.
    QTest::newRow("sort først uden opstilling")
        << QStringList{"1. , e7-e5"} << false << "træk 1: spillet begynder med sorts træk, men hvid er i trækket" << 0
        << 0;
    // A move after the resignation does not make the game illegal; it only shows up in the second
    // count.
    QTest::newRow("træk efter opgivet")
        << QStringList{"1. e2-e4, Opgivet 2. d2-d4"} << true << "" << 1 << 1;
    QTest::newRow("fejl efter kommentar")
        << QStringList{"1. e2-e4, e7-e5 2. Ke1-e3", "%H1%God start%"} << false << "træk 2: ulovligt træk Ke1-e3" << 2
        << 0;
}

void TstPgn::kontrol()
{
    QFETCH(QStringList, tekst);
    QFETCH(bool, lovligt);
    QFETCH(QString, besked);
    QFETCH(int, antal);
    QFETCH(int, efter);
    const TParti p = partiFraTekst(tekst);
    TTraekfejl fejl;
    // Both counts start at -1, so the comparisons show that kontroller wrote them even when it
    // refuses the game.
    int n = -1, e = -1;
    QCOMPARE(parti::kontroller(p, &fejl, &n, &e), lovligt);
    if (!lovligt)
        QCOMPARE(fejl.tekst(), besked);
    QCOMPARE(n, antal);
    QCOMPARE(e, efter);

    TParti q;
    TTraekfejl laesefejl;
    // A move that cannot be read is refused already by fraSpiltekst, before any rule is checked.
    QVERIFY(!parti::fraSpiltekst({"1. e2-ex"}, q, &laesefejl));
    QVERIFY(laesefejl.tekst().contains(u"kan ikke læses"));
}

// A trailing "." is dropped, "_", "/", "\" and ":" become "-", and outer spaces are trimmed.
void TstPgn::filnavnsfelter()
{
    QCOMPARE(parti::filnavnsfelt("Carlsen, M."), QStringLiteral("Carlsen, M"));
    QCOMPARE(parti::filnavnsfelt("Jensen_Per"), QStringLiteral("Jensen-Per"));
    QCOMPARE(parti::filnavnsfelt("a/b\\c:d"), QStringLiteral("a-b-c-d"));
    QCOMPARE(parti::filnavnsfelt("  Ærø  "), QStringLiteral("Ærø"));
}

RUNDBORDET_KERNETEST_MAIN(TstPgn)
#include "tst_pgn.moc"
