#pragma once

// One cell of an atlas's binary split tree: a leaf receives one texture, or is split in two
// children that cover it together. Atlas pixels.

#include <memory>

class AtlasNode
{
  public:
    void Reset(float x, float y, float width, float height);

    // The leaf that takes a w x h texture with padding p (offsets of new cells rounded up to
    // multiples of 4 with align), or null when it does not fit.
    AtlasNode* Insert(float w, float h, float p, bool align);

    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool used = false;
    std::unique_ptr<AtlasNode> first, second;
};
