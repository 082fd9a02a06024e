namespace Tavrix.Reflection
{
public delegate object ConstructorFunc();
}
