/*
 * Supplies the navigation module's record with two entry points: one hands over a registrar for
 * each navigation class, the other places the manager's update in the navigation hook.
 */
#include "Runtime/Navigation/NavigationModule.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/OffMeshLink.h"

// Declared at global scope on purpose: inside the unnamed namespace below they would be different
// functions with no definition.
void RegisterClass_NavMeshLayers();
void RegisterClass_NavMesh();
void RegisterClass_NavMeshAgent();
void RegisterClass_NavMeshSettings();
void RegisterClass_OffMeshLink();
void RegisterClass_NavMeshObstacle();

namespace
{
void RegisterNavigationClasses()
{
    AddNativeClassRegistrar(NavMeshLayers::kClassID, &RegisterClass_NavMeshLayers);
    AddNativeClassRegistrar(NavMesh::kClassID, &RegisterClass_NavMesh);
    AddNativeClassRegistrar(NavMeshAgent::kClassID, &RegisterClass_NavMeshAgent);
    AddNativeClassRegistrar(NavMeshSettings::kClassID, &RegisterClass_NavMeshSettings);
    AddNativeClassRegistrar(OffMeshLink::kClassID, &RegisterClass_OffMeshLink);
    AddNativeClassRegistrar(NavMeshObstacle::kClassID, &RegisterClass_NavMeshObstacle);
}

// Looks the manager up on each call, because it exists only between the class callbacks of
// NavMeshSettings; outside that span the hook does nothing.
void NavMeshManagerUpdateHook()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->Update();
}

void InstallNavigationModule(ModuleInstaller& installer)
{
    installer.FillHook(kNavigationHook, &NavMeshManagerUpdateHook);
}
} // namespace

// A namespace-scope const is normally private to its source file; the extern declaration in the
// included header is what lets others link to it.
const EngineModuleRecord kNavigationModule = {
    "navigation", kEngineModuleNavigation, {&RegisterNavigationClasses, nullptr}, &InstallNavigationModule};
