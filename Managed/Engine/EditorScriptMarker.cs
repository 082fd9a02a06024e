using System;

namespace VornaEngine
{
// Marks a script class as an editor script.
[AttributeUsage(AttributeTargets.Class, Inherited = false)]
public sealed class EditorScriptMarker : Attribute
{
}
}
