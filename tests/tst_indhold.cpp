// The information shipped with the program: both structures load, every
// topic the program's buttons ask for exists, every page, link and picture is
// there, nothing is fetched from the network, every diagram is painted and
// every example game replays through the program's own rules.
#include "hjaelp.h"

#include "braetvisning/tmuselement.h"
#include "falskvaert.h"
#include "sider/strukturfil.h"
#include "vinduer/tapplikation.h"
#include "platform/tekstfil.h"
#include "../tools/diagrammer/diagramliste.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Root of the shipped structures in the Qt resource system; each path below appends a structure
// name, "Rundbordet" or "Skak", and then a file or folder.
const QString rod = QStringLiteral(":/datarod/Struktur/");

// One HTML page of a structure, read whole as UTF-8 text.
struct TSide
{
    QString sti;   // in the resources
    QString tekst;
};

// Collects the .html files that lie directly in a structure's tekstfiler folder. Without the
// Subdirectories flag, pages in sub-folders are not returned. A file that fails to open is dropped
// without a report, so callers see only the pages that could be read.
QList<TSide> sider(const QString& struktur)
{
    QList<TSide> ud;
    QDirIterator it(rod + struktur + "/tekstfiler", {"*.html"}, QDir::Files);
    while (it.hasNext()) {
        const QString sti = it.next();
        QFile f(sti);
        if (f.open(QIODevice::ReadOnly))
            ud.append({sti, QString::fromUtf8(f.readAll())});
    }
    return ud;
}

// The titles of a structure's nodes with their page names, in pre-order.
QList<QPair<QString, QString>> emner(const QString& struktur, QString* fejl)
{
    // struktur.txt holds the tree and data.txt one line per node in the same pre-order, so the two
    // are paired by index.
    const QStringList linjer = TTekstfil::laesLinjer(rod + struktur + "/struktur.txt");
    const QStringList data = TTekstfil::laesLinjer(rod + struktur + "/data.txt");
    const strukturfil::TStrukturLaesning r = strukturfil::laesStruktur(linjer);
    QList<QPair<QString, QString>> ud;
    // A nonzero fejlLinje is the line where the parser met a jump of two levels.
    if (r.fejlLinje)
        *fejl += QStringLiteral("struktur.txt linje %1 springer to niveauer. ").arg(r.fejlLinje);
    // A count mismatch is reported, but the loop below still visits every node. Nodes past the end
    // of data.txt are handed a null line, so laesData must cope with a missing line.
    if (data.size() != r.noder.size())
        *fejl += QStringLiteral("%1 emner, men %2 datalinjer. ").arg(r.noder.size()).arg(data.size());
    for (int i = 0; i < r.noder.size(); ++i) {
        const QString* linje = i < data.size() ? &data[i] : nullptr;
        // Each data line must start with a digit: "0velkommen" passes, while "velkommen" or an
        // empty line is reported with its 1-based number.
        if (linje && (linje->isEmpty() || !linje->front().isDigit()))
            *fejl += QStringLiteral("datalinje %1 begynder ikke med et ciffer. ").arg(i + 1);
        ud.append({r.noder[i].titel, strukturfil::laesData(linje, r.noder[i].titel).navn()});
    }
    return ud;
}

// A local address relative to a page: percent-decoded, without fragment.
QString loesAdresse(const QString& side, const QString& adresse)
{
    // Drops the fragment and then percent-decodes, e.g. "a%20b.png#top" → "a%20b.png" → "a b.png".
    QString sti = adresse.section(u'#', 0, 0);
    sti = QUrl::fromPercentEncoding(sti.toUtf8());
    // The path is joined to the page's own folder and cleaned, so "../Billeder/x.png" from
    // tekstfiler/side.html becomes the structure's Billeder/x.png.
    return QDir::cleanPath(QFileInfo(side).path() + u'/' + sti);
}

// The squares of a diagram as a position file holds them.
TskakF stilling(const diagramliste::TDiagram& d)
{
    // Value-initialised, so squares the diagram does not name stay empty.
    TskakF felter{};
    diagramliste::gennemgaa(d.placering, [&felter](int x, int y, TSynsvinkel farve, QChar type) {
        // x and y are 1-based. x picks a block of eight and y the square within it, e.g. x=5, y=1
        // gives index 32.
        skakfelter& f = felter[size_t((x - 1) * 8 + (y - 1))];
        f.brikfarve = farve;
        f.briktype = type;
    });
    // Square 0 also carries the data for the whole position: a move count of 1 and the side to
    // move from the diagram.
    felter[0].mCount = 1;
    felter[0].hvisTur = d.tur;
    return felter;
}

QPoint midt(const TMusElement& b, const QString& felt)
{
    return feltMidte(b, felt);
}

} // namespace

// initTestCase fills m_diagrammer once. hvertDiagramErTegnet and eksempelspilGaarIgennem both read
// it.
class TstIndhold : public QObject
{
    Q_OBJECT
    QList<diagramliste::TDiagram> m_diagrammer;

private slots:
    void initTestCase()
    {
        QString fejl;
        // The diagram list is read from the source tree via KILDEMAPPE, not from the resources. A
        // parse failure shows laes's own message.
        QVERIFY2(diagramliste::laes(TTekstfil::laesLinjer(QStringLiteral(KILDEMAPPE "/tools/diagrammer/Skak.txt")),
                                    m_diagrammer, &fejl),
                 qPrintable(fejl));
        // An empty list would let the picture check and the diagram lookups pass without testing
        // anything.
        QVERIFY(!m_diagrammer.isEmpty());
    }

    // Each row holds the titles the program's buttons ask for in one structure. The test compares
    // them without regard to letter case.
    void emnerneFindes_data()
    {
        QTest::addColumn<QString>("struktur");
        QTest::addColumn<QStringList>("titler");
        QTest::newRow("Rundbordet") << "Rundbordet"
                                    << QStringList{"Velkommen", "Rundbordet", "Spilfunktionerne", "Brættet",
                                                   "Egenskaber", "Kommentarer", "Notation", "Åbningsbog", "Hvid åbningsbog",
                                                   "Sort åbningsbog", "Opstil situation", "Opstil ved spil",
                                                   "Find opstilling", "Find spil", "Skakmotor og analyse"};
        QTest::newRow("Skak") << "Skak"
                              << QStringList{"Velkommen", "Skak", "Reglerne", "Elementer i spillet", "Åbningsspillet",
                                             "Positionsspil", "Kombinationsspil", "Slutspillet",
                                             "Simple matsætninger"};
    }
    void emnerneFindes()
    {
        QFETCH(QString, struktur);
        QFETCH(QStringList, titler);
        QString fejl;
        const auto alle = emner(struktur, &fejl);
        QVERIFY2(fejl.isEmpty(), qPrintable(fejl));
        QVERIFY(!alle.isEmpty());
        // The first node in pre-order must be the welcome topic.
        QCOMPARE(alle.first().first, QStringLiteral("Velkommen"));
        QStringList mangler;
        for (const QString& t : titler) {
            bool fundet = false;
            for (const auto& e : alle)
                fundet = fundet || e.first.compare(t, Qt::CaseInsensitive) == 0;
            if (!fundet)
                mangler.append(t);
        }
        QVERIFY2(mangler.isEmpty(), qPrintable(mangler.join(", ")));
        // Every data line has its page.
        for (const auto& e : alle)
            QVERIFY2(QFile::exists(rod + struktur + "/tekstfiler/" + e.second + ".html"),
                     qPrintable(e.first + " → " + e.second + ".html"));
    }

    void linksOgBillederFindes_data()
    {
        QTest::addColumn<QString>("struktur");
        QTest::newRow("Rundbordet") << "Rundbordet";
        QTest::newRow("Skak") << "Skak";
    }
    void linksOgBillederFindes()
    {
        QFETCH(QString, struktur);
        // Captures the value of every double-quoted href or src attribute. Single-quoted or
        // unquoted values are not seen.
        static const QRegularExpression attribut(QStringLiteral("\\b(href|src)\\s*=\\s*\"([^\"]*)\""));
        static const QRegularExpression netadresse(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*:|^//"));
        const QList<TSide> alle = sider(struktur);
        // At least ten pages guards against the iterator reading a wrong or empty folder and
        // passing trivially.
        QVERIFY(alle.size() >= 10);
        QStringList fejl;
        for (const TSide& s : alle) {
            const QString navn = QFileInfo(s.sti).fileName();
            if (!s.tekst.contains(QStringLiteral("<meta charset=\"utf-8\">")))
                fejl.append(navn + ": mangler tegnsæt");
            // The shared stylesheet must be referenced in its percent-encoded form; a page that
            // writes the space literally fails here.
            if (!s.tekst.contains(QStringLiteral("Design%20og%20funktioner/stil.css")))
                fejl.append(navn + ": bruger ikke det fælles stilark");
            auto it = attribut.globalMatch(s.tekst);
            while (it.hasNext()) {
                const auto m = it.next();
                const QString adresse = m.captured(2);
                // Fragment-only links point inside the same page, so they need no file.
                if (adresse.startsWith(u'#'))
                    continue;
                if (netadresse.match(adresse).hasMatch()) {
                    fejl.append(navn + ": henter fra nettet: " + adresse);
                    continue;
                }
                // A relative address must resolve to an existing file; a folder does not count.
                if (!QFileInfo(loesAdresse(s.sti, adresse)).isFile())
                    fejl.append(navn + ": " + adresse + " findes ikke");
            }
        }
        const QString stilark = rod + struktur + "/tekstfiler/Design og funktioner/stil.css";
        QFile css(stilark);
        QVERIFY(css.open(QIODevice::ReadOnly));
        const QString regler = QString::fromUtf8(css.readAll());
        // A coarse check: any "@import", or the substring "http" anywhere in the rules, counts as
        // fetching from the net.
        if (regler.contains(QStringLiteral("@import")) || regler.contains(QStringLiteral("http")))
            fejl.append(QStringLiteral("stil.css henter fra nettet"));
        // All pages are checked first, so one run reports every problem.
        QVERIFY2(fejl.isEmpty(), qPrintable(fejl.join(u'\n')));
    }

    void stilarketErDetSammeIBegge()
    {
        QFile a(rod + "Rundbordet/tekstfiler/Design og funktioner/stil.css");
        QFile b(rod + "Skak/tekstfiler/Design og funktioner/stil.css");
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // The two copies must match byte for byte.
        QCOMPARE(a.readAll(), b.readAll());
    }

    void hvertDiagramErTegnet()
    {
        QStringList mangler;
        // Names double as picture file names, so a duplicate is reported along with missing
        // pictures.
        QSet<QString> navne;
        for (const auto& d : m_diagrammer) {
            if (navne.contains(d.navn))
                mangler.append(d.navn + " (to gange)");
            navne.insert(d.navn);
            // Each diagram needs a PNG of the same name in the Skak structure's Billeder folder.
            if (!QFile::exists(rod + "Skak/Billeder/" + d.navn + ".png"))
                mangler.append(d.navn);
        }
        QVERIFY2(mangler.isEmpty(), qPrintable(mangler.join(", ")));
    }

    void eksempelspilGaarIgennem()
    {
        // Matches each <p class="spil"> element, with an optional data-stilling attribute naming a
        // diagram. The lazy (.*?) under DotMatchesEverythingOption stops at the first </p>, even
        // across lines.
        static const QRegularExpression spilElement(
            QStringLiteral("<p class=\"spil\"(?:\\s+data-stilling=\"([^\"]*)\")?\\s*>(.*?)</p>"),
            QRegularExpression::DotMatchesEverythingOption);
        // One half-move is either castling, or an optional piece letter, from-square, "-" or "x",
        // to-square, optional promotion letter, optional "+" or "++", and optional " ep". Groups 1
        // and 2 are the squares and group 3 the promotion piece; castling leaves all three empty.
        static const QRegularExpression halvtraek(QStringLiteral(
            "^(?:0-0-0|0-0|[KDTLS]?([a-h][1-8])[-x]([a-h][1-8])([DTLS]?)(?:\\+\\+|\\+)?(?: ep)?)$"));
        QHash<QString, diagramliste::TDiagram> diagrammer;
        for (const auto& d : m_diagrammer)
            diagrammer.insert(d.navn, d);

        int antal = 0;
        QStringList fejl;
        // Games from both structures are checked and counted together.
        for (const QString struktur : {"Rundbordet", "Skak"}) {
            for (const TSide& s : sider(struktur)) {
                auto it = spilElement.globalMatch(s.tekst);
                while (it.hasNext()) {
                    const auto m = it.next();
                    ++antal;
                    const QString hvor = QFileInfo(s.sti).fileName() + ": " + m.captured(2).simplified();
                    // Each game gets a fresh host and board, so games never affect one another.
                    TFalskVaert vaert;
                    TMusElement braet(nullptr, &vaert);
                    // Without data-stilling, the game starts from the ordinary opening position
                    // with White to move.
                    diagramliste::TDiagram start{QString(), QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"), hvid, 0};
                    if (!m.captured(1).isEmpty()) {
                        if (!diagrammer.contains(m.captured(1))) {
                            fejl.append(hvor + " — ukendt diagram " + m.captured(1));
                            continue;
                        }
                        start = diagrammer[m.captured(1)];
                    }
                    // Painting the position stores the squares the clicks aim at.
                    braet.saetStilling(stilling(start));
                    // "1. e2-e4, e7-e5 2. Sg1-f3": numbers in order, a comma after White.
                    QStringList ord;
                    // Splitting on spaces would separate " ep" from its move, so it is joined back
                    // on. For example, "e5xd6", "ep," becomes "e5xd6 ep,", which the half-move
                    // pattern accepts.
                    for (const QString& o : m.captured(2).simplified().split(u' ')) {
                        if ((o == u"ep" || o == u"ep,") && !ord.isEmpty()) {
                            ord.last() = ord.last() + u' ' + o;
                            continue;
                        }
                        ord.append(o);
                    }
                    int traekNr = 0;
                    TSynsvinkel naeste = hvid;
                    QString problem;
                    // The loop stops at the first problem. Some problems break out at once; the
                    // others end the loop through this condition.
                    for (int i = 0; i < ord.size() && problem.isEmpty(); ++i) {
                        QString t = ord[i];
                        if (t.endsWith(u'.')) {
                            // A number must come before White's half-move and count up by one:
                            // "1." and then "2.". Writing "2." before Black has answered, or
                            // skipping a number, is reported.
                            if (naeste != hvid || t.chopped(1).toInt() != traekNr + 1)
                                problem = "trækket nummer " + t;
                            ++traekNr;
                            continue;
                        }
                        const bool hvidTraek = naeste == hvid;
                        const bool sidste = i + 1 == ord.size();
                        // White's half-move ends in a comma unless it ends the game; Black's never
                        // does. "1. e2-e4, e7-e5" passes, while "1. e2-e4 e7-e5" reports a missing
                        // comma.
                        if (hvidTraek && !sidste && !t.endsWith(u','))
                            problem = "mangler komma efter " + t;
                        if ((!hvidTraek || sidste) && t.endsWith(u','))
                            problem = "komma efter " + t;
                        if (t.endsWith(u','))
                            t.chop(1);
                        const auto h = halvtraek.match(t);
                        if (!h.hasMatch()) {
                            problem = "ulæseligt træk " + t;
                            break;
                        }
                        // d refers to the board's live data. After the clicks, d.tur therefore
                        // shows whether the board accepted the move.
                        const TSpildata& d = braet.spildata();
                        if (d.tur != naeste) {
                            problem = "forkert side i trækket ved " + t;
                            break;
                        }
                        // Castling is played as the king's two-square step on its back rank, e.g.
                        // Black's 0-0 is e8 to g8 and White's 0-0-0 is e1 to c1.
                        const int r = naeste == hvid ? 1 : 8;
                        QString fra = h.captured(1), til = h.captured(2);
                        // "0-0-0" is tested first because it also starts with "0-0".
                        if (t.startsWith(QStringLiteral("0-0-0")))
                            fra = QStringLiteral("e%1").arg(r), til = QStringLiteral("c%1").arg(r);
                        else if (t.startsWith(QStringLiteral("0-0")))
                            fra = QStringLiteral("e%1").arg(r), til = QStringLiteral("g%1").arg(r);
                        // The host will answer the board's promotion question with the piece
                        // letter from the notation.
                        if (!h.captured(3).isEmpty())
                            vaert.forvandling = h.captured(3).front();
                        // The move count from before the move indexes the entry where the program
                        // records this half-move.
                        const int moveCount = d.moveCount;
                        // A move is made as a user makes it, with two left clicks on square
                        // centres. Those centres are known only because saetStilling painted the
                        // position first.
                        QTest::mouseClick(&braet, Qt::LeftButton, Qt::NoModifier, midt(braet, fra));
                        QTest::mouseClick(&braet, Qt::LeftButton, Qt::NoModifier, midt(braet, til));
                        // If the side to move has not changed, the board refused the move.
                        // vaert.brik is added to the message.
                        if (d.tur == naeste) {
                            problem = "ulovligt træk " + t + " (" + vaert.brik + ")";
                            break;
                        }
                        // The program's own notation must equal the page's text exactly, including
                        // its "+" and " ep" marks.
                        const QString skrevet = hvidTraek ? d.moveHvid.value(moveCount).notation
                                                          : d.moveSort.value(moveCount).notation;
                        if (skrevet != t)
                            problem = "skrevet " + t + ", men programmet skriver " + skrevet;
                        naeste = hvidTraek ? sort : hvid;
                    }
                    if (!problem.isEmpty())
                        fejl.append(hvor + " — " + problem);
                }
            }
        }
        QVERIFY2(fejl.isEmpty(), qPrintable(fejl.join(u'\n')));
        // At least ten games guards against the element pattern silently finding nothing.
        QVERIFY(antal >= 10);
    }
};

RUNDBORDET_TEST_MAIN(TstIndhold)
#include "tst_indhold.moc"
