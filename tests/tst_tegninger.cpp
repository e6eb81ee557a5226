// Arrows and coloured squares drawn with the right button, as players know
// them: kept with the half-move shown, taken away by the same gesture,
// coloured by the keys held, saved with the game and written to PGN; at the
// start, where no half-move keeps them, a left click clears them.
#include "hjaelp.h"

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "hovedvindue/mainform.h"
#include "main/parti.h"
#include "main/spil.h"
#include "vinduer/tapplikation.h"
#include "vinduer/tevalgraf.h"
#include "udskrift/udskrift.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTabWidget>
#include <QFileInfo>
#include <QImage>

namespace {

// A file dialog answered with a whole path in its name field.
void vaelgFil(QWidget* d, const QString& sti, const QString& filter = QString())
{
    auto* f = qobject_cast<QFileDialog*>(d);
    QVERIFY(f);
    if (!filter.isEmpty())
        f->selectNameFilter(filter);
    auto* navn = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(navn);
    navn->setText(sti);
    QMetaObject::invokeMethod(f, "accept");
}

void hoejreTraek(const QString& fra, const QString& til, Qt::KeyboardModifiers taster = Qt::NoModifier)
{
    TMusElement* b = mainform->braet();
    QTest::mousePress(b, Qt::RightButton, taster, feltMidte(*b, fra));
    QTest::mouseRelease(b, Qt::RightButton, taster, feltMidte(*b, til));
}

TSpil* spillet()
{
    return mainform->findChild<TSpil*>(QStringLiteral("spil"));
}

} // namespace

class TstTegninger : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_rod = std::make_unique<TTestRod>();
        opretVinduer();
        QVERIFY(mainform);
        mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainform));
    }
    void cleanup()
    {
        fjernVinduer();
        m_rod.reset();
    }

    void pileOgFelterPaaEtTraek()
    {
        spil(QStringLiteral("e2-e4"));
        mainform->saetAendret(false);
        const QImage foer = mainform->braet()->grab().toImage();
        hoejreTraek(QStringLiteral("d2"), QStringLiteral("d4"));
        TKnude* k = spillet()->aktuel();
        QCOMPARE(k->data.pile, QStringList{"Gd2d4"});
        QVERIFY(mainform->erAendret());
        // Drawn on the board.
        QVERIFY(mainform->braet()->grab().toImage() != foer);
        // The right button moves no piece.
        QCOMPARE(mainform->braet()->spildata().tur, sort);
        // The same again takes it away; with Shift it is red, with Ctrl blue.
        hoejreTraek(QStringLiteral("d2"), QStringLiteral("d4"));
        QVERIFY(k->data.pile.isEmpty());
        hoejreTraek(QStringLiteral("d2"), QStringLiteral("d4"), Qt::ShiftModifier);
        hoejreTraek(QStringLiteral("g1"), QStringLiteral("f3"), Qt::AltModifier);
        QCOMPARE(k->data.pile, (QStringList{"Rd2d4", "Yg1f3"}));
        hoejreTraek(QStringLiteral("e5"), QStringLiteral("e5"));
        hoejreTraek(QStringLiteral("e5"), QStringLiteral("e5"), Qt::ControlModifier);
        QCOMPARE(k->data.felter, QStringList{"Be5"});
        // Undone as any change of the game.
        udfoer("aFortryd");
        QCOMPARE(spillet()->aktuel()->data.felter, QStringList{"Ge5"});

        // They go with the game: its file and PGN.
        QVERIFY2(spillet()->spiltekst().join(u'\n').contains(QStringLiteral("[Pile \"Rd2d4,Yg1f3\"]")),
                 qPrintable(spillet()->spiltekst().join(u'\n')));
        QString pgnTekst;
        QVERIFY(parti::tilPgn(spillet()->parti(), pgnTekst));
        QVERIFY2(pgnTekst.contains(QStringLiteral("{[%cal Rd2d4,Yg1f3] [%csl Ge5]}")), qPrintable(pgnTekst));
        // A left click on the board clears nothing that is kept.
        klikFelt(QStringLiteral("e7"));
        QCOMPARE(spillet()->aktuel()->data.felter, QStringList{"Ge5"});
    }

    // At the start of the game no half-move keeps them: a left click clears
    // them, and the game is not changed.
    void vedStartenHolderDeIkke()
    {
        hoejreTraek(QStringLiteral("e2"), QStringLiteral("e4"));
        QCOMPARE(mainform->braet()->vistePile(), QStringList{"Ge2e4"});
        QVERIFY(!mainform->erAendret());
        klikFelt(QStringLiteral("a6"));
        QVERIFY(mainform->braet()->vistePile().isEmpty());
    }

    // Evaluations a PGN game brought draw the graph on the Analyse tab; a
    // click on it goes to that half-move. Without any, it is not shown.
    void vurderingsgraf()
    {
        auto* graf = element<TEvalGraf>("evalGraf");
        QVERIFY(graf->isHidden());
        QApplication::clipboard()->setText(QStringLiteral(
            "[White \"A\"]\n[Black \"B\"]\n\n1. e4 {[%eval 0.3]} e5 {[%eval 0.25]} 2. Qh5 {[%eval -0.4]} Nc6 "
            "{[%eval -0.3]} 3. Bc4 {[%eval -0.35]} Nf6 {[%eval 4.2]} 4. Qxf7# *\n"));
        udfoer("aIndsaetPGN");
        QVERIFY(!graf->isHidden());
        QCOMPARE(graf->punkter().size(), 7);
        QCOMPARE(graf->punkter().at(5).vaerdi.value_or(0), 4.2);
        // The mate counts at the edge.
        QCOMPARE(graf->punkter().at(6).vaerdi.value_or(0), 10.0);
        element<QTabWidget>("skakBogen")->setCurrentWidget(element<QWidget>("analyseSide"));
        QVERIFY(QTest::qWaitForWindowExposed(graf));
        QTest::mouseClick(graf, Qt::LeftButton, Qt::NoModifier, graf->punktMidte(2));
        QCOMPARE(spillet()->aktuel(), graf->punkter().at(2).knude);
        QCOMPARE(spillet()->aktuel()->tekst(), QStringLiteral("Dd1-h5"));
    }

    // A diagram of the position as PNG at the size asked for and as SVG,
    // and on the clipboard.
    void diagrammer()
    {
        spil(QStringLiteral("e2-e4"));
        hoejreTraek(QStringLiteral("d2"), QStringLiteral("d4"));
        const QString png = m_rod->fil(QStringLiteral("stilling.png"));
        besvarDialog([png](QWidget* d) {
            vaelgFil(d, png);
            besvarDialog([](QWidget* s) {
                auto* spm = qobject_cast<QInputDialog*>(s);
                QVERIFY(spm);
                spm->setIntValue(300);
                spm->accept();
            });
        });
        udfoer("aGemDiagram");
        QVERIFY(alleDialogerBesvaret());
        const QImage billede(png);
        QCOMPARE(billede.size(), QSize(300, 300));
        const QString svg = m_rod->fil(QStringLiteral("stilling.svg"));
        besvarDialog([svg](QWidget* d) { vaelgFil(d, svg, QStringLiteral("SVG-tegning (*.svg)")); });
        udfoer("aGemDiagram");
        QVERIFY(alleDialogerBesvaret());
        QFile f(svg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray tekst = f.readAll();
        QVERIFY(tekst.contains("<svg"));
        // The pieces stay drawings, not pictures.
        QVERIFY(!tekst.contains("<image"));
        udfoer("aKopierDiagram");
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(400, 400));
    }

    // The game as PDF: its players, its notation in the form chosen, its
    // comments and side lines, a diagram where marked, and numbered pages.
    void pdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext mangler (scripts/install-deps installerer poppler-utils)");
        QApplication::clipboard()->setText(QStringLiteral(
            "[Event \"Klubmesterskab\"]\n[White \"Ærø, Åse\"]\n[Black \"Øster, Bo\"]\n[Result \"1-0\"]\n\n"
            "1. e4 e5 2. Nf3 {Bedst} (2. Bc4 Nf6) 2... Nc6 3. Bb5 $220 a6 1-0\n"));
        udfoer("aIndsaetPGN");
        // The diagram mark from the move list's menu.
        udfoer("aFirst");
        udfoer("aNext");
        udfoer("aNext");
        QVERIFY(!mainform->handling(QStringLiteral("aDiagramMaerke"))->isChecked());
        udfoer("aDiagramMaerke");
        QVERIFY(spillet()->aktuel()->nag.contains(220));
        const QString sti = m_rod->fil(QStringLiteral("parti.pdf"));
        besvarDialog([sti](QWidget* d) {
            auto* spm = qobject_cast<QInputDialog*>(d);
            QVERIFY(spm);
            spm->setTextValue(spm->comboBoxItems().value(1));
            spm->accept();
            besvarDialog([sti](QWidget* f) { vaelgFil(f, sti); });
        });
        udfoer("aGemPdf");
        QVERIFY(alleDialogerBesvaret());
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), sti, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(20000));
        const QString tekst = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        for (const char* ord : {"Ærø, Åse – Øster, Bo", "Turnering: Klubmesterskab", "Resultat: Hvid vandt",
                                "1. e4 e5 2. Sf3 Bedst", "(2. Lc4 Sf6)", "2... Sc6 3. Lb5 3... a6"})
            QVERIFY2(tekst.contains(QString::fromUtf8(ord)), qPrintable(ord + (u'\n' + tekst)));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {sti});
        QVERIFY(info.waitForFinished(20000));
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 "én side");
    }

    // The score sheet: the head, 60 numbered rows, filled in with the game.
    void notationsblanket()
    {
        spil(QStringLiteral("e2-e4 e7-e5"));
        const auto dok = udskrift::notationsblanket({QStringLiteral("Anna"), QStringLiteral("Bo"), QStringLiteral("Klub"),
                                                    {}, QStringLiteral("2026"), QStringLiteral("3"), {}, {}},
                                                   spillet());
        const QString tekst = dok->toPlainText();
        for (const char* ord : {"Notationsblanket", "Anna", "Bo", "Klub", "e2-e4", "e7-e5", "60"})
            QVERIFY2(tekst.contains(QString::fromUtf8(ord)), ord);
        const QString sti = m_rod->fil(QStringLiteral("blanket.pdf"));
        QVERIFY(udskrift::gemPdf(*dok, sti));
        // One sheet of paper.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {sti});
            QVERIFY(info.waitForFinished(20000));
            QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        }
    }

    // With the box on, the analysis's best half-move shows as a blue arrow.
    void motorensPil()
    {
        if (!QFileInfo(QStringLiteral("/usr/games/stockfish")).isExecutable())
            QSKIP("Stockfish mangler (scripts/install-deps installerer den)");
        element<QCheckBox>("visPilBox")->setChecked(true);
        udfoer("aAnalyse");
        QTRY_VERIFY_WITH_TIMEOUT(mainform->braet()->vistePile().value(0).startsWith(u'B'), 10000);
        udfoer("aAnalyse");
        QVERIFY(mainform->braet()->vistePile().isEmpty());
    }

private:
    std::unique_ptr<TTestRod> m_rod;
};

RUNDBORDET_TEST_MAIN(TstTegninger)
#include "tst_tegninger.moc"
