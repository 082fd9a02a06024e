#pragma once

// What one drawn canvas element (or one nested canvas) hands its canvas for batching. The
// element's renderer fills and updates it (UIRenderer), the canvas owns the list (Canvas), the
// batched mesh orders and merges it (BatchedMesh).

#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"

#include <cstdint>

struct CanvasVertex;

enum CanvasStencilMode : int32_t
{
    kCanvasStencilNormal = 0,
    kCanvasStencilMaskStart = 1,
    kCanvasStencilMaskEnd = 2,
};

struct CanvasRenderRecord
{
    int32_t material = 0; // instance ID: the variant of the stencil mode; 0 for a nested canvas
    int32_t texture = 0;  // instance ID of the main texture; 0 for a nested canvas
    // Element to canvas: the canvas's world-to-local times the element's local-to-world.
    Matrix4x4f matrix = Matrix4x4f::identity;
    MinMaxAABB localBounds;
    // The local bounds through the matrix, in canvas space, for the overlap test.
    Rectf canvasRect;
    ColorRGBA32 color{255, 255, 255, 255};
    const CanvasVertex* vertices = nullptr; // the element's, not owned
    int32_t vertexCount = 0;
    int32_t stencilMode = kCanvasStencilNormal;
    uint8_t nestedCanvas = 0;
};
