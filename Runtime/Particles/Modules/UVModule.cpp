/*
 * Computes for each particle a position in the texture sheet as a fraction, from a curve over its
 * age repeated by cycles. Update covers either the whole sheet or one row, and counts on
 * CheckConsistency for tile counts of at least 1.
 */
#include "Runtime/Particles/Modules/UVModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <algorithm>
#include <cmath>

UVModule::UVModule() : ParticleSystemModule(false) {}

void UVModule::Update(const ParticleArrays& particles, float* sheetFrames, size_t fromIndex,
                      size_t toIndex) const
{
    using namespace ParticleRandomProperty;
    if (animationType != kSheetAnimationWholeSheet && animationType != kSheetAnimationSingleRow)
        return;
    // The height of one row as a share of the sheet.
    const float rowHeight = float(tilesX) * (1.0f / (float(tilesX) * float(tilesY)));
    // The start of the fixed row as a share of the sheet: with 4 rows and rowIndex 2 it is 0.5.
    const float fixedStart = rowHeight * std::floor(float(tilesY) * (rowHeight * float(rowIndex)));
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        const uint32_t seed = particles.randomSeed[i];
        const float t = NormalizedParticleAge(particles, i);
        const float f = cycles * frameOverTime.Evaluate(t, ParticleRandom01(seed, kSheetFrameCurve));
        // Keeping only the fraction repeats the animation: 3 cycles at curve value 0.5 give 1.5,
        // hence 0.5. A whole number wraps to 0.
        float e = f - std::floor(f);
        // A particle of no lifetime has no age.
        if (!std::isfinite(e))
            e = 0.0f;
        if (animationType == kSheetAnimationWholeSheet)
            sheetFrames[i] = e;
        else if (randomRow)
        {
            // A random value of exactly 1 would name the row after the last.
            const float row = std::min(std::floor(float(tilesY) * ParticleRandom01(seed, kSheetRandomRow)),
                                       float(tilesY - 1));
            const float start = rowHeight * row;
            // Blends from the row's start to its end: row 2 of 4 at e 0.5 gives 0.625.
            sheetFrames[i] = start * (1.0f - e) + e * (rowHeight + start);
        }
        else
            sheetFrames[i] = (rowHeight + fixedStart) * e + fixedStart * (1.0f - e);
    }
}

void UVModule::CheckConsistency()
{
    animationType = std::clamp(animationType, 0, 1);
    tilesX = tilesX < 2 ? 1 : tilesX;
    tilesY = tilesY < 2 ? 1 : tilesY;
    // Cycles become a whole number of at least 1: 2.7 gives 2, and NaN gives 1.
    const float whole = std::trunc(cycles);
    cycles = !(whole >= 2.0f) ? 1.0f : whole;
    // Needs tilesY already corrected above.
    rowIndex = rowIndex < 0 ? 0 : std::min(rowIndex, tilesY - 1);
    frameOverTime.scalar = std::clamp(frameOverTime.scalar, 0.0f, 1.0f);
    frameOverTime.BuildCurves();
}
