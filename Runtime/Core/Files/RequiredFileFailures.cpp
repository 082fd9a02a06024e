/*
 * Remembers for the whole process that a needed file could not be read, and which one was first.
 * Later failures leave that name alone until a clear resets both flag and name. Access is not
 * locked.
 */
#include "Runtime/Core/Files/RequiredFileFailures.h"

namespace
{
struct RequiredFileFailureRecord
{
    bool failed = false;
    std::string first;
};

// Never destroyed: exit handlers may still record a failure.
RequiredFileFailureRecord& RequiredFileFailureState()
{
    static RequiredFileFailureRecord* record = new RequiredFileFailureRecord();
    return *record;
}
} // namespace

void NoteRequiredFileFailure(std::string_view path)
{
    RequiredFileFailureRecord& record = RequiredFileFailureState();
    // The placeholder gives even a failure without a path a name to report.
    if (!record.failed)
        record.first.assign(path.empty() ? std::string_view("(unnamed file)") : path);
    record.failed = true;
}

bool HasRequiredFileFailed()
{
    return RequiredFileFailureState().failed;
}

// Refers to the live record: a clear empties the string, so copy it to keep it.
const std::string& GetFirstFailedRequiredFile()
{
    return RequiredFileFailureState().first;
}

void ClearRequiredFileFailures()
{
    RequiredFileFailureRecord& record = RequiredFileFailureState();
    record.failed = false;
    record.first.clear();
}
