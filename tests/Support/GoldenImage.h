#pragma once
// PNG images of the rendering tests and their golden compare, in one place for every binary.
//
// GL frames come bottom row first (glReadPixels); images written by programs top row first. A
// compare writes what was drawn beside the test, then with VORNA_UPDATE_GOLDENS=1 rewrites the
// golden instead of comparing (look at every changed PNG before committing it).
#include <cstdint>
#include <string>
#include <vector>

enum class ImageRows
{
    kBottomFirst,
    kTopFirst
};

struct GoldenTolerance
{
    int channel = 8;          // a pixel differs when one of its channels differs by more
    int outlierChannel = 8;   // no channel of any pixel may differ by more
    int outlierDivisor = 200; // at most pixels / outlierDivisor pixels may differ; 0: none may
};

// VORNA_UPDATE_GOLDENS is 1: goldens are rewritten instead of compared.
bool UpdatingGoldens();

bool WriteRGBAPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  ImageRows rows = ImageRows::kBottomFirst);
// False when the file is missing or no PNG.
bool ReadRGBAPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                 ImageRows rows = ImageRows::kBottomFirst);

// Writes rgba (width x height, in rows order) to drawnPath, then rewrites goldenPath or expects it
// to hold an image of that size within the tolerance; name labels the failures.
void ExpectPixelsMatchGolden(const std::vector<uint8_t>& rgba, int width, int height, ImageRows rows,
                             const std::string& drawnPath, const std::string& goldenPath,
                             const std::string& name, const GoldenTolerance& tolerance);
