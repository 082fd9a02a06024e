/*
 * Builds the global state that GUI tests run against, makes their cameras, elements, fonts and
 * textures, and takes it all down again. SetUp installs a recording device and a script mapper,
 * which the makers depend on: shaders are entered in the mapper and static fonts use the font
 * shader loaded there. What the makers create goes through Keep into two parallel lists, which
 * TearDown walks backwards. While a layer renders, the device copies each chunk with its matrices,
 * so a test can render first and inspect the result afterwards.
 */
#include "tests/GUI/GUITestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/GUI/DrawGUITexture.h"
#include "Runtime/GUI/GUIElementRegistry.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUIText.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/GfxDevice/Internal/NullBuffers.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextServices.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstring>

namespace
{
// As the built-in font source, this makes every lookup yield null.
Font* NoBuiltinFont()
{
    return nullptr;
}
// Serves as both text frame sources, so the text code sees frame 1 for the whole test.
int FirstFrame()
{
    return 1;
}
} // namespace

// Notes every draw in draws, but goes on to copy the geometry only for kind "DrawChunk". Copies
// are needed because the buffer offers just its last chunk.
void GUIChunkRecorder::OnDraw(const DrawRecord& draw)
{
    GfxDeviceNull::OnDraw(draw);
    draws.emplace_back(draw.kind, draw.vertexCount);
    if (std::strcmp(draw.kind, "DrawChunk") != 0)
        return;
    const auto& buffer = static_cast<NullDynamicVBO&>(GetDynamicVBO());
    Chunk chunk;
    // Vertices of another stride cannot be read as UIVertex. Such a chunk is still recorded, with
    // an empty vertex list, so the number of chunks stays right.
    if (buffer.GetLastChunkStride() == sizeof(UIVertex))
    {
        const auto* vertices = reinterpret_cast<const UIVertex*>(buffer.GetChunkVertices());
        chunk.vertices.assign(vertices, vertices + draw.vertexCount);
    }
    if (draw.indices != nullptr)
        chunk.indices.assign(draw.indices, draw.indices + draw.indexCount);
    // The matrices are taken by value at the moment of the draw, so later changes on the device do
    // not alter the record.
    std::memcpy(chunk.world.m_Data, GetWorldMatrix(), sizeof(chunk.world.m_Data));
    std::memcpy(chunk.view.m_Data, GetViewMatrix(), sizeof(chunk.view.m_Data));
    std::memcpy(chunk.projection.m_Data, GetProjectionMatrix(), sizeof(chunk.projection.m_Data));
    chunks.push_back(std::move(chunk));
}

// The registry, the cached material and the layout cache are cleared so that nothing left by an
// earlier test shows. The mapper must be in place before the shaders load, because
// LoadSampleShader writes to it.
void GUITest::SetUp()
{
    m_Device = new GUIChunkRecorder();
    SetGfxDevice(m_Device);
    GetRenderManager().SetWindowRect(Rectf(0, 0, kWindowWidth, kWindowHeight));
    GetGUIElementRegistry().Clear();
    ForgetGUITextureMaterial();
    SetBuiltinFontSource(&NoBuiltinFont);
    SetTextFrameSources(&FirstFrame, &FirstFrame);
    TextLayoutCache::Clear();
    m_Mapper = CreateObjectFromCode<ScriptMapper>(MemoryLabel::BaseObject);
    SetManagerInTable(kScriptMapperSlot, m_Mapper);
    m_TextureShader = LoadSampleShader("Internal-GUITexture.shader");
    m_FontShader = LoadSampleShader("Font.shader");
}

// Kept objects go while the device, the mapper and the registry are still there; the device is
// taken away last.
void GUITest::TearDown()
{
    TextLayoutCache::Clear();
    // The test comes before the decrement takes effect, so the unsigned index ends cleanly: with
    // two objects it visits 1, then 0.
    for (size_t i = m_Objects.size(); i-- > 0;)
        if (Object* object = Object::IDToPointer(m_ObjectIDs[i]))
        {
            if (object->IsDerivedFrom(GameObject::kClassID))
                DestroyObjectImmediate(object);
            else
                DeleteObjectAndUnpersist(object);
        }
    m_Objects.clear();
    m_ObjectIDs.clear();
    GetRenderManager().AddRemovePendingCameras();
    Shader::ReleaseQueuedParsedShaders();
    ForgetGUITextureMaterial();
    GetGUIElementRegistry().Clear();
    // The slot is emptied before the mapper is deleted, so the table does not point to a dead
    // object. The mapper is not in the kept lists, hence its own deletion.
    SetManagerInTable(kScriptMapperSlot, nullptr);
    DeleteObjectAndUnpersist(m_Mapper);
    SetBuiltinFontSource(nullptr);
    SetTextFrameSources(nullptr, nullptr);
    SetGfxDevice(nullptr);
    m_Device = nullptr;
}

// Both lists grow together, so index i means the same object in each. The ID is read now, while
// the object surely exists.
void GUITest::Keep(Object* object)
{
    m_Objects.push_back(object);
    m_ObjectIDs.push_back(object->GetInstanceID());
}

Shader* GUITest::LoadSampleShader(const std::string& fileName)
{
    std::string text;
    EXPECT_TRUE(ReadFileToString(JoinPaths(VORNA_SAMPLE_SHADER_DIR, fileName), text)) << fileName;
    Shader* shader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
    Keep(shader);
    shader->SetScriptDefault(text);
    // The index is rebuilt after the new entry, so that a lookup by name can find this shader.
    m_Mapper->GetShaders().GetObjectToName()[PPtr<Shader>(shader)] = shader->GetName();
    m_Mapper->GetShaders().RebuildNameIndex();
    return shader;
}

Texture2D* GUITest::MakeTexture(int width, int height)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    Keep(texture);
    texture->Reset();
    EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1));
    return texture;
}

// The viewport is in fractions of the window: (0, 0, 0.5, 1) would cover 160 x 480 pixels.
Camera& GUITest::MakeCamera(const Rectf& viewport)
{
    GameObject* gameObject =
        CreateGameObjectWithComponents("Camera", {"Transform", "Camera", "GUILayer", nullptr});
    Keep(gameObject);
    Camera& camera = *static_cast<Camera*>(gameObject->FindComponentOfExactClass(Camera::kClassID));
    camera.SetNormalizedViewportRect(viewport);
    return camera;
}

// The camera's object must carry a GUILayer, as those from MakeCamera do; the result is
// dereferenced unchecked.
GUILayer& GUITest::LayerOf(Camera& camera)
{
    return *static_cast<GUILayer*>(camera.GetGameObject()->FindComponentOfExactClass(GUILayer::kClassID));
}

GUITexture& GUITest::MakeGUITexture(const Vector3f& position, const Vector3f& scale, const Rectf& inset,
                                    Texture2D* texture)
{
    GameObject* gameObject = CreateGameObjectWithComponents("Texture", {"Transform", "GUITexture", nullptr});
    Keep(gameObject);
    Transform* transform = gameObject->QueryTransform();
    transform->SetLocalPosition(position);
    transform->SetLocalScale(scale);
    GUITexture& element =
        *static_cast<GUITexture*>(gameObject->FindComponentOfExactClass(GUITexture::kClassID));
    element.SetPixelInset(inset);
    // Without a texture from the caller, the element gets a new one of 64 x 64.
    element.SetTexture(texture != nullptr ? texture : MakeTexture(64, 64));
    return element;
}

// Without a font from the caller, each call makes a new static font, so such elements share
// neither font nor material.
GUIText& GUITest::MakeGUIText(const char* text, const Vector3f& position, Font* font)
{
    GameObject* gameObject = CreateGameObjectWithComponents("Text", {"Transform", "GUIText", nullptr});
    Keep(gameObject);
    gameObject->QueryTransform()->SetLocalPosition(position);
    GUIText& element = *static_cast<GUIText*>(gameObject->FindComponentOfExactClass(GUIText::kClassID));
    element.SetText(text);
    element.SetFont(font != nullptr ? font : &MakeStaticFont());
    return element;
}

Font& GUITest::MakeStaticFont(float advance)
{
    Font* font = CreateObjectFromCode<Font>();
    Keep(font);
    font->Reset();
    font->SetLineSpacingField(10.0f);
    font->SetAscent(8.0f);
    font->SetPixelScale(1.0f);
    dynamic_array<CharacterInfo> rects(MemoryLabel::TempAlloc);
    // Covers the 95 printable ASCII characters, 32 to 126; others get no rectangle.
    for (int c = 32; c < 127; ++c)
    {
        CharacterInfo info;
        info.index = c;
        // The cells form a grid of 16 columns and 8 rows, and c / 16 is meant as an integer
        // division. 'A' (65) is in column 1 of row 4, so its uv starts at (0.0625, 0.5).
        info.uv = Rectf((float)(c % 16) / 16.0f, (float)(c / 16) / 8.0f, 1.0f / 16.0f, 1.0f / 8.0f);
        // The negative height makes the glyph reach from 0 to -10. At the default advance of 10,
        // the width of 8 leaves a gap of 2 between characters.
        info.vert = Rectf(0.0f, 0.0f, 8.0f, -10.0f);
        info.width = advance;
        rects.push_back(info);
    }
    font->SetCharacterRects(rects);
    Material* material = Material::CreateMaterial(m_FontShader, 0);
    Keep(material);
    font->SetDefaultMaterialID(material->GetInstanceID());
    return *font;
}
