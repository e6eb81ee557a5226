// The PGN tags a game file keeps: PGN into a game file and out again with
// every tag, the block at the head of the start comment beside the user's
// own comment, values the game text cannot hold as they are, old files
// without tags, and the opening field of the file name.
#include "kernehjaelp.h"

#include "board/pgn.h"
#include "board/spiltekst.h"
#include "main/parti.h"

#include <algorithm>

namespace {

// The tags as `Name "value"` lines, in their order.
QStringList linjer(const TMaerker& tags)
{
    QStringList ud;
    for (const auto& [navn, vaerdi] : tags)
        ud << navn + QStringLiteral(" \"") + vaerdi + u'"';
    return ud;
}

TParti fraPgnTekst(const QString& tekst)
{
    TParti p;
    TTraekfejl fejl;
    if (!parti::fraPgn(pgn::laes(tekst).value(0), p, &fejl))
        qFatal("PGN i testen kan ikke hentes: %s", qPrintable(fejl.tekst()));
    return p;
}

// The game as a file holds it: its lines, its data from its name alone.
TParti gennemSpilfil(const TParti& p)
{
    TParti igen;
    igen.data = spilfilnavn::fraFilnavn(spilfilnavn::tilFilnavn(p.data, QStringLiteral(".txt")));
    igen.fraOpstilling = p.fraOpstilling;
    igen.start = p.start;
    TTraekfejl fejl;
    if (!parti::fraSpiltekst(parti::tilSpiltekst(p), igen, &fejl))
        qFatal("spilteksten kan ikke læses igen: %s", qPrintable(fejl.tekst()));
    return igen;
}

QString somPgn(const TParti& p)
{
    QString ud;
    TTraekfejl fejl;
    if (!parti::tilPgn(p, ud, &fejl))
        qFatal("spillet kan ikke skrives som PGN: %s", qPrintable(fejl.tekst()));
    return ud;
}

} // namespace

class TstPgnMaerker : public QObject
{
    Q_OBJECT
private slots:
    void rundtur_data();
    void rundtur();
    void startkommentar_data();
    void startkommentar();
    void filerUdenMaerker_data();
    void filerUdenMaerker();
    void maerkerFraVinduet();
    void spildataVinder_data();
    void spildataVinder();
};

void TstPgnMaerker::rundtur_data()
{
    QTest::addColumn<QString>("pgnTekst");
    QTest::addColumn<QStringList>("tags");     // as the PGN written back holds them
    QTest::addColumn<QString>("filnavn");
    QTest::addColumn<QString>("startkommentar");  // the user's, after the round trip

    QTest::newRow("lichess")
        << QStringLiteral("[Event \"Rated Blitz game\"]\n[Site \"https://lichess.org/AbCdEfGh\"]\n"
                          "[Date \"2023.01.02\"]\n[Round \"-\"]\n[White \"spiller1\"]\n[Black \"spiller2\"]\n"
                          "[Result \"1-0\"]\n[UTCDate \"2023.01.02\"]\n[UTCTime \"10:00:00\"]\n[WhiteElo \"1500\"]\n"
                          "[BlackElo \"1510\"]\n[WhiteRatingDiff \"+6\"]\n[Variant \"Standard\"]\n"
                          "[TimeControl \"180+0\"]\n[ECO \"C20\"]\n[Opening \"King's Pawn Game: Wayward Queen Attack\"]\n"
                          "[Termination \"Normal\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n")
        << QStringList{"Event \"Rated Blitz game\"", "Site \"https://lichess.org/AbCdEfGh\"", "Date \"2023.01.02\"",
                       "Round \"-\"", "White \"spiller1\"", "Black \"spiller2\"", "Result \"1-0\"",
                       "UTCDate \"2023.01.02\"", "UTCTime \"10:00:00\"", "WhiteElo \"1500\"", "BlackElo \"1510\"",
                       "WhiteRatingDiff \"+6\"", "Variant \"Standard\"", "TimeControl \"180+0\"", "ECO \"C20\"",
                       "Opening \"King's Pawn Game: Wayward Queen Attack\"", "Termination \"Normal\""}
        << "2023_spiller1_spiller2_King's Pawn Game- Wayward Queen Attack_10.txt" << "";
    // Names with initials and a date of its own; no Opening, so the ECO code
    // names the file, and the tags out of the usual order are put in it.
    QTest::newRow("ChessBase")
        << QStringLiteral("[ECO \"B90\"]\n[Event \"Politiken Cup\"]\n[Site \"København\"]\n[Date \"2019.07.27\"]\n"
                          "[Round \"4.12\"]\n[White \"Hansen, S.B.\"]\n[Black \"Nielsen, P.H.\"]\n[Result \"0-1\"]\n"
                          "[WhiteElo \"2480\"]\n[BlackElo \"2650\"]\n[Annotator \"Jensen\"]\n[PlyCount \"10\"]\n"
                          "[EventDate \"2019.07.20\"]\n[EventCountry \"DEN\"]\n\n{Najdorf.} 1. e4 c5 2. Nf3 d6 "
                          "3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 0-1\n")
        << QStringList{"Event \"Politiken Cup\"", "Site \"København\"", "Date \"2019.07.27\"", "Round \"4.12\"",
                       "White \"Hansen, S.B.\"", "Black \"Nielsen, P.H.\"", "Result \"0-1\"", "ECO \"B90\"",
                       "WhiteElo \"2480\"", "BlackElo \"2650\"", "Annotator \"Jensen\"", "PlyCount \"10\"",
                       "EventDate \"2019.07.20\"", "EventCountry \"DEN\""}
        << "2019_Hansen, SB_Nielsen, PH_B90_01.txt" << "Najdorf.";
    QTest::newRow("quotes, backslash and percent")
        << QStringLiteral("[Event \"100% \\\"Lyn\\\" C:\\\\skak\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n"
                          "[Round \"?\"]\n[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n[Annotator \"%S0%\"]\n\n"
                          "{Start} 1. d4 *\n")
        << QStringList{"Event \"100% \"Lyn\" C:\\skak\"", "Site \"?\"", "Date \"????.??.??\"", "Round \"?\"",
                       "White \"?\"", "Black \"?\"", "Result \"*\"", "Annotator \"%S0%\""}
        << "0000_NN_NN_Ukendt_Ukendt.txt" << "Start";
    // A start comment that is itself a tag line stays a comment.
    QTest::newRow("start comment like a tag")
        << QStringLiteral("[Event \"Klub\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                          "{[Event \"ikke et mærke\"]} 1. c4 *\n")
        << QStringList{"Event \"Klub\"", "Site \"?\"", "Date \"????.??.??\"", "Round \"?\"", "White \"A\"",
                       "Black \"B\"", "Result \"*\""}
        << "0000_A_B_Ukendt_Ukendt.txt" << " [Event \"ikke et mærke\"]";
    // A tag of its own before a roster tag the file name cannot hold: kept in
    // the order the PGN is written, so the game read back is the same.
    QTest::newRow("own tag before a kept roster tag")
        << QStringLiteral("[Egen \"x\"]\n[White \"A\"]\n[Black \"B \\\"den gamle\\\"\"]\n[Result \"*\"]\n\n1. d4 d5 *\n")
        << QStringList{"Event \"?\"", "Site \"?\"", "Date \"????.??.??\"", "Round \"?\"", "White \"A\"",
                       "Black \"B \"den gamle\"\"", "Result \"*\"", "Egen \"x\""}
        << "0000_A_B -den gamle-_Ukendt_Ukendt.txt" << "";
    // A tag given twice counts as its first value, in the game data and in
    // what is kept alike.
    QTest::newRow("tag given twice")
        << QStringLiteral("[Date \"1985.??.??\"]\n[White \"A\"]\n[Black \"B\"]\n[Date \"1999.05.01\"]\n"
                          "[Result \"*\"]\n\n1. d4 *\n")
        << QStringList{"Event \"?\"", "Site \"?\"", "Date \"1985.??.??\"", "Round \"?\"", "White \"A\"",
                       "Black \"B\"", "Result \"*\""}
        << "1985_A_B_Ukendt_Ukendt.txt" << "";
}

void TstPgnMaerker::rundtur()
{
    QFETCH(QString, pgnTekst);
    QFETCH(QStringList, tags);
    QFETCH(QString, filnavn);
    QFETCH(QString, startkommentar);

    const TParti p = fraPgnTekst(pgnTekst);
    QCOMPARE(spilfilnavn::tilFilnavn(p.data, QStringLiteral(".txt")), filnavn);

    // The file holds no "%" but its records' own, so it reads back whole.
    const QStringList fil = parti::tilSpiltekst(p);
    const auto poster = std::count_if(fil.cbegin(), fil.cend(), [](const QString& l) { return l.startsWith(u'%'); });
    QCOMPARE(fil.join(u'\n').count(u'%'), 3 * poster);
    const TParti igen = gennemSpilfil(p);
    QCOMPARE(parti::tilSpiltekst(igen), fil);
    QCOMPARE(igen.moveSort[0].kommentar, startkommentar);

    const pgn::TPgnParti ud = pgn::laes(somPgn(igen)).value(0);
    QCOMPARE(ud.fejl, QString());
    QCOMPARE(linjer(ud.tags), tags);
    QCOMPARE(ud.startkommentar, startkommentar.trimmed());

    // Taken in once more, the game writes the same PGN and the same game
    // file: the tags are kept in the order PGN is written in.
    const QString skrevet = somPgn(igen);
    QCOMPARE(somPgn(gennemSpilfil(fraPgnTekst(skrevet))), skrevet);
    QCOMPARE(parti::tilSpiltekst(fraPgnTekst(skrevet)), fil);
}

void TstPgnMaerker::startkommentar_data()
{
    QTest::addColumn<QStringList>("tags");  // name, value, name, value ...
    QTest::addColumn<QString>("kommentar");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QStringList>("tagsIgen");
    QTest::addColumn<QString>("kommentarIgen");

    QTest::newRow("tags only") << QStringList{"Event", "Open", "Round", "3"} << ""
                               << "[Event \"Open\"]\n[Round \"3\"]" << QStringList{"Event", "Open", "Round", "3"}
                               << "";
    QTest::newRow("comment only") << QStringList{} << "Godt spillet\nsiger alle" << "Godt spillet\nsiger alle"
                                  << QStringList{} << "Godt spillet\nsiger alle";
    QTest::newRow("both") << QStringList{"Site", "Aarhus"} << "Min egen note" << "[Site \"Aarhus\"]\n\nMin egen note"
                          << QStringList{"Site", "Aarhus"} << "Min egen note";
    QTest::newRow("comment that begins with an empty line")
        << QStringList{"Site", "Aarhus"} << "\nefter en tom linje" << "[Site \"Aarhus\"]\n\n\nefter en tom linje"
        << QStringList{"Site", "Aarhus"} << "\nefter en tom linje";
    QTest::newRow("comment that would read as tags")
        << QStringList{} << "[Event \"x\"]\n\ntekst" << " [Event \"x\"]\n\ntekst" << QStringList{}
        << " [Event \"x\"]\n\ntekst";
    QTest::newRow("tags and a comment that looks like them")
        << QStringList{"Event", "a"} << "[Event \"b\"]" << "[Event \"a\"]\n\n[Event \"b\"]"
        << QStringList{"Event", "a"} << "[Event \"b\"]";
    QTest::newRow("quote, backslash and percent")
        << QStringList{"Event", "50% \"rapid\" \\ x25"} << "" << "[Event \"50\\x25 \\\"rapid\\\" \\\\ x25\"]"
        << QStringList{"Event", "50% \"rapid\" \\ x25"} << "";
    QTest::newRow("a written escape is kept apart from the percent")
        << QStringList{"Annotator", "\\x25"} << "" << "[Annotator \"\\\\x25\"]" << QStringList{"Annotator", "\\x25"}
        << "";
    // PGN cannot hold a line break in a value either.
    QTest::newRow("line break in a value") << QStringList{"Event", "to\nlinjer"} << "" << "[Event \"to linjer\"]"
                                           << QStringList{"Event", "to linjer"} << "";
    QTest::newRow("name PGN cannot read is left out")
        << QStringList{"Bad name", "x", "Event", "y"} << "" << "[Event \"y\"]" << QStringList{"Event", "y"} << "";
}

void TstPgnMaerker::startkommentar()
{
    QFETCH(QStringList, tags);
    QFETCH(QString, kommentar);
    QFETCH(QString, tekst);
    QFETCH(QStringList, tagsIgen);
    QFETCH(QString, kommentarIgen);

    TMaerker m;
    for (qsizetype i = 0; i + 1 < tags.size(); i += 2)
        m.append({tags[i], tags[i + 1]});
    const QString skrevet = parti::startkommentar(m, kommentar);
    QCOMPARE(skrevet, tekst);
    QVERIFY(!skrevet.contains(u'%'));

    TMaerker igen;
    QString rest;
    parti::delStartkommentar(skrevet, igen, rest);
    QStringList flad;
    for (const auto& [n, v] : igen)
        flad << n << v;
    QCOMPARE(flad, tagsIgen);
    QCOMPARE(rest, kommentarIgen);

    // Through a whole game file as well.
    TParti p;
    p.maerker = m;
    p.moveSort[0].kommentar = kommentar;
    TParti laest;
    QVERIFY(parti::fraSpiltekst(parti::tilSpiltekst(p), laest));
    QCOMPARE(laest.maerker, igen);
    QCOMPARE(laest.moveSort[0].kommentar, kommentarIgen);
}

void TstPgnMaerker::filerUdenMaerker_data()
{
    QTest::addColumn<QStringList>("fil");

    QTest::newRow("no start comment") << QStringList{"1. e2-e4, e7-e5", "%H1%Kongebonden%"};
    QTest::newRow("plain start comment") << QStringList{"1. d2-d4", "%S0%Fra klubaftenen%"};
    QTest::newRow("tag line followed by text")
        << QStringList{"1. d2-d4", "%S0%[Event \"Klub\"]", "og så noget tekst%"};
    QTest::newRow("tag line written another way")
        << QStringList{"1. d2-d4", "%S0%[Event  \"Klub\"]%"};
    QTest::newRow("escape PGN does not know") << QStringList{"1. d2-d4", "%S0%[Event \"a\\qb\"]%"};
    QTest::newRow("bracket without a tag") << QStringList{"1. c2-c4", "%S0%[Hvid tænkte længe]%"};
    QTest::newRow("no moves") << QStringList{"", "%S0%Kun en note%"};
}

void TstPgnMaerker::filerUdenMaerker()
{
    QFETCH(QStringList, fil);
    TParti p;
    QVERIFY(parti::fraSpiltekst(fil, p));
    QCOMPARE(p.maerker, TMaerker());
    // The start comment is the record's text as the game text reader gives it.
    QList<skakmoves> hvide = p.moveHvid, sorte = p.moveSort;
    QVERIFY(spiltekst::laesKommentarer(fil.mid(1).join(u'\n'), hvide, sorte));
    QCOMPARE(p.moveSort[0].kommentar, sorte[0].kommentar);
    QVERIFY(!sorte[0].kommentar.isEmpty() || fil.size() == 2);
    QCOMPARE(parti::tilSpiltekst(p), fil);
}

// The window keeps the start comment as the file has it, tags and all.
void TstPgnMaerker::maerkerFraVinduet()
{
    TParti p;
    p.data = {"1972", "Hansen", "Jensen", "", 2};
    QVERIFY(parti::fraSpiltekst({"1. e2-e4, e7-e5 2. Remis"}, p));
    p.moveSort[0].kommentar = QStringLiteral("[Event \"Klub\"]\n[Date \"1972.07.11\"]\n[ECO \"C20\"]\n\nMin note");
    const pgn::TPgnParti ud = pgn::laes(somPgn(p)).value(0);
    QCOMPARE(linjer(ud.tags),
             (QStringList{"Event \"Klub\"", "Site \"?\"", "Date \"1972.07.11\"", "Round \"?\"", "White \"Hansen\"",
                          "Black \"Jensen\"", "Result \"1/2-1/2\"", "ECO \"C20\""}));
    QCOMPARE(ud.startkommentar, QStringLiteral("Min note"));
}

void TstPgnMaerker::spildataVinder_data()
{
    QTest::addColumn<int>("felt");  // 0 year, 1 White, 2 opening
    QTest::addColumn<QString>("ny");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("forventet");  // empty: no such tag

    QTest::newRow("same year keeps the full date") << 0 << "2019" << "Date" << "2019.07.27";
    QTest::newRow("new year") << 0 << "2020" << "Date" << "2020.??.??";
    QTest::newRow("same name keeps the full name") << 1 << "Hansen, SB" << "White" << "Hansen, S.B.";
    QTest::newRow("new name") << 1 << "Larsen" << "White" << "Larsen";
    QTest::newRow("opening from the ECO code is no Opening") << 2 << "B90" << "Opening" << "";
    QTest::newRow("a named opening") << 2 << "Siciliansk" << "Opening" << "Siciliansk";
}

void TstPgnMaerker::spildataVinder()
{
    QFETCH(int, felt);
    QFETCH(QString, ny);
    QFETCH(QString, tag);
    QFETCH(QString, forventet);

    TParti p = gennemSpilfil(fraPgnTekst(QStringLiteral(
        "[Event \"Politiken Cup\"]\n[Date \"2019.07.27\"]\n[White \"Hansen, S.B.\"]\n[Black \"Nielsen\"]\n"
        "[ECO \"B90\"]\n[Result \"*\"]\n\n1. e4 c5 *\n")));
    (felt == 0 ? p.data.aar : felt == 1 ? p.data.hvid : p.data.aabning) = ny;
    const pgn::TPgnParti ud = pgn::laes(somPgn(p)).value(0);
    QCOMPARE(ud.tag(tag), forventet);
    QCOMPARE(ud.tag(QStringLiteral("Event")), QStringLiteral("Politiken Cup"));
    QCOMPARE(ud.tag(QStringLiteral("ECO")), QStringLiteral("B90"));
}

RUNDBORDET_KERNETEST_MAIN(TstPgnMaerker)
#include "tst_pgnmaerker.moc"
