using System;

namespace VornaEngine
{
// On OnRenderImage: the filter runs after opaque geometry, before transparent geometry.
[AttributeUsage(AttributeTargets.Method)]
public sealed class ImageEffectOpaque : Attribute
{
}
}
