// Setting up a position by hand, and position files.

#include "hovedvindue/mainform.h"

#include "board/opstillingsfil.h"
#include "braetvisning/tmuselement.h"
#include "dialogs/tgemhentform.h"
#include "vinduer/beskeder.h"
#include "platform/filer.h"
#include "platform/tekst.h"
#include "vinduer/tlistevisning.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {
// Row i of a piece list selects briktyper[i]. The name tables in brikOpstilt use the same order.
const char16_t briktyper[6] = {u'B', u'D', u'K', u'L', u'S', u'T'};
} // namespace

// Connects the setup actions, turn buttons, piece lists and message timer to their handlers.
void Tmainform::forbindOpstilling()
{
    // Connects the triggered signal of the named action to the given handler.
    const auto paa = [this](const char* navn, auto&& goer) {
        connect(handling(QLatin1String(navn)), &QAction::triggered, this, goer);
    };
    // opstilTomtBraet may return without starting setup if the user keeps the game, so the turn is
    // only set when setup is on.
    paa("aOpstilHvid", [this] {
        opstilTomtBraet(hvid);
        if (opstilling)
            hvidCheckClick();
    });
    paa("aOpstilSort", [this] {
        opstilTomtBraet(sort);
        if (opstilling)
            sortCheckClick();
    });
    paa("aSpilSkak", [this] { aSpilSkakExecute(); });
    paa("aRedigerOpstilling", [this] { aRedigerOpstillingExecute(); });
    paa("aGemOpstilling", [this] { aGemOpstillingExecute(); });
    paa("aHentOpstilling", [this] { aHentOpstillingExecute(); });
    // Each radio button sits in its own panel; its handler clears the other.
    hvidCheck->setAutoExclusive(false);
    sortCheck->setAutoExclusive(false);
    connect(hvidCheck, &QRadioButton::clicked, this, [this] { hvidCheckClick(); });
    connect(sortCheck, &QRadioButton::clicked, this, [this] { sortCheckClick(); });
    connect(brikboxHvid, &QTreeWidget::itemClicked, this, [this] { brikboxClick(true); });
    connect(brikboxSort, &QTreeWidget::itemClicked, this, [this] { brikboxClick(false); });
    connect(Timer, &QTimer::timeout, this, &Tmainform::TimerTimer);
}

// Tells the board which piece to place. No selected row, or a row past the sixth, gives a space,
// which means no piece. The colour comes from the list, and "moved" comes from that colour's check
// box.
void Tmainform::brikboxClick(bool hvidListe)
{
    TListeVisning* liste = hvidListe ? brikboxHvid : brikboxSort;
    QTreeWidgetItem* r = liste->currentItem();
    const int i = r && r->isSelected() ? liste->indexOfTopLevelItem(r) : -1;
    const QChar type = i >= 0 && i < 6 ? QChar(briktyper[i]) : QChar(u' ');
    const bool flyttet = (hvidListe ? hvidFlyttetCheck : sortFlyttetCheck)->isChecked();
    skak->bestemBrik(type, hvidListe ? hvid : sort, flyttet);
}

// With auto-exclusive off, both buttons are set by hand, and the board is told whose turn it is.
void Tmainform::hvidCheckClick()
{
    hvidCheck->setChecked(true);
    skak->bestemTur(hvid);
    sortCheck->setChecked(false);
    turLabel->setText(QStringLiteral("Hvids tur"));
}

void Tmainform::sortCheckClick()
{
    sortCheck->setChecked(true);
    skak->bestemTur(sort);
    hvidCheck->setChecked(false);
    turLabel->setText(QStringLiteral("Sorts tur"));
}

// Shows what a click in setup did. A space means nothing happened, which clears the text.
// Restarting the timer keeps the message up for a full period after the last change, and
// TimerTimer clears it.
void Tmainform::brikOpstilt(Qt::MouseButton Button, const QString& Feltnavn, TSynsvinkel Brikfarve, QChar Briktype,
                            bool Flyttet)
{
    Timer->stop();
    QString besked;
    if (!Briktype.isSpace()) {
        // A button other than the left one means the piece was removed.
        if (Button != Qt::LeftButton) {
            static const char* const ord[6] = {"Bonden", "Dronningen", "Kongen", "Løberen", "Springeren", "Tårnet"};
            for (int i = 0; i < 6; ++i)
                if (Briktype == QChar(briktyper[i]))
                    besked = QString::fromUtf8(ord[i]);
            // A letter that is not in briktyper leaves the message empty.
            if (!besked.isEmpty())
                besked += QStringLiteral(" på ") + Feltnavn + QStringLiteral(" blev fjernet.");
        } else {
            static const char* const ord[6] = {"bonde", "dronning", "konge", "løber", "springer", "tårn"};
            QString navn;
            for (int i = 0; i < 6; ++i)
                if (Briktype == QChar(briktyper[i]))
                    navn = QString::fromUtf8(ord[i]);
            besked = (Brikfarve != hvid ? QStringLiteral("Den sorte ") : QStringLiteral("Den hvide ")) + navn
                     + QStringLiteral(" blev placeret på feltet ") + Feltnavn + QStringLiteral(".\n")
                     + (Flyttet ? QStringLiteral("Brikken har tidligere udført træk.")
                                : QStringLiteral("Brikken har ikke været flyttet."));
        }
    }
    opstilInfoLabel->setText(besked);
    Timer->start();
}

void Tmainform::TimerTimer()
{
    opstilInfoLabel->clear();
    Timer->stop();
}

// Unless the user declines to discard the game, clears it and starts setup on an empty board with
// the given side to move.
void Tmainform::opstilTomtBraet(TSynsvinkel aSynsvinkel)
{
    if (!maaSpilKasseres())
        return;
    opstilling = true;
    opstillingAktiv = false;
    rydSpil(true);
    turLabel->setText(aSynsvinkel == sort ? QStringLiteral("Sorts tur") : QStringLiteral("Hvids tur"));
    skak->tomtSpil(aSynsvinkel);
}

// Leaves setup mode and goes back to the first page of both tab books.
void Tmainform::aSpilSkakExecute()
{
    skak->stopOpstilling();
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
    opstilling = false;
    opstillingAktiv = true;
}

void Tmainform::aRedigerOpstillingExecute()
{
    skak->startOpstilling();
    opstilling = true;
    opstillingAktiv = false;
}

// Saves the set-up position after the checks, suggesting a name ending in .rec. If writing fails,
// the reason is shown and setup mode stays on. Otherwise setup ends and the board page is shown.
void Tmainform::aGemOpstillingExecute()
{
    if (!gemTrodsManglendeData() || !spildataGyldigt())
        return;
    const QString navn = spildataTilFilnavn(QStringLiteral(".rec"));
    gemhentform->saetGemmetilstand();
    gemhentform->saetMappe(m_mapper.skakOpstillingsMappe);
    gemhentform->opdaterFilliste();
    gemhentform->gemEdit->setText(navn);
    Memo->clear();
    if (gemhentform->exec() != platform::mrOk)
        return;
    const QString sti = QFileInfo(gemhentform->gemEdit->text()).absoluteFilePath();
    QString grund;
    if (!platform::skrivAtomisk(sti, opstillingsfil::tilBytes(skak->gemOpstilling(), skak->feltgrafik()), &grund)) {
        platform::visSkrivefejl(sti, grund);
        return;
    }
    gemhentform->opdaterFilliste();
    if (opstilling) {
        skak->stopOpstilling();
        opstilling = false;
    }
    opstillingAktiv = true;
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
}

// Loads either a game or a position, chosen by the file suffix after platform::smaaAZ: "txt" goes
// to hentSpilFil and "rec" to hentOpstillingFil. Any other suffix gives a message.
void Tmainform::aHentOpstillingExecute()
{
    if (!maaSpilKasseres())
        return;
    gemhentform->saetHentetilstand();
    gemhentform->saetMappe(m_mapper.skakOpstillingsMappe);
    gemhentform->opdaterFilliste();
    if (gemhentform->exec() != platform::mrOk)
        return;
    const QFileInfo fi(gemhentform->gemEdit->text());
    if (!fi.isFile())
        return;
    const QString ext = platform::smaaAZ(fi.suffix());
    if (ext == u"txt")
        hentSpilFil(fi.absoluteFilePath(), true);
    else if (ext == u"rec")
        hentOpstillingFil(fi.absoluteFilePath(), false);
    else
        platform::visBesked(QStringLiteral("Filtypen er ukendt."));
}
