// The structure tree and its two files, and the whole-word page search.
#include "hjaelp.h"

#include "sider/sidesoegning.h"
#include "sider/strukturfil.h"
#include "information/tstruktur.h"
#include "vinduer/tapplikation.h"
#include "platform/tekstfil.h"

#include <QDir>
#include <QFile>

namespace {

// Opens the path for writing, truncating any existing file, and returns the path, or an empty
// string if it cannot be opened; every caller here ignores the result and relies on the file
// existing afterwards.
QString skrivFil(const QString& sti, const QByteArray& bytes)
{
    QFile f(sti);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return sti;
}

// The tree as lines "level title data".
QStringList beskriv(const TStruktur& t)
{
    QStringList ud;
    // Walks the nodes in preorder so the list order matches the file order. Each line is "level
    // title data"; for example C under B under A with data "0c" gives "2 C 0c".
    for (const QTreeWidgetItem* n : t.noderIPreorden()) {
        int niveau = 0;
        // The level is the number of ancestors, so top-level nodes are 0.
        for (const QTreeWidgetItem* p = n->parent(); p; p = p->parent())
            ++niveau;
        ud.append(QStringLiteral("%1 %2 %3").arg(niveau).arg(n->text(0), TStruktur::nodeData(n)));
    }
    return ud;
}

QTreeWidgetItem* node(const TStruktur& t, const QString& titel)
{
    // Returns the first node in preorder with this title, or nullptr; with duplicate titles the
    // earlier one wins.
    for (QTreeWidgetItem* n : t.noderIPreorden())
        if (n->text(0) == titel)
            return n;
    return nullptr;
}

QPoint midtAf(TStruktur& t, const QString& titel)
{
    // The rectangle is in viewport coordinates and only meaningful once the tree is shown and laid
    // out, which is why the drag tests show and expose the widget first.
    return t.visualItemRect(node(t, titel)).center();
}

} // namespace

class TstStruktur : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

    // A tree with pages: A(B(C), D), E.
    std::unique_ptr<TStruktur> nyTrae(const QByteArray& struktur, const QByteArray& data = QByteArray())
    {
        // Builds a fresh tree with data lines on and both files under the test root; the files are
        // written but not read, so each test calls HentStruktur itself.
        auto t = std::make_unique<TStruktur>();
        t->setDataOn(true);
        t->setStrukturfile(m_rod->fil("struktur.txt"));
        t->setDatafile(m_rod->fil("data.txt"));
        // The trailing slash lets tests build page paths by plain concatenation, as in Infomappe +
        // "a.html".
        t->setInfomappe(m_rod->fil("sider") + u'/');
        // The page folder must exist before the delete and lookup tests write page files into it.
        QDir().mkpath(m_rod->fil("sider"));
        skrivFil(t->Strukturfile, struktur);
        // A null data argument (the default) means no data file is written at all, which the tests
        // for a missing data file need; an empty but non-null array would still create an empty
        // file.
        if (!data.isNull())
            skrivFil(t->Datafile, data);
        return t;
    }

private slots:
    void init()
    {
        // Each test gets its own root; replacing the pointer drops the previous test's root.
        m_rod = std::make_unique<TTestRod>();
        // Points the desktop trash into the test root, so deleted pages land in xdg/Trash/files,
        // where the delete test looks for them.
        qputenv("XDG_DATA_HOME", m_rod->fil("xdg").toLocal8Bit());
    }

    void strukturlinjer_data()
    {
        QTest::addColumn<QStringList>("linjer");
        QTest::addColumn<QStringList>("noder");
        QTest::addColumn<int>("fejlLinje");
        // Each expected node is written as level followed by title, and fejlLinje 0 means the file
        // was read without error.
        QTest::newRow("niveauer") << QStringList{"A", "\tB", "\t\tC", "\tD", "E"}
                                  << QStringList{"0A", "1B", "2C", "1D", "0E"} << 0;
        // A space counts as one level just as a tab does, so "\t B" is level 2.
        QTest::newRow("mellemrum tæller som niveau")
            << QStringList{"A", " B", "\t C"} << QStringList{"0A", "1B", "2C"} << 0;
        // Indentation on the first line is ignored and the first node is always level 0; the next
        // line is then one level down.
        QTest::newRow("første linje er altid øverst") << QStringList{"\t\tA", "\tB"} << QStringList{"0A", "1B"} << 0;
        QTest::newRow("to niveauer ned stopper") << QStringList{"A", "\tB", "\t\t\tC", "D"}
                                                 << QStringList{"0A", "1B"} << 3;
        // Lines that are empty or hold only whitespace are skipped and do not count as a level
        // change.
        QTest::newRow("tomme linjer springes over") << QStringList{"A", "", "\t", "\tB", ""}
                                                    << QStringList{"0A", "1B"} << 0;
        QTest::newRow("tom fil") << QStringList{} << QStringList{} << 0;
    }
    void strukturlinjer()
    {
        QFETCH(QStringList, linjer);
        QFETCH(QStringList, noder);
        QFETCH(int, fejlLinje);
        // laesStruktur works on lines already split, so line endings and encoding play no part
        // here.
        const strukturfil::TStrukturLaesning r = strukturfil::laesStruktur(linjer);
        QStringList fundet;
        for (const auto& n : r.noder)
            fundet.append(QString::number(n.niveau) + n.titel);
        QCOMPARE(fundet, noder);
        QCOMPARE(r.fejlLinje, fejlLinje);
    }

    void datalinjer_data()
    {
        QTest::addColumn<QString>("linje");
        // mangler passes a null pointer instead of the line, standing for a data file with fewer
        // lines than the tree has nodes.
        QTest::addColumn<bool>("mangler");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("navn");
        // A leading digit becomes the icon index and the rest becomes the page name, so
        // "3Reglerne" gives index 3 and name "Reglerne".
        QTest::newRow("ciffer og navn") << "3Reglerne" << false << 3 << "Reglerne";
        // Both a missing line and an empty one fall back to index 0 and the given title as name.
        QTest::newRow("manglende linje") << "" << true << 0 << "Titel";
        QTest::newRow("tom linje") << "" << false << 0 << "Titel";
        QTest::newRow("uden ciffer") << "Reglerne" << false << 0 << "Reglerne";
        // A lone digit gives an empty name; the title fallback is not used here.
        QTest::newRow("kun ciffer") << "7" << false << 7 << "";
    }
    void datalinjer()
    {
        QFETCH(QString, linje);
        QFETCH(bool, mangler);
        QFETCH(int, index);
        QFETCH(QString, navn);
        const strukturfil::TData d = strukturfil::laesData(mangler ? nullptr : &linje, QStringLiteral("Titel"));
        QCOMPARE(d.index, index);
        QCOMPARE(d.navn(), navn);
        // The line is always rebuilt as index followed by name, so "Reglerne" comes back as
        // "0Reglerne".
        QCOMPARE(d.linje, QString::number(index) + navn);
    }

    void sidenavne_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("navn");
        // Both backslash and slash separate folders, and only the last extension is removed.
        QTest::newRow("windows-sti") << "C:\\Rundbordetmappe\\Struktur\\a\\tekstfiler\\Reglerne.html" << "Reglerne";
        // Percent escapes in a URL are kept as they are, not decoded.
        QTest::newRow("adresse") << "file:///home/x/tekstfiler/Find%20spil.html" << "Find%20spil";
        QTest::newRow("kun navn") << "Reglerne" << "Reglerne";
        QTest::newRow("to punktummer") << "a/side.v2.html" << "side.v2";
    }
    void sidenavne()
    {
        QFETCH(QString, adresse);
        QFETCH(QString, navn);
        QCOMPARE(strukturfil::sidenavn(adresse), navn);
    }

    void manglendeDatafilOprettes()
    {
        // With no data file each node's data becomes "0" plus its title, the data file is written
        // with those lines, every icon is 0, and the tree is still not marked modified.
        auto t = nyTrae("A\r\n\tB\r\nC\r\n");
        QVERIFY(t->HentStruktur());
        QCOMPARE(beskriv(*t), (QStringList{"0 A 0A", "1 B 0B", "0 C 0C"}));
        QCOMPARE(TTekstfil::laesLinjer(t->Datafile), (QStringList{"0A", "0B", "0C"}));
        for (const QTreeWidgetItem* n : t->noderIPreorden())
            QCOMPARE(TStruktur::billedIndex(n), 0);
        QVERIFY(!t->Modified);
    }

    void tomStrukturUdenDatafil()
    {
        // An empty structure file loads successfully and produces no data file.
        auto t = nyTrae("");
        QVERIFY(t->HentStruktur());
        QCOMPARE(t->topLevelItemCount(), 0);
        QVERIFY(!QFile::exists(t->Datafile));
    }

    void manglendeStrukturfil()
    {
        auto t = nyTrae("A\r\n", "0a\r\n");
        QVERIFY(t->HentStruktur());
        // After the file is removed, loading fails and the nodes from the earlier load are
        // cleared.
        QFile::remove(t->Strukturfile);
        QVERIFY(!t->HentStruktur());
        QCOMPARE(t->topLevelItemCount(), 0);
    }

    void datalinjeGiverBilledeOgNavn()
    {
        // A data file shorter than the tree, and a line without a digit.
        auto t = nyTrae("A\r\nB\r\nC\r\nD\r\n", "3Reglerne\r\nBrættet\r\n\r\n");
        QVERIFY(t->HentStruktur());
        // Nodes beyond the end of the data file, and the node on the empty third line, get "0"
        // plus their title.
        QCOMPARE(beskriv(*t), (QStringList{"0 A 3Reglerne", "0 B 0Brættet", "0 C 0C", "0 D 0D"}));
        QCOMPARE(TStruktur::billedIndex(node(*t, "A")), 3);
        t->setCurrentItem(node(*t, "A"));
        // SelectedData returns only the name part of the selected node's data, and an empty string
        // once data lines are turned off.
        QCOMPARE(t->SelectedData(), QStringLiteral("Reglerne"));
        t->setDataOn(false);
        QCOMPARE(t->SelectedData(), QString());
    }

    void springPaaToNiveauerStopperMedBesked()
    {
        auto t = nyTrae("A\r\n\t\t\tB\r\nC\r\n", "1a\r\n");
        QString besked;
        // besvarBesked captures the text of the message box the failed load shows.
        besvarBesked(&besked);
        QVERIFY(!t->HentStruktur());
        QVERIFY(alleDialogerBesvaret());
        QVERIFY(besked.contains(QStringLiteral("linje 2")));
        // Only the node read before the bad line remains, keeping its data line.
        QCOMPARE(beskriv(*t), QStringList{"0 A 1a"});
    }

    void gemOgHentGiverSammeTrae()
    {
        auto t = nyTrae("Velkommen\r\nSkak\r\n\tReglerne\r\n\t\tBrættet\r\n\tSlutspil\r\nÅbninger\r\n",
                        "1velkommen\r\n2skak\r\n0regler\r\n4braet\r\n0slut\r\n9aab\r\n");
        QVERIFY(t->HentStruktur());
        const QStringList foer = beskriv(*t);
        // Both files are removed, so the save must write them from the tree alone; the check after
        // it shows one tab per level.
        QFile::remove(t->Strukturfile);
        QFile::remove(t->Datafile);
        QVERIFY(t->GemStruktur());
        QCOMPARE(TTekstfil::laesLinjer(t->Strukturfile),
                 (QStringList{"Velkommen", "Skak", "\tReglerne", "\t\tBrættet", "\tSlutspil", "Åbninger"}));
        QVERIFY(t->HentStruktur());
        QCOMPARE(beskriv(*t), foer);
    }

    void kodningenBevares()
    {
        // A structure file read as UTF-8 with a mark is written back so.
        auto t = nyTrae(QByteArray("\xEF\xBB\xBF") + "Tårn\r\n", "0taarn\r\n");
        QVERIFY(t->HentStruktur());
        QVERIFY(t->GemStruktur());
        QFile f(t->Strukturfile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBFT\xC3\xA5rn\r\n"));
        // A new tree is written in the single-byte code page.
        TStruktur ny;
        ny.setDataOn(true);
        ny.setStrukturfile(m_rod->fil("ny.txt"));
        ny.setDatafile(m_rod->fil("nydata.txt"));
        // With the last argument true, NyNode writes both files at once, without GemStruktur. A
        // tree never read from a file writes its structure in a single-byte code page, so ø is one
        // byte.
        ny.NyNode(QStringLiteral("Løber"), QStringLiteral("loeber"), 2, false, true);
        QFile g(ny.Strukturfile);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), QByteArray("L\xF8" "ber\r\n"));
        QCOMPARE(TTekstfil::laesLinjer(ny.Datafile), QStringList{"2loeber"});
    }

    void gemUdenFilnavneSkriverIntet()
    {
        TStruktur t;
        t.setDataOn(true);
        t.NyNode(QStringLiteral("A"), QStringLiteral("a"), 0, false, false);
        // Saving fails without file names, still fails with only the structure file, writes
        // nothing, and leaves Modified set.
        QVERIFY(!t.GemStruktur());
        t.setStrukturfile(m_rod->fil("s.txt"));
        QVERIFY(!t.GemStruktur());
        QVERIFY(!QFile::exists(m_rod->fil("s.txt")));
        QVERIFY(t.Modified);
    }

    void nyNodePlaceres_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("valgt");
        QTest::addColumn<QStringList>("trae");
        const QString b = QStringLiteral("B");
        // B is selected: naAdd places N as the last sibling of B (after D), naAddFirst as its
        // first sibling, and naAddChild and naAddChildFirst as B's last or first child.
        QTest::newRow("naAdd") << int(naAdd) << b << QStringList{"0 A", "1 B", "2 C", "1 D", "1 N", "0 E"};
        QTest::newRow("naAddFirst") << int(naAddFirst) << b << QStringList{"0 A", "1 N", "1 B", "2 C", "1 D", "0 E"};
        QTest::newRow("naAddChild") << int(naAddChild) << b << QStringList{"0 A", "1 B", "2 C", "2 N", "1 D", "0 E"};
        QTest::newRow("naAddChildFirst")
            << int(naAddChildFirst) << b << QStringList{"0 A", "1 B", "2 N", "2 C", "1 D", "0 E"};
        // naInsert places N just before the selected node D.
        QTest::newRow("naInsert") << int(naInsert) << QStringLiteral("D")
                                  << QStringList{"0 A", "1 B", "2 C", "1 N", "1 D", "0 E"};
        // With nothing selected the first node, A, is the anchor, so N becomes A's first child.
        QTest::newRow("intet valgt: første node er anker")
            << int(naAddChildFirst) << QString() << QStringList{"0 A", "1 N", "1 B", "2 C", "1 D", "0 E"};
    }
    void nyNodePlaceres()
    {
        QFETCH(int, mode);
        QFETCH(QString, valgt);
        QFETCH(QStringList, trae);
        auto t = nyTrae("A\r\n\tB\r\n\t\tC\r\n\tD\r\nE\r\n");
        QVERIFY(t->HentStruktur());
        if (!valgt.isEmpty())
            t->setCurrentItem(node(*t, valgt));
        t->setFlytmode(TNodeAttachMode(mode));
        t->NyNode(QStringLiteral("N"), QStringLiteral("nyside"), 5, false, false);
        QStringList fundet;
        // Only level and title are compared; the data is checked by itself below.
        for (const QString& l : beskriv(*t))
            fundet.append(l.section(u' ', 0, 1));
        QCOMPARE(fundet, trae);
        // The data line is the icon index followed by the name, so 5 and "nyside" give "5nyside".
        QCOMPARE(TStruktur::nodeData(node(*t, "N")), QStringLiteral("5nyside"));
        QCOMPARE(TStruktur::billedIndex(node(*t, "N")), 5);
        QVERIFY(t->Modified);
    }

    void nyNodeITomtTraeOgTomTekst()
    {
        TStruktur t;
        // An empty title adds no node and leaves Modified unset.
        t.NyNode(QString(), QStringLiteral("x"), 1, false, false);
        QCOMPARE(t.topLevelItemCount(), 0);
        QVERIFY(!t.Modified);
        t.NyNode(QStringLiteral("Første"), QString(), 1, false, false);
        QCOMPARE(t.topLevelItemCount(), 1);
        // Without data lines a node carries neither data nor icon.
        QVERIFY(TStruktur::nodeData(t.topLevelItem(0)).isNull());
        QCOMPARE(TStruktur::billedIndex(t.topLevelItem(0)), -1);
    }

    void sorteringPaaAlleNiveauer()
    {
        // Danish order: Æ, Ø and Å after Z.
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        auto t = nyTrae("Åbninger\r\n\tÅ\r\n\tZ\r\nØvelser\r\nBonden\r\n\tYndlinge\r\n\tX\r\n");
        QVERIFY(t->HentStruktur());
        t->setCurrentItem(node(*t, "Bonden"));
        t->setFlytmode(naAddChild);
        // The fourth argument true sorts every level by the default locale, so in Danish order Æ,
        // Ø and Å come after Z and children are sorted too.
        t->NyNode(QStringLiteral("Æg"), QStringLiteral("w"), 0, true, false);
        // The locale is reset before the checks, so a failing check does not leave it changed for
        // later tests.
        QLocale::setDefault(QLocale::c());
        QStringList fundet;
        for (const QString& l : beskriv(*t))
            fundet.append(l.section(u' ', 0, 1));
        QCOMPARE(fundet, (QStringList{"0 Bonden", "1 X", "1 Yndlinge", "1 Æg", "0 Øvelser", "0 Åbninger", "1 Z", "1 Å"}));
        QVERIFY(t->Modified);
    }

    void redigerNodeOgGem()
    {
        auto t = nyTrae("A\r\nB\r\n", "0a\r\n0b\r\n");
        QVERIFY(t->HentStruktur());
        // With nothing selected nothing is edited, so the data file keeps its lines.
        t->RedigerNode(QStringLiteral("X"), QStringLiteral("x"), 4, false, true);  // nothing selected
        QCOMPARE(TTekstfil::laesLinjer(t->Datafile), (QStringList{"0a", "0b"}));
        t->setCurrentItem(node(*t, "B"));
        // With the last argument true the edit is written to both files at once, which leaves
        // Modified unset.
        t->RedigerNode(QStringLiteral("Bæ"), QStringLiteral("bae"), 4, false, true);
        QVERIFY(!t->Modified);
        QCOMPARE(TTekstfil::laesLinjer(t->Datafile), (QStringList{"0a", "4bae"}));
        QCOMPARE(TTekstfil::laesLinjer(t->Strukturfile), (QStringList{"A", "Bæ"}));
    }

    void sletNodeFlytterSiderTilPapirkurven()
    {
        auto t = nyTrae("A\r\n\tB\r\n\t\tC\r\n\tD\r\nE\r\n", "0a\r\n0b\r\n0c\r\n0d\r\n0e\r\n");
        QVERIFY(t->HentStruktur());
        for (const char* s : {"a", "b", "c", "d", "e"})
            skrivFil(t->Infomappe + QString::fromLatin1(s) + ".html", "<p>x</p>");
        t->SletNode();  // nothing selected: nothing happens
        QCOMPARE(t->noderIPreorden().size(), 5);
        QVERIFY(!t->Modified);
        t->setCurrentItem(node(*t, "A"));
        // Deleting A removes its whole subtree. The test expects the pages of A, B and D in the
        // trash while c.html, the grandchild's page, stays in the folder.
        t->SletNode();
        QCOMPARE(beskriv(*t), QStringList{"0 E 0e"});
        QCOMPARE(indhold(m_rod->fil("sider")), (QStringList{"c.html", "e.html"}));
        QCOMPARE(indhold(m_rod->fil("xdg/Trash/files")), (QStringList{"a.html", "b.html", "d.html"}));
        QVERIFY(t->Modified);
        // Returns false for a file that does not exist.
        QVERIFY(!TStruktur::FileDeleteRB(t->Infomappe + "findes-ikke.html"));
    }

    void opslagPaaSidenavn()
    {
        auto t = nyTrae("A\r\n\tB\r\nC\r\n", "0a\r\n3Find spil\r\n0c\r\n");
        QVERIFY(t->HentStruktur());
        // With nothing selected the index is that of the last node walked, here 2 of 0 to 2; an
        // empty tree gives -1.
        QCOMPARE(t->getTheSelectedIndex(), 2);  // none selected: the walk ends at the last node
        // A full path whose page name equals a data name selects that node; the comparisons below
        // show that the match is case-sensitive and does not accept an .htm file in another
        // folder.
        QVERIFY(t->setSelected(t->Infomappe + "Find spil.html"));
        QCOMPARE(t->getTheSelectedIndex(), 1);
        QVERIFY(!t->setSelected(QStringLiteral("C:\\andet\\Find spil.htm")));
        QVERIFY(!t->setSelected(QStringLiteral("find spil.html")));
        // getNodeTekst also takes a file URL, returns the title and selects that node, or returns
        // an empty string for an unknown name.
        QCOMPARE(t->getNodeTekst(QStringLiteral("file:///x/c.html")), QStringLiteral("C"));
        QCOMPARE(t->currentItem()->text(0), QStringLiteral("C"));
        QCOMPARE(t->getNodeTekst(QStringLiteral("ukendt")), QString());
        t->setCurrentItem(node(*t, "B"));
        // The file name joins the titles from the top down to the selected node, here A and B,
        // adds the extension and is cleaned; an empty tree gives an empty string.
        QCOMPARE(t->InfoFilnavn(QStringLiteral("txt")), QDir::cleanPath(t->Infomappe + "AB.txt"));
        TStruktur tom;
        QCOMPARE(tom.getTheSelectedIndex(), -1);
        QCOMPARE(tom.InfoFilnavn(QStringLiteral("txt")), QString());
    }

    void traekRegler()
    {
        auto t = nyTrae("A\r\nB\r\n\tC\r\nD\r\n");
        QVERIFY(t->HentStruktur());
        t->expandAll();
        t->resize(300, 300);
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));

        // The very first node cannot be dragged.
        QPoint p = midtAf(*t, "A");
        t->MusDown(p.x(), p.y());
        QVERIFY(!t->traekVenter());
        // A second press while a drag is pending cancels it.
        p = midtAf(*t, "D");
        // A press on any later node starts a pending drag and shows the pointing hand.
        t->MusDown(p.x(), p.y());
        QVERIFY(t->traekVenter());
        QCOMPARE(t->viewport()->cursor().shape(), Qt::PointingHandCursor);
        t->MusDown(p.x(), p.y());
        QVERIFY(!t->traekVenter());
        QCOMPARE(t->viewport()->cursor().shape(), Qt::ArrowCursor);
        const QPoint b = midtAf(*t, "B");
        // The drag was cancelled, so this release moves nothing and the tree keeps its four nodes.
        t->MusUp(b.x(), b.y(), false);
        QCOMPARE(beskriv(*t).size(), 4);
        QVERIFY(!t->Modified);

        // A node cannot go into its own sub-tree, and a drop on itself does nothing.
        p = midtAf(*t, "B");
        t->MusDown(p.x(), p.y());
        const QPoint c = midtAf(*t, "C");
        // Dropping B on its own child C is refused; the press and release on B itself that follow
        // also change nothing.
        t->MusUp(c.x(), c.y(), false);
        t->MusDown(p.x(), p.y());
        t->MusUp(p.x(), p.y(), false);
        QVERIFY(!t->Modified);
    }

    void traekFlytter_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("grund");
        QTest::addColumn<QStringList>("trae");
        // Relative to C under D: naAdd makes B the last sibling of C, naAddFirst and naInsert put
        // it before C, and both child modes make it C's child. E always moves with B.
        QTest::newRow("naAdd") << int(naAdd) << false << QStringList{"0 A", "0 D", "1 C", "1 B", "2 E"};
        QTest::newRow("naAddFirst") << int(naAddFirst) << false << QStringList{"0 A", "0 D", "1 B", "2 E", "1 C"};
        QTest::newRow("naAddChild") << int(naAddChild) << false << QStringList{"0 A", "0 D", "1 C", "2 B", "3 E"};
        QTest::newRow("naAddChildFirst")
            << int(naAddChildFirst) << false << QStringList{"0 A", "0 D", "1 C", "2 B", "3 E"};
        QTest::newRow("naInsert") << int(naInsert) << false << QStringList{"0 A", "0 D", "1 B", "2 E", "1 C"};
        // With the last MusUp argument true, B goes to the top level as the first node, even in
        // naAddChild mode.
        QTest::newRow("som grundnode") << int(naAddChild) << true << QStringList{"0 B", "1 E", "0 A", "0 D", "1 C"};
    }
    void traekFlytter()
    {
        QFETCH(int, mode);
        QFETCH(bool, grund);
        QFETCH(QStringList, trae);
        // B (with its child E) is dropped on C.
        auto t = nyTrae("A\r\nB\r\n\tE\r\nD\r\n\tC\r\n", "0a\r\n0b\r\n0e\r\n0d\r\n0c\r\n");
        QVERIFY(t->HentStruktur());
        t->expandAll();
        t->resize(300, 300);
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        t->setFlytmode(TNodeAttachMode(mode));
        const QPoint b = midtAf(*t, "B");
        const QPoint c = midtAf(*t, "C");
        t->MusDown(b.x(), b.y());
        // The press and release are given as widget points; nothing checks mouse movement between
        // them.
        t->MusUp(c.x(), c.y(), grund);
        QStringList fundet;
        for (const QString& l : beskriv(*t))
            fundet.append(l.section(u' ', 0, 1));
        QCOMPARE(fundet, trae);
        QVERIFY(t->Modified);
        // The data lines travel with their nodes.
        QCOMPARE(TStruktur::nodeData(node(*t, "E")), QStringLiteral("0e"));
    }

    void helOrd_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("ord");
        QTest::addColumn<bool>("fundet");
        // Word characters are letters, Danish letters included, and digits, so markup names such
        // as table and colspan are whole words between < and spaces.
        QTest::newRow("i markup") << "<table border=1><tr>" << "table" << true;
        QTest::newRow("attributnavn") << "<td colspan=\"2\">" << "colspan" << true;
        QTest::newRow("del af et ord") << "<p>Tårnene står</p>" << "tårn" << false;
        // A match inside a longer word does not end the search; a later whole occurrence is still
        // found.
        QTest::newRow("del af ord, senere helt") << "tårnene og et tårn." << "tårn" << true;
        QTest::newRow("stort bogstav") << "<h1>Reglerne</h1>" << "reglerne" << true;
        // The match ignores case, Æ and æ included.
        QTest::newRow("Æ finder æ") << "en ærlig sag" << "ÆRLIG" << true;
        QTest::newRow("dansk bogstav er ordtegn") << "skakbrætø" << "skakbræt" << false;
        // "-" is not a word character, so "e4" in "e2-e4" matches, but the trailing digit in "e44"
        // does not.
        QTest::newRow("tal er ordtegn") << "e2-e4 og e44" << "e4" << true;
        QTest::newRow("tal hænger ved") << "e44" << "e4" << false;
        // Only the second occurrence has a single space, so nothing here shows how runs of spaces
        // are treated.
        QTest::newRow("ord med mellemrum") << "Simple  matsætninger, simple matsætninger" << "simple matsætninger" << true;
        QTest::newRow("tegn i søgeordet") << "Sg1-f3+" << "Sg1-f3" << true;
        // An empty word is never found.
        QTest::newRow("tomt ord") << "noget" << "" << false;
        QTest::newRow("ord længere end teksten") << "ab" << "abc" << false;
    }
    void helOrd()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, ord);
        QFETCH(bool, fundet);
        QCOMPARE(sidesoegning::indeholderOrd(tekst, ord), fundet);
    }

    void soegIMappe()
    {
        const QString m = m_rod->fil("tekstfiler");
        // The file in the subfolder is not reported, so only the folder's own files are searched.
        QDir().mkpath(m + "/under");
        skrivFil(m + "/b.html", "<p>En springer</p>");
        // "Springeren" is not a whole-word match, so a is left out; the result is page names
        // without extension in name order, and .txt files count too.
        skrivFil(m + "/a.html", "<p>Springeren</p>");
        skrivFil(m + "/c.txt", "SPRINGER");
        // The result includes d, so this page is read as Windows-1252.
        skrivFil(m + "/d.html", "<p>spr\xE6ngt springer i Windows-1252</p>");
        // e, starting with a UTF-8 byte-order mark, is found as well.
        skrivFil(m + "/e.html", "\xEF\xBB\xBF<p>springer</p>");
        skrivFil(m + "/under/f.html", "springer");
        const sidesoegning::TResultat r = sidesoegning::soeg(m, QStringLiteral("Springer"));
        QCOMPARE(r.sider, (QStringList{"b", "c", "d", "e"}));
        QVERIFY(!r.afbrudt);
        QCOMPARE(sidesoegning::dekod("spr\xE6ngt"), QStringLiteral("sprængt"));
    }

};

// Supplies main for this test class, with the application object the widget tests need.
RUNDBORDET_TEST_MAIN(TstStruktur)
#include "tst_struktur.moc"
