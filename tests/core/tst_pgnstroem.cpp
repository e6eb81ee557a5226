// PGN files read a game at a time: the same games as the whole text read at
// once, wherever the stream is cut into pieces; files packed with gzip and
// zstd; packed files that are damaged or cut short; a game that never ends.
#include "kernehjaelp.h"
#include "pakning.h"

#include "board/pgn.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>

namespace {

QString beskrivLinje(const QList<pgn::TPgnTraek>& linje)
{
    QStringList ord;
    for (const pgn::TPgnTraek& t : linje) {
        QString o = t.san + t.maerker;
        if (!t.forkommentar.isEmpty())
            o.prepend(QStringLiteral("<%1>").arg(t.forkommentar));
        for (int n : t.nag)
            o += QStringLiteral(" $%1").arg(n);
        for (const QString& k : t.kommentarer)
            o += QStringLiteral(" {%1}").arg(k);
        for (const QList<pgn::TPgnTraek>& v : t.varianter)
            o += QStringLiteral(" (%1)").arg(beskrivLinje(v));
        ord << o;
    }
    return ord.join(u' ');
}

// Everything a game holds, as one line of text, so that two readings can be
// compared and a difference read.
QString beskriv(const pgn::TPgnParti& p)
{
    QStringList tags;
    for (const auto& [navn, vaerdi] : p.tags)
        tags << navn + u'=' + vaerdi;
    return QStringLiteral("linje %1 [%2] {%3} %4 -> %5; varianter %6, glyffer %7; fejl: %8; noter: %9")
        .arg(p.linje)
        .arg(tags.join(u';'), p.startkommentar, beskrivLinje(p.traek), p.resultat)
        .arg(p.varianter)
        .arg(p.ukendteNag)
        .arg(p.fejl, p.noter.join(u'/'));
}

QStringList beskrivAlle(const QList<pgn::TPgnParti>& spil)
{
    QStringList ud;
    for (const pgn::TPgnParti& p : spil)
        ud << beskriv(p);
    return ud;
}

// The games as the whole file read at once gives them.
QStringList somHeleFilen(const QByteArray& bytes)
{
    return beskrivAlle(pgn::laes(pgn::afkod(bytes)));
}

QStringList laesStroem(pgn::TPgnLaeser& l)
{
    QStringList ud;
    pgn::TPgnParti p;
    while (l.naeste(p))
        ud << beskriv(p);
    return ud;
}

QStringList laesStroem(const QByteArray& bytes, qsizetype stykke)
{
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    pgn::TPgnLaeser l(&b, stykke);
    const QStringList ud = laesStroem(l);
    if (!l.fejl().isEmpty())
        return {l.fejl()};
    return ud;
}

QByteArray utf16(const QString& tekst, bool storEndian)
{
    QByteArray ud = storEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : tekst) {
        const char hoej = char(c.unicode() >> 8), lav = char(c.unicode() & 0xFF);
        ud.append(storEndian ? hoej : lav);
        ud.append(storEndian ? lav : hoej);
    }
    return ud;
}


void skriv(const QString& sti, const QByteArray& bytes)
{
    QFile f(sti);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(sti));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TstPgnStroem : public QObject
{
    Q_OBJECT

private slots:
    void sammeSpilSomHeleTeksten_data();
    void sammeSpilSomHeleTeksten();
    void blandedeTegnsaet();
    void pakketFil_data();
    void pakketFil();
    void beskadigetFil_data();
    void beskadigetFil();
    void filFindesIkke();
    void spilUdenEnde();
};

void TstPgnStroem::sammeSpilSomHeleTeksten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString navne = QStringLiteral("[White \"Ærø Østergård\"]\n[Black \"Åse\"]\n\n1. e4 {Ærligt} e5 1-0\n");
    QTest::newRow("spil uden tomme linjer imellem")
        << QByteArray("[Event \"A\"]\n1. e4 e5 1-0\n[Event \"B\"]\n1. d4 *\n");
    QTest::newRow("resultatet mangler") << QByteArray("[Event \"A\"]\n\n1. e4 e5\n\n[Event \"B\"]\n\n1. d4 d5 0-1\n");
    QTest::newRow("spil uden træk") << QByteArray("[Event \"A\"]\n[Result \"*\"]\n\n*\n\n[Event \"B\"]\n\n\n");
    QTest::newRow("kun et resultat") << QByteArray("1-0\n\n0-1\n\n*\n");
    QTest::newRow("[ i en kommentar") << QByteArray("1. e4 {a\n[ikke et mærke} e5 *\n\n[Event \"x\"]\n1. d4 *\n");
    QTest::newRow("mærker i en kommentar, der ikke lukkes")
        << QByteArray("[Event \"A\"]\n1. e4 {aldrig lukket\n[Event \"B\"]\n1. d4 d5 *\n");
    QTest::newRow("variant, der ikke lukkes") << QByteArray("1. e4 (1. d4 d5\n[Event \"B\"]\n1. c4 *\n");
    QTest::newRow("variant, der slutter uden at begynde")
        << QByteArray("[Event \"A\"]\n1. e4 ) e5 *\n[Event \"B\"]\n1. c4 *\n");
    QTest::newRow("mærke, der ikke slutter") << QByteArray("[Event \"A\n1. e4 *\n\n[Event \"B\"]\n1. d4 *\n");
    QTest::newRow("anførselstegn i værdien") << QByteArray("[White \"\"Socrates Expert\"\"]\n1. e4 *\n");
    QTest::newRow("linjer til andre programmer")
        << QByteArray("% kommentar\n%[Event \"ikke\"]\n[Event \"A\"]\n1. e4 % ikke i linjens start\n%escape\ne5 1-0\n");
    QTest::newRow("kommentarer efter sidste spil") << QByteArray("1. e4 *\n\n{slutnote}\n; og en til\n");
    QTest::newRow("kommentar før mærkerne") << QByteArray("{Hentet fra nettet}\n[Event \"A\"]\n1. e4 *\n");
    QTest::newRow("kommentar og variant mellem to spil")
        << QByteArray("1. e4 *\n{note} (1. d4 d5)\n[Event \"B\"]\n1. c4 *\n");
    QTest::newRow("kommandoer og semikolon")
        << QByteArray("1. e4 {[%clk 0:05:00]} e5 ; a}b\r Nf3 $1 $14 (2. f4 {[%eval 0.3] ok}) 1/2-1/2\n");
    QTest::newRow("UTF-8 uden mærke") << navne.toUtf8();
    QTest::newRow("UTF-8 med mærke") << "\xEF\xBB\xBF" + navne.toUtf8();
    QTest::newRow("UTF-8 med to mærker") << "\xEF\xBB\xBF\xEF\xBB\xBF" + navne.toUtf8();
    QTest::newRow("UTF-16 LE") << utf16(navne, false);
    QTest::newRow("UTF-16 BE") << utf16(navne, true);
    QTest::newRow("UTF-16 med et halvt tegn til sidst") << utf16(navne, false) + "\x41";
    QTest::newRow("Latin-1") << navne.toLatin1();
    QTest::newRow("CR som linjeskift") << QByteArray("[Event \"A\"]\r1. e4 e5 1-0\r\r[Event \"B\"]\r1. d4 *\r");
    QTest::newRow("CRLF som linjeskift")
        << QByteArray("[Event \"A\"]\r\n\r\n1. e4 {to\r\nlinjer} e5 1-0\r\n\r\n[Event \"B\"]\r\n1. d4 *\r\n");
    QTest::newRow("intet linjeskift til sidst") << QByteArray("[Event \"A\"]\n1. e4 e5");
    QTest::newRow("tom fil") << QByteArray();
    QTest::newRow("kun tomme linjer og escape") << QByteArray("% x\n\n   \n\t\n");
    QTest::newRow("lang linje af tegn på flere bytes")
        << (QStringLiteral("[Event \"A\"]\n1. e4 {") + QString(3000, QChar(u'æ')) + QStringLiteral("} 1-0\n"))
               .toUtf8();
    QTest::newRow("BOM midt i teksten") << QByteArray("1. e4 *\n\n\xEF\xBB\xBF[Event \"B\"]\n1. d4 {\xEF\xBB\xBF} *\n");
}

// The stream is cut into pieces of one byte, a few bytes and a whole
// megabyte; wherever the cut falls, the games are those of the whole text.
void TstPgnStroem::sammeSpilSomHeleTeksten()
{
    QFETCH(QByteArray, bytes);
    const QStringList forventet = somHeleFilen(bytes);
    for (qsizetype stykke : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5), qsizetype(64),
                             pgn::TPgnLaeser::standardStykke})
        QVERIFY2(laesStroem(bytes, stykke) == forventet,
                 qPrintable(QStringLiteral("stykker på %1 bytes:\n%2\nforventet:\n%3")
                                .arg(stykke)
                                .arg(laesStroem(bytes, stykke).join(u'\n'), forventet.join(u'\n'))));
}

// A file put together from several sources: each game is read in its own
// encoding, where the whole file read at once takes all of it as Latin-1.
// A game decides as a whole: Latin-1 letters that look like UTF-8 on one
// line stay Latin-1 when another line of the game is not UTF-8.
void TstPgnStroem::blandedeTegnsaet()
{
    const QByteArray bytes = QStringLiteral("[White \"Ærø\"]\n\n1. e4 1-0\n\n").toUtf8()
                             + QStringLiteral("[White \"Østergård\"]\n\n1. d4 1-0\n\n").toLatin1()
                             + QStringLiteral("[White \"Ã¦\"]\n\n1. e4 {ét} 1-0\n\n").toLatin1();
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    pgn::TPgnLaeser l(&b);
    pgn::TPgnParti p;
    QStringList hvide;
    while (l.naeste(p))
        hvide << p.tag(QStringLiteral("White"));
    QCOMPARE(hvide, (QStringList{"Ærø", "Østergård", "Ã¦"}));
}

void TstPgnStroem::pakketFil_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("tekst");
    const QByteArray tekst = spilMedTilfaeldigeKommentarer(300);
    // Split in the middle of a game: the second member or frame goes on
    // where the first stopped.
    const QByteArray a = tekst.left(tekst.size() / 2 + 17), b = tekst.mid(a.size());
    QTest::newRow("gzip") << "spil.pgn.gz" << gzipPakket(tekst) << tekst;
    QTest::newRow("zstd") << "spil.pgn.zst" << zstdPakket(tekst) << tekst;
    QTest::newRow("zstd med kontrolsum") << "spil.pgn.zst" << zstdPakket(tekst, true) << tekst;
    QTest::newRow("zstd med forkert navn") << "spil.pgn" << zstdPakket(tekst) << tekst;
    QTest::newRow("gzip uden endelse") << "spil" << gzipPakket(tekst) << tekst;
    QTest::newRow("gzip i to dele") << "spil.pgn.gz" << gzipPakket(a) + gzipPakket(b) << tekst;
    QTest::newRow("gzip med nuller efter") << "spil.pgn.gz" << gzipPakket(tekst) + QByteArray(512, '\0') << tekst;
    QTest::newRow("zstd i to rammer") << "spil.pgn.zst" << zstdPakket(a) + zstdPakket(b) << tekst;
    QTest::newRow("upakket") << "spil.pgn" << tekst << tekst;
    QTest::newRow("kort upakket fil") << "a.pgn" << QByteArray("*") << QByteArray("*");
}

void TstPgnStroem::pakketFil()
{
    QFETCH(QString, navn);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, tekst);
    QVERIFY(!bytes.isEmpty());
    TTestRod rod;
    skriv(rod.fil(navn), bytes);
    pgn::TPgnLaeser l(rod.fil(navn));
    QCOMPARE(laesStroem(l), somHeleFilen(tekst));
    QCOMPARE(l.fejl(), QString());
    QCOMPARE(l.position(), qint64(bytes.size()));
    QCOMPARE(l.stoerrelse(), qint64(bytes.size()));
}

void TstPgnStroem::beskadigetFil_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fejl");
    QTest::addColumn<int>("mindst");  // games that must come before the fault
    QTest::addColumn<int>("hoejst");
    const QByteArray tekst = spilMedTilfaeldigeKommentarer(300);
    const QByteArray gz = gzipPakket(tekst), zst = zstdPakket(tekst), zstKontrol = zstdPakket(tekst, true);
    const QString afkortet = QStringLiteral("den slutter, før de pakkede data er til ende.");
    const QString beskadiget = QStringLiteral("de pakkede data er beskadigede.");
    const auto vend = [](QByteArray b, qsizetype i) {
        b[i] = char(b[i] ^ 0x5a);
        return b;
    };
    QTest::newRow("gzip afkortet") << gz.left(gz.size() * 6 / 10) << "Filen er ikke en gyldig gzip-fil: " + afkortet
                                   << 100 << 299;
    QTest::newRow("zstd afkortet") << zst.left(zst.size() * 6 / 10) << "Filen er ikke en gyldig zstd-fil: " + afkortet
                                   << 100 << 299;
    // The check comes at the end of the stream: gzip's after every game,
    // zstd's with the last block, which is lost.
    QTest::newRow("gzip med forkert kontrolsum")
        << vend(gz, gz.size() - 6) << "Filen er ikke en gyldig gzip-fil: " + beskadiget << 300 << 300;
    QTest::newRow("zstd med forkert kontrolsum")
        << vend(zstKontrol, zstKontrol.size() - 1)
        << QStringLiteral("Filen er ikke en gyldig zstd-fil: kontrolsummen passer ikke, så de pakkede data er "
                          "beskadigede.")
        << 100 << 300;
    // A block of a kind deflate does not know.
    QTest::newRow("gzip med ukendt blok") << gz.left(10) + QByteArray("\x07\x12\x34\x56")
                                          << "Filen er ikke en gyldig gzip-fil: " + beskadiget << 0 << 0;
    QTest::newRow("gzip med kun et hoved") << gz.left(12) << "Filen er ikke en gyldig gzip-fil: " + afkortet << 0 << 0;
    QTest::newRow("zstd med kun et hoved") << zst.left(6) << "Filen er ikke en gyldig zstd-fil: " + afkortet << 0 << 0;
}

// A damaged packed file gives the games before the damage, whole, and then
// the reason; the game the damage cut short is not given.
void TstPgnStroem::beskadigetFil()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fejl);
    QFETCH(int, mindst);
    QFETCH(int, hoejst);
    TTestRod rod;
    skriv(rod.fil("spil.pgn.x"), bytes);
    pgn::TPgnLaeser l(rod.fil("spil.pgn.x"));
    const QStringList spil = laesStroem(l);
    QCOMPARE(l.fejl(), fejl);
    QVERIFY2(spil.size() >= mindst && spil.size() <= hoejst, qPrintable(QString::number(spil.size())));
    QCOMPARE(spil, somHeleFilen(spilMedTilfaeldigeKommentarer(300)).mid(0, spil.size()));
    // Once stopped, it stays stopped.
    pgn::TPgnParti p;
    QVERIFY(!l.naeste(p));
    QCOMPARE(l.fejl(), fejl);
}

void TstPgnStroem::filFindesIkke()
{
    TTestRod rod;
    pgn::TPgnLaeser l(rod.fil("mangler.pgn.zst"));
    pgn::TPgnParti p;
    QVERIFY(!l.naeste(p));
    QCOMPARE(l.fejl(), QStringLiteral("Mappen eller filen findes ikke."));
}

// A comment that runs for megabytes is a broken file, not a game: it is
// passed over with its reason, and the game after it is read as usual.
void TstPgnStroem::spilUdenEnde()
{
    const QByteArray foer = "[Event \"A\"]\n\n1. e4 1-0\n\n[Event \"Uendelig\"]\n[White \"X\"]\n\n1. e4 {";
    const QByteArray efter = "\n\n[Event \"B\"]\n\n1. d4 d5 0-1\n";
    const QByteArray bytes = foer + QByteArray(pgn::TPgnLaeser::maksTegnIEtSpil + 1000, 'x') + efter;
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    pgn::TPgnLaeser l(&b);
    QList<pgn::TPgnParti> spil;
    pgn::TPgnParti p;
    while (l.naeste(p))
        spil << p;
    const QList<pgn::TPgnParti> hele = pgn::laes(pgn::afkod(bytes));
    QCOMPARE(spil.size(), 3);
    QCOMPARE(beskriv(spil[0]), beskriv(hele[0]));
    QCOMPARE(spil[1].fejl, QStringLiteral("spillet er for langt (over 2 MB tekst)"));
    QCOMPARE(spil[1].tag(QStringLiteral("White")), QStringLiteral("X"));
    QCOMPARE(spil[1].traek.size(), 0);
    QCOMPARE(beskriv(spil[2]), beskriv(hele[2]));
    QCOMPARE(l.fejl(), QString());
}

RUNDBORDET_KERNETEST_MAIN(TstPgnStroem)
#include "tst_pgnstroem.moc"
