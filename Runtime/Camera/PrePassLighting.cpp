/*
 * Accumulates a camera's lights in a screen-sized buffer that is tested against the camera
 * target's depth and stencil. RenderPrePassLighting sets the shared textures and state, then sends
 * each visible light through RenderPrePassLight, with the main light last. A light uploads its
 * constants, renders its shadow, may mark its volume in the stencil, and is then drawn as a volume
 * or a quad. LightPassContext carries what the lights share, including the caller's buffer
 * pointer, which the first light fills. Shadow rendering changes target and matrices, so the light
 * buffer and camera are set up again after it.
 */
#include "Runtime/Camera/PrePassLighting.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/HiddenMaterial.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/ShadowScreenBlur.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PrimitiveServices.h"
#include "Runtime/Persistence/BuiltinResourceManager.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
PPtr<Material> s_LightingMaterial;
PPtr<Material> s_CollectorMaterial;

// Shader property IDs are looked up once, when GetNames first builds its static instance. The
// built-in parameters start at -1 and keep that value if the lookup does not know the name, which
// SetBuiltinVector and SetBuiltinMatrix treat as nothing to set.
struct PrePassLightingNames
{
    int lightPos = FastPropertyName::GetID("_LightPos");
    int lightDir = FastPropertyName::GetID("_LightDir");
    int lightColor = FastPropertyName::GetID("_LightColor");
    int lightTexture0 = FastPropertyName::GetID("_LightTexture0");
    int lightAsQuad = FastPropertyName::GetID("_LightAsQuad");
    int cameraDepth = FastPropertyName::GetID("_CameraDepthTexture");
    int cameraNormals = FastPropertyName::GetID("_CameraNormalsTexture");
    int shadowMapTexture = FastPropertyName::GetID("_ShadowMapTexture");
    int lightmapFade = -1;
    int lightShadowData = -1;
    int lightMatrix0 = -1;
    int world2Shadow = -1;
    PrePassLightingNames()
    {
        IsBuiltinVectorParamName("vorna_LightmapFade", &lightmapFade);
        IsBuiltinVectorParamName("_LightShadowData", &lightShadowData);
        IsBuiltinMatrixParamName("_LightMatrix0", &lightMatrix0);
        IsBuiltinMatrixParamName("_World2Shadow", &world2Shadow);
    }
};

const PrePassLightingNames& GetNames()
{
    static const PrePassLightingNames names;
    return names;
}

Material* GetLightingMaterial()
{
    return GetHiddenMaterial(s_LightingMaterial, "Hidden/Internal-PrePassLighting",
                             "Internal-PrePassLighting.shader");
}

Material* GetCollectorMaterial()
{
    return GetHiddenMaterial(s_CollectorMaterial, "Hidden/Internal-PrePassCollectShadows",
                             "Internal-PrePassCollectShadows.shader");
}

void SetBuiltinVector(GfxDevice& device, int index, const Vector4f& value)
{
    if (index >= 0)
        device.GetBuiltinParamValues().SetVectorParam(index, value);
}

void SetBuiltinMatrix(GfxDevice& device, int index, const Matrix4x4f& value)
{
    if (index >= 0)
        device.GetBuiltinParamValues().SetMatrixParam(index, value);
}

// Unit-radius shapes for a light volume when the built-in mesh is not loaded: triangles whose
// faces all lie at least one unit from the origin, so the volume holds the light's whole range.
struct VolumeShape
{
    std::vector<Vector3f> triangles;
};

// Gives every triangle the same winding as seen from outside, so that face culling can tell the
// volume's front from its back. A normal pointing towards the inside point means the winding is
// reversed, and swapping two corners flips it. For the pyramid face (0,0,0), (-1,-1,1), (1,-1,1)
// the normal is (0,2,2), and its dot product with the centre minus (0,0,0.5) is -1, so it is
// swapped. This works for convex shapes with the point inside.
void OrientOutward(std::vector<Vector3f>& triangles, const Vector3f& inside)
{
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const Vector3f normal = Cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]);
        const Vector3f centre = (triangles[i] + triangles[i + 1] + triangles[i + 2]) * (1.0f / 3.0f);
        if (Dot(normal, centre - inside) < 0.0f)
            std::swap(triangles[i + 1], triangles[i + 2]);
    }
}

// Scales a sphere-inscribed polyhedron so that its nearest face is one unit away.
void EncloseUnitSphere(std::vector<Vector3f>& triangles)
{
    // Corners on the unit sphere put the faces inside it, which would cut off the edge of the
    // light's range. The distance of a face's plane is its unit normal dotted with any of its
    // corners. For the icosahedron that is about 0.795, so its vertices are pushed out by about
    // 1.26. Starting at 1 means the shape can grow but not shrink.
    float nearest = 1.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const Vector3f normal =
            Normalize(Cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]));
        nearest = std::min(nearest, std::fabs(Dot(normal, triangles[i])));
    }
    for (Vector3f& v : triangles)
        v = v * (1.0f / nearest);
}

std::vector<Vector3f> MakeIcosahedron()
{
    // The golden ratio places the 12 corners of a regular icosahedron; normalising puts them on
    // the unit sphere, which EncloseUnitSphere relies on. The result is a plain list of 20 faces
    // with 3 corners each, 60 vectors in all.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    Vector3f v[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                      {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3f& p : v)
        p = Normalize(p);
    static const int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                      {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                      {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                      {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    std::vector<Vector3f> triangles;
    for (const auto& face : kFaces)
        for (int corner : face)
            triangles.push_back(v[corner]);
    return triangles;
}

const std::vector<Vector3f>& GetVolumeShape(PrePassLightShape shape)
{
    static const std::vector<Vector3f> shapes[3] = {
        []
        {
            // Apex at the light, base at z = 1 over x, y in -1..1.
            const Vector3f apex(0, 0, 0), a(-1, -1, 1), b(1, -1, 1), c(1, 1, 1), d(-1, 1, 1);
            // Four sides meeting at the apex and two triangles closing the base. The winding here
            // is mixed, which OrientOutward settles using a point halfway up the axis.
            std::vector<Vector3f> triangles = {apex, a, b, apex, b, c, apex, c, d,
                                               apex, d, a, a,    b, c, a,    c, d};
            OrientOutward(triangles, Vector3f(0, 0, 0.5f));
            return triangles;
        }(),
        []
        {
            std::vector<Vector3f> triangles = MakeIcosahedron();
            OrientOutward(triangles, Vector3f(0, 0, 0));
            EncloseUnitSphere(triangles);
            return triangles;
        }(),
        []
        {
            // One subdivision of the icosahedron, pushed out to the sphere.
            const std::vector<Vector3f> coarse = MakeIcosahedron();
            std::vector<Vector3f> triangles;
            for (size_t i = 0; i + 2 < coarse.size(); i += 3)
            {
                const Vector3f a = coarse[i], b = coarse[i + 1], c = coarse[i + 2];
                // Adding two unit vectors and normalising gives the edge's midpoint moved out to
                // the sphere. Each triangle becomes three corner triangles and a middle one, so 20
                // faces turn into 80 and hug the sphere more closely, covering fewer pixels
                // outside the light.
                const Vector3f ab = Normalize(a + b), bc = Normalize(b + c), ca = Normalize(c + a);
                triangles.insert(triangles.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
            }
            OrientOutward(triangles, Vector3f(0, 0, 0));
            EncloseUnitSphere(triangles);
            return triangles;
        }(),
    };
    // The array starts at the pyramid, so the quad must not get here: it would index before the
    // first element. DrawLightVolume handles the quad separately.
    return shapes[shape - kPrePassLightPyramid];
}

const char* GetVolumeMeshName(PrePassLightShape shape)
{
    switch (shape)
    {
    case kPrePassLightPyramid:
        return "pyramid.fbx";
    case kPrePassLightIcosahedron:
        return "icosahedron.fbx";
    case kPrePassLightIcosphere:
        return "icosphere.fbx";
    default:
        return "quad";
    }
}

// Prefers the built-in mesh and builds the same kind of shape from triangles if it is absent. Both
// are placed by the same matrix, so the choice does not affect how the caller computes it.
void DrawVolumeMesh(const VertexChannelBindings& channels, PrePassLightShape shape, const Matrix4x4f& matrix)
{
    Object* builtin = GetPrimitiveServices().GetBuiltinResource(Mesh::kClassID, GetVolumeMeshName(shape));
    if (builtin != nullptr && builtin->IsDerivedFrom(Mesh::kClassID))
    {
        DrawUtil::DrawMeshScaled(channels, *static_cast<Mesh*>(builtin), matrix, -1);
        return;
    }
    GfxDevice& device = GetGfxDevice();
    // The immediate path changes the view and world matrices, so copies are taken to put back once
    // the triangles are out.
    Matrix4x4f savedView, savedWorld;
    std::copy(device.GetViewMatrix(), device.GetViewMatrix() + 16, savedView.m_Data);
    std::copy(device.GetWorldMatrix(), device.GetWorldMatrix() + 16, savedWorld.m_Data);
    if (const Camera* camera = GetRenderManager().GetCurrentCamera())
        device.SetViewMatrix(camera->GetWorldToCameraMatrix());
    device.SetWorldMatrixAndType(matrix, kUniformScaleTransform);
    device.ImmediateBegin(kPrimitiveTriangles);
    for (const Vector3f& v : GetVolumeShape(shape))
        device.ImmediateVertex(v.x, v.y, v.z);
    device.ImmediateEnd();
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

// Draws the area a light can reach. The quad covers the light's screen rectangle; otherwise a unit
// shape is scaled and moved to enclose the light in the world. The same function serves the
// stencil marking and the lighting draws, which keeps the two covering the same pixels.
void DrawLightVolume(Camera& camera, const ActiveLight& record, const VertexChannelBindings& channels,
                     PrePassLightShape shape, bool asQuad)
{
    const Light& light = *record.light;
    GfxDevice& device = GetGfxDevice();
    if (asQuad || shape == kPrePassLightQuad)
    {
        const Rectf& r = record.screenRect;
        const float corners[4][2] = {
            {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        // Slightly beyond the near plane: a near distance of 0.3 gives 0.3003. Each corner's ray
        // goes out in the normal, so interpolation supplies every pixel with its own view ray.
        const float depth = camera.GetProjectionNear() * 1.001f;
        Matrix4x4f savedView, savedWorld, savedProjection;
        std::copy(device.GetViewMatrix(), device.GetViewMatrix() + 16, savedView.m_Data);
        std::copy(device.GetWorldMatrix(), device.GetWorldMatrix() + 16, savedWorld.m_Data);
        std::copy(device.GetProjectionMatrix(), device.GetProjectionMatrix() + 16, savedProjection.m_Data);
        LoadFullScreenOrthoMatrix(0.0f, camera.GetProjectionFar(), true, device);
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& corner : corners)
        {
            // The shaders take the ray as a view-space point, in front of the camera at -Z.
            const Vector3f ray = camera.ViewportToCameraPoint(Vector3f(corner[0], corner[1], depth));
            device.ImmediateNormal(ray.x, ray.y, -ray.z);
            device.ImmediateVertex(corner[0], corner[1], 0.0f);
        }
        device.ImmediateEnd();
        device.SetProjectionMatrix(savedProjection);
        device.SetViewMatrix(savedView);
        device.SetWorldMatrix(savedWorld);
        return;
    }
    Matrix4x4f matrix = light.GetLocalToWorldMatrixNoScale();
    const float range = light.GetRange();
    if (shape == kPrePassLightPyramid)
    {
        // Dividing by the cotangent multiplies by the tangent of the half angle. A 90 degree spot
        // with range 10 has a cotangent of 1, so the base reaches 10 to each side at depth 10. The
        // lower limit prevents a division by zero as the cone approaches 180 degrees.
        const float side = range / std::max(light.GetCotanHalfSpotAngle(), 0.0001f);
        // Scaling the first three columns sizes the shape along the light's own axes; the fourth
        // column, its position, stays as it was.
        for (int row = 0; row < 3; ++row)
        {
            matrix.Get(row, 0) *= side;
            matrix.Get(row, 1) *= side;
            matrix.Get(row, 2) *= range;
        }
    }
    else
    {
        // A sphere looks the same from every side, so the light's rotation is left out. As the
        // unit shape's faces lie at least 1 from its centre, scaling by the range keeps them at
        // least the range away.
        matrix.SetIdentity();
        const Vector3f& position = light.GetWorldPosition();
        matrix.Get(0, 0) = matrix.Get(1, 1) = matrix.Get(2, 2) = range;
        matrix.Get(0, 3) = position.x;
        matrix.Get(1, 3) = position.y;
        matrix.Get(2, 3) = position.z;
    }
    DrawVolumeMesh(channels, shape, matrix);
}

// Uses the same function and operations for front and back faces, which the volume marking depends
// on because it draws both in one go.
const DeviceStencilState* MakeStencil(GfxDevice& device, bool enabled, int readMask, int writeMask, int func,
                                      int pass, int fail, int zFail)
{
    GfxStencilStateDesc desc;
    desc.stencilEnable = enabled;
    desc.readMask = static_cast<uint8_t>(readMask);
    desc.writeMask = static_cast<uint8_t>(writeMask);
    desc.funcFront = desc.funcBack = func;
    desc.passFront = desc.passBack = pass;
    desc.failFront = desc.failBack = fail;
    desc.zFailFront = desc.zFailBack = zFail;
    return device.CreateStencilState(desc);
}

constexpr int kStencilKeep = 0;
constexpr int kStencilZero = 1;
constexpr int kStencilInvert = 5;

const char* GetShapeName(PrePassLightShape shape)
{
    // Indexed by the shape's value, so the order of the names has to follow the enumeration.
    static const char* const kNames[] = {"quad", "pyramid", "icosahedron", "icosphere"};
    return kNames[shape];
}

// Everything the lights of one RenderPrePassLighting call share. Most members are references to
// that call's locals and arguments, so the context must not outlive it.
struct LightPassContext
{
    RenderLoopState& state;
    Camera& camera;
    RenderTexture* cameraTarget;
    // A reference to the caller's pointer: what MakeLightBuffer stores here is what the caller
    // receives.
    RenderTexture*& lightBuffer;
    const Vector4f& fade;
    const LayerStencilTable& layers;
    const MinMaxAABB& receivers;
    Material& material;
    const DeviceStencilState* stencilOff;
    bool hdr;
    bool dualLightmaps;
    // The camera's shadow culling when this run may draw shadows, else null.
    const ShadowCullData* shadowData;
    bool softShadows;
};

// On failure the context's pointer stays null, the current light is skipped, and the next light
// tries again.
void MakeLightBuffer(LightPassContext& context, int width, int height)
{
    TempBufferPool* pool = GetTempBufferPool();
    if (pool == nullptr)
        return;
    RenderTexture* buffer =
        pool->GetTempBuffer(width, height, 0, context.hdr ? 9 : 7, 0, TempBufferPool::kReadWriteLinear, 1);
    if (buffer == nullptr)
        return;
    buffer->SetFilterMode(0);
    buffer->Create();
    RenderSurfaceHandle color = buffer->GetColorSurface();
    // Binding the camera target's depth surface alongside the new colour surface lets the lights
    // test against the depth and stencil the scene has already written.
    RenderTexture::SetActive(1, &color, context.cameraTarget->GetDepthSurface(), buffer, 0, -1, 4);
    // The buffer starts at 0 with HDR and at 1 without. RenderPrePassLighting fills its small
    // stand-by buffer with the same values, so an unlit pixel reads alike in both.
    const float rgba[4] = {context.hdr ? 0.0f : 1.0f, context.hdr ? 0.0f : 1.0f, context.hdr ? 0.0f : 1.0f,
                           context.hdr ? 0.0f : 1.0f};
    GetGfxDevice().Clear(kGfxClearColor, rgba, 1.0f, 0);
    context.lightBuffer = buffer;
    if (IsRenderLoopTracing())
        TraceRenderLoopLine(std::string("prepass light buffer ") + std::to_string(width) + "x" +
                            std::to_string(height) + (context.hdr ? " hdr" : ""));
}

const char* GetLightName(const Light& light)
{
    return light.GetGameObject() != nullptr ? light.GetGameObject()->GetName() : "";
}

void TraceTexture(const char* what, const Light& light, const RenderTexture& texture)
{
    if (IsRenderLoopTracing())
        TraceRenderLoopLine(std::string("prepass ") + what + " " + GetLightName(light) + " " +
                            std::to_string(texture.GetWidth()) + "x" + std::to_string(texture.GetHeight()));
}

// The directional light's map looked up for every pixel of the screen, into a texture of the
// light buffer's size that the lighting shader reads; the map goes back to the pool. Null (the
// light drawn unshadowed) without the collector shader or a texture.
RenderTexture* CollectScreenSpaceShadow(LightPassContext& context, const Light& light, RenderTexture* map,
                                        int shadowType)
{
    TempBufferPool* pool = GetTempBufferPool();
    Material* collector = GetCollectorMaterial();
    RenderTexture* collected = nullptr;
    if (pool != nullptr && collector != nullptr)
        collected = pool->GetTempBuffer(context.cameraTarget->GetWidth(), context.cameraTarget->GetHeight(),
                                        0, 7, 0, TempBufferPool::kReadWriteLinear, 1);
    if (collected == nullptr)
    {
        if (pool != nullptr)
            pool->ReleaseTempBuffer(map);
        return nullptr;
    }
    // Sets the keywords for the collecting pass; after it they are set again with different flags
    // for the lighting shader that reads the result.
    SetShadowKeywords(kLightDirectional, shadowType, false, false);
    collected->SetFilterMode(0);
    collected->Create();
    RenderTexture::SetActive(collected);
    GfxDevice& device = GetGfxDevice();
    const float magenta[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    device.Clear(kGfxClearColor, magenta, 1.0f, 0);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, device);
    collector->SetTexture(GetNames().shadowMapTexture, map);
    if (collector->SetPassWithShader(0, collector->GetShader(), 0) != nullptr)
    {
        const float farClip = context.camera.GetProjectionFar();
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& corner : corners)
        {
            // Here the rays end on the far plane, and as above they travel in the normal. The
            // texture coordinate carries the same viewport position, so the pass can look up the
            // camera textures at the pixel it is shading.
            const Vector3f ray =
                context.camera.ViewportToCameraPoint(Vector3f(corner[0], corner[1], farClip));
            device.ImmediateNormal(ray.x, ray.y, -ray.z);
            device.ImmediateTexCoord(0, corner[0], corner[1], 0.0f);
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }
    TraceTexture("collect shadows", light, *collected);
    // The material outlives this light, so it must let go of the map before the map returns to the
    // pool for reuse.
    collector->SetTexture(GetNames().shadowMapTexture, nullptr);
    pool->ReleaseTempBuffer(map);
    SetShadowKeywords(kLightDirectional, shadowType, true, context.softShadows);
    // Needs both a shadow type of 2 and soft shadows enabled. The blur may return the texture it
    // was given, and the comparison below merely avoids tracing a blur that did not take place.
    if (shadowType == 2 && context.softShadows)
    {
        const ShadowSettings& settings = light.GetShadowSettings();
        RenderTexture* blurred = BlurScreenSpaceShadows(collected, context.camera.GetFar(),
                                                        settings.m_Softness, settings.m_SoftnessFade);
        if (blurred != collected)
            TraceTexture("blur shadows", light, *blurred);
        collected = blurred;
    }
    return collected;
}

// The light's shadow over the receivers: its map (spot and point lights) or its screen-space
// shadow (directional), with the receivers' constants and keywords set; null with shadow keywords
// off when the light gets no shadow.
RenderTexture* RenderPrePassLightShadow(LightPassContext& context, const ActiveLight& record)
{
    const Light& light = *record.light;
    const int qualityShadows = GetRenderLoopSettings().shadows;
    // Any one of these is enough to go without a shadow. The keywords still have to be switched
    // off, or this light would inherit the shadow variant of the one before it.
    if (context.shadowData == nullptr || light.GetShadowType() == 0 || !record.insideShadowRange ||
        context.receivers.IsEmpty() || qualityShadows == 0)
    {
        SetShadowsOffKeywords();
        return nullptr;
    }
    // A quality setting of 1 forces type 1 on every light, so a light asking for type 2 is reduced
    // to 1 and its screen-space shadow is not blurred.
    const int shadowType = qualityShadows == 1 ? 1 : light.GetShadowType();
    SetShadowKeywords(light.GetType(), shadowType, false, context.softShadows);
    GfxDevice& device = GetGfxDevice();
    // The previous light may have left its stencil test active, which would mask out parts of the
    // shadow map.
    device.SetViewMatrix(context.state.worldToCamera);
    device.SetStencilState(context.stencilOff, 0);
    ShadowLightCullData data(*context.shadowData);
    // Point lights write no matrix: entry 0 keeps what it held.
    Matrix4x4f matrices[4];
    matrices[0].SetIdentity();
    RenderTexture* texture = RenderShadowMap(data, record, context.receivers, matrices);
    if (texture == nullptr)
    {
        SetShadowsOffKeywords();
        return nullptr;
    }
    TraceTexture("shadowmap", light, *texture);
    const PrePassLightingNames& names = GetNames();
    const float strength = light.GetShadowSettings().m_Strength;
    // Holds the light that remains in full shadow: a strength of 0.75 gives 0.25. The lighting
    // draws write this constant again with the fade values added.
    SetBuiltinVector(device, names.lightShadowData, Vector4f(1.0f - strength, 0.0f, 0.0f, 0.0f));
    if (light.GetType() != kLightPoint)
        SetBuiltinMatrix(device, names.world2Shadow, matrices[0]);
    if (light.GetType() == kLightDirectional)
    {
        // Comes after RenderShadowMap because it takes the matrices that call filled in.
        SetCascadeSplitParams(matrices, data);
        // The collection reads the camera's own matrices and constants again.
        context.camera.SetupRender(0);
        texture = CollectScreenSpaceShadow(context, light, texture, shadowType);
        if (texture == nullptr)
        {
            SetShadowsOffKeywords();
            return nullptr;
        }
    }
    // For a directional light the texture passed here is the collected screen-space one, since the
    // map itself has already gone back to the pool.
    SetupShadowReceiverParams(context.camera, light, texture, matrices[0], false);
    context.material.SetTexture(names.shadowMapTexture, texture);
    return texture;
}

// Returns the light's screen-space shadow texture (main light only).
RenderTexture* RenderPrePassLight(LightPassContext& context, const ActiveLight& record, bool isMain)
{
    const Light& light = *record.light;
    const PrePassLightingNames& names = GetNames();
    GfxDevice& device = GetGfxDevice();
    Material& material = context.material;
    const int width = context.cameraTarget->GetWidth();
    const int height = context.cameraTarget->GetHeight();
    // Created on demand, so a frame without visible lights does not pay for a full-size buffer.
    if (context.lightBuffer == nullptr)
        MakeLightBuffer(context, width, height);
    if (context.lightBuffer == nullptr)
        return nullptr;
    SetLightKeyword(light);
    const ColorRGBAf& color = light.GetColor();
    const bool linear = GetRenderLoopSettings().linearColorSpace;
    auto toLinear = [linear](float c) { return linear ? GammaToLinearSpace(c) : c; };
    // The shader colour is twice the light's colour times its intensity, so intensity 0.5 leaves
    // the colour as it is. Only red, green and blue are converted for linear space; alpha and the
    // intensity are used as given.
    const float scale = light.GetIntensity() * 2.0f;
    const Vector4f lightColor(toLinear(color.r) * scale, toLinear(color.g) * scale, toLinear(color.b) * scale,
                              color.a * scale);
    if (names.lightMatrix0 >= 0)
        light.ComputeLightMatrix(light.GetWorldToLocalMatrix(),
                                 device.GetBuiltinParamValues().GetWritableMatrixParam(names.lightMatrix0));
    // The light's own cookie comes first, then for spot lights the scene's default, then plain
    // white, so that the shader does not sample a texture left by an earlier light.
    Texture* cookie = light.GetCookie();
    if (cookie == nullptr && light.GetType() == kLightSpot)
        if (const RenderSettings* settings = GetRenderSettingsPtr())
            cookie = settings->GetSpotCookie();
    if (cookie == nullptr)
        cookie = GetWhiteTexture();
    Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet();
    if (sheet == nullptr)
        return nullptr;
    if (cookie != nullptr)
        sheet->SetTexture(names.lightTexture0, cookie);
    const bool pointOrSpot = light.GetType() == kLightPoint || light.GetType() == kLightSpot;
    const PrePassLightVolume volume =
        ChoosePrePassLightVolume(light.GetType(), record.intersectsNear, record.intersectsFar,
                                 record.lightmapMode, record.screenRect.height);
    const bool asQuad = volume.shape == kPrePassLightQuad;
    sheet->SetFloat(names.lightAsQuad, asQuad ? 1.0f : 0.0f);
    const Vector3f& position = light.GetWorldPosition();
    const float range = std::max(light.GetRange(), 0.0001f);
    // The fourth component is the inverse squared range, which lets a shader scale squared
    // distances without a division: range 5 gives 0.04. The lower limit on the range keeps it
    // finite for a light of range 0.
    sheet->SetVector(names.lightPos, Vector4f(position.x, position.y, position.z, 1.0f / (range * range)));
    const Vector3f forward = light.GetWorldForward();
    sheet->SetVector(names.lightDir, Vector4f(forward.x, forward.y, forward.z, 0.0f));
    sheet->SetVector(names.lightColor, lightColor);

    RenderTexture* shadow = RenderPrePassLightShadow(context, record);
    if (shadow != nullptr)
    {
        // The shadow map was drawn into its own target: back to the light buffer.
        RenderSurfaceHandle colorSurface = context.lightBuffer->GetColorSurface();
        RenderTexture::SetActive(1, &colorSurface, context.cameraTarget->GetDepthSurface(),
                                 context.lightBuffer, 0, -1, 4);
        context.camera.SetupRender(0);
        device.SetNormalizationBackface(0, false);
    }

    const PrePassLightDraws draws = GetPrePassLightDraws(record.lightmapMode, context.dualLightmaps);
    const uint32_t layerBits = GetLightLayerStencilBits(light.GetCullingMask(), context.layers);
    const float shadowStrength = light.GetShadowSettings().m_Strength;
    if (volume.marksStencil)
    {
        // Marks the pixels whose surface lies inside the volume: the volume's depth-failing faces
        // flip bit 4 once for the front and once for the back.
        Material* marker = Material::GetDefaultMaterial();
        const VertexChannelBindings* channels =
            marker != nullptr ? marker->SetPassWithShader(0, marker->GetShader(), 0) : nullptr;
        GfxBlendStateDesc blend;
        // Marking must change the stencil alone, so colour writes are off here and depth writes
        // are off below.
        blend.writeMask = 0;
        device.SetBlendState(device.CreateBlendState(blend), 0.0f);
        GfxRasterStateDesc raster;
        // Both sides have to be drawn. With the surface inside the volume, only the back fails the
        // depth test and the bit ends up set. With the surface in front of the volume both sides
        // fail and the two flips cancel; with it behind, neither fails. In the last two cases the
        // bit stays clear.
        raster.cullMode = kCullOff;
        device.SetRasterState(device.CreateRasterState(raster));
        GfxDepthStateDesc depth;
        depth.depthWrite = false;
        depth.depthFunc = kFuncLEqual;
        device.SetDepthState(device.CreateDepthState(depth));
        // Only the volume bit is writable, so the layer and lightmap bits survive. When layers are
        // excluded, the test leaves out pixels whose stencil equals the reference exactly;
        // otherwise each pixel takes part.
        device.SetStencilState(MakeStencil(device, true, 0xFF, kPrePassStencilVolume,
                                           layerBits != 0 ? kFuncNotEqual : kFuncAlways, kStencilKeep,
                                           kStencilKeep, kStencilInvert),
                               static_cast<int>(layerBits | 0xC0));
        if (IsRenderLoopTracing())
        {
            char text[96];
            std::snprintf(text, sizeof(text), "prepass light mark shape=%s stencil=0x%02x",
                          GetShapeName(volume.shape), static_cast<unsigned>(layerBits | 0xC0));
            TraceRenderLoopLine(text);
        }
        if (channels != nullptr)
            DrawLightVolume(context.camera, record, *channels, volume.shape, false);
    }
    for (int i = 0; i < draws.count; ++i)
    {
        // Decides which constant carries the last two fade values. With fade (a, b, c, d) the
        // first draw gets (a, b, 0, 0) as the lightmap fade and c, d in the shadow data; a second
        // draw gets (a, b, c, d) and zeros in the shadow data. Exactly one of the two thus applies
        // that part of the fade.
        const bool s = record.lightmapMode == 0 || i == 0;
        const Vector4f& f = context.fade;
        SetBuiltinVector(device, names.lightmapFade, Vector4f(f.x, f.y, s ? 0.0f : f.z, s ? 0.0f : f.w));
        SetBuiltinVector(device, names.lightShadowData,
                         Vector4f(1.0f - shadowStrength, f.y, s ? f.z : 0.0f, s ? f.w : 0.0f));
        // Light textures are read at their full resolution.
        if (Shadeline::PropertySheet* own = material.GetPropertySheet())
            if (Shadeline::TexEnvState* texture = own->FindTexEnvState(names.lightTexture0))
                texture->UpdateFromTexture(-8.0f);
        // The second pass is used for HDR when the shader has one; otherwise the first pass serves
        // both cases.
        const int pass = material.GetPassCount() >= 2 && context.hdr ? 1 : 0;
        const VertexChannelBindings* channels = material.SetPassWithShader(pass, material.GetShader(), 0);
        if (channels == nullptr)
            continue;
        // The layer bits join the mask but not the reference, so they must be clear in the pixel.
        // With layer bits 0x04, mask 0xC0 and reference 0xC0, a pixel holding 0xC0 is lit, while
        // 0xC4, on an excluded layer, is not.
        int readMask = static_cast<int>(layerBits) | draws.readMask[i];
        int reference = draws.reference[i];
        const DeviceStencilState* stencil;
        if (volume.marksStencil)
        {
            readMask |= kPrePassStencilVolume;
            reference |= kPrePassStencilVolume;
            // Accepts marked pixels and zeroes the volume bit whatever the outcome of the tests,
            // leaving it clear for the next light's marking. The write mask protects the other
            // bits.
            stencil = MakeStencil(device, true, readMask, kPrePassStencilVolume, kFuncEqual, kStencilZero,
                                  kStencilZero, kStencilZero);
        }
        else
            stencil = MakeStencil(device, true, readMask, 0xFF, kFuncEqual, kStencilKeep, kStencilKeep,
                                  kStencilKeep);
        device.SetStencilState(stencil, reference);
        GfxRasterStateDesc raster;
        GfxDepthStateDesc depth;
        depth.depthWrite = false;
        depth.depthFunc = kFuncLEqual;
        // When the volume crosses the near plane its front faces may be clipped away, and the
        // light would vanish. The back faces are drawn instead, wherever they lie behind the
        // scene's surface.
        if (volume.insideNear && pointOrSpot)
        {
            raster.cullMode = kCullFront;
            depth.depthFunc = kFuncGreater;
        }
        device.SetRasterState(device.CreateRasterState(raster));
        device.SetDepthState(device.CreateDepthState(depth));
        if (IsRenderLoopTracing())
        {
            char text[160];
            std::snprintf(
                text, sizeof(text), "prepass light %s draw=%d shape=%s pass=%d stencil=0x%02x read=0x%02x%s",
                GetLightName(light), i, GetShapeName(volume.shape), pass, static_cast<unsigned>(reference),
                static_cast<unsigned>(readMask), volume.insideNear && pointOrSpot ? " inside" : "");
            TraceRenderLoopLine(text);
        }
        DrawLightVolume(context.camera, record, *channels, volume.shape, asQuad);
    }
    // The main directional light's shadow passes to the caller and must not be released here. Any
    // other shadow has served its purpose after the draws and returns to the pool, ready for the
    // next light.
    if (shadow == nullptr)
        return nullptr;
    if (isMain && light.GetType() == kLightDirectional)
        return shadow;
    if (TempBufferPool* pool = GetTempBufferPool())
        pool->ReleaseTempBuffer(shadow);
    return nullptr;
}
} // namespace

// Chooses how many times a light is drawn and which pixels each draw accepts. Mode 0 keeps the
// structure's defaults. Mode 1 without dual lightmaps changes just the first draw, and the
// remaining cases add a second one.
PrePassLightDraws GetPrePassLightDraws(int lightmapMode, bool dualLightmaps)
{
    PrePassLightDraws draws;
    if (lightmapMode == 0)
        return draws;
    draws.reference[0] = draws.readMask[0] = 0xC0;
    if (lightmapMode == 1 && !dualLightmaps)
        return draws;
    draws.count = 2;
    // The first draw takes pixels whose top two bits are 11, this one those whose top three are
    // 100. A pixel of 0xC5 goes to the first, 0x85 to the second and 0xA0 to neither, so no pixel
    // is lit twice.
    draws.reference[1] = 0x80;
    draws.readMask[1] = 0xE0;
    return draws;
}

// Collects the stencil bits of the layers the light must not reach. If the mask leaves out layer 8
// and that layer has slot 2, the result is 0x04. A layer with a negative slot has no bit and adds
// nothing. A full mask returns 0 at once.
uint32_t GetLightLayerStencilBits(uint32_t cullingMask, const LayerStencilTable& table)
{
    if (cullingMask == 0xFFFFFFFFu)
        return 0;
    uint32_t bits = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((cullingMask & (1u << layer)) == 0 && table.slots[layer] >= 0)
            bits |= 1u << table.slots[layer];
    return bits;
}

PrePassLightVolume ChoosePrePassLightVolume(int lightType, bool intersectsNear, bool intersectsFar,
                                            int lightmapMode, float screenRectHeight)
{
    PrePassLightVolume volume;
    const bool pointOrSpot = lightType == kLightPoint || lightType == kLightSpot;
    // Other light types have no bounded volume here, and one cut by both the near and the far
    // plane has neither side intact, so the structure is returned with its defaults.
    if (!pointOrSpot || (intersectsNear && intersectsFar))
        return volume;
    // A light covering more than a quarter of the screen's height gets the rounder icosphere,
    // where its closer fit saves more pixels than its extra triangles cost; at 0.2 the icosahedron
    // is used.
    volume.shape = lightType == kLightSpot
                       ? kPrePassLightPyramid
                       : (screenRectHeight > 0.25f ? kPrePassLightIcosphere : kPrePassLightIcosahedron);
    volume.insideNear = intersectsNear;
    // Marking counts on both the front and the back of the volume being drawn, so it is left out
    // if either clipping plane cuts them. It is also limited to lightmap mode 0.
    volume.marksStencil = lightmapMode == 0 && !intersectsNear && !intersectsFar;
    return volume;
}

// Leaves the result in lightBuffer, which should be null on entry so that a buffer is made and
// bound. Returns the main light's screen-space shadow, or null if it has none.
RenderTexture* RenderPrePassLighting(RenderLoopState& state, const ActiveLights& lights,
                                     RenderTexture* cameraTarget, RenderTexture* depthTexture,
                                     RenderTexture* normals, RenderTexture*& lightBuffer,
                                     const Vector4f& fade, const LayerStencilTable& layers,
                                     const MinMaxAABB& receiverBounds)
{
    RenderTexture* mainShadow = nullptr;
    GfxDevice& device = GetGfxDevice();
    const PrePassLightingNames& names = GetNames();
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const bool dualLightmaps = lightmapSettings != nullptr && lightmapSettings->GetLightmapsMode() == 1;
    MinMaxAABB receivers = receiverBounds;
    // Flat receivers would give bounds without thickness: a floor at height 0 becomes -0.01 to
    // 0.01. Empty bounds are left alone so that they still count as empty.
    if (!receivers.IsEmpty())
    {
        receivers.m_Min = receivers.m_Min - Vector3f(0.01f, 0.01f, 0.01f);
        receivers.m_Max = receivers.m_Max + Vector3f(0.01f, 0.01f, 0.01f);
    }
    Camera& camera = *state.camera;
    Material* material = GetLightingMaterial();
    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
    {
        // The normals' size is read here, so normals must not be null when a depth texture is
        // given.
        if (depthTexture != nullptr && GetDeviceCapabilities().hasDepthTextures)
            sheet->SetTextureByID(names.cameraDepth, depthTexture->GetTextureID(), normals->GetWidth(),
                                  normals->GetHeight(), cameraTarget->GetTexelSizeX(),
                                  cameraTarget->GetTexelSizeY(), 1.0f, 1.0f);
        sheet->SetTexture(names.cameraNormals, normals);
    }
    device.SetNormalizationBackface(0, false);
    const DeviceStencilState* stencilOff =
        MakeStencil(device, false, 0xFF, 0xFF, kFuncAlways, kStencilKeep, kStencilKeep, kStencilKeep);
    // Light volumes, quads and shadow maps all load matrices of their own; these copies let the
    // caller continue with the ones it had.
    Matrix4x4f savedView, savedWorld, savedProjection;
    std::copy(device.GetViewMatrix(), device.GetViewMatrix() + 16, savedView.m_Data);
    std::copy(device.GetWorldMatrix(), device.GetWorldMatrix() + 16, savedWorld.m_Data);
    std::copy(device.GetProjectionMatrix(), device.GetProjectionMatrix() + 16, savedProjection.m_Data);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity);
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    // Every condition has to hold before a light is offered shadow culling data. Otherwise the
    // context carries null, and RenderPrePassLightShadow turns each light's shadow off.
    const bool shadows = state.output != nullptr && state.output->hasShadowCullData &&
                         settings.shadows != 0 && settings.shadowDistance > 0.0f && DeviceSupportsShadows();
    if (material != nullptr)
    {
        LightPassContext context{state,
                                 camera,
                                 cameraTarget,
                                 lightBuffer,
                                 fade,
                                 layers,
                                 receivers,
                                 *material,
                                 stencilOff,
                                 camera.GetUsingHDR(),
                                 dualLightmaps,
                                 shadows ? &state.output->shadowCullData : nullptr,
                                 shadows && AreSoftShadowsEnabled()};
        // A main light occupies the first slot, so the loop starts after it and it is drawn once,
        // at the end.
        const int first = lights.hasMainLight ? 1 : 0;
        for (int i = first; i < lights.GetCount(); ++i)
            if (lights.lights[i].visible)
                RenderPrePassLight(context, lights.lights[i], false);
        if (const ActiveLight* main = lights.GetMainLight())
        {
            mainShadow = RenderPrePassLight(context, *main, true);
            // Hands the texture to the loop's state, as RenderPrePassLight does not release it. It
            // is null when the main light is not directional or has no shadow.
            AddRenderLoopTexture(state, mainShadow);
        }
    }
    // The last light may have left shadow keywords on, which would affect whatever is drawn next.
    SetShadowsOffKeywords();
    SetBuiltinVector(device, names.lightmapFade, dualLightmaps ? fade : Vector4f(fade.x, fade.y, 1.0f, 1.0f));
    device.SetStencilState(stencilOff, 0);
    // With no light drawn, a small buffer holding the unlit value stands in, so later passes can
    // sample it like a real one. Every pixel is equal, so 16 by 16 is enough. The pointer stays
    // null if there is no pool or it has no texture to give.
    if (lightBuffer == nullptr)
    {
        if (TempBufferPool* pool = GetTempBufferPool())
            if (RenderTexture* buffer =
                    pool->GetTempBuffer(16, 16, 0, 7, 0, TempBufferPool::kReadWriteLinear, 1))
            {
                RenderTexture::SetActive(buffer);
                const float value = camera.GetUsingHDR() ? 0.0f : 1.0f;
                const float rgba[4] = {value, value, value, value};
                device.Clear(kGfxClearColor, rgba, 1.0f, 0);
                lightBuffer = buffer;
                if (IsRenderLoopTracing())
                    TraceRenderLoopLine(std::string("prepass light buffer 16x16") +
                                        (camera.GetUsingHDR() ? " hdr" : ""));
            }
    }
    GfxRasterStateDesc raster;
    device.SetRasterState(device.CreateRasterState(raster));
    device.SetProjectionMatrix(savedProjection);
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
    return mainShadow;
}
