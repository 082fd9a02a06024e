using System;

namespace Tavrix
{
// Turns objects the codec cannot write into values it can, and decoded values into typed ones.
public interface ISerializerStrategy
{
    bool TryConvertForWriting(object value, out object replacement);
    object ConvertDecodedValue(object value, Type type);
}
}
