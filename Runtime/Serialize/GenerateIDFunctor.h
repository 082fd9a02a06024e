#pragma once

#include <cstdint>

// What the reference remapping pass calls for every reference it visits: returns the
// instance ID to store (with write-back on) given the old one and the field's meta flags.
class GenerateIDFunctor
{
  public:
    virtual ~GenerateIDFunctor() = default;
    virtual int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) = 0;
};
