#pragma once

// Where the physics kit's errors go: the engine log, with the kit's source position. Debug
// warnings (code 206) are dropped; failed checks are logged and the kit goes on.

#include "Platform/PhysicsKit/PkOutputStream.h"

class PhysicsOutputStream final : public PkUserOutputStream
{
  public:
    void reportError(int code, const char* message, const char* file, int line) override;
    int reportAssertViolation(const char* message, const char* file, int line) override;
    void print(const char* message) override;
};
