using System;

namespace VornaEngine
{
// Marks a private field for the script field serialization.
[AttributeUsage(AttributeTargets.Field)]
public sealed class SerializeField : Attribute
{
}
}
