// The opening book: its twelve lists, their files and pages, the editor page,
// loading an opening onto the board, suggestions and insertion.

#include "hovedvindue/mainform.h"

#include "board/aabningsbog.h"
#include "braetvisning/tmuselement.h"
#include "hovedvindue/tbogdelegate.h"
#include "vinduer/beskeder.h"
#include "platform/filer.h"
#include "platform/tekstfil.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Copies the item texts of a list in row order; this is how a book list is written, shown in the
// editor or handed to the board.
QStringList punkter(const QListWidget* l)
{
    QStringList ud;
    for (int i = 0; i < l->count(); ++i)
        ud.append(l->item(i)->text());
    return ud;
}

// Replaces every item of the list with the given lines, one row per line.
void saetPunkter(QListWidget* l, const QStringList& linjer)
{
    l->clear();
    l->addItems(linjer);
}

} // namespace

// Numbers 1-6 are the white book's lists and 7-12 the black book's, so 9 gives sortLister[2]; any
// other number gives nullptr, which the callers use as "no list".
QListWidget* Tmainform::bogListe(int aNummer) const
{
    if (aNummer >= 1 && aNummer <= 6)
        return hvidLister[aNummer - 1];
    if (aNummer >= 7 && aNummer <= 12)
        return sortLister[aNummer - 7];
    return nullptr;
}

// Each of the twelve lists gets the same delegate, the built-in entries read from the resource
// named after its object name, and a double-click that loads the chosen opening.
void Tmainform::forbindBog()
{
    const auto design = [this] { return designBox->currentIndex(); };
    for (int n = 1; n <= 12; ++n) {
        QListWidget* l = bogListe(n);
        l->setItemDelegate(new TBogDelegate(design, false, l));
        // The built-in entries, used while the book folder has no file.
        saetPunkter(l, TTekstfil::laesLinjer(QStringLiteral(":/aabningsbog/%1.txt").arg(l->objectName())));
        const TSynsvinkel farve = n <= 6 ? sort : hvid;  // the side to move after the opening
        connect(l, &QListWidget::itemDoubleClicked, this, [this, l, farve] { hentAabning(l, farve); });
    }
    moveBox->setItemDelegate(new TBogDelegate(design, true, moveBox));
    // A page button shows its list in the editor memo and marks it chosen; the other side's label
    // is cleared, so only one list reads as chosen.
    for (int i = 0; i < 6; ++i) {
        connect(hvidKnapper[i], &QPushButton::clicked, this, [this, i] {
            visBogListe(hvidLister[i], i + 1);
            hvidLabel->setText(QStringLiteral("Valgt %1").arg(i + 1));
            sortLabel->clear();
        });
        connect(sortKnapper[i], &QPushButton::clicked, this, [this, i] {
            visBogListe(sortLister[i], i + 7);
            sortLabel->setText(QStringLiteral("Valgt %1").arg(i + 1));
            hvidLabel->clear();
        });
    }
    connect(handling(QStringLiteral("aGem")), &QAction::triggered, this, &Tmainform::aGemExecute);
    connect(handling(QStringLiteral("aGetMoveForslag")), &QAction::triggered, this,
            &Tmainform::aGetMoveForslagExecute);
    connect(handling(QStringLiteral("aInsertInBook")), &QAction::triggered, this, &Tmainform::aInsertInBookExecute);
    connect(handling(QStringLiteral("aInsert")), &QAction::triggered, this, &Tmainform::aInsertExecute);
}

// A number outside 1-12 or a missing file does nothing, so the built-in entries stay. A file that
// cannot be read is reported and leaves the list as it was.
void Tmainform::hentBogListe(const QString& aFilnavn, int aNummer)
{
    QListWidget* l = bogListe(aNummer);
    if (!l || !QFileInfo(aFilnavn).isFile())
        return;
    TTekstfil fil;
    QString grund;
    if (!TTekstfil::laes(aFilnavn, fil, &grund)) {
        platform::visLaesefejl(aFilnavn, grund);
        return;
    }
    saetPunkter(l, fil.linjer);
    // The encoding and byte-order mark are kept per list (1-12 to slots 0-11) so skrivBogListe can
    // write the file back the same way.
    m_bogKodning[aNummer - 1] = {int(fil.kodning), fil.medMaerke};
}

// Each list's file is the book folder's path followed directly by the list's object name and
// ".txt".
void Tmainform::hentAabningsbog()
{
    for (int n = 1; n <= 12; ++n)
        hentBogListe(m_mapper.skakOpenMappe + bogListe(n)->objectName() + QStringLiteral(".txt"), n);
}

// Creates the book folder if needed, then writes the list's current rows. The number must be 1-12,
// as the list and the encoding slot are used unchecked.
bool Tmainform::skrivBogListe(int aNummer)
{
    QListWidget* l = bogListe(aNummer);
    QDir().mkpath(m_mapper.skakOpenMappe);
    const QString sti = m_mapper.skakOpenMappe + l->objectName() + QStringLiteral(".txt");
    // The list goes back in the encoding it came in; a new file follows the
    // usual rule (a character the code page lacks gives UTF-8).
    TTekstfil fil = TTekstfil::ny(punkter(l));
    const TBogKodning& k = m_bogKodning[aNummer - 1];
    // Only a byte-order mark or an encoding other than Windows-1252 overrides what TTekstfil::ny
    // chose. A list read as Windows-1252 without a mark is left to ny's rule.
    if (k.maerke || k.kodning != int(TTekstfil::Kodning::Windows1252)) {
        fil.kodning = TTekstfil::Kodning(k.kodning);
        fil.medMaerke = k.maerke;
    }
    QString grund;
    if (!fil.skriv(sti, &grund)) {
        platform::visSkrivefejl(sti, grund);
        return false;
    }
    return true;
}

// openListeNummer records which list the editor holds, so aGemExecute writes back to that same
// list.
void Tmainform::visBogListe(QListWidget* aListe, int aNummer)
{
    openListeNummer = aNummer;
    moveMemo->setPlainText(punkter(aListe).join(u'\n'));
    moveMemo->document()->setModified(false);
}

// With no list opened yet, openListeNummer is 0 and nothing happens. Empty text becomes an empty
// list rather than one blank row. After a good write the file is read again, so the rows and the
// recorded encoding match the disk.
void Tmainform::aGemExecute()
{
    QListWidget* l = bogListe(openListeNummer);
    if (!l)
        return;
    const QString tekst = moveMemo->toPlainText();
    saetPunkter(l, tekst.isEmpty() ? QStringList() : tekst.split(u'\n'));
    if (!skrivBogListe(openListeNummer))
        return;
    moveMemo->document()->setModified(false);
    hentBogListe(m_mapper.skakOpenMappe + l->objectName() + QStringLiteral(".txt"), openListeNummer);
    skakBogen->setCurrentIndex(0);
}

// The lists alternate a move line, starting with '1', and the name below it. Clicking either row
// loads the pair: if row 3 is a name, traekIndex is 2, so the moves come from row 2 and the name
// from row 3.
void Tmainform::hentAabning(QListWidget* aListe, TSynsvinkel aFarve)
{
    const int i = aListe->currentRow();
    if (i < 0 || !aListe->currentItem()->isSelected())
        return;
    const QString linje = aListe->item(i)->text();
    const bool traeklinje = linje.startsWith(u'1');
    const int traekIndex = traeklinje ? i : i - 1;
    // A line without its partner (the list's last move line, or its first
    // name) loads nothing.
    if (traekIndex < 0 || traekIndex + 1 >= aListe->count())
        return;
    const QString traek = aListe->item(traekIndex)->text();
    const QString navn = aListe->item(traekIndex + 1)->text();
    opstilling = false;
    opstillingAktiv = false;
    rydSpil(true);
    Memo->setPlainText(traek);
    skak->StartOpstillingen(aFarve);
    QString fejl;
    // A move line the board cannot read is reported, but the opening name is still filled in.
    if (!skak->readGame({traek}, &fejl))
        platform::visBesked(fejl);
    opningEdit->setText(navn);
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
}

// Only numbers 1-6 are valid; any other number gives an empty list.
QStringList Tmainform::aabningsliste(TSynsvinkel side, int nummer) const
{
    if (nummer < 1 || nummer > 6)
        return {};
    return punkter(side == sort ? sortLister[nummer - 1] : hvidLister[nummer - 1]);
}

void Tmainform::visForslag(const QStringList& raekker)
{
    moveBox->clear();
    moveBox->addItems(raekker);
}

// Switches to the suggestion page first; the board then fills it through visForslag.
void Tmainform::aGetMoveForslagExecute()
{
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(1);
    skak->getForslag();
}

// getTurCount gives the side and count that pick the book page: white is data tab 1 and black tab
// 2, and the count selects tab antal - 1 there.
void Tmainform::aInsertInBookExecute()
{
    TSynsvinkel tur = hvid;
    int antal = 0;
    skak->getTurCount(tur, antal);
    if (antal < 1) {
        platform::visBesked(QStringLiteral("Der er ingen træk at indføre."));
        return;
    }
    const bool hvidSide = tur == hvid;
    hovedbogen->setCurrentIndex(1);
    dataBogen->setCurrentIndex(hvidSide ? 1 : 2);
    (hvidSide ? hvidBog : sortBog)->setCurrentIndex(antal - 1);
    (hvidSide ? moveEditHvid : moveEditSort)->setText(skak->getMoves(tur, antal));
    (hvidSide ? navnEditHvid : navnEditSort)->setText(openLabel->text());
}

// The fields are checked before the count. A count outside 1-6 then returns without a message, and
// a result of -1 means the opening is already in the list.
void Tmainform::aInsertExecute()
{
    TSynsvinkel tur = hvid;
    int antal = 0;
    skak->getTurCount(tur, antal);
    const bool hvidSide = tur == hvid;
    const QString traek = (hvidSide ? moveEditHvid : moveEditSort)->text();
    const QString navn = (hvidSide ? navnEditHvid : navnEditSort)->text();
    if (traek.isEmpty()) {
        platform::visBesked(QStringLiteral("Der er ingen træk at indføre."));
        return;
    }
    if (navn.isEmpty()) {
        platform::visBesked(QStringLiteral("Der mangler et navn på åbningen"));
        return;
    }
    if (antal < 1 || antal > 6)
        return;
    const int resultat = indfoerIListe((hvidSide ? hvidLister : sortLister)[antal - 1]);
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
    if (resultat == -1)
        platform::visBesked(QStringLiteral("Åbningen er allerede indført."));
}

// The side comes from the list's object name, and the list number from that name's last digit plus
// 6 for black, so "sort3" gives 9. aabningsbog::indfoer gives the new row, or a negative value
// when the entry already exists; a write failure is reported but still returns the row.
int Tmainform::indfoerIListe(QListWidget* aListe)
{
    const bool hvidSide = aListe->objectName().startsWith(u"hvid");
    const QString traek = (hvidSide ? moveEditHvid : moveEditSort)->text();
    const QString navn = (hvidSide ? navnEditHvid : navnEditSort)->text();
    QStringList linjer = punkter(aListe);
    const qsizetype i = aabningsbog::indfoer(linjer, traek, navn);
    if (i < 0)
        return -1;
    saetPunkter(aListe, linjer);
    aListe->setCurrentRow(int(i));
    const int nummer = (hvidSide ? 0 : 6) + aListe->objectName().right(1).toInt();
    skrivBogListe(nummer);
    return int(i);
}
