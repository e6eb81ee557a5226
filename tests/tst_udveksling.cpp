// PGN and FEN through the main window: export, import with a choice among
// games, refused games that leave the board alone, FEN to and from the
// clipboard.
#include "hjaelp.h"
#include "core/pakning.h"

#include "app/opstart.h"
#include "board/fen.h"
#include "board/opstillingsfil.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tgemhentform.h"
#include "main/spil.h"
#include "database/database.h"
#include "hovedvindue/mainform.h"
#include "vinduer/tapplikation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QToolButton>

namespace {

// Chooses a file in the file dialog; `derefter` scripts the dialog that
// follows it, once this one is gone.
void vaelgFil(const QString& sti, std::function<void()> derefter = {})
{
    besvarDialog([sti, derefter](QWidget* d) {
        auto* dlg = qobject_cast<QFileDialog*>(d);
        QVERIFY(dlg);
        QCOMPARE(dlg->objectName(), QStringLiteral("pgnDialog"));
        // The whole path in the name field: the dialog may still be listing
        // the folder it opened in, and a bare name would be taken from there.
        auto* navn = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(navn);
        navn->setText(sti);
        QMetaObject::invokeMethod(dlg, "accept");
        QVERIFY(!dlg->isVisible());
        if (derefter)
            derefter();
    });
}

QString filtekst(const QString& sti)
{
    QFile f(sti);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void skrivFil(const QString& sti, const QByteArray& indhold)
{
    QFile f(sti);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(indhold);
}

QString notationslinje()
{
    return mainform->braet()->udskrivHeleSpillet();
}

QString stillingen()
{
    return mainform->braet()->spil()->fen();
}

} // namespace

class TstUdveksling : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuOgKnap();
    void filFraKommandolinjen();
    void spilFraUdklipsholder();
    void filSlippesPaaVinduet();
    void importerAlleFraValget();
    void valgAfbrudtLaderUgemtSpilVaere();
    void eksporterValgteFundneSpil();
    void eksportOgImportIgen();
    void importVaelgerBlandtFlere();
    void ulovligtSpilLaderBraettetVaere();
    void eksportFraOpstilling();
    void fenKopieresOgIndsaettes();
    void daarligFenAfvises();
    void spilFraFenGemmesOgGenindlaeses();
    void fenMedEnPassantOgTraeknummer();
    void nyStillingEfterMat();
    void pakketFilMedMangeSpil();

private:
    std::unique_ptr<TTestRod> m_rod;
};

void TstUdveksling::init()
{
    m_rod = std::make_unique<TTestRod>();
    qputenv("XDG_DATA_HOME", m_rod->fil("xdg").toLocal8Bit());
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
}

void TstUdveksling::cleanup()
{
    fjernVinduer();
    m_rod.reset();
}

void TstUdveksling::menuOgKnap()
{
    auto* knap = mainform->findChild<QToolButton*>(QStringLiteral("udvekslingKnap"));
    QVERIFY(knap);
    QCOMPARE(knap->menu(), element<QMenu>("PUudveksling"));
    QStringList tekster;
    for (QAction* a : element<QMenu>("PUudveksling")->actions())
        tekster << a->objectName();
    // Then, after a separator, pictures and paper.
    QCOMPARE(tekster, (QStringList{"aEksporterPGN", "aImporterPGN", "aIndsaetPGN", "aKopierFEN", "aIndsaetFEN", "",
                                   "aGemDiagram", "aKopierDiagram", "aUdskrivSpil", "aGemPdf",
                                   "aUdskrivNotationsblanket"}));
    QCOMPARE(mainform->handling("aUdskrivSpil")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(element<QMenu>("PUspilListe")->actions(), QList<QAction*>{mainform->handling("aEksporterValgte")});
    QCOMPARE(mainform->handling("aIndsaetPGN")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));
}

void TstUdveksling::eksportOgImportIgen()
{
    spil("e2-e4 e7-e5 Sg1-f3 Sb8-c6 Lf1-b5");
    udfoer("aInsertUdraabstegn");
    // Typed, the comment is the half-move's at once.
    QTest::keyClicks(element<QPlainTextEdit>("kommentarMemo"), QStringLiteral("Spansk"));
    element<QLineEdit>("aarstalEdit")->setText(QStringLiteral("1972"));
    element<QLineEdit>("hvidSpillerEdit")->setText(QStringLiteral("Ærø"));
    element<QComboBox>("vinderBox")->setCurrentIndex(0);
    const QString foer = notationslinje();

    const QString sti = m_rod->fil("ud.pgn");
    vaelgFil(sti);
    udfoer("aEksporterPGN");
    QVERIFY(alleDialogerBesvaret());
    const QString tekst = filtekst(sti);
    QVERIFY2(tekst.startsWith(u"[Event \"?\"]\n[Site \"?\"]\n[Date \"1972.??.??\"]\n[Round \"?\"]\n[White \"Ærø\"]\n"
                              u"[Black \"?\"]\n[Result \"1-0\"]\n\n"),
             qPrintable(tekst));
    QVERIFY2(tekst.contains(u"1. e4 e5 2. Nf3 Nc6 3. Bb5! {Spansk} 1-0"), qPrintable(tekst));

    // The mark made the game unsaved: "Nej" lets the new game go on.
    klikIDialog(QStringLiteral("cancelButton"));
    udfoer("aNytSpilHvid");
    QVERIFY(alleDialogerBesvaret());
    vaelgFil(sti);
    udfoer("aImporterPGN");
    QVERIFY(alleDialogerBesvaret());
    // White won without mate, Black to move: Black resigned.
    QCOMPARE(notationslinje(), foer + QStringLiteral(", Opgivet"));
    QCOMPARE(element<QLineEdit>("aarstalEdit")->text(), QStringLiteral("1972"));
    QCOMPARE(element<QLineEdit>("hvidSpillerEdit")->text(), QStringLiteral("Ærø"));
    QCOMPARE(element<QLineEdit>("sortSpillerEdit")->text(), QStringLiteral("NN"));
    QCOMPARE(element<QComboBox>("vinderBox")->currentIndex(), 0);
    // An imported game is in no file of the program yet.
    QVERIFY(mainform->erAendret());
    QCOMPARE(mainform->braet()->spildata().moveHvid[3].kommentar, QStringLiteral("Spansk"));

    // Exported again, the same file.
    const QString igen = m_rod->fil("igen.pgn");
    vaelgFil(igen);
    udfoer("aEksporterPGN");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(filtekst(igen), tekst);
}

void TstUdveksling::importVaelgerBlandtFlere()
{
    const QString sti = m_rod->fil("mange.pgn");
    // Latin-1, as older programs write.
    skrivFil(sti, QStringLiteral("[White \"Søren\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. d4 d5 *\n\n"
                                 "[White \"C\"]\n[Black \"Åge\"]\n[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n")
                      .toLatin1());
    QString punkter;
    vaelgFil(sti, [&punkter] {
        besvarDialog([&punkter](QWidget* d) {
            auto* valg = qobject_cast<QInputDialog*>(d);
            QVERIFY(valg);
            QCOMPARE(valg->objectName(), QStringLiteral("pgnValg"));
            punkter = valg->comboBoxItems().join(u'|');
            valg->setTextValue(valg->comboBoxItems().value(1));
            valg->accept();
        });
    });
    udfoer("aImporterPGN");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(punkter, QStringLiteral("1. Søren – B, ? *|2. C – Åge, ? 0-1"));
    QCOMPARE(notationslinje(), QStringLiteral("1. f2-f3, e7-e5 2. g2-g4, Dd8-h4++"));
    QCOMPARE(element<QLineEdit>("sortSpillerEdit")->text(), QStringLiteral("Åge"));
    QCOMPARE(element<QComboBox>("vinderBox")->currentIndex(), 1);
}

void TstUdveksling::ulovligtSpilLaderBraettetVaere()
{
    spil("d2-d4 d7-d5");
    const QString foer = notationslinje();
    const QString stilling = stillingen();
    const QString sti = m_rod->fil("ulovlig.pgn");
    skrivFil(sti, "[White \"A\"]\n\n1. e4 e5 2. Ke3 *\n");
    QString besked;
    vaelgFil(sti, [&besked] { besvarBesked(&besked); });
    udfoer("aImporterPGN");
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(besked.contains(u"Spil 1 i ulovlig.pgn kan ikke hentes:\ntræk 2: ulovligt træk Ke3"), qPrintable(besked));
    QCOMPARE(notationslinje(), foer);
    QCOMPARE(stillingen(), stilling);
}

void TstUdveksling::eksportFraOpstilling()
{
    QApplication::clipboard()->setText(QStringLiteral("7k/8/8/8/8/8/1r6/4K3 b - - 0 57"));
    udfoer("aIndsaetFEN");
    // The position's own move number is the board's.
    QCOMPARE(stillingen(), QStringLiteral("7k/8/8/8/8/8/1r6/4K3 b - - 0 57"));
    QCOMPARE(element<QLabel>("turLabel")->text(), QStringLiteral("57. Sorts tur"));
    QVERIFY(mainform->spilFraOpstilling());
    if (aktiv("aAktiver"))
        udfoer("aAktiver");
    spil("Tb2-b1 Ke1-e2");
    QCOMPARE(notationslinje(), QStringLiteral("1. , Tb2-b1+ 2. Ke1-e2"));
    const QString sti = m_rod->fil("studie.pgn");
    vaelgFil(sti);
    udfoer("aEksporterPGN");
    QVERIFY(alleDialogerBesvaret());
    const QString tekst = filtekst(sti);
    QVERIFY2(tekst.contains(u"[SetUp \"1\"]\n[FEN \"7k/8/8/8/8/8/1r6/4K3 b - - 0 57\"]\n\n57... Rb1+ 58. Ke2 *"),
             qPrintable(tekst));
}

void TstUdveksling::fenKopieresOgIndsaettes()
{
    spil("e2-e4");
    udfoer("aKopierFEN");
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"));

    const QString fenTekst = QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1");
    QApplication::clipboard()->setText(fenTekst);
    mainform->saetAendret(false);  // the game counts as saved: its question is not what is tested here
    udfoer("aIndsaetFEN");
    QCOMPARE(stillingen(), fenTekst);
    QCOMPARE(mainform->braet()->spildata().tur, hvid);
    if (aktiv("aAktiver"))
        udfoer("aAktiver");
    // The rights came with the position: short castling is allowed.
    spil("0-0");
    QCOMPARE(notationslinje(), QStringLiteral("1. 0-0"));
}

void TstUdveksling::daarligFenAfvises()
{
    spil("e2-e4");
    const QString foer = stillingen();
    const QList<QPair<QString, QString>> tilfaelde = {
        {QString(), "Udklipsholderen indeholder ingen FEN."},
        {"ikke en stilling", "Stillingen kan ikke indsættes:\nEn FEN skal have 4 til 6 felter"},
        {"8/8/8/8/8/8/8/8 w - - 0 1", "Stillingen kan ikke indsættes:\nDer skal være netop én hvid og én sort konge."},
    };
    for (const auto& [tekst, besked] : tilfaelde) {
        QApplication::clipboard()->setText(tekst);
        QString vist;
        besvarBesked(&vist);
        udfoer("aIndsaetFEN");
        QVERIFY(alleDialogerBesvaret());
        QVERIFY2(vist.startsWith(besked), qPrintable(vist));
        QCOMPARE(stillingen(), foer);
    }
}

void TstUdveksling::spilFraFenGemmesOgGenindlaeses()
{
    // A game from a FEN is saved with its position and comes back as the
    // same game: the rook mates, never the queen of the normal start.
    QApplication::clipboard()->setText(QStringLiteral("[Date \"2024.01.01\"]\n[White \"Anna\"]\n[SetUp \"1\"]\n"
                                                      "[FEN \"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\"]\n\n"
                                                      "1. Rd8# 1-0\n"));
    udfoer("aIndsaetPGN");
    QCOMPARE(notationslinje(), QStringLiteral("1. Td1-d8++"));
    besvarDialog([](QWidget*) { gemhentform->gemKnap->click(); });
    udfoer("aGemSpil");
    QVERIFY(alleDialogerBesvaret());
    const QFileInfo fil(mainform->spilFilnavn());
    QCOMPARE(fil.absolutePath(), QDir(m_rod->fil("Opstillinger/Løsninger")).absolutePath());
    QVERIFY(QFileInfo::exists(m_rod->fil("Opstillinger/" + fil.completeBaseName() + ".rec")));

    klikIDialog("okButton");
    udfoer("aReload");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(notationslinje(), QStringLiteral("1. Td1-d8++"));
    mainform->braet()->gotoSlutstilling();
    QCOMPARE(stillingen(), QStringLiteral("3R2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 1 1"));
    QVERIFY(mainform->braet()->spildata().ErMat);
}

void TstUdveksling::fenMedEnPassantOgTraeknummer()
{
    QApplication::clipboard()->setText(QStringLiteral("4k3/P7/8/3pP3/8/8/8/4K3 w - d6 0 2"));
    udfoer("aIndsaetFEN");
    QCOMPARE(stillingen(), QStringLiteral("4k3/P7/8/3pP3/8/8/8/4K3 w - d6 0 2"));
    QCOMPARE(element<QLabel>("turLabel")->text(), QStringLiteral("2. Hvids tur"));
    if (aktiv("aAktiver"))
        udfoer("aAktiver");
    spil("e5xd6");
    QCOMPARE(notationslinje(), QStringLiteral("1. e5xd6 ep"));
    QCOMPARE(stillingen(), QStringLiteral("4k3/P7/3P4/8/8/8/8/4K3 b - - 0 2"));
}

void TstUdveksling::nyStillingEfterMat()
{
    // Nothing of a mated game stays with a position pasted after it.
    QApplication::clipboard()->setText(QStringLiteral("1. f3 e5 2. g4 Qh4# 0-1\n"));
    udfoer("aIndsaetPGN");
    mainform->braet()->gotoSlutstilling();
    QVERIFY(mainform->braet()->spildata().ErMat);
    mainform->saetAendret(false);
    QApplication::clipboard()->setText(QStringLiteral("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"));
    udfoer("aIndsaetFEN");
    QVERIFY(!mainform->braet()->spildata().ErSkak);
    QVERIFY(!mainform->braet()->spildata().ErMat);
    if (aktiv("aAktiver"))
        udfoer("aAktiver");
    spil("e2-e4");
    QCOMPARE(notationslinje(), QStringLiteral("1. e2-e4"));
    QCOMPARE(element<QLabel>("brikLabel")->text(), QStringLiteral("Vælg brik"));
}

void TstUdveksling::filFraKommandolinjen()
{
    // A game file opens as "Hent spil" opens it.
    const QString spilfil = m_rod->fil("1972_Fischer_Spasskij_Ukendt_00.txt");
    skrivFil(spilfil, "1. e2-e4, e7-e5 2. Sg1-f3\r\n");
    mainform->aabnFil(spilfil);
    QCOMPARE(element<QLineEdit>("hvidSpillerEdit")->text(), QStringLiteral("Fischer"));
    mainform->braet()->gotoSlutstilling();
    QCOMPARE(notationslinje(), QStringLiteral("1. e2-e4, e7-e5 2. Sg1-f3"));

    // A position file.
    fen::TFen f;
    QVERIFY(fen::laes(QStringLiteral("4k3/8/8/8/8/8/8/4K2R w K - 0 1"), f));
    f.felter[0].mCount = 1;
    f.felter[0].hvisTur = hvid;
    const QString stilling = m_rod->fil("taarn.rec");
    skrivFil(stilling, opstillingsfil::tilBytes(f.felter));
    mainform->aabnFil(stilling);
    QCOMPARE(stillingen().section(u' ', 0, 0), QStringLiteral("4k3/8/8/8/8/8/8/4K2R"));

    // A packed PGN file is a PGN file.
    const QString pakket = m_rod->fil("et.pgn.zst");
    skrivFil(pakket, zstdPakket("[White \"C\"]\n[Black \"D\"]\n\n1. c4 c5 *\n"));
    mainform->aabnFil(pakket);
    QCOMPARE(notationslinje(), QStringLiteral("1. c2-c4, c7-c5"));
    mainform->saetAendret(false);

    // A PGN file with one game opens it without asking.
    const QString pgnfil = m_rod->fil("et.pgn");
    skrivFil(pgnfil, "[White \"A\"]\n[Black \"B\"]\n\n1. d4 d5 *\n");
    mainform->aabnFil(pgnfil);
    QCOMPARE(notationslinje(), QStringLiteral("1. d2-d4, d7-d5"));
    mainform->saetAendret(false);

    // What cannot be opened is said, and the game stays.
    QString besked;
    besvarBesked(&besked);
    mainform->aabnFil(m_rod->fil("findes-ikke.txt"));
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(besked.contains(QStringLiteral("findes ikke")), qPrintable(besked));
    const QString andet = m_rod->fil("brev.doc");
    skrivFil(andet, "tekst");
    besvarBesked(&besked);
    mainform->aabnFil(andet);
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Filtypen er ukendt."));
    QCOMPARE(notationslinje(), QStringLiteral("1. d2-d4, d7-d5"));
}

void TstUdveksling::spilFraUdklipsholder()
{
    // As a website's "copy PGN" gives it: tags, clock comments, a result.
    QApplication::clipboard()->setText(QStringLiteral(
        "[Event \"Rated blitz game\"]\n[Site \"https://lichess.org/abc\"]\n[White \"Anna\"]\n"
        "[Black \"Bo\"]\n[Result \"1-0\"]\n\n1. e4 { [%clk 0:03:00] } 1... e5 { [%clk 0:03:00] } "
        "2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n"));
    udfoer("aIndsaetPGN");
    QCOMPARE(notationslinje(), QStringLiteral("1. e2-e4, e7-e5 2. Dd1-h5, Sb8-c6 3. Lf1-c4, Sg8-f6 4. Dh5xf7++"));
    QCOMPARE(element<QLineEdit>("hvidSpillerEdit")->text(), QStringLiteral("Anna"));
    QVERIFY(mainform->erAendret());
    mainform->saetAendret(false);

    // Text that is no game, and an empty clipboard: said, and the game stays.
    QApplication::clipboard()->setText(QStringLiteral("Hej med dig"));
    QString besked;
    besvarBesked(&besked);
    udfoer("aIndsaetPGN");
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(besked.startsWith(QStringLiteral("Spil 1 i udklipsholderen kan ikke hentes:")), qPrintable(besked));
    QVERIFY2(besked.endsWith(QStringLiteral("Spillet på brættet er uændret.")), qPrintable(besked));
    QApplication::clipboard()->setText(QStringLiteral("  \n"));
    besvarBesked(&besked);
    udfoer("aIndsaetPGN");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(besked, QStringLiteral("Udklipsholderen indeholder ikke noget spil."));
    QVERIFY(notationslinje().startsWith(QStringLiteral("1. e2-e4")));
}

void TstUdveksling::filSlippesPaaVinduet()
{
    const QString sti = m_rod->fil("sluppet.pgn");
    skrivFil(sti, "[White \"A\"]\n[Black \"B\"]\n\n1. c4 e5 *\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(sti)});
    const QPoint punkt = mainform->rect().center();
    QDragEnterEvent ind(punkt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainform, &ind);
    QVERIFY(ind.isAccepted());
    QDropEvent slip(punkt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainform, &slip);
    QTRY_COMPARE(notationslinje(), QStringLiteral("1. c2-c4, e7-e5"));

    // Anything else is not taken.
    QMimeData andet;
    andet.setUrls({QUrl::fromLocalFile(m_rod->fil("billede.png"))});
    QDragEnterEvent afvist(punkt, Qt::CopyAction, &andet, Qt::LeftButton, Qt::NoModifier);
    afvist.setAccepted(false);
    QApplication::sendEvent(mainform, &afvist);
    QVERIFY(!afvist.isAccepted());
}

namespace {

// Answers the import's report once it comes; the progress dialog before it
// may be the modal window for a moment and is let be.
void besvarRapport(std::function<void(QWidget*)> svar)
{
    besvarDialog([svar](QWidget* d) {
        if (d->objectName() == u"importDialog")
            besvarRapport(svar);
        else
            svar(d);
    });
}

} // namespace

// A file of several games offers "Importér alle" beside the one to open: the
// games go to the game folders, a game that cannot be read is named in the
// report, the report can be copied, and the board and its unsaved game stay
// as they were, without a question.
void TstUdveksling::importerAlleFraValget()
{
    spil("e2-e4");
    udfoer("aInsertUdraabstegn");
    QVERIFY(mainform->erAendret());
    const QString foer = notationslinje();
    const QString sti = m_rod->fil("turnering.pgn");
    skrivFil(sti, "[White \"Larsen\"]\n[Black \"Hansen\"]\n[Date \"1970.05.01\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n"
                  "[White \"Hansen\"]\n[Black \"Larsen\"]\n[Date \"1970.05.02\"]\n\n1. d4 d5 2. Ke3 *\n\n"
                  "[White \"Larsen\"]\n[Black \"Hansen\"]\n[Date \"1970.05.03\"]\n[Result \"1-0\"]\n\n1. c4 1-0\n\n");
    QString label, tekst;
    vaelgFil(sti, [&] {
        klikIDialog(QStringLiteral("importerAlleKnap"));
        besvarRapport([&](QWidget* d) {
            QCOMPARE(d->objectName(), QStringLiteral("importRapport"));
            label = d->findChild<QLabel*>(QStringLiteral("importRapportLabel"))->text();
            auto* felt = d->findChild<QPlainTextEdit*>(QStringLiteral("importRapportTekst"));
            tekst = felt->toPlainText();
            // Every line in sight: wrapped, not run out to the right; the
            // report on the screen.
            QCOMPARE(felt->horizontalScrollBar()->maximum(), 0);
            QVERIFY(d->screen()->availableGeometry().contains(d->frameGeometry()));
            d->findChild<QAbstractButton*>(QStringLiteral("kopierRapportKnap"))->click();
            d->findChild<QAbstractButton*>(QStringLiteral("lukRapportKnap"))->click();
        });
    });
    udfoer("aImporterPGN");
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(label.startsWith(QStringLiteral("2 spil importeret, 1 sprunget over.\nSpillene ligger i ")), qPrintable(label));
    const QString mappe = QStringLiteral("Skakspil/1900/");
    QCOMPARE(tekst.split(u'\n'),
             (QStringList{"spil 1: gemt som " + mappe + "1970_Larsen_Hansen_Ukendt_10.txt",
                          "spil 2, træk 2: ulovligt træk Ke3, springet over",
                          "spil 3: gemt som " + mappe + "1970_Larsen_Hansen_Ukendt (2)_10.txt"}));
    QVERIFY(QApplication::clipboard()->text().contains(tekst));
    QVERIFY(QFile::exists(m_rod->fil(mappe + "1970_Larsen_Hansen_Ukendt (2)_10.txt")));
    QCOMPARE(notationslinje(), foer);
    QVERIFY(mainform->erAendret());
}

// Cancelling the choice of a game asks nothing and loses nothing: the
// unsaved game stays unsaved.
void TstUdveksling::valgAfbrudtLaderUgemtSpilVaere()
{
    spil("d2-d4");
    udfoer("aInsertSpmTegn");
    const QString sti = m_rod->fil("to.pgn");
    skrivFil(sti, "[White \"A\"]\n\n1. e4 *\n\n[White \"B\"]\n\n1. c4 *\n");
    besvarDialog([](QWidget* d) {
        QCOMPARE(d->objectName(), QStringLiteral("pgnValg"));
        qobject_cast<QDialog*>(d)->reject();
    });
    mainform->aabnFil(sti);
    QVERIFY(alleDialogerBesvaret());
    QVERIFY(mainform->erAendret());
    QVERIFY(notationslinje().startsWith(QStringLiteral("1. d2-d4?")));
}

// Games chosen in the "Find spil" list go out as one PGN file, in the
// list's order; a game file that cannot be read is named and left out.
void TstUdveksling::eksporterValgteFundneSpil()
{
    const QString mappe = m_rod->fil("Skakspil/1900");
    QVERIFY(QDir().mkpath(mappe));
    skrivFil(mappe + "/1927_Aljechin_Capablanca_Fransk_10.txt", "1. e2-e4, e7-e6\r\n");
    skrivFil(mappe + "/1927_Capablanca_Aljechin_Spansk_01.txt", "1. e2-e4, e7-e5\r\n");
    skrivFil(mappe + "/1927_Nimzowitsch_Aljechin_Ukendt_00.txt", "1. e2-e5\r\n");
    skrivFil(mappe + "/1927_Spielmann_Vidmar_Ukendt_00.txt", "1. d2-d4\r\n");
    element<QLineEdit>("findEdit")->setText(QStringLiteral("Aljechin"));
    klik(element<QPushButton>("findKnap"));
    auto* liste = element<QTreeWidget>("spilListe");
    QCOMPARE(liste->topLevelItemCount(), 3);
    QVERIFY(!aktiv("aEksporterValgte"));
    for (int i = 0; i < 3; ++i)
        liste->topLevelItem(i)->setSelected(true);

    const QString ud = m_rod->fil("valgte.pgn");
    QString besked;
    vaelgFil(ud, [&besked] { besvarBesked(&besked); });
    udfoer("aEksporterValgte");
    QVERIFY(alleDialogerBesvaret());
    QVERIFY2(besked.startsWith(QStringLiteral("2 af 3 spil er eksporteret.")), qPrintable(besked));
    QVERIFY2(besked.contains(QStringLiteral("1927_Nimzowitsch_Aljechin_Ukendt_00.txt, træk 1: ulovligt træk e2-e5")),
             qPrintable(besked));
    const QString tekst = filtekst(ud);
    const qsizetype fransk = tekst.indexOf(QStringLiteral("[White \"Aljechin\"]"));
    const qsizetype spansk = tekst.indexOf(QStringLiteral("[White \"Capablanca\"]"));
    QVERIFY2(fransk >= 0 && spansk > fransk, qPrintable(tekst));
    QVERIFY(tekst.contains(QStringLiteral("1. e4 e6")));
    QVERIFY(!tekst.contains(QStringLiteral("Nimzowitsch")));
}

// A site's file, packed with zstd, of more games than the choice lists: the
// choice shows the first of them and says so, and "Importér alle" reads the
// whole file and takes every game.
void TstUdveksling::pakketFilMedMangeSpil()
{
    QByteArray pgn;
    for (int i = 1; i <= 1001; ++i)
        pgn += QStringLiteral("[White \"Spiller %1\"]\n[Black \"Sort\"]\n[Date \"2024.01.01\"]\n[Result \"1-0\"]\n\n"
                              "1. e4 e5 1-0\n\n")
                   .arg(i)
                   .toUtf8();
    const QString sti = m_rod->fil("maaned.pgn.zst");
    skrivFil(sti, zstdPakket(pgn));
    QString ledetekst, sidstePunkt, label, tekst;
    qsizetype punkter = 0;
    vaelgFil(sti, [&] {
        besvarDialog([&](QWidget* d) {
            auto* valg = qobject_cast<QInputDialog*>(d);
            QVERIFY(valg);
            ledetekst = valg->labelText();
            punkter = valg->comboBoxItems().size();
            sidstePunkt = valg->comboBoxItems().value(punkter - 1);
            d->findChild<QAbstractButton*>(QStringLiteral("importerAlleKnap"))->click();
        });
        besvarRapport([&](QWidget* d) {
            QCOMPARE(d->objectName(), QStringLiteral("importRapport"));
            label = d->findChild<QLabel*>(QStringLiteral("importRapportLabel"))->text();
            tekst = d->findChild<QPlainTextEdit*>(QStringLiteral("importRapportTekst"))->toPlainText();
            d->findChild<QAbstractButton*>(QStringLiteral("lukRapportKnap"))->click();
        });
    });
    udfoer("aImporterPGN");
    QVERIFY(alleDialogerBesvaret(30000));
    QCOMPARE(ledetekst, QStringLiteral("Filen indeholder mere end 1000 spil; her er de første 1000. "
                                       "Vælg det, der skal hentes:"));
    QCOMPARE(punkter, 1000);
    QCOMPARE(sidstePunkt, QStringLiteral("1000. Spiller 1000 – Sort, 2024 1-0"));
    QVERIFY2(label.startsWith(QStringLiteral("1001 spil importeret, 0 sprunget over.\nSpillene ligger i ")),
             qPrintable(label));
    QCOMPARE(tekst.split(u'\n').last(),
             QStringLiteral("spil 1001: gemt som Skakspil/2000/2024_Spiller 1001_Sort_Ukendt_10.txt"));
    // The games imported are in the database at once.
    QVERIFY(ventPaa([] { return mainform->database()->ledig() && mainform->database()->spil().size() == 1001; },
                    30000));
}

RUNDBORDET_TEST_MAIN(TstUdveksling)
#include "tst_udveksling.moc"
