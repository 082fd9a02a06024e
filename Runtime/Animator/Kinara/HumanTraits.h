#pragma once
// The names of the human body's parts: one table of 88 names read through five accessors, each
// taking a zero-based index within its own range (the caller keeps it there): fingers 0-4,
// phalanges 0-2, finger muscles 0-3, bones 0-23 (Human.h's order), body muscles 0-51.

namespace kinara
{
namespace human
{
constexpr int kTraitNameCount = 88;

const char* FingerName(int finger);
const char* PhalanxName(int phalanx);
const char* FingerMuscleName(int muscle);
const char* BoneName(int bone);
const char* MuscleName(int muscle);
// The whole table, entry 0 to 87.
const char* TraitName(int index);
} // namespace human
} // namespace kinara
