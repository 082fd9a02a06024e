#pragma once

// The random numbers of every cloth's random acceleration: one Xorshift128 sequence for the
// process, seeded at start-up and again after each level load. Main thread only.

#include <cstdint>

class ClothRandom
{
  public:
    static void Reseed();
    static uint32_t Next();
    // In [0, 1): the low 23 bits of the next number times 2^-23.
    static float NextFloat();
};
