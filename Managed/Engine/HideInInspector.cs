using System;

namespace VornaEngine
{
// Marks a serialized field that editors do not show.
[AttributeUsage(AttributeTargets.Field)]
public sealed class HideInInspector : Attribute
{
}
}
