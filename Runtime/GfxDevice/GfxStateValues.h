#pragma once

// Conversions of state values that come from material properties (floats of any value, NaN and
// infinities included) to the integers and bytes the device state takes. Never undefined.

#include <cstdint>

// Truncates towards zero and clamps into [low, high]; NaN gives low.
int TruncateStateValue(float value, int low, int high);
// Truncates towards zero, saturating at the int range; NaN gives 0.
int32_t TruncateStateValueToInt(float value);
// value in 0..1 (clamped, NaN 0) scaled to a byte, rounded down as value x 255 truncates.
uint8_t UnitFloatToByte(float value);
