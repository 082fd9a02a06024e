#pragma once

// Where the kit reports its errors, failed checks and notes; the engine supplies it. Called on the
// thread that made the failing call.

enum PkErrorCode : int
{
    kPkErrorInvalidParameter = 1,
    kPkErrorInvalidOperation = 2,
    kPkErrorOutOfMemory = 3,
    kPkErrorInternal = 4,
    kPkErrorDebugWarning = 206,
};

class PkUserOutputStream
{
  public:
    virtual ~PkUserOutputStream() = default;
    virtual void reportError(int code, const char* message, const char* file, int line) = 0;
    // 0: continue.
    virtual int reportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void print(const char* message) = 0;
};
