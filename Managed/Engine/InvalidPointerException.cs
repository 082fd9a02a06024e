using System;
using System.Runtime.Serialization;

namespace VornaEngine
{
[Serializable]
public class InvalidPointerException : SystemException
{
#pragma warning disable 169
    int unusedReserved;
#pragma warning restore 169

    public InvalidPointerException() : base("Invalid pointer.")
    {
        HResult = unchecked((int)0x80004003);
    }

    protected InvalidPointerException(SerializationInfo info, StreamingContext context) : base(info, context)
    {
    }
}
}
