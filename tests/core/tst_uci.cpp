// The text side of the engine protocol: what an engine writes, read back
// into numbers, moves and Danish; what the program writes to an engine; the
// strength levels; and the judgement of a game from its evaluations. No
// engine runs here (tst_motor runs one).
#include "kernehjaelp.h"
#include "stillinger.h"

#include "main/spil.h"
#include "motor/partitjek.h"
#include "motor/uci.h"

// These metatype declarations let TSynsvinkel and TScore serve as QTest column types.
Q_DECLARE_METATYPE(TSynsvinkel)
Q_DECLARE_METATYPE(uci::TScore)

namespace {

using uci::TScore;

// The standard start position. Rows compare against it, and forloebFraSpil only calls saetStart
// when a row's FEN differs from it.
const QString startFen = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");

// A position from a FEN with its move number, as a game set up from one
// counts on from it.
TStilling medNummer(const QString& tekst)
{
    // The FEN is read twice: fen::laes supplies the move number and half-move counter, fraFen
    // builds the position, and the counters are then copied in. qFatal stops the whole run,
    // because an unreadable FEN is an error in the test data itself.
    fen::TFen f;
    if (!fen::laes(tekst, f))
        qFatal("FEN i testen kan ikke læses");
    TStilling s = fraFen(tekst);
    s.moveCount = f.traeknummer;
    s.halvtraekFoer = f.halvtraek;
    return s;
}

// The text is split on spaces with empty parts skipped, so an empty string gives an empty list;
// any word laesTraek rejects stops the run.
QList<TTraek> traekAf(const QString& uciTraek)
{
    QList<TTraek> ud;
    for (const QString& t : uciTraek.split(u' ', Qt::SkipEmptyParts)) {
        TTraek traek;
        if (!uci::laesTraek(t, traek))
            qFatal("Træk i testen kan ikke læses");
        ud.append(traek);
    }
    return ud;
}

// What Debian's Stockfish 15.1 announces, as the settings a level is given
// from.
QList<uci::TValg> valgAf(const QStringList& linjer)
{
    // Each line is parsed with laesValg in order, and an unparsable line stops the run.
    QList<uci::TValg> ud;
    for (const QString& l : linjer) {
        uci::TValg v;
        if (!uci::laesValg(l, v))
            qFatal("Valglinje i testen kan ikke læses");
        ud.append(v);
    }
    return ud;
}

// Three options: a skill spin from 0 to 20, a check that limits strength, and a rating spin from
// 1350 to 2850. The styrke rows map levels onto these ranges.
const QStringList stockfishValg = {
    QStringLiteral("option name Skill Level type spin default 20 min 0 max 20"),
    QStringLiteral("option name UCI_LimitStrength type check default false"),
    QStringLiteral("option name UCI_Elo type spin default 1350 min 1350 max 2850"),
};

} // namespace

class TstUci : public QObject
{
    Q_OBJECT
private slots:
    void goMedUr();
    void partitjekResume();
    void laesInfo_data();
    void laesInfo();
    void laesInfoStorLinje();
    void laesBedsteTraek_data();
    void laesBedsteTraek();
    void laesValg_data();
    void laesValg();

    void traek_data();
    void traek();
    void traekIStilling_data();
    void traekIStilling();
    void danskLinje_data();
    void danskLinje();

    void scoreTekst_data();
    void scoreTekst();
    void hvidsAndel_data();
    void hvidsAndel();
    void hvidsAndelGlidende();

    void positionsKommando_data();
    void positionsKommando();
    void forloebFraSpil_data();
    void forloebFraSpil();
    void forloebFraSpiltekst_data();
    void forloebFraSpiltekst();
    void setoption_data();
    void setoption();

    void styrke_data();
    void styrke();

    void partitjek_data();
    void partitjek();
};

// ---------------------------------------------------------------------------

void TstUci::laesInfo_data()
{
    // In the columns, -1 means absent for depth, multipv and nodes, and a default TScore means no
    // score. In every row, erAnalyse is true exactly when both a score and a non-empty pv survive
    // the parse.
    QTest::addColumn<QString>("linje");
    QTest::addColumn<bool>("erInfo");
    QTest::addColumn<int>("dybde");
    QTest::addColumn<int>("multipv");
    QTest::addColumn<TScore>("score");
    QTest::addColumn<qint64>("knuder");
    QTest::addColumn<QStringList>("pv");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("aktueltTraek");
    QTest::addColumn<bool>("erAnalyse");

    const TScore ingen;
    // A centipawn score flagged as a lower bound, matching the "lowerbound" word that follows it
    // in the line.
    TScore nedre = TScore::cp(-35);
    nedre.nedreGraense = true;
    TScore oevre = TScore::matI(5);
    oevre.oevreGraense = true;

    QTest::newRow("fuld linje med nedre grænse")
        << "info depth 20 seldepth 28 multipv 2 score cp -35 lowerbound nodes 123 nps 456 time 789 hashfull 12 "
           "tbhits 0 pv e2e4 e7e5 g1f3"
        << true << 20 << 2 << nedre << qint64(123) << QStringList{"e2e4", "e7e5", "g1f3"} << "" << "" << true;
    // A negative mate count is kept as given, so "mate -3" reads as matI(-3).
    QTest::newRow("mat imod") << "info depth 9 score mate -3 pv e1e2" << true << 9 << -1 << TScore::matI(-3)
                              << qint64(-1) << QStringList{"e1e2"} << "" << "" << true;
    QTest::newRow("mat med øvre grænse") << "info depth 9 score mate 5 upperbound pv a1a8" << true << 9 << -1 << oevre
                                         << qint64(-1) << QStringList{"a1a8"} << "" << "" << true;
    // A mate count of zero is read as matSat(false), not matI(0). With no pv, the line is no
    // analysis.
    QTest::newRow("mat nul: den i trækket er sat mat")
        << "info depth 0 score mate 0" << true << 0 << -1 << TScore::matSat(false) << qint64(-1) << QStringList{} << ""
        << "" << false;
    // A currmove line carries depth and the move being searched but no score, so it is not an
    // analysis.
    QTest::newRow("currmove er ingen analyse")
        << "info depth 24 currmove g1f3 currmovenumber 3" << true << 24 << -1 << ingen << qint64(-1) << QStringList{}
        << "" << "g1f3" << false;
    QTest::newRow("score uden pv er ingen analyse")
        << "info depth 3 score cp 10 nodes 5" << true << 3 << -1 << TScore::cp(10) << qint64(5) << QStringList{} << ""
        << "" << false;
    // After "string", the rest of the line is taken verbatim as text.
    QTest::newRow("string er resten af linjen")
        << "info string NNUE evaluation using nn-ad9b42354671.nnue enabled" << true << -1 << -1 << ingen << qint64(-1)
        << QStringList{} << "NNUE evaluation using nn-ad9b42354671.nnue enabled" << "" << false;
    // Keywords after "string" become text: depth stays at the 2 read before it, and the later
    // score and pv are ignored.
    QTest::newRow("string med nøgleord i teksten")
        << "info depth 2 string depth 5 score cp 9 pv e2e4" << true << 2 << -1 << ingen << qint64(-1) << QStringList{}
        << "depth 5 score cp 9 pv e2e4" << "" << false;
    // Unknown words and their values are skipped one word at a time until a known keyword appears,
    // so the score and pv after them are still read.
    QTest::newRow("ukendte ord springes over")
        << "info depth 3 wdl 500 400 100 hastighed lynende score cp 12 pv e2e4" << true << 3 << -1 << TScore::cp(12)
        << qint64(-1) << QStringList{"e2e4"} << "" << "" << true;
    // The pv stops at the first word that is not a move. The later "g1f3" is dropped even though
    // it is a valid move.
    QTest::newRow("pv slutter ved et ord, der ikke er et træk")
        << "info score cp 1 pv e2e4 e7e5 xyz g1f3" << true << -1 << -1 << TScore::cp(1) << qint64(-1)
        << QStringList{"e2e4", "e7e5"} << "" << "" << true;
    // A keyword ends the pv, and the fields after it are still read.
    QTest::newRow("pv efterfulgt af nøgleord")
        << "info pv d2d4 d7d5 nodes 77 score cp 3" << true << -1 << -1 << TScore::cp(3) << qint64(77)
        << QStringList{"d2d4", "d7d5"} << "" << "" << true;
    QTest::newRow("forvandling i pv") << "info depth 1 score mate 1 pv e7e8q" << true << 1 << -1 << TScore::matI(1)
                                      << qint64(-1) << QStringList{"e7e8q"} << "" << "" << true;
    // Tabs separate words just as spaces do, and a trailing carriage return does not spoil the
    // last move.
    QTest::newRow("tabulatorer og vognretur") << "info\tdepth 4\tscore cp 7 pv e2e4\r" << true << 4 << -1
                                              << TScore::cp(7) << qint64(-1) << QStringList{"e2e4"} << "" << ""
                                              << true;
    // A keyword with no value leaves its field absent, and the next keyword is not taken as that
    // value.
    QTest::newRow("manglende værdier")
        << "info depth score cp pv" << true << -1 << -1 << ingen << qint64(-1) << QStringList{} << "" << "" << false;
    QTest::newRow("værdi der ikke er et tal") << "info depth abc nodes 12" << true << -1 << -1 << ingen << qint64(12)
                                              << QStringList{} << "" << "" << false;
    // Out-of-range values, a negative depth and multipv 0, are treated as absent, while the score
    // and pv on the same line are still read.
    QTest::newRow("negativ dybde og multipv 0") << "info depth -5 multipv 0 score cp 1 pv e2e4" << true << -1 << -1
                                                << TScore::cp(1) << qint64(-1) << QStringList{"e2e4"} << "" << ""
                                                << true;
    // A centipawn value too large for an integer drops the score but keeps the pv; with no score
    // the line is no analysis.
    QTest::newRow("score for stor til et tal")
        << "info score cp 99999999999999999999999 pv e2e4" << true << -1 << -1 << ingen << qint64(-1)
        << QStringList{"e2e4"} << "" << "" << false;
    // An extreme centipawn value is clamped to -100000 rather than refused.
    QTest::newRow("score klemmes") << "info score cp -2147483648 pv e2e4" << true << -1 << -1 << TScore::cp(-100000)
                                   << qint64(-1) << QStringList{"e2e4"} << "" << "" << true;
    QTest::newRow("kun info") << "info" << true << -1 << -1 << ingen << qint64(-1) << QStringList{} << "" << ""
                              << false;
    QTest::newRow("info med mellemrum foran") << "   info depth 1" << true << 1 << -1 << ingen << qint64(-1)
                                              << QStringList{} << "" << "" << false;
    // "info" must be a whole word, so "infox" is not an info line.
    QTest::newRow("infox er ikke info") << "infox depth 5" << false << -1 << -1 << ingen << qint64(-1)
                                        << QStringList{} << "" << "" << false;
    QTest::newRow("bestmove er ikke info") << "bestmove e2e4" << false << -1 << -1 << ingen << qint64(-1)
                                           << QStringList{} << "" << "" << false;
    QTest::newRow("tom linje") << "" << false << -1 << -1 << ingen << qint64(-1) << QStringList{} << "" << ""
                               << false;
    // Control bytes and a Latin-1 byte count as stray words. "\xff" is not a number, so depth
    // stays absent, and "mate" with nothing after it gives no score.
    QTest::newRow("binært affald") << QString::fromLatin1("info \x01\x02 depth \xff 3 score mate") << true << -1 << -1
                                   << ingen << qint64(-1) << QStringList{} << "" << "" << false;
}

void TstUci::laesInfo()
{
    QFETCH(QString, linje);
    QFETCH(bool, erInfo);
    QFETCH(int, dybde);
    QFETCH(int, multipv);
    QFETCH(TScore, score);
    QFETCH(qint64, knuder);
    QFETCH(QStringList, pv);
    QFETCH(QString, tekst);
    QFETCH(QString, aktueltTraek);
    QFETCH(bool, erAnalyse);

    uci::TInfo info;
    info.dybde = 99;  // a reader that keeps old values would show here
    // The return value only says whether the line is an info line; it stays true even when no
    // field could be read.
    QCOMPARE(uci::laesInfo(linje, info), erInfo);
    QCOMPARE(info.dybde, dybde);
    QCOMPARE(info.multipv, multipv);
    QCOMPARE(info.score.art, score.art);
    QCOMPARE(info.score.vaerdi, score.vaerdi);
    QCOMPARE(info.score.nedreGraense, score.nedreGraense);
    QCOMPARE(info.score.oevreGraense, score.oevreGraense);
    QCOMPARE(info.knuder, knuder);
    QCOMPARE(info.pv, pv);
    QCOMPARE(info.tekst, tekst);
    QCOMPARE(info.aktueltTraek, aktueltTraek);
    QCOMPARE(info.erAnalyse(), erAnalyse);
}

void TstUci::laesInfoStorLinje()
{
    // A variation longer than any engine sends is cut, not refused.
    QString lang = QStringLiteral("info depth 99 score cp 5 pv");
    // 1000 alternating knight moves make a pv far longer than maxPvTraek.
    for (int i = 0; i < 1000; ++i)
        lang += i % 2 ? QStringLiteral(" g8f6") : QStringLiteral(" g1f3");
    uci::TInfo info;
    QVERIFY(uci::laesInfo(lang, info));
    // The pv is cut at maxPvTraek moves while the line is still accepted and its depth read.
    QCOMPARE(info.pv.size(), uci::maxPvTraek);
    QCOMPARE(info.dybde, 99);

    // A line past the limit is no protocol at all.
    const QString forLang = QStringLiteral("info depth 1 ") + QString(uci::maxLinjelaengde, u'x');
    QVERIFY(!uci::laesInfo(forLang, info));
    // The refused line still clears the earlier depth of 99, so nothing from a previous line
    // survives.
    QCOMPARE(info.dybde, -1);
}

void TstUci::laesBedsteTraek_data()
{
    // "(none)", "0000" and a bare "bestmove" are all accepted as bestmove lines with an empty
    // move. A word that is not a move gives an empty move while the ponder move after it is still
    // read.
    QTest::addColumn<QString>("linje");
    QTest::addColumn<bool>("erBedste");
    QTest::addColumn<QString>("traek");
    QTest::addColumn<QString>("ponder");

    QTest::newRow("med ponder") << "bestmove e2e4 ponder e7e5" << true << "e2e4" << "e7e5";
    QTest::newRow("uden ponder") << "bestmove g1f3" << true << "g1f3" << "";
    QTest::newRow("forvandling") << "bestmove a7a8n" << true << "a7a8n" << "";
    QTest::newRow("intet træk") << "bestmove (none)" << true << "" << "";
    QTest::newRow("nultræk") << "bestmove 0000" << true << "" << "";
    QTest::newRow("alene") << "bestmove" << true << "" << "";
    QTest::newRow("ponder uden træk") << "bestmove e2e4 ponder" << true << "e2e4" << "";
    QTest::newRow("affald som træk") << "bestmove zz9 ponder e7e5" << true << "" << "e7e5";
    QTest::newRow("vognretur") << "bestmove e2e4\r" << true << "e2e4" << "";
    QTest::newRow("bestmovex") << "bestmovex e2e4" << false << "" << "";
    QTest::newRow("info") << "info pv e2e4" << false << "" << "";
}

void TstUci::laesBedsteTraek()
{
    QFETCH(QString, linje);
    QFETCH(bool, erBedste);
    QFETCH(QString, traek);
    QFETCH(QString, ponder);
    // t and p start empty, so the empty columns show which parts the reader left unset.
    QString t, p;
    QCOMPARE(uci::laesBedsteTraek(linje, t, &p), erBedste);
    QCOMPARE(t, traek);
    QCOMPARE(p, ponder);
}

void TstUci::laesValg_data()
{
    // The option name runs up to the word "type", so it may contain spaces. A min greater than max
    // drops both bounds (harGraenser false, 0 and 0), yet the line is still accepted. A line
    // missing its name or type is refused, but fields read before the refusal keep their values.
    QTest::addColumn<QString>("linje");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("harGraenser");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<QStringList>("muligheder");

    QTest::newRow("navn med mellemrum") << "option name Skill Level type spin default 20 min 0 max 20" << true
                                        << "Skill Level" << "spin" << "20" << true << qint64(0) << qint64(20)
                                        << QStringList{};
    QTest::newRow("stor hash") << "option name Hash type spin default 16 min 1 max 33554432" << true << "Hash"
                               << "spin" << "16" << true << qint64(1) << qint64(33554432) << QStringList{};
    // "default" followed by nothing gives an empty default, not a failure.
    QTest::newRow("tom standard") << "option name Debug Log File type string default " << true << "Debug Log File"
                                  << "string" << "" << false << qint64(0) << qint64(0) << QStringList{};
    QTest::newRow("knap") << "option name Clear Hash type button" << true << "Clear Hash" << "button" << ""
                          << false << qint64(0) << qint64(0) << QStringList{};
    // Each "var" adds one possibility, kept in the order given.
    QTest::newRow("combo") << "option name Style type combo default Normal var Solid var Normal var Risky" << true
                           << "Style" << "combo" << "Normal" << false << qint64(0) << qint64(0)
                           << QStringList{"Solid", "Normal", "Risky"};
    QTest::newRow("min over max") << "option name X type spin default 1 min 9 max 2" << true << "X" << "spin" << "1"
                                  << false << qint64(0) << qint64(0) << QStringList{};
    QTest::newRow("uden navn") << "option name type spin" << false << "" << "spin" << "" << false << qint64(0)
                               << qint64(0) << QStringList{};
    QTest::newRow("uden type") << "option name X" << false << "X" << "" << "" << false << qint64(0) << qint64(0)
                               << QStringList{};
    QTest::newRow("ikke en valglinje") << "id name Stockfish" << false << "" << "" << "" << false << qint64(0)
                                       << qint64(0) << QStringList{};
}

void TstUci::laesValg()
{
    QFETCH(QString, linje);
    QFETCH(bool, ok);
    QFETCH(QString, navn);
    QFETCH(QString, type);
    QFETCH(QString, standard);
    QFETCH(bool, harGraenser);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(QStringList, muligheder);
    uci::TValg v;
    QCOMPARE(uci::laesValg(linje, v), ok);
    QCOMPARE(v.navn, navn);
    QCOMPARE(v.type, type);
    QCOMPARE(v.standard, standard);
    QCOMPARE(v.harGraenser, harGraenser);
    QCOMPARE(v.min, min);
    QCOMPARE(v.max, max);
    QCOMPARE(v.muligheder, muligheder);
}

// ---------------------------------------------------------------------------

void TstUci::traek_data()
{
    // Coordinates are 1-based, with files a to h as 1 to 8 and ranks as written. The promotion
    // letter becomes the piece's Danish letter, and a space means no promotion. Lowercase UCI
    // letters are required, a king cannot be a promotion piece, and the null move "0000" is no
    // move here.
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("fraX");
    QTest::addColumn<int>("fraY");
    QTest::addColumn<int>("tilX");
    QTest::addColumn<int>("tilY");
    QTest::addColumn<QString>("forvandling");

    QTest::newRow("bondetræk") << "e2e4" << true << 5 << 2 << 5 << 4 << " ";
    QTest::newRow("hjørne til hjørne") << "a1h8" << true << 1 << 1 << 8 << 8 << " ";
    QTest::newRow("kort rokade er kongens træk") << "e1g1" << true << 5 << 1 << 7 << 1 << " ";
    QTest::newRow("sort lang rokade") << "e8c8" << true << 5 << 8 << 3 << 8 << " ";
    QTest::newRow("dronning") << "e7e8q" << true << 5 << 7 << 5 << 8 << "D";
    QTest::newRow("tårn") << "b2a1r" << true << 2 << 2 << 1 << 1 << "T";
    QTest::newRow("løber") << "c7c8b" << true << 3 << 7 << 3 << 8 << "L";
    QTest::newRow("springer") << "g2g1n" << true << 7 << 2 << 7 << 1 << "S";
    QTest::newRow("konge som forvandling") << "e7e8k" << false << 0 << 0 << 0 << 0 << " ";
    // The Danish queen letter is not accepted in UCI text; only the English letters are.
    QTest::newRow("dansk bogstav") << "e7e8d" << false << 0 << 0 << 0 << 0 << " ";
    QTest::newRow("række 9") << "e9e4" << false << 0 << 0 << 0 << 0 << " ";
    QTest::newRow("linje i") << "i2i4" << false << 0 << 0 << 0 << 0 << " ";
    QTest::newRow("store bogstaver") << "E2E4" << false << 0 << 0 << 0 << 0 << " ";
    QTest::newRow("for kort") << "e2e" << false << 0 << 0 << 0 << 0 << " ";
    QTest::newRow("for langt") << "e2e4qq" << false << 0 << 0 << 0 << 0 << " ";
    QTest::newRow("nultræk") << "0000" << false << 0 << 0 << 0 << 0 << " ";
}

void TstUci::traek()
{
    QFETCH(QString, tekst);
    QFETCH(bool, ok);
    QFETCH(int, fraX);
    QFETCH(int, fraY);
    QFETCH(int, tilX);
    QFETCH(int, tilY);
    QFETCH(QString, forvandling);
    TTraek t;
    QCOMPARE(uci::laesTraek(tekst, t), ok);
    // Failed rows expect t to equal {0, 0, 0, 0, ' '}, so a refused parse must leave the move in
    // that state.
    const TTraek ventet{fraX, fraY, tilX, tilY, forvandling.at(0)};
    QCOMPARE(t == ventet, true);
    // What reads writes back the same.
    if (ok)
        QCOMPARE(uci::skrivTraek(t), tekst);
}

void TstUci::traekIStilling_data()
{
    // lovligtTraek checks the text against the given position, and udfoer then plays the move and
    // returns its Danish long notation. In that notation "-" marks a quiet move, "x" a capture,
    // "+" check and "++" mate; castling shows as 0-0 or 0-0-0, and en passant gets an " ep"
    // suffix.
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("uciTraek");
    QTest::addColumn<QString>("notation");  // empty: not legal there

    const QString rokader = QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    QTest::newRow("kort rokade") << rokader << "e1g1" << "0-0";
    QTest::newRow("lang rokade") << rokader << "e1c1" << "0-0-0";
    QTest::newRow("sort kort rokade") << QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1") << "e8g8" << "0-0";
    QTest::newRow("rokade gennem skak")
        << QStringLiteral("r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1") << "e1g1" << "";
    QTest::newRow("rokade uden ret") << QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1") << "e1g1" << "";
    // Castling must be given as the king's two-square move; king-takes-own-rook notation is
    // refused.
    QTest::newRow("tårnet på kongens felt er ingen rokade") << rokader << "e1h1" << "";
    QTest::newRow("en passant") << QStringLiteral("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1") << "e5d6" << "e5xd6 ep";
    // Without the en passant square in the FEN, the same capture is not legal.
    QTest::newRow("en passant uden feltet") << QStringLiteral("4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1") << "e5d6" << "";
    QTest::newRow("forvandling med skak")
        << QStringLiteral("k7/4P3/8/8/8/8/8/4K3 w - - 0 1") << "e7e8q" << "e7-e8D+";
    QTest::newRow("underforvandling med slag")
        << QStringLiteral("3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1") << "e7d8n" << "e7xd8S";
    // A pawn reaching the last rank needs a promotion letter, and a letter on a move that is no
    // promotion is refused as well.
    QTest::newRow("forvandling uden bogstav") << QStringLiteral("k7/4P3/8/8/8/8/8/4K3 w - - 0 1") << "e7e8" << "";
    QTest::newRow("bogstav uden forvandling") << startFen << "e2e4q" << "";
    QTest::newRow("mat") << QStringLiteral("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1") << "a1a8" << "Ta1-a8++";
    QTest::newRow("modpartens brik") << startFen << "e7e5" << "";
}

void TstUci::traekIStilling()
{
    QFETCH(QString, fen);
    QFETCH(QString, uciTraek);
    QFETCH(QString, notation);
    TStilling s = fraFen(fen);
    TTraek t;
    QCOMPARE(uci::lovligtTraek(s, uciTraek, t), !notation.isEmpty());
    if (notation.isEmpty())
        return;
    // udfoer changes s, so it runs only after lovligtTraek has accepted the move.
    QCOMPARE(uci::udfoer(s, t), notation);
}

void TstUci::danskLinje_data()
{
    // The pv is converted move by move until the first unreadable or illegal move, and everything
    // from there on is dropped. maks -1 means no limit, and a positive maks stops after that many
    // moves. A line starting with Black to move opens with the move number and an ellipsis.
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("pv");
    QTest::addColumn<int>("maks");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("antal");

    QTest::newRow("hvid i trækket") << startFen << "e2e4 e7e5 g1f3 b8c6" << -1
                                    << "1. e2-e4, e7-e5 2. Sg1-f3, Sb8-c6" << 4;
    QTest::newRow("ulige antal") << startFen << "e2e4 e7e5 g1f3" << -1 << "1. e2-e4, e7-e5 2. Sg1-f3" << 3;
    const QString sortTur = QStringLiteral("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 12");
    QTest::newRow("sort i trækket ved træk 12")
        << sortTur << "b8c6 f1b5 a7a6" << -1 << "12. …, Sb8-c6 13. Lf1-b5, a7-a6" << 3;
    QTest::newRow("sort alene") << sortTur << "b8c6" << -1 << "12. …, Sb8-c6" << 1;
    // The illegal king move at the third half-move ends the line after two moves, and the legal
    // g1f3 after it is lost.
    QTest::newRow("ulovligt træk midtvejs") << startFen << "e2e4 e7e5 e1e3 g1f3" << -1 << "1. e2-e4, e7-e5" << 2;
    QTest::newRow("affald midtvejs") << startFen << "e2e4 hest e7e5" << -1 << "1. e2-e4" << 1;
    QTest::newRow("første træk ulovligt") << startFen << "e2e5 e7e5" << -1 << "" << 0;
    // The mate on the fourth half-move ends the line, so the a2a3 after it is dropped and four
    // moves remain.
    QTest::newRow("mat i linjen") << startFen << "f2f3 e7e5 g2g4 d8h4 a2a3" << -1
                                  << "1. f2-f3, e7-e5 2. g2-g4, Dd8-h4++" << 4;
    QTest::newRow("rokade og forvandling")
        << QStringLiteral("4k3/P7/8/8/8/8/8/4K2R w K - 0 30") << "e1g1 e8d7 a7a8q" << -1
        << "30. 0-0, Ke8-d7 31. a7-a8D" << 3;
    QTest::newRow("afkortet") << startFen << "e2e4 e7e5 g1f3 b8c6" << 3 << "1. e2-e4, e7-e5 2. Sg1-f3" << 3;
}

void TstUci::danskLinje()
{
    QFETCH(QString, fen);
    QFETCH(QString, pv);
    QFETCH(int, maks);
    QFETCH(QString, tekst);
    QFETCH(int, antal);
    // medNummer carries the FEN's move number into the position, which is why the line can start
    // at 12 or 30.
    const TStilling s = medNummer(fen);
    const uci::TDanskLinje l = uci::danskLinje(s, pv.split(u' ', Qt::SkipEmptyParts), maks);
    QCOMPARE(l.tekst, tekst);
    QCOMPARE(l.traek.size(), antal);
    QCOMPARE(l.notation.size(), antal);
    // The position itself is not touched.
    QCOMPARE(fen::afSpil(s, s.epX, s.epY, s.halvtraekFoer), fen);
}

// ---------------------------------------------------------------------------

void TstUci::scoreTekst_data()
{
    // fraTur is the score as the engine gives it, from the side to move, and hvidsSyn turns it to
    // White's view. The text uses a decimal comma, a true minus sign, a plus when White is ahead
    // and no sign at zero. With one decimal, 77 gives +0,8, -196 gives −2,0, and 4 rounds to 0,0,
    // which also loses its sign.
    QTest::addColumn<TScore>("fraTur");  // as the engine gives it
    QTest::addColumn<TSynsvinkel>("tur");
    QTest::addColumn<int>("decimaler");
    QTest::addColumn<QString>("tekst");

    const QString m = QStringLiteral("\u2212");
    QTest::newRow("hvid foran") << TScore::cp(35) << hvid << 2 << "+0,35";
    QTest::newRow("sort i trækket og foran") << TScore::cp(35) << sort << 2 << m + "0,35";
    QTest::newRow("hvid bagud") << TScore::cp(-120) << hvid << 2 << m + "1,20";
    QTest::newRow("sort bagud er hvid foran") << TScore::cp(-120) << sort << 2 << "+1,20";
    QTest::newRow("lige") << TScore::cp(0) << sort << 2 << "0,00";
    QTest::newRow("en hundrededel") << TScore::cp(-1) << hvid << 2 << m + "0,01";
    QTest::newRow("store tal") << TScore::cp(1234) << hvid << 2 << "+12,34";
    QTest::newRow("en decimal rundes") << TScore::cp(77) << hvid << 1 << "+0,8";
    QTest::newRow("en decimal rundes op over 9") << TScore::cp(-196) << hvid << 1 << m + "2,0";
    QTest::newRow("rundes til nul uden fortegn") << TScore::cp(4) << hvid << 1 << "0,0";
    QTest::newRow("hvid sætter mat") << TScore::matI(3) << hvid << 2 << "Hvid sætter mat i 3";
    // A mate against the side to move becomes a mate by the other side: matI(-2) with White to
    // move reads as Black mating in 2.
    QTest::newRow("hvid bliver sat mat") << TScore::matI(-2) << hvid << 2 << "Sort sætter mat i 2";
    QTest::newRow("sort sætter mat") << TScore::matI(2) << sort << 2 << "Sort sætter mat i 2";
    QTest::newRow("sort bliver sat mat") << TScore::matI(-3) << sort << 2 << "Hvid sætter mat i 3";
    // matSat(false) with White to move means White is mated, so Black has mated.
    QTest::newRow("hvid er sat mat") << TScore::matSat(false) << hvid << 2 << "Sort har sat mat";
    QTest::newRow("sort er sat mat") << TScore::matSat(false) << sort << 2 << "Hvid har sat mat";
    QTest::newRow("ingen score") << TScore() << hvid << 2 << "";
}

void TstUci::scoreTekst()
{
    QFETCH(TScore, fraTur);
    QFETCH(TSynsvinkel, tur);
    QFETCH(int, decimaler);
    QFETCH(QString, tekst);
    QCOMPARE(uci::scoreTekst(uci::hvidsSyn(fraTur, tur), decimaler), tekst);

    // A bound turns with the view: at least as good for Black is at most as
    // good for White.
    if (!fraTur.erGiven())
        return;
    // Marking the score as a lower bound from the mover's side must turn into an upper bound when
    // Black is to move, and stay a lower bound when White is.
    TScore graense = fraTur;
    graense.nedreGraense = true;
    const TScore hvids = uci::hvidsSyn(graense, tur);
    QCOMPARE(hvids.nedreGraense, tur == hvid);
    QCOMPARE(hvids.oevreGraense, tur == sort);
}

void TstUci::hvidsAndel_data()
{
    // hvidsAndel maps a White-view score to a share between 0 and 1. Mates give exactly 1 or 0
    // whatever their distance, and a missing score counts as an even 0.5.
    QTest::addColumn<TScore>("hvids");
    QTest::addColumn<double>("mindst");
    QTest::addColumn<double>("hoejst");

    QTest::newRow("lige") << TScore::cp(0) << 0.5 << 0.5;
    QTest::newRow("ingen score") << TScore() << 0.5 << 0.5;
    QTest::newRow("en bonde") << TScore::cp(100) << 0.55 << 0.65;
    QTest::newRow("tre bønder imod") << TScore::cp(-300) << 0.2 << 0.3;
    QTest::newRow("en dronning") << TScore::cp(900) << 0.95 << 0.999;
    QTest::newRow("hvid sætter mat i 30") << TScore::matI(30) << 1.0 << 1.0;
    QTest::newRow("sort sætter mat i 1") << TScore::matI(-1) << 0.0 << 0.0;
    QTest::newRow("hvid har sat mat") << TScore::matSat(true) << 1.0 << 1.0;
    QTest::newRow("sort har sat mat") << TScore::matSat(false) << 0.0 << 0.0;
}

void TstUci::hvidsAndel()
{
    QFETCH(TScore, hvids);
    QFETCH(double, mindst);
    QFETCH(double, hoejst);
    const double a = uci::hvidsAndel(hvids);
    QVERIFY2(a >= mindst && a <= hoejst, qPrintable(QString::number(a)));
}

void TstUci::hvidsAndelGlidende()
{
    // The bar never jumps: it rises with every centipawn, is the same for
    // both sides, and stays inside its ends, short of a mate.
    double forrige = 0.0;
    // 1001 scores from -5000 to 5000 in steps of 10. Each must be strictly above the one before,
    // less than 0.01 above it, strictly between 0 and 1, and together with its mirror image sum to
    // 1 within 1e-12.
    for (int cp = -5000; cp <= 5000; cp += 10) {
        const double a = uci::hvidsAndel(TScore::cp(cp));
        const double b = uci::hvidsAndel(TScore::cp(-cp));
        QVERIFY2(a > forrige, qPrintable(QString::number(cp)));
        QVERIFY2(a - forrige < 0.01, qPrintable(QString::number(cp)));
        QVERIFY(qAbs(a + b - 1.0) < 1e-12);
        QVERIFY(a > 0.0 && a < 1.0);
        forrige = a;
    }
    // Even a score of 100000 centipawns must not push the share above 1.
    QCOMPARE(uci::hvidsAndel(TScore::cp(100000)) <= 1.0, true);
}

// ---------------------------------------------------------------------------

void TstUci::positionsKommando_data()
{
    // "startpos" is used only for the standard start with White to move; the same layout with
    // Black to move is sent as a FEN. Any sequence with an illegal move, including a move after
    // mate, is refused with an empty command and an error text.
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("traek");
    QTest::addColumn<QString>("kommando");  // empty: refused

    QTest::newRow("udgangsstilling") << startFen << "" << "position startpos";
    QTest::newRow("udgangsstilling med træk") << startFen << "e2e4 e7e5 g1f3"
                                              << "position startpos moves e2e4 e7e5 g1f3";
    const QString rokader = QStringLiteral("r3k2r/1P6/8/8/8/8/8/R3K2R w KQkq - 0 17");
    QTest::newRow("FEN med rokade og forvandling")
        << rokader << "e1c1 e8g8 b7a8q"
        << QStringLiteral("position fen %1 moves e1c1 e8g8 b7a8q").arg(rokader);
    const QString passant = QStringLiteral("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 40");
    QTest::newRow("FEN med en passant-felt") << passant << "e5d6"
                                             << QStringLiteral("position fen %1 moves e5d6").arg(passant);
    QTest::newRow("udgangsstilling med sort i trækket")
        << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1" << ""
        << "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1";
    QTest::newRow("ulovligt træk") << startFen << "e2e4 e2e4" << "";
    QTest::newRow("træk efter mat") << startFen << "f2f3 e7e5 g2g4 d8h4 a2a3" << "";
}

void TstUci::positionsKommando()
{
    QFETCH(QString, fen);
    QFETCH(QString, traek);
    QFETCH(QString, kommando);
    // TForloeb pairs a starting position with the moves played from it.
    const uci::TForloeb f{medNummer(fen), traekAf(traek)};
    QString fejl;
    const QString fundet = uci::positionsKommando(f, &fejl);
    // The error text is filled exactly when the command is refused.
    QVERIFY2(fejl.isEmpty() == !kommando.isEmpty(), qPrintable(fejl));
    QCOMPARE(fundet, kommando);
}

void TstUci::forloebFraSpil_data()
{
    // tilbage steps the board back through the game, and the command then carries only the moves
    // up to the node shown.
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("traek");
    QTest::addColumn<int>("tilbage");  // half-moves the board steps back before the engine is asked
    QTest::addColumn<QString>("kommando");

    QTest::newRow("et parti") << startFen << "e2e4 d7d5 e4d5 g8f6" << 0
                              << "position startpos moves e2e4 d7d5 e4d5 g8f6";
    QTest::newRow("trådt tilbage") << startFen << "e2e4 d7d5 e4d5 g8f6" << 2 << "position startpos moves e2e4 d7d5";
    QTest::newRow("helt tilbage") << startFen << "e2e4 d7d5" << 2 << "position startpos";
    QTest::newRow("en passant, rokade og forvandling")
        << QStringLiteral("4k3/1P6/8/8/5p2/8/4P3/4K2R w K - 0 1") << "e2e4 f4e3 e1g1 e8d7 b7b8n" << 0
        << "position fen 4k3/1P6/8/8/5p2/8/4P3/4K2R w K - 0 1 moves e2e4 f4e3 e1g1 e8d7 b7b8n";
}

void TstUci::forloebFraSpil()
{
    // The engine is sent the game from its own start to the node shown.
    QFETCH(QString, fen);
    QFETCH(QString, traek);
    QFETCH(int, tilbage);
    QFETCH(QString, kommando);
    TSpil spil;
    fen::TFen f;
    QVERIFY(fen::laes(fen, f));
    // saetStart is called only for a non-standard start, so the other rows also check a fresh
    // TSpil's own starting position.
    if (fen != startFen)
        spil.saetStart(f);
    for (const TTraek& t : traekAf(traek))
        QVERIFY(spil.udfoer(t));
    for (int i = 0; i < tilbage; ++i)
        QVERIFY(spil.tilbage());

    // forloeb builds the sequence from the game's start up to the current node.
    const uci::TForloeb forloeb = partitjek::forloeb(spil, spil.aktuel());
    QCOMPARE(uci::positionsKommando(forloeb), kommando);
    // The engine's position is the board's.
    TStilling slut;
    // slutstilling replays the sequence, and its FEN must match the board's, so the engine and the
    // board agree on the position.
    QVERIFY(uci::slutstilling(forloeb, slut));
    QCOMPARE(fen::afSpil(slut), spil.fen());
}

void TstUci::forloebFraSpiltekst_data()
{
    // The text is read into a game that starts from a lone white pawn on b7 against the black
    // king. The expected command shows the knight promotion recovered as "b7b8n".
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("kommando");

    // The promotion's piece is only in the text.
    QTest::newRow("forvandling til springer")
        << "1. b7-b8S, Ke8-f7 2. Sb8-c6"
        << "position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves b7b8n e8f7 b8c6";
    // A file may hold what the rules never allowed (here the king steps
    // next to the new knight): it is never read, so never sent.
    QTest::newRow("ulovlig historik læses ikke") << "1. b7-b8S, Ke8-d7 2. Sb8-c6" << "";
}

void TstUci::forloebFraSpiltekst()
{
    // A game opened from its file is replayed from its own start.
    QFETCH(QString, notation);
    QFETCH(QString, kommando);
    TSpil spil;
    fen::TFen f;
    // Every row uses this same starting position, so its move texts are read from it.
    QVERIFY(fen::laes(QStringLiteral("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1"), f));
    spil.saetStart(f);
    QString fejl;
    // laesSpiltekst succeeds only for the legal row. The refusal's message must start with the
    // first illegal move, numbered as move 1.
    QCOMPARE(spil.laesSpiltekst({notation}, &fejl), !kommando.isEmpty());
    if (kommando.isEmpty()) {
        QVERIFY2(fejl.startsWith(QStringLiteral("Træk 1: Ke8-d7")), qPrintable(fejl));
        return;
    }
    // tilSlut moves to the last node, so the command carries the whole game read from the text.
    spil.tilSlut();
    QCOMPARE(uci::positionsKommando(partitjek::forloeb(spil, spil.aktuel())), kommando);
}

void TstUci::setoption_data()
{
    // A line break or carriage return in the name or value is refused, because it would end the
    // line and start another command. The word "value" inside a name is refused too, as is a blank
    // name. An empty value leaves out the " value" part, as a button option needs.
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QString>("vaerdi");
    QTest::addColumn<QString>("kommando");

    QTest::newRow("tal") << "Hash" << "64" << "setoption name Hash value 64";
    QTest::newRow("navn med mellemrum") << "Skill Level" << "3" << "setoption name Skill Level value 3";
    QTest::newRow("knap") << "Clear Hash" << "" << "setoption name Clear Hash";
    QTest::newRow("linjeskift i værdien") << "Hash" << "1\nquit" << "";
    QTest::newRow("vognretur i navnet") << "Hash\rgo" << "1" << "";
    QTest::newRow("value i navnet") << "Hash value 1" << "2" << "";
    QTest::newRow("tomt navn") << " " << "1" << "";
}

void TstUci::setoption()
{
    QFETCH(QString, navn);
    QFETCH(QString, vaerdi);
    QFETCH(QString, kommando);
    QCOMPARE(uci::setoptionKommando({navn, vaerdi}), kommando);
}

// ---------------------------------------------------------------------------

void TstUci::styrke_data()
{
    // Settings come out as "navn=værdi" strings in the order given. Worked case: the "kun rating"
    // row shows the beginner level at rating 800. That is below this list's lowest rating of 1350,
    // so the first row drops the limit and sets skill 0 instead. A level the list does not know
    // falls back to full strength.
    QTest::addColumn<QStringList>("valg");
    QTest::addColumn<QString>("niveau");
    QTest::addColumn<QStringList>("indstillinger");  // "navn=værdi"

    QTest::newRow("begynder under Stockfish' laveste rating")
        << stockfishValg << "Begynder" << QStringList{"UCI_LimitStrength=false", "Skill Level=0"};
    QTest::newRow("øvet med rating") << stockfishValg << "Øvet"
                                     << QStringList{"UCI_LimitStrength=true", "UCI_Elo=1400", "Skill Level=20"};
    QTest::newRow("fuld styrke") << stockfishValg << "Fuld styrke"
                                 << QStringList{"UCI_LimitStrength=false", "Skill Level=20"};
    QTest::newRow("ukendt niveau er fuld styrke")
        << stockfishValg << "Verdensmester" << QStringList{"UCI_LimitStrength=false", "Skill Level=20"};
    // Skill is clamped to the option's max of 10, and with no rating options only the skill
    // setting is sent.
    QTest::newRow("kun færdighed, klemt")
        << QStringList{"option name Skill Level type spin default 10 min 1 max 10"} << "Klubspiller"
        << QStringList{"Skill Level=10"};
    QTest::newRow("kun rating") << QStringList{"option name UCI_LimitStrength type check default false",
                                               "option name UCI_Elo type spin default 1500 min 500 max 3000"}
                                << "Begynder" << QStringList{"UCI_LimitStrength=true", "UCI_Elo=800"};
    // Neither skill nor rating is offered, so no setting is produced.
    QTest::newRow("ingen af dem") << QStringList{"option name Hash type spin default 16 min 1 max 64"} << "Begynder"
                                  << QStringList{};
}

void TstUci::styrke()
{
    QFETCH(QStringList, valg);
    QFETCH(QString, niveau);
    QFETCH(QStringList, indstillinger);
    QStringList fundet;
    // styrke looks the level up by name, and styrkeIndstillinger keeps only the settings that the
    // parsed options allow.
    for (const uci::TIndstilling& i : uci::styrkeIndstillinger(uci::styrke(niveau), valgAf(valg)))
        fundet << i.navn + u'=' + i.vaerdi;
    QCOMPARE(fundet, indstillinger);

    // The levels run from weak to strong, each thinking at least as long as
    // the one before.
    const QList<uci::TStyrke>& alle = uci::styrker();
    // The list runs from Begynder to Fuld styrke, with faerdighed strictly rising and tankeTidMs
    // never falling.
    QCOMPARE(alle.first().navn, QStringLiteral("Begynder"));
    QCOMPARE(alle.last().navn, QStringLiteral("Fuld styrke"));
    for (int i = 1; i < alle.size(); ++i) {
        QVERIFY(alle[i].faerdighed > alle[i - 1].faerdighed);
        QVERIFY(alle[i].tankeTidMs >= alle[i - 1].tankeTidMs);
    }
}

// ---------------------------------------------------------------------------

void TstUci::partitjek_data()
{
    using partitjek::THalvtraek;
    // indeks holds the zero-based positions in parti of the half-moves that are marked, with one
    // mark and one comment for each. The expected comments name a row's fourth field as better and
    // show its third score. The loss is the third score minus the fifth, seen from the mover's
    // side, so 80 minus -150 gives 230, shown as 2,3 bønder.
    QTest::addColumn<QList<THalvtraek>>("parti");
    QTest::addColumn<QList<int>>("indeks");
    QTest::addColumn<QStringList>("maerker");
    QTest::addColumn<QStringList>("kommentarer");

    const THalvtraek fin{hvid, "e2-e4", TScore::cp(30), "e2-e4", TScore::cp(25), {}};
    const THalvtraek fin2{hvid, "d2-d4", TScore::cp(30), "e2-e4", TScore::cp(5), {}};
    const THalvtraek sortFin{sort, "e7-e5", TScore::cp(30), "c7-c5", TScore::cp(35), {}};
    const THalvtraek fejlHvid{hvid, "Dd1-h5", TScore::cp(80), "Sg1-f3", TScore::cp(-150), {}};
    const THalvtraek fejlSort{sort, "Sg8-f6", TScore::cp(-20), "d7-d5", TScore::cp(200), {}};
    const THalvtraek matOverset{hvid, "Df3-f7+", TScore::matI(2), "Df3-b7", TScore::cp(450), {}};
    const THalvtraek matTilladt{sort, "Kg8-h8", TScore::cp(-50), "g7-g6", TScore::matI(3), {}};
    const THalvtraek tabtForblevTabt{hvid, "a2-a3", TScore::cp(-950), "Ta1-b1", TScore::matI(-4), {}};
    const THalvtraek vundetForblevVundet{hvid, "a2-a3", TScore::cp(1800), "Dd1-d8", TScore::cp(1100), {}};
    const THalvtraek matLaengere{sort, "Dd8-d1+", TScore::matI(-3), "Dd8-h4+", TScore::matI(-5), {}};
    const THalvtraek motorensEget{hvid, "Sg1-f3", TScore::cp(60), "Sg1-f3", TScore::cp(-90), {}};
    const THalvtraek udenScore{hvid, "Sg1-f3", TScore(), "e2-e4", TScore::cp(-900), {}};
    const THalvtraek gaarMat{hvid, "Th1-h8++", TScore::matI(1), "Dd1-d8++", TScore::matSat(true), {}};
    // 20 to 120 against Black is a loss of 100 centipawns and draws no mark.
    const THalvtraek lilleTab{sort, "a7-a6", TScore::cp(20), "e7-e5", TScore::cp(120), {}};
    // The queen given away in an even game, and the same pawns and more lost
    // in a game lost already by 8.5 pawns.
    const THalvtraek dronningen{hvid, "Dd1-h5", TScore::cp(30), "Sg1-f3", TScore::cp(-640), {}};
    // From -850 to -960 is a loss of 110, enough to mark "lige over grænsen" from an even game,
    // but this position is already lost, so it goes unmarked.
    const THalvtraek tabtGlip{hvid, "h2-h3", TScore::cp(-850), "Ta1-d1", TScore::cp(-960), {}};

    // The marks rest on the winning chance lost, not on raw centipawns. fejlHvid's 230 from +0,8
    // gives "?", while fejlSort's 220 from −0,2 gives only "?!".
    QTest::newRow("fine træk") << QList<THalvtraek>{fin, sortFin, fin2, lilleTab} << QList<int>{} << QStringList{}
                               << QStringList{};
    QTest::newRow("hvid bukker: en fejl")
        << QList<THalvtraek>{fin, sortFin, fejlHvid} << QList<int>{2} << QStringList{"?"}
        << QStringList{"Bedre: Sg1-f3 (+0,8). Taber 2,3 bønder."};
    QTest::newRow("sort bukker: en unøjagtighed")
        << QList<THalvtraek>{fin, fejlSort} << QList<int>{1} << QStringList{"?!"}
        << QStringList{"Bedre: d7-d5 (\u22120,2). Taber 2,2 bønder."};
    QTest::newRow("dronningen givet væk: en grov fejl")
        << QList<THalvtraek>{dronningen} << QList<int>{0} << QStringList{"??"}
        << QStringList{"Bedre: Sg1-f3 (+0,3). Taber 6,7 bønder."};
    QTest::newRow("overset mat er mindst en fejl")
        << QList<THalvtraek>{matOverset} << QList<int>{0} << QStringList{"?"}
        << QStringList{"Bedre: Df3-b7 (Hvid sætter mat i 2). Overser mat i 2."};
    QTest::newRow("tilladt mat") << QList<THalvtraek>{matTilladt} << QList<int>{0} << QStringList{"??"}
                                 << QStringList{"Bedre: g7-g6 (\u22120,5). Tillader mat i 3."};
    QTest::newRow("tabt stilling forbliver tabt") << QList<THalvtraek>{tabtForblevTabt, tabtGlip} << QList<int>{}
                                                  << QStringList{} << QStringList{};
    QTest::newRow("vundet stilling forbliver vundet") << QList<THalvtraek>{vundetForblevVundet} << QList<int>{}
                                                      << QStringList{} << QStringList{};
    // Going from mate in 3 to mate in 5 for the same side is still a mate, so no mark is given.
    QTest::newRow("en længere mat er stadig mat") << QList<THalvtraek>{matLaengere} << QList<int>{} << QStringList{}
                                                  << QStringList{};
    // When the second and fourth fields are the same move, nothing is marked even though the
    // scores differ by 150.
    QTest::newRow("motorens eget bedste træk") << QList<THalvtraek>{motorensEget} << QList<int>{} << QStringList{}
                                               << QStringList{};
    // A missing third score means the half-move is not judged at all, despite a fifth score of
    // -900.
    QTest::newRow("uden vurdering") << QList<THalvtraek>{udenScore} << QList<int>{} << QStringList{} << QStringList{};
    QTest::newRow("mattræk") << QList<THalvtraek>{gaarMat} << QList<int>{} << QStringList{} << QStringList{};
    // With an empty fourth field, the comment gives only the loss and has no "Bedre:" part.
    QTest::newRow("uden bedste træk")
        << QList<THalvtraek>{{hvid, "a2-a4", TScore::cp(0), "", TScore::cp(-150), {}}} << QList<int>{0}
        << QStringList{"?!"} << QStringList{"Taber 1,5 bønder."};
    // 10 points of the winning chance lie between -110 and -111 from an even game.
    QTest::newRow("lige under grænsen") << QList<THalvtraek>{{hvid, "a2-a4", TScore::cp(0), "", TScore::cp(-110), {}}}
                                        << QList<int>{} << QStringList{} << QStringList{};
    QTest::newRow("lige over grænsen") << QList<THalvtraek>{{hvid, "a2-a4", TScore::cp(0), "", TScore::cp(-111), {}}}
                                       << QList<int>{0} << QStringList{"?!"} << QStringList{"Taber 1,1 bønder."};
    QTest::newRow("et helt parti")
        << QList<THalvtraek>{fin, sortFin, fejlHvid, fejlSort, matOverset, matTilladt} << QList<int>{2, 3, 4, 5}
        << QStringList{"?", "?!", "?", "??"}
        << QStringList{"Bedre: Sg1-f3 (+0,8). Taber 2,3 bønder.", "Bedre: d7-d5 (\u22120,2). Taber 2,2 bønder.",
                       "Bedre: Df3-b7 (Hvid sætter mat i 2). Overser mat i 2.",
                       "Bedre: g7-g6 (\u22120,5). Tillader mat i 3."};
}

void TstUci::partitjek()
{
    QFETCH(QList<partitjek::THalvtraek>, parti);
    QFETCH(QList<int>, indeks);
    QFETCH(QStringList, maerker);
    QFETCH(QStringList, kommentarer);
    const QList<partitjek::TFejltraek> fejl = partitjek::fejltraek(parti);
    QList<int> fundneIndeks;
    QStringList fundneMaerker, fundneKommentarer;
    // The marked half-moves are unpacked into three parallel lists, so order and count are
    // compared along with content.
    for (const partitjek::TFejltraek& f : fejl) {
        fundneIndeks << f.indeks;
        fundneMaerker << f.maerke;
        fundneKommentarer << f.kommentar;
    }
    QCOMPARE(fundneIndeks, indeks);
    QCOMPARE(fundneMaerker, maerker);
    QCOMPARE(fundneKommentarer, kommentarer);
}

// The summary counts each side's marks and averages every judged half-move's
// loss, scores clamped to ten pawns; it is one line the start comment keeps.
void TstUci::partitjekResume()
{
    using partitjek::THalvtraek;
    // White loses 10 and then 690 centipawns, for (700 + 1) / 2 = 350. Black loses 70, and then
    // the mate for White is clamped to ten pawns, so from -600 the loss is 1600. That gives (1670
    // + 1) / 2 = 835. Adding half the count of 2 rounds each mean to the nearest whole number.
    const QList<THalvtraek> parti{
        {hvid, "e2-e4", TScore::cp(30), "e2-e4", TScore::cp(20), {}},
        {sort, "f7-f6", TScore::cp(20), "e7-e5", TScore::cp(90), {}},
        {hvid, "Dd1-h5", TScore::cp(90), "d2-d4", TScore::cp(-600), {}},
        {sort, "g7-g6", TScore::cp(-600), "Sb8-c6", TScore::matI(1), {}},
    };
    const partitjek::TResume r = partitjek::resume(parti, partitjek::fejltraek(parti));
    // Index 0 holds White's counts and index 1 Black's; each side has exactly one blunder.
    QCOMPARE(r.groveFejl[0], 1);
    QCOMPARE(r.groveFejl[1], 1);
    QCOMPARE(r.gennemsnitstab[0], (10 + 690 + 1) / 2);
    QCOMPARE(r.gennemsnitstab[1], (70 + 1600 + 1) / 2);
    const QString linje = r.tekst();
    QCOMPARE(linje, QStringLiteral("Gennemgang: Hvid: 0 unøjagtigheder, 0 fejl, 1 grov fejl (gennemsnitligt tab 350 "
                                   "centibønder). Sort: 0 unøjagtigheder, 0 fejl, 1 grov fejl (gennemsnitligt tab 835 "
                                   "centibønder)."));
    QVERIFY(partitjek::erResumelinje(linje));
    // resumelinje picks the summary line out of a longer text, and erResumelinje rejects text that
    // only shares the opening word.
    QCOMPARE(partitjek::resumelinje(QStringLiteral("Mit parti\n") + linje), linje);
    QVERIFY(!partitjek::erResumelinje(QStringLiteral("Gennemgang: Hvid spillede godt.")));
}

// Both clocks go to the engine; what is not part of the control is left out,
// and a clock at zero still asks for a move.
void TstUci::goMedUr()
{
    uci::TUrtider t;
    t.hvidMs = 58000;
    t.sortMs = 0;
    // Black's clock at 0 is sent as 1 ms. Increments and moves to the next control appear only
    // once they are set, so the first command has neither.
    QCOMPARE(uci::goMedUr(t), QStringLiteral("go wtime 58000 btime 1"));
    t.hvidTilaegMs = t.sortTilaegMs = 2000;
    t.traekTilKontrol = 3;
    QCOMPARE(uci::goMedUr(t), QStringLiteral("go wtime 58000 btime 1 winc 2000 binc 2000 movestogo 3"));
}

RUNDBORDET_KERNETEST_MAIN(TstUci)
#include "tst_uci.moc"
