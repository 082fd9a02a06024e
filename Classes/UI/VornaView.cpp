#include "Classes/UI/VornaView.h"

#include "Runtime/Services/ScreenManagerIPhone.h"

const char* const kVornaViewWillRotateNotification = "kVornaViewWillRotate";
const char* const kVornaViewDidRotateNotification = "kVornaViewDidRotate";

VornaView::VornaView(float width, float height, float scale)
    : m_Width(width), m_Height(height), m_Scale(scale > 0.0f ? scale : 1.0f)
{
}

void VornaView::OnUpdateSurfaceSize(float width, float height)
{
    m_Width = width;
    m_Height = height;
    ::OnUpdateSurfaceSize(GetPixelWidth(), GetPixelHeight(), m_CurrentOrientation);
}

void VornaView::LayoutSubviews(float width, float height)
{
    if (width != m_Width || height != m_Height)
        m_RecreateView = true;
    OnUpdateSurfaceSize(width, height);
}
