/*
 * Checks the string functions that join, take apart and split paths, and the resolving of relative
 * paths against the data folder. Most cases are rows of a table, with the row's name traced so
 * that a failure tells which one broke. The path name tests work on strings alone and touch no
 * files. The data folder tests change a shared setting and clear it at their end.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/SplitString.h"

#include <climits>
#include <unistd.h>

// Slashes are merged just where the two parts meet: "a//" and "//b" give "a/b", while "/x//y"
// keeps its inner pair. An empty part returns the other unchanged, so no slash is added or
// removed.
TEST(PathNames, JoinPathsPutsExactlyOneSeparatorBetweenParts)
{
    struct Row
    {
        const char* name;
        const char* a;
        const char* b;
        const char* expected;
    };
    const Row rows[] = {
        {"two bare names", "a", "b", "a/b"},          {"trailing and leading slash", "a/", "/b", "a/b"},
        {"trailing slash only", "a/", "b", "a/b"},    {"leading slash only", "a", "/b", "a/b"},
        {"runs of slashes", "a//", "//b", "a/b"},     {"empty first part", "", "/b/c", "/b/c"},
        {"empty second part", "a/", "", "a/"},        {"both empty", "", "", ""},
        {"root and a name", "/", "b", "/b"},          {"root and a rooted name", "/", "/b", "/b"},
        {"second part only a slash", "a", "/", "a/"}, {"inner slashes kept", "/x//y", "z//w", "/x//y/z//w"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, JoinPaths(row.a, row.b));
    }
}

// A dot counts only after the last slash, so "dir.d/file" has no extension, and only the last dot
// counts, so "b.tar.gz" loses just "gz". For "a/b." the extension is empty yet the dot is
// stripped, so stripping and adding back does not always restore a path. "/file" has an empty
// parent, the same as a bare name.
TEST(PathNames, ExtensionsAndComponentsLookOnlyAtTheLastComponent)
{
    struct Row
    {
        const char* name;
        const char* path;
        const char* extension;
        const char* stripped;
        const char* parent;
        const char* last;
    };
    const Row rows[] = {
        {"plain file", "dir/file.txt", "txt", "dir/file", "dir", "file.txt"},
        {"dot only in the folder", "dir.d/file", "", "dir.d/file", "dir.d", "file"},
        {"two dots", "a/b.tar.gz", "gz", "a/b.tar", "a", "b.tar.gz"},
        {"trailing dot", "a/b.", "", "a/b", "a", "b."},
        {"no slash", "file.bin", "bin", "file", "", "file.bin"},
        {"rooted", "/file", "", "/file", "", "file"},
        {"trailing slash", "a/b/", "", "a/b/", "a/b", ""},
        {"empty", "", "", "", "", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.extension, GetPathExtension(row.path));
        EXPECT_EQ(row.stripped, StripPathExtension(row.path));
        EXPECT_EQ(row.parent, GetParentPath(row.path));
        EXPECT_EQ(row.last, GetPathLastComponent(row.path));
    }

    EXPECT_EQ("a/b.resS", AddPathExtension("a/b", "resS"));
    EXPECT_EQ("a/b", AddPathExtension("a/b", ""));
    // A backslash stays as it is, being an ordinary character in a POSIX file name.
    EXPECT_EQ("a/b\\c", ToPlatformPathSeparators("a/b\\c"));
}

// Because empty pieces vanish, "//a//b/" and "a/b" split alike: the result does not tell whether
// the path was rooted.
TEST(PathNames, SplitStringDropsEmptyPieces)
{
    struct Row
    {
        const char* name;
        const char* text;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"plain", "a/b/c", {"a", "b", "c"}},
        {"leading, trailing and doubled separators", "//a//b/", {"a", "b"}},
        {"only separators", "///", {}},
        {"empty", "", {}},
        {"no separator", "abc", {"abc"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, SplitString(row.text, '/'));
    }
}

TEST(DataFolder, RelativePathsResolveAgainstTheDataFolder)
{
    struct Row
    {
        const char* name;
        const char* dataFolder;
        const char* path;
        const char* expected;
    };
    const Row rows[] = {
        {"relative name", "/bundle/Data", "mainData", "/bundle/Data/mainData"},
        {"relative with a leading slash on the folder side", "/bundle/Data/", "level0",
         "/bundle/Data/level0"},
        {"absolute path unchanged", "/bundle/Data", "/tmp/x", "/tmp/x"},
        {"empty path is the folder itself", "/bundle/Data", "", "/bundle/Data"},
        {"no data folder leaves a relative path relative", "", "Managed/a.dll", "Managed/a.dll"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SetDataFolderPath(row.dataFolder);
        // The folder is returned exactly as it was set, trailing slash included; the slash is
        // dealt with when paths are joined.
        EXPECT_EQ(row.dataFolder, GetCurrentDirectoryPath());
        EXPECT_EQ(row.expected, MakeAbsolutePath(row.path));
    }
    ClearDataFolderPath();
    EXPECT_EQ("", GetCurrentDirectoryPath());
}

TEST(DataFolder, ARelativeFolderIsTakenFromTheWorkingDirectorySoResolvingTwiceChangesNothing)
{
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    SetDataFolderPath("./Data");
    const std::string once = MakeAbsolutePath("mainData");
    // The "./" is kept, not tidied away: from /work the result is /work/./Data/mainData.
    EXPECT_EQ(JoinPaths(cwd, "./Data/mainData"), once);
    // The first result is absolute, so a second pass returns it unchanged. A relative result would
    // get the folder put in front twice.
    EXPECT_EQ(once, MakeAbsolutePath(once));
    ClearDataFolderPath();
}
