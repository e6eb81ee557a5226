#include "hovedvindue/tskakur.h"

#include "board/traekdata.h"
#include "dialogs/ttidskontrolform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

const QString egenData = QStringLiteral("egen");

// The running side's clock stands out; under ten seconds it turns red. A
// palette, not a style sheet: the label is painted ten times a second.
QPalette farver(const QPalette& grund, bool koerer, bool lav)
{
    QPalette p = grund;
    p.setColor(QPalette::Window, koerer ? QColor(0xff, 0xf2, 0xa8) : grund.color(QPalette::Base));
    p.setColor(QPalette::WindowText, lav ? QColor(0xc0, 0x00, 0x00) : grund.color(QPalette::Text));
    return p;
}

} // namespace

TSkakur::TSkakur(TSpil* spil, QAction* startUr, QAction* pauseUr, QWidget* ejer, TUr::TKilde kilde)
    : QObject(ejer)
    , m_spil(spil)
    , m_ur(std::move(kilde))
    , m_startUr(startUr)
    , m_pauseUr(pauseUr)
{
    setObjectName(QStringLiteral("skakur"));
    m_box = new QComboBox(ejer);
    m_box->setObjectName(QStringLiteral("tidskontrolBox"));
    m_box->setToolTip(QStringLiteral("Tidskontrol for skakuret"));
    m_box->setAccessibleName(QStringLiteral("Tidskontrol"));
    for (const TForvalg& f : tidsforvalg())
        m_box->addItem(f.navn, f.kontrol.gemTekst());
    m_box->addItem(QStringLiteral("Brugerdefineret …"), egenData);
    // The box stays narrow beside its buttons; the list shows the names whole.
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_box->setMinimumContentsLength(14);
    m_box->view()->setMinimumWidth(m_box->view()->sizeHintForColumn(0) + 24);

    m_hvid = new QLabel(ejer);
    m_hvid->setObjectName(QStringLiteral("hvidUrLabel"));
    m_hvid->setAccessibleName(QStringLiteral("Hvids ur"));
    m_sort = new QLabel(ejer);
    m_sort->setObjectName(QStringLiteral("sortUrLabel"));
    m_sort->setAccessibleName(QStringLiteral("Sorts ur"));
    QFont f = m_hvid->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    for (QLabel* l : {m_hvid, m_sort}) {
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAutoFillBackground(true);
        l->setPalette(farver(ejer->palette(), false, false));
        // A fixed size: a new text then asks no layout to be worked out
        // again, ten times a second.
        const QFontMetrics fm(f);
        l->setText(QStringLiteral("10:00:00.0"));
        l->setFixedSize(qMax(fm.horizontalAdvance(QStringLiteral("10:00:00.0")) + 16, 100), l->sizeHint().height());
    }

    m_urRaekke = new QWidget(ejer);
    m_urRaekke->setObjectName(QStringLiteral("urRaekke"));
    auto* r = new QHBoxLayout(m_urRaekke);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(4);
    r->addWidget(new QLabel(QStringLiteral("Hvid"), m_urRaekke));
    r->addWidget(m_hvid);
    r->addStretch();
    r->addWidget(new QLabel(QStringLiteral("Sort"), m_urRaekke));
    r->addWidget(m_sort);
    m_hvid->setParent(m_urRaekke);
    m_sort->setParent(m_urRaekke);

    m_kontrolRaekke = new QHBoxLayout;
    m_kontrolRaekke->setSpacing(4);
    auto* navn = new QLabel(QStringLiteral("Ur:"), ejer);
    navn->setBuddy(m_box);
    m_kontrolRaekke->addWidget(navn);
    m_kontrolRaekke->addWidget(m_box, 1);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("urTimer"));
    // Twenty looks a second: tenths show under 20 seconds and each is seen
    // in time, and a flag is seen within 50 ms. A look that changes no text
    // paints nothing.
    m_timer->setInterval(50);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &TSkakur::tik);

    m_pauseUr->setCheckable(true);
    connect(m_startUr, &QAction::triggered, this, &TSkakur::startUr);
    connect(m_pauseUr, &QAction::triggered, this, &TSkakur::pauseUr);
    connect(m_box, &QComboBox::activated, this, &TSkakur::boxValgt);
    connect(m_spil, &TSpil::aendret, this, &TSkakur::spilAendret);
    connect(m_spil, &TSpil::halvtraekUdfoert, this, &TSkakur::halvtraek);
    vis();
}

TSkakur::~TSkakur()
{
    if (m_kontrolRaekke && !m_kontrolRaekke->parent())
        delete m_kontrolRaekke.data();
}

void TSkakur::saetEgenPost(const TTidskontrol& k)
{
    // One entry of one's own, between the presets and "Brugerdefineret …".
    const int sidste = m_box->count() - 1;
    const QString tekst = QStringLiteral("Egen: ") + k.beskrivelse();
    if (sidste > int(tidsforvalg().size())) {
        m_box->setItemText(sidste - 1, tekst);
        m_box->setItemData(sidste - 1, k.gemTekst());
    } else {
        m_box->insertItem(sidste, tekst, k.gemTekst());
    }
    m_box->view()->setMinimumWidth(m_box->view()->sizeHintForColumn(0) + 24);
}

void TSkakur::saetKontrol(const TTidskontrol& k)
{
    int i = m_box->findData(k.gemTekst());
    if (i < 0) {
        saetEgenPost(k);
        i = m_box->findData(k.gemTekst());
    }
    m_box->setCurrentIndex(i);
    m_valgt = i;
    m_ur.saetKontrol(k);
    m_timer->stop();
    vis();
}

void TSkakur::boxValgt(int i)
{
    if (m_box->itemData(i).toString() == egenData) {
        TTidskontrolForm form(m_ur.kontrol().aktiv() ? m_ur.kontrol() : TTidskontrol{}, m_box->window());
        if (form.exec() != QDialog::Accepted) {
            m_box->setCurrentIndex(m_valgt);
            return;
        }
        saetKontrol(form.kontrol());
    } else {
        saetKontrol(TTidskontrol::fraGemtTekst(m_box->itemData(i).toString()));
    }
    emit kontrolValgt();
}

std::optional<uci::TUrtider> TSkakur::urtider() const
{
    const TTidskontrol& k = m_ur.kontrol();
    if (!k.aktiv() || (m_ur.startet() && !m_ur.koerer() && !m_ur.pauset()))
        return std::nullopt;
    uci::TUrtider t;
    t.hvidMs = m_ur.tilbage(hvid);
    t.sortMs = m_ur.tilbage(sort);
    t.hvidTilaegMs = t.sortTilaegMs = k.tilaegMs;
    t.traekTilKontrol = m_ur.traekTilEtape(m_spil->stilling().tur);
    return t;
}

void TSkakur::stop()
{
    m_ur.stop();
    m_timer->stop();
    vis();
}

void TSkakur::spilAendret(TSpil::TAendring a)
{
    switch (a) {
    case TSpil::TAendring::Nyt:
        m_ur.nulstil();
        m_timer->stop();
        break;
    case TSpil::TAendring::Halvtraek:
        // A resignation or draw ends the game and the clock.
        if (m_spil->aktuel()->resultat && m_ur.startet())
            m_ur.stop();
        break;
    case TSpil::TAendring::Stilling:
    case TSpil::TAendring::Trae:
        // Taken back or stepped to: both clocks as they were there.
        if (m_ur.startet()) {
            m_ur.saet(ur::stand(m_ur.kontrol(), m_spil->aktuel()), m_spil->stilling().tur);
            if (!m_spil->kanFlytte())
                m_ur.stop();
        }
        break;
    case TSpil::TAendring::Kommentar: break;
    }
    if (!m_ur.koerer())
        m_timer->stop();
    vis();
}

void TSkakur::halvtraek()
{
    TKnude* k = m_spil->aktuel();
    if (!m_ur.kontrol().aktiv() || !k || k->side == ingen)
        return;
    const bool slut = m_ur.startet() && !m_ur.koerer() && !m_ur.pauset();
    if (slut)
        return;
    const TSynsvinkel side = k->side;
    if (m_ur.koerer() && m_ur.tur() == side && m_ur.tilbage(side) <= 0) {
        // The flag fell before the half-move was made: it does not count.
        QTimer::singleShot(0, this, [this, k, side] {
            if (m_spil->aktuel() == k)
                m_spil->tilbage();
            flagFaldet(side);
        });
        return;
    }
    if (!m_ur.startet()) {
        // Stepping along a game's recorded half-moves, times and all, is
        // no game on the clock: the times it has stay.
        if (k->data.urMs >= 0)
            return;
        // A game taken up again goes on from the times it has recorded.
        m_ur.saet(ur::stand(m_ur.kontrol(), k->forelder), side);
    }
    k->data.urMs = m_ur.traek(side);
    if (!m_spil->kanFlytte() || !m_spil->harLovligtTraek())
        m_ur.stop();
    if (m_ur.koerer())
        m_timer->start();
    vis();
}

void TSkakur::startUr()
{
    if (!m_ur.kontrol().aktiv() || !m_spil->kanFlytte())
        return;
    if (!m_ur.startet() || !m_ur.koerer())
        m_ur.saet(ur::stand(m_ur.kontrol(), m_spil->aktuel()), m_spil->stilling().tur);
    m_ur.start(m_spil->stilling().tur);
    m_timer->start();
    vis();
}

void TSkakur::pauseUr(bool pause)
{
    if (pause)
        m_ur.pause();
    else
        m_ur.fortsaet();
    if (m_ur.koerer())
        m_timer->start();
    else
        m_timer->stop();
    vis();
}

void TSkakur::tik()
{
    const TSynsvinkel ude = m_ur.overskredet();
    if (ude != ingen && m_ur.koerer()) {
        flagFaldet(ude);
        return;
    }
    vis();
}

void TSkakur::flagFaldet(TSynsvinkel ude)
{
    // The fallen side's clock shows 0, whatever a step back restored.
    TUrstand st = m_ur.stand();
    st.ms[ude] = 0;
    m_ur.saet(st, ude);
    m_ur.stop();
    m_timer->stop();
    const TSynsvinkel anden = ude == hvid ? sort : hvid;
    const bool remis = ur::kanIkkeSaetteMat(m_spil->stilling(), anden);
    QString tekst = ude == hvid ? QStringLiteral("Hvid har overskredet betænkningstiden.")
                                : QStringLiteral("Sort har overskredet betænkningstiden.");
    if (remis)
        tekst += anden == hvid ? QStringLiteral(" Hvid kan ikke sætte mat, så spillet er remis.")
                               : QStringLiteral(" Sort kan ikke sætte mat, så spillet er remis.");
    vis();
    emit tidenUde(ude, remis, tekst);
}

void TSkakur::vis()
{
    const bool aktiv = m_ur.kontrol().aktiv();
    m_urRaekke->setVisible(aktiv);
    for (TSynsvinkel side : {hvid, sort}) {
        QLabel* l = side == hvid ? m_hvid : m_sort;
        const qint64 ms = m_ur.tilbage(side);
        const QString tekst = traekdata::urTekst(ms);
        if (l->text() != tekst)
            l->setText(tekst);
        const bool koerer = m_ur.koerer() && m_ur.tur() == side;
        const int tilstand = (koerer ? 1 : 0) | (ms < 10000 ? 2 : 0);
        int& gemt = side == hvid ? m_hvidTilstand : m_sortTilstand;
        if (gemt != tilstand) {
            gemt = tilstand;
            l->setPalette(farver(m_urRaekke->palette(), koerer, ms < 10000));
        }
    }
    opdaterKnapper();
}

void TSkakur::opdaterKnapper()
{
    const bool aktiv = m_ur.kontrol().aktiv();
    m_startUr->setVisible(aktiv);
    m_pauseUr->setVisible(aktiv);
    m_startUr->setEnabled(aktiv && !m_ur.koerer() && !m_ur.pauset());
    m_pauseUr->setEnabled(aktiv && m_ur.startet() && (m_ur.koerer() || m_ur.pauset()));
    m_pauseUr->setChecked(m_ur.pauset());
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tskakur.cpp"
