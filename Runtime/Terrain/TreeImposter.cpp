#include "Runtime/Terrain/TreeImposter.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kImposterPi = 3.14159265358979f;
// A tenth of a degree.
constexpr float kRerenderAngle = 0.0017453292f;

float WrapAngle(float radians)
{
    float a = std::fmod(radians, 2.0f * kImposterPi);
    if (a > kImposterPi)
        a -= 2.0f * kImposterPi;
    else if (a < -kImposterPi)
        a += 2.0f * kImposterPi;
    return a;
}
} // namespace

int TreeImposter::ComputeWidth(const std::vector<float>& aspects, std::vector<Rectf>* rectangles)
{
    double s = 0.0;
    for (float a : aspects)
        s += kStripHeight * std::min(a, 1.0f) + 1.0;
    // No prototypes (or aspects that are not numbers) make no atlas.
    if (!(s > 0.0) || !std::isfinite(s))
        return 0;
    const long d = std::lround(std::floor(s + 0.5));
    long e = 1;
    while (e < d)
        e *= 2;
    long f = (d - e / 2 < e - d) ? e / 2 : e;
    f = std::min<long>(f, kMaxWidth);
    if (rectangles != nullptr)
    {
        rectangles->clear();
        float x = 0.0f;
        for (float a : aspects)
        {
            const float share = (float)(kStripHeight * std::min(a, 1.0f) / s);
            rectangles->push_back(Rectf(x + 1.0f / f, 0.0f, share - 2.0f / f, 1.0f));
            x += share;
        }
    }
    return (int)f;
}

TreeImposter::TreeImposter(TreeDatabase& database)
    : m_Database(database), m_Pitch(std::numeric_limits<float>::infinity()),
      m_Yaw(std::numeric_limits<float>::infinity()), m_CameraToWorld(Matrix4x4f::identity)
{
    if (!RenderTexture::IsEnabled())
        return;
    std::vector<float> aspects;
    for (const TreeDatabase::Prototype& p : database.GetRuntimePrototypes())
        aspects.push_back(p.treeAspectRatio);
    const int width = ComputeWidth(aspects, &m_Rectangles);
    if (width <= 0)
        return;
    m_Usable = true;
    m_Texture = CreateObjectFromCode<RenderTexture>(MemoryLabel::Terrain);
    m_Texture->Reset();
    m_Texture->SetHideFlags(4);
    m_Texture->SetWidth(width);
    m_Texture->SetHeight(kStripHeight);
    m_Texture->SetColorFormat(0);
    m_Texture->SetDepthFormat(1);
    m_Texture->SetName("Tree Imposter Texture");
    m_Texture->SetMipMap(true);
    // Far billboards sample the small levels: they are made from what was drawn.
    m_Texture->SetGenerateMips(true);
    m_Texture->SetMipMapBias(-1.0f);
    m_Texture->FinishLoading(kFinishLoadingFromCode);

    GameObject* object =
        CreateGameObjectWithComponentsEx("Imposter Camera", true, 13, {"Transform", "Camera", nullptr});
    m_Camera = static_cast<Camera*>(object->FindComponentDerivedFrom(Camera::kClassID));
    m_Camera->SetHideFlags(13);
    m_Camera->SetTargetTexture(m_Texture);
    m_Camera->SetClearFlags(kClearSolidColor);
    m_Camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0.0f));
    m_Camera->SetOrthographic(true);
    m_Camera->SetCullingMask(0);
    m_Camera->SetEnabled(false);
}

TreeImposter::~TreeImposter()
{
    if (m_Camera != nullptr)
        if (GameObject* object = m_Camera->GetGameObject())
            DestroyObjectImmediate(object);
    if (m_Texture != nullptr)
        DestroyObjectImmediate(m_Texture);
}

void TreeImposter::UpdateForCamera(Camera& camera)
{
    if (m_Camera == nullptr)
        return;
    Vector3f euler;
    QuaternionToEuler(euler, camera.GetGameObject()->QueryTransform()->GetRotation());
    if (m_Texture->IsCreated() && std::isfinite(m_Pitch) && std::isfinite(m_Yaw) &&
        std::fabs(WrapAngle(euler.x - m_Pitch)) < kRerenderAngle &&
        std::fabs(WrapAngle(euler.y - m_Yaw)) < kRerenderAngle)
        return;
    ++m_Rerenders;
    m_Pitch = euler.x;
    m_Yaw = euler.y;
    Transform& transform = *m_Camera->GetGameObject()->QueryTransform();
    transform.SetLocalEulerAngles(
        Vector3f(m_Pitch * 180.0f / kImposterPi, m_Yaw * 180.0f / kImposterPi, 0.0f));
    m_CameraToWorld = m_Camera->GetCameraToWorldMatrix();

    Camera* previous = GetRenderManager().GetCurrentCamera();
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    m_Camera->SetClearFlags(kClearSolidColor);
    m_Camera->RenderImmediately(kRenderFlagSetRenderTarget, nullptr, std::string());
    for (size_t i = 0; i < m_Rectangles.size() && i < m_Database.GetRuntimePrototypes().size(); ++i)
        RenderPrototype(m_Rectangles[i], i);
    GetRenderManager().SetCurrentCamera(previous);
    if (previous != nullptr)
        previous->SetupRender(kRenderFlagSetRenderTarget);
}

void TreeImposter::RenderPrototype(const Rectf& rectangle, size_t index)
{
    const TreeDatabase::Prototype& p = m_Database.GetRuntimePrototypes()[index];
    Mesh* mesh = p.mesh.Dereference();
    if (p.imposterMaterials.empty() || mesh == nullptr)
        return;
    const float H = p.treeHeight, V = p.treeVisibleHeight, W = p.treeWidth;
    Transform& transform = *m_Camera->GetGameObject()->QueryTransform();
    transform.SetPosition(Vector3f(0, V - H / 2, 0));
    transform.SetPosition(transform.GetPosition() +
                          transform.TransformDirection(Vector3f(0, 0, 1)) * (-2.0f * (H + W)));
    m_Camera->SetClearFlags(kClearNothing);
    m_Camera->SetNormalizedViewportRect(rectangle);
    m_Camera->SetAspect(std::min(p.treeAspectRatio, 1.0f));
    m_Camera->SetOrthographicSize(std::max(H, W) / 2);
    // Culls nothing (mask 0): sets up the target, the viewport and the matrices.
    m_Camera->RenderImmediately(kRenderFlagSetRenderTarget | kRenderFlagDontRestoreState, nullptr,
                                std::string());
    // What the end of a render leaves set up (the GUI layer's matrices) goes again.
    m_Camera->SetupRender(kRenderFlagSetRenderTarget);
    static const int color = FastPropertyName::GetID("_Color");
    static const int halfOverCutoff = FastPropertyName::GetID("_HalfOverCutoff");
    static const int bend = FastPropertyName::GetID("_TerrainEngineBendTree");
    for (size_t i = 0; i < p.imposterMaterials.size(); ++i)
    {
        Material* material = p.imposterMaterials[i];
        if (material == nullptr)
            continue;
        material->SetColor(color, p.materialColors[i]);
        material->SetFloat(halfOverCutoff, p.inverseAlphaCutoff[i]);
        material->SetMatrix(bend, Matrix4x4f::identity.GetPtr());
        Shader* shader = material->GetShader();
        const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
            if (const VertexChannelBindings* channels = material->SetPass(pass, subShader))
                DrawUtil::DrawMeshPositionRotation(*channels, *mesh, Vector3f::zero, Quaternionf::identity,
                                                   (int)i);
    }
}

void TreeImposter::ViewFactorsForPitch(float p, float& first, float& second)
{
    if (p > 90.0f)
        p -= 360.0f;
    first = 1.0f - std::cos(p * kImposterPi / 180.0f);
    const float h = std::clamp((std::fabs(p) - 40.0f) / 50.0f, 0.0f, 1.0f);
    second = std::max(0.1f, 3 * h * h - 2 * h * h * h);
}

void TreeImposter::GetViewFactors(float& first, float& second) const
{
    ViewFactorsForPitch(std::isfinite(m_Pitch) ? m_Pitch * 180.0f / kImposterPi : 0.0f, first, second);
}
