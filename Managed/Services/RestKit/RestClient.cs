using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using VornaEngine;

namespace Tavrix
{
// A small client of one web service: GET requests with the parameters in the query, POST
// requests with them in a form, each run as a coroutine on a persistent object and answered
// through one completion call (error text, result): the error of a failed request, or the
// response as decoded JSON when it says it is JSON (or ForceJson) and starts like JSON, else as
// text. Subclasses set the base URL. Debug logging takes secret-looking values out of what it
// writes. Main thread; nothing orders the answers of requests in flight together.
public class RestClient
{
    public const string HostObjectName = "Tavrix.RestClientHost";

    const string RequestLogPrefix = "REST request: ";
    const string ErrorLogPrefix = "REST response error: ";
    const string TextLogPrefix = "REST response text: ";
    const string HeadersLogHeading = "REST response headers:";
    const string ContentTypeHeader = "content-type";

    GameObject hostObject;
    MonoBehaviour surrogate;

    // Put before every path that is not a URL of its own.
    protected string BaseUrl { get; set; }
    public bool DebugRequests { get; set; }
    public bool ForceJson { get; set; }

    public virtual GameObject GetHostObject()
    {
        if (hostObject == null)
        {
            hostObject = GameObject.Find(HostObjectName);
            if (hostObject == null)
            {
                hostObject = new GameObject(HostObjectName);
                VornaEngine.Object.DontDestroyOnLoad(hostObject);
            }
        }
        return hostObject;
    }

    public virtual void SetHostObject(GameObject host)
    {
        hostObject = host;
    }

    public void SetSurrogate(MonoBehaviour component)
    {
        surrogate = component;
    }

    public MonoBehaviour GetSurrogate()
    {
        if (surrogate == null)
            surrogate = GetHostObject().AddComponent<CoroutineHost>();
        return surrogate;
    }

    public void Get(string path, Action<string, object> completion)
    {
        Get(path, null, completion);
    }

    public void Get(string path, IDictionary<string, object> parameters, Action<string, object> completion)
    {
        GetSurrogate().StartCoroutine(Send(path, RestVerb.Get, parameters, completion));
    }

    public void Post(string path, IDictionary<string, object> parameters, Action<string, object> completion)
    {
        GetSurrogate().StartCoroutine(Send(path, RestVerb.Post, parameters, completion));
    }

    // The task of one request: it builds the request, waits for it, answers and releases it.
    public virtual IEnumerator Send(string path, RestVerb verb, IDictionary<string, object> parameters,
                                    Action<string, object> completion)
    {
        if (path == null)
            path = "";
        if (path.StartsWith("/", StringComparison.Ordinal))
            path = path.Substring(1);
        WWW request = BuildRequest(path, verb, parameters);
        yield return request;
        try
        {
            if (DebugRequests)
                LogResponse(request);
            if (completion != null)
                DeliverResponse(request, completion);
        }
        finally
        {
            request.Dispose();
        }
    }

    // A started request: parameters of other kinds than text (and, in a POST, bytes) are left
    // out.
    public virtual WWW BuildRequest(string path, RestVerb verb, IDictionary<string, object> parameters)
    {
        string url = path.StartsWith("http", StringComparison.Ordinal) ? path : BaseUrl + path;
        bool post = verb != RestVerb.Get;
        WebForm form = post ? new WebForm() : null;
        if (parameters != null && parameters.Count > 0)
        {
            if (post)
            {
                foreach (KeyValuePair<string, object> entry in parameters)
                {
                    string text = entry.Value as string;
                    byte[] bytes = entry.Value as byte[];
                    if (text != null)
                        form.AddField(entry.Key, text);
                    else if (bytes != null)
                        form.AddBinaryField(entry.Key, bytes);
                }
            }
            else
            {
                StringBuilder query = new StringBuilder(url);
                bool first = url.IndexOf('?') < 0;
                foreach (KeyValuePair<string, object> entry in parameters)
                {
                    string text = entry.Value as string;
                    if (text == null)
                        continue;
                    query.Append(first ? '?' : '&');
                    first = false;
                    query.Append(WWW.UrlEscape(entry.Key)).Append('=').Append(WWW.UrlEscape(text));
                }
                url = query.ToString();
            }
        }
        if (DebugRequests)
            Debug.Log(RequestLogPrefix + SecretRedactor.Redact(url));
        return post ? new WWW(url, form) : new WWW(url);
    }

    public virtual void DeliverResponse(WWW request, Action<string, object> completion)
    {
        string error = request.error;
        if (!string.IsNullOrEmpty(error))
        {
            completion(error, null);
            return;
        }
        string text = request.text;
        if (LooksLikeJson(request))
            completion(null, JsonFacade.Decode(text) ?? text);
        else
            completion(null, text);
    }

    public bool LooksLikeJson(WWW request)
    {
        return LooksLikeJson(request.responseHeaders, request.text, ForceJson);
    }

    // JSON when forced or when the content type names JSON or a script, and only when the text
    // starts with '[' or '{'.
    public static bool LooksLikeJson(IDictionary<string, string> headers, string text, bool forceJson)
    {
        bool json = forceJson;
        if (!json && headers != null)
        {
            foreach (KeyValuePair<string, string> header in headers)
            {
                if (header.Key == null || header.Key.ToLowerInvariant() != ContentTypeHeader ||
                    header.Value == null)
                    continue;
                string type = header.Value.ToLowerInvariant();
                if (type.Contains("json") || type.Contains("javascript"))
                {
                    json = true;
                    break;
                }
            }
        }
        return json && text != null &&
               (text.StartsWith("[", StringComparison.Ordinal) ||
                text.StartsWith("{", StringComparison.Ordinal));
    }

    void LogResponse(WWW request)
    {
        Debug.Log(ErrorLogPrefix + SecretRedactor.Redact(request.error));
        Debug.Log(TextLogPrefix + SecretRedactor.Redact(request.text));
        StringBuilder headers = new StringBuilder(HeadersLogHeading);
        foreach (KeyValuePair<string, string> header in request.responseHeaders)
            headers.Append('\n').Append(header.Key).Append(": ").Append(header.Value);
        Debug.Log(SecretRedactor.Redact(headers.ToString()));
    }
}
}
