#pragma once
// Thresholds the legacy animation code shares.

// A state of a weight above this plays (it takes part in poses).
constexpr float kLegacyPlayingWeight = 0.0001f;
// Fades up to this long are instant.
constexpr float kLegacyInstantFadeLength = 0.001f;
