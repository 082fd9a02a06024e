/*
 * Builds one small program repeatedly with the program cache on and judges where it came from by
 * counting shader compiles: two mean it was built from text, none that it was linked from the
 * cache file. The tests damage the file in several ways, expect a rebuild each time, and check
 * which files the cache removes and how it names its own. The cache is global, so each test starts
 * it on its own temporary folder and shuts it down at the end.
 */
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesProgramCache.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// The vertex stage uses a matrix uniform so that the linked program has a parameter to reflect,
// which the build helper checks.
const char* const kGLES20CachedProgram =
    "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(0.25); }\n#endif\n";

// The observer receives nothing but the name of a GL call, so the count lives at file level and is
// reset before each build.
int s_GLES20CacheCompiles = 0;
void CountGLES20Compiles(const char* name)
{
    if (std::string(name) == "glCompileShader")
        ++s_GLES20CacheCompiles;
}

// Builds the program and returns how many shaders it compiled.
int BuildGLES20CachedProgram(GfxDevice& device, bool& supported)
{
    s_GLES20CacheCompiles = 0;
    GlesCallObserver previous = SetGlesCallObserver(&CountGLES20Compiles);
    CreateGpuProgramOutput output;
    GpuProgram* program = device.CreateGpuProgram(kGLES20CachedProgram, output);
    SetGlesCallObserver(previous);
    // A program linked from a file must also have its parameters filled in. Tests run from left to
    // right, so a null program or null parameters end the check before they are used.
    supported = program && program->IsSupported() && output.GetParams() &&
                output.GetParams()->GetBuiltinParams()[0].index >= 0;
    delete program;
    return s_GLES20CacheCompiles;
}

std::vector<std::string> GLES20CacheFiles(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().string());
    return files;
}
} // namespace

TEST_F(GLES20DeviceTest, ProgramCacheLinksFromItsFileAndIgnoresBadFiles)
{
    // A driver may offer no binary formats; the cache then does not start and there is nothing to
    // check.
    TempFolder folder;
    if (!InitProgramCache(folder.Path(), false))
        GTEST_SKIP() << "the driver offers no program binaries";
    bool supported = false;
    // One compile for each of the two stages.
    EXPECT_EQ(BuildGLES20CachedProgram(Device(), supported), 2);
    EXPECT_TRUE(supported);
    std::vector<std::string> files = GLES20CacheFiles(folder.Path());
    ASSERT_EQ(files.size(), 1u);
    const std::string name = std::filesystem::path(files[0]).filename().string();
    // A driver stamp and the texts' hash in 32 characters; no temporary left behind.
    EXPECT_EQ(name.size(), 32u) << name;

    // The second build links from the file, with the same reflected parameters.
    EXPECT_EQ(BuildGLES20CachedProgram(Device(), supported), 0);
    EXPECT_TRUE(supported);

    struct Row
    {
        const char* name;
        std::string bytes;
    };
    // The contents go from nothing, through less than a four byte word and exactly one, to a word
    // followed by bytes that are no program.
    const Row rows[] = {{"empty", ""},
                        {"format word only", std::string("\x01\x02\x03\x04", 4)},
                        {"three bytes", "abc"},
                        {"garbage binary", std::string(64, '\x5a')}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        {
            // The inner block closes the stream, so the bytes are on disk before the build reads
            // the file.
            std::ofstream out(files[0], std::ios::binary | std::ios::trunc);
            out.write(row.bytes.data(), (std::streamsize)row.bytes.size());
        }
        LogCapture log;
        EXPECT_EQ(BuildGLES20CachedProgram(Device(), supported), 2);
        EXPECT_TRUE(supported);
        // A driver may report an error for a bad binary. It is expected here, and left in the list
        // it would fail the test in TearDown.
        TakeGLES20DebugErrors();
        // The compile wrote a good file again.
        EXPECT_EQ(BuildGLES20CachedProgram(Device(), supported), 0);
    }
    ShutdownProgramCache();
}

TEST_F(GLES20DeviceTest, ProgramCacheRemovesFilesOfOtherDrivers)
{
    TempFolder folder;
    // Both files must exist before the cache starts, because the start is what clears the folder.
    const std::string stale = folder.Join("0badf00d-00000000000000000000000000000000.bin");
    const std::string unrelated = folder.Join("notes.txt");
    std::ofstream(stale) << "old";
    std::ofstream(unrelated) << "kept";
    if (!InitProgramCache(folder.Path(), false))
        GTEST_SKIP() << "the driver offers no program binaries";
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(unrelated));
    // The file name changes with either text.
    EXPECT_NE(GetProgramCacheFilePath("a", "bc", 0), GetProgramCacheFilePath("ab", "c", 0));
    // The third argument is part of the name as well. In the pair above both texts join to "abc",
    // so the name must also depend on where one ends.
    EXPECT_NE(GetProgramCacheFilePath("a", "b", 0), GetProgramCacheFilePath("a", "b", 1));
    ShutdownProgramCache();
}
