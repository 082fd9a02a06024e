/*
 * Draws a sky cube around a camera and holds the component's reference to its own material. The
 * static drawing routine takes the material as an argument and does not read the component's
 * field. It replaces the device's world and projection matrices, then chooses between two ways of
 * drawing by the shader's pass count, both fed from the same constant face table.
 */
#include "Runtime/Camera/Skybox.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

#include <cstring>

VORNA_IMPLEMENT_OBJECT_CLASS(Skybox, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Skybox)

namespace
{
struct SkyboxVertex
{
    float x, y, z, u, v;
};

// Six faces (+Z, -Z, +X, -X, +Y, -Y), four corners each.
constexpr SkyboxVertex kSkyboxFaces[6][4] = {
    {{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
    {{1, 1, 1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}},
    {{-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}},
};

// Position and first texture coordinate.
constexpr uint32_t kSkyboxChannelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
} // namespace

Skybox::Skybox(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Skybox::~Skybox() = default;

Material* Skybox::GetMaterial() const
{
    return m_CustomSkybox;
}

void Skybox::SetMaterial(Material* material)
{
    m_CustomSkybox = PPtr<Material>(material);
}

void Skybox::RenderSkybox(Material* material, const Camera& camera)
{
    if (material == nullptr)
        return;
    Shader* shader = material->GetShader();
    const Shadeline::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr)
        return;
    const int subShader = parsed->GetActiveSubShaderIndex();
    const int passCount = parsed->GetSubShader(subShader)->GetPassCount();
    GfxDevice& device = GetGfxDevice();
    GfxMatrixStateSaver saved(device);

    const float n = camera.GetNear() * 0.01f;
    Matrix4x4f projection;
    if (camera.GetOrthographic())
        projection.SetIdentity();
    else
        projection = camera.GetProjectionMatrixWithNear(n);
    // Far plane at infinity, depth just below 1.
    projection[10] = -0.999999f;
    // For a perspective camera the depth at view distance d comes out as 0.999999 - 1.999999 * n /
    // d: -1 at d = n and just under 0.999999 far out, so no distance reaches the far plane. The -1
    // here makes w grow with distance, which gives the identity matrix of an orthographic camera a
    // perspective divide as well.
    projection[11] = -1.0f;
    projection[14] = -1.999999f * n;
    const float scale = camera.GetFar() * 10.0f;
    Matrix4x4f world, scaleMatrix, translate;
    scaleMatrix.SetScale(Vector3f(scale, scale, scale));
    translate.SetTranslate(camera.GetPosition());
    // The cube is scaled first and then moved to the camera; the other order would scale the
    // camera's position too. With a far plane at 1000 the faces lie 10000 units away.
    MultiplyMatrices4x4(&translate, &scaleMatrix, &world);
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);

    if (passCount == 6)
    {
        DynamicVBO& vbo = device.GetDynamicVBO();
        for (int face = 0; face < 6; ++face)
        {
            void* vertices = nullptr;
            void* indices = nullptr;
            if (!vbo.GetChunk(kSkyboxChannelMask, 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices))
                continue;
            // Copies four vertices of five floats, 80 bytes, so the fields of SkyboxVertex must
            // stay in step with the channel mask given to GetChunk.
            std::memcpy(vertices, kSkyboxFaces[face], sizeof(kSkyboxFaces[face]));
            vbo.ReleaseChunk(4, 0);
            // The face index is also the pass index, so the order of the face table has to match
            // the order of the shader's passes. A null result skips this face and the loop goes
            // on.
            const VertexChannelBindings* channels = material->SetPassWithShader(face, shader, subShader);
            if (channels != nullptr)
                vbo.DrawChunk(*channels);
        }
        return;
    }
    for (int pass = 0; pass < passCount; ++pass)
    {
        if (material->SetPassWithShader(pass, shader, subShader) == nullptr)
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& face : kSkyboxFaces)
            for (const SkyboxVertex& corner : face)
            {
                device.ImmediateTexCoordAll(corner.x, corner.y, corner.z);
                device.ImmediateVertex(corner.x, corner.y, corner.z);
            }
        device.ImmediateEnd();
    }
}
