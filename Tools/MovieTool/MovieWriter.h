#pragma once
// Writes a movie of generated frames: MPEG-4 video in an MP4 file whose index comes first, a key
// frame every few frames, frames in YUV 4:2:0 at a high quality. Frame n of the pattern is one
// flat colour of the test palette (MovieTestColour) with a white square in the upper half that steps
// across the picture, so that a test can tell from a pixel which frame it sees. With a sound rate
// the movie has a stereo AAC sound track of a tone whose pitch steps up each second
// (MovieTestToneFrequency), so that a test can tell from what it hears where the sound is.
#include <cstdint>
#include <string>

struct MovieWriterSettings
{
    int width = 64;
    int height = 48;
    int frames = 20;
    int rate = 10;
    int keyFrameInterval = 5;
    // Samples per second of the sound track; 0: none.
    int soundRate = 0;
};

// The tone's pitch (Hz) at a time of the movie: 400 in the first second, 200 more each second.
double MovieTestToneFrequency(double seconds);

// The flat colour of frame n (RGB).
void MovieTestColour(int frame, uint8_t rgb[3]);

// False with the error set.
bool WriteTestMovie(const std::string& path, const MovieWriterSettings& settings, std::string& error);
