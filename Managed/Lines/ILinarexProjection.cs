using VornaEngine;

namespace Linarex
{
// The screen of the camera that 3D points are drawn for: x and y in pixels from the bottom-left
// corner, z the distance in front of the camera (negative behind it).
public interface ILinarexProjection
{
    Vector3 WorldToScreen(Vector3 world);
    Vector3 ScreenToWorld(Vector3 screen);
}
}
