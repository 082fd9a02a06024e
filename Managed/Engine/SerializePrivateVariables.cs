using System;

namespace VornaEngine
{
// Marks a class whose private fields the script field serialization includes.
[AttributeUsage(AttributeTargets.Class)]
public sealed class SerializePrivateVariables : Attribute
{
}
}
