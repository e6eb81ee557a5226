// The information buttons: each opens the program's own or the chess
// information at its topic. The information window lives in a library of its
// own (it carries the web engine); the start-up joins the two.
#include "hovedvindue/mainform.h"

#include <QAction>
#include <QPushButton>

// Asks for a topic in the program's own information; the false flag tells the receiver of
// informationOensket which set the topic belongs to.
void Tmainform::Information(const QString& S)
{
    emit informationOensket(S, false);
}

// The same request for the chess information, with the flag set to true.
void Tmainform::InformationSkak(const QString& S)
{
    emit informationOensket(S, true);
}

void Tmainform::forbindInformation()
{
    // Pairs each information button with its set and topic. Every button must already be built by
    // the layout code, so this runs after opbygVindue.
    struct
    {
        QPushButton* knap;
        bool skak;
        const char* emne;
    } const knapper[] = {
        {infoKnap, false, "Spilfunktionerne"},
        {infoKnapEgenskaber, false, "Egenskaber"},
        {infoKnapKommentar, false, "Kommentarer"},
        {infoKnapNotation, false, "Notation"},
        {infoKnapOpenBog, false, "Åbningsbog"},
        {infoKnapHvid, false, "Hvid åbningsbog"},
        {infoKnapSort, false, "Sort åbningsbog"},
        {infoKnapOpstilling, false, "Opstil situation"},
        {infoKnapOpsSpil, false, "Opstil ved spil"},
        {infoknapFindOps, false, "Find opstilling"},
        {infoKnapFindSpil, false, "Find spil"},
        {infoKnapAnalyse, false, "Skakmotor og analyse"},
        {infoKnapDatabase, false, "Database"},
        {infoKnapSkakbog, true, "Reglerne"},
        {infoKnapElementer, true, "Elementer i spillet"},
        {infoKnapOpning, true, "Åbningsspillet"},
        {infoKnapPosition, true, "Positionsspil"},
        {infoKnapKombination, true, "Kombinationsspil"},
        {infoKnapSlutspil, true, "Slutspillet"},
        {infoKnapSimpleMat, true, "Simple matsætninger"},
    };
    // The topic is converted once per button and captured by value, so each lambda keeps its own.
    // With this as context, the connections end with the window.
    for (const auto& k : knapper) {
        const QString emne = QString::fromUtf8(k.emne);
        if (k.skak)
            connect(k.knap, &QPushButton::clicked, this, [this, emne] { InformationSkak(emne); });
        else
            connect(k.knap, &QPushButton::clicked, this, [this, emne] { Information(emne); });
    }
    // The F1 action opens the program's own topic "Rundbordet"; it needs opretHandlinger to have
    // made that action.
    connect(handling(QStringLiteral("aInfoRundbordet")), &QAction::triggered, this,
            [this] { Information(QStringLiteral("Rundbordet")); });
}
