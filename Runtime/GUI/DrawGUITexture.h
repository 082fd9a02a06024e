#pragma once

// The one routine that puts a textured rectangle on the screen: GUI textures, the immediate-mode
// GUI's styles and the scripts' Graphics.DrawTexture all draw through it. A rectangle is one quad,
// or with borders a nine-slice of 16 vertices whose border cells keep their pixel size, written
// straight into the device's dynamic buffer (24-byte vertices: position, colour, uv) and drawn
// with every pass of the material, by default the shared "Internal-GUITexture.shader" material.
// The caller sets the matrices (pixels, y up). Main thread.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rectf.h"

#include <cstdint>

class Material;
class Shader;
class Texture;
namespace Shadeline
{
class PropertySheet;
}

// The shared material of the GUI texture shader, made on first call; null while the shader is
// missing (it is looked for again next time).
Material* InitGUITextureMaterial();
Shader* GetGUITextureShader();
// Forgets the shared material (class clean-up; the material itself stays).
void ForgetGUITextureMaterial();
int GetGUITextureMainTexID();

// screenRect in pixels with y down (its bottom edge shows the bottom of the source rectangle);
// sourceRect in texture coordinates; borders in pixels. A null material takes the shared one. A
// null texture logs "DrawGUITexture: texture is null" and draws nothing.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Material* material);

// Binds the texture to the sheet's _MainTex with its UV scale, scaled down further for a
// non-power-of-two texture the device pads to a larger size.
void BindGUITextureToSheet(Shadeline::PropertySheet& sheet, Texture& texture);
// A two-dimensional texture that the device pads to a larger size, where the given size is not a
// power of two (0 counts as one).
bool IsPaddedNonPowerOfTwo(const Texture& texture, int width, int height);
// The part of the texture's device size its data covers (1 unless the device pads it), at the
// given mip level shift.
void GetGUITexturePaddingScale(const Texture& texture, int mipShift, float& fx, float& fy);

// floor(v + 0.5) as the GUI rounds it: v + 0.5, minus 0.99999994 when negative, truncated.
float RoundGUICoordinate(float value);
// The 54 indices of a 4 x 4 vertex grid (vertex 4 * row + column): two triangles per cell.
void WriteNineSliceIndices(uint16_t* indices);
constexpr int kNineSliceVertexCount = 16;
constexpr uint32_t kGUIVertexChannelMask = 13; // position, colour, first texture coordinate
constexpr int kNineSliceIndexCount = 54;
