#pragma once
// The view the engine draws into: its size in points, content scale and orientation, passed
// on to the screen manager in pixels.

// Posted on the host's notification centre around a rotation of the engine view.
extern const char* const kVornaViewWillRotateNotification;
extern const char* const kVornaViewDidRotateNotification;

class VornaView
{
  public:
    VornaView(float width, float height, float scale);

    // Stores the size and hands width and height times the scale (truncated) to the screen
    // manager with the content orientation.
    void OnUpdateSurfaceSize(float width, float height);
    // The bounds after a layout; a changed size marks the surface for recreation.
    void LayoutSubviews(float width, float height);
    void WillRotateTo(int orientation) { m_CurrentOrientation = orientation; }
    int ContentOrientation() const { return m_CurrentOrientation; }
    bool NeedsRecreate() const { return m_RecreateView; }
    void ClearRecreate() { m_RecreateView = false; }

    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }
    float GetScale() const { return m_Scale; }
    int GetPixelWidth() const { return (int)(m_Width * m_Scale); }
    int GetPixelHeight() const { return (int)(m_Height * m_Scale); }

  private:
    float m_Width;
    float m_Height;
    float m_Scale;
    int m_CurrentOrientation = 1;
    bool m_RecreateView = false;
};
