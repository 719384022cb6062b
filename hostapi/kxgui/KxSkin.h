#pragma once
#include <QString>

namespace KxGUI {

// The host's current skin: the skin folder relative to the host's working
// directory, "./Skin/White" for the light skin. Module image patterns put it
// in front of "/<module folder>/<file>".
QString GetSkinVersion();
void SetSkinVersion(const QString& version);   // host start-up and tests

} // namespace KxGUI
