#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

// A fresh folder under the system's temporary folder for one test, removed with everything
// in it at the end. Made and cleaned up with the standard library, not with the code under test;
// a folder that cannot be made fails the test.
class TempFolder
{
  public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorna-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
        EXPECT_FALSE(m_Path.empty()) << "no temporary folder";
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string Join(const std::string& name) const { return m_Path + "/" + name; }

    // Writes a file (and its parent folders) with the given bytes; a failed write fails the test.
    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = std::filesystem::path(m_Path) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path, std::ios::binary);
        file << bytes;
        EXPECT_TRUE(file.good()) << name;
    }
    std::string ReadFile(const std::string& name) const
    {
        std::ifstream in(std::filesystem::path(m_Path) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::string m_Path;
};
