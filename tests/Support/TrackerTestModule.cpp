// A four-channel module of the classic layout ("M.K."): one looping square-wave sample played at
// one note on channel 0 for the rows asked, then silence: the test's tracker file without a file
// in the tree.
#include "tests/Support/AudioTestSignals.h"

#include <cstring>

namespace AudioTestSignals
{
namespace
{
void PutBigEndian16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
{
    bytes[at] = static_cast<uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<uint8_t>(value);
}
} // namespace

std::vector<uint8_t> MakeTrackerModule(int noteRows, int rows)
{
    constexpr size_t kHeader = 1084;
    constexpr size_t kPattern = 64 * 4 * 4;
    constexpr uint16_t kSampleWords = 32;
    std::vector<uint8_t> bytes(kHeader + kPattern + 2 * kSampleWords, 0);
    std::memcpy(bytes.data(), "vorna test", 10);
    // Sample 1: name, length in words, finetune 0, volume 64, looping over all of itself.
    const size_t sample = 20;
    std::memcpy(&bytes[sample], "square", 6);
    PutBigEndian16(bytes, sample + 22, kSampleWords);
    bytes[sample + 25] = 64;
    PutBigEndian16(bytes, sample + 26, 0);
    PutBigEndian16(bytes, sample + 28, kSampleWords);
    // Every other sample header says "no loop" too.
    for (size_t s = 1; s < 31; ++s)
        PutBigEndian16(bytes, 20 + s * 30 + 28, 1);
    bytes[950] = 1;   // song length: one order
    bytes[951] = 127; // the restart byte of old trackers
    bytes[952] = 0;   // order 0: pattern 0
    std::memcpy(&bytes[1080], "M.K.", 4);
    // Rows: sample 1 at period 428 (C-2) on channel 0 in row 0; a note cut (volume 0) at noteRows;
    // the pattern breaks after `rows` rows.
    auto cell = [&](int row, int channel) { return kHeader + static_cast<size_t>(row * 4 + channel) * 4; };
    const uint16_t period = 428;
    bytes[cell(0, 0)] = static_cast<uint8_t>(0x00 | (period >> 8));
    bytes[cell(0, 0) + 1] = static_cast<uint8_t>(period);
    bytes[cell(0, 0) + 2] = 0x10; // sample 1
    if (noteRows < rows)
        bytes[cell(noteRows, 0) + 2] = 0x0C; // set volume 0
    if (rows < 64)
        bytes[cell(rows - 1, 1) + 2] = 0x0D; // pattern break: the song ends after this row
    // The square wave, loud: +-100 of 127.
    for (size_t i = 0; i < 2 * kSampleWords; ++i)
        bytes[kHeader + kPattern + i] =
            static_cast<uint8_t>(static_cast<int8_t>(i < kSampleWords ? 100 : -100));
    return bytes;
}
} // namespace AudioTestSignals
