// The built vorna-bundle writing a bundle's files into the Data folder it is given: a link planted
// there (to a file or a folder outside) is refused by name, and nothing outside is written.
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace

TEST(BundleProgram, WritesNoFileThroughALinkInItsDataFolder)
{
    const struct
    {
        const char* what;
        const char* file;
        bool folder; // a link to the outside folder, else to the outside file
    } rows[] = {
        {"a file's link", "mainData", false},
        {"a subfolder's link", "Resources", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        folder.WriteFile("outside/victim", "precious");
        folder.WriteFile("bundle.json", R"({"files": {"mainData": {"objects": [
            {"pathID": 1, "class": "PlayerSettings", "fields": {}}]},
          "Resources/extra": {"objects": []}}})");
        std::filesystem::create_directories(folder.Join("Data"));
        const std::string link = folder.Join(std::string("Data/") + row.file);
        if (row.folder)
            std::filesystem::create_directory_symlink(folder.Join("outside"), link);
        else
            std::filesystem::create_symlink(folder.Join("outside/victim"), link);
        const ProcessResult run =
            RunProgram(VORNA_BUNDLE_BINARY, {folder.Join("bundle.json"), "-o", folder.Join("Data")});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("vorna-bundle: " + link + " is a symbolic link, which is not followed"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(ReadWhole(folder.Join("outside/victim")), "precious");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Join("outside")),
                                std::filesystem::directory_iterator()),
                  1);
    }
}
