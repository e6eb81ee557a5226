// PGN and FEN as websites and other programs write them: the forms real
// collections hold must be taken in, repaired where the repair is certain
// and said in the game's report, and refused only for a move the program
// cannot keep.
#include "kernehjaelp.h"

#include "board/fen.h"
#include "board/pgn.h"
#include "main/parti.h"

namespace {

// One line per game read: its game text with "|" between the lines and the
// report's notes after "; ", or "! " and the reason it was refused.
QStringList udfald(const QByteArray& fil)
{
    QStringList ud;
    // The file bytes are decoded before the games are split, so a byte-order mark and Latin-1 text
    // are handled once for the whole file. Each game is judged on its own, so one refused game
    // does not stop the ones after it.
    for (const pgn::TPgnParti& g : pgn::laes(pgn::afkod(fil))) {
        TParti p;
        TTraekfejl fejl;
        QStringList advarsler;
        // The error is read only when fraPgn returns false. The warnings list gathers the repairs
        // and skipped parts, such as a struck castling right or a comment before the tags.
        if (!parti::fraPgn(g, p, &fejl, &advarsler)) {
            // A refused game gives a line such as "! træk 2: nultræk --", so the expected rows
            // show the move number and the token that stopped it.
            ud << QStringLiteral("! ") + fejl.tekst();
            continue;
        }
        // The kept tags have their own tests; here the moves and comments count.
        p.maerker.clear();
        // The game text comes as a list of lines. The rows show the move line first, then one line
        // per commented move, such as "%H1%...%" after white's first move, "%S1%...%" after
        // black's, and "%S0%" before the first move.
        QString linje = parti::tilSpiltekst(p).join(u'|');
        // Notes are added in the order the reader gave them, so a row with two notes fixes that
        // order too.
        for (const QString& a : advarsler)
            linje += QStringLiteral("; ") + a;
        ud << linje;
    }
    return ud;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with "_data" supplies the rows its
// namesake fetches with QFETCH.
class TstPgnFormer : public QObject
{
    Q_OBJECT
private slots:
    void fenFraEksport_data();
    void fenFraEksport();
    void tagvaerdier_data();
    void tagvaerdier();
    void partier_data();
    void partier();
};

// Each row gives a FEN as exporters write it, the FEN that is written back, and the single note
// expected. For example, "R3K3 w KQ - 0 0" has a rook only on a1, so K is struck and Q stays, and
// move number 0 becomes 1.
void TstPgnFormer::fenFraEksport_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("skrevet");
    QTest::addColumn<QString>("rettelse");  // what the reader says it repaired

    // A move number of 0 is set to 1 with no note, so rettelse is empty and the check at the end
    // of the test expects the strict read to succeed.
    QTest::newRow("træknummer 0, hvid") << "4k3/8/8/8/8/8/8/4K3 w - - 0 0" << "4k3/8/8/8/8/8/8/4K3 w - - 0 1" << "";
    QTest::newRow("træknummer 0, sort") << "4k3/8/8/8/8/8/8/4K3 b - - 1 0" << "4k3/8/8/8/8/8/8/4K3 b - - 1 1" << "";
    QTest::newRow("sorts ret uden tårn")
        << "4k3/8/8/8/8/8/8/R3K3 w Qq - 0 1" << "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"
        << "rokaderetten \"q\" i FEN passer ikke til stillingen og er strøget";
    // Both rights fail here: K lacks a rook on h1, and q lacks a black king on e8. The note then
    // names both rights in its plural form.
    QTest::newRow("konge og tårn væk")
        << "r4k2/8/8/8/8/8/8/R5K1 w Kq - 0 1" << "r4k2/8/8/8/8/8/8/R5K1 w - - 0 1"
        << "rokaderettighederne \"Kq\" i FEN passer ikke til stillingen og er strøget";
    QTest::newRow("tårnet står på den anden fløj")
        << "4k3/8/8/8/8/8/8/R3K3 w KQ - 0 0" << "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"
        << "rokaderetten \"K\" i FEN passer ikke til stillingen og er strøget";
    // When every right fits the pieces, nothing is changed and no note is given.
    QTest::newRow("mulige rettigheder bliver") << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"
                                               << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1" << "";
}

void TstPgnFormer::fenFraEksport()
{
    QFETCH(QString, fen);
    QFETCH(QString, skrevet);
    QFETCH(QString, rettelse);
    fen::TFen f;
    QString fejl;
    QStringList rettelser;
    QVERIFY2(fen::laes(fen, f, &fejl, &rettelser), qPrintable(fejl));
    QCOMPARE(fen::skriv(f), skrevet);
    // Joining with newlines turns an empty list into "", which matches the rows that expect no
    // repair.
    QCOMPARE(rettelser.join(u'\n'), rettelse);

    // Without a report to put it in, a right that cannot be is refused, as
    // a FEN typed by hand is: nothing is changed unseen.
    fen::TFen uden;
    QCOMPARE(fen::laes(fen, uden, &fejl), rettelse.isEmpty());
}

void TstPgnFormer::tagvaerdier_data()
{
    QTest::addColumn<QString>("linje");
    QTest::addColumn<QString>("white");  // null: the tags cannot be read
    QTest::addColumn<QString>("black");

    // The doubled quotes of some exporters are read as quotes that belong to the value, so the
    // value keeps one quote at each end.
    QTest::newRow("dobbelte anførselstegn") << "[White \"\"Socrates Expert\"\"]" << "\"Socrates Expert\"" << "";
    QTest::newRow("anførselstegn inde i værdien")
        << "[White \"Mester \"Skak\" Jensen\"]" << "Mester \"Skak\" Jensen" << "";
    QTest::newRow("dobbelte, to mærker på en linje")
        << "[White \"\"A\"\"] [Black \"\"B\"\"]" << "\"A\"" << "\"B\"";
    QTest::newRow("rigtige escapes") << "[White \"a \\\"b\\\" \\\\ c\"]" << "a \"b\" \\ c" << "";
    QTest::newRow("to mærker på en linje") << "[White \"A\"] [Black \"B\"]" << "A" << "B";
    QTest::newRow("tom værdi") << "[White \"\"]" << "" << "";
    // The line ends before the closing quote and bracket. A null QString in the column marks a row
    // that must give a read error, which is kept apart from the empty value in the "tom værdi"
    // row.
    QTest::newRow("intet slut på linjen") << "[White \"\"Socrates Expert\"\n" << QString() << "";
}

void TstPgnFormer::tagvaerdier()
{
    QFETCH(QString, linje);
    QFETCH(QString, white);
    QFETCH(QString, black);
    // A Result tag and a single move are added, so every row makes exactly one game.
    const QList<pgn::TPgnParti> spil = pgn::laes(linje + QStringLiteral("\n[Result \"*\"]\n\n1. e4 *\n"));
    QCOMPARE(spil.size(), 1);
    if (white.isNull()) {
        QVERIFY(!spil[0].fejl.isEmpty());
        return;
    }
    QVERIFY2(spil[0].fejl.isEmpty(), qPrintable(spil[0].fejl));
    QCOMPARE(spil[0].tag("White"), white);
    QCOMPARE(spil[0].tag("Black"), black);

    // Written back with PGN's escapes, the value reads the same.
    const QString skrevet = QStringLiteral("[White \"%1\"]\n\n1. e4 *\n").arg(pgn::tagVaerdi(white));
    QCOMPARE(pgn::laes(skrevet).value(0).tag("White"), white);

    // The name the program keeps has no quotes of its own around it.
    TParti p;
    QVERIFY(parti::fraPgn(spil[0], p));
    // The checks cover the name the game holds, not the raw tag value. For example, the tag value
    // "Socrates Expert", with its quotes, must not become a name that starts with a quote.
    QVERIFY2(!p.data.hvid.startsWith(u'"') && !p.data.hvid.startsWith(u'-'), qPrintable(p.data.hvid));
}

// Each row is a whole file as raw bytes, with one expected line per game from udfald. A row with
// an empty list expects no game.
void TstPgnFormer::partier_data()
{
    QTest::addColumn<QByteArray>("fil");
    QTest::addColumn<QStringList>("spil");

    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF[Event \"x\"]\n[Result \"*\"]\n\n1. e4 e5 *\n") << QStringList{"1. e2-e4, e7-e5"};
    // The comment's CR LF splits it into the two game-text lines "god" and "linje". A CR LF blank
    // line still separates the games.
    QTest::newRow("CR LF")
        << QByteArray("[Event \"x\"]\r\n[Result \"*\"]\r\n\r\n1. e4 e5 {god\r\nlinje}\r\n2. Nf3 *\r\n"
                      "\r\n[Event \"y\"]\r\n\r\n1. d4 *\r\n")
        << QStringList{"1. e2-e4, e7-e5 2. Sg1-f3|%S1%god|linje%", "1. d2-d4"};
    QTest::newRow("Latin-1") << QByteArray("[White \"S\xF8rensen\"]\n\n1. e4 {K\xF8" "benhavn \xE6\xF8\xE5} *\n")
                             << QStringList{"1. e2-e4|%H1%København æøå%"};
    QTest::newRow("rokade med nul og med O")
        << QByteArray("1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. 0-0 O-O 5. d4 *\n")
        << QStringList{"1. e2-e4, e7-e5 2. Sg1-f3, Sg8-f6 3. Lf1-c4, Lf8-c5 4. 0-0, 0-0 5. d2-d4"};
    // "e.p." may stand apart or be joined to the move, and both forms give "ep".
    QTest::newRow("e.p. skrevet på begge måder")
        << QByteArray("1. e4 Nf6 2. e5 d5 3. exd6 e.p. Nc6 4. d4 Nb8 5. d5 e5 6. dxe6e.p. *\n")
        << QStringList{"1. e2-e4, Sg8-f6 2. e4-e5, d7-d5 3. e5xd6 ep, Sb8-c6 4. d2-d4, Sc6-b8 5. d4-d5, e7-e5 "
                       "6. d5xe6 ep"};
    // $1, $2 and $5 become !, ? and !? on the move. $14 and $146 have no such sign and are kept as
    // NAG lines in the move's comment.
    QTest::newRow("NAG") << QByteArray("1. e4 $1 e5 $2 2. Nf3 $14 Nc6 $146 3. Bb5 $5 *\n")
                         << QStringList{"1. e2-e4!, e7-e5? 2. Sg1-f3, Sb8-c6 3. Lf1-b5!?|%H2%[NAG \"$14\"]%|"
                                        "%S2%[NAG \"$146\"]%"};
    // A side line, with the lines nested in it, becomes one Variant line on the move it replaces.
    // Black's alternative sits under black's first move.
    QTest::newRow("varianter i varianter")
        << QByteArray("1. e4 (1. d4 d5 (1... Nf6 2. c4 (2. Nf3 g6 (2... e6))) 2. c4) e5 (1... c5) *\n")
        << QStringList{"1. e2-e4, e7-e5|%H1%[Variant \"1. d2-d4, d7-d5 (1. ..., Sg8-f6 2. c2-c4 (2. Sg1-f3, g7-g6 "
                       "(2. ..., e7-e6))) 2. c2-c4\"]%|%S1%[Variant \"1. ..., c7-c5\"]%"};
    // A lone carriage return inside a tag's value is a blank, as PGN writes
    // the value back.
    QTest::newRow("linjeskift i et mærke") << QByteArray("[White \"Anna\rBerg\"]\n\n1. e4 *\n")
                                           << QStringList{"1. e2-e4"};
    // A comment is text, even when it reads like a side line's head.
    QTest::newRow("kommentar som et varianthoved")
        << QByteArray("1. e4 {[Variant \"1. d2-d4\"]} e5 {[NAG \"$14\"]} *\n")
        << QStringList{"1. e2-e4, e7-e5|%H1% [Variant \"1. d2-d4\"]%|%S1% [NAG \"$14\"]%"};
    // With no Result tag, the closing token still ends the game. 0-1 after black's second move is
    // written as "3. Opgivet".
    QTest::newRow("uden Result-mærke")
        << QByteArray("[Event \"x\"]\n[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5 2. Qh5 Nc6 0-1\n")
        << QStringList{"1. e2-e4, e7-e5 2. Dd1-h5, Sb8-c6 3. Opgivet"};
    // A tag line right after the moves starts a new game. A game with no result token, like "1. d4
    // d5", is still read.
    QTest::newRow("ingen tom linje mellem spil")
        << QByteArray("[Event \"a\"]\n1. e4 1-0\n[Event \"b\"]\n1. d4 d5\n[Event \"c\"]\n1. c4 *\n")
        << QStringList{"1. e2-e4, Opgivet", "1. d2-d4, d7-d5", "1. c2-c4"};
    // A null move refuses only its own game, and the next game is read as usual.
    QTest::newRow("nultræk") << QByteArray("[Event \"a\"]\n\n1. e4 e5 2. Nf3 -- 3. d4 *\n[Event \"b\"]\n\n1. e4 Z0 *\n"
                                           "[Event \"c\"]\n\n1. d4 *\n")
                             << QStringList{"! træk 2: nultræk --", "! træk 1: nultræk Z0", "1. d2-d4"};
    // The rows show clk, eval, cal and csl read as Ur, Eval, Pile and Felter, with Ur listed
    // before Eval and Pile before Felter whatever order they were written in. Other commands are
    // kept in a PGN line with % written as \x25, and an empty line parts them from the text. Two
    // comments on one move are merged.
    QTest::newRow("kommandoer i kommentarer")
        << QByteArray("1. e4 { [%clk 0:02:59] } e5 { [%eval 0.31] [%clk 0:02:58] god } 2. Nf3 {[%csl Gd4][%cal "
                      "Gd2d4,Re7e5]} {[%emt 0:00:03]} Nc6 {[%evp 0,12,15]\n[%mdl 8192] [%nyt x]} *\n")
        << QStringList{"1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6|%H1%[Ur \"0:02:59\"]%|%S1%[Ur \"0:02:58\"]|"
                       "[Eval \"0.31\"]||god%|%H2%[Pile \"Gd2d4,Re7e5\"]|[Felter \"Gd4\"]|[PGN \"[\\x25emt "
                       "0:00:03]\"]%|%S2%[PGN \"[\\x25evp 0,12,15] [\\x25mdl 8192] [\\x25nyt x]\"]%"};
    // "#-3,18" is kept as it stands, and 1.005 is shown as 1.01. A second eval and the cal after
    // the first one go into the PGN line, as does an eval that is not a number.
    QTest::newRow("vurderinger, pile og felter")
        << QByteArray("1. e4 {[%eval #-3,18]} e5 {[%eval 1.005] [%eval 2] [%cal Gd1h5] [%cal Ra1a8,Xb1b2]} "
                      "2. Nf3 {[%csl Rd4,Ge5] [%eval x]} *\n")
        << QStringList{"1. e2-e4, e7-e5 2. Sg1-f3|%H1%[Eval \"#-3,18\"]%|%S1%[Eval \"1.01\"]|[Pile \"Gd1h5\"]|"
                       "[PGN \"[\\x25eval 2] [\\x25cal Ra1a8,Xb1b2]\"]%|%H2%[Felter \"Rd4,Ge5\"]|"
                       "[PGN \"[\\x25eval x]\"]%"};
    // The inner clk is read as 0:00:01, and "[%x]" is kept. The text around the command keeps both
    // of its spaces, giving "a  b".
    QTest::newRow("kommando der deler en anden")
        << QByteArray("1. e4 {a [[%clk 1]%x] b} *\n")
        << QStringList{"1. e2-e4|%H1%[Ur \"0:00:01\"]|[PGN \"[\\x25x]\"]||a  b%"};
    // A clock with letters is not read and stays PGN text. Hundredths are kept as written, and a
    // second clk on the same move stays PGN text.
    QTest::newRow("ur der ikke kan læses")
        << QByteArray("1. e4 {[%clk 1:xx:00] her} e5 {[%clk 0:01:00.25] [%clk 0:00:59]} *\n")
        << QStringList{"1. e2-e4, e7-e5|%H1%[PGN \"[\\x25clk 1:xx:00]\"]||her%|"
                       "%S1%[Ur \"0:01:00.25\"]|[PGN \"[\\x25clk 0:00:59]\"]%"};
    // Text before the first tags is dropped with a note, while a comment before the first move is
    // kept as %S0%.
    QTest::newRow("kommentar før første spils mærker")
        << QByteArray("{Hentet fra nettet}\n[Event \"a\"]\n\n{Start} 1. e4 *\n")
        << QStringList{"1. e2-e4|%S0%Start%; kommentaren før spillets mærker er sprunget over"};
    // The brace comment and the ";" rest-of-line comment between the games give one note to the
    // following game. The comment after the last game gives that game a second note.
    QTest::newRow("kommentarer mellem spil og til sidst")
        << QByteArray("[Event \"a\"]\n\n1. e4 *\n\n{mellem} ; også\n[Event \"b\"]\n\n1. d4 *\n{slut}\n")
        << QStringList{"1. e2-e4", "1. d2-d4; kommentaren før spillets mærker er sprunget over; "
                                   "kommentaren efter spillet er sprunget over"};
    // A comment of blanks only is dropped without a note.
    QTest::newRow("tom kommentar før mærkerne") << QByteArray("{ }\n[Event \"a\"]\n\n1. e4 *\n")
                                                << QStringList{"1. e2-e4"};
    QTest::newRow("kun en kommentar") << QByteArray("{Intet spil her}\n") << QStringList{};
    // Black is to move with move number 0, so "0... Kf7" is read before move 1. The repaired FEN
    // is kept in the %S0% line, and the kept Q right lets white play O-O-O.
    QTest::newRow("FEN med træknummer 0 og umulig rokaderet")
        << QByteArray("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K3 b Qq - 1 0\"]\n\n0... Kf7 1. O-O-O *\n")
        << QStringList{"1. , Ke8-f7 2. 0-0-0|%S0%[FEN \"4k3/8/8/8/8/8/8/R3K3 b Q - 1 1\"]%; rokaderetten \"q\" i FEN "
                       "passer ikke til stillingen og er strøget"};
    // The K right has no rook on h1 to go with it, so O-O is refused as illegal and the game is
    // not kept.
    QTest::newRow("FEN-rettighed der ikke kan bruges")
        << QByteArray("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K3 w Kk - 0 1\"]\n\n1. O-O *\n")
        << QStringList{"! træk 1: ulovligt træk O-O"};
    // The rows show evals with two decimals, "1..." numbering, a plain comment joined after the
    // commands, and a side line. "Qxf7#" becomes "Dh5xf7++".
    QTest::newRow("lichess")
        << QByteArray("[Event \"Rated Blitz game\"]\n[Site \"https://lichess.org/AbCdEfGh\"]\n[Date \"2023.01.02\"]\n"
                      "[White \"spiller1\"]\n[Black \"spiller2\"]\n[Result \"1-0\"]\n[UTCDate \"2023.01.02\"]\n"
                      "[UTCTime \"10:00:00\"]\n[WhiteElo \"1500\"]\n[BlackElo \"1510\"]\n[Variant \"Standard\"]\n"
                      "[TimeControl \"180+0\"]\n[ECO \"C20\"]\n[Opening \"King's Pawn Game\"]\n"
                      "[Termination \"Normal\"]\n\n"
                      "1. e4 { [%eval 0.2] [%clk 0:03:00] } 1... e5 { [%eval 0.3] [%clk 0:03:00] } 2. Qh5?! "
                      "{ [%eval -0.1] [%clk 0:02:58] } { Inaccuracy. Nf3 was best. } (2. Nf3 Nc6) 2... Nc6 "
                      "{ [%clk 0:02:57] } 3. Bc4 Nf6?? 4. Qxf7# 1-0\n\n\n")
        << QStringList{"1. e2-e4, e7-e5 2. Dd1-h5?!, Sb8-c6 3. Lf1-c4, Sg8-f6?? 4. Dh5xf7++|%H1%[Ur \"0:03:00\"]|"
                       "[Eval \"0.20\"]%|%S1%[Ur \"0:03:00\"]|[Eval \"0.30\"]%|%H2%[Variant \"2. Sg1-f3, Sb8-c6\"]|"
                       "[Ur \"0:02:58\"]|[Eval \"-0.10\"]||Inaccuracy. Nf3 was best.%|%S2%[Ur \"0:02:57\"]%"};
    QTest::newRow("chess.com")
        << QByteArray("[Event \"Live Chess\"]\n[Site \"Chess.com\"]\n[Date \"2024.03.05\"]\n[Round \"-\"]\n"
                      "[White \"a\"]\n[Black \"b\"]\n[Result \"1-0\"]\n[CurrentPosition \"r1bqkb1r/pppp1Qpp/2n2n2/"
                      "4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq -\"]\n[ECO \"C23\"]\n"
                      "[ECOUrl \"https://www.chess.com/openings/Bishops-Opening\"]\n[TimeControl \"600\"]\n"
                      "[Termination \"a won by checkmate\"]\n[Link \"https://www.chess.com/game/live/1\"]\n\n"
                      "1. e4 {[%clk 0:09:58.3]} 1... e5 {[%clk 0:09:57]} 2. Bc4 {[%clk 0:09:50]} 2... Nc6 "
                      "{[%clk 0:09:49]} 3. Qh5 {[%clk 0:09:40]} 3... Nf6 {[%clk 0:09:30]} 4. Qxf7# "
                      "{[%clk 0:09:35]} 1-0\n")
        << QStringList{"1. e2-e4, e7-e5 2. Lf1-c4, Sb8-c6 3. Dd1-h5, Sg8-f6 4. Dh5xf7++|%H1%[Ur \"0:09:58.3\"]%|"
                       "%S1%[Ur \"0:09:57\"]%|%H2%[Ur \"0:09:50\"]%|%S2%[Ur \"0:09:49\"]%|%H3%[Ur \"0:09:40\"]%|"
                       "%S3%[Ur \"0:09:30\"]%|%H4%[Ur \"0:09:35\"]%"};
    // This row has Latin-1 in the tags and comments, a Black value in doubled quotes, a comment
    // before the first move, and CR LF at the end. 1/2-1/2 after black's third move gives "4.
    // Remis".
    QTest::newRow("ChessBase")
        << QByteArray("[Event \"Klubturnering\"]\n[Site \"K\xF8" "benhavn\"]\n[Date \"2003.??.??\"]\n"
                      "[Round \"3.1\"]\n[White \"\xC6r\xF8, Ole\"]\n[Black \"\"Computer\"\"]\n[Result \"1/2-1/2\"]\n"
                      "[ECO \"D30\"]\n[Annotator \"Hansen\"]\n[PlyCount \"6\"]\n[EventDate \"2003.??.??\"]\n\n"
                      "{Indledning.} 1. d4 d5 2. c4 e6 $146 {[%evp 12,15,20] Ny id\xE9.} 3. Nf3 (3. Nc3 Nf6 (3... "
                      "c6) 4. Bg5) 3... Nf6 $10 1/2-1/2\r\n\r\n")
        << QStringList{"1. d2-d4, d7-d5 2. c2-c4, e7-e6 3. Sg1-f3, Sg8-f6 4. Remis|%S0%Indledning.%|%S2%[NAG "
                       "\"$146\"]|[PGN \"[\\x25evp 12,15,20]\"]||Ny idé.%|%H3%[Variant \"3. Sb1-c3, Sg8-f6 (3. ..., c7-c6) 4. Lc1-g5\"]%|"
                       "%S3%[NAG \"$10\"]%"};
    // The move numbers are joined to the moves, as in "1.e4", and the moves run over two lines.
    QTest::newRow("TWIC")
        << QByteArray("[Event \"Open\"]\n[Site \"Reykjavik ISL\"]\n[Date \"2023.04.12\"]\n[Round \"1.1\"]\n"
                      "[White \"Gu\xF0mundsson, J\xF3n\"]\n[Black \"M\xFCller, J\xF6rg\"]\n[Result \"0-1\"]\n"
                      "[WhiteTitle \"GM\"]\n[WhiteElo \"2500\"]\n[ECO \"B01\"]\n[EventDate \"2023.04.12\"]\n"
                      "[WhiteFideId \"1\"]\n[BlackFideId \"2\"]\n\n1.e4 d5 2.exd5 Qxd5 3.Nc3 Qa5 4.d4 Nf6 5.Nf3 c6\n"
                      "6.Bc4 Bf5 7.Bd2 e6 0-1\n\n")
        << QStringList{"1. e2-e4, d7-d5 2. e4xd5, Dd8xd5 3. Sb1-c3, Dd5-a5 4. d2-d4, Sg8-f6 5. Sg1-f3, c7-c6 "
                       "6. Lf1-c4, Lc8-f5 7. Lc1-d2, e7-e6 8. Opgivet"};
}

void TstPgnFormer::partier()
{
    QFETCH(QByteArray, fil);
    QFETCH(QStringList, spil);
    QCOMPARE(udfald(fil), spil);

    // What is taken in writes back as PGN that takes in to the same game.
    for (const pgn::TPgnParti& g : pgn::laes(pgn::afkod(fil))) {
        TParti p;
        if (!parti::fraPgn(g, p))
            continue;
        QString ud;
        QVERIFY(parti::tilPgn(p, ud));
        TParti igen;
        TTraekfejl fejl;
        QVERIFY2(parti::fraPgn(pgn::laes(ud).value(0), igen, &fejl), qPrintable(fejl.tekst()));
        QCOMPARE(parti::tilSpiltekst(igen), parti::tilSpiltekst(p));
        QCOMPARE(igen.data, p.data);
    }
}

RUNDBORDET_KERNETEST_MAIN(TstPgnFormer)
#include "tst_pgnformer.moc"
