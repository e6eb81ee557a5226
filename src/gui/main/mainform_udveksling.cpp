// Games and positions for other chess programs: a game out as PGN and in
// from PGN, the position out as FEN and in from FEN. The files live where
// the user keeps them (downloads, mail), not under the data root, so they
// are chosen in the platform's file dialog.

#include "main/mainform.h"

#include "board/fen.h"
#include "board/opstillingsfil.h"
#include "board/pgn.h"
#include "board/stilling.h"
#include "board/tmuselement.h"
#include "main/parti.h"
#include "main/spilfilnavn.h"
#include "platform/beskeder.h"
#include "platform/filer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

namespace {

// Takes the half-moves before the position shown back off a copy of the
// game, the way stepping back does on the board, to find where the game
// began. Returns the move number it began at.
int foerFoersteTraek(const TSpildata& s, TskakF& felter, TSynsvinkel& tur)
{
    // Works on the local kopi; s is const and is left as it is.
    TSpildata kopi = s;
    // A recorded result is not a half-move; the one before it is the last.
    kopi.opgivet = kopi.remis = false;
    // The body is empty because fortrydHalvtraek does the work; the loop stops when moveCount
    // reaches 0 or a take-back reports it was not done, and the moveCount left is where the game
    // began.
    while (kopi.moveCount > 0 && kopi.fortrydHalvtraek().udfoert) {
    }
    felter = kopi.skakF;
    // Any tur other than sort is read as hvid, so the caller only ever gets one of the two.
    tur = kopi.tur == sort ? sort : hvid;
    return kopi.moveCount;
}

} // namespace

void Tmainform::forbindUdveksling()
{
    // The four actions are looked up by object name through handling; the menu is attached only
    // when udvekslingKnap exists.
    PUudveksling = new QMenu(QStringLiteral("PGN og FEN"), this);
    PUudveksling->setObjectName(QStringLiteral("PUudveksling"));
    for (const char* navn : {"aEksporterPGN", "aImporterPGN", "aKopierFEN", "aIndsaetFEN"})
        PUudveksling->addAction(handling(QLatin1String(navn)));
    if (udvekslingKnap)
        udvekslingKnap->setMenu(PUudveksling);

    connect(handling(QStringLiteral("aEksporterPGN")), &QAction::triggered, this, &Tmainform::aEksporterPGNExecute);
    connect(handling(QStringLiteral("aImporterPGN")), &QAction::triggered, this, &Tmainform::aImporterPGNExecute);
    connect(handling(QStringLiteral("aKopierFEN")), &QAction::triggered, this, &Tmainform::aKopierFENExecute);
    connect(handling(QStringLiteral("aIndsaetFEN")), &QAction::triggered, this, &Tmainform::aIndsaetFENExecute);

    // The PGN dialogs first open in the download folder when it exists as a directory, else in the
    // home folder; each export or import then moves pgnMappe to the chosen file's folder.
    const QString hentet = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    pgnMappe = QFileInfo(hentet).isDir() ? hentet : QDir::homePath();
}

TParti Tmainform::partiIHaanden() const
{
    const TSpildata& s = skak->spildata();
    TParti p;
    // The header comes from the form fields, and the result from the index of vinderBox.
    p.data = {aarstalEdit->text(), hvidSpillerEdit->text(), sortSpillerEdit->text(), opningEdit->text(),
              vinderBox->currentIndex()};
    // A year is kept only when it is exactly four characters long; anything else becomes empty.
    if (p.data.aar.size() != 4)
        p.data.aar.clear();
    p.moveHvid = s.moveHvid;
    p.moveSort = s.moveSort;
    // Each list keeps at least one entry, so index 0 is always there; the removal below only
    // touches entries from index 1.
    if (p.moveHvid.isEmpty())
        p.moveHvid.resize(1);
    if (p.moveSort.isEmpty())
        p.moveSort.resize(1);

    TskakF felter;
    TSynsvinkel tur;
    const int begyndte = foerFoersteTraek(s, felter, tur);
    // A game that began at a later move (a position saved during a game and
    // restored as it stood) counts from move 1 here, as set-up games do.
    if (begyndte > 1) {
        // Example: begyndte 5 with 9 white entries removes min(4, 8) = 4 entries from index 1; the
        // qMin keeps index 0 and never removes past the end, and black's count is capped by its
        // own size.
        const int fjern = qMin<int>(begyndte - 1, int(p.moveHvid.size()) - 1);
        p.moveHvid.remove(1, fjern);
        p.moveSort.remove(1, qMin<int>(fjern, int(p.moveSort.size()) - 1));
    }
    const TStilling start;
    // The start counts as standard only with white to move and all 64 squares matching a default
    // TStilling in piece type and colour, with no piece marked as moved; the loop stops at the
    // first difference.
    bool standard = tur == hvid;
    for (int i = 0; i < 64 && standard; ++i)
        standard = felter[size_t(i)].briktype == start.skakF[size_t(i)].briktype
                   && felter[size_t(i)].brikfarve == start.skakF[size_t(i)].brikfarve && !felter[size_t(i)].flyttet;
    // Otherwise the game is marked as from a set-up and carries the squares and side to move that
    // foerFoersteTraek found.
    if (!standard) {
        p.fraOpstilling = true;
        p.start.felter = felter;
        p.start.tur = tur;
    }
    return p;
}

void Tmainform::aEksporterPGNExecute()
{
    gemVentendeKommentar();
    // With no pieces moved there is nothing to export, and no dialog opens.
    if (!skak->erDerFlyttetBrikker()) {
        platform::visBesked(QStringLiteral("Der er ikke noget spil at gemme."));
        return;
    }
    QString tekst;
    TTraekfejl fejl;
    // The PGN text is made before the dialog, so an illegal move is reported before a file name is
    // asked for.
    if (!parti::tilPgn(partiIHaanden(), tekst, &fejl)) {
        platform::visBesked(QStringLiteral("Spillet kan ikke skrives som PGN, fordi det har et ulovligt træk:\n%1")
                                .arg(fejl.tekst()));
        return;
    }
    QFileDialog dlg(this, QStringLiteral("Eksportér spil som PGN"), pgnMappe,
                    QStringLiteral("PGN-filer (*.pgn);;Alle filer (*)"));
    dlg.setObjectName(QStringLiteral("pgnDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("pgn"));
    // The proposed name comes from the game data; setDefaultSuffix adds .pgn when the user types a
    // name without one.
    dlg.selectFile(spildataTilFilnavn(QStringLiteral(".pgn")));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString sti = dlg.selectedFiles().first();
    pgnMappe = QFileInfo(sti).absolutePath();
    QString grund;
    // The text is written as UTF-8; a failed write is reported with its reason.
    if (!platform::skrivAtomisk(sti, tekst.toUtf8(), &grund))
        platform::visSkrivefejl(sti, grund);
}

void Tmainform::hentParti(const TParti& p)
{
    // The board is cleared first, and readGame is called only after the memo lines and the
    // starting position are set.
    rydSpil(true);
    opstilling = false;
    filnavnTilSpildata(spilfilnavn::tilFilnavn(p.data, QStringLiteral(".txt")));
    saetMemoLinjer(parti::tilSpiltekst(p));
    // Fewer than two white entries means only index 0 and no moves, so the memo is emptied.
    if (p.moveHvid.size() < 2)
        Memo->clear();
    if (p.fraOpstilling) {
        TskakF felter = p.start.felter;
        // Square 0 also carries the move counter, set to 1, and the side to move for
        // hentOpstilling.
        felter[0].mCount = 1;
        felter[0].hvisTur = p.start.tur;
        opstillingAktiv = true;
        skak->hentOpstilling(felter);
    } else {
        opstillingAktiv = false;
        const int v = vinderBox->currentIndex();
        // For a standard start, a result index of 1 or 2 passes sort to StartOpstillingen; any
        // other index passes hvid.
        skak->StartOpstillingen(v == 1 || v == 2 ? sort : hvid);
    }
    skak->readGame();
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
}

void Tmainform::aImporterPGNExecute()
{
    // The current game must be allowed to go before the file dialog opens.
    if (!maaSpilKasseres())
        return;
    QFileDialog dlg(this, QStringLiteral("Importér spil fra PGN"), pgnMappe,
                    QStringLiteral("PGN-filer (*.pgn *.PGN);;Alle filer (*)"));
    dlg.setObjectName(QStringLiteral("pgnDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    importerPgnFil(dlg.selectedFiles().first());
}

void Tmainform::importerPgnFil(const QString& sti)
{
    // pgnMappe moves to the file's folder even when opening then fails.
    pgnMappe = QFileInfo(sti).absolutePath();
    QFile f(sti);
    if (!f.open(QIODevice::ReadOnly)) {
        platform::visLaesefejl(sti, platform::filfejlGrund(f.error(), f.errorString()));
        return;
    }
    // The bytes are decoded by pgn::afkod and split into games by pgn::laes; a file with no game
    // is reported by name.
    const QList<pgn::TPgnParti> spil = pgn::laes(pgn::afkod(f.readAll()));
    if (spil.isEmpty()) {
        platform::visBesked(QStringLiteral("Filen %1 indeholder ingen spil.").arg(QFileInfo(sti).fileName()));
        return;
    }
    int valgt = 0;
    // With several games each gets a line number, players, year and result, a missing tag shown as
    // "?"; a single game is taken without asking.
    if (spil.size() > 1) {
        QStringList punkter;
        for (int i = 0; i < spil.size(); ++i) {
            const pgn::TPgnParti& g = spil[i];
            const auto felt = [&](const char* navn) {
                const QString v = g.tag(QLatin1String(navn));
                return v.isEmpty() ? QStringLiteral("?") : v;
            };
            punkter << QStringLiteral("%1. %2 – %3, %4 %5")
                           .arg(i + 1)
                           .arg(felt("White"), felt("Black"), felt("Date").left(4), felt("Result"));
        }
        QInputDialog valg(this);
        valg.setObjectName(QStringLiteral("pgnValg"));
        valg.setWindowTitle(QStringLiteral("Importér spil fra PGN"));
        valg.setLabelText(QStringLiteral("Filen indeholder %1 spil. Vælg det, der skal hentes:").arg(spil.size()));
        valg.setComboBoxItems(punkter);
        valg.setComboBoxEditable(false);
        valg.setOkButtonText(QStringLiteral("Hent"));
        valg.setCancelButtonText(QStringLiteral("Annuller"));
        if (valg.exec() != QDialog::Accepted)
            return;
        // The choice comes back as text and is mapped to its index in punkter; each line starts
        // with its own number, so lines differ, and -1 ends the import.
        valgt = int(punkter.indexOf(valg.textValue()));
        if (valgt < 0)
            return;
    }
    TParti p;
    TTraekfejl fejl;
    QStringList advarsler;
    // A game that cannot be converted leaves the board unchanged; the message gives the game
    // number, the file and the error.
    if (!parti::fraPgn(spil[valgt], p, &fejl, &advarsler)) {
        platform::visBesked(QStringLiteral("Spil %1 i %2 kan ikke hentes:\n%3.\n\nSpillet på brættet er uændret.")
                                .arg(valgt + 1)
                                .arg(QFileInfo(sti).fileName(), fejl.tekst()));
        return;
    }
    hentParti(p);
    // The game is not in a file of the program yet; closing must not lose it.
    skakModified = true;
    // Conversion warnings are shown only after the game is loaded.
    if (!advarsler.isEmpty())
        platform::visBesked(QStringLiteral("Spillet er hentet.\n%1.").arg(advarsler.join(QStringLiteral(".\n"))));
}

void Tmainform::aKopierFENExecute()
{
    const QString tekst = fen::afSpil(skak->spildata());
    QApplication::clipboard()->setText(tekst);
    brikLabel->setText(QStringLiteral("FEN kopieret"));
}

void Tmainform::aIndsaetFENExecute()
{
    // Only the first line of the trimmed clipboard text is read as FEN.
    const QString tekst = QApplication::clipboard()->text().trimmed().section(u'\n', 0, 0);
    if (tekst.isEmpty()) {
        platform::visBesked(QStringLiteral("Udklipsholderen indeholder ingen FEN."));
        return;
    }
    fen::TFen f;
    QString grund;
    // The FEN is checked before maaSpilKasseres asks about the current game, so unreadable text
    // never discards anything.
    if (!fen::laes(tekst, f, &grund)) {
        platform::visBesked(QStringLiteral("Stillingen kan ikke indsættes:\n%1").arg(grund));
        return;
    }
    if (!maaSpilKasseres())
        return;
    // A pasted position is loaded as a game from a set-up, with only fraOpstilling and start set.
    TParti p;
    p.fraOpstilling = true;
    p.start = f;
    hentParti(p);
}
