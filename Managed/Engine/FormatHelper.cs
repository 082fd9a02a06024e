namespace VornaEngine
{
// The one place the engine API formats text with arguments (the value types' text forms).
public static class FormatHelper
{
    public static string Format(string format, params object[] args)
    {
        return string.Format(format, args);
    }
}
}
