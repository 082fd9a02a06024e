using System;
using System.Runtime.Serialization;

namespace VornaEngine
{
// Raised for misuse of the engine API, by native bindings and by managed engine code.
[Serializable]
public class VornaException : SystemException
{
    const int Result = unchecked((int)0x80004003);
#pragma warning disable 169
    string unusedReserved;
#pragma warning restore 169

    public VornaException() : base("A Vorna engine error occurred.")
    {
        HResult = Result;
    }

    public VornaException(string message) : base(message)
    {
        HResult = Result;
    }

    public VornaException(string message, Exception innerException) : base(message, innerException)
    {
        HResult = Result;
    }

    protected VornaException(SerializationInfo info, StreamingContext context) : base(info, context)
    {
    }
}
}
