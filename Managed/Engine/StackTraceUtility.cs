using System;
using System.Diagnostics;
using System.Reflection;
using System.Text;

namespace VornaEngine
{
// Turns managed stack traces and exceptions into the text the engine log shows. The native host
// calls SetProjectFolder, ExtractStackTrace, ExtractStringFromExceptionInternal and
// PostprocessStacktrace by name.
public class StackTraceUtility
{
    static string ProjectFolder = "";

    // Texts of the runtime's own trace format ("  at N.T.M (System.Int32 x) [0x0001c] in /f.cs:12").
    const string SeparatorPrefix = "--- End of ";
    const string EngineEntryPrefix = "at VornaEngine.SetupCoroutine.InvokeMember (";
    const string ArgumentMarker = " (";
    static readonly string[] WrapperMarkers = { "(wrapper managed-to-native)", "(wrapper delegate-invoke)",
                                                "(wrapper delegate-end-invoke)" };
    const string OpenBracket = "[";
    const string CloseBracket = "]";
    const string FramePrefix = "at ";
    const string ILOffsetOpener = " [0x";
    const string SourceMarker = " in ";
    const string UnknownSourcePrefix = "<";
    const string LocationOpener = " (at ";
    const string RethrowPrefix = "Rethrow as ";

    static readonly string[] SystemNamespaces = { "VornaEngine.",      "VornaEditor.", "System.",
                                                  "VornaScript.Lang.", "Boo.Lang.",    "Mono." };

    internal static void SetProjectFolder(string folder)
    {
        ProjectFolder = folder ?? "";
    }

    public static string ExtractStackTrace()
    {
        return FormatStackTrace(new StackTrace(1, true));
    }

    public static string ExceptionToText(Exception exception)
    {
        string message = "";
        string stackTrace = "";
        ExtractStringFromExceptionInternal(exception, out message, out stackTrace);
        return message + "\n" + stackTrace;
    }

    internal static void ExtractStringFromExceptionInternal(object exceptiono, out string message,
                                                            out string stackTrace)
    {
        if (exceptiono == null)
            throw new ArgumentException("ExtractStringFromExceptionInternal called with a null exception");
        Exception exception = exceptiono as Exception;
        if (exception == null)
            throw new ArgumentException(
                "ExtractStringFromExceptionInternal called with an object that is not an exception");

        StringBuilder builder =
            new StringBuilder(exception.StackTrace == null ? 512 : exception.StackTrace.Length * 2);
        message = "";
        string traceText = "";
        for (Exception current = exception; current != null; current = current.InnerException)
        {
            if (traceText.Length == 0)
                traceText = current.StackTrace;
            else
                traceText = current.StackTrace + "\n" + traceText;
            traceText = traceText ?? "";

            string text = current.GetType().Name;
            if (current.Message != null && current.Message.Trim().Length != 0)
                text = text + ": " + current.Message;
            message = text;

            if (current.InnerException != null)
                traceText = RethrowPrefix + text + "\n" + traceText;
        }
        builder.Append(traceText + "\n");
        builder.Append(FormatStackTrace(new StackTrace(1, true)));
        stackTrace = builder.ToString();
    }

    internal static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
    {
        if (oldString == null)
            return String.Empty;
        string[] lines = oldString.Split('\n');
        StringBuilder builder = new StringBuilder(oldString.Length);
        for (int i = 0; i < lines.Length; i++)
            lines[i] = lines[i].Trim();

        for (int i = 0; i < lines.Length; i++)
        {
            string line = lines[i];
            if (line.Length == 0 || line[0] == '\n')
                continue;
            if (line.StartsWith(SeparatorPrefix, StringComparison.Ordinal))
                continue;
            if (stripEngineInternalInformation &&
                line.StartsWith(EngineEntryPrefix, StringComparison.Ordinal))
                break;
            if (stripEngineInternalInformation && i < lines.Length - 1 &&
                IsSystemFrameLine(WithoutFramePrefix(line)))
            {
                if (IsSystemFrameLine(WithoutFramePrefix(lines[i + 1])))
                    continue;
                int arguments = line.IndexOf(ArgumentMarker, StringComparison.Ordinal);
                if (arguments != -1)
                    line = line.Substring(0, arguments);
            }
            if (HasWrapperMarker(line))
                continue;
            if (stripEngineInternalInformation && line.StartsWith(OpenBracket, StringComparison.Ordinal) &&
                line.EndsWith(CloseBracket, StringComparison.Ordinal))
                continue;
            if (line.StartsWith(FramePrefix, StringComparison.Ordinal))
                line = line.Remove(0, FramePrefix.Length);

            int opener = line.IndexOf(ILOffsetOpener, StringComparison.Ordinal);
            if (opener != -1)
            {
                int close = line.IndexOf(CloseBracket, opener, StringComparison.Ordinal);
                if (close > opener)
                    line = line.Remove(opener, close - opener + 1);
            }

            line = line.Replace(BuildPaths.SourceRoot, "");
            if (ProjectFolder.Length != 0)
                line = line.Replace(ProjectFolder, "");
            line = line.Replace("\\", "/");

            int source = line.LastIndexOf(SourceMarker, StringComparison.Ordinal);
            if (source != -1)
            {
                // A frame without debug symbols names the module, not a file: no location.
                if (String.CompareOrdinal(line, source + SourceMarker.Length, UnknownSourcePrefix, 0,
                                          UnknownSourcePrefix.Length) == 0)
                    line = line.Substring(0, source);
                else
                    line = line.Remove(source, SourceMarker.Length).Insert(source, LocationOpener) + ")";
            }
            builder.Append(line);
            builder.Append("\n");
        }
        return builder.ToString();
    }

    static string WithoutFramePrefix(string line)
    {
        return line.StartsWith(FramePrefix, StringComparison.Ordinal) ? line.Substring(FramePrefix.Length)
                                                                      : line;
    }

    static bool HasWrapperMarker(string line)
    {
        foreach (string marker in WrapperMarkers)
            if (line.IndexOf(marker, StringComparison.Ordinal) != -1)
                return true;
        return false;
    }

    internal static bool IsSystemFrameLine(string line)
    {
        foreach (string prefix in SystemNamespaces)
            if (line.StartsWith(prefix, StringComparison.Ordinal))
                return true;
        return false;
    }

    internal static string FormatStackTrace(StackTrace trace)
    {
        StringBuilder builder = new StringBuilder(255);
        for (int i = 0; i < trace.FrameCount; i++)
        {
            StackFrame frame = trace.GetFrame(i);
            MethodBase method = frame.GetMethod();
            if (method == null)
                continue;
            Type type = method.DeclaringType;
            if (type == null)
                continue;
            if (!String.IsNullOrEmpty(type.Namespace))
            {
                builder.Append(type.Namespace);
                builder.Append(".");
            }
            builder.Append(type.Name);
            builder.Append(":");
            builder.Append(method.Name);
            builder.Append("(");
            ParameterInfo[] parameters = method.GetParameters();
            for (int p = 0; p < parameters.Length; p++)
            {
                if (p != 0)
                    builder.Append(", ");
                builder.Append(parameters[p].ParameterType.Name);
            }
            builder.Append(")");

            string file = frame.GetFileName();
            if (file != null && !(type.Name == "Debug" && type.Namespace == "VornaEngine"))
            {
                builder.Append(" (at ");
                if (ProjectFolder.Length != 0 && file.StartsWith(ProjectFolder, StringComparison.Ordinal))
                    file = file.Substring(ProjectFolder.Length);
                builder.Append(file);
                builder.Append(":");
                builder.Append(frame.GetFileLineNumber().ToString());
                builder.Append(")");
            }
            builder.Append("\n");
        }
        return builder.ToString();
    }
}
}
