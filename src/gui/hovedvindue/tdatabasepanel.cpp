/*
 * Searches the game database for the game's current position and shows the answer in two parts: a
 * tree of the half-moves played from it, with counts, average year and a result bar, and a table
 * of the games themselves. Each search runs on the global thread pool from copies of the
 * collection, position, rules and filter. It gets a number and a cancel flag, and only the newest
 * answer that was not cancelled is shown, back on the GUI thread. Edits to the filter and changes
 * to the database or the game mark the result stale; a search starts only while the panel is
 * visible, through the timer or when the panel is shown. Double-clicking a move plays it on the
 * board, and double-clicking a game asks for that game to be opened at the ply stored with its
 * find.
 */
#include "hovedvindue/tdatabasepanel.h"

#include "braetvisning/tmuselement.h"
#include "database/database.h"
#include "main/spil.h"
#include "motor/uci.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column order of the move tree; KolonneAntal is the count of columns and is what setColumnCount
// receives.
enum Kolonne { KTraek, KAntal, KHvid, KRemis, KSort, KFordeling, KAar, KolonneAntal };

// kodeRolle holds the encoded half-move on the move column, which traeDobbeltklik reads back;
// talRolle holds the three counts the bar delegate draws.
constexpr int kodeRolle = Qt::UserRole;
constexpr int talRolle = Qt::UserRole + 1;  // White's wins, draws, Black's wins

// An unknown result gives an empty string, so its cell stays blank.
QString resultatTekst(database::TResultat r)
{
    switch (r) {
    case database::TResultat::Hvid:
        return QStringLiteral("1-0");
    case database::TResultat::Sort:
        return QStringLiteral("0-1");
    case database::TResultat::Remis:
        return QStringLiteral("½-½");
    case database::TResultat::Ukendt:
        break;
    }
    return QString();
}

// The results of a half-move as a bar: White's wins light, draws grey,
// Black's wins dark, in proportion.
class TFordelingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& valg, const QModelIndex& i) const override
    {
        // The base paint draws background and selection first, and the bar is painted over them.
        QStyledItemDelegate::paint(p, valg, i);
        const QList<QVariant> tal = i.data(talRolle).toList();
        if (tal.size() != 3)
            return;
        const int ialt = tal[0].toInt() + tal[1].toInt() + tal[2].toInt();
        // A move with no counted results draws no bar, and this check also keeps the division
        // below from dividing by zero.
        if (ialt <= 0)
            return;
        const QRect r = valg.rect.adjusted(3, 4, -3, -4);
        static const QColor farver[3] = {QColor(0xf4, 0xf4, 0xf4), QColor(0xa0, 0xa0, 0xa0), QColor(0x30, 0x30, 0x30)};
        p->save();
        int x = r.left();
        int sum = 0;
        for (int k = 0; k < 3; ++k) {
            sum += tal[k].toInt();
            // Each segment ends at the running sum's share of the width, so the segments leave no
            // gaps and the last one ends at the right edge. Width 100 with counts 2, 1, 1 gives
            // ends 50, 75 and 100. The qint64 keeps width times sum from overflowing an int when
            // the counts are large.
            const int slut = r.left() + int(qint64(r.width()) * sum / ialt);
            p->fillRect(QRect(x, r.top(), slut - x, r.height()), farver[k]);
            x = slut;
        }
        p->setPen(QColor(0x70, 0x70, 0x70));
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->restore();
    }
};

} // namespace

// The games that reached the position, newest first: the first thousand at
// once, the next as the list is scrolled to its end.
class TDatabaseSpilModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Number of rows shown at once and added per fetch.
    static constexpr int blok = 1000;

    // Replaces the whole list. A reset shows the first min(1000, n) finds; with 2500 finds that is
    // 1000 rows, then fetchMore adds 1000 and then 500.
    void saet(const database::TSpilsamling& spil, const QList<database::TFund>& fund)
    {
        beginResetModel();
        m_spil = spil;
        m_fund = fund;
        m_vist = qMin<qsizetype>(blok, m_fund.size());
        endResetModel();
    }
    // Returns null for rows not yet shown. The ply is written only when a pointer is passed, and
    // the find's nr indexes the collection given to saet.
    const database::TIndeksSpil* spilI(int raekke, int* ply) const
    {
        if (raekke < 0 || raekke >= m_vist)
            return nullptr;
        if (ply)
            *ply = m_fund[raekke].ply;
        return &m_spil[m_fund[raekke].nr];
    }
    qsizetype antal() const { return m_fund.size(); }

    // The table is flat, so a valid parent has no rows or columns.
    int rowCount(const QModelIndex& o = {}) const override { return o.isValid() ? 0 : int(m_vist); }
    int columnCount(const QModelIndex& o = {}) const override { return o.isValid() ? 0 : 5; }
    // The view asks for more when it is scrolled to the end, and keeps asking until every find is
    // shown.
    bool canFetchMore(const QModelIndex& o) const override { return !o.isValid() && m_vist < m_fund.size(); }
    void fetchMore(const QModelIndex& o) override
    {
        if (o.isValid())
            return;
        const qsizetype flere = qMin<qsizetype>(blok, m_fund.size() - m_vist);
        if (flere <= 0)
            return;
        beginInsertRows({}, int(m_vist), int(m_vist + flere - 1));
        m_vist += flere;
        endInsertRows();
    }
    QVariant data(const QModelIndex& i, int rolle) const override
    {
        const database::TIndeksSpil* s = spilI(i.row(), nullptr);
        if (!s)
            return {};
        if (rolle == Qt::ToolTipRole)
            return QDir::toNativeSeparators(s->sti);
        // The year, result and move columns are right-aligned; the two name columns keep the
        // default alignment.
        if (rolle == Qt::TextAlignmentRole && (i.column() == 0 || i.column() >= 3))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (rolle != Qt::DisplayRole)
            return {};
        switch (i.column()) {
        case 0:
            return s->aar > 0 ? QString::number(s->aar) : QString();
        case 1:
            return s->hvid;
        case 2:
            return s->sort;
        case 3:
            return resultatTekst(s->resultat);
        default:
            // Halves the size of traek, rounding up: 41 entries give 21.
            return QString::number((s->traek.size() + 1) / 2);
        }
    }
    QVariant headerData(int sektion, Qt::Orientation retning, int rolle) const override
    {
        if (retning != Qt::Horizontal || rolle != Qt::DisplayRole)
            return QAbstractTableModel::headerData(sektion, retning, rolle);
        static const char* const navne[5] = {"År", "Hvid", "Sort", "Resultat", "Træk"};
        // qBound keeps an unexpected section from reading outside the five names.
        return QString::fromUtf8(navne[qBound(0, sektion, 4)]);
    }

private:
    database::TSpilsamling m_spil;
    QList<database::TFund> m_fund;
    qsizetype m_vist = 0;
};

// The cancel flag starts false and is replaced at each search. The constructor builds the filter
// row, a splitter with the move tree above the game table, and the status row, then wires the
// signals that make the result stale.
TDatabasepanel::TDatabasepanel(TSpil* spil, database::TDatabase* db, QAction* opdater, std::function<bool()> stillerOp,
                               QWidget* infoKnap, QWidget* ejer)
    : QWidget(ejer)
    , m_spil(spil)
    , m_db(db)
    , m_stillerOp(std::move(stillerOp))
    , m_afbryd(std::make_shared<std::atomic<bool>>(false))
{
    setObjectName(QStringLiteral("databaseSide"));
    auto* lod = new QVBoxLayout(this);
    lod->setContentsMargins(4, 4, 4, 4);
    lod->setSpacing(4);

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    // The info button is optional; when given, it is reparented into the top row.
    if (infoKnap) {
        infoKnap->setParent(this);
        top->addWidget(infoKnap);
    }
    m_filterEdit = new QLineEdit(this);
    m_filterEdit->setObjectName(QStringLiteral("databaseFilterEdit"));
    m_filterEdit->setPlaceholderText(QStringLiteral("Spiller"));
    m_filterEdit->setToolTip(QStringLiteral("Kun spil hvor en af spillerne hedder sådan (eller en del af det)"));
    m_filterEdit->setClearButtonEnabled(true);
    top->addWidget(m_filterEdit, 1);
    auto* aarLabel = new QLabel(QStringLiteral("År:"), this);
    aarLabel->setObjectName(QStringLiteral("databaseAarLabel"));
    top->addWidget(aarLabel);
    const auto aarFelt = [this](const QString& navn, const QString& pladsholder) {
        auto* e = new QLineEdit(this);
        e->setObjectName(navn);
        e->setPlaceholderText(pladsholder);
        // Years 0 to 9999 are accepted; an empty field reads as 0 in filter().
        e->setValidator(new QIntValidator(0, 9999, e));
        e->setMaxLength(4);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        return e;
    };
    m_aarFra = aarFelt(QStringLiteral("databaseAarFra"), QStringLiteral("fra"));
    m_aarTil = aarFelt(QStringLiteral("databaseAarTil"), QStringLiteral("til"));
    top->addWidget(m_aarFra);
    auto* streg = new QLabel(QStringLiteral("–"), this);
    streg->setObjectName(QStringLiteral("databaseAarStreg"));
    top->addWidget(streg);
    top->addWidget(m_aarTil);
    lod->addLayout(top);

    auto* deler = new QSplitter(Qt::Vertical, this);
    deler->setObjectName(QStringLiteral("databaseDeler"));
    deler->setChildrenCollapsible(false);

    auto* traeSide = new QWidget(deler);
    traeSide->setObjectName(QStringLiteral("databaseTraeSide"));
    auto* traeLod = new QVBoxLayout(traeSide);
    traeLod->setContentsMargins(0, 0, 0, 0);
    traeLod->setSpacing(2);
    m_traeLabel = new QLabel(traeSide);
    m_traeLabel->setObjectName(QStringLiteral("traeLabel"));
    traeLod->addWidget(m_traeLabel);
    m_trae = new QTreeWidget(traeSide);
    m_trae->setObjectName(QStringLiteral("traeListe"));
    m_trae->setRootIsDecorated(false);
    m_trae->setUniformRowHeights(true);
    m_trae->setAllColumnsShowFocus(true);
    m_trae->setColumnCount(KolonneAntal);
    m_trae->setHeaderLabels({QStringLiteral("Træk"), QStringLiteral("Spil"), QStringLiteral("Hvid"),
                             QStringLiteral("Remis"), QStringLiteral("Sort"), QString(), QStringLiteral("År")});
    m_trae->headerItem()->setToolTip(KHvid, QStringLiteral("Spil vundet af hvid"));
    m_trae->headerItem()->setToolTip(KSort, QStringLiteral("Spil vundet af sort"));
    m_trae->headerItem()->setToolTip(KAar, QStringLiteral("Gennemsnitligt år"));
    // The tree owns the delegate, so it is deleted along with the tree.
    m_trae->setItemDelegateForColumn(KFordeling, new TFordelingDelegate(m_trae));
    m_trae->header()->setStretchLastSection(false);
    m_trae->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The bar column takes the spare width, while the other columns fit their contents.
    m_trae->header()->setSectionResizeMode(KFordeling, QHeaderView::Stretch);
    m_trae->setToolTip(QStringLiteral("Dobbeltklik for at spille trækket på brættet"));
    traeLod->addWidget(m_trae);
    connect(m_trae, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* r) { traeDobbeltklik(r); });

    m_model = new TDatabaseSpilModel(this);
    m_spilListe = new QTableView(deler);
    m_spilListe->setObjectName(QStringLiteral("databaseSpilListe"));
    m_spilListe->setModel(m_model);
    m_spilListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_spilListe->setSelectionMode(QAbstractItemView::SingleSelection);
    m_spilListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_spilListe->setShowGrid(false);
    m_spilListe->setWordWrap(false);
    m_spilListe->verticalHeader()->hide();
    m_spilListe->verticalHeader()->setDefaultSectionSize(m_spilListe->fontMetrics().height() + 4);
    m_spilListe->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_spilListe->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_spilListe->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_spilListe->horizontalHeader()->setHighlightSections(false);
    const QFontMetrics fm = m_spilListe->fontMetrics();
    m_spilListe->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("00000")) + 10);
    m_spilListe->setColumnWidth(3, fm.horizontalAdvance(QStringLiteral("Resultat")) + 14);
    m_spilListe->setColumnWidth(4, fm.horizontalAdvance(QStringLiteral("Træk")) + 14);
    m_spilListe->setToolTip(QString());
    // The stored path is relative to the database root and is joined to it here; rows past the
    // shown ones give no game.
    connect(m_spilListe, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        int ply = 0;
        if (const database::TIndeksSpil* s = m_model->spilI(i.row(), &ply))
            emit aabnSpil(QDir(m_db->rod()).filePath(s->sti), ply);
    });
    deler->addWidget(traeSide);
    deler->addWidget(m_spilListe);
    deler->setStretchFactor(0, 1);
    deler->setStretchFactor(1, 1);
    lod->addWidget(deler, 1);

    auto* bund = new QHBoxLayout;
    m_indeksLabel = new QLabel(this);
    m_indeksLabel->setObjectName(QStringLiteral("indeksLabel"));
    m_indeksLabel->setText(m_db->tilstand());
    bund->addWidget(m_indeksLabel, 1);
    auto* opdaterKnap = new QToolButton(this);
    opdaterKnap->setObjectName(QStringLiteral("opdaterDatabaseKnap"));
    opdaterKnap->setDefaultAction(opdater);
    bund->addWidget(opdaterKnap);
    lod->addLayout(bund);

    m_soegTimer = new QTimer(this);
    m_soegTimer->setObjectName(QStringLiteral("databaseTimer"));
    m_soegTimer->setSingleShot(true);
    // Typing a name asks once it pauses, not at every letter.
    m_soegTimer->setInterval(150);
    connect(m_soegTimer, &QTimer::timeout, this, &TDatabasepanel::begynd);

    // The label follows the database state text, and its tooltip lists the unreadable entries, one
    // per line.
    connect(m_db, &database::TDatabase::tilstandSkiftet, m_indeksLabel, &QLabel::setText);
    connect(m_db, &database::TDatabase::tilstandSkiftet, this, [this] {
        m_indeksLabel->setToolTip(m_db->ulaeselige().join(u'\n'));
    });
    connect(m_db, &database::TDatabase::spilSkiftet, this, &TDatabasepanel::soegIgen);
    // Comment edits leave the position unchanged, so they do not trigger a search.
    connect(m_spil, &TSpil::aendret, this, [this](TSpil::TAendring a) {
        if (a != TSpil::TAendring::Kommentar)
            soegIgen();
    });
    // Every keystroke restarts the 150 ms timer. While the panel is hidden, the edit only marks
    // the result stale, and showEvent starts the search later.
    connect(m_filterEdit, &QLineEdit::textChanged, this, [this] {
        m_forAeldet = true;
        if (isVisible())
            m_soegTimer->start();
    });
    for (QLineEdit* e : {m_aarFra, m_aarTil})
        connect(e, &QLineEdit::textChanged, this, [this] {
            m_forAeldet = true;
            if (isVisible())
                m_soegTimer->start();
        });
}

// Only the flag is set. A running search holds its own shared pointer, so it can still read the
// flag after the panel is gone.
TDatabasepanel::~TDatabasepanel()
{
    *m_afbryd = true;
}

bool TDatabasepanel::ledig() const
{
    // Idle means no search is in flight, none is waiting on the timer and none is pending because
    // the result is stale.
    return m_igang == 0 && !m_soegTimer->isActive() && !m_forAeldet;
}

database::TFilter TDatabasepanel::filter() const
{
    database::TFilter f;
    f.spiller = m_filterEdit->text().trimmed();
    // toInt gives 0 for an empty field.
    f.aarFra = m_aarFra->text().toInt();
    f.aarTil = m_aarTil->text().toInt();
    return f;
}

void TDatabasepanel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Changes made while hidden are searched for once the panel is shown.
    if (m_forAeldet)
        begynd();
}

void TDatabasepanel::soegIgen()
{
    m_forAeldet = true;
    if (!isVisible())
        return;
    // Several changes in one turn of the event loop ask once.
    m_soegTimer->start(0);
}

void TDatabasepanel::begynd()
{
    // Without this reset, the next typed letter would start a search at once instead of after a
    // pause.
    m_soegTimer->setInterval(150);
    // Pieces being set up are no position of the game.
    if (m_stillerOp && m_stillerOp())
        return;
    m_forAeldet = false;
    // The search before is of no use now.
    *m_afbryd = true;
    // The old worker keeps the old flag, now set, while this search gets a new one.
    m_afbryd = std::make_shared<std::atomic<bool>>(false);
    // The number lets a late answer from an older search be recognised and dropped.
    const quint64 nummer = ++m_nummer;
    ++m_igang;
    // Everything the worker needs is copied here on the GUI thread, so the worker reads no panel
    // or game state.
    const database::TSpilsamling spil = m_db->spil();
    const database::THurtigbraet stilling = database::stillingI(*m_spil);
    const TStilling regler = m_spil->stilling();
    const database::TFilter f = filter();
    // The QPointer lets the reply find out whether the panel has been destroyed in the meantime.
    QThreadPool::globalInstance()->start([self = QPointer<TDatabasepanel>(this), afbryd = m_afbryd, nummer, spil,
                                          stilling, regler, f] {
        database::TSvar svar = database::soeg(spil, stilling, f, afbryd.get());
        // The half-moves as the move list writes them, each in the position
        // it is played from.
        QStringList notation;
        if (!svar.afbrudt)
            for (const database::TTraekTal& t : std::as_const(svar.trae)) {
                TStilling s = regler;
                notation << uci::udfoer(s, database::afkod(t.traek));
            }
        // qApp lives on the GUI thread, so the lambda runs there, where widgets may be touched.
        QMetaObject::invokeMethod(qApp, [self, nummer, spil, svar = std::move(svar), notation] {
            if (!self)
                return;
            // Every finished search counts down, even a stale one; only the newest uncancelled one
            // is shown.
            --self->m_igang;
            if (!svar.afbrudt && nummer == self->m_nummer)
                self->vis(spil, svar, notation);
            // soegningVist is sent only once nothing else is pending, so a listener sees the final
            // result.
            if (self->ledig())
                emit self->soegningVist();
        });
    });
}

// Rebuilds the tree from scratch; the items are collected and added in one call.
void TDatabasepanel::vis(const database::TSpilsamling& spil, const database::TSvar& svar,
                         const QStringList& notation)
{
    const QLocale dansk(QLocale::Danish);
    m_trae->clear();
    QList<QTreeWidgetItem*> raekker;
    qint64 spilIalt = 0;
    for (qsizetype i = 0; i < svar.trae.size(); ++i) {
        const database::TTraekTal& t = svar.trae[i];
        auto* r = new QTreeWidgetItem;
        r->setText(KTraek, notation.value(i));
        r->setData(KTraek, kodeRolle, int(t.traek));
        r->setText(KAntal, dansk.toString(t.antal));
        r->setText(KHvid, dansk.toString(t.hvid));
        r->setText(KRemis, dansk.toString(t.remis));
        r->setText(KSort, dansk.toString(t.sort));
        r->setData(KFordeling, talRolle, QVariantList{t.hvid, t.remis, t.sort});
        if (t.aarAntal > 0)
            r->setText(KAar, QString::number(qRound64(double(t.aarSum) / t.aarAntal)));
        for (int k : {KAntal, KHvid, KRemis, KSort, KAar})
            r->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
        // The percentages are rounded one by one, so they need not add up to 100; counts of 1, 1
        // and 1 show 33 % each.
        const int afgjorte = t.hvid + t.remis + t.sort;
        if (afgjorte > 0)
            r->setToolTip(KFordeling, QStringLiteral("Hvid %1 %, remis %2 %, sort %3 %")
                                          .arg(qRound(100.0 * t.hvid / afgjorte))
                                          .arg(qRound(100.0 * t.remis / afgjorte))
                                          .arg(qRound(100.0 * t.sort / afgjorte)));
        spilIalt += t.antal;
        raekker.append(r);
    }
    m_trae->addTopLevelItems(raekker);
    const qsizetype fundne = svar.fund.size();
    m_traeLabel->setText(fundne == 0 ? QStringLiteral("Ingen spil har nået stillingen.")
                         : fundne == 1
                             ? QStringLiteral("1 spil har nået stillingen.")
                             : QStringLiteral("%1 spil har nået stillingen.").arg(dansk.toString(qint64(fundne))));
    // The table gets the same collection the search used, so the indexes in the finds match it.
    m_model->saet(spil, svar.fund);
}

void TDatabasepanel::traeDobbeltklik(QTreeWidgetItem* r)
{
    // Nothing happens until a board is attached.
    if (!r || !m_braet)
        return;
    // A lifted piece finishes its own half-move first.
    if (m_braet->brikLoeftet())
        return;
    QString grund;
    // A loaded game is locked against moves made on the board; choosing a
    // half-move here is as deliberate as "Aktiver spil".
    if (m_braet->SpilLoaded())
        m_braet->setSpilLoaded(false);
    // Inserts a line of one half-move after the current node. On failure it returns null and sets
    // grund, which is passed on to the user.
    TKnude* k = m_spil->indsaetLinje(m_spil->aktuel(), {database::afkod(database::TKode(r->data(KTraek, kodeRolle).toInt()))},
                                     &grund);
    if (!k) {
        emit besked(grund);
        return;
    }
    // The board moves to the new node before listeners learn that the game was edited.
    m_braet->gaaTilKnude(k);
    emit spilRedigeret();
}
