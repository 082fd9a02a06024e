using System;

namespace VornaEngine
{
// A preference the store could not keep.
public sealed class PlayerPrefsException : Exception
{
    public PlayerPrefsException(string error) : base(error)
    {
    }
}
}
