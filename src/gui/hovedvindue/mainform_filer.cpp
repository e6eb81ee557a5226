// Game files: names built from the game data, saving, loading and
// reloading; the notation tab's own save.

#include "hovedvindue/mainform.h"

#include "board/opstillingsfil.h"
#include "braetvisning/tmuselement.h"
#include "konverter/pgnimport.h"
#include "main/spil.h"
#include "main/spilfilnavn.h"
#include "database/database.h"
#include "dialogs/tgemhentform.h"
#include "dialogs/tspmform.h"
#include "vinduer/beskeder.h"
#include "platform/filer.h"
#include "vinduer/tbilledliste.h"
#include "vinduer/tlistevisning.h"
#include "platform/tekst.h"
#include "platform/tekstfil.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using spilfilnavn::ugyldigtTegn;

// Connects four actions, found by name, and the read-only button of the notation tab.
void Tmainform::forbindFiler()
{
    connect(handling(QStringLiteral("aGemSpil")), &QAction::triggered, this, &Tmainform::gemSpil);
    connect(handling(QStringLiteral("aHentSpil")), &QAction::triggered, this, &Tmainform::aHentSpilExecute);
    connect(handling(QStringLiteral("aReload")), &QAction::triggered, this, &Tmainform::aReloadExecute);
    connect(handling(QStringLiteral("aGemNotation")), &QAction::triggered, this, &Tmainform::aGemNotationExecute);
    connect(readonlyKnap, &QPushButton::clicked, this, &Tmainform::readonlyKnapClick);
}

// The file name is built from year, white, black, opening and the winner index, plus aExt.
// filnavnTilSpildata reads such a name back through spilfilnavn::fraFilnavn.
QString Tmainform::spildataTilFilnavn(const QString& aExt) const
{
    return spilfilnavn::tilFilnavn({aarstalEdit->text(), hvidSpillerEdit->text(), sortSpillerEdit->text(),
                                    opningEdit->text(), vinderBox->currentIndex()},
                                   aExt);
}

// Overwrites all five game-data fields from the name, including those the name does not fill.
void Tmainform::filnavnTilSpildata(const QString& aNavn)
{
    const spilfilnavn::TPartidata d = spilfilnavn::fraFilnavn(aNavn);
    aarstalEdit->setText(d.aar);
    hvidSpillerEdit->setText(d.hvid);
    sortSpillerEdit->setText(d.sort);
    opningEdit->setText(d.aabning);
    vinderBox->setCurrentIndex(d.vinder);
}

// Checks the four text fields in order and stops at the first one with a character that cannot be
// in a file name, so only one message shows. A null QChar means the field is fine. Control
// characters (below 32, or 127) are described in words because they cannot be shown.
bool Tmainform::spildataGyldigt() const
{
    const QList<QPair<QString, const QLineEdit*>> felter = {{QStringLiteral("Årstal"), aarstalEdit},
                                                            {QStringLiteral("Hvid spiller"), hvidSpillerEdit},
                                                            {QStringLiteral("Sort spiller"), sortSpillerEdit},
                                                            {QStringLiteral("Åbning"), opningEdit}};
    for (const auto& [navn, felt] : felter) {
        const QChar c = ugyldigtTegn(felt->text());
        if (c.isNull())
            continue;
        const QString vist = c.unicode() < 32 || c.unicode() == 127 ? QStringLiteral("et styretegn")
                                                                     : QStringLiteral("tegnet \"%1\"").arg(c);
        platform::visBesked(QStringLiteral("Feltet \"%1\" indeholder %2, som ikke kan stå i et filnavn.\n"
                                           "Ret feltet, og gem så igen.")
                                .arg(navn, vist));
        return false;
    }
    return true;
}

// Positions go to moveMappe. Games go to the folder spilfilnavn::aarhundrede derives from the year
// under skakspilMappe, or to "Ukendt" when that folder does not exist. gemMemoSomSpil creates the
// chosen folder if it is missing.
QString Tmainform::spilmappe() const
{
    if (opstillingAktiv)
        return m_mapper.moveMappe;
    const QString mappe = spilfilnavn::aarhundrede(aarstalEdit->text());
    const QString sti = platform::sammen(m_mapper.skakspilMappe, mappe);
    if (!QFileInfo(sti).isDir())
        return platform::sammen(m_mapper.skakspilMappe, QStringLiteral("Ukendt"));
    return sti;
}

// Only the year is checked: four or more characters count as filled in, and anything shorter asks
// first.
bool Tmainform::gemTrodsManglendeData()
{
    if (aarstalEdit->text().size() >= 4)
        return true;
    return spmForm->spoergJa({QString(), QStringLiteral("Der er ikke udfyldt spildata."),
                              QStringLiteral("Skal spillet gemmes alligevel?")});
}

// Saves the Memo text through the save dialog, proposing a .txt name from the game data. It
// returns false on cancel or on a failed write, and in both cases skakModified and the memo's
// modified flag keep their values.
bool Tmainform::gemMemoSomSpil()
{
    const QString mappe = spilmappe();
    if (!QFileInfo(mappe).isDir())
        QDir().mkpath(mappe);
    gemhentform->saetGemmetilstand();
    gemhentform->saetMappe(mappe);
    gemhentform->opdaterFilliste();
    gemhentform->gemEdit->setText(spildataTilFilnavn(QStringLiteral(".txt")));
    if (gemhentform->exec() != platform::mrOk)
        return false;
    // The dialog's text may be relative; QFileInfo resolves it against the current directory.
    const QString sti = QFileInfo(gemhentform->gemEdit->text()).absoluteFilePath();
    if (!platform::skrivLinjerEllerVis(sti, memoLinjer()))
        return false;
    m_database->filAendret(sti);
    gemhentform->opdaterFilliste();
    skakFilnavn = sti;
    skakModified = false;
    // The comment typed is the game's and is saved with it.
    kommentarMemo->document()->setModified(false);
    return true;
}

// The game text goes into Memo line by line: the first line replaces the old text and the rest are
// appended. gemMemoSomSpil then saves exactly that text.
void Tmainform::gemSpil()
{
    // The unsaved mark stays until the game has really been written, so a
    // cancelled save never loses comments silently.
    if (!skak->erDerFlyttetBrikker()) {
        platform::visBesked(QStringLiteral("Der er ikke noget spil at gemme."));
        return;
    }
    if (!gemTrodsManglendeData() || !spildataGyldigt())
        return;
    const QStringList tekst = spil->spiltekst();
    Memo->clear();
    Memo->setPlainText(tekst.value(0));
    for (qsizetype i = 1; i < tekst.size(); ++i)
        Memo->appendPlainText(tekst[i]);
    // Only a successful save of a game from a set-up position goes on to the position file.
    if (!gemMemoSomSpil() || !spil->fraOpstilling())
        return;
    // A game from a set-up position is played from its position file, one
    // folder up from the solutions; a file already there is the user's and
    // stays.
    const QFileInfo fi(skakFilnavn);
    if (fi.absoluteDir().dirName() != u"Løsninger")
        return;
    const QString rec = platform::sammen(QFileInfo(fi.absolutePath()).absolutePath(),
                                         fi.completeBaseName() + QStringLiteral(".rec"));
    if (QFileInfo::exists(rec))
        return;
    // Square 0 also carries the move count and side to move. A count of 1 tells hentOpstillingFil
    // that this position replays from its start.
    TskakF felter = spil->start().felter;
    felter[0].mCount = 1;
    felter[0].hvisTur = spil->start().tur;
    QString grund;
    // A failed write is shown, but the database is still told about the saved game.
    if (!platform::skrivAtomisk(rec, opstillingsfil::tilBytes(felter, skak->feltgrafik()), &grund))
        platform::visSkrivefejl(rec, grund);
    // The game replays from its position file only now.
    m_database->filAendret(skakFilnavn);
}

// Opens the file and steps ply half-moves along the main line. The loop stops at the line's end,
// so a ply past the end lands on the last move, and 0 or less stays at the root. If loading
// failed, skakFilnavn differs from the path and no step is made.
void Tmainform::aabnDatabaseSpil(const QString& sti, int ply)
{
    if (!maaSpilKasseres())
        return;
    if (!QFileInfo(sti).isFile()) {
        platform::visBesked(QStringLiteral("Filen blev ikke fundet."));
        // Gone outside the program: the database learns it now.
        m_database->filAendret(sti);
        return;
    }
    gemhentform->saetMappe(QFileInfo(sti).absolutePath());
    hentSpilFil(sti, false);
    if (skakFilnavn != QFileInfo(sti).absoluteFilePath())
        return;
    TKnude* k = spil->rod();
    for (int i = 0; i < ply && k && k->hovedfortsaettelse(); ++i)
        k = k->hovedfortsaettelse();
    skak->gaaTilKnude(k);
}

// Reads the raw lines, for Memo, and parses the game into proeve. linjer is set only on success,
// and each failure shows its own message. Filfejl means the position file the game starts from
// could not be read. Otherwise laesParti's error is preferred, then the reader's line.
bool Tmainform::hentSpilfilTilParti(const QString& aNavn, QStringList& linjer, TSpil& proeve,
                                    QStringList* advarsler)
{
    // The whole game is read and checked before anything is discarded.
    TTekstfil fil;
    QString grund;
    if (!TTekstfil::laes(aNavn, fil, &grund)) {
        platform::visLaesefejl(aNavn, grund);
        return false;
    }
    TParti p;
    const TSpilfilLaesning l = laesSpilfilTilParti(aNavn, QString(), p);
    QString fejl;
    if (l.udfald == TSpilfilLaesning::Filfejl) {
        platform::visBesked(QStringLiteral("Opstillingen til spillet kan ikke læses:\n") + l.linje);
        return false;
    }
    if (l.udfald != TSpilfilLaesning::Laest || !proeve.laesParti(p, &fejl, advarsler)) {
        if (fejl.isEmpty())
            fejl = l.linje;
        platform::visBesked(QStringLiteral("Spillet i \"%1\" kan ikke hentes:\n%2")
                                .arg(QDir::toNativeSeparators(aNavn), fejl));
        return false;
    }
    linjer = fil.linjer;
    return true;
}

// The dialog opens in the last load folder, falling back to the game folder, with the current file
// selected. A .rec file is loaded with the message saying a position was loaded.
void Tmainform::aHentSpilExecute()
{
    if (!maaSpilKasseres())
        return;
    gemhentform->saetHentetilstand();
    if (!gemhentform->saetMappe(hentMappe))
        gemhentform->saetMappe(m_mapper.skakspilMappe);
    gemhentform->opdaterFilliste();
    if (!skakFilnavn.isEmpty() && QFileInfo(skakFilnavn).isFile())
        gemhentform->vaelgFil(skakFilnavn);
    if (gemhentform->exec() != platform::mrOk)
        return;
    const QString navn = gemhentform->gemEdit->text();
    const QFileInfo fi(navn);
    if (!fi.isFile())
        return;
    const QString ext = platform::smaaAZ(fi.suffix());
    if (ext == u"txt")
        hentSpilFil(fi.absoluteFilePath(), false);
    else if (ext == u"rec")
        hentOpstillingFil(fi.absoluteFilePath(), true);
    else
        platform::visBesked(QStringLiteral("Filtypen er ukendt."));
}

// Handles any path, such as one from a drop. "parti.pgn.gz" has the complete suffix "pgn.gz" and
// is treated as PGN. Here a .rec file loads without the message.
void Tmainform::aabnFil(const QString& sti)
{
    const QFileInfo fi(sti);
    if (!fi.isFile()) {
        platform::visBesked(QStringLiteral("Filen \"%1\" findes ikke.").arg(QDir::toNativeSeparators(sti)));
        return;
    }
    // A packed PGN file (.pgn.gz, .pgn.zst) is a PGN file.
    const QString fuld = platform::smaaAZ(fi.completeSuffix());
    const QString ext = fuld.endsWith(u"pgn.gz") || fuld.endsWith(u"pgn.zst") ? QStringLiteral("pgn")
                                                                             : platform::smaaAZ(fi.suffix());
    if (ext != u"txt" && ext != u"rec" && ext != u"pgn") {
        platform::visBesked(QStringLiteral("Filtypen er ukendt."));
        return;
    }
    // A PGN file asks about the game on the board once it knows that it
    // will replace it: its games may go to the game folders instead.
    if (ext != u"pgn" && !maaSpilKasseres())
        return;
    if (ext == u"txt")
        hentSpilFil(fi.absoluteFilePath(), false);
    else if (ext == u"rec")
        hentOpstillingFil(fi.absoluteFilePath(), false);
    else
        importerPgnFil(fi.absoluteFilePath());
}

// Parses into a fresh TSpil first, and clears the current game only when that succeeds. hentMappe
// takes the dialog's folder.
void Tmainform::hentSpilFil(const QString& aNavn, bool aVisBesked)
{
    if (!QFileInfo(aNavn).isFile())
        return;
    // Read first: a file that cannot be read changes nothing.
    QStringList linjer;
    QStringList advarsler;
    TSpil ny;
    if (!hentSpilfilTilParti(aNavn, linjer, ny, &advarsler))
        return;
    hentMappe = gemhentform->mappe();
    rydSpil(true);
    opstilling = false;
    opstillingAktiv = ny.fraOpstilling();
    skakFilnavn = QFileInfo(aNavn).absoluteFilePath();
    filnavnTilSpildata(QFileInfo(aNavn).fileName());
    saetMemoLinjer(linjer);
    const int v = vinderBox->currentIndex();
    // Winner index 1 or 2 shows the board from black's side; any other index from white's.
    skak->StartOpstillingen(v == 1 || v == 2 ? sort : hvid);
    skak->hentSpil(ny);
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
    visVariantAdvarsler(advarsler);
    if (aVisBesked)
        platform::visBesked(QStringLiteral("Der blev ikke hentet en opstilling.\nDer blev hentet et spil."));
}

// The title shows the path before the file is even checked. felter starts as a copy of the board's
// squares and is filled by fraBytes from at most filStoerrelse bytes. After that the game is reset
// and the solution, if one exists, is replayed from the position.
void Tmainform::hentOpstillingFil(const QString& aNavn, bool aVisBesked)
{
    setWindowTitle(aNavn);
    const QFileInfo fi(aNavn);
    if (!fi.isFile())
        return;
    // The position is read and checked before anything is discarded.
    QFile f(aNavn);
    TskakF felter = skak->spildata().skakF;
    QString grund;
    if (!f.open(QIODevice::ReadOnly)) {
        platform::visLaesefejl(aNavn, platform::filfejlGrund(f.error(), f.errorString()));
        return;
    }
    if (!opstillingsfil::fraBytes(f.read(opstillingsfil::filStoerrelse), felter, &grund)) {
        platform::visLaesefejl(aNavn, grund);
        return;
    }
    nytSpil(skak->Synsvinkel());
    rydSpil(true);
    opstilling = false;
    filnavnTilSpildata(fi.fileName());
    const QString loesning = m_mapper.moveMappe + fi.completeBaseName() + QStringLiteral(".txt");
    Memo->clear();
    if (QFileInfo(loesning).isFile())
        saetMemoLinjer(TTekstfil::laesLinjer(loesning));
    skak->hentOpstilling(felter);
    QString fejl;
    // On failure the position stays, and the board is given an empty game.
    if (!skak->readGame(memoLinjer(), &fejl)) {
        // The position stands; its solution does not fit it.
        Memo->clear();
        platform::visBesked(QStringLiteral("Løsningen i \"%1\" kan ikke hentes:\n%2")
                                .arg(QDir::toNativeSeparators(loesning), fejl));
        skak->readGame({});
    }
    // A position saved after moves from a hand-set position cannot come back
    // by replaying its game from the start: then the file's squares are the
    // position, at its move number and side to move.
    if (felter[0].mCount > 1) {
        bool samme = true;
        const TskakF& nu = skak->spildata().skakF;
        for (int i = 0; i < 64 && samme; ++i)
            samme = nu[size_t(i)].briktype == felter[size_t(i)].briktype
                    && (felter[size_t(i)].briktype.isSpace() || nu[size_t(i)].brikfarve == felter[size_t(i)].brikfarve);
        if (!samme || skak->spildata().moveCount != felter[0].mCount || skak->spildata().tur != felter[0].hvisTur) {
            rydSpil(false);
            filnavnTilSpildata(fi.fileName());
            skak->saetStilling(felter);
        }
    }
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
    opstilling = false;
    opstillingAktiv = true;
    if (aVisBesked)
        platform::visBesked(QStringLiteral("Der blev ikke hentet et spil.\nDer blev hentet en opstilling."));
}

// The question names the current file.
void Tmainform::aReloadExecute()
{
    if (spmForm->spoergJa({QString(), QStringLiteral("Skal spillet"), QFileInfo(skakFilnavn).fileName(),
                           QStringLiteral("genindlæses?")}))
        genindlaesSpil();
}

// Like hentSpilFil, but from skakFilnavn. A file that has vanished drops the name without a
// message, and hentMappe is left as it was.
void Tmainform::genindlaesSpil()
{
    if (!maaSpilKasseres())
        return;
    if (!QFileInfo(skakFilnavn).isFile()) {
        skakFilnavn.clear();
        return;
    }
    QStringList linjer;
    QStringList advarsler;
    TSpil ny;
    if (!hentSpilfilTilParti(skakFilnavn, linjer, ny, &advarsler))
        return;
    rydSpil(true);
    opstilling = false;
    opstillingAktiv = ny.fraOpstilling();
    filnavnTilSpildata(QFileInfo(skakFilnavn).fileName());
    saetMemoLinjer(linjer);
    // Here only winner index 0 shows white's side; every other index shows black's.
    skak->StartOpstillingen(vinderBox->currentIndex() == 0 ? hvid : sort);
    skak->hentSpil(ny);
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
    visVariantAdvarsler(advarsler);
}

// Each warning ends in a full stop: ["a","b"] shows "a.\nb.".
void Tmainform::visVariantAdvarsler(const QStringList& advarsler)
{
    if (!advarsler.isEmpty())
        platform::visBesked(QStringLiteral("Spillet er hentet uden disse varianter, som ikke passer til stillingen:\n%1.")
                                .arg(advarsler.join(QStringLiteral(".\n"))));
}

// Button image 27 marks read-only and image 2 editable.
void Tmainform::saetMemoSkrivebeskyttet(bool skrivebeskyttet)
{
    Memo->setReadOnly(skrivebeskyttet);
    readonlyKnap->setIcon(knapliste->ikon(skrivebeskyttet ? 27 : 2));
}

void Tmainform::readonlyKnapClick()
{
    saetMemoSkrivebeskyttet(!Memo->isReadOnly());
}

// Parses the hand-edited Memo from the game's own start. Any parse error or dropped side line
// refuses the save. After a successful save, the memo is locked and the board takes the parsed
// game.
void Tmainform::aGemNotationExecute()
{
    if (!skak->erDerFlyttetBrikker()) {
        platform::visBesked(QStringLiteral("Der er ikke noget spil at gemme."));
        saetMemoSkrivebeskyttet(true);
        return;
    }
    if (Memo->toPlainText().isEmpty()) {
        platform::visBesked(QStringLiteral("Der er ikke noget at gemme."));
        saetMemoSkrivebeskyttet(true);
        return;
    }
    // The text edited by hand is read as the game it says, from the game's
    // own start; one that does not read is said, and nothing is saved.
    TSpil proeve;
    if (spil->fraOpstilling())
        proeve.saetStart(spil->start());
    QString fejl;
    QStringList advarsler;
    if (!proeve.laesSpiltekst(memoLinjer(), &fejl, &advarsler)) {
        platform::visBesked(QStringLiteral("Notationen kan ikke gemmes som spil:\n") + fejl);
        return;
    }
    // A side line that does not fit would be lost on saving: it is said
    // first, and nothing is saved.
    if (!advarsler.isEmpty()) {
        platform::visBesked(QStringLiteral("Notationen kan ikke gemmes som spil:\n%1.")
                                .arg(advarsler.join(QStringLiteral(".\n"))));
        return;
    }
    if (!gemTrodsManglendeData() || !spildataGyldigt())
        return;
    if (!gemMemoSomSpil())
        return;
    saetMemoSkrivebeskyttet(true);
    // What was saved is the game on the board from now on.
    brikBox->clear();
    skak->hentSpil(proeve);
}
