#pragma once
// The outline a 2D polygon collider takes from a sprite: the traced shape of the sprite's
// rectangle of its texture. The textures module installs it.
#include "Runtime/Core/Geometry/ISpriteOutlines.h"

class SpritePolygonOutlines : public ISpriteOutlines
{
  public:
    void GenerateOutline(const Sprite* sprite, float detail, int alphaTolerance, int holeDetection,
                         Polygon2D::Paths& paths) override;
};
