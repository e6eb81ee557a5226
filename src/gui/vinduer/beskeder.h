#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Modal results of the program's dialogs.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// The program's information box: information icon, one OK button, centred on
// the screen, a fixed Danish sentence.
void visBesked(const QString& tekst);

// A file that could not be written or read, with the reason.
void visSkrivefejl(const QString& sti, const QString& grund);
void visLaesefejl(const QString& sti, const QString& grund);

// Writes the lines of a text file or settings file as TTekstfil::skrivLinjer
// does, and shows the reason when that fails.
bool skrivLinjerEllerVis(const QString& sti, const QStringList& linjer);

// An unexpected failure caught by the application's default error report.
void visFejlrapport(const QString& tekst);

} // namespace platform
