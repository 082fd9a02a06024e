namespace Tavrix.Reflection
{
public delegate object GetterFunc(object source);
}
