namespace Tavrix.Reflection
{
public delegate void SetterFunc(object target, object value);
}
