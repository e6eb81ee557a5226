#pragma once

#include <QString>

namespace platform {

// Moves a file or folder to the user's recycle bin; false with a Danish reason.
bool flytTilPapirkurv(const QString& sti, QString* grund = nullptr);

} // namespace platform
