#pragma once
// Test sounds made in the test: tones and noise, encoded as WAV, Ogg Vorbis (libvorbisenc) or
// MPEG audio (FFmpeg's layer II encoder), a small tracker module, the reference decode of Ogg
// data with one vorbisfile read loop, and the reader of the float WAV files the audio output
// captures.

#include <cstdint>
#include <string>
#include <vector>

namespace AudioTestSignals
{
// Interleaved frames of a sine: amplitude sin(2 pi frequency n / rate + phase), the same in every
// channel.
std::vector<float> Sine(double frequency, uint32_t frames, int rate, int channels, float amplitude,
                        double phase = 0.0);
// White noise in -amplitude..amplitude from a fixed seed.
std::vector<float> Noise(uint32_t frames, int channels, float amplitude, uint32_t seed);

// A RIFF/WAVE file: bits 8 (unsigned), 16, 24 or 32 (integer PCM), or 0 for 32-bit float.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int channels, int rate, int bits);
// An Ogg Vorbis file at the quality (-0.1..1).
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate,
                                     float quality = 0.6f);
// MPEG-1 layer II frames of the samples (16-bit, 64 kbit/s a channel), one after another.
std::vector<uint8_t> EncodeMpegAudio(const std::vector<float>& samples, int channels, int rate);
// A four-channel module: one note of a square-wave sample on its first channel from row 0, cut at
// noteRows, the song ending after rows rows (at most 64) at the default 6 ticks of 125 BPM (0.12 s
// a row).
std::vector<uint8_t> MakeTrackerModule(int noteRows, int rows);
// The data decoded with vorbisfile's ov_read (16-bit), as floats (value / 32768).
std::vector<float> DecodeOggVorbis(const std::vector<uint8_t>& bytes, int* channels = nullptr,
                                   int* rate = nullptr);

struct WavFile
{
    int rate = 0;
    int channels = 0;
    // Interleaved, in -1..1 (integer formats scaled).
    std::vector<float> samples;
};
// False when the file does not open or is no WAV file this reader knows.
bool ReadWavFile(const std::string& path, WavFile& out);

// Root mean square of one channel over frames [first, first + count).
double ChannelRms(const std::vector<float>& samples, int channels, int channel, size_t first, size_t count);
} // namespace AudioTestSignals
