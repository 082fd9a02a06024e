/*
 * Derives each level's data-file name and the numeric engine version from the loaded build data,
 * and answers level lookups by index or by name. FinishLoading keeps m_LevelFiles parallel to
 * levels, so one index serves both: file names come from m_LevelFiles, scene names from the paths
 * in levels. A later change to levels or m_Version does not reach the derived values until
 * FinishLoading runs again.
 */
#include "Runtime/Player/BuildSettings.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/Core/Strings/VersionNumber.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(BuildSettings, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(BuildSettings)

BuildSettings::BuildSettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_BuildVersionNumber(ParseVersionString(m_Version.c_str()))
{
}

BuildSettings::~BuildSettings() = default;

void BuildSettings::FinishLoading(int mode)
{
    GlobalGameManager::FinishLoading(mode);
    m_LevelFiles = levels;
    if (m_LevelFiles.empty())
    {
        // There is always one level: the one in "mainData".
        m_LevelFiles.push_back("mainData");
        // An unnamed entry keeps both lists the same length, so GetLevelCount gives 1 and index 0
        // is valid.
        levels.push_back(std::string());
    }
    else
    {
        m_LevelFiles[0] = "mainData";
        // File numbers trail the index by one: of three scenes, index 2 gets "level1".
        for (size_t i = 1; i < m_LevelFiles.size(); ++i)
            m_LevelFiles[i] = FormatString("level%d", (int)(i - 1));
    }
    m_BuildVersionNumber = ParseVersionString(m_Version.c_str());
}

std::string BuildSettings::GetLevelPathName(int index) const
{
    if (index < 0 || (size_t)index >= m_LevelFiles.size())
        return std::string();
    return m_LevelFiles[(size_t)index];
}

std::string BuildSettings::GetLevelName(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return std::string();
    return StripPathExtension(GetPathLastComponent(levels[(size_t)index]));
}

int BuildSettings::GetLevelIndexByName(const std::string& name) const
{
    for (int i = 0; i < GetLevelCount(); ++i)
        if (CompareStringNoCase(GetLevelName(i), name) == 0)
            return i;
    return -1;
}

BuildSettings& GetBuildSettings()
{
    return *GetBuildSettingsPtr();
}

BuildSettings* GetBuildSettingsPtr()
{
    return static_cast<BuildSettings*>(GetManagerFromTable(kBuildSettingsSlot));
}
