// Games and positions for other chess programs: a game out as PGN and in
// from PGN, the position out as FEN and in from FEN. The files live where
// the user keeps them (downloads, mail), not under the data root, so they
// are chosen in the platform's file dialog.

#include "hovedvindue/mainform.h"

#include "main/spil.h"

#include "board/fen.h"
#include "board/opstillingsfil.h"
#include "board/pgn.h"
#include "board/stilling.h"
#include "braetvisning/tmuselement.h"
#include "database/database.h"
#include "konverter/pgnimport.h"
#include "main/parti.h"
#include "main/spilfilnavn.h"
#include "vinduer/beskeder.h"
#include "platform/filer.h"
#include "platform/mapper.h"
#include "vinduer/tlistevisning.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QScreen>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <functional>

namespace {

// The choice of one game among many answers this when the user takes them all.
constexpr int importerAlleSvar = 2;
// The choice lists a file's first games, no more: a site's monthly file
// holds millions, and it is read this far only; "Importér alle" reads it
// all, as a stream.
constexpr int vistePgnSpil = 1000;
// The report of "Importér alle" keeps this many lines of every kind, and as
// many again of games that were not saved: a report of millions of games
// would fill the memory the stream spares.
constexpr int rapportLinjer = 10000;

QString valgpunkt(int nummer, const pgn::TPgnParti& g)
{
    const auto felt = [&](const char* navn) {
        const QString v = g.tag(QLatin1String(navn));
        return v.isEmpty() ? QStringLiteral("?") : v;
    };
    return QStringLiteral("%1. %2 – %3, %4 %5")
        .arg(nummer)
        .arg(felt("White"), felt("Black"), felt("Date").left(4), felt("Result"));
}

// What vaelgSpil gives when the user takes all the games.
constexpr int alleSpil = -2;

// The choice of one game of several, or of them all: the index of the game,
// alleSpil, or -1 when the choice is cancelled.
int vaelgSpil(QWidget* vindue, const QStringList& punkter, const QString& ledetekst)
{
    QInputDialog valg(vindue);
    valg.setObjectName(QStringLiteral("pgnValg"));
    valg.setWindowTitle(QStringLiteral("Importér spil fra PGN"));
    valg.setLabelText(ledetekst);
    valg.setComboBoxItems(punkter);
    valg.setComboBoxEditable(false);
    valg.setOkButtonText(QStringLiteral("Hent"));
    valg.setCancelButtonText(QStringLiteral("Annuller"));
    // Beside the one game to open, the whole file into the game folders.
    if (auto* knapper = valg.findChild<QDialogButtonBox*>()) {
        QPushButton* alle = knapper->addButton(QStringLiteral("Importér alle"), QDialogButtonBox::ActionRole);
        alle->setObjectName(QStringLiteral("importerAlleKnap"));
        QObject::connect(alle, &QPushButton::clicked, &valg, [&valg] { valg.done(importerAlleSvar); });
    }
    const int svar = valg.exec();
    if (svar == importerAlleSvar)
        return alleSpil;
    if (svar != QDialog::Accepted)
        return -1;
    return int(punkter.indexOf(valg.textValue()));
}

// Puts game `nummer` of `kilde` on the board.
void hentPgnSpil(Tmainform& vindue, const pgn::TPgnParti& spil, int nummer, const QString& kilde)
{
    TParti p;
    TTraekfejl fejl;
    QStringList advarsler;
    if (!parti::fraPgn(spil, p, &fejl, &advarsler)) {
        platform::visBesked(QStringLiteral("Spil %1 i %2 kan ikke hentes:\n%3.\n\nSpillet på brættet er uændret.")
                                .arg(nummer)
                                .arg(kilde, fejl.tekst()));
        return;
    }
    // Asked only now: a choice cancelled or a game that cannot be read
    // leaves the game on the board, saved or not, as it was.
    if (!vindue.maaSpilKasseres())
        return;
    vindue.hentParti(p);
    // The game is not in a file of the program yet; closing must not lose it.
    vindue.saetAendret(true);
    if (!advarsler.isEmpty())
        platform::visBesked(QStringLiteral("Spillet er hentet.\n%1.").arg(advarsler.join(QStringLiteral(".\n"))));
}

// Every game `naeste` gives into the game folders, with progress, a cancel
// and a report at the end; the board is not touched. `antal` is how many
// games there are, or -1 for a file read as a stream, whose progress
// `promille` then tells from how far into the file the reading has come.
// `laesefejl` tells after the import why the reading stopped early, if it
// did.
void importerMedFremskridt(QWidget* vindue, const QString& kilde, int antal,
                           const std::function<bool(pgn::TPgnParti&)>& naeste, const std::atomic<int>* promille,
                           const std::function<QString()>& laesefejl)
{
    const QString rod = platform::programDir();
    TPgnImport import(rod);
    const bool kendt = antal >= 0;
    QProgressDialog fremskridt(kendt ? QStringLiteral("Importerer %1 spil fra %2 ...").arg(antal).arg(kilde)
                                     : QStringLiteral("Importerer spil fra %1 ...").arg(kilde),
                               QStringLiteral("Annuller"), 0, kendt ? antal : 1000, vindue);
    fremskridt.setObjectName(QStringLiteral("importDialog"));
    fremskridt.setWindowTitle(QStringLiteral("Importér alle"));
    fremskridt.setWindowModality(Qt::ApplicationModal);
    fremskridt.setAutoClose(false);
    fremskridt.setAutoReset(false);
    fremskridt.setMinimumDuration(0);
    fremskridt.setValue(0);
    std::atomic<bool> afbryd{false};
    QObject::connect(&fremskridt, &QProgressDialog::canceled, vindue, [&afbryd] { afbryd = true; });

    // The games are replayed on worker threads; this thread names and writes
    // them and lets the window breathe every few milliseconds, so the
    // progress shows and "Annuller" is heard.
    QStringList linjer;
    int udeladt = 0;
    int gemt = 0, sprunget = 0, ikkeSkrevet = 0;
    QString stoppet;  // the write that stopped the import
    QElapsedTimer siden;
    siden.start();
    const int haandteret = import.importerAlle(
        naeste,
        [&](int nummer, const TPgnImport::TUdfald& u) {
            if (linjer.size() < rapportLinjer || (!u.gemt && linjer.size() < 2 * rapportLinjer))
                linjer << u.linje;
            else
                ++udeladt;
            (u.gemt ? gemt : u.filfejl ? ikkeSkrevet : sprunget)++;
            if (u.drevfejl)
                stoppet = QStringLiteral("Importen stoppede ved spil %1, som ikke kunne skrives:\n%2\n"
                                         "De %3 spil, der blev skrevet før det, er gemt og hele.")
                              .arg(nummer)
                              .arg(u.linje)
                              .arg(gemt);
            if (siden.elapsed() >= 30) {
                fremskridt.setValue(kendt || !promille ? nummer : promille->load());
                QCoreApplication::processEvents();
                siden.restart();
            }
        },
        &afbryd);
    if (udeladt > 0)
        linjer << QStringLiteral("... og %1 linjer mere, som ikke vises her.").arg(udeladt);
    const QString fejl = laesefejl ? laesefejl() : QString();
    QString grund;
    if (!import.afslut(&grund)) {
        linjer << rod + QStringLiteral(": ") + grund;
        ++ikkeSkrevet;
    }
    // The games written reach the database at once, read in the background.
    if (auto* m = qobject_cast<Tmainform*>(vindue); m && m->database() && gemt > 0)
        m->database()->opdater();
    fremskridt.setValue(kendt ? haandteret : 1000);
    fremskridt.hide();

    QStringList sammendrag{QStringLiteral("%1 spil importeret, %2 sprunget over.").arg(gemt).arg(sprunget)};
    if (ikkeSkrevet > 0)
        sammendrag << QStringLiteral("%1 spil kunne ikke skrives.").arg(ikkeSkrevet);
    if (!fejl.isEmpty())
        sammendrag << QStringLiteral("%1\nLæsningen stoppede efter spil %2; spillene før det er importeret.")
                          .arg(fejl)
                          .arg(haandteret);
    if (!stoppet.isEmpty())
        sammendrag << stoppet;
    else if (kendt ? haandteret < antal : afbryd.load())
        sammendrag << (kendt ? QStringLiteral("Afbrudt efter spil %1 af %2; de importerede spil er gemt.")
                                   .arg(haandteret)
                                   .arg(antal)
                             : QStringLiteral("Afbrudt efter spil %1; de importerede spil er gemt.").arg(haandteret));
    if (gemt > 0)
        sammendrag << QStringLiteral("Spillene ligger i %1 under deres århundrede; spil fra en opstilling i %2.")
                          .arg(QDir::toNativeSeparators(platform::sammen(rod, QStringLiteral("Skakspil"))),
                               QDir::toNativeSeparators(platform::sammen(rod, QStringLiteral("Opstillinger/Løsninger"))));

    QDialog rapport(vindue);
    rapport.setObjectName(QStringLiteral("importRapport"));
    rapport.setWindowTitle(QStringLiteral("Importér alle"));
    auto* lod = new QVBoxLayout(&rapport);
    auto* overskrift = new QLabel(sammendrag.join(u'\n'), &rapport);
    overskrift->setObjectName(QStringLiteral("importRapportLabel"));
    overskrift->setWordWrap(true);
    lod->addWidget(overskrift);
    auto* tekst = new QPlainTextEdit(&rapport);
    tekst->setObjectName(QStringLiteral("importRapportTekst"));
    tekst->setReadOnly(true);
    // A line longer than the window (a long file name) wraps, also inside
    // a word, rather than run out of sight on the right.
    tekst->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    tekst->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tekst->setPlainText(linjer.join(u'\n'));
    lod->addWidget(tekst, 1);
    auto* knapper = new QDialogButtonBox(&rapport);
    QPushButton* kopier = knapper->addButton(QStringLiteral("Kopiér"), QDialogButtonBox::ActionRole);
    kopier->setObjectName(QStringLiteral("kopierRapportKnap"));
    QPushButton* luk = knapper->addButton(QStringLiteral("Luk"), QDialogButtonBox::AcceptRole);
    luk->setObjectName(QStringLiteral("lukRapportKnap"));
    QObject::connect(kopier, &QPushButton::clicked, &rapport, [&] {
        QApplication::clipboard()->setText(overskrift->text() + QStringLiteral("\n\n") + tekst->toPlainText());
    });
    QObject::connect(knapper, &QDialogButtonBox::accepted, &rapport, &QDialog::accept);
    lod->addWidget(knapper);
    // As wide as its longest line, within the screen.
    int bredde = 720;
    for (const QString& l : linjer)
        bredde = qMax(bredde, tekst->fontMetrics().horizontalAdvance(l) + 60);
    const QScreen* skaerm = vindue ? vindue->screen() : QGuiApplication::primaryScreen();
    const QSize plads = skaerm ? skaerm->availableGeometry().size() * 9 / 10 : QSize(bredde, 420);
    rapport.resize(qMin(bredde, plads.width()), qMin(420, plads.height()));
    rapport.exec();
}

} // namespace

void Tmainform::forbindUdveksling()
{
    PUudveksling = new QMenu(QStringLiteral("PGN og FEN"), this);
    PUudveksling->setObjectName(QStringLiteral("PUudveksling"));
    for (const char* navn : {"aEksporterPGN", "aImporterPGN", "aIndsaetPGN", "aKopierFEN", "aIndsaetFEN"})
        PUudveksling->addAction(handling(QLatin1String(navn)));
    if (udvekslingKnap)
        udvekslingKnap->setMenu(PUudveksling);

    connect(handling(QStringLiteral("aEksporterPGN")), &QAction::triggered, this, &Tmainform::aEksporterPGNExecute);
    connect(handling(QStringLiteral("aImporterPGN")), &QAction::triggered, this, &Tmainform::aImporterPGNExecute);
    connect(handling(QStringLiteral("aKopierFEN")), &QAction::triggered, this, &Tmainform::aKopierFENExecute);
    connect(handling(QStringLiteral("aIndsaetFEN")), &QAction::triggered, this, &Tmainform::aIndsaetFENExecute);
    connect(handling(QStringLiteral("aIndsaetPGN")), &QAction::triggered, this, [this] {
        // A website's "copy PGN" gives one game; the clipboard is read as
        // a PGN file would be.
        const QString tekst = QApplication::clipboard()->text();
        if (tekst.trimmed().isEmpty()) {
            platform::visBesked(QStringLiteral("Udklipsholderen indeholder ikke noget spil."));
            return;
        }
        importerPgnTekst(tekst, QStringLiteral("udklipsholderen"));
    });
    // The found games go out together: chosen in the list (Shift and Ctrl
    // choose several), written by its pop-up menu.
    spilListe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PUspilListe = new QMenu(this);
    PUspilListe->setObjectName(QStringLiteral("PUspilListe"));
    PUspilListe->addAction(handling(QStringLiteral("aEksporterValgte")));
    spilListe->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(spilListe, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        opdaterHandlinger();
        PUspilListe->popup(spilListe->viewport()->mapToGlobal(p));
    });
    connect(handling(QStringLiteral("aEksporterValgte")), &QAction::triggered, this,
            &Tmainform::aEksporterValgteExecute);

    // Files dropped on the window open as if named on the command line.
    setAcceptDrops(true);

    const QString hentet = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    pgnMappe = QFileInfo(hentet).isDir() ? hentet : QDir::homePath();
}

TParti Tmainform::partiIHaanden() const
{
    TParti p = spil->parti();
    p.data = {aarstalEdit->text(), hvidSpillerEdit->text(), sortSpillerEdit->text(), opningEdit->text(),
              vinderBox->currentIndex()};
    if (p.data.aar.size() != 4)
        p.data.aar.clear();
    return p;
}

bool Tmainform::spilSomPgn(QString& tekst, const QString& ingenSpil)
{
    if (!skak->erDerFlyttetBrikker()) {
        platform::visBesked(ingenSpil);
        return false;
    }
    TTraekfejl fejl;
    if (!parti::tilPgn(partiIHaanden(), tekst, &fejl)) {
        platform::visBesked(QStringLiteral("Spillet kan ikke skrives som PGN, fordi det har et ulovligt træk:\n%1")
                                .arg(fejl.tekst()));
        return false;
    }
    return true;
}

void Tmainform::aEksporterPGNExecute()
{
    QString tekst;
    if (!spilSomPgn(tekst, QStringLiteral("Der er ikke noget spil at gemme.")))
        return;
    QFileDialog dlg(this, QStringLiteral("Eksportér spil som PGN"), pgnMappe,
                    QStringLiteral("PGN-filer (*.pgn);;Alle filer (*)"));
    dlg.setObjectName(QStringLiteral("pgnDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("pgn"));
    dlg.selectFile(spildataTilFilnavn(QStringLiteral(".pgn")));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString sti = dlg.selectedFiles().first();
    pgnMappe = QFileInfo(sti).absolutePath();
    QString grund;
    if (!platform::skrivAtomisk(sti, tekst.toUtf8(), &grund))
        platform::visSkrivefejl(sti, grund);
}

void Tmainform::aEksporterValgteExecute()
{
    QList<int> valgte;
    for (QTreeWidgetItem* r : spilListe->selectedItems()) {
        const int i = spilListe->indexOfTopLevelItem(r);
        if (i >= 0 && i < filnavneA.size())
            valgte << i;
    }
    std::sort(valgte.begin(), valgte.end());
    if (valgte.isEmpty()) {
        platform::visBesked(QStringLiteral("Vælg de spil i listen, der skal eksporteres."));
        return;
    }
    // Read and written before a name is asked for: a game that cannot be
    // written is named now, not found missing in the file later.
    QString alt;
    QStringList sprunget;
    int skrevne = 0;
    for (int i : std::as_const(valgte)) {
        const QString& sti = filnavneA[i];
        TParti p;
        const TSpilfilLaesning l = laesSpilfilTilParti(sti, QString(), p);
        QString tekst;
        TTraekfejl fejl;
        if (l.udfald != TSpilfilLaesning::Laest) {
            sprunget << l.linje;
        } else if (!parti::tilPgn(p, tekst, &fejl)) {
            sprunget << sti + QStringLiteral(", ") + fejl.tekst();
        } else {
            alt += tekst;
            ++skrevne;
        }
    }
    if (skrevne == 0) {
        platform::visBesked(QStringLiteral("Ingen af de valgte spil kan skrives som PGN:\n%1")
                                .arg(sprunget.join(u'\n')));
        return;
    }
    QFileDialog dlg(this, QStringLiteral("Eksportér valgte spil som PGN"), pgnMappe,
                    QStringLiteral("PGN-filer (*.pgn);;Alle filer (*)"));
    dlg.setObjectName(QStringLiteral("pgnDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("pgn"));
    dlg.selectFile(QStringLiteral("spil.pgn"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString sti = dlg.selectedFiles().first();
    pgnMappe = QFileInfo(sti).absolutePath();
    QString grund;
    if (!platform::skrivAtomisk(sti, alt.toUtf8(), &grund)) {
        platform::visSkrivefejl(sti, grund);
        return;
    }
    if (!sprunget.isEmpty())
        platform::visBesked(QStringLiteral("%1 af %2 spil er eksporteret. Disse kunne ikke skrives som PGN:\n%3")
                                .arg(skrevne)
                                .arg(valgte.size())
                                .arg(sprunget.join(u'\n')));
}

void Tmainform::hentParti(const TParti& p)
{
    // The game is checked before anything of the one in hand goes.
    TSpil proeve;
    QString fejl;
    if (!proeve.laesParti(p, &fejl)) {
        platform::visBesked(QStringLiteral("Spillet kan ikke hentes:\n") + fejl);
        return;
    }
    rydSpil(true);
    opstilling = false;
    filnavnTilSpildata(spilfilnavn::tilFilnavn(p.data, QStringLiteral(".txt")));
    opstillingAktiv = p.fraOpstilling;
    const int v = vinderBox->currentIndex();
    skak->StartOpstillingen(v == 1 || v == 2 ? sort : hvid);
    skak->hentSpil(proeve);
    if (spil->rod()->hovedfortsaettelse())
        saetMemoLinjer(spil->spiltekst());
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
}

void Tmainform::aImporterPGNExecute()
{
    QFileDialog dlg(this, QStringLiteral("Importér spil fra PGN"), pgnMappe,
                    QStringLiteral("PGN-filer (*.pgn *.PGN *.pgn.gz *.pgn.zst);;Alle filer (*)"));
    dlg.setObjectName(QStringLiteral("pgnDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    importerPgnFil(dlg.selectedFiles().first());
}

void Tmainform::importerPgnFil(const QString& sti)
{
    pgnMappe = QFileInfo(sti).absolutePath();
    const QString kilde = QFileInfo(sti).fileName();
    // The file is read as a stream, however large or packed: for the choice
    // its first games are enough. Only their lines are kept; the game
    // chosen is read again.
    QStringList punkter;
    pgn::TPgnParti foerste;
    bool flere = false;
    QString fejl;
    {
        pgn::TPgnLaeser laeser(sti);
        pgn::TPgnParti g;
        while (laeser.naeste(g)) {
            if (punkter.size() == vistePgnSpil) {
                flere = true;
                break;
            }
            punkter << valgpunkt(int(punkter.size()) + 1, g);
            if (punkter.size() == 1)
                foerste = g;
        }
        fejl = laeser.fejl();
    }
    if (punkter.isEmpty()) {
        if (!fejl.isEmpty())
            platform::visLaesefejl(sti, fejl);
        else
            platform::visBesked(QStringLiteral("Filen %1 indeholder ingen spil.").arg(kilde));
        return;
    }
    int valgt = 0;
    if (punkter.size() > 1) {
        QString ledetekst = flere ? QStringLiteral("Filen indeholder mere end %1 spil; her er de første %1. "
                                                   "Vælg det, der skal hentes:")
                                        .arg(vistePgnSpil)
                                  : QStringLiteral("Filen indeholder %1 spil. Vælg det, der skal hentes:")
                                        .arg(punkter.size());
        if (!fejl.isEmpty())
            ledetekst += u'\n' + fejl;
        valgt = vaelgSpil(this, punkter, ledetekst);
        if (valgt == alleSpil) {
            pgn::TPgnLaeser laeser(sti);
            const qint64 stoerrelse = laeser.stoerrelse();
            std::atomic<int> promille{0};
            importerMedFremskridt(
                this, kilde, flere || !fejl.isEmpty() ? -1 : int(punkter.size()),
                [&](pgn::TPgnParti& p) {
                    const bool fik = laeser.naeste(p);
                    if (stoerrelse > 0)
                        promille = int(1000 * laeser.position() / stoerrelse);
                    return fik;
                },
                &promille, [&] { return laeser.fejl(); });
            return;
        }
        if (valgt < 0)
            return;
    }
    if (valgt > 0) {
        pgn::TPgnLaeser laeser(sti);
        for (int n = 0; n <= valgt; ++n)
            if (!laeser.naeste(foerste)) {
                const QString grund = laeser.fejl();
                platform::visLaesefejl(sti, grund.isEmpty() ? QStringLiteral("Filen er ændret, siden den blev åbnet.")
                                                            : grund);
                return;
            }
    }
    hentPgnSpil(*this, foerste, valgt + 1, kilde);
}

void Tmainform::importerPgnTekst(const QString& tekst, const QString& kilde)
{
    const QList<pgn::TPgnParti> spil = pgn::laes(tekst);
    if (spil.isEmpty()) {
        platform::visBesked(kilde == u"udklipsholderen"
                                ? QStringLiteral("Udklipsholderen indeholder ikke noget spil.")
                                : QStringLiteral("Filen %1 indeholder ingen spil.").arg(kilde));
        return;
    }
    int valgt = 0;
    if (spil.size() > 1) {
        QStringList punkter;
        for (int i = 0; i < spil.size(); ++i)
            punkter << valgpunkt(i + 1, spil[i]);
        valgt = vaelgSpil(this, punkter,
                          QStringLiteral("Filen indeholder %1 spil. Vælg det, der skal hentes:").arg(spil.size()));
        if (valgt == alleSpil) {
            importerAlle(spil, kilde);
            return;
        }
        if (valgt < 0)
            return;
    }
    hentPgnSpil(*this, spil[valgt], valgt + 1, kilde);
}

void Tmainform::importerAlle(const QList<pgn::TPgnParti>& spil, const QString& kilde)
{
    qsizetype i = 0;
    importerMedFremskridt(
        this, kilde, int(spil.size()),
        [&](pgn::TPgnParti& p) {
            if (i >= spil.size())
                return false;
            p = spil[i++];
            return true;
        },
        nullptr, nullptr);
}

void Tmainform::aKopierFENExecute()
{
    const QString tekst = spil->fen();
    QApplication::clipboard()->setText(tekst);
    brikLabel->setText(QStringLiteral("FEN kopieret"));
}

void Tmainform::aIndsaetFENExecute()
{
    const QString tekst = QApplication::clipboard()->text().trimmed().section(u'\n', 0, 0);
    if (tekst.isEmpty()) {
        platform::visBesked(QStringLiteral("Udklipsholderen indeholder ingen FEN."));
        return;
    }
    fen::TFen f;
    QString grund;
    if (!fen::laes(tekst, f, &grund)) {
        platform::visBesked(QStringLiteral("Stillingen kan ikke indsættes:\n%1").arg(grund));
        return;
    }
    if (!maaSpilKasseres())
        return;
    TParti p;
    p.fraOpstilling = true;
    p.start = f;
    hentParti(p);
}
