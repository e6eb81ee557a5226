// New games, results, navigation through the game and autoplay.

#include "hovedvindue/mainform.h"
#include "hovedvindue/tskakur.h"

#include "braetvisning/tmuselement.h"
#include "braetvisning/ttraekvisning.h"
#include "hovedvindue/tmotorpanel.h"
#include "dialogs/tintervalform.h"
#include "vinduer/tlistevisning.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

void Tmainform::forbindSpil()
{
    const auto paa = [this](const char* navn, auto&& gør) {
        connect(handling(QLatin1String(navn)), &QAction::triggered, this, gør);
    };
    paa("aSetOpgivet", [this] { skak->setOpgivet(); });
    paa("aSetRemis", [this] { skak->setRemis(); });
    paa("aSetAnnuller", [this] { skak->fjernOpgivet(); });
    paa("aNytSpilHvid", [this] { nytSpil(hvid); });
    paa("aNytSpilSort", [this] { nytSpil(sort); });
    paa("aFirst", [this] { skak->gotoStartstilling(); });
    paa("aBack", [this] {
        skak->goBack();
        // Against the computer a take-back gives the move back to the
        // player: the computer's reply goes too.
        if (m_motorpanel->computerSpilAktiv() && skak->spildata().tur == m_motorpanel->computerFarve()
            && skak->erDerFlyttetBrikker()
            && skak->spildata().moveCount >= 1)
            skak->goBack();
    });
    paa("aNext", [this] { skak->reDo(); });
    paa("aLast", [this] { skak->gotoSlutstilling(); });
    paa("aVendSpil", [this] {
        skak->vendSpil();
        m_motorpanel->braetVendt();
    });
    paa("aAktiver", [this] { skak->setSpilLoaded(false); });
    paa("aInaktiver", [this] { skak->setSpilLoaded(true); });
    paa("aAutoSpil", [this] {
        autoPlayTimer->start();
        kommentarMemo->setEnabled(false);
    });
    paa("aAutoSpilStop", [this] {
        autoPlayTimer->stop();
        kommentarMemo->setEnabled(true);
    });
    connect(autoPlayTimer, &QTimer::timeout, this, &Tmainform::autoPlayTimerTimer);
    // A flag that falls ends the game: the side loses, or draws when the
    // other cannot mate, and the result says why.
    connect(m_skakur, &TSkakur::tidenUde, this, [this](TSynsvinkel side, bool remis, const QString& tekst) {
        if (spil->stilling().tur == side && spil->kanFlytte()) {
            spil->begyndSamletAendring();
            if (spil->registrerResultat(remis ? QStringLiteral("Remis") : QStringLiteral("Opgivet")))
                spil->saetKommentar(spil->aktuel(), tekst);
            spil->slutSamletAendring();
            vinderBox->setCurrentIndex(remis ? 2 : side == hvid ? 1 : 0);
        }
        brikLabel->setText(tekst);
    });
    // A half-move, a result or an edit of the lines is a change of the game
    // in hand, as a comment is: it is never lost without a question.
    connect(spil, &TSpil::aendret, this, [this](TSpil::TAendring a) {
        if (a == TSpil::TAendring::Halvtraek || a == TSpil::TAendring::Trae)
            skakModified = true;
    });
    connect(autospilIntervalKnap, &QPushButton::clicked, this, [] {
        intervalForm->show();
        intervalForm->raise();
    });
    // A click on a half-move of any line shows the position after it.
    connect(Liste, &TTraekVisning::knudeValgt, this, [this](TKnude* k) {
        if (!autoPlayTimer->isActive() && !opstilling)
            skak->gaaTilKnude(k);
    });
    connect(brikBox, &QTreeWidget::itemClicked, this, &Tmainform::brikBoxClick);
}

void Tmainform::autoPlayTimerTimer()
{
    // Autoplay ends by itself after the last recorded half-move.
    if (!skak->reDo())
        autoPlayTimer->stop();
    kommentarMemo->setEnabled(!autoPlayTimer->isActive());
}

void Tmainform::brikBoxClick()
{
    QTreeWidgetItem* r = brikBox->currentItem();
    if (!r || !r->isSelected())
        return;
    // "12. Sort springer": the digits in front of the first full stop.
    const QString tekst = r->text(1);
    bool ok = false;
    const int nummer = tekst.left(tekst.indexOf(u'.')).toInt(&ok);
    if (ok)
        skak->gotoMove(nummer - 1);
}

void Tmainform::rydSpil(bool aMedNotation)
{
    if (aMedNotation)
        Memo->clear();
    {
        const QScopedValueRollback vises(visesKommentar, true);
        kommentarMemo->clear();
        kommentarMemo->document()->setModified(false);
    }
    moveBox->clear();
    aarstalEdit->clear();
    hvidSpillerEdit->clear();
    sortSpillerEdit->clear();
    opningEdit->clear();
    vinderBox->setCurrentIndex(3);
    skak->rydTraekliste();
    Liste->ryd();
    brikBox->clear();
    openLabel->clear();
    moveLabel->clear();
    brikLabel->setText(QStringLiteral("Vælg brik"));
    kTurLabel->clear();
    kMoveLabel->clear();
}

void Tmainform::forbindVarianter()
{
    PUtraekliste = new QMenu(this);
    PUtraekliste->setObjectName(QStringLiteral("PUtraekliste"));
    const char* const redigering[] = {"aForfremVariant", "aVariantOp", "aSletVariant", "aSletResten"};
    for (const char* navn : redigering) {
        QAction* a = handling(QLatin1String(navn));
        PUtraekliste->addAction(a);
        // Their keys act on the list and the board (forbindBraet), never in
        // a text field.
        a->setShortcutContext(Qt::WidgetShortcut);
        Liste->addAction(a);
    }
    PUtraekliste->addAction(handling(QStringLiteral("aForkommentar")));
    PUtraekliste->addAction(handling(QStringLiteral("aDiagramMaerke")));
    PUtraekliste->addSeparator();
    PUtraekliste->addAction(handling(QStringLiteral("aFortryd")));
    PUtraekliste->addAction(handling(QStringLiteral("aGentagHandling")));

    // A right click on a half-move goes to it; the menu acts there.
    Liste->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Liste, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (autoPlayTimer->isActive() || opstilling)
            return;
        if (TKnude* k = Liste->knudeVed(p))
            skak->gaaTilKnude(k);
        opdaterHandlinger();
        PUtraekliste->popup(Liste->viewport()->mapToGlobal(p));
    });

    // Each edit marks the game unsaved; the board, the list and the comment
    // follow the game's signal.
    const auto rediger = [this](const char* navn, auto&& goer) {
        connect(handling(QLatin1String(navn)), &QAction::triggered, this, [this, goer] {
            opdaterHandlinger();
            if (skak->brikLoeftet())
                return;
            if (goer())
                skakModified = true;
        });
    };
    rediger("aForfremVariant", [this] { return spil->forfremVariant(spil->aktuel()); });
    rediger("aVariantOp", [this] { return spil->variantOp(spil->aktuel()); });
    rediger("aSletVariant", [this] { return spil->sletVariant(spil->aktuel()); });
    rediger("aSletResten", [this] { return spil->sletResten(spil->aktuel()); });
    rediger("aFortryd", [this] { return spil->fortryd(); });
    rediger("aGentagHandling", [this] { return spil->gentag(); });
    rediger("aForkommentar", [this] {
        TKnude* k = spil->aktuel();
        bool ok = false;
        const QString tekst =
            QInputDialog::getMultiLineText(this, QStringLiteral("Kommentar før varianten"),
                                           QStringLiteral("Kommentar før %1:").arg(k->tekst()), k->forkommentar, &ok);
        if (!ok || tekst == k->forkommentar)
            return false;
        // The game text cannot hold the delimiter.
        spil->saetForkommentar(k, QString(tekst).remove(u'%'));
        return true;
    });
}

void Tmainform::nytSpil(TSynsvinkel aFarve)
{
    if (!maaSpilKasseres())
        return;
    rydSpil(true);
    opstilling = false;
    opstillingAktiv = false;
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
    skak->StartOpstillingen(aFarve);
    turLabel->setText(QStringLiteral("Hvids tur"));
}
