// The board beyond the fixed window: it grows with the window, takes a typed
// half-move, and the keys step through the game. At the window's standard
// size nothing of this shows but the move field.

#include "hovedvindue/mainform.h"

#include "braetvisning/tmuselement.h"
#include "braetvisning/ttraekvisning.h"
#include "vinduer/tlistevisning.h"
#include "vinduer/vinduesramme.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace {
// The board of the standard window: 10 squares of 25 pixels.
constexpr int standardFeltDim = 25;
constexpr int standardSide = 10 * standardFeltDim;
constexpr int standardSpilPanelBredde = 318;
} // namespace

void Tmainform::forbindBraet()
{
    connect(traekEdit, &QLineEdit::returnPressed, this, &Tmainform::traekEditReturn);
    connect(variantValg, &QComboBox::currentIndexChanged, this, [this](int i) {
        nytTraekValg = i == 1 ? 1 : 0;
        spil->saetNytTraek(nytTraekValg == 1 ? TSpil::TNytTraek::ErstatResten : TSpil::TNytTraek::NyVariant);
    });
    connect(visTraekKnap, &QCheckBox::toggled, this, [this](bool til) {
        visTraek = til;
        skak->setVisMarkeringer(til);
    });
    connect(handling(QStringLiteral("aFuldSkaerm")), &QAction::triggered, this, &Tmainform::skiftFuldSkaerm);
    // A click on the board gives it the keys, so the arrows step the game.
    skak->setFocusPolicy(Qt::ClickFocus);
    skak->installEventFilter(this);
    Liste->installEventFilter(this);
    for (const char* navn : {"aForfremVariant", "aVariantOp", "aSletVariant", "aSletResten"})
        skak->addAction(handling(QLatin1String(navn)));
}

void Tmainform::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    tilpasBraet();
}

void Tmainform::tilpasBraet()
{
    if (!skak)
        return;
    // The room the window has beyond its standard size; the comment panel's
    // width is in the minimum width whenever the panel shows.
    const int standardHoejde = platform::klientstoerrelse(1076, 750).height() + menuHoejde();
    const int vokset = std::max(0, std::min(width() - minimumWidth(), height() - standardHoejde));
    const int feltDim = std::max(standardFeltDim, (standardSide + vokset) / 10);
    const int side = 10 * feltDim;
    const int mere = side - standardSide;
    spilPanel->setFixedWidth(standardSpilPanelBredde + mere);
    skakPanel->setFixedSize(side + 4, side + 4);
    skak->setFeltDim(feltDim);
}

void Tmainform::traekEditReturn()
{
    const QString tekst = traekEdit->text().trimmed();
    if (tekst.isEmpty())
        return;
    QString grund;
    if (!skak->spilTekst(tekst, &grund)) {
        // The text stays, to be corrected.
        brikLabel->setText(grund);
        return;
    }
    traekEdit->clear();
}

bool Tmainform::navigationsTast(int tast)
{
    const char* navn = nullptr;
    switch (tast) {
    case Qt::Key_Left: navn = "aBack"; break;
    case Qt::Key_Right: navn = "aNext"; break;
    case Qt::Key_Home: navn = "aFirst"; break;
    case Qt::Key_End: navn = "aLast"; break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and down choose among the lines at a branch.
        opdaterHandlinger();
        if (handling(QStringLiteral("aBack"))->isEnabled())
            skak->skiftVariant(tast == Qt::Key_Up ? -1 : 1);
        return true;
    default: return false;
    }
    // The same rules as the buttons: a disabled step does nothing.
    opdaterHandlinger();
    QAction* a = handling(QString::fromLatin1(navn));
    if (a && a->isEnabled())
        a->trigger();
    return true;
}

void Tmainform::skiftFuldSkaerm()
{
    if (isFullScreen()) {
        if (gemtMaksimeret)
            showMaximized();
        else
            showNormal();
    } else {
        gemtMaksimeret = isMaximized();
        showFullScreen();
    }
}

namespace {
// The one local file a drop carries, if it is one the program opens.
QString droppetFil(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return QString();
    const QString sti = data->urls().first().toLocalFile();
    const QString endelse = QFileInfo(sti).suffix().toLower();
    return endelse == u"pgn" || endelse == u"txt" || endelse == u"rec" ? sti : QString();
}
} // namespace

void Tmainform::dragEnterEvent(QDragEnterEvent* e)
{
    if (!droppetFil(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void Tmainform::dropEvent(QDropEvent* e)
{
    const QString sti = droppetFil(e->mimeData());
    if (sti.isEmpty())
        return;
    e->acceptProposedAction();
    // Opened after the drop has ended, so a question it asks is not inside
    // the drag.
    QTimer::singleShot(0, this, [this, sti] { aabnFil(sti); });
}
