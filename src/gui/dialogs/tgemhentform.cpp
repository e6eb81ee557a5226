/*
 * Runs the modal dialog for saving and loading chess files, in either save mode (Gem button) or
 * load mode (Hent button). The folder shown is the process's current directory. Toolbar shortcuts,
 * the drive box, tree clicks and refreshes all go through saetMappe, which changes that directory
 * and then brings the file list, folder tree and folder-name field in line with it. Context menus
 * rename or delete the selected file, using the rename and question dialogs, or create a folder,
 * and each changed path is reported through filAendret. Position, height and tree visibility are
 * read from an options file when the dialog is built; gemOpt writes the same values back.
 */
#include "dialogs/tgemhentform.h"

#include "dialogs/trenameform.h"
#include "dialogs/tspmform.h"
#include "vinduer/beskeder.h"
#include "platform/mapper.h"
#include "platform/papirkurv.h"
#include "vinduer/taktionsknap.h"
#include "platform/tindstillinger.h"
#include "vinduer/vinduesramme.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStorageInfo>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

Tgemhentform* gemhentform = nullptr;

namespace {

// Enter in the file list chooses the file in load mode.
class TFilliste : public QListView
{
public:
    using QListView::QListView;
    // Left empty, Enter keeps the list's normal key handling.
    std::function<void()> vedEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Both the main Return key and the keypad Enter are caught.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && vedEnter) {
            vedEnter();
            return;
        }
        QListView::keyPressEvent(e);
    }
};

QIcon knapbillede(int i)
{
    // Resource name with the number padded to two digits: 10 gives knap10.svg, 4 gives knap04.svg.
    return QIcon(QStringLiteral(":/knapper/knap%1.svg").arg(i, 2, 10, QLatin1Char('0')));
}

} // namespace

Tgemhentform::Tgemhentform(QWidget* ejer)
    : QDialog(ejer)
{
    setObjectName(QStringLiteral("gemhentform"));
    setWindowTitle(QStringLiteral("Gem og hent skakfiler"));
    platform::kunSystemmenu(this, true);
    platform::saetProgramskrift(this);
    setModal(true);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QString spil = platform::skakspilMappe();
    const QChar sep = QDir::separator();
    // A pair with empty text makes a toolbar separator instead of a button.
    const QList<QPair<QString, QString>> genveje = {
        {QStringLiteral("Opgaver"), platform::opstillingsMappe()},
        {QStringLiteral("Løsninger"), platform::loesningsMappe()},
        {QString(), QString()},
        {QStringLiteral("Skakspil"), spil + sep},
        {QStringLiteral("1600"), spil + sep + QStringLiteral("1600")},
        {QStringLiteral("1700"), spil + sep + QStringLiteral("1700")},
        {QStringLiteral("1800"), spil + sep + QStringLiteral("1800")},
        {QStringLiteral("1900"), spil + sep + QStringLiteral("1900")},
        {QStringLiteral("2000"), spil + sep + QStringLiteral("2000")},
        {QString(), QString()},
        {QStringLiteral("Ukendt"), spil + sep + QStringLiteral("Ukendt")},
    };
    int nummer = 0;
    for (const auto& [tekst, mappe] : genveje) {
        if (tekst.isEmpty()) {
            ToolBar1->addSeparator();
            continue;
        }
        QAction* a = ToolBar1->addAction(tekst);
        // Only buttons are counted, so Skakspil is ToolButton3 and Ukendt is ToolButton9.
        a->setObjectName(QStringLiteral("ToolButton%1").arg(++nummer));
        const QString m = mappe;
        connect(a, &QAction::triggered, this, [this, m] { visMappe(m); });
    }

    gemEdit = new QLineEdit(QStringLiteral("*.*"), this);
    gemEdit->setObjectName(QStringLiteral("gemEdit"));
    gemKnap = new QPushButton(QStringLiteral("Gem"), this);
    gemKnap->setObjectName(QStringLiteral("gemKnap"));
    gemKnap->setIcon(knapbillede(10));
    hentKnap = new QPushButton(QStringLiteral("Hent"), this);
    hentKnap->setObjectName(QStringLiteral("hentKnap"));
    hentKnap->setIcon(knapbillede(11));
    connect(gemKnap, &QPushButton::clicked, this, &Tgemhentform::gemKnapClick);
    // Loading needs no check here; the chosen file is read afterwards through valgtFil.
    connect(hentKnap, &QPushButton::clicked, this, [this] { done(platform::mrOk); });

    m_filer = new QFileSystemModel(this);
    // The file list shows files only, hidden and system files included; folders are in the tree.
    m_filer->setFilter(QDir::Files | QDir::Hidden | QDir::System);
    // Files that fail a name filter are hidden rather than shown greyed out.
    m_filer->setNameFilterDisables(false);
    auto* filliste = new TFilliste(this);
    filbox = filliste;
    filbox->setObjectName(QStringLiteral("filbox"));
    filbox->setModel(m_filer);
    filbox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Enter and double clicks only close the dialog in load mode; in save mode the Gem button's
    // checks must run first.
    filliste->vedEnter = [this] {
        if (hentKnap->isVisible())
            done(platform::mrOk);
    };
    connect(filbox, &QListView::doubleClicked, this, [this] {
        if (hentKnap->isVisible())
            done(platform::mrOk);
    });

    m_mapper = new QFileSystemModel(this);
    m_mapper->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path makes the tree start from the drives or the file-system root.
    m_mapper->setRootPath(QString());
    mappebox = new QTreeView(this);
    mappebox->setObjectName(QStringLiteral("mappebox"));
    mappebox->setModel(m_mapper);
    // Only the name column stays visible.
    for (int k = 1; k < m_mapper->columnCount(); ++k)
        mappebox->hideColumn(k);
    mappebox->setHeaderHidden(true);
    mappebox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(mappebox, &QTreeView::clicked, this, [this](const QModelIndex& i) { saetMappe(m_mapper->filePath(i)); });

    drevbox = new QComboBox(this);
    drevbox->setObjectName(QStringLiteral("drevbox"));
    // Only valid volumes that are ready are offered; each item shows the native path and keeps
    // Qt's form as its data.
    for (const QStorageInfo& drev : QStorageInfo::mountedVolumes())
        if (drev.isValid() && drev.isReady())
            drevbox->addItem(QDir::toNativeSeparators(drev.rootPath()), drev.rootPath());
    connect(drevbox, &QComboBox::activated, this, [this](int i) { saetMappe(drevbox->itemData(i).toString()); });

    // A placeholder until saetMappe at the end of the constructor writes the real folder name.
    mappeEdit = new QLineEdit(QStringLiteral("Skakspil"), this);
    mappeEdit->setObjectName(QStringLiteral("mappeEdit"));
    mappeEdit->setReadOnly(true);
    skjulKnap = lavBilledKnap(QStringLiteral("skjulKnap"), knapbillede(24), QStringLiteral("Skjul mappeboksen"), this);
    visKnap = lavBilledKnap(QStringLiteral("visKnap"), knapbillede(25), QStringLiteral("Vis mappeboksen"), this);
    annullerKnap = new QPushButton(QStringLiteral("Annuller"), this);
    annullerKnap->setObjectName(QStringLiteral("annullerKnap"));
    saetHint(annullerKnap, QStringLiteral("Annuller"));
    connect(skjulKnap, &QPushButton::clicked, this, [this] { mappebox->hide(); });
    connect(visKnap, &QPushButton::clicked, this, [this] { mappebox->show(); });
    connect(annullerKnap, &QPushButton::clicked, this, [this] { done(platform::mrCancel); });

    const auto handling = [this](const QString& navn, const QString& tekst, const QString& hint) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(navn);
        a->setStatusTip(hint);
        a->setToolTip(hint);
        return a;
    };
    aRename = handling(QStringLiteral("aRename"), QStringLiteral("Omdøb"), QStringLiteral("Omdøb valgte fil"));
    aDelete = handling(QStringLiteral("aDelete"), QStringLiteral("Slet"), QStringLiteral("Slet valgte fil til papirkurv"));
    mOpdaterFilbox = handling(QStringLiteral("mOpdaterFilbox"), QStringLiteral("Opdater"), QStringLiteral("Opdater fillisten"));
    mOpenInStifinder = handling(QStringLiteral("mOpenInStifinder"), QStringLiteral("Åben i stifinder"),
                                QStringLiteral("Åben aktuelle mappe i Stifinder"));
    mOpdater = handling(QStringLiteral("mOpdater"), QStringLiteral("Opdater"),
                        QStringLiteral("Opdater mappestrukturen efter forandringer"));
    mOpretmappe = handling(QStringLiteral("mOpretmappe"), QStringLiteral("Opret mappe"),
                           QStringLiteral("Opret ny mappe i aktuelle mappe"));
    aRename->setIcon(knapbillede(33));
    aDelete->setIcon(knapbillede(34));
    mOpretmappe->setIcon(knapbillede(32));
    PUfilbox = new QMenu(this);
    PUfilbox->setObjectName(QStringLiteral("PUfilbox"));
    PUfilbox->addAction(aRename);
    PUfilbox->addAction(aDelete);
    PUfilbox->addSeparator();
    PUfilbox->addAction(mOpdaterFilbox);
    PUmappebox = new QMenu(this);
    PUmappebox->setObjectName(QStringLiteral("PUmappebox"));
    PUmappebox->addAction(mOpenInStifinder);
    PUmappebox->addAction(mOpdater);
    PUmappebox->addSeparator();
    PUmappebox->addAction(mOpretmappe);
    filbox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(filbox, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Rename and delete are enabled only while a file is selected, so they are updated just
        // before the menu opens.
        opdaterHandlinger();
        PUfilbox->exec(filbox->viewport()->mapToGlobal(p));
    });
    mappebox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mappebox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PUmappebox->exec(mappebox->viewport()->mapToGlobal(p)); });
    connect(aRename, &QAction::triggered, this, &Tgemhentform::aRenameExecute);
    connect(aDelete, &QAction::triggered, this, &Tgemhentform::aDeleteExecute);
    connect(mOpdaterFilbox, &QAction::triggered, this, &Tgemhentform::opdaterFilliste);
    connect(mOpdater, &QAction::triggered, this, [this] { saetMappe(mappe()); });
    connect(mOpretmappe, &QAction::triggered, this, &Tgemhentform::mOpretmappeClick);
    connect(mOpenInStifinder, &QAction::triggered, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(mappe())); });
    // Moving to another file copies its name into the name field, so saving can target an existing
    // file.
    connect(filbox->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (i.isValid())
            gemEdit->setText(m_filer->fileName(i));
        opdaterHandlinger();
    });

    auto* navnRaekke = new QHBoxLayout;
    navnRaekke->addWidget(gemEdit, 1);
    navnRaekke->addWidget(gemKnap);
    navnRaekke->addWidget(hentKnap);
    auto* bund = new QHBoxLayout;
    bund->addWidget(drevbox);
    bund->addWidget(mappeEdit, 1);
    bund->addWidget(skjulKnap);
    bund->addWidget(visKnap);
    bund->addWidget(annullerKnap);
    auto* lod = new QVBoxLayout(this);
    lod->addWidget(ToolBar1);
    lod->addLayout(navnRaekke);
    lod->addWidget(filbox, 3);
    lod->addWidget(mappebox, 2);
    lod->addLayout(bund);

    setMinimumSize(platform::klientstoerrelse(520, 590));
    resize(560, 660);

    // Created once: the games folder is current, and the stored geometry applies.
    saetMappe(platform::skakspilMappe());
    optFilnavn = platform::optDir() + QStringLiteral("gemhent.txt");
    hentOpt();
    // Every dialog starts in load mode; the save mode has to be set for each save.
    saetHentetilstand();
}

void Tgemhentform::saetGemmetilstand()
{
    hentKnap->hide();
    gemKnap->show();
    // The default button answers Enter in the name field.
    gemKnap->setDefault(true);
}

void Tgemhentform::saetHentetilstand()
{
    gemKnap->hide();
    hentKnap->show();
    hentKnap->setDefault(true);
}

bool Tgemhentform::saetMappe(const QString& mappe)
{
    const QFileInfo fi(mappe);
    // A path that is not a folder, or one the process cannot change to, returns false and changes
    // nothing.
    if (!fi.isDir() || !QDir::setCurrent(fi.absoluteFilePath()))
        return false;
    // Works from the normalised current directory rather than the path as given.
    const QString sti = QDir::currentPath();
    m_filer->setRootPath(sti);
    filbox->setRootIndex(m_filer->index(sti));
    mappebox->setCurrentIndex(m_mapper->index(sti));
    // Laying out the tree is the larger part of making the dialog; a hidden
    // one is opened at the folder when it shows.
    if (isVisible())
        visMappeITraeet();
    // The folder field follows the new current directory.
    mappeboxChange();
    return true;
}

void Tgemhentform::visMappeITraeet()
{
    const QModelIndex i = mappebox->currentIndex();
    // Nothing happens when the folder has no index in the tree model.
    if (!i.isValid())
        return;
    mappebox->expand(i);
    mappebox->scrollTo(i);
}

void Tgemhentform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The tree is opened at the current folder only now, after the dialog has become visible.
    visMappeITraeet();
}

QString Tgemhentform::mappe() const
{
    // The process-wide current directory, so a change made anywhere else in the program also moves
    // this dialog.
    return QDir::currentPath();
}

void Tgemhentform::opdaterFilliste()
{
    // The model follows the folder by itself; a fresh root also picks up
    // changes made while the watcher was not looking.
    const QString sti = mappe();
    // Clearing the root and setting it again makes the model read the folder afresh.
    m_filer->setRootPath(QString());
    m_filer->setRootPath(sti);
    filbox->setRootIndex(m_filer->index(sti));
}

void Tgemhentform::vaelgFil(const QString& sti)
{
    const QFileInfo fi(sti);
    // A path that is not an existing file, or whose folder cannot be opened, leaves the dialog as
    // it was.
    if (!fi.isFile() || !saetMappe(fi.absolutePath()))
        return;
    const QModelIndex i = m_filer->index(fi.absoluteFilePath());
    filbox->setCurrentIndex(i);
    filbox->scrollTo(i);
    gemEdit->setText(fi.fileName());
}

QString Tgemhentform::valgtFil() const
{
    const QModelIndex i = filbox->currentIndex();
    // A current row only counts while it is selected; otherwise the result is empty, and callers
    // test for that.
    if (!i.isValid() || !filbox->selectionModel()->isSelected(i))
        return QString();
    return m_filer->filePath(i);
}

void Tgemhentform::mappeboxChange()
{
    mappeEdit->setText(sidsteMappenavn(QDir::toNativeSeparators(mappe())));
}

QString Tgemhentform::sidsteMappenavn(const QString& aSti)
{
    if (aSti.size() <= 3)
        return aSti.left(2);
    const qsizetype i = aSti.lastIndexOf(QDir::separator());
    return aSti.mid(i + 1);
}

void Tgemhentform::visMappe(const QString& mappe)
{
    // A shortcut to a missing folder shows a message and leaves the current folder as it is.
    if (!saetMappe(mappe))
        platform::visBesked(QStringLiteral("Mappen \"%1\" findes ikke.").arg(QDir::toNativeSeparators(mappe)));
}

void Tgemhentform::gemKnapClick()
{
    if (gemEdit->text().isEmpty()) {
        platform::visBesked(QStringLiteral("Der mangler et filnavn."));
        return;
    }
    // A name without an extension gets .txt, so parti becomes parti.txt.
    if (QFileInfo(gemEdit->text()).suffix().isEmpty())
        gemEdit->setText(gemEdit->text() + QStringLiteral(".txt"));
    // A relative name is resolved against the current folder.
    const QFileInfo fi(QDir::current(), gemEdit->text());
    if (fi.exists()) {
        // An existing file is only overwritten after a yes; a no keeps the dialog open so another
        // name can be entered.
        if (spmForm->spoergJa({QStringLiteral("Skal filen"), fi.fileName(), QStringLiteral("overskrives?")}))
            done(platform::mrOk);
        return;
    }
    done(platform::mrOk);
}

void Tgemhentform::opdaterHandlinger()
{
    const bool valgt = !valgtFil().isEmpty();
    aRename->setEnabled(valgt);
    aDelete->setEnabled(valgt);
}

void Tgemhentform::aRenameExecute()
{
    const QString sti = valgtFil();
    if (sti.isEmpty())
        return;
    const QFileInfo fi(sti);
    // The extension keeps its dot and is edited apart from the rest of the name, so parti.txt is
    // shown as parti and .txt.
    const QString ext = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    renameform->filnavnEdit->setText(fi.fileName().left(fi.fileName().size() - ext.size()));
    renameform->extEdit->setText(ext);
    if (renameform->exec() != platform::mrOk)
        return;
    const QString nytNavn = renameform->filnavnEdit->text() + renameform->extEdit->text();
    // A new name is a name in the same folder, not a path elsewhere.
    if (nytNavn.isEmpty() || nytNavn.contains(u'/') || nytNavn.contains(u'\\'))
        return;
    const QString ny = fi.absolutePath() + u'/' + nytNavn;
    // An existing target is never overwritten. After a rename succeeds, both the old and the new
    // path are reported.
    if (!QFileInfo::exists(ny) && QFile::rename(sti, ny)) {
        emit filAendret(sti);
        emit filAendret(ny);
    }
    // The list is refreshed even when the rename is cancelled partway or fails.
    opdaterFilliste();
}

bool Tgemhentform::FileDeleteRB(const QString& AFileName)
{
    // A missing file gives false without trying the recycle bin.
    return QFileInfo::exists(AFileName) && platform::flytTilPapirkurv(QFileInfo(AFileName).absoluteFilePath());
}

void Tgemhentform::aDeleteExecute()
{
    const QString sti = valgtFil();
    if (sti.isEmpty())
        return;
    if (!spmForm->spoergJa({QString(), QStringLiteral("Skal filen"), QFileInfo(sti).fileName(),
                            QStringLiteral("slettes til papirkurven")}))
        return;
    // Only a move that succeeds is reported.
    if (FileDeleteRB(sti))
        emit filAendret(sti);
    opdaterFilliste();
}

void Tgemhentform::mOpretmappeClick()
{
    bool ok = false;
    const QString navn =
        QInputDialog::getText(this, QStringLiteral("Opret ny mappe"), QStringLiteral("Mappenavn:"), QLineEdit::Normal,
                              QString(), &ok);
    if (!ok || navn.isEmpty())
        return;
    // The names . and .. are refused too, because they do not name a new folder.
    if (navn.contains(u'/') || navn.contains(u'\\') || navn == u"." || navn == u"..") {
        platform::visBesked(QStringLiteral("Et mappenavn må ikke indeholde / eller \\."));
        return;
    }
    const QString sti = mappe() + u'/' + navn;
    if (QFileInfo::exists(sti)) {
        platform::visBesked(QStringLiteral("Mappen eksisterer allerede."));
        return;
    }
    // Creation is tried only after the checks above; a failure is reported by name.
    if (!QDir().mkdir(sti))
        platform::visBesked(QStringLiteral("Mappen \"%1\" kunne ikke oprettes.").arg(navn));
}

void Tgemhentform::hentOpt()
{
    TIndstillinger opt(optFilnavn);
    if (!opt.findes())
        return;
    // Read in the order gemOpt writes them: top, left, height, and 1 or 0 for the tree; each read
    // is given the current value, or 1 for the flag.
    const int top = opt.tal(y());
    const int venstre = opt.tal(x());
    const int hoejde = opt.tal(height());
    const bool vis = opt.tal(1) != 0;
    move(venstre, top);
    // Only the height is restored, and it is never set below the minimum; the width stays as the
    // constructor set it.
    resize(width(), qMax(minimumHeight(), hoejde));
    mappebox->setVisible(vis);
}

void Tgemhentform::gemOpt()
{
    // Four lines: top, left, height, and 0 when the folder tree is hidden or 1 when it is shown.
    platform::skrivLinjerEllerVis(optFilnavn, {QString::number(y()), QString::number(x()), QString::number(height()),
                                       mappebox->isHidden() ? QStringLiteral("0") : QStringLiteral("1")});
}

void Tgemhentform::reject()
{
    // Escape or the close button closes with the platform cancel result.
    done(platform::mrCancel);
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tgemhentform.cpp"
