#pragma once

// The named quality levels and the current one. The player's last choice is kept in the
// preference "VornaGraphicsQuality"; the current level is pushed to the textures, cameras
// (level of detail) and platform services (screen). Global manager in table slot 11.

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Player/QualitySetting.h"

#include <cstdint>
#include <vector>

class QualitySettings : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager, 47)
  public:
    static constexpr const char* kPreferenceKey = "VornaGraphicsQuality";
    static constexpr int kBuiltinLevelCount = 6;
    static constexpr int kDefaultLevel = 3; // "Good"

    QualitySettings(MemoryLabel label, ObjectCreationMode mode);

    // The six built-in levels, current "Good".
    void Reset() override;
    // At least one level ("Good"), every level clamped, the current index in range.
    void CheckConsistency() override;
    // Restores the player's last choice and applies it.
    void FinishLoading(int mode) override;

    // Clamped to the levels there are; stored in the preferences, then applied.
    void SetQualityLevel(int index, bool applyExpensiveChanges);
    // Pushes the current level to those seams; with expensive changes the display surface is
    // rebuilt when anti-aliasing or vertical sync differ from the previous level's.
    void ApplySettings(int previousIndex, bool applyExpensiveChanges);

    int GetCurrentIndex() const { return m_CurrentQuality; }
    const QualitySetting& GetCurrent() const { return m_QualitySettings[(size_t)m_CurrentQuality]; }
    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    float GetCurrentShadowDistance() const { return GetCurrent().shadowDistance; }

    static const QualitySetting& GetBuiltinLevel(int index);

    VORNA_DECLARE_SERIALIZE(QualitySettings)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Serialized, in stream order.
    int32_t m_CurrentQuality = 0;
    std::vector<QualitySetting> m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel = 0;

  protected:
    ~QualitySettings() override;

  private:
    // An empty list gets "Good"; the index is clamped into the list.
    void EnsureUsableLevels();
};

template <class TransferFunction> void QualitySettings::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(5);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", 0x800);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", 0x800);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

// The manager in slot 11; the Ptr form is null while it is not loaded.
QualitySettings& GetQualitySettings();
QualitySettings* GetQualitySettingsPtr();

VORNA_DECLARE_CLASS_REGISTRAR(QualitySettings)
