// Files written into a folder given from outside: links planted there are not followed, a FIFO
// in a file's place is refused at once, and a write that fails leaves nothing behind.
#include "Runtime/Core/Files/FolderFileWrite.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// A file that cannot be opened also gives an empty string, so comparing with "" would not prove
// that the file exists.
std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The names in the folder, to show that no temporary file stayed.
std::vector<std::string> Names(const std::string& folder)
{
    // Directory iteration has no fixed order, so the names are sorted to compare them as a list.
    // The order is by byte value, which puts "Resources" before "mainData".
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(FolderFileWrite, WritesAndReplacesFilesAndMakesTheirFolders)
{
    TempFolder folder;
    const std::string data = folder.Join("Data");
    std::string where, error;
    // Data does not exist yet, so this first write has to make the folder as well as the file.
    ASSERT_TRUE(WriteFileInFolder(data, "mainData", "first", 5, where, error)) << where << " " << error;
    ASSERT_TRUE(WriteFileInFolder(data, "mainData", "second", 6, where, error)) << where << " " << error;
    // Zero bytes still make a file. The check below asks for a regular file, since reading it back
    // would give "" either way.
    ASSERT_TRUE(WriteFileInFolder(data, "Resources/extra", "", 0, where, error)) << where << " " << error;
    EXPECT_EQ(ReadWhole(data + "/mainData"), "second");
    EXPECT_TRUE(std::filesystem::is_regular_file(data + "/Resources/extra"));
    EXPECT_EQ(Names(data), (std::vector<std::string>{"Resources", "mainData"}));
}

TEST(FolderFileWrite, LinksFIFOsAndNamesOutsideAreRefusedAndNothingOutsideIsWritten)
{
    TempFolder folder;
    const std::string data = folder.Join("Data");
    folder.WriteFile("outside/victim", "precious");
    // A plain file, used further down as if it were a folder in "kept/inside".
    folder.WriteFile("Data/kept", "");
    std::filesystem::create_directory_symlink(folder.Join("outside"), data + "/Resources");
    std::filesystem::create_symlink(folder.Join("outside/victim"), data + "/mainData");
    // The target does not exist. A write that followed this link would create outside/new, which
    // the listing of the outside folder would show.
    std::filesystem::create_symlink(folder.Join("outside/new"), data + "/dangling");
    ASSERT_EQ(mkfifo((data + "/fifo").c_str(), 0600), 0);
    const struct
    {
        const char* name;
        // Appended to the temporary folder's path. It names the component that stopped the write,
        // so "Resources/extra" reports /Data/Resources, while a malformed name is reported whole.
        const char* where;
        const char* error;
    } rows[] = {
        {"mainData", "/Data/mainData", "is a symbolic link, which is not followed"},
        {"dangling", "/Data/dangling", "is a symbolic link, which is not followed"},
        {"Resources/extra", "/Data/Resources", "is a symbolic link, which is not followed"},
        {"fifo", "/Data/fifo", "is not a regular file"},
        {"kept/inside", "/Data/kept", "is not a folder"},
        {"../escape", "/Data/../escape", "is not a name inside the folder"},
        {"a//b", "/Data/a//b", "is not a name inside the folder"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::string where, error;
        EXPECT_FALSE(WriteFileInFolder(data, row.name, "evil", 4, where, error));
        EXPECT_EQ(where, folder.Path() + row.where);
        EXPECT_EQ(error, row.error);
    }
    EXPECT_EQ(ReadWhole(folder.Join("outside/victim")), "precious");
    EXPECT_EQ(Names(folder.Join("outside")), std::vector<std::string>{"victim"});
    EXPECT_FALSE(std::filesystem::exists(folder.Join("escape")));
    // "a//b" has to be refused before its first folder is made.
    EXPECT_FALSE(std::filesystem::exists(data + "/a"));
}

// A file system that takes no more bytes (a full disk, here a file size limit): the write fails
// and neither the file nor its temporary copy is left.
TEST(FolderFileWrite, AWriteThatDoesNotFitLeavesNothingBehind)
{
    TempFolder folder;
    const std::string data = folder.Join("Data");
    std::string where, error;
    ASSERT_TRUE(WriteFileInFolder(data, "frame-quit.png", "old", 3, where, error)) << error;
    // 65536 bytes against the limit of 4096 set below, so the write cannot complete.
    const std::string large(64 * 1024, 'x');
    struct rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, the write that passes the
    // limit returns an error instead.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    // Lowering just the soft limit lets an unprivileged process raise it again afterwards; a
    // lowered hard limit could not be undone.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The limit holds for the whole process, including test output sent to a file. The results are
    // therefore stored, and checked once the limit and the signal handler are restored.
    const bool newFile =
        WriteFileInFolder(data, "frame-000001.png", large.data(), large.size(), where, error);
    // Copied because the next write uses the same error string.
    const std::string newError = error;
    const bool replaced = WriteFileInFolder(data, "frame-quit.png", large.data(), large.size(), where, error);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(newFile);
    // Compares just the beginning; the reason in parentheses is left open.
    EXPECT_EQ(newError.rfind("cannot be written (", 0), 0u) << newError;
    EXPECT_FALSE(replaced);
    // The failed replacement must leave the old file in place with its three bytes, and the failed
    // new file must not appear.
    EXPECT_EQ(Names(data), std::vector<std::string>{"frame-quit.png"});
    EXPECT_EQ(ReadWhole(data + "/frame-quit.png"), "old");
}

TEST(FolderFileWrite, AnAppendedFileIsARegularFileReachedWithoutALink)
{
    TempFolder folder;
    folder.WriteFile("outside/victim", "precious");
    folder.WriteFile("home/journal", "one\n");
    std::filesystem::create_symlink(folder.Join("outside/victim"), folder.Join("home/linked"));
    std::filesystem::create_directory(folder.Join("home/folder"));
    ASSERT_EQ(mkfifo(folder.Join("home/fifo").c_str(), 0600), 0);

    std::string error;
    // On success the caller owns the descriptor and closes it.
    const int journal = OpenRegularFileForAppending(folder.Join("home/journal"), error);
    ASSERT_GE(journal, 0) << error;
    ASSERT_EQ(write(journal, "two\n", 4), 4);
    close(journal);
    EXPECT_EQ(ReadWhole(folder.Join("home/journal")), "one\ntwo\n");
    // A missing file is created, not reported as an error.
    const int made = OpenRegularFileForAppending(folder.Join("home/new"), error);
    EXPECT_GE(made, 0) << error;
    close(made);

    const struct
    {
        const char* name;
        const char* error;
    } rows[] = {
        {"home/linked", "is a symbolic link, which is not followed"},
        // Refused at once: no reader is waited for.
        {"home/fifo", "is not a regular file"},
        {"home/folder", "is not a regular file"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Cleared so that a message left by the previous row cannot satisfy this one.
        error.clear();
        EXPECT_EQ(OpenRegularFileForAppending(folder.Join(row.name), error), -1);
        EXPECT_EQ(error, row.error);
    }
    EXPECT_EQ(ReadWhole(folder.Join("outside/victim")), "precious");
}
