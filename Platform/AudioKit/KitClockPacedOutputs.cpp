#include "Platform/AudioKit/Internal/KitMemory.h"
#include "Platform/AudioKit/Internal/KitObjects.h"
#include "Platform/AudioKit/Internal/KitOutput.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AudioKit
{
namespace
{
class KitNoSoundOutput final : public KitOutput
{
  public:
    Result Open(KitSystem*) override { return kOK; }
    void Close() override {}
    bool IsClockPaced() const override { return true; }
};

// A RIFF/WAVE file of 32-bit float stereo frames; the sizes in its header are written when the
// file closes (a file cut short keeps the placeholders and its frames).
class KitWavOutput final : public KitOutput
{
  public:
    explicit KitWavOutput(const char* path) { std::snprintf(m_Path, sizeof(m_Path), "%s", path); }
    ~KitWavOutput() override { Close(); }

    Result Open(KitSystem* system) override
    {
        if (m_Path[0] == '\0')
            return kErrInvalidParam;
        // Opened without blocking, so a FIFO in the file's place is refused instead of waited on; a
        // device is refused too, since the header is completed in place when the capture ends.
        const int fd = ::open(m_Path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
        if (fd < 0)
            return kErrOutputInit;
        struct stat info = {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd, 0) != 0 ||
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
            (m_File = ::fdopen(fd, "wb")) == nullptr)
        {
            ::close(fd);
            return kErrOutputInit;
        }
        m_Rate = static_cast<uint32_t>(system->sampleRate);
        return WriteHeader(0) ? kOK : kErrOutputInit;
    }

    void Close() override
    {
        if (m_File == nullptr)
            return;
        std::fflush(m_File);
        if (std::fseek(m_File, 0, SEEK_SET) == 0)
            WriteHeader(m_Frames);
        std::fclose(m_File);
        m_File = nullptr;
    }

    bool IsClockPaced() const override { return true; }

    bool WriteBlock(const float* frames, uint32_t count) override
    {
        if (m_File == nullptr || m_Failed)
            return !m_Failed;
        // Little-endian floats: the file format's byte order is this machine's. A failed write
        // (a full disk) ends the capture; the frames so far stay in the file.
        if (std::fwrite(frames, sizeof(float) * 2, count, m_File) != count || std::fflush(m_File) != 0)
        {
            m_Failed = true;
            return false;
        }
        m_Frames += count;
        return true;
    }

  private:
    static void PutU32(uint8_t* at, uint32_t value)
    {
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>(value >> 8);
        at[2] = static_cast<uint8_t>(value >> 16);
        at[3] = static_cast<uint8_t>(value >> 24);
    }
    static void PutU16(uint8_t* at, uint16_t value)
    {
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>(value >> 8);
    }

    bool WriteHeader(uint64_t frames)
    {
        // RIFF(4) size(4) WAVE(4) | fmt (8 + 18) | fact (8 + 4) | data (8) = 58 bytes
        uint8_t header[58] = {};
        const uint64_t dataBytes64 = frames * 8;
        const uint32_t dataBytes =
            dataBytes64 > 0xFFFFFF00u ? 0xFFFFFF00u : static_cast<uint32_t>(dataBytes64);
        std::memcpy(header, "RIFF", 4);
        PutU32(header + 4, 50 + dataBytes);
        std::memcpy(header + 8, "WAVE", 4);
        std::memcpy(header + 12, "fmt ", 4);
        PutU32(header + 16, 18);
        PutU16(header + 20, 3); // IEEE float
        PutU16(header + 22, 2);
        PutU32(header + 24, m_Rate);
        PutU32(header + 28, m_Rate * 8);
        PutU16(header + 32, 8);
        PutU16(header + 34, 32);
        PutU16(header + 36, 0);
        std::memcpy(header + 38, "fact", 4);
        PutU32(header + 42, 4);
        PutU32(header + 46, static_cast<uint32_t>(dataBytes / 8));
        std::memcpy(header + 50, "data", 4);
        PutU32(header + 54, dataBytes);
        return std::fwrite(header, 1, sizeof(header), m_File) == sizeof(header);
    }

    char m_Path[1024] = {};
    std::FILE* m_File = nullptr;
    uint32_t m_Rate = 44100;
    uint64_t m_Frames = 0;
    bool m_Failed = false;
};
} // namespace

KitOutput* CreateKitNoSoundOutput()
{
    return KitNew<KitNoSoundOutput>(kMemoryNormal);
}

KitOutput* CreateKitWavOutput(const char* path)
{
    return KitNew<KitWavOutput>(kMemoryNormal, path);
}

void DestroyKitOutput(KitOutput* output)
{
    KitDelete(output, kMemoryNormal);
}
} // namespace AudioKit
