// Pictures and paper: a diagram of the position to a file or the clipboard,
// the game printed or saved as PDF, and a club score sheet.

#include "hovedvindue/mainform.h"

#include "braetvisning/tmuselement.h"
#include "platform/filer.h"
#include "udskrift/diagram.h"
#include "udskrift/udskrift.h"
#include "vinduer/beskeder.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

#include <optional>

namespace {

// Returns the value of the first tag with that name. A value of "?" counts as unknown, and it
// gives an empty string, as a missing tag does; for example, Round "?" gives "".
QString maerkeAf(const TMaerker& maerker, const QString& navn)
{
    for (const auto& [n, v] : maerker)
        if (n == navn)
            return v == u"?" ? QString() : v;
    return QString();
}

// A print preview of a document, on A4 with the document's own margins.
void forhaandsvis(QWidget* ejer, QTextDocument& dok, const QString& titel)
{
    // The page has zero margins, so the document's own margins are the only ones. The preview
    // calls dok.print each time it repaints. dok is captured by reference, which is fine because
    // exec blocks until the dialog closes.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
    printer.setDocName(titel);
    QPrintPreviewDialog dlg(&printer, ejer);
    dlg.setObjectName(QStringLiteral("udskriftDialog"));
    dlg.setWindowTitle(titel);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&dok](QPrinter* p) { dok.print(p); });
    dlg.exec();
}

} // namespace

void Tmainform::forbindUdskrift()
{
    // Beside PGN and FEN, the other ways a game leaves the program; the
    // board's own menu stays as it was.
    PUudveksling->addSeparator();
    // PUudveksling is created in forbindUdveksling, so that function must run before this one.
    for (const char* navn : {"aGemDiagram", "aKopierDiagram", "aUdskrivSpil", "aGemPdf", "aUdskrivNotationsblanket"})
        PUudveksling->addAction(handling(QLatin1String(navn)));
    // The check mark shows whether the current half-move carries NAG 220. It follows the game's
    // aendret signal, so moving to another half-move, or an undo, updates the mark.
    QAction* maerke = handling(QStringLiteral("aDiagramMaerke"));
    maerke->setCheckable(true);
    connect(maerke, &QAction::triggered, this, [this](bool til) {
        // saetNag reports whether anything changed, and only a change marks the game unsaved.
        if (spil->saetNag(spil->aktuel(), 220, til))
            skakModified = true;
    });
    connect(spil, &TSpil::aendret, this, [this, maerke] {
        const TKnude* k = spil->aktuel();
        maerke->setChecked(k && k->nag.contains(220));
    });

    connect(handling(QStringLiteral("aKopierDiagram")), &QAction::triggered, this,
            [this] { QApplication::clipboard()->setImage(diagram::billede(*skak, spil, 400)); });
    connect(handling(QStringLiteral("aGemDiagram")), &QAction::triggered, this, [this] {
        QFileDialog dlg(this, QStringLiteral("Gem diagram"), pgnMappe,
                        QStringLiteral("PNG-billede (*.png);;SVG-tegning (*.svg)"));
        dlg.setObjectName(QStringLiteral("diagramDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("png"));
        dlg.selectFile(spildataTilFilnavn(QStringLiteral(".png")));
        // Picking a filter changes the default suffix, so a name typed without an extension gets
        // .svg or .png to match.
        connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg](const QString& f) {
            dlg.setDefaultSuffix(f.contains(QStringLiteral("svg")) ? QStringLiteral("svg") : QStringLiteral("png"));
        });
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return;
        const QString sti = dlg.selectedFiles().first();
        pgnMappe = QFileInfo(sti).absolutePath();
        QByteArray data;
        // The format is chosen by the file's extension, not by the filter. Any extension other
        // than .svg is written as PNG.
        if (sti.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
            data = diagram::svg(*skak, spil, 400);
        } else {
            bool ok = false;
            QInputDialog spm(this);
            spm.setObjectName(QStringLiteral("diagramStoerrelse"));
            spm.setWindowTitle(QStringLiteral("Gem diagram"));
            spm.setLabelText(QStringLiteral("Billedets bredde og højde i punkter:"));
            spm.setInputMode(QInputDialog::IntInput);
            // The size can be 100 to 4000 and starts at 400. Cancelling returns without writing
            // anything.
            spm.setIntRange(100, 4000);
            spm.setIntValue(400);
            ok = spm.exec() == QDialog::Accepted;
            if (!ok)
                return;
            const QImage billede = diagram::billede(*skak, spil, spm.intValue());
            // The PNG is encoded into memory first, so both formats reach the disk through the
            // same skrivAtomisk call, and a failure reports its reason.
            QByteArray png;
            QBuffer ud(&png);
            ud.open(QIODevice::WriteOnly);
            billede.save(&ud, "PNG");
            data = png;
        }
        QString grund;
        if (!platform::skrivAtomisk(sti, data, &grund))
            platform::visSkrivefejl(sti, grund);
    });

    // A game to print, and the notation's form, asked once for each printed
    // game with the last answer first; none when there is no game or the
    // question is cancelled.
    const auto notation = [this](const QString& ingenting) -> std::optional<udskrift::TNotation> {
        // With no move made there is nothing to print. The message is shown and the caller gets
        // nullopt.
        if (!skak->erDerFlyttetBrikker()) {
            platform::visBesked(ingenting);
            return std::nullopt;
        }
        const QStringList valg{QStringLiteral("Lang notation (e2-e4, Sg1-f3)"),
                               QStringLiteral("Kort notation (e4, Sf3)")};
        QInputDialog spm(this);
        spm.setObjectName(QStringLiteral("notationValg"));
        spm.setWindowTitle(QStringLiteral("Udskriv spil"));
        spm.setLabelText(QStringLiteral("Notation:"));
        spm.setComboBoxItems(valg);
        // The previous answer is preselected. m_kortNotation is updated only on accept, so a
        // cancel keeps the last answer for the next time.
        spm.setTextValue(valg.value(m_kortNotation ? 1 : 0));
        if (spm.exec() != QDialog::Accepted)
            return std::nullopt;
        m_kortNotation = spm.textValue() == valg[1];
        return m_kortNotation ? udskrift::TNotation::Kort : udskrift::TNotation::Lang;
    };
    connect(handling(QStringLiteral("aUdskrivSpil")), &QAction::triggered, this, [this, notation] {
        const auto n = notation(QStringLiteral("Der er ikke noget spil at udskrive."));
        if (!n)
            return;
        // The document is built from the game tree, the header from spilinfo, the board and the
        // chosen notation, and then shown in preview.
        auto dok = udskrift::spil(*spil, spilinfo(), *skak, *n);
        forhaandsvis(this, *dok, QStringLiteral("Udskriv spil"));
    });
    connect(handling(QStringLiteral("aGemPdf")), &QAction::triggered, this, [this, notation] {
        const auto n = notation(QStringLiteral("Der er ikke noget spil at gemme."));
        if (!n)
            return;
        QFileDialog dlg(this, QStringLiteral("Gem som PDF"), pgnMappe, QStringLiteral("PDF-filer (*.pdf)"));
        dlg.setObjectName(QStringLiteral("pdfDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("pdf"));
        // The suggested file name is derived from the game data, with the .pdf extension.
        dlg.selectFile(spildataTilFilnavn(QStringLiteral(".pdf")));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return;
        const QString sti = dlg.selectedFiles().first();
        pgnMappe = QFileInfo(sti).absolutePath();
        auto dok = udskrift::spil(*spil, spilinfo(), *skak, *n);
        QString grund;
        if (!udskrift::gemPdf(*dok, sti, &grund))
            platform::visSkrivefejl(sti, grund);
    });
    connect(handling(QStringLiteral("aUdskrivNotationsblanket")), &QAction::triggered, this, [this] {
        // The score sheet gets the game only once a move has been made; otherwise it gets nullptr.
        auto dok = udskrift::notationsblanket(spilinfo(), skak->erDerFlyttetBrikker() ? spil : nullptr);
        forhaandsvis(this, *dok, QStringLiteral("Udskriv notationsblanket"));
    });
}

// Builds the printed header from the trimmed edit fields and the game's tags.
udskrift::TSpilinfo Tmainform::spilinfo() const
{
    udskrift::TSpilinfo i;
    i.hvid = hvidSpillerEdit->text().trimmed();
    i.sort = sortSpillerEdit->text().trimmed();
    i.aabning = opningEdit->text().trimmed();
    // The result is left empty when the winner box is at index 3, the entry rydSpil sets for a
    // cleared game.
    i.resultat = vinderBox->currentIndex() == 3 ? QString() : vinderBox->currentText();
    const TMaerker& m = spil->maerker();
    i.turnering = maerkeAf(m, QStringLiteral("Event"));
    i.sted = maerkeAf(m, QStringLiteral("Site"));
    i.runde = maerkeAf(m, QStringLiteral("Round"));
    i.dato = maerkeAf(m, QStringLiteral("Date")).remove(QStringLiteral(".??"));
    // "0000" is the file name's unknown year.
    if (i.dato.isEmpty() && aarstalEdit->text() != u"0000")
        i.dato = aarstalEdit->text();
    return i;
}
