// Audio clips in bundle text: sounds mixed from tones, chords, noise and note sequences (by
// frequency or note name, timed in beats, shaped by decay, glide and low-pass) into 16-bit PCM
// WAV data, and the descriptions the builder refuses.
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/TextSound.h"
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace
{
struct Pcm
{
    uint32_t rate = 0;
    uint16_t channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

bool ReadPcm(const std::vector<uint8_t>& wav, Pcm& pcm)
{
    if (wav.size() < 44 || std::memcmp(wav.data(), "RIFF", 4) != 0 ||
        std::memcmp(wav.data() + 8, "WAVEfmt ", 8) != 0 || std::memcmp(wav.data() + 36, "data", 4) != 0)
        return false;
    std::memcpy(&pcm.channels, wav.data() + 22, 2);
    std::memcpy(&pcm.rate, wav.data() + 24, 4);
    std::memcpy(&pcm.bits, wav.data() + 34, 2);
    uint32_t bytes = 0;
    std::memcpy(&bytes, wav.data() + 40, 4);
    if (bytes != wav.size() - 44)
        return false;
    pcm.samples.resize(bytes / 2);
    std::memcpy(pcm.samples.data(), wav.data() + 44, bytes);
    return true;
}

Pcm Mix(const char* text)
{
    std::vector<uint8_t> wav;
    std::string error;
    Pcm pcm;
    EXPECT_TRUE(MakeWAVFromTextSound(ordered_json::parse(text), wav, error)) << error;
    EXPECT_TRUE(ReadPcm(wav, pcm));
    return pcm;
}

// Rising zero crossings, which count a tone's cycles.
int Cycles(const Pcm& pcm, size_t first, size_t last)
{
    int cycles = 0;
    for (size_t i = first + 1; i < last && i < pcm.samples.size(); ++i)
        cycles += pcm.samples[i - 1] < 0 && pcm.samples[i] >= 0;
    return cycles;
}

double Rms(const Pcm& pcm, size_t first, size_t last)
{
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = first; i < last && i < pcm.samples.size(); ++i, ++count)
        sum += double(pcm.samples[i]) * pcm.samples[i];
    return count > 0 ? std::sqrt(sum / count) : 0.0;
}

int Peak(const Pcm& pcm, size_t first, size_t last)
{
    int peak = 0;
    for (size_t i = first; i < last && i < pcm.samples.size(); ++i)
        peak = std::max(peak, std::abs(int(pcm.samples[i])));
    return peak;
}
} // namespace

TEST_F(ToolBundleTest, SoundsMixTheirPartsAtTheirTimes)
{
    // A note, a rest and a note: 0.3 s at 8000 frames a second, silent in the rest.
    Pcm notes = Mix(R"({"rate": 8000, "parts": [{"notes": [[440, 0.1], [0, 0.1], [660, 0.1]], "volume": 0.5,
                        "wave": "square", "attack": 0, "release": 0}]})");
    EXPECT_EQ(notes.rate, 8000u);
    EXPECT_EQ(notes.channels, 1);
    EXPECT_EQ(notes.bits, 16);
    ASSERT_EQ(notes.samples.size(), 2400u);
    EXPECT_EQ(Peak(notes, 0, 800), 16384);
    EXPECT_EQ(Peak(notes, 800, 1600), 0);
    EXPECT_EQ(Peak(notes, 1600, 2400), 16384);

    // Two full-scale parts clip rather than wrap; a part starts at its time; the length may be
    // given.
    Pcm loud = Mix(
        R"({"rate": 8000, "length": 0.5, "parts": [{"tone": 100, "volume": 1, "wave": "square", "attack": 0},
                       {"tone": 100, "volume": 1, "wave": "square", "attack": 0},
                       {"noise": 5, "at": 0.25, "seconds": 0.1, "volume": 0.2}]})");
    ASSERT_EQ(loud.samples.size(), 4000u);
    EXPECT_EQ(Peak(loud, 0, 1000), 32767);
    EXPECT_GE(int(loud.samples[1]) * int(loud.samples[0]), 0) << "no sign flip from wrapping";

    // A looping sound wraps its last part to the start; without the flag it is cut.
    Pcm looped =
        Mix(R"({"rate": 8000, "length": 0.2, "loop": true, "parts": [{"tone": 200, "at": 0.1, "seconds": 0.2,
                         "volume": 0.5, "wave": "square", "attack": 0, "release": 0}]})");
    EXPECT_GT(Peak(looped, 0, 800), 0);
    Pcm cut = Mix(R"({"rate": 8000, "length": 0.2, "parts": [{"tone": 200, "at": 0.1, "seconds": 0.2,
                      "volume": 0.5, "wave": "square", "attack": 0, "release": 0}]})");
    EXPECT_EQ(Peak(cut, 0, 800), 0);
}

TEST_F(ToolBundleTest, SoundsTakeNoteNamesBeatsAndShapes)
{
    // A note name is its equal-tempered frequency; a chord of names the chord of those.
    EXPECT_EQ(Mix(R"({"rate": 8000, "parts": [{"tone": "A4", "seconds": 0.1}]})").samples,
              Mix(R"({"rate": 8000, "parts": [{"tone": 440, "seconds": 0.1}]})").samples);
    EXPECT_EQ(
        Mix(R"({"rate": 8000, "parts": [{"chord": "A3 E4", "seconds": 0.1}]})").samples,
        Mix(R"({"rate": 8000, "parts": [{"chord": [220, 329.6275569128699], "seconds": 0.1}]})").samples);
    EXPECT_EQ(Mix(R"({"rate": 8000, "parts": [{"tone": "C#5", "seconds": 0.1}]})").samples,
              Mix(R"({"rate": 8000, "parts": [{"tone": 554.3652619537442, "seconds": 0.1}]})").samples);

    // Beats scale the notes and the part's start; "-" rests as 0 does.
    Pcm beats =
        Mix(R"({"rate": 8000, "parts": [{"notes": [["A4", 2], ["-", 2], ["E5 A5", 2]], "beat": 0.05, "at": 1,
                        "wave": "square", "attack": 0, "release": 0}]})");
    ASSERT_EQ(beats.samples.size(), 2800u);
    EXPECT_EQ(Peak(beats, 0, 400), 0);
    EXPECT_GT(Peak(beats, 400, 1200), 0);
    EXPECT_EQ(Peak(beats, 1200, 2000), 0);
    EXPECT_GT(Peak(beats, 2000, 2800), 0);

    // A decay of 0.05 s leaves a 0.4 s note at e^-8 of its start.
    Pcm decayed = Mix(R"({"rate": 8000, "parts": [{"tone": 200, "seconds": 0.4, "decay": 0.05, "volume": 1,
                          "wave": "square", "attack": 0, "release": 0}]})");
    EXPECT_GT(Peak(decayed, 0, 200), 30000);
    EXPECT_LT(Peak(decayed, 3000, 3200), 100);

    // A glide from 200 Hz to 800 Hz over a second: a quarter of the cycles at its start.
    Pcm glide = Mix(
        R"({"rate": 8000, "parts": [{"tone": 200, "seconds": 1, "sweep": 4, "attack": 0, "release": 0}]})");
    EXPECT_NEAR(Cycles(glide, 0, 800), 21, 2);
    EXPECT_NEAR(Cycles(glide, 7200, 8000), 75, 3);

    // A low-pass at 200 Hz takes most of white noise away.
    const double open = Rms(Mix(R"({"rate": 8000, "parts": [{"noise": 3, "seconds": 0.5}]})"), 0, 4000);
    const double filtered =
        Rms(Mix(R"({"rate": 8000, "parts": [{"noise": 3, "seconds": 0.5, "lowpass": 200}]})"), 0, 4000);
    EXPECT_LT(filtered, open * 0.3);
}

TEST_F(ToolBundleTest, SoundTextsThatMakeNoSoundAreRefused)
{
    const struct
    {
        const char* text;
        const char* reason;
    } bad[] = {
        {R"({"parts": []})", "'parts' must be an array of 1 to 256 parts"},
        {R"({"parts": [{"tone": 440, "noise": 3}]})", "needs one of 'tone', 'chord', 'noise' or 'notes'"},
        {R"({"parts": [{"tone": -1}]})", "a frequency is a number from 0 to 20000"},
        {R"({"parts": [{"tone": 440, "volume": 2}]})", "'volume' must be a number from 0 to 1"},
        {R"({"parts": [{"tone": 440, "wave": "pulse"}]})", "'wave' must be sine, square, triangle or saw"},
        {R"({"parts": [{"notes": [[440]]}]})", "a note is [frequency, seconds > 0]"},
        {R"({"parts": [{"chord": []}]})", "'chord' must be 1 to 16 frequencies"},
        {R"({"rate": 100, "parts": [{"tone": 440}]})", "'rate' must be a number from 8000 to 96000"},
        {R"({"parts": [{"tone": 440, "seconds": 601}]})", "'seconds' must be a number from"},
        {R"({"pitch": 1, "parts": [{"tone": 440}]})", "unknown key 'pitch'"},
        {R"({"loop": 1, "parts": [{"tone": 440}]})", "'loop' must be true or false"},
        {R"({"parts": [{"tone": "H4"}]})", "'H4' is not a note name such as A4, C#5 or Eb3"},
        {R"({"parts": [{"notes": [["C4 X", 1]]}]})", "'X' is not a note name"},
        {R"({"parts": [{"tone": 440, "decy": 1}]})", "unknown key 'decy'"},
        {R"({"parts": [{"tone": 440, "sweep": 0}]})", "'sweep' must be a number from 0.01 to 100"},
        {R"({"parts": [{"noise": 1, "lowpass": 5}]})", "'lowpass' must be a number from 10 to 20000"},
        {R"({"parts": [{"notes": [[440, 100]], "beat": 10}]})", "longer than 600 seconds"},
    };
    for (const auto& row : bad)
    {
        SCOPED_TRACE(row.text);
        std::vector<uint8_t> wav;
        std::string error;
        EXPECT_FALSE(MakeWAVFromTextSound(ordered_json::parse(row.text), wav, error));
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }

    // What a sound costs is bounded as a whole, before any of it is mixed: a long tone at the
    // highest rate has too many samples, and many parts of long chords play too many, though
    // each number alone is allowed.
    std::string chords = R"({"parts": [)";
    for (int p = 0; p < 256; ++p)
        chords += std::string(p > 0 ? ", " : "") +
                  R"({"chord": "C4 E4 G4 B4 D5 F5 A5 C6 E3 G3 B3 D4 F4 A4 C5 E5", "seconds": 300})";
    chords += "]}";
    const struct
    {
        std::string text;
        const char* reason;
    } costly[] = {
        {R"({"rate": 96000, "parts": [{"tone": 440, "seconds": 600}]})",
         "sound: 600 s at 96000 frames a second is 57600000 samples; a sound has at most 8000000"},
        {chords, "sound: its notes play 27095040000 samples"},
        // The samples a part plays past the end of a sound that does not loop are not made.
        {R"({"length": 1, "parts": [{"chord": "C4 E4 G4 B4", "seconds": 600}, {"noise": 1, "seconds": 600}]})",
         ""},
        {R"({"length": 1, "loop": true, "parts": [{"chord": "C4 E4 G4 B4 D5 F5", "seconds": 600}]})",
         "sound: its notes play 79380000 samples (each note's samples times its voices, over its parts); a "
         "sound plays at most 64000000"},
    };
    for (const auto& row : costly)
    {
        SCOPED_TRACE(row.reason);
        std::vector<uint8_t> wav;
        std::string error;
        EXPECT_EQ(MakeWAVFromTextSound(ordered_json::parse(row.text), wav, error), *row.reason == '\0');
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }

    // Only an audio clip is made from a sound.
    std::vector<uint8_t> bytes;
    std::string error;
    const ordered_json text = ordered_json::parse(
        R"({"objects": [{"pathID": 2, "class": "TextAsset", "sound": {"parts": [{"tone": 440}]}, "fields": {}}]})");
    EXPECT_FALSE(BuildFileFromText(Manager(), "sharedassets0.assets", text, bytes, error));
    EXPECT_NE(error.find("only an AudioClip is made from a 'sound'"), std::string::npos) << error;
}
