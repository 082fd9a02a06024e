// The seam table of Runtime/SEAMS.md against the player's modules: after the shell's record and
// the player's list are installed, every seam whose row names one of those records is installed
// (by that record), and every other seam is left alone. A seam here without a row, or a row
// without a seam here, fails too (check-layers.py matches the rows with the slots in the tree).
#include "Classes/Vorna/PlayerModules.h"
#include "Classes/Vorna/ShellModule.h"
#include "Runtime/Animation/IAnimationEventDelivery.h"
#include "Runtime/Animation/IClipStateListHandler.h"
#include "Runtime/Animator/IAnimatorScriptFields.h"
#include "Runtime/Animator/IAnimatorSkinnedMeshes.h"
#include "Runtime/Camera/IAnimation.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Geometry/ISpriteOutlines.h"
#include "Runtime/Core/Math/ActiveColorSpace.h"
#include "Runtime/GfxDevice/IFramePresentation.h"
#include "Runtime/GfxDevice/IGfxResourceReloader.h"
#include "Runtime/GfxDevice/IShaderProperties.h"
#include "Runtime/GfxDevice/ITextureImages.h"
#include "Runtime/Meshes/MeshPhysics.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Modules/IFonts.h"
#include "Runtime/Modules/IGUI.h"
#include "Runtime/Modules/IParticles.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Modules/IPhysics2D.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Modules/IRenderers.h"
#include "Runtime/Modules/IScripting.h"
#include "Runtime/Modules/IShaders.h"
#include "Runtime/Modules/ITerrainManager.h"
#include "Runtime/Modules/ITextures.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/IScriptDownloads.h"
#include "Runtime/Mono/IScriptGUI.h"
#include "Runtime/Objects/IObjectModel.h"
#include "Runtime/Objects/IScriptExecutionOrder.h"
#include "Runtime/Objects/LoadingThreadListener.h"
#include "Runtime/Objects/ManagedLivenessHost.h"
#include "Runtime/Objects/PersistentObjectStore.h"
#include "Runtime/Objects/PrimitiveServices.h"
#include "Runtime/Objects/RectTransformReparent.h"
#include "Runtime/Objects/ScriptComponentHost.h"
#include "Runtime/Objects/ScriptingObjectHost.h"
#include "Runtime/Player/IPlayerShell.h"
#include "Runtime/Player/SettingsServices.h"
#include "Runtime/Serialize/InstanceIDConversion.h"
#include "Runtime/Services/GameCenter/IGameCenterService.h"
#include "Runtime/Services/IAnimationStateNetworkProvider.h"
#include "Runtime/Services/MasterServer/MasterServerHost.h"
#include "Runtime/Services/MasterServer/MasterServerPeer.h"
#include "Runtime/Services/PlayerPrefs.h"
#include "Runtime/Services/TouchInput.h"
#include "Runtime/Services/Web/WWWConnection.h"
#include "Runtime/Shaders/ShaderRenderServices.h"
#include "Runtime/Text/IFontScripts.h"
#include "Runtime/Text/ITextMeshRenderer.h"
#include "Runtime/Textures/Procedural/ISubstanceEngine.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Whether the seam holds an installed implementation: what its setter hands back, put back at once.
template <class Interface> bool IsInstalled(Interface* (*set)(Interface*))
{
    // The seam is empty between the two calls, so nothing else may use it meanwhile. For a seam
    // that holds nothing, both calls pass null and it stays as it was.
    Interface* installed = set(nullptr);
    set(installed);
    return installed != nullptr;
}

// Ties a seam's name in the table to a check of its state. Interfaces of different types fit in
// one array because the type is hidden inside a plain function.
struct SeamProbe
{
    // Compared as text with the backquoted name in the row, so the two must be spelled alike.
    const char* name;
    // Looks at the seam when called, not when the array is built, so the same probe serves after
    // the modules are installed.
    bool (*installed)();
};

// Makes the name from the interface's own spelling, so IAudio with SetIAudio gives "IAudio" and a
// lambda calling IsInstalled<IAudio>(&SetIAudio). Naming the interface explicitly makes a setter
// of another type fail to compile. The lambda captures nothing, which lets it convert to the
// function pointer in SeamProbe.
#define VORNA_SEAM_PROBE(Interface, Setter)                                                                  \
    {                                                                                                        \
#Interface, [] { return IsInstalled<Interface>(&Setter); }                                           \
    }

// A new seam needs an entry here and a row in the table, as the test compares the names both ways.
// The order does not matter, because the test looks probes up by name.
const SeamProbe kSeamProbes[] = {
    VORNA_SEAM_PROBE(IActiveColorSpace, SetIActiveColorSpace),
    VORNA_SEAM_PROBE(IAnimation, SetIAnimation),
    VORNA_SEAM_PROBE(IAnimationEventDelivery, SetAnimationEventDelivery),
    VORNA_SEAM_PROBE(IAnimationStateNetworkProvider, SetIAnimationStateNetworkProvider),
    VORNA_SEAM_PROBE(IAnimatorScriptFields, SetAnimatorScriptFields),
    VORNA_SEAM_PROBE(IAnimatorSkinnedMeshes, SetAnimatorSkinnedMeshes),
    VORNA_SEAM_PROBE(IAudio, SetIAudio),
    VORNA_SEAM_PROBE(ICameras, SetCameras),
    VORNA_SEAM_PROBE(IClipStateListHandler, SetClipStateListHandler),
    VORNA_SEAM_PROBE(IFontScripts, SetFontScripts),
    VORNA_SEAM_PROBE(IFonts, SetFonts),
    VORNA_SEAM_PROBE(IFramePresentation, SetFramePresentation),
    VORNA_SEAM_PROBE(IGUI, SetGUI),
    VORNA_SEAM_PROBE(IGameCenterService, SetGameCenterService),
    VORNA_SEAM_PROBE(IGfxResourceReloader, SetGfxResourceReloader),
    VORNA_SEAM_PROBE(IInstanceIDConversion, SetInstanceIDConversion),
    VORNA_SEAM_PROBE(ILoadingThreadListener, SetLoadingThreadListener),
    VORNA_SEAM_PROBE(IMasterServerNetwork, SetMasterServerNetwork),
    VORNA_SEAM_PROBE(IMeshPhysics, SetMeshPhysics),
    VORNA_SEAM_PROBE(IObjectModel, SetObjectModel),
    VORNA_SEAM_PROBE(IParticles, SetParticles),
    VORNA_SEAM_PROBE(IPersistentObjectStore, SetPersistentObjectStore),
    VORNA_SEAM_PROBE(IPhysics, SetIPhysics),
    VORNA_SEAM_PROBE(IPhysics2D, SetIPhysics2D),
    VORNA_SEAM_PROBE(IPlayerShell, SetPlayerShell),
    VORNA_SEAM_PROBE(IRaycast, SetIRaycast),
    VORNA_SEAM_PROBE(IRectTransformReparenting, SetRectTransformReparenting),
    VORNA_SEAM_PROBE(IRenderers, SetRenderers),
    VORNA_SEAM_PROBE(IScriptDownloads, SetScriptDownloads),
    VORNA_SEAM_PROBE(IScriptExecutionOrder, SetScriptExecutionOrder),
    VORNA_SEAM_PROBE(IScriptGUI, SetScriptGUI),
    VORNA_SEAM_PROBE(IScripting, SetScripting),
    VORNA_SEAM_PROBE(IScriptingObjectHost, SetScriptingObjectHost),
    VORNA_SEAM_PROBE(IShaderProperties, SetShaderProperties),
    VORNA_SEAM_PROBE(IShaderRenderServices, SetShaderRenderServices),
    VORNA_SEAM_PROBE(IShaders, SetShaders),
    VORNA_SEAM_PROBE(ISpriteOutlines, SetSpriteOutlines),
    VORNA_SEAM_PROBE(ISubstanceEngine, SetSubstanceEngine),
    VORNA_SEAM_PROBE(ITerrainManager, SetTerrainManager),
    VORNA_SEAM_PROBE(ITextMeshRenderer, SetTextMeshRenderer),
    VORNA_SEAM_PROBE(ITextureImages, SetTextureImages),
    VORNA_SEAM_PROBE(ITextures, SetTextures),
    VORNA_SEAM_PROBE(ITouchInputHost, SetTouchInputHost),
    VORNA_SEAM_PROBE(IWWWTransport, SetWWWTransport),
    VORNA_SEAM_PROBE(ManagedLivenessHost, SetManagedLivenessHost),
    VORNA_SEAM_PROBE(MasterServerHost, SetMasterServerHost),
    VORNA_SEAM_PROBE(PlayerPrefsStore, PlayerPrefs::SetStore),
    VORNA_SEAM_PROBE(PrimitiveServices, SetPrimitiveServices),
    VORNA_SEAM_PROBE(ScriptComponentHost, SetScriptComponentHost),
    VORNA_SEAM_PROBE(SettingsServices, SetSettingsServices),
};

#undef VORNA_SEAM_PROBE

// One row of the table: the seam and the record its provider cell names ("record `x`"), empty
// for a seam provided for an object's life or left in its null form on purpose.
struct SeamRow
{
    std::string seam;
    // When this is empty the seam counts as not provided by the player, and the test expects it to
    // be null.
    std::string record;
};

// Returns the text between the first two backquotes, or an empty string if either is missing. For
// a cell reading record `abc` the quotes are at 7 and 11, so three characters are taken from
// position 8.
std::string FirstQuoted(const std::string& text)
{
    const size_t open = text.find('`');
    // A missing opening quote is passed on as npos instead of being searched from: npos + 1 wraps
    // to 0 and would start again at the beginning.
    const size_t close = open == std::string::npos ? open : text.find('`', open + 1);
    return close == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1);
}

// Strips spaces only, so a tab or a carriage return stays. With two spaces before "ab" and one
// after, first is 2 and last is 3, which keeps two characters. A cell of nothing but spaces
// becomes empty.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Goes line by line through the section, skipping prose up to the table's header and stopping at
// the first line after it that is no row. Every failure sets error and returns no rows, so a
// caller must look at error first. A section without a table is no error here; the test then
// reports each probe as having no row.
std::vector<SeamRow> ReadSeamTable(std::string& error)
{
    std::string text;
    if (!ReadFileToString(VORNA_SEAMS_TABLE, text))
    {
        // The path is joined to the message as a neighbouring literal, so the macro has to expand
        // to a string literal.
        error = "cannot read " VORNA_SEAMS_TABLE;
        return {};
    }
    // The newlines on both sides make this match the whole heading line, not the same words inside
    // a sentence or a longer heading.
    const size_t section = text.find("\n## Every seam\n");
    if (section == std::string::npos)
    {
        error = "no \"Every seam\" section";
        return {};
    }
    std::vector<SeamRow> rows;
    // Starts one past the match to skip its leading newline, so the first line read is the
    // heading.
    std::istringstream lines(text.substr(section + 1));
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line))
    {
        // Tested before the end of the table is, because the separator under the header does not
        // begin like a row and would otherwise end the table at once.
        if (line.rfind("| seam |", 0) == 0 || line.rfind("|---", 0) == 0)
        {
            inTable = true;
            continue;
        }
        // A row begins with a backquoted seam name. The first line that does not, a blank one
        // included, ends the reading, so later tables in the file are not taken in.
        if (inTable && line.rfind("| `", 0) != 0)
            break;
        if (!inTable)
            continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes the seam cells[0] instead of an empty cell. "| a | b | c
        // |" gives a, b and c, with no empty cell after the last bar, since getline finds nothing
        // left there. A bar inside a cell would split it and shift the provider away from
        // cells[2].
        std::istringstream split(line.substr(1));
        std::string cell;
        while (std::getline(split, cell, '|'))
            cells.push_back(Trimmed(cell));
        if (cells.size() < 3)
        {
            error = "short row: " + line;
            return {};
        }
        SeamRow row;
        row.seam = FirstQuoted(cells[0]);
        // The provider cell must begin with one of three fixed forms. Anything else is an error,
        // so a misspelt provider is not quietly read as a seam without a record.
        if (cells[2].rfind("record `", 0) == 0)
            row.record = FirstQuoted(cells[2]);
        else if (cells[2].rfind("null on purpose:", 0) != 0 && cells[2].rfind("for its life:", 0) != 0)
        {
            error = "provider neither a record, an object's life nor a null form: " + line;
            return {};
        }
        rows.push_back(row);
    }
    return rows;
}
} // namespace

// Works in two stages: the names in the table and the probes are matched first, then the modules
// are installed and each seam's state is compared with its row. Most checks are non-fatal, so one
// run lists all the rows that disagree.
TEST(PlayerModules, EveryWiredSeamIsInstalled)
{
    std::string error;
    const std::vector<SeamRow> rows = ReadSeamTable(error);
    // Fatal, because a failed read also returns no rows, and every probe would then be reported as
    // missing from the table.
    ASSERT_TRUE(error.empty()) << error;
    std::map<std::string, const SeamProbe*> probes;
    for (const SeamProbe& probe : kSeamProbes)
        probes[probe.name] = &probe;
    std::set<std::string> listed;
    for (const SeamRow& row : rows)
    {
        listed.insert(row.seam);
        EXPECT_TRUE(probes.count(row.seam)) << row.seam << " has a row but no probe here";
    }
    for (const SeamProbe& probe : kSeamProbes)
        EXPECT_TRUE(listed.count(probe.name)) << probe.name << " has no row in the seam table";

    // The shell as the player installs it, its Game Center store in a home of the test's own.
    TempFolder home;
    SetUserHomePath(home.Path());
    ModuleInstaller installer;
    installer.Install(kShellModule);
    installer.Install(GetPlayerModules());
    // The shell's record is installed apart from the player's list, so its name is added by hand;
    // otherwise the seams it provides would be expected to be null.
    std::set<std::string> records = {kShellModule.name};
    for (const EngineModuleRecord* record : GetPlayerModules())
        records.insert(record->name);
    // A reference into the installer, so both loops that read it come before Uninstall.
    const std::vector<std::string>& steps = installer.GetSteps();
    for (const SeamRow& row : rows)
    {
        auto probe = probes.find(row.seam);
        // Already reported above as a row without a probe; here it only has to be kept from being
        // dereferenced.
        if (probe == probes.end())
            continue;
        SCOPED_TRACE(row.seam);
        // False for an empty record and also for a record that is not among those installed here.
        // In both cases the seam has to be null.
        const bool byPlayer = records.count(row.record) != 0;
        EXPECT_EQ(probe->second->installed(), byPlayer)
            << (byPlayer ? "left in its null form, though record " + row.record + " provides it"
                         : "installed by the player's modules, though its row names none of them");
        if (byPlayer)
        {
            // The probe shows that something is installed but not by whom. The step text does: a
            // row with seam IAudio and record abc needs the step "abc: IAudio".
            EXPECT_NE(std::find(steps.begin(), steps.end(), row.record + ": " + row.seam), steps.end())
                << "not provided by record " << row.record;
        }
    }
    // A seam one of the records provides has the record in its row.
    for (const std::string& step : steps)
    {
        // Undoes the same "record: seam" form: in "abc: IAudio" the colon is at 3, the seam starts
        // at 5 and the record is the first three characters.
        const size_t colon = step.find(": ");
        const std::string seam = step.substr(colon + 2);
        for (const SeamRow& row : rows)
        {
            if (row.seam != seam)
                continue;
            // Catches what the loop above cannot: a second record that provides a seam whose row
            // names another one.
            EXPECT_EQ(row.record, step.substr(0, colon)) << seam;
        }
    }
    // Done while the temporary home still exists, as the Game Center store is kept in it. The
    // seams are shared by the whole process, so what was installed here must not stay for later
    // tests.
    installer.Uninstall();
    SetUserHomePath("");
}
