/*
 * Forwards the kit's errors, failed checks and plain text to ReportLogMessage, told apart by log
 * mode.
 */
#include "Runtime/Physics/PhysicsOutputStream.h"

#include "Runtime/Core/Log/Log.h"

#include <string>

void PhysicsOutputStream::reportError(int code, const char* message, const char* file, int line)
{
    if (code == kPkErrorDebugWarning)
        return;
    // A null message becomes an empty string, because building a std::string from null is
    // undefined.
    ReportLogMessage(std::string(message != nullptr ? message : ""), code, file, line, kLogModeError);
}

int PhysicsOutputStream::reportAssertViolation(const char* message, const char* file, int line)
{
    ReportLogMessage(std::string(message != nullptr ? message : ""), 0, file, line, kLogModeAssert);
    return 0;
}

void PhysicsOutputStream::print(const char* message)
{
    // No source position comes with plain text, so this line's own is logged.
    ReportLogMessage(std::string(message != nullptr ? message : ""), 0, __FILE__, __LINE__, kLogModeLog);
}
