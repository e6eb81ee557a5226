// The promotion dialogs in the running program.
#include "hjaelp.h"

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tforvandlingsform.h"
#include "hovedvindue/mainform.h"
#include "vinduer/tapplikation.h"
#include "vinduer/tlistevisning.h"

#include <QHeaderView>
#include <QLabel>

namespace {

// Clicks go to the list's viewport at the row's centre, not to the list itself. Row indexes follow
// the dialog's order: 0 queen, 1 rook, 2 bishop, 3 knight.
void klikRaekke(TForvandlingsform* d, int raekke)
{
    TListeVisning* l = d->InsertBrikList;
    const QRect r = l->visualItemRect(l->topLevelItem(raekke));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// Leaves a white pawn on g7 with White to move. The black knight has left g8, so g7xh8 takes the
// rook and promotes as White's fifth move.
const QString tilHvidForvandling = QStringLiteral("h2-h4 g7-g5 h4xg5 Sg8-f6 g5-g6 Sf6-e4 g6-g7 Se4-d6");

} // namespace

// Each slot runs against a fresh data root and fresh windows, made by init and dropped by cleanup.
class TstForvandling : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

private slots:
    void init();
    void cleanup();
    void dialogensRaekker_data();
    void dialogensRaekker();
    void lukningBringerDialogenTilbage();
    void toForvandlingerISammeSpil();
    void sortVaelgerTaarn();
};

// The root is made before the windows, and cleanup removes them in the reverse order.
void TstForvandling::init()
{
    m_rod = std::make_unique<TTestRod>();
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
}

void TstForvandling::cleanup()
{
    fjernVinduer();
    m_rod.reset();
}

void TstForvandling::dialogensRaekker_data()
{
    QTest::addColumn<bool>("hvidSide");
    QTest::addColumn<QStringList>("tekster");
    QTest::newRow("hvid") << true << QStringList{"Hvid dronning", "Hvid tårn", "Hvid løber", "Hvid springer"};
    // The black rook row reads "Sort Tårn" with a capital T, and it is compared exactly as shown.
    QTest::newRow("sort") << false << QStringList{"Sort dronning", "Sort Tårn", "Sort løber", "Sort springer"};
}

void TstForvandling::dialogensRaekker()
{
    QFETCH(bool, hvidSide);
    QFETCH(QStringList, tekster);
    // The cast gives both branches of the conditional the same pointer type.
    TForvandlingsform* d = hvidSide ? static_cast<TForvandlingsform*>(hvidform) : sortform;
    QCOMPARE(d->windowTitle(), QStringLiteral("Vælg forvandlingsbrik"));
    QCOMPARE(d->size(), QSize(170, 144));
    QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
    TListeVisning* l = d->InsertBrikList;
    QCOMPARE(l->headerItem()->text(0), QStringLiteral("   "));
    QCOMPARE(l->headerItem()->text(1), QStringLiteral("Valgmuligheder"));
    QCOMPARE(l->columnWidth(0), 30);
    QCOMPARE(l->columnWidth(1), 120);
    QStringList vist;
    // Gathers each row's column 1 text in order and checks that column 0 holds only an icon.
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        vist.append(l->topLevelItem(i)->text(1));
        QVERIFY(!l->topLevelItem(i)->icon(0).isNull());
        QCOMPARE(l->topLevelItem(i)->text(0), QString());
    }
    QCOMPARE(vist, tekster);
}

void TstForvandling::lukningBringerDialogenTilbage()
{
    TMusElement* b = mainform->braet();
    QVERIFY(spilTraek(*b, tilHvidForvandling));
    int vist = 0;
    // The inner answer is queued from inside the outer one, so it applies to the dialog's second
    // showing after the close.
    besvarDialog([&](QWidget* d) {
        ++vist;
        QCOMPARE(d, static_cast<QWidget*>(hvidform));
        d->close();  // closing by the window's button
        besvarDialog([&](QWidget* d2) {
            ++vist;
            QCOMPARE(d2, static_cast<QWidget*>(hvidform));
            // A click below the rows, with none selected, chooses nothing.
            TListeVisning* l = hvidform->InsertBrikList;
            QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, l->viewport()->height() - 3));
            QVERIFY(hvidform->isVisible());
            klikRaekke(hvidform, 3);
        });
    });
    // A promotion made with the mouse takes two clicks: the pawn, then the target square.
    klikFelt(*b, "g7");
    klikFelt(*b, "h8");
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(vist, 2);
    // felt takes file then rank, so (8, 8) is h8, (2, 8) is b8 and (8, 1) is h1.
    QCOMPARE(b->spildata().felt(8, 8).briktype, QChar(u'S'));
    // moveHvid is indexed by move number: g7xh8 is White's fifth move, and the chosen piece letter
    // is appended.
    QCOMPARE(b->spildata().moveHvid[5].notation, QStringLiteral("g7xh8S"));
    // The captured rook stands in the list with its image.
    QCOMPARE(element<TListeVisning>("brikBox")->topLevelItemCount(), 2);
    QCOMPARE(element<TListeVisning>("brikBox")->topLevelItem(1)->text(1), QStringLiteral("5. Sort tårn"));
    QVERIFY(!element<TListeVisning>("brikBox")->topLevelItem(1)->icon(0).isNull());
}

void TstForvandling::toForvandlingerISammeSpil()
{
    TMusElement* b = mainform->braet();
    QVERIFY(spilTraek(*b, tilHvidForvandling));
    // The answer is queued before the move, because the dialog appears while the move is being
    // played.
    besvarDialog([](QWidget*) { klikRaekke(hvidform, 0); });
    QVERIFY(spilTraek(*b, "g7xh8"));
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(b->spildata().felt(8, 8).briktype, QChar(u'D'));
    // Another pawn goes the same way; the dialog shows again.
    QVERIFY(spilTraek(*b, "d6-c4 b2-b4 c4-b2 b4-b5 b2-c4 b5-b6 c4-b2 b6xa7 b2-c4"));
    besvarDialog([](QWidget*) { klikRaekke(hvidform, 2); });
    QVERIFY(spilTraek(*b, "a7xb8"));
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(b->spildata().felt(2, 8).briktype, QChar(u'L'));
}

void TstForvandling::sortVaelgerTaarn()
{
    TMusElement* b = mainform->braet();
    // Walks the black h-pawn to g2 in five moves, so g2xh1 is Black's fifth move and lands on the
    // white rook's square.
    QVERIFY(spilTraek(*b, "a2-a3 h7-h5 a3-a4 h5-h4 g2-g4 h4xg3 Sg1-f3 g3-g2 a4-a5"));
    besvarDialog([](QWidget* d) {
        QCOMPARE(d, static_cast<QWidget*>(sortform));
        klikRaekke(sortform, 1);
    });
    QVERIFY(spilTraek(*b, "g2xh1"));
    QVERIFY(alleDialogerBesvaret());
    QCOMPARE(b->spildata().felt(8, 1).briktype, QChar(u'T'));
    QCOMPARE(b->spildata().felt(8, 1).brikfarve, sort);
    QCOMPARE(b->spildata().moveSort[5].notation, QStringLiteral("g2xh1T"));
}

RUNDBORDET_TEST_MAIN(TstForvandling)
#include "tst_forvandling.moc"
