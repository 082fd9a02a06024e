#pragma once

// Pictures of every tree prototype of a terrain, side by side in one render texture, as seen
// from the viewing camera's pitch and yaw; far trees are billboards cut from it. A hidden
// orthographic camera draws them again only when the view turns by a tenth of a degree or more.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"

#include <vector>

class Camera;
class RenderTexture;
class TreeDatabase;

class TreeImposter
{
  public:
    static constexpr int kStripHeight = 256;
    static constexpr int kMaxWidth = 2048;

    explicit TreeImposter(TreeDatabase& database);
    ~TreeImposter();
    TreeImposter(const TreeImposter&) = delete;
    TreeImposter& operator=(const TreeImposter&) = delete;

    // The atlas width for the prototypes' aspect ratios (0 without any), and each one's strip
    // (normalized, a texel of margin on both sides).
    static int ComputeWidth(const std::vector<float>& aspects, std::vector<Rectf>* rectangles);

    void UpdateForCamera(Camera& camera);
    // first = 1 - cos(pitch), second the up-axis blend of the billboard shader.
    void GetViewFactors(float& first, float& second) const;
    static void ViewFactorsForPitch(float pitchDegrees, float& first, float& second);

    bool IsUsable() const { return m_Usable; }
    RenderTexture* GetTexture() const { return m_Texture; }
    const std::vector<Rectf>& GetRectangles() const { return m_Rectangles; }
    const Matrix4x4f& GetCameraToWorld() const { return m_CameraToWorld; }
    int GetRerenderCount() const { return m_Rerenders; }

  private:
    void RenderPrototype(const Rectf& rectangle, size_t prototype);

    TreeDatabase& m_Database;
    std::vector<Rectf> m_Rectangles;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Texture = nullptr;
    bool m_Usable = false;
    float m_Pitch;
    float m_Yaw;
    Matrix4x4f m_CameraToWorld;
    int m_Rerenders = 0;
};
