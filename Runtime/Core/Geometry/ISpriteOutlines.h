#pragma once
// What a 2D polygon asks of the sprite code, which sits above the core: a sprite's outline as
// closed paths. The null form leaves the paths empty; the textures module installs the sprites'.
#include "Runtime/Core/Geometry/Polygon2D.h"

class Sprite;

class ISpriteOutlines
{
  public:
    virtual ~ISpriteOutlines() = default;
    // Fills the empty paths with the sprite's outline; the parameters are the polygon
    // collider's (detail, alpha tolerance, hole detection).
    virtual void GenerateOutline(const Sprite* sprite, float detail, int parameterA, int parameterB,
                                 Polygon2D::Paths& paths);
};

ISpriteOutlines& GetSpriteOutlines();
// Null puts the null form back; returns the previous one.
ISpriteOutlines* SetSpriteOutlines(ISpriteOutlines* outlines);
