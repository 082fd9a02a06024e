using System;
using System.Collections;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Text;

namespace VornaEngine
{
// The player as scripts see it: quitting, levels, folders, versions, the platform, URLs, the
// frame rate and the engine's log messages.
public sealed class Application
{
    public delegate void LogCallback(string logString, string stackTrace, int type);

    static LogCallback s_LogCallbackHandler;

    // Literals of the call text sent to a hosting page: script literals of that page's language.
    const string NullText = "null";
    const string ListOpener = "new Array(";
    const string ListCloser = ")";
    const string Separator = ", ";
    const string QuoteCharacterText = "\"\\\"\"";

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Quit();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void CancelQuit();

    public static extern int loadedLevel
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern string loadedLevelName
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Null when the build does not contain the level (the error is logged).
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern AsyncOperation LoadLevelAsync(string monoLevelName, int index, bool additive,
                                                bool mustCompleteNextFrame);

    public static void LoadLevel(int index)
    {
        LoadLevelAsync(null, index, false, true);
    }

    public static void LoadLevel(string name)
    {
        LoadLevelAsync(name, -1, false, true);
    }

    public static AsyncOperation LoadLevelAsync(int index)
    {
        return LoadLevelAsync(null, index, false, false);
    }

    public static AsyncOperation LoadLevelAsync(string levelName)
    {
        return LoadLevelAsync(levelName, -1, false, false);
    }

    public static AsyncOperation LoadLevelAdditiveAsync(int index)
    {
        return LoadLevelAsync(null, index, true, false);
    }

    public static AsyncOperation LoadLevelAdditiveAsync(string levelName)
    {
        return LoadLevelAsync(levelName, -1, true, false);
    }

    public static void LoadLevelAdditive(int index)
    {
        LoadLevelAsync(null, index, true, true);
    }

    public static void LoadLevelAdditive(string name)
    {
        LoadLevelAsync(name, -1, true, true);
    }

    public static extern bool isLoadingLevel
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern int levelCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern float GetStreamProgressForLevelByName(string levelName);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float GetStreamProgressForLevel(int levelIndex);

    public static float GetStreamProgressForLevel(string levelName)
    {
        return GetStreamProgressForLevelByName(levelName);
    }

    public static extern int streamedBytes
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool CanStreamedLevelBeLoadedByName(string levelName);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool CanStreamedLevelBeLoaded(int levelIndex);

    public static bool CanStreamedLevelBeLoaded(string levelName)
    {
        return CanStreamedLevelBeLoadedByName(levelName);
    }

    public static extern bool isPlaying
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern bool isEditor
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static bool isPlayer
    {
        get {
            return !isEditor;
        }
    }

    public static extern bool isWebPlayer
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern RuntimePlatform platform
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern bool runInBackground
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    // The object survives the next level load.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DontDestroyOnLoad(Object target);

    public static extern string dataPath
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern string streamingAssetsPath
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // "" when the folder cannot be found or made.
    public static extern string persistentDataPath
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern string temporaryCachePath
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern string srcValue
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern string absoluteURL
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static string absoluteUrl
    {
        get {
            return absoluteURL;
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern void Internal_ExternalCall(string script);

    public static void ExternalCall(string functionName, params object[] args)
    {
        Internal_ExternalCall(BuildExternalCallText(functionName, args));
    }

    public static void ExternalEvaluate(string script)
    {
        if (script.Length > 0 && script[script.Length - 1] != ';')
            script += ';';
        Internal_ExternalCall(script);
    }

    public static extern string vornaVersion
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int GetBuildVornaVersion();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int GetNumericVornaVersion(string version);

    public static extern bool webSecurityEnabled
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern string webSecurityHostUrl
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void OpenURL(string url);

    // The next presented frame as a PNG file in the documents folder; superSize 2 to 16 renders
    // it that many times larger.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void CaptureScreenshot(string filename, int superSize);

    public static void CaptureScreenshot(string filename)
    {
        CaptureScreenshot(filename, 0);
    }

    // Ends the process: 0 at once, 1 through a fatal log entry, 2 by aborting.
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void CommitSuicide(int mode);

    public static extern int targetFrameRate
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public static extern SystemLanguage systemLanguage
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void SetLogCallbackDefined(bool defined, bool threaded);

    public static void RegisterLogCallback(LogCallback handler)
    {
        s_LogCallbackHandler = handler;
        SetLogCallbackDefined(handler != null, false);
    }

    public static void RegisterLogCallbackThreaded(LogCallback handler)
    {
        s_LogCallbackHandler = handler;
        SetLogCallbackDefined(handler != null, true);
    }

    // Called by the engine for every log entry while a handler is registered.
    static void CallLogCallback(string logString, string stackTrace, int type)
    {
        LogCallback handler = s_LogCallbackHandler;
        if (handler != null)
            handler(logString, stackTrace, type);
    }

    public static extern ThreadPriority backgroundLoadingPriority
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public static extern NetworkReachability internetReachability
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern AsyncOperation RequestUserAuthorization(UserAuthorization mode);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool HasUserAuthorization(UserAuthorization mode);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void ReplyToUserAuthorizationRequest(bool reply, bool remember);

    public static void ReplyToUserAuthorizationRequest(bool reply)
    {
        ReplyToUserAuthorizationRequest(reply, false);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int GetUserAuthorizationRequestMode_Internal();

    public static int GetUserAuthorizationRequestMode()
    {
        return GetUserAuthorizationRequestMode_Internal();
    }

    internal static string BuildExternalCallText(string functionName, object[] args)
    {
        StringBuilder text = new StringBuilder();
        text.Append(functionName);
        text.Append('(');
        AppendArguments(text, args);
        text.Append(')');
        text.Append(';');
        return text.ToString();
    }

    // The items' argument texts, separated.
    static void AppendArguments(StringBuilder text, IList items)
    {
        for (int i = 0; i < items.Count; i++)
        {
            if (i != 0)
                text.Append(Separator);
            text.Append(ObjectToCallArgumentText(items[i]));
        }
    }

    static string QuotedString(string value)
    {
        string escaped =
            value.Replace("\\", "\\\\").Replace("\"", "\\\"").Replace("\n", "\\n").Replace("\r", "\\r");
        escaped = escaped.Replace("\0", "").Replace("\u2028", "").Replace("\u2029", "");
        return "\"" + escaped + "\"";
    }

    static string ObjectToCallArgumentText(object value)
    {
        if (value == null)
            return NullText;
        if (value.GetType() == typeof(string))
            return QuotedString((string)value);
        if (value is int || value is short || value is uint || value is ushort || value is byte)
            return value.ToString();
        if (value is float)
            return ((float)value).ToString(NumberFormatInfo.InvariantInfo);
        if (value is double)
            return ((double)value).ToString(NumberFormatInfo.InvariantInfo);
        if (value is char)
        {
            char c = (char)value;
            return c == '"' ? QuoteCharacterText : "\"" + c + "\"";
        }
        IList list = value as IList;
        if (list != null)
        {
            StringBuilder text = new StringBuilder(ListOpener);
            AppendArguments(text, list);
            text.Append(ListCloser);
            return text.ToString();
        }
        return QuotedString(value.ToString());
    }
}
}
