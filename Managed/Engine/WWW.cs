using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;

namespace VornaEngine
{
// The handle of one native HTTP download. The constructor starts it; scripts poll isDone (or
// yield the handle from a coroutine), then read the body, its text, a texture made from it, the
// error and the response headers, as often as they like. Dispose cancels an unfinished download and lets it
// go; the finalizer only lets it go.
[StructLayout(LayoutKind.Sequential)]
public class WWW : IDisposable
{
    const string StatusKey = "STATUS";

#pragma warning disable 649
    internal IntPtr nativeRequest;
#pragma warning restore 649

    public WWW(string url)
    {
        InitWWW(url, null, null);
    }

    public WWW(string url, byte[] postData)
    {
        InitWWW(url, postData, null);
    }

    public WWW(string url, byte[] postData, Hashtable headers)
    {
        InitWWW(url, postData, FlattenHeaderTable(headers));
    }

    public WWW(string url, WebForm form)
    {
        string[] headers = FlattenHeaderTable(form.headerTable);
        InitWWW(url, form.body, headers);
    }

    public void Dispose()
    {
        DestroyWWW(true);
    }

    ~WWW()
    {
        DestroyWWW(false);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void DestroyWWW(bool cancel);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void InitWWW(string url, byte[] postData, string[] iHeaders);

    public extern bool isDone
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern byte[] bytes
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern string error
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern string responseHeadersString
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Texture2D GetTexture(bool markNonReadable);

    // The asset bundle of a finished download of a web-stream file, made on first use and the
    // same one afterwards; null (with the reason logged) before the download is done, and for
    // other downloads.
    public extern AssetBundle assetBundle
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public Texture2D texture
    {
        get {
            return GetTexture(false);
        }
    }

    public string text
    {
        get {
            if (!isDone)
                throw new VornaException("The download has not finished yet, so it has no text.");
            return ResponseTextEncoding().GetString(bytes, 0, bytes.Length);
        }
    }

    public Dictionary<string, string> responseHeaders
    {
        get {
            if (!isDone)
                throw new VornaException("The download has not finished yet, so it has no response headers.");
            return ParseHeaderText(responseHeadersString);
        }
    }

    public static string UrlEscape(string s)
    {
        return UrlEscape(s, Encoding.UTF8);
    }

    public static string UrlEscape(string s, Encoding e)
    {
        if (s == null)
            return null;
        if (s == "")
            return "";
        if (e == null)
            return null;
        return WebTranscoder.UrlEncode(s, e);
    }

    internal static Encoding asciiEncoding
    {
        get {
            return Encoding.ASCII;
        }
    }

    internal static string[] FlattenHeaderTable(Hashtable headers)
    {
        if (headers == null)
            return null;
        string[] flattened = new string[headers.Count * 2];
        int i = 0;
        IDictionaryEnumerator entries = headers.GetEnumerator();
        try
        {
            while (entries.MoveNext())
            {
                flattened[i++] = entries.Key.ToString();
                flattened[i++] = entries.Value.ToString();
            }
        }
        finally
        {
            IDisposable disposable = entries as IDisposable;
            if (disposable != null)
                disposable.Dispose();
        }
        return flattened;
    }

    internal static Dictionary<string, string> ParseHeaderText(string text)
    {
        if (text == null)
            throw new ArgumentException("The response header text is null.");
        Dictionary<string, string> headers = new Dictionary<string, string>();
        StringReader reader = new StringReader(text);
        int index = 0;
        string line;
        while ((line = reader.ReadLine()) != null)
        {
            if (index++ == 0 && line.StartsWith("HTTP", StringComparison.Ordinal))
            {
                headers[StatusKey] = line;
                continue;
            }
            int separator = line.IndexOf(": ", StringComparison.Ordinal);
            if (separator == -1)
                continue;
            // Invariant: under some cultures "i" upper-cases to a dotted capital, and a script's
            // lookup by the plain name would miss.
            headers[line.Substring(0, separator).ToUpperInvariant()] = line.Substring(separator + 2);
        }
        return headers;
    }

    internal Encoding ResponseTextEncoding()
    {
        string contentType;
        if (!responseHeaders.TryGetValue("CONTENT-TYPE", out contentType))
            return Encoding.UTF8;
        int charset = contentType.IndexOf("charset", StringComparison.OrdinalIgnoreCase);
        if (charset == -1)
            return Encoding.UTF8;
        int equals = contentType.IndexOf('=', charset);
        if (equals == -1)
            return Encoding.UTF8;
        string name = contentType.Substring(equals + 1).Trim().Trim(new[] { '\'', '"' }).Trim();
        int semicolon = name.IndexOf(';');
        if (semicolon > -1)
            name = name.Substring(0, semicolon);
        try
        {
            return Encoding.GetEncoding(name);
        }
        catch (ArgumentException)
        {
        }
        catch (NotSupportedException)
        {
        }
        Debug.Log("The response's charset '" + name + "' is not supported; its text is read as UTF-8.");
        return Encoding.UTF8;
    }
}
}
