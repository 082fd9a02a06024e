#pragma once
// Screenshots: a script's request is recorded and performed when the next frame is presented,
// on the finished back buffer. The pixels are read on the main thread; converting to RGB,
// encoding and writing the PNG happen on one writer thread, one write at a time. The player's
// frame writer reads and writes its frames through the same two steps.
#include <cstdint>
#include <string>
#include <vector>

// RGBA8 pixels, bottom row first.
struct ScreenshotImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The file name is taken against the documents folder; the factor is clamped to 0..16. A later
// request before the capture replaces the earlier one.
void ScheduleScreenshot(const std::string& fileName, int superSize);
bool IsScreenshotRequested();
// Performs the pending request: the window rectangle read back (factor 2 or more: every camera
// rendered factor x factor times with its projection shifted by a sub-pixel, the tiles
// interleaved into one image factor times the size), then written on the writer thread.
void CaptureScreenshot();
// Joins the writer thread.
void WaitForScreenshotWriter();

// The rectangle of the back buffer; false when the device cannot read it back.
bool ReadScreenshotImage(int x, int y, int width, int height, ScreenshotImage& image);
// Converts to 24-bit RGB and encodes it as a PNG file's bytes; false when it cannot.
bool EncodeScreenshotPNG(const ScreenshotImage& image, std::vector<uint8_t>& png);
// Converts to 24-bit RGB and writes a PNG file; false when it could not be written.
bool WriteScreenshotPNG(const ScreenshotImage& image, const std::string& path);
