using System;

namespace VornaEngine
{
// On OnRenderImage: the filter writes low dynamic range; the filters after it get LDR textures.
[AttributeUsage(AttributeTargets.Method)]
public sealed class ImageEffectTransformsToLDR : Attribute
{
}
}
