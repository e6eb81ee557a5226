// Comments on the half-moves, the annotation marks, and the notation memo as
// the board's buffer of game text.

#include "hovedvindue/mainform.h"

#include "braetvisning/tmuselement.h"
#include "braetvisning/ttraekvisning.h"
#include "vinduer/beskeder.h"
#include "vinduer/tlistevisning.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

void Tmainform::forbindKommentarer()
{
    connect(handling(QStringLiteral("aGemKommentarer")), &QAction::triggered, this, &Tmainform::aGemKommentarerExecute);
    connect(handling(QStringLiteral("aNoteFokus")), &QAction::triggered, this, &Tmainform::aNoteFokusExecute);
    connect(handling(QStringLiteral("aInsertUdraabstegn")), &QAction::triggered, this,
            &Tmainform::aInsertUdraabstegnExecute);
    connect(handling(QStringLiteral("aInsertSpmTegn")), &QAction::triggered, this, &Tmainform::aInsertSpmTegnExecute);
    connect(kommentarMemo, &QPlainTextEdit::textChanged, this, &Tmainform::kommentarMemoChange);
    kommentarMemo->installEventFilter(this);
}

QStringList Tmainform::memoLinjer() const
{
    const QString tekst = Memo->toPlainText();
    if (tekst.isEmpty())
        return {};
    return tekst.split(u'\n');
}

void Tmainform::saetMemoLinjer(const QStringList& linjer)
{
    Memo->setPlainText(linjer.join(u'\n'));
}

QString Tmainform::kommentarTekst() const
{
    return kommentarMemo->toPlainText();
}

void Tmainform::skrivKommentarEtiketter(const QString& side, int nummer)
{
    kTurLabel->setText(side);
    kMoveLabel->setText(QString::number(nummer));
}

void Tmainform::aGemKommentarerExecute()
{
    skak->setKommentar();
    kommentarMemo->document()->setModified(false);
    skakModified = true;
}

void Tmainform::brikPlaceret()
{
    // A lifted piece takes the comment typed so far as stored.
    if (kommentarMemo->document()->isModified())
        aGemKommentarerExecute();
}

void Tmainform::aNoteFokusExecute()
{
    // The editor cannot take the focus while its panel is hidden: show it.
    if (!LeftPanel->isVisible())
        leftPanelKnapClick();
    leftBogen->setCurrentIndex(0);
    kommentarMemo->setFocus();
}

void Tmainform::aInsertUdraabstegnExecute()
{
    indsaetTegn(u'!');
}

void Tmainform::aInsertSpmTegnExecute()
{
    indsaetTegn(u'?');
}

void Tmainform::indsaetTegn(QChar tegn)
{
    if (Liste->topLevelItemCount() == 0)
        return;
    if (!skak->erDerFlyttetBrikker()) {
        platform::visBesked(QStringLiteral("Der er endnu ikke udført træk."));
        return;
    }
    if (!skak->insertNotation(tegn)) {
        platform::visBesked(QStringLiteral("Der er endnu ikke udført træk."));
        return;
    }
    skakModified = true;
}

void Tmainform::kommentarMemoChange()
{
    // A comment never begins with an empty line.
    QTextDocument* dok = kommentarMemo->document();
    if (dok->blockCount() > 1 && dok->firstBlock().text().isEmpty()) {
        const bool aendret = dok->isModified();
        QTextCursor c(dok->firstBlock());
        c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        dok->setModified(aendret);
    }
    // What is typed belongs to the half-move shown from the first key on, so
    // no step, save, export or engine can pass it by; "Gem kommentarer"
    // still says it is done.
    if (!visesKommentar && dok->isModified())
        skak->setKommentar();
}

bool Tmainform::eventFilter(QObject* objekt, QEvent* haendelse)
{
    // The arrows, Home and End step through the game over the board and the
    // move list (never in a text field: those are not watched).
    if ((objekt == skak || objekt == Liste) && haendelse->type() == QEvent::KeyPress) {
        const auto* tast = static_cast<QKeyEvent*>(haendelse);
        if ((tast->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && navigationsTast(tast->key()))
            return true;
        // P over the board stops and resumes the clock.
        if (objekt == skak && tast->key() == Qt::Key_P && tast->modifiers() == Qt::NoModifier) {
            if (QAction* a = handling(QStringLiteral("aPauseUr")); a->isVisible() && a->isEnabled())
                a->trigger();
            return true;
        }
    }
    // Enter in the search fields searches; in the result lists it opens.
    if (haendelse->type() == QEvent::KeyPress) {
        const int tast = static_cast<QKeyEvent*>(haendelse)->key();
        if (tast == Qt::Key_Return || tast == Qt::Key_Enter) {
            if (objekt == findEdit) {
                findKnapClick();
                return true;
            }
            if (objekt == findOpsEdit) {
                findOpsKnapClick();
                return true;
            }
            if (objekt == spilListe) {
                spilListeDblClick();
                return true;
            }
            if (objekt == opsListe) {
                opsListeDblClick();
                return true;
            }
        }
    }
    if (objekt == kommentarMemo && haendelse->type() == QEvent::KeyPress) {
        const auto* tast = static_cast<QKeyEvent*>(haendelse);
        if (tast->text() == u"%") {
            platform::visBesked(QStringLiteral("Tegnet ") + u'%' + QStringLiteral(" må ikke benyttes."));
            return true;  // the keystroke is discarded
        }
    }
    return QMainWindow::eventFilter(objekt, haendelse);
}
