// Captions and names: every caption is whole at the windows' default sizes in
// every visual style, and every button that shows only an image has a name a
// screen reader can say.
#include "hjaelp.h"

#include <QDialogButtonBox>

#include "app/opstart.h"
#include "braetvisning/tmuselement.h"
#include "information/tinfoform.h"
#include "hovedvindue/mainform.h"
#include "platform/filer.h"
#include "platform/mapper.h"
#include "vinduer/stilarter.h"
#include "vinduer/tapplikation.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QDirIterator>
#include <QRegularExpression>
#include <QScreen>
#include <QMenu>
#include <QComboBox>
#include <QAction>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>

#include <functional>

namespace {

// A caption as it is drawn: "&&" is an ampersand, a single "&" marks the
// mnemonic and takes no room.
QString vistTekst(QString tekst)
{
    tekst.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    tekst.remove(u'&');
    tekst.replace(u'\x01', u'&');
    return tekst;
}

int tekstBredde(const QFontMetrics& fm, const QString& tekst)
{
    int bredde = 0;
    for (const QString& linje : tekst.split(u'\n'))
        bredde = qMax(bredde, fm.horizontalAdvance(linje));
    return bredde;
}

// A caption that wraps is whole when its longest word fits the width and its
// lines the height.
int ombrudtMangler(QWidget* w)
{
    return qMax(w->minimumSizeHint().width() - w->width(), w->heightForWidth(w->width()) - w->height());
}

// How many pixels a caption lacks of its widget's room; 0 or less when whole.
// A widget that draws no caption of its own kind gives nothing.
std::optional<int> mangler(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return std::nullopt;
        if (l->wordWrap())
            return ombrudtMangler(l);
        const bool rig = l->textFormat() == Qt::RichText
                         || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        int behov;
        if (rig) {
            QTextDocument d;
            d.setDefaultFont(l->font());
            d.setDocumentMargin(0);
            d.setHtml(l->text());
            behov = qCeil(d.idealWidth());
        } else {
            behov = tekstBredde(l->fontMetrics(), vistTekst(l->text()));
        }
        const int indryk = l->indent() > 0 ? l->indent() : 0;
        return behov - (l->contentsRect().width() - 2 * l->margin() - indryk);
    }
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        if (c->text().isEmpty())
            return std::nullopt;
        return c->hasHeightForWidth() ? ombrudtMangler(c) : c->sizeHint().width() - c->width();
    }
    if (auto* r = qobject_cast<QRadioButton*>(w))
        return r->text().isEmpty() ? std::nullopt : std::optional<int>(r->sizeHint().width() - r->width());
    if (auto* t = qobject_cast<QToolButton*>(w)) {
        if (t->text().isEmpty() || (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull()))
            return std::nullopt;
        return t->sizeHint().width() - t->width();
    }
    if (auto* k = qobject_cast<QPushButton*>(w)) {
        if (k->text().isEmpty())
            return std::nullopt;
        // The style's own size hint has a floor for short captions, so the
        // caption and its image are measured against the room the style gives
        // them. They are drawn over the frame line, which may take their last
        // pixel without cutting anything (padding of a style sheet may not).
        QStyleOptionButton o;
        o.initFrom(k);
        o.text = k->text();
        o.icon = k->icon();
        o.iconSize = k->iconSize();
        o.features = QStyleOptionButton::None;
        if (k->isFlat())
            o.features |= QStyleOptionButton::Flat;
        if (k->menu())
            o.features |= QStyleOptionButton::HasMenu;
        if (k->autoDefault() || k->isDefault())
            o.features |= QStyleOptionButton::AutoDefaultButton;
        if (k->isDefault())
            o.features |= QStyleOptionButton::DefaultButton;
        const QRect inde = k->style()->subElementRect(QStyle::SE_PushButtonContents, &o, k);
        int behov = tekstBredde(k->fontMetrics(), vistTekst(k->text()));
        if (!k->icon().isNull())
            behov += k->iconSize().width() + 4;
        if (k->menu())
            behov += k->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, k);
        const int ramme = k->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, k);
        return behov - qMin(inde.width() + 2 * ramme, k->width());
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty())
            return std::nullopt;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.textAlignment = g->alignment();
        o.lineWidth = 1;
        o.midLineWidth = 0;
        o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            o.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (g->isFlat())
            o.features |= QStyleOptionFrame::Flat;
        const QRect titel = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        const int behov = tekstBredde(g->fontMetrics(), vistTekst(g->title()));
        return qMax(behov - titel.width(), qMax(titel.left(), 0) + behov - g->width());
    }
    if (auto* b = qobject_cast<QTabBar*>(w)) {
        // Tabs squeezed below their size are cut or scrolled out of sight.
        return b->count() == 0 ? std::nullopt : std::optional<int>(b->sizeHint().width() - b->width());
    }
    return std::nullopt;
}

QString tekstAf(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* k = qobject_cast<QAbstractButton*>(w))
        return k->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* b = qobject_cast<QTabBar*>(w)) {
        QStringList faner;
        for (int i = 0; i < b->count(); ++i)
            faner.append(b->tabText(i));
        return faner.join(QStringLiteral(" | "));
    }
    return QString();
}

QString navnAf(QWidget* w)
{
    QString navn = w->objectName();
    // A caption without a name of its own is found through its nearest named parent.
    for (QWidget* p = w->parentWidget(); navn.isEmpty() && p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            navn = QStringLiteral("(i %1)").arg(p->objectName());
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), navn);
}

void layoutFaerdig()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Calls `hver` once with the window as it is and once for every page of every
// tab widget in it, that page current along with the pages holding its tab
// widget: a page is laid out only while it is shown.
void hverSide(QWidget* vindue, const std::function<void()>& hver)
{
    layoutFaerdig();
    hver();
    for (QTabWidget* bog : vindue->findChildren<QTabWidget*>()) {
        if (bog->window() != vindue)
            continue;
        for (QWidget* w = bog; w && w != vindue; w = w->parentWidget()) {
            auto* stak = qobject_cast<QStackedWidget*>(w->parentWidget());
            if (stak && qobject_cast<QTabWidget*>(stak->parentWidget()))
                qobject_cast<QTabWidget*>(stak->parentWidget())->setCurrentWidget(w);
        }
        const int foer = bog->currentIndex();
        for (int i = 0; i < bog->count(); ++i) {
            bog->setCurrentIndex(i);
            layoutFaerdig();
            hver();
        }
        bog->setCurrentIndex(foer);
    }
}

// Every visible caption of the window that does not fit, on every page.
QStringList afskaarneTekster(QWidget* vindue)
{
    QMap<QString, int> fundet;
    hverSide(vindue, [&] {
        for (QWidget* w : vindue->findChildren<QWidget*>()) {
            if (w->window() != vindue || !w->isVisible())
                continue;
            const std::optional<int> m = mangler(w);
            if (!m || *m <= 0)
                continue;
            const QString linje = QStringLiteral("%1 \"%2\"").arg(navnAf(w), tekstAf(w));
            fundet[linje] = qMax(fundet.value(linje), *m);
        }
    });
    QStringList ud;
    for (auto i = fundet.cbegin(); i != fundet.cend(); ++i)
        ud.append(QStringLiteral("%1 mangler %2 px").arg(i.key()).arg(i.value()));
    return ud;
}

// Every visible button that shows only an image and whose name is not its
// hint; the names of all such buttons seen go to *sete.
QStringList unavngivneBilledknapper(QWidget* vindue, QSet<QString>* sete)
{
    QMap<QString, bool> fundet;
    hverSide(vindue, [&] {
        for (QAbstractButton* k : vindue->findChildren<QAbstractButton*>()) {
            if (k->window() != vindue || !k->isVisible() || k->icon().isNull())
                continue;
            auto* t = qobject_cast<QToolButton*>(k);
            const bool kunBillede =
                k->text().isEmpty() || (t && t->toolButtonStyle() == Qt::ToolButtonIconOnly);
            if (!kunBillede)
                continue;
            sete->insert(k->objectName());
            if (k->accessibleName().isEmpty() || k->accessibleName() != k->toolTip())
                fundet[QStringLiteral("%1: navn \"%2\", hint \"%3\"")
                           .arg(navnAf(k), k->accessibleName(), k->toolTip())] = true;
        }
    });
    return fundet.keys();
}

// Starts the program as a user who chose this style left it: the style is
// the settings file's first line, the rest is default.
void startMedStil(const QString& stil)
{
    QVERIFY(platform::opretMappe(platform::optDir()));
    QVERIFY(platform::skrivAtomisk(platform::optDir() + "egenskaber.txt", stil.toUtf8() + "\r\n"));
    opretVinduer();
    QVERIFY(mainform);
    mainform->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainform));
    QCOMPARE(platform::aktuelStil(), stil);
}

} // namespace

class TstTekster : public QObject
{
    Q_OBJECT
    std::unique_ptr<TTestRod> m_rod;

private slots:
    void init();
    void cleanup();

    void hovedvinduetsTekster_data();
    void hovedvinduetsTekster();
    void dialogernesTekster_data();
    void dialogernesTekster();
    void billedknapperHarNavn_data();
    void billedknapperHarNavn();
    void qtsEgneKnapperPaaDansk();
    void enStavemaadePrVerbum();
    void vinduerneErPaaSkaermen();
};

void TstTekster::init()
{
    m_rod = std::make_unique<TTestRod>();
}

void TstTekster::cleanup()
{
    if (mainform)
        fjernVinduer();
    m_rod.reset();
    platform::saetStil(QStringLiteral("Sky"));
}

void TstTekster::hovedvinduetsTekster_data()
{
    QTest::addColumn<QString>("stil");
    for (const QString& stil : platform::stilNavne())
        QTest::newRow(qPrintable(stil)) << stil;
}

void TstTekster::hovedvinduetsTekster()
{
    QFETCH(QString, stil);
    startMedStil(stil);
    // The default size, with the comment panel open as it is at first start.
    QCOMPARE(mainform->size(), QSize(1060, 711 + mainform->menuHoejde()));
    QVERIFY(element<QWidget>("LeftPanel")->isVisible());
    QCOMPARE(mainform->braet()->geometry(), QRect(2, 2, 250, 250));
    const QStringList afskaaret = afskaarneTekster(mainform);
    QVERIFY2(afskaaret.isEmpty(), qPrintable(afskaaret.join(u'\n')));
}

void TstTekster::dialogernesTekster_data()
{
    hovedvinduetsTekster_data();
}

void TstTekster::dialogernesTekster()
{
    QFETCH(QString, stil);
    startMedStil(stil);
    QStringList afskaaret;
    for (QWidget* vindue : vinduer()) {
        if (vindue == mainform)
            continue;
        // Shown, not run: a dialog's own event loop would wait for an answer.
        vindue->show();
        QVERIFY2(QTest::qWaitForWindowExposed(vindue), qPrintable(vindue->objectName()));
        for (const QString& linje : afskaarneTekster(vindue))
            afskaaret.append(vindue->objectName() + ": " + linje);
        vindue->hide();
    }
    QVERIFY2(afskaaret.isEmpty(), qPrintable(afskaaret.join(u'\n')));
}

void TstTekster::billedknapperHarNavn_data()
{
    QTest::addColumn<QString>("vindue");
    QTest::addColumn<QStringList>("blandt");  // a few that must be among those seen
    QTest::newRow("hovedvinduet") << "mainform"
                                  << QStringList{"gotoStartKnap", "infoKnap", "leftPanelKnap", "readonlyKnap",
                                                 "infoKnapHvid", "insertKnap", "Button2"};
    QTest::newRow("informationsvinduet") << "infoform" << QStringList{"expandKnap", "strukturKnap", "sButton"};
    QTest::newRow("gem og hent") << "gemhentform" << QStringList{"skjulKnap", "visKnap"};
}

void TstTekster::billedknapperHarNavn()
{
    QFETCH(QString, vindue);
    QFETCH(QStringList, blandt);
    startMedStil(QStringLiteral("Sky"));
    QWidget* w = nullptr;
    for (QWidget* v : vinduer())
        if (v->objectName() == vindue)
            w = v;
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QSet<QString> sete;
    const QStringList unavngivne = unavngivneBilledknapper(w, &sete);
    QVERIFY2(unavngivne.isEmpty(), qPrintable(unavngivne.join(u'\n')));
    for (const QString& navn : blandt)
        QVERIFY2(sete.contains(navn), qPrintable(navn));
}

// Qt's own dialogs and standard buttons speak Danish, whatever the system's
// language: the file dialogs' and message boxes' buttons come from Qt.
void TstTekster::qtsEgneKnapperPaaDansk()
{
    QDialogButtonBox knapper(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    QCOMPARE(knapper.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Annuller"));
    QCOMPARE(knapper.button(QDialogButtonBox::Save)->text().remove(u'&'), QStringLiteral("Gem"));
}

// A verb is written one way in every caption, hint, title and help page:
// "Importér" beside "Importer" reads as two commands. The captions the
// program has always had keep their spelling (Aktiver, Annuller, Rediger,
// Opdater); the newer ones follow the accented form (Analysér, Eksportér,
// Importér, Kopiér).
void TstTekster::enStavemaadePrVerbum()
{
    startMedStil(QStringLiteral("Sky"));
    QStringList tekster;
    for (QWidget* vindue : vinduer()) {
        tekster << vindue->windowTitle();
        for (QObject* o : vindue->findChildren<QObject*>()) {
            if (auto* a = qobject_cast<QAction*>(o))
                tekster << a->text() << a->toolTip() << a->statusTip();
            if (auto* w = qobject_cast<QWidget*>(o)) {
                tekster << tekstAf(w) << w->toolTip() << w->statusTip() << w->windowTitle();
                if (auto* m = qobject_cast<QMenu*>(w))
                    tekster << m->title();
                if (auto* c = qobject_cast<QComboBox*>(w))
                    for (int i = 0; i < c->count(); ++i)
                        tekster << c->itemText(i);
            }
        }
    }
    QDirIterator sider(QStringLiteral(KILDEMAPPE "/resources/datarod/Struktur"), {QStringLiteral("*.html")},
                       QDir::Files, QDirIterator::Subdirectories);
    int antalSider = 0;
    while (sider.hasNext()) {
        QFile f(sider.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        tekster << QString::fromUtf8(f.readAll());
        ++antalSider;
    }
    QVERIFY(antalSider > 10);
    const QString alt = tekster.join(u'\n');
    QStringList begge;
    for (const char* stamme : {"Analys", "Eksport", "Import", "Kopi", "Opdat", "Install", "Aktiv", "Annull", "Redig"}) {
        const QString s = QString::fromUtf8(stamme);
        const qsizetype uden = alt.count(QRegularExpression(QStringLiteral("\\b%1er\\b").arg(s)));
        const qsizetype med = alt.count(QRegularExpression(QStringLiteral("\\b%1ér\\b").arg(s)));
        if (uden > 0 && med > 0)
            begge << QStringLiteral("%1er (%2) og %1ér (%3)").arg(s).arg(uden).arg(med);
    }
    QVERIFY2(begge.isEmpty(), qPrintable(begge.join(u'\n')));
}

// Every window opens inside the screen's free area, title bar and all; at a
// screen scale of 2 (a second run of this test) the main window is smaller
// than it was made, and scrolls.
void TstTekster::vinduerneErPaaSkaermen()
{
    startMedStil(QStringLiteral("Sky"));
    const QRect plads = mainform->screen()->availableGeometry();
    QStringList udenfor;
    for (QWidget* vindue : vinduer()) {
        if (vindue != mainform) {
            vindue->show();
            QVERIFY2(QTest::qWaitForWindowExposed(vindue), qPrintable(vindue->objectName()));
        }
        if (!plads.contains(vindue->frameGeometry()))
            udenfor << QStringLiteral("%1: %2,%3 %4x%5")
                           .arg(vindue->objectName())
                           .arg(vindue->frameGeometry().x())
                           .arg(vindue->frameGeometry().y())
                           .arg(vindue->frameGeometry().width())
                           .arg(vindue->frameGeometry().height());
        if (vindue != mainform)
            vindue->hide();
    }
    QVERIFY2(udenfor.isEmpty(), qPrintable(QStringLiteral("Skærmen: %1x%2\n").arg(plads.width()).arg(plads.height())
                                           + udenfor.join(u'\n')));
    // The panels keep the room they were made for; where the window has
    // less, they scroll, and the last of them can be reached.
    auto* rulle = element<QScrollArea>("klientRulle");
    QWidget* panelerne = rulle->widget();
    QVERIFY(panelerne->width() >= panelerne->minimumWidth() && panelerne->height() >= panelerne->minimumHeight());
    QVERIFY(panelerne->minimumHeight() >= 650);
    if (rulle->viewport()->height() < panelerne->minimumHeight()) {
        QVERIFY(rulle->verticalScrollBar()->maximum() > 0);
        QWidget* nederst = element<QWidget>("autoSpilKnap");
        rulle->ensureWidgetVisible(nederst);
        const QRect synlig(nederst->mapTo(rulle->viewport(), QPoint(0, 0)), nederst->size());
        QVERIFY(rulle->viewport()->rect().contains(synlig));
    }
}

RUNDBORDET_TEST_MAIN(TstTekster)
#include "tst_tekster.moc"
