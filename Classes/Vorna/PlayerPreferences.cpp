/*
 * Puts a preference store in front of the engine's PlayerPrefs that picks its real backing store
 * at the first read, write or delete. Calls then pass straight through to that backing store, a
 * file under the library folder or plain memory when there is no such folder. Installation makes
 * the store, remembers it for path queries and provides it to PlayerPrefs; uninstalling forgets
 * it.
 */
#include "Classes/Vorna/PlayerPreferences.h"

#include "Platform/Store/FilePlayerPrefsStore.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Services/InMemoryPlayerPrefsStore.h"
#include "Runtime/Services/PlayerPrefs.h"

#include <memory>

namespace
{
// Opens its file on first use: the bundle identifier comes from the player settings, which load
// together with the first manager that reads a preference.
class DeferredFilePrefsStore : public PlayerPrefsStore
{
  public:
    bool TryGetInt(const std::string& key, int& out) override { return Store().TryGetInt(key, out); }
    bool TryGetFloat(const std::string& key, float& out) override { return Store().TryGetFloat(key, out); }
    bool TryGetString(const std::string& key, std::string& out) override
    {
        return Store().TryGetString(key, out);
    }
    bool SetInt(const std::string& key, int value) override { return Store().SetInt(key, value); }
    bool SetFloat(const std::string& key, float value) override { return Store().SetFloat(key, value); }
    bool SetString(const std::string& key, const std::string& value) override
    {
        return Store().SetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return Store().HasKey(key); }
    void DeleteKey(const std::string& key) override { Store().DeleteKey(key); }
    // Opens the backing store even as the very first call, so the deletion reaches it rather than
    // being lost.
    void DeleteAll() override { Store().DeleteAll(); }
    // Nothing to write before the first use.
    bool Sync() override { return m_Store ? m_Store->Sync() : true; }

    const std::string& GetPath() const { return m_Path; }

  private:
    // Every access but Sync and GetPath comes through here. The backing store is chosen once and
    // kept, so player settings that load later do not move the preferences to another file.
    PlayerPrefsStore& Store() const
    {
        if (!m_Store)
            Open();
        return *m_Store;
    }

    void Open() const
    {
        const std::string library = GetLibraryDirectory();
        // The path stays empty on this branch, which is how GetPlayerPreferencesPath reports that
        // no file is in use.
        if (library.empty())
        {
            WarningString("No home folder: preferences are kept in memory only");
            m_Store = std::make_unique<InMemoryPlayerPrefsStore>();
            return;
        }
        std::string bundleIdentifier;
        // Without settings the identifier stays empty, and DefaultPath picks the file from that.
        if (const PlayerSettings* settings = GetPlayerSettingsPtr())
            bundleIdentifier = settings->iPhoneBundleIdentifier;
        else
            WarningString("Preferences used before the player settings were loaded; using the default file");
        m_Path = FilePlayerPrefsStore::DefaultPath(library, bundleIdentifier);
        m_Store = std::make_unique<FilePlayerPrefsStore>(m_Path);
    }

    // Mutable because HasKey is const and may still be the call that opens the store.
    mutable std::unique_ptr<PlayerPrefsStore> m_Store;
    mutable std::string m_Path;
};

// The installed file store, for its path.
const DeferredFilePrefsStore* s_Store = nullptr;
} // namespace

void InstallPlayerPreferences(ModuleInstaller& installer)
{
    // Clears the plain pointer on uninstall, so a later path query gives an empty string instead
    // of reading a store the installer no longer keeps.
    installer.OnUninstall([] { s_Store = nullptr; });
    DeferredFilePrefsStore& store = installer.Make<DeferredFilePrefsStore>();
    s_Store = &store;
    installer.Provide(&PlayerPrefs::SetStore, static_cast<PlayerPrefsStore*>(&store));
}

bool SyncPlayerPreferences()
{
    return PlayerPrefs::Sync();
}

// Asking for the path does not open the store, so the answer can change from empty to a real path
// after the first preference is used.
std::string GetPlayerPreferencesPath()
{
    return s_Store ? s_Store->GetPath() : std::string();
}
