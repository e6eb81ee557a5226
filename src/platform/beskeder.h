#pragma once

#include <QString>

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

// An unexpected failure caught by the application's default error report.
void visFejlrapport(const QString& tekst);

} // namespace platform
