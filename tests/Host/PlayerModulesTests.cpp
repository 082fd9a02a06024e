// The player's modules join at start-up in one fixed sequence. Before they had records the
// program installed, in this order: texture images, scripting, object model, textures, cameras,
// renderers, shaders, settings services, platform services, fonts, audio; then the classes'
// initialisation filled the navigation hook (11), the mesh physics, physics, its ray casts (which
// joined later) and its hooks (4, 6, 5, 8, 7) and the 2D physics and its hooks (9, 10); the shell
// had installed the web transport, Game Center, the master-server network and the preferences
// before all of them. The records keep that sequence and, within each, the order of its steps;
// the module table keeps its fixed order whatever this one is. The terrain, which came after
// them, joins after physics. The player core's record (what the layers below the player ask of
// it) comes first; the seams that class initialisation once installed (sprite outlines, script
// execution order, the text mesh's renderer, the font scripts) and the up-calls the records
// filled by hand came last in their records.
#include "Classes/Vorna/PlayerModules.h"
#include "Classes/Vorna/ShellModule.h"
#include "Runtime/Modules/ModuleInstaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PlayerModules, JoinInTheStartUpOrder)
{
    // No Game Center store: the test has no home folder to keep one in.
    SetShellModuleSettings(ShellModuleSettings{false});
    ModuleInstaller installer;
    installer.Install(kShellModule);
    installer.Install(GetPlayerModules());
    EXPECT_EQ(installer.GetSteps(), (std::vector<std::string>{
                                        "shell: CurlWWWTransport",
                                        "shell: IWWWTransport",
                                        "shell: IGameCenterService",
                                        "shell: ENetMasterServerNetwork",
                                        "shell: IMasterServerNetwork",
                                        "shell: undo",
                                        "shell: (anonymous namespace)::DeferredFilePrefsStore",
                                        "shell: PlayerPrefsStore",
                                        "player: (anonymous namespace)::PlayerSettingsServices",
                                        "player: SettingsServices",
                                        "player: (anonymous namespace)::PlayerFramePresentation",
                                        "player: IFramePresentation",
                                        "player: (anonymous namespace)::PlayerColorSpace",
                                        "player: IActiveColorSpace",
                                        "object model: EngineObjectModel",
                                        "object model: IObjectModel",
                                        "scripting: EngineScripting",
                                        "scripting: IScripting",
                                        "scripting: IScriptDownloads",
                                        "scripting: MonoScriptExecutionOrder",
                                        "scripting: IScriptExecutionOrder",
                                        "scripting: ManagedFontScripts",
                                        "scripting: IFontScripts",
                                        "scripting: EnginePrimitiveServices",
                                        "scripting: PrimitiveServices",
                                        "textures: TextureImageServices",
                                        "textures: ITextureImages",
                                        "textures: EngineTextures",
                                        "textures: ITextures",
                                        "textures: SpritePolygonOutlines",
                                        "textures: ISpriteOutlines",
                                        "textures: EngineGfxResourceReloader",
                                        "textures: IGfxResourceReloader",
                                        "cameras: undo",
                                        "cameras: EngineCameras",
                                        "cameras: ICameras",
                                        "cameras: EngineRenderers",
                                        "cameras: IRenderers",
                                        "cameras: MeshRendererTextMeshes",
                                        "cameras: ITextMeshRenderer",
                                        "cameras: CameraShaderRenderServices",
                                        "cameras: IShaderRenderServices",
                                        "shaders: EngineShaders",
                                        "shaders: IShaders",
                                        "text: EngineFonts",
                                        "text: IFonts",
                                        "audio: table 5",
                                        "audio: undo",
                                        "audio: AudioModule",
                                        "audio: IAudio",
                                        "navigation: table 0",
                                        "navigation: hook 11",
                                        "physics: table 2",
                                        "physics: PhysicsMeshCooker",
                                        "physics: IMeshPhysics",
                                        "physics: PhysicsModule",
                                        "physics: IPhysics",
                                        "physics: PhysicsRaycaster",
                                        "physics: IRaycast",
                                        "physics: hook 4",
                                        "physics: hook 6",
                                        "physics: hook 5",
                                        "physics: hook 8",
                                        "physics: hook 7",
                                        "terrain: table 3",
                                        "terrain: (anonymous namespace)::PatchStripCache",
                                        "terrain: TerrainManager",
                                        "terrain: ITerrainManager",
                                        "2D physics: table 4",
                                        "2D physics: (anonymous namespace)::Physics2DModuleAnswers",
                                        "2D physics: IPhysics2D",
                                        "2D physics: hook 9",
                                        "2D physics: hook 10",
                                        "animation: table 1",
                                        "animation: LegacyAnimationManager",
                                        "animation: undo",
                                        "animation: LegacyBinder",
                                        "animation: undo",
                                        "animation: hook 12",
                                        "animation: hook 13",
                                        "animation: (anonymous namespace)::ClipStateListHandler",
                                        "animation: IClipStateListHandler",
                                        "animation: AnimationStateNetworkProvider",
                                        "animation: IAnimationStateNetworkProvider",
                                        "animation: AnimatorManager",
                                        "animation: undo",
                                        "animation: hook 0",
                                        "animation: hook 1",
                                        "animation: hook 2",
                                        "animation: hook 3",
                                        "animation: KinaraAnimation",
                                        "animation: IAnimation",
                                        "animation: AnimatorSkinnedMeshes",
                                        "animation: IAnimatorSkinnedMeshes",
                                        "particles: ParticlesModule",
                                        "particles: IParticles",
                                        "gui: GUIModule",
                                        "gui: IGUI",
                                        "gui: ScriptGUIService",
                                        "gui: IScriptGUI",
                                        "ui canvas: table 6",
                                        "ui canvas: UI::RectTransformReparenting",
                                        "ui canvas: IRectTransformReparenting",
                                        "ui canvas: hook 16",
                                        "ui canvas: hook 14",
                                        "ui canvas: hook 15",
                                    }));
    installer.Uninstall();
    SetShellModuleSettings(ShellModuleSettings());
}

// The host binary starts the engine with the player's modules: each brought its pair to its place
// in the table, the others an empty one.
TEST(PlayerModules, TheModuleTableListsTheSevenInItsOrder)
{
    ASSERT_EQ(GetModuleCount(), kEngineModuleCount);
    struct Row
    {
        EngineModule module;
        bool installed;
    };
    for (const Row& row :
         {Row{kEngineModuleNavigation, true}, Row{kEngineModuleLegacyAnimation, true},
          Row{kEngineModulePhysics, true}, Row{kEngineModuleTerrain, true}, Row{kEngineModulePhysics2D, true},
          Row{kEngineModuleAudio, true}, Row{kEngineModuleUICanvas, true}})
    {
        SCOPED_TRACE(row.module);
        EXPECT_EQ(GetModule(row.module).registerClasses != nullptr, row.installed);
        EXPECT_EQ(GetModule(row.module).registerInternalCalls, nullptr);
    }
}
