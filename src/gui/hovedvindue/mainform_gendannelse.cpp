// The game in hand survives a crash: while it is unsaved it is kept in a
// recovery file beside the settings, written whole (atomically) at most
// once a second, and gone when the game is saved or given up on purpose.
// The next start after a crash offers it.

#include "hovedvindue/mainform.h"

#include "braetvisning/tmuselement.h"
#include "dialogs/tspmform.h"
#include "main/spil.h"
#include "platform/tekstfil.h"
#include "vinduer/beskeder.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>

namespace {

// The first line says what the file is, and which form it has.
const QString gendannelsesHoved = QStringLiteral("Rundbordet gendannelse 1");

} // namespace

QString Tmainform::gendannelsesfil() const
{
    return m_mapper.optDir + QStringLiteral("gendannelse.txt");
}

QStringList Tmainform::gendannelseslinjer() const
{
    // The file name, the game data, the start position, the way to the
    // half-move shown, then the game text.
    QStringList vej;
    for (const TKnude* k = spil->aktuel(); k && k->forelder; k = k->forelder)
        vej.prepend(QString::number(k->plads()));
    QStringList ud{gendannelsesHoved,
                   skakFilnavn,
                   aarstalEdit->text(),
                   hvidSpillerEdit->text(),
                   sortSpillerEdit->text(),
                   opningEdit->text(),
                   QString::number(vinderBox->currentIndex()),
                   spil->fraOpstilling() ? fen::skriv(spil->start()) : QString(),
                   vej.join(u' ')};
    for (QString& l : ud)
        l.remove(u'\r').replace(u'\n', u' ');
    ud += spil->spiltekst();
    return ud;
}

void Tmainform::skrivGendannelse()
{
    if (m_skrivebeskyttet)
        return;
    const QString fil = gendannelsesfil();
    if (!skakModified && !kommentarMemo->document()->isModified()) {
        // Saved or given up: nothing to recover.
        if (!m_gendannelse.isEmpty() || QFile::exists(fil))
            QFile::remove(fil);
        m_gendannelse.clear();
        return;
    }
    const QStringList linjer = gendannelseslinjer();
    if (linjer == m_gendannelse)
        return;
    // A failure to write is not shown every second: the next change tries again.
    if (TTekstfil::ny(linjer).skriv(fil))
        m_gendannelse = linjer;
}

void Tmainform::fjernGendannelse()
{
    QFile::remove(gendannelsesfil());
    m_gendannelse.clear();
}

void Tmainform::tilbydGendannelse()
{
    // The game in hand is kept from when the file left behind has been dealt with.
    const auto start = qScopeGuard([this] { gendanTimer->start(); });
    const QString fil = gendannelsesfil();
    if (!QFile::exists(fil))
        return;
    const QStringList linjer = TTekstfil::laesLinjer(fil);
    if (linjer.size() < 10 || linjer.first() != gendannelsesHoved) {
        // Not a file this program wrote whole: nothing to offer.
        QFile::remove(fil);
        return;
    }
    if (!spmForm->spoergJa({QString(), QStringLiteral("Det sidste spil blev ikke gemt."),
                            QStringLiteral("Vil du fortsætte med det?")})) {
        fjernGendannelse();
        return;
    }
    TSpil ny;
    if (!linjer[7].isEmpty()) {
        fen::TFen f;
        if (fen::laes(linjer[7], f))
            ny.saetStart(f);
    }
    QString fejl;
    if (!ny.laesSpiltekst(linjer.mid(9), &fejl)) {
        platform::visBesked(QStringLiteral("Det sidste spil kan ikke gendannes:\n") + fejl);
        fjernGendannelse();
        return;
    }
    rydSpil(true);
    opstilling = false;
    opstillingAktiv = ny.fraOpstilling();
    skakFilnavn = linjer[1];
    aarstalEdit->setText(linjer[2]);
    hvidSpillerEdit->setText(linjer[3]);
    sortSpillerEdit->setText(linjer[4]);
    opningEdit->setText(linjer[5]);
    vinderBox->setCurrentIndex(qBound(0, linjer[6].toInt(), vinderBox->count() - 1));
    const int v = vinderBox->currentIndex();
    skak->StartOpstillingen(v == 1 || v == 2 ? sort : hvid);
    skak->hentSpil(ny);
    // Played on where it stood, open for moves.
    TKnude* k = spil->rod();
    for (const QString& i : linjer[8].split(u' ', Qt::SkipEmptyParts)) {
        const int n = i.toInt();
        if (n < 0 || n >= int(k->fortsaettelser.size()))
            break;
        k = k->fortsaettelser[size_t(n)].get();
    }
    skak->setSpilLoaded(false);
    skak->gaaTilKnude(k);
    saetMemoLinjer(spil->spiltekst());
    hovedbogen->setCurrentIndex(0);
    skakBogen->setCurrentIndex(0);
    // Restored, it is still not saved, and is kept again from now.
    skakModified = true;
    m_gendannelse.clear();
}
