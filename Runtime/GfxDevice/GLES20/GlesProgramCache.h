#pragma once
// Linked GL program binaries kept in the caches folder, so a later run links a program from its
// binary instead of compiling its texts. Files are named (32 characters) by a SHA-256 of both
// texts, the fog variant, the renderer and the driver version, and start with a stamp of that
// driver; files of
// another driver and the oldest beyond kMaxProgramCacheFiles are removed when the cache opens.
// A file that is too short, too long or does not link is ignored (and replaced after the next
// compile). Main thread, with the context current.

#include <string>

constexpr int kMaxProgramCacheFiles = 512;

// Opens the cache in folder (made when missing); false (cache off) for the renderers whose
// binaries cannot be trusted, without the program-binary functions (OpenGL ES 3.0's own, or the
// extension's on 2.0, whose set-up tests the extension first) or without any binary format.
bool InitProgramCache(const std::string& folder, bool gles3);
void ShutdownProgramCache();
bool IsProgramCacheOn();

// The cache file of a program variant (the folder's path joined with its name).
std::string GetProgramCacheFilePath(const std::string& vertexText, const std::string& fragmentText,
                                    int variant);
// Links program from the file; false (the program untouched or to be compiled) when there is none
// or it does not link.
bool LoadProgramFromCache(unsigned program, const std::string& path);
// Writes the linked program's binary (through a temporary file, renamed into place).
void StoreProgramInCache(unsigned program, const std::string& path);
