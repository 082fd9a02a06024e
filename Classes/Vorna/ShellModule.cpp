/*
 * Makes the services the process gives the engine and passes them to their setters when the
 * record's install function runs. The settings sit in a file-level copy that
 * SetShellModuleSettings overwrites and the install function reads as it runs, so a later change
 * does not reach services already made.
 */
#include "Classes/Vorna/ShellModule.h"

#include "Classes/Vorna/PlayerPreferences.h"
#include "Platform/Http/CurlWWWTransport.h"
#include "Platform/NetPeer/ENetMasterServerPeer.h"
#include "Platform/Store/LocalGameCenterStore.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Modules/ModuleInstaller.h"

namespace
{
ShellModuleSettings s_ShellModuleSettings;

void InstallShellModule(ModuleInstaller& installer)
{
    CurlWWWTransportSettings web;
    web.settleSeconds = s_ShellModuleSettings.webRequestSettleSeconds;
    installer.Provide(&SetWWWTransport, static_cast<IWWWTransport*>(&installer.Make<CurlWWWTransport>(web)));
    IGameCenterService* gameCenter = nullptr;
    if (s_ShellModuleSettings.localGameCenter)
        gameCenter =
            &installer.Make<LocalGameCenterStore>(LocalGameCenterStore::DefaultPath(GetLibraryDirectory()));
    // A null pointer is provided too, so a run without Game Center still goes through the setter.
    installer.Provide(&SetGameCenterService, gameCenter);
    // Before the master-server manager is made with the global managers.
    installer.Provide(&SetMasterServerNetwork,
                      static_cast<IMasterServerNetwork*>(&installer.Make<ENetMasterServerNetwork>()));
    // Before the managers load: the quality settings read their level from the preferences.
    InstallPlayerPreferences(installer);
}
} // namespace

const EngineModuleRecord kShellModule = {"shell", kNotInModuleTable, {}, &InstallShellModule};

void SetShellModuleSettings(const ShellModuleSettings& settings)
{
    s_ShellModuleSettings = settings;
}
