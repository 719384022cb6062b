// Placeholder translation unit until the plug-in entry lands.
namespace VIntercomConfigUI {
const char* ModuleName() { return "VIntercomConfigUI"; }
}
