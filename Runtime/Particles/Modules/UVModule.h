#pragma once

// Texture-sheet animation: for every drawn particle a sheet frame, its position on a sheet of
// tilesX x tilesY tiles normalized to [0, 1] (the renderer's tile = frame * tile count), over
// the whole sheet or along one row.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;

enum SheetAnimationType : int
{
    kSheetAnimationWholeSheet = 0,
    kSheetAnimationSingleRow = 1,
};

class UVModule : public ParticleSystemModule
{
  public:
    UVModule();

    // Sheet frames fromIndex .. toIndex-1.
    void Update(const ParticleArrays& particles, float* sheetFrames, size_t fromIndex, size_t toIndex) const;
    void GetNumTiles(int& outTilesX, int& outTilesY) const
    {
        outTilesX = tilesX;
        outTilesY = tilesY;
    }
    // Type 0 or 1, tiles at least 1, whole cycles at least 1, the row on the sheet, the curve's
    // scalar in [0, 1].
    void CheckConsistency();

    static const char* GetTypeString() { return "UVModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }

    MinMaxCurve frameOverTime;
    int tilesX = 1;
    int tilesY = 1;
    int animationType = kSheetAnimationWholeSheet;
    int rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;
};
