#pragma once

// What the build contains: the scenes in build order, a few build switches, the engine version
// the data was built with and per-class hashes. After loading it derives each level's data-file
// name: "mainData" for level 0, then "level0", "level1", ... Global manager in table slot 10.

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Serialize/StoredOrderMap.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BuildSettings : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(BuildSettings, GlobalGameManager, 141)
  public:
    BuildSettings(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    int GetLevelCount() const { return (int)levels.size(); }
    // Empty for an index out of range.
    std::string GetLevelPathName(int index) const;
    // The scene path's last component without extension; empty for an index out of range.
    std::string GetLevelName(int index) const;
    // The first level whose name equals this one, ignoring the case of A-Z; -1 when none does.
    int GetLevelIndexByName(const std::string& name) const;
    uint32_t GetBuildVersionNumber() const { return m_BuildVersionNumber; }

    VORNA_DECLARE_SERIALIZE(BuildSettings)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Serialized, in stream order.
    std::vector<std::string> levels;
    // Kept only so the stream stays in step; nothing reads them.
    uint8_t m_ReservedBytes[11] = {};
    bool enableDynamicBatching = true;
    bool isDebugBuild = true;
    // Without it the player loop skips the scripts' mouse-event pass.
    bool usesOnMouseEvents = true;
    std::string m_Version = "1.6.0";
    std::string m_ReservedString;
    // (class ID, hash) in the stored order.
    StoredOrderMap<int32_t, uint32_t> runtimeClassHashes;

  protected:
    ~BuildSettings() override;

  private:
    std::vector<std::string> m_LevelFiles;
    uint32_t m_BuildVersionNumber = 0;
};

template <class TransferFunction> void BuildSettings::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(levels, "levels");
    static const char* const kReservedNames[11] = {
        "m_Reserved0", "m_Reserved1", "m_Reserved2", "m_Reserved3", "m_Reserved4",  "m_Reserved5",
        "m_Reserved6", "m_Reserved7", "m_Reserved8", "m_Reserved9", "m_Reserved10",
    };
    for (int i = 0; i < 11; ++i)
        transfer.Transfer(m_ReservedBytes[i], kReservedNames[i]);
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Transfer(m_ReservedString, "m_ReservedString");
    transfer.Transfer(runtimeClassHashes, "runtimeClassHashes");
}

// The manager in slot 10; the Ptr form is null while it is not loaded.
BuildSettings& GetBuildSettings();
BuildSettings* GetBuildSettingsPtr();

VORNA_DECLARE_CLASS_REGISTRAR(BuildSettings)
