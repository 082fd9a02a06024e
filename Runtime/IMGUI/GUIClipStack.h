#pragma once

// The clip rectangles of one OnGUI call and the GUI matrix over them. Groups, scroll views and
// windows push a rectangle with a scroll offset; controls draw in the coordinates of the top one
// and are masked to it. The stack keeps the event's mouse position in the top record's
// coordinates (the absolute position is kept aside), tells whether the mouse lies in the visible
// part, and on a repaint points the device's projection and the clip texture's matrix at the top
// record, so that one GUI unit inside it is one pixel, y down. Main thread.
//
// The bottom record is the screen clip: (-10000, -10000, 40000, 40000) scrolled by (10000, 10000),
// so that a point of the script keeps its value at the top level.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

class InputEvent;

struct GUIClipRecord
{
    Rectf physicalRect;          // in GUI space, cut to the parent's physical rect
    Rectf screenRect;            // as pushed, in the parent's coordinates
    Vector2f scrollOffset;       // as pushed, less what was cut at the left and top
    Vector2f globalScrollOffset; // plus the parent's
    Vector2f renderOffset;       // between GUI space and drawing space
};
static_assert(sizeof(GUIClipRecord) == 14 * sizeof(float));

class GUIClipStack
{
  public:
    GUIClipStack();

    // Every OnGUI call: the event's mouse becomes the absolute mouse, the matrix the identity and
    // the stack the screen clip alone.
    void BeginOnGUI(InputEvent& event);
    // The balance check (unless the event is ignored or used), one record popped and the event's
    // mouse put back in screen coordinates.
    void EndOnGUI(InputEvent& event);
    // After an OnGUI call threw: nothing is left.
    void EndThroughException();

    void Push(InputEvent& event, const Rectf& screenRect, const Vector2f& scrollOffset,
              const Vector2f& renderOffset, bool resetOffset);
    void Pop(InputEvent& event);

    // A point of the top record to screen space and back; (0, 0) on an empty stack.
    Vector2f Unclip(const Vector2f& point) const;
    Vector2f Clip(const Vector2f& point) const;
    // A non-invertible matrix is refused with an error and changes nothing.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    const Matrix4x4f& GetInverseMatrix() const { return m_InverseMatrix; }

    // The visible part of the top record in its own coordinates.
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool IsMouseInClip() const { return m_MouseInClip; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMouse; }
    int GetCount() const { return (int)m_Records.size(); }
    const GUIClipRecord* GetTop() const { return m_Records.empty() ? nullptr : &m_Records.back(); }

  private:
    void Apply(InputEvent& event);
    void CalculateMouseValues(InputEvent& event);

    dynamic_array<GUIClipRecord> m_Records{MemoryLabel::DynamicArray};
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMouse;
    Vector2f m_PreviousAbsoluteMouse;
    Rectf m_VisibleRect;
    bool m_MouseInClip = false;
};

// The device's projection for GUI drawing: orthographic over (x0..x1, y0 at the bottom, y1 at the
// top, near -1, far 100) times view, with the device's pixel-centre offset; view and world become
// the identity.
void SetupGUIProjection(float x0, float x1, float y0, float y1, const Matrix4x4f& view);
// The matrix that maps the rect onto [0.0625, 0.9375], the opaque texels of the clip texture. A
// rect without width (height) maps every point to -1 on that axis, which samples the clip
// texture's transparent frame.
Matrix4x4f GetGUIClipTextureMatrix(const Rectf& rect);
// Writes that matrix into the device's built-in _GUIClipTextureMatrix.
void SetGUIClipTextureRect(const Rectf& rect);
