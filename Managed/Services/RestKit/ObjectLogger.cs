using System;

namespace Tavrix
{
// Logs a value as pretty-printed JSON.
public static class ObjectLogger
{
    public static void Log(object value)
    {
        LogJsonText(JsonFacade.Encode(value));
    }

    // No text logs an empty line; the engine logs its null text when the printer yields nothing;
    // standard output takes the text when the engine log cannot.
    public static void LogJsonText(string json)
    {
        string text = "";
        if (json != null)
            text = JsonPrettyPrinter.PrettyPrint(json);
        try
        {
            VornaEngine.Debug.Log(text);
        }
        catch (Exception)
        {
            Console.WriteLine(text);
        }
    }
}
}
