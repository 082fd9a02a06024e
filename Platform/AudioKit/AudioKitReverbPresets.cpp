/*
 * Holds the ready-made reverb environments and hands them out by index. A compact table keeps just
 * the values that differ between environments, and a constexpr constructor widens each row into a
 * full ReverbProperties record. GetReverbPreset returns a pointer into that finished table, so a
 * lookup copies and allocates nothing. System::createReverb starts new zones from index 0.
 */
#include "Platform/AudioKit/AudioKit.h"

namespace AudioKit
{
namespace
{
// The classic environment set (the public interactive-3D-audio guideline's list). Columns: room,
// room HF, decay time, decay HF ratio, reflections, reflections delay, reverb, reverb delay,
// diffusion, density; room LF 0, HF reference 5000 Hz and LF reference 250 Hz throughout.
struct KitPresetRow
{
    // The lowest value, -10000, has a special role: ApplyKitReverbZones gives a zone with that
    // room level no weight at all.
    int32_t room;
    int32_t roomHF;
    float decayTime;
    float decayHFRatio;
    // The levels are whole numbers here and in ReverbProperties; they become floats only when they
    // are passed to the effect.
    int32_t reflections;
    float reflectionsDelay;
    int32_t reverb;
    float reverbDelay;
    float diffusion;
    float density;
};

// The position of a row is its preset index, so rows must not be reordered, and a new one has to
// match the order of the public presets. With too few rows the rest would be filled with zeros
// without a compile error; too many would not compile.
constexpr KitPresetRow kKitPresetRows[kReverbPresetCount] = {
    {-10000, -10000, 1.00f, 1.00f, -2602, 0.007f, 200, 0.011f, 0.0f, 0.0f},     // OFF
    {-1000, -100, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 100.0f, 100.0f},    // GENERIC
    {-1000, -6000, 0.17f, 0.10f, -1204, 0.001f, 207, 0.002f, 100.0f, 100.0f},   // PADDEDCELL
    {-1000, -454, 0.40f, 0.83f, -1646, 0.002f, 53, 0.003f, 100.0f, 100.0f},     // ROOM
    {-1000, -1200, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 100.0f, 60.0f},    // BATHROOM
    {-1000, -6000, 0.50f, 0.10f, -1376, 0.003f, -1104, 0.004f, 100.0f, 100.0f}, // LIVINGROOM
    {-1000, -300, 2.31f, 0.64f, -711, 0.012f, 83, 0.017f, 100.0f, 100.0f},      // STONEROOM
    {-1000, -476, 4.32f, 0.59f, -789, 0.020f, -289, 0.030f, 100.0f, 100.0f},    // AUDITORIUM
    {-1000, -500, 3.92f, 0.70f, -1230, 0.020f, -2, 0.029f, 100.0f, 100.0f},     // CONCERTHALL
    {-1000, 0, 2.91f, 1.30f, -602, 0.015f, -302, 0.022f, 100.0f, 100.0f},       // CAVE
    {-1000, -698, 7.24f, 0.33f, -1166, 0.020f, 16, 0.030f, 100.0f, 100.0f},     // ARENA
    {-1000, -1000, 10.05f, 0.23f, -602, 0.020f, 198, 0.030f, 100.0f, 100.0f},   // HANGAR
    {-1000, -4000, 0.30f, 0.10f, -1831, 0.002f, -1630, 0.030f, 100.0f, 100.0f}, // CARPETTEDHALLWAY
    {-1000, -300, 1.49f, 0.59f, -1219, 0.007f, 441, 0.011f, 100.0f, 100.0f},    // HALLWAY
    {-1000, -237, 2.70f, 0.79f, -1214, 0.013f, 395, 0.020f, 100.0f, 100.0f},    // STONECORRIDOR
    {-1000, -270, 1.49f, 0.86f, -1204, 0.007f, -4, 0.011f, 30.0f, 100.0f},      // ALLEY
    {-1000, -3300, 1.49f, 0.54f, -2560, 0.162f, -229, 0.088f, 79.0f, 100.0f},   // FOREST
    {-1000, -800, 1.49f, 0.67f, -2273, 0.007f, -1691, 0.011f, 50.0f, 100.0f},   // CITY
    {-1000, -2500, 1.49f, 0.21f, -2780, 0.300f, -1434, 0.100f, 27.0f, 100.0f},  // MOUNTAINS
    {-1000, -1000, 1.49f, 0.83f, -10000, 0.061f, 500, 0.025f, 100.0f, 100.0f},  // QUARRY
    {-1000, -2000, 1.49f, 0.50f, -2466, 0.179f, -1926, 0.100f, 21.0f, 100.0f},  // PLAIN
    {-1000, 0, 1.65f, 1.50f, -1363, 0.008f, -1153, 0.012f, 100.0f, 100.0f},     // PARKINGLOT
    {-1000, -1000, 2.81f, 0.14f, 429, 0.014f, 1023, 0.021f, 80.0f, 60.0f},      // SEWERPIPE
    {-1000, -4000, 1.49f, 0.10f, -449, 0.007f, 1700, 0.011f, 100.0f, 100.0f},   // UNDERWATER
    {-1000, 0, 8.39f, 1.39f, -115, 0.002f, 985, 0.030f, 100.0f, 100.0f},        // DRUGGED
    {-1000, -400, 17.23f, 0.56f, -1713, 0.020f, -613, 0.030f, 100.0f, 100.0f},  // DIZZY
    {-1000, -151, 7.56f, 0.91f, -626, 0.020f, 774, 0.030f, 100.0f, 100.0f},     // PSYCHOTIC
};

// Wraps the array in a type because a constructor can fill it in a loop, which a plain array
// initialiser cannot do.
struct KitPresetTable
{
    ReverbProperties records[kReverbPresetCount];

    // The records are zeroed first because a constexpr constructor may have to leave no member
    // uninitialised before its body runs.
    constexpr KitPresetTable() : records()
    {
        for (int index = 0; index < kReverbPresetCount; ++index)
        {
            const KitPresetRow& row = kKitPresetRows[index];
            // The values are matched to the fields by position, so a change to the order of
            // ReverbProperties must be repeated here. For index 2, for instance, the record gets
            // room -1000, room HF -6000 and decay time 0.17.
            records[index] = ReverbProperties{0,
                                              index,
                                              1.0f,
                                              row.room,
                                              row.roomHF,
                                              0,
                                              row.decayTime,
                                              row.decayHFRatio,
                                              1.0f,
                                              row.reflections,
                                              row.reflectionsDelay,
                                              row.reverb,
                                              row.reverbDelay,
                                              0.25f,
                                              0.0f,
                                              5000.0f,
                                              250.0f,
                                              row.diffusion,
                                              row.density,
                                              kReverbDefaultFlags};
        }
    }
};

// Being constexpr, the table is complete before any code runs, so start-up code in other places
// can use it too.
constexpr KitPresetTable kKitPresetTable;
} // namespace

const ReverbProperties* GetReverbPreset(int index)
{
    // Null marks an index without a preset. A valid pointer stays good for the whole run and is
    // read-only; callers copy the record to change it.
    if (index < 0 || index >= kReverbPresetCount)
        return nullptr;
    return &kKitPresetTable.records[index];
}
} // namespace AudioKit
