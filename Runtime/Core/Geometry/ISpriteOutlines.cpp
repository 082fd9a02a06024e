/*
 * Holds the current sprite-outline provider in one file-local seam, read by GetSpriteOutlines and
 * replaced by SetSpriteOutlines; the base class's own GenerateOutline does nothing.
 */
#include "Runtime/Core/Geometry/ISpriteOutlines.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<ISpriteOutlines> s_SpriteOutlinesSeam;
}

void ISpriteOutlines::GenerateOutline(const Sprite*, float, int, int, Polygon2D::Paths&) {}

ISpriteOutlines& GetSpriteOutlines()
{
    return s_SpriteOutlinesSeam.Get();
}

ISpriteOutlines* SetSpriteOutlines(ISpriteOutlines* outlines)
{
    return s_SpriteOutlinesSeam.Set(outlines);
}
