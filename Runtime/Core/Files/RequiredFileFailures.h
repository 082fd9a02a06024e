#pragma once
// The data files a run needs (its levels, shared assets and script assemblies) that could not be
// read. The player runs on where it can, but a run that lost one must not end as a success: the
// program turns a recorded failure into its exit status. Main thread.
#include <string>
#include <string_view>

// Records the file; the caller has logged what went wrong with it.
void NoteRequiredFileFailure(std::string_view path);
bool HasRequiredFileFailed();
// The first file recorded, or empty.
const std::string& GetFirstFailedRequiredFile();
void ClearRequiredFileFailures();
