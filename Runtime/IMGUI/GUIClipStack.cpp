/*
 * Keeps nested clips as rectangles already cut to their parents and stored in one GUI space, so
 * the top record alone is enough to map points and set up drawing. BeginOnGUI saves the absolute
 * mouse and lays down the screen clip; it has to run before Push. BeginOnGUI, Push, Pop and
 * SetMatrix lead to Apply, which derives the event's mouse and the visible rectangle afresh and,
 * on a repaint, loads the device matrices. EndOnGUI takes a record off and gives the event its
 * absolute mouse back.
 */
#include "Runtime/IMGUI/GUIClipStack.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Services/InputEvent.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Sections: projection helpers; the stack; mouse mapping and drawing setup.

namespace
{
// The x and y of m * (x, y, 0, 1), divided by w; (0, 0) when w is about 0.
Vector2f Project(const Matrix4x4f& m, const Vector2f& p)
{
    // The matrix is stored by columns, with the translation in elements 12 and 13. The input z is
    // 0, so the third column drops out.
    const float x = m[0] * p.x + m[4] * p.y + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[13];
    const float w = m[3] * p.x + m[7] * p.y + m[15];
    if (std::fabs(w) > 1e-7f)
        return Vector2f(x / w, y / w);
    return Vector2f(0.0f, 0.0f);
}

float Nearest(float value)
{
    // Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
    return std::floor(value + 0.5f);
}

// The global scroll offset starts at 0 although the scroll offset is 10000, so the total counts
// only the records pushed above this one.
const GUIClipRecord kScreenClip = {Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f),
                                   Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f),
                                   Vector2f(10000.0f, 10000.0f), Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f)};

// The size of what the GUI draws into: the active render texture, else the screen.
void GetGUITargetSize(const GfxDevice& device, float& width, float& height)
{
    if (const RenderTexture* target = device.GetActiveRenderTexture())
    {
        width = (float)target->GetDataWidth();
        height = (float)target->GetDataHeight();
        return;
    }
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        width = (float)screen->GetWidth();
        height = (float)screen->GetHeight();
        return;
    }
    const Rectf& window = GetRenderManager().GetWindowRect();
    width = window.width;
    height = window.height;
}
} // namespace

// ---- projection helpers ------------------------------------------------------------------------

void SetupGUIProjection(float x0, float x1, float y0, float y1, const Matrix4x4f& view)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    Matrix4x4f ortho;
    ortho.SetOrtho(x0, x1, y0, y1, -1.0f, 100.0f);
    Matrix4x4f projection;
    // The view is folded into the projection here, so a view or world matrix left on the device
    // would transform the vertices a second time.
    MultiplyMatrices4x4(&ortho, &view, &projection);
    ApplyHalfTexelOffset(*device, true, projection);
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(Matrix4x4f::identity);
    device->SetWorldMatrix(Matrix4x4f::identity);
}

Matrix4x4f GetGUIClipTextureMatrix(const Rectf& rect)
{
    Matrix4x4f m;
    m.SetIdentity();
    // A rect without extent on an axis puts every point at -1 there: outside the opaque texels.
    if (rect.width > 0.0f)
    {
        // For x 100 and width 200 the scale is 0.004375 and the offset -0.375, which takes 100 to
        // 0.0625 and 300 to 0.9375.
        m[0] = 0.875f / rect.width;
        m[12] = 0.0625f - m[0] * rect.x;
    }
    else
    {
        m[0] = 0.0f;
        m[12] = -1.0f;
    }
    if (rect.height > 0.0f)
    {
        m[5] = 0.875f / rect.height;
        m[13] = 0.0625f - m[5] * rect.y;
    }
    else
    {
        m[5] = 0.0f;
        m[13] = -1.0f;
    }
    // The resulting z is 1 for any input, and w stays 1, so a projective lookup divides by 1.
    m[10] = 0.0f;
    m[14] = 1.0f;
    m[15] = 1.0f;
    return m;
}

void SetGUIClipTextureRect(const Rectf& rect)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    int index = -1;
    // The name is looked up on the first call only. The order of the two statics matters: the
    // lookup fills the index that the second one keeps; in later calls the local index stays -1
    // and is not read.
    static const bool s_Found = IsBuiltinMatrixParamName("_GUIClipTextureMatrix", &index);
    static const int s_Index = index;
    if (s_Found)
        device->GetBuiltinParamValues().SetMatrixParam(s_Index, GetGUIClipTextureMatrix(rect));
}

// ---- the stack ---------------------------------------------------------------------------------

GUIClipStack::GUIClipStack()
{
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

void GUIClipStack::BeginOnGUI(InputEvent& event)
{
    m_AbsoluteMouse = event.mousePosition;
    // The previous position is kept instead of the delta, because a delta can only be mapped
    // through a clip and matrix as the difference of two mapped points.
    m_PreviousAbsoluteMouse =
        Vector2f(event.mousePosition.x - event.delta.x, event.mousePosition.y - event.delta.y);
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Records.clear();
    m_Records.push_back(kScreenClip);
    Apply(event);
}

void GUIClipStack::EndOnGUI(InputEvent& event)
{
    if (m_Records.size() != 1 && event.type != kInputEventIgnore && event.type != kInputEventUsed)
    {
        if (m_Records.size() < 2)
        {
            ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are "
                        "balanced)");
            return;
        }
        ErrorString(
            "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    }
    // An empty stack is never popped.
    if (m_Records.empty())
        return;
    m_Records.pop_back();
    event.mousePosition = m_AbsoluteMouse;
    // This difference restores the delta BeginOnGUI was given, apart from float rounding, whatever
    // the clips and the matrix did to it.
    event.delta = Vector2f(m_AbsoluteMouse.x - m_PreviousAbsoluteMouse.x,
                           m_AbsoluteMouse.y - m_PreviousAbsoluteMouse.y);
}

void GUIClipStack::EndThroughException()
{
    m_Records.clear();
}

void GUIClipStack::Push(InputEvent& event, const Rectf& r, const Vector2f& scrollOffset,
                        const Vector2f& renderOffset, bool resetOffset)
{
    if (m_Records.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipRecord parent = m_Records.back();
    const Rectf& pp = parent.physicalRect;
    Vector2f s = scrollOffset;
    float left = r.x + pp.x + parent.scrollOffset.x;
    float top = r.y + pp.y + parent.scrollOffset.y;
    // What is cut off at the left moves into the scroll offset, so the contents stay in place.
    // With the parent at 100, no parent scroll and r.x -30, left is 70: the offset drops by 30 and
    // left becomes 100, so the record's own x 30 lies on the clip edge.
    if (left < pp.x)
    {
        s.x += left - pp.x;
        left = pp.x;
    }
    if (top < pp.y)
    {
        s.y += top - pp.y;
        top = pp.y;
    }
    // The far edges come from the uncut rectangle, so cutting the left does not push the right
    // edge out. A rectangle wholly outside its parent ends up with size 0, never a negative one.
    const float right = std::min(r.x + r.width + pp.x + parent.scrollOffset.x, pp.x + pp.width);
    const float bottom = std::min(r.y + r.height + pp.y + parent.scrollOffset.y, pp.y + pp.height);
    GUIClipRecord record;
    record.physicalRect = Rectf(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
    record.screenRect = r;
    record.scrollOffset = s;
    record.globalScrollOffset =
        Vector2f(s.x + parent.globalScrollOffset.x, s.y + parent.globalScrollOffset.y);
    // After a reset Apply gets a left edge of -(s.x + renderOffset.x), which is 0 without offsets,
    // so drawing starts at the target's corner. Otherwise the offsets add up along the stack.
    if (resetOffset)
        record.renderOffset = Vector2f(left + s.x + renderOffset.x, top + s.y + renderOffset.y);
    else
        record.renderOffset =
            Vector2f(parent.renderOffset.x + renderOffset.x, parent.renderOffset.y + renderOffset.y);
    m_Records.push_back(record);
    Apply(event);
}

void GUIClipStack::Pop(InputEvent& event)
{
    // The screen clip cannot be popped here, since Apply reads the top record without checking
    // that there is one.
    if (m_Records.size() < 2)
    {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Records.pop_back();
    Apply(event);
}

Vector2f GUIClipStack::Unclip(const Vector2f& point) const
{
    if (m_Records.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipRecord& top = m_Records.back();
    const Vector2f p = Project(m_Matrix, point);
    // With the identity matrix, a record at x 100 with scroll offset -30 takes the point 40 to
    // 110, and Clip takes 110 back to 40.
    return Vector2f(p.x + top.scrollOffset.x + top.physicalRect.x,
                    p.y + top.scrollOffset.y + top.physicalRect.y);
}

Vector2f GUIClipStack::Clip(const Vector2f& point) const
{
    if (m_Records.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipRecord& top = m_Records.back();
    const Vector2f p = Project(m_InverseMatrix, point);
    return Vector2f(p.x - top.scrollOffset.x - top.physicalRect.x,
                    p.y - top.scrollOffset.y - top.physicalRect.y);
}

void GUIClipStack::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    // The inverse goes into a local first, so a failed inversion leaves the matrix and its stored
    // inverse matching each other.
    Matrix4x4f inverse;
    if (!InvertMatrix4x4General(matrix, inverse))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did "
                    "you scale by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Records.empty())
        Apply(event);
}

// ---- mouse mapping and drawing setup -----------------------------------------------------------

void GUIClipStack::CalculateMouseValues(InputEvent& event)
{
    if (m_Records.empty())
        return;
    const Rectf& physical = m_Records.back().physicalRect;
    // Mapping starts from the absolute mouse, not from the event's current position, so repeated
    // calls do not add up.
    event.mousePosition = Clip(m_AbsoluteMouse);
    const Vector2f q = Project(m_InverseMatrix, m_AbsoluteMouse);
    // The test is made in GUI space against the cut rectangle. The right and bottom edges are
    // excluded, so a mouse on the border between two adjoining clips is in one of them only.
    m_MouseInClip = physical.x <= q.x && q.x < physical.x + physical.width && physical.y <= q.y &&
                    q.y < physical.y + physical.height;
    // A scroll-wheel delta is the scroll amount.
    if (event.type != kInputEventScrollWheel)
    {
        // Both points pass through the same clip, so its offsets cancel and the matrix remains: a
        // scale of 2 turns a delta of 10 into 5.
        const Vector2f previous = Clip(m_PreviousAbsoluteMouse);
        event.delta = Vector2f(event.mousePosition.x - previous.x, event.mousePosition.y - previous.y);
    }
}

// The stack must hold at least one record here.
void GUIClipStack::Apply(InputEvent& event)
{
    CalculateMouseValues(event);
    const GUIClipRecord& top = m_Records.back();
    // A scroll offset of -30 makes the visible part start at 30. It is set before the repaint
    // check, so it is current for other events as well.
    m_VisibleRect =
        Rectf(-top.scrollOffset.x, -top.scrollOffset.y, top.physicalRect.width, top.physicalRect.height);
    if (event.type != kInputEventRepaint)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    const float px = Nearest(top.physicalRect.x - top.renderOffset.x);
    const float py = Nearest(top.physicalRect.y - top.renderOffset.y);
    const float pw = Nearest(std::max(0.0f, top.physicalRect.width));
    const float ph = Nearest(std::max(0.0f, top.physicalRect.height));
    float width = 0.0f, height = 0.0f;
    GetGUITargetSize(*device, width, height);
    // This also guards the divisions by the target size below.
    if (width <= 0.0f || height <= 0.0f)
        return;
    // The viewport covers the whole target while the projection spans only the clip's size, and
    // this scale evens that out. A clip 200 wide on a target 800 wide gets 4 pixels per unit from
    // the projection and 0.25 from here, so one unit is one pixel.
    const float sx = pw / width, sy = ph / height;
    const Vector2f origin = Project(m_Matrix, Vector2f(px, py));
    Matrix4x4f placement;
    placement.SetScale(Vector3f(sx, sy, 1.0f));
    placement[12] = origin.x * sx;
    placement[13] = origin.y * sy;
    SetViewportFromRect(*device, Rectf(0.0f, 0.0f, width, height), (int)height);
    const Vector2f scrolled = Project(m_Matrix, Vector2f(-top.scrollOffset.x, -top.scrollOffset.y));
    const float fw = std::floor(top.physicalRect.width + 0.5f);
    const float fh = std::floor(top.physicalRect.height + 0.5f);
    Matrix4x4f view;
    // The GUI matrix acts on a vertex first, the placement after it.
    MultiplyMatrices4x4(&placement, &m_Matrix, &view);
    // The larger y is passed as the bottom edge, which makes y run downwards.
    SetupGUIProjection(scrolled.x * sx, scrolled.x * sx + fw, scrolled.y * sy + fh, scrolled.y * sy, view);
    SetGUIClipTextureRect(m_VisibleRect);
}
