#pragma once

// A null device that keeps every chunk it draws (vertices, indices and the matrices in force), the
// GUI texture and text shaders of the sample bundle behind a script mapper, a 320 x 480 window,
// an empty element registry and no built-in font; every object made is destroyed after the test.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Text/TextVertex.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class Camera;
class Font;
class GUILayer;
class GUIText;
class GUITexture;
class GameObject;
class Material;
class Object;
class ScriptMapper;
class Shader;
class Texture2D;

// Appends the value's bytes as they lie in memory (the stored forms are little-endian).
template <class T> void AppendStoredBytes(std::vector<uint8_t>& bytes, T value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(value));
}

class GUIChunkRecorder : public GfxDeviceNull
{
  public:
    struct Chunk
    {
        std::vector<UIVertex> vertices;
        std::vector<uint16_t> indices;
        Matrix4x4f world, view, projection;
    };
    void OnDraw(const DrawRecord& draw) override;

    std::vector<Chunk> chunks;
    // Every draw: its kind and vertex count.
    std::vector<std::pair<std::string, int>> draws;
};

class GUITest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    Shader* LoadSampleShader(const std::string& fileName);
    Texture2D* MakeTexture(int width, int height);
    // A camera on the whole window with a GUI layer, culling every layer unless told.
    Camera& MakeCamera(const Rectf& viewport = Rectf(0, 0, 1, 1));
    GUILayer& LayerOf(Camera& camera);
    // Positions are viewport units; z is the depth.
    GUITexture& MakeGUITexture(const Vector3f& position, const Vector3f& scale, const Rectf& inset,
                               Texture2D* texture = nullptr);
    GUIText& MakeGUIText(const char* text, const Vector3f& position, Font* font = nullptr);
    // A static font, `advance` pixels per character and 10 per line, with its own material.
    Font& MakeStaticFont(float advance = 10.0f);
    void Keep(Object* object);

    static constexpr float kWindowWidth = 320.0f;
    static constexpr float kWindowHeight = 480.0f;

    GUIChunkRecorder* m_Device = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    Shader* m_TextureShader = nullptr;
    Shader* m_FontShader = nullptr;
    std::vector<Object*> m_Objects;
    std::vector<int32_t> m_ObjectIDs;
};
