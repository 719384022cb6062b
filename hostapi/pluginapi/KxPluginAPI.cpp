#include "pluginapi/KxPluginAPI.h"

namespace KxPluginAPI {

const std::string DEFAULT_RIGHT_NAME = "Default Right";
const QString DEFAULT_ZERO_TEXT = QString(128, QLatin1Char('0'));
const std::string EMPTY_STRING;

} // namespace KxPluginAPI
