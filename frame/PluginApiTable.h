#pragma once
// The host services the module reaches, copied from the host's service
// manager ("CvnPluginManager") so that every page can use them without the
// resource managers. Any entry may be null: test before calling through it.
#include "pluginapi/ICvnManager.h"

#include <QString>
#include <array>
#include <vector>

namespace CorvLogic { class IDeviceManager; }
namespace ZrSdk {
class IZRSDKDevConfig;
class IZRSDKFuncProvider;
}

enum EM_NOTIFY_TYPE : int
{
    EM_NOTIFY_TYPE_TEXT = 1,
    EM_NOTIFY_TYPE_PICTURE = 2,
    EM_NOTIFY_TYPE_RECORD = 3,
    EM_NOTIFY_TYPE_FILE = 4,
};

using ResourceManagerList = std::vector<KxPluginAPI::IAbstractResourceManager*>;

// One table for the whole module. Its entries are static so that readers
// write PluginApiTable::deviceManager; g_pluginApiTable is the instance the
// fill is given, and its destruction at unload clears every entry.
struct PluginApiTable
{
    static constexpr int EntryCount = 64;
    static constexpr int FilledEntryCount = 48;

    // The three entries the module reads.
    static CorvLogic::IDeviceManager* deviceManager;
    static ZrSdk::IZRSDKDevConfig* sdkDevConfig;
    static ZrSdk::IZRSDKFuncProvider* sdkFuncProvider;

    // Services stored but never called.
#define VI_TABLE_ENTRY(Name, entry) static KxPluginAPI::IHostService* entry;
    KX_CVN_UNREAD_SERVICES(VI_TABLE_ENTRY)
#undef VI_TABLE_ENTRY

    // Slots no getter fills.
    static std::array<void*, 16> reserved;

    PluginApiTable() = default;
    ~PluginApiTable();
    PluginApiTable(const PluginApiTable&) = delete;
    PluginApiTable& operator=(const PluginApiTable&) = delete;

    // Every entry in table order (the three read ones first).
    static std::array<const void*, EntryCount> Entries();
    static int NonNullCount();
    static void Clear();

    // Kinds 2, 3, 4: picture, record and file notifications with both texts;
    // any other kind: a text notification of `text` alone.
    static void ShowNotify(const QString& title, const QString& text, EM_NOTIFY_TYPE kind);
};

extern PluginApiTable g_pluginApiTable;

// Resource-manager list operations.
bool AddUniqueResourceManager(ResourceManagerList* list, KxPluginAPI::IAbstractResourceManager* manager);
KxPluginAPI::IAbstractResourceManager* FindResourceManager(const ResourceManagerList* list, const std::string& name);
bool CopyResourceManagers(const ResourceManagerList& source, ResourceManagerList& target);

// Getters: the service of the "CvnPluginManager" manager, or null.
CorvLogic::IDeviceManager* GetDeviceManager(const ResourceManagerList* list);
ZrSdk::IZRSDKDevConfig* GetSdkDevConfig(const ResourceManagerList* list);
ZrSdk::IZRSDKFuncProvider* GetSdkFuncProvider(const ResourceManagerList* list);
KxPluginAPI::ICvnManager* GetCvnManager(const ResourceManagerList* list);
#define VI_DECLARE_GETTER(Name, entry) KxPluginAPI::IHostService* Get##Name(const ResourceManagerList* list);
KX_CVN_UNREAD_SERVICES(VI_DECLARE_GETTER)
#undef VI_DECLARE_GETTER
DeviceFuncLogical::IDeviceFunctionManager* GetDeviceFunctionManager(const ResourceManagerList* list);

// Sets the 48 filled entries from `list` (null where not offered); answers true.
bool FillPluginApiTable(const ResourceManagerList* list, PluginApiTable& table);
