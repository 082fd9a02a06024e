#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/SettingsServices.h"

#include "Runtime/Modules/ICameras.h"
#include "Runtime/Modules/ITextures.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/PlayerPrefs.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(QualitySettings, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(QualitySettings)

namespace
{
QualitySetting MakeLevel(const char* name, int pixelLights, int shadows, int shadowResolution, int cascades,
                         float shadowDistance, int blendWeights, int textureQuality, int anisotropic,
                         int antiAliasing, int vSync, bool softParticles, bool softVegetation, float lodBias,
                         int raycastBudget)
{
    QualitySetting level;
    level.name = name;
    level.pixelLightCount = pixelLights;
    level.shadows = shadows;
    level.shadowResolution = shadowResolution;
    level.shadowCascades = cascades;
    level.shadowDistance = shadowDistance;
    level.blendWeights = blendWeights;
    level.textureQuality = textureQuality;
    level.anisotropicTextures = anisotropic;
    level.antiAliasing = antiAliasing;
    level.vSyncCount = vSync;
    level.softParticles = softParticles;
    level.softVegetation = softVegetation;
    level.lodBias = lodBias;
    level.particleRaycastBudget = raycastBudget;
    return level;
}

const std::vector<QualitySetting>& BuiltinLevels()
{
    static const std::vector<QualitySetting> s_Levels = {
        MakeLevel("Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, 0, false, false, 0.3f, 4),
        MakeLevel("Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, 0, false, false, 0.4f, 16),
        MakeLevel("Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, 0, false, false, 0.7f, 64),
        MakeLevel("Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, 1.0f, 256),
        MakeLevel("Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, 1, true, true, 1.5f, 1024),
        MakeLevel("Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, 1, true, true, 2.0f, 4096),
    };
    return s_Levels;
}
} // namespace

QualitySettings::QualitySettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
}

QualitySettings::~QualitySettings() = default;

const QualitySetting& QualitySettings::GetBuiltinLevel(int index)
{
    return BuiltinLevels()[(size_t)std::clamp(index, 0, kBuiltinLevelCount - 1)];
}

void QualitySettings::Reset()
{
    GlobalGameManager::Reset();
    m_QualitySettings = BuiltinLevels();
    m_CurrentQuality = kDefaultLevel;
}

void QualitySettings::EnsureUsableLevels()
{
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(GetBuiltinLevel(kDefaultLevel));
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, (int)m_QualitySettings.size() - 1);
}

void QualitySettings::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(GetBuiltinLevel(kDefaultLevel));
    for (QualitySetting& level : m_QualitySettings)
        level.Clamp();
    EnsureUsableLevels();
}

void QualitySettings::FinishLoading(int mode)
{
    GlobalGameManager::FinishLoading(mode);
    // Also safe when no consistency check ran before: an empty list must never be indexed.
    EnsureUsableLevels();
    const int stored = PlayerPrefs::GetInt(kPreferenceKey, m_CurrentQuality);
    m_CurrentQuality = stored < 0 ? 0 : std::min(stored, (int)m_QualitySettings.size() - 1);
    ApplySettings(-1, false);
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges)
{
    EnsureUsableLevels();
    const int clamped = index < 0 ? 0 : std::min(index, (int)m_QualitySettings.size() - 1);
    const int previous = m_CurrentQuality;
    m_CurrentQuality = clamped;
    PlayerPrefs::SetInt(kPreferenceKey, clamped);
    ApplySettings(previous, applyExpensiveChanges);
}

void QualitySettings::ApplySettings(int previousIndex, bool applyExpensiveChanges)
{
    EnsureUsableLevels();
    const QualitySetting& level = GetCurrent();
    ITextures& textures = GetTextures();
    textures.SetAnisotropicFiltering(level.anisotropicTextures);
    textures.SetGlobalTextureLimit(level.textureQuality);
    ICameras& cameras = GetCameras();
    if (cameras.HasLODManager())
    {
        cameras.SetLODBias(level.lodBias);
        cameras.SetMaximumLODLevel(std::max(level.maximumLODLevel, m_StrippedMaximumLODLevel));
    }
    if (!applyExpensiveChanges || previousIndex < 0 || previousIndex >= (int)m_QualitySettings.size())
        return;
    const QualitySetting& previous = m_QualitySettings[(size_t)previousIndex];
    if (previous.antiAliasing != level.antiAliasing || previous.vSyncCount != level.vSyncCount)
        GetSettingsServices().ReapplyScreenResolution();
}

QualitySettings& GetQualitySettings()
{
    return *GetQualitySettingsPtr();
}

QualitySettings* GetQualitySettingsPtr()
{
    return static_cast<QualitySettings*>(GetManagerFromTable(kQualitySettingsSlot));
}
