/*
 * Keeps the host service pointers that readers reach through static members. FillPluginApiTable
 * calls one getter per filled entry; the getters find the "CvnPluginManager" manager by name in
 * the resource manager list and ask it for the service. A missing list, manager or interface comes
 * out as null rather than as an error, and destroying a table sets the shared entries back to
 * null.
 */
#include "PluginApiTable.h"

#include "kxgui/KxMessageNotify.h"

#include <algorithm>

CorvLogic::IDeviceManager* PluginApiTable::deviceManager = nullptr;
ZrSdk::IZRSDKDevConfig* PluginApiTable::sdkDevConfig = nullptr;
ZrSdk::IZRSDKFuncProvider* PluginApiTable::sdkFuncProvider = nullptr;
#define VI_DEFINE_ENTRY(Name, entry) KxPluginAPI::IHostService* PluginApiTable::entry = nullptr;
KX_CVN_UNREAD_SERVICES(VI_DEFINE_ENTRY)
#undef VI_DEFINE_ENTRY
std::array<void*, 16> PluginApiTable::reserved{};

// Defined after the entries so that it is constructed after them and
// destroyed, clearing them, before.
PluginApiTable g_pluginApiTable;

// The entries are static, so destroying any instance clears them for the whole module: a temporary
// or local PluginApiTable would wipe the pointers every reader uses.
PluginApiTable::~PluginApiTable()
{
    Clear();
}

std::array<const void*, PluginApiTable::EntryCount> PluginApiTable::Entries()
{
    std::array<const void*, EntryCount> entries{};
    size_t i = 0;
    // The order here is the table order. The array has 64 places; with these three and the 16
    // reserved slots, the service list can expand to 45 names at most before i runs past the end.
    entries[i++] = deviceManager;
    entries[i++] = sdkDevConfig;
    entries[i++] = sdkFuncProvider;
#define VI_LIST_ENTRY(Name, entry) entries[i++] = entry;
    KX_CVN_UNREAD_SERVICES(VI_LIST_ENTRY)
#undef VI_LIST_ENTRY
    for (void* slot : reserved)
        entries[i++] = slot;
    return entries;
}

int PluginApiTable::NonNullCount()
{
    const auto entries = Entries();
    return int(std::count_if(entries.begin(), entries.end(), [](const void* p) { return p != nullptr; }));
}

void PluginApiTable::Clear()
{
    deviceManager = nullptr;
    sdkDevConfig = nullptr;
    sdkFuncProvider = nullptr;
#define VI_CLEAR_ENTRY(Name, entry) entry = nullptr;
    KX_CVN_UNREAD_SERVICES(VI_CLEAR_ENTRY)
#undef VI_CLEAR_ENTRY
    reserved.fill(nullptr);
}

void PluginApiTable::ShowNotify(const QString& title, const QString& text, EM_NOTIFY_TYPE kind)
{
    KxGUI::KxMessageNotify* notify = KxGUI::KxMessageNotify::GetInstance();
    switch (kind) {
    case EM_NOTIFY_TYPE_PICTURE:
        notify->AddPictureNotification(title, text);
        break;
    case EM_NOTIFY_TYPE_RECORD:
        notify->AddRecordNotification(title, text);
        break;
    case EM_NOTIFY_TYPE_FILE:
        notify->AddFileNotification(title, text);
        break;
    // EM_NOTIFY_TYPE_TEXT has no case of its own and lands here, where the title is dropped.
    default:
        notify->AddTextNotification(text);
        break;
    }
}

bool AddUniqueResourceManager(ResourceManagerList* list, KxPluginAPI::IAbstractResourceManager* manager)
{
    if (!list)
        return false;
    // Compares pointers, not names: two managers of the same name both enter, and
    // FindResourceManager then answers the first. A null manager is not refused, which is why the
    // search tests each element.
    if (std::find(list->begin(), list->end(), manager) != list->end())
        return false;
    list->push_back(manager);
    return true;
}

KxPluginAPI::IAbstractResourceManager* FindResourceManager(const ResourceManagerList* list, const std::string& name)
{
    if (!list)
        return nullptr;
    for (KxPluginAPI::IAbstractResourceManager* manager : *list) {
        if (manager && manager->GetName() == name)
            return manager;
    }
    return nullptr;
}

bool CopyResourceManagers(const ResourceManagerList& source, ResourceManagerList& target)
{
    target.clear();
    target.insert(target.end(), source.begin(), source.end());
    return true;
}

KxPluginAPI::ICvnManager* GetCvnManager(const ResourceManagerList* list)
{
    // dynamic_cast of null is null, so a missing manager and one that is not an ICvnManager look
    // the same to the callers.
    return dynamic_cast<KxPluginAPI::ICvnManager*>(FindResourceManager(list, "CvnPluginManager"));
}

CorvLogic::IDeviceManager* GetDeviceManager(const ResourceManagerList* list)
{
    KxPluginAPI::ICvnManager* cvn = GetCvnManager(list);
    return cvn ? cvn->GetDeviceManager() : nullptr;
}

ZrSdk::IZRSDKDevConfig* GetSdkDevConfig(const ResourceManagerList* list)
{
    KxPluginAPI::ICvnManager* cvn = GetCvnManager(list);
    return cvn ? cvn->GetSdkDevConfig() : nullptr;
}

ZrSdk::IZRSDKFuncProvider* GetSdkFuncProvider(const ResourceManagerList* list)
{
    KxPluginAPI::ICvnManager* cvn = GetCvnManager(list);
    return cvn ? cvn->GetSdkFuncProvider() : nullptr;
}

// Name forms both the function defined here and the ICvnManager method it calls, so each name in
// the service list needs a matching Get method there.
#define VI_DEFINE_GETTER(Name, entry)                                          \
    KxPluginAPI::IHostService* Get##Name(const ResourceManagerList* list)      \
    {                                                                          \
        KxPluginAPI::ICvnManager* cvn = GetCvnManager(list);                   \
        return cvn ? cvn->Get##Name() : nullptr;                               \
    }
KX_CVN_UNREAD_SERVICES(VI_DEFINE_GETTER)
#undef VI_DEFINE_GETTER

DeviceFuncLogical::IDeviceFunctionManager* GetDeviceFunctionManager(const ResourceManagerList* list)
{
    return dynamic_cast<DeviceFuncLogical::IDeviceFunctionManager*>(FindResourceManager(list, "DeviceFunction"));
}

// A null list, or one without the manager, overwrites the filled entries with null instead of
// keeping the earlier pointers. The answer is true even then, so test the entries themselves.
bool FillPluginApiTable(const ResourceManagerList* list, PluginApiTable& table)
{
    // Each getter looks the manager up again, so a list that changes between
    // fills is always read as it is now.
    table.sdkFuncProvider = GetSdkFuncProvider(list);
    table.sdkDevConfig = GetSdkDevConfig(list);
    table.deviceManager = GetDeviceManager(list);
#define VI_FILL_ENTRY(Name, entry) table.entry = Get##Name(list);
    KX_CVN_UNREAD_SERVICES(VI_FILL_ENTRY)
#undef VI_FILL_ENTRY
    return true;
}
