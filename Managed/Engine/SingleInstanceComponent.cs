using System;

namespace VornaEngine
{
// A game object may hold only one instance of a script class that carries this.
[AttributeUsage(AttributeTargets.Class, Inherited = false)]
public sealed class SingleInstanceComponent : Attribute
{
}
}
