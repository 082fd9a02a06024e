using System;
using System.Collections;
using System.Globalization;
using System.Text;
using VornaEngine;

namespace Services.Analytics
{
// Sends usage hits to an analytics collection endpoint: each hit one HTTP POST whose body is a
// query string of the collection protocol's parameters (version 1). A hit is begun with
// StartHit, gets its parameters from the Add operations, and is ended with TryFlush, which sends
// it, keeps it in the offline cache while the endpoint is not verified, or drops it. Ready-made
// builders do all three for each hit type.
//
// The endpoints are settings of the running machine (SetEndpoints); without one for the chosen
// scheme no hit is made at all. Every value is escaped before it is appended, and a hit that
// would grow past 8192 characters is dropped with one log line, never raised into game code.
// Main thread; the tasks run on the host behaviour given to Initialize.
public partial class AnalyticsClient
{
    public const int MaxHitLength = 8192;

    const string ProtocolVersion = "1";
    // Keeps the cache buster's top bit clear.
    const int CacheBusterMask = 0x2B6D4E31;
    const string HitTooLongText = "An analytics hit longer than 8192 characters was dropped.";
    const string NoHostText =
        "Analytics: the client has no host behaviour, so its offline cache is not replayed.";

    static readonly string[] HitTypeTexts = { "pageview", "screenview", "event",  "transaction", "item",
                                              "social",   "exception",  "timing", "none" };

    static AnalyticsClient instance;

    readonly StringBuilder builder = new StringBuilder(256);
    Func<string, string> escape = WWW.UrlEscape;
    string baseParameters = "";
    MonoBehaviour host;
    string trackingId = "";
    string clientId = "";
    string userId = "";
    string ipOverride = "";
    string userAgentOverride = "";
    string appName;
    string appVersion;
    string appId = "";
    string httpEndpoint = "";
    string httpsEndpoint = "";
    Hashtable requestHeaders;
    AnalyticsHitType currentHitType = AnalyticsHitType.None;
    bool hitTooLong;
    bool secure;
    bool disabled;

    internal AnalyticsClient()
    {
    }

    public static AnalyticsClient Instance
    {
        get {
            if (instance == null)
                instance = new AnalyticsClient();
            return instance;
        }
    }

    public AnalyticsNetState NetState
    {
        get {
            return netState;
        }
    }

    // The collection endpoints for plain and secure hits; empty or null switches that scheme off.
    public void SetEndpoints(string http, string https)
    {
        httpEndpoint = http ?? "";
        httpsEndpoint = https ?? "";
    }

    // Whether the endpoint of the chosen scheme is set; no hit is made without one.
    public bool HasEndpoint()
    {
        return (secure ? httpsEndpoint : httpEndpoint).Length > 0;
    }

    public void Initialize(MonoBehaviour hostBehaviour, string trackingIdentifier, string clientIdentifier,
                           string applicationName, string applicationVersion, bool useSecureEndpoint,
                           string offlineCachePath)
    {
        CloseFiles();
        host = hostBehaviour;
        trackingId = escape(trackingIdentifier ?? "") ?? "";
        clientId = WWW.UrlEscape(clientIdentifier ?? "") ?? "";
        secure = useSecureEndpoint;
        appName = string.IsNullOrEmpty(applicationName) ? null : WWW.UrlEscape(applicationName);
        appVersion = string.IsNullOrEmpty(applicationVersion) ? null : WWW.UrlEscape(applicationVersion);
        SetDisabled(false);
        cachePath = offlineCachePath ?? "";
        cacheEnabled = cachePath.Length > 0;

        ResetHit();
        builder.Append("v=").Append(ProtocolVersion);
        AppendPair("tid", trackingId);
        AppendPair("cid", clientId);
        baseParameters = builder.ToString();
        builder.Length = 0;

        requestHeaders = null;
        string userAgent = BuildUserAgent(SystemInfo.deviceModel, SystemInfo.operatingSystem);
        if (userAgent != null)
        {
            requestHeaders = new Hashtable();
            requestHeaders["User-Agent"] = userAgent;
        }

        // A second Initialize retires the monitor of the first.
        monitorGeneration++;
        if (cacheEnabled)
            StartTask(MonitorConnection());
    }

    // A browser-style user agent for the handheld families, or null for any other device.
    internal static string BuildUserAgent(string model, string operatingSystem)
    {
        model = model ?? "";
        operatingSystem = operatingSystem ?? "";
        string family;
        string os;
        if (model.StartsWith("iPhone", StringComparison.Ordinal))
            family = "iPhone";
        else if (model.StartsWith("iPad", StringComparison.Ordinal))
            family = "iPad";
        else if (model.StartsWith("iPod", StringComparison.Ordinal))
            family = "iPod";
        else
            return null;
        if (family == "iPad")
        {
            int marker = operatingSystem.IndexOf("OS", StringComparison.Ordinal);
            os = marker >= 0 ? operatingSystem.Substring(marker) : operatingSystem;
        }
        else
            os = operatingSystem;
        return "Vorna/1.0 (" + family + "; CPU " + os.Replace('.', '_') + ") Mobile";
    }

    public bool IsDisabled()
    {
        return disabled;
    }

    // Switching hits off also deletes the offline cache.
    public void SetDisabled(bool off)
    {
        disabled = off;
        if (off)
            ClearCache();
    }

    // False: values are only kept from breaking the hit (& = TAB CR LF), for callers that pass
    // them escaped already.
    public void SetUrlEscaping(bool on)
    {
        escape = on ? (Func<string, string>)WWW.UrlEscape : EscapeNothing;
    }

    public static string EscapeNothing(string value)
    {
        if (value == null || value.IndexOfAny(StructuralCharacters) < 0)
            return value;
        StringBuilder kept = new StringBuilder(value.Length + 8);
        foreach (char c in value)
        {
            if (Array.IndexOf(StructuralCharacters, c) >= 0)
                kept.Append('%').Append(((int)c).ToString("X2", CultureInfo.InvariantCulture));
            else
                kept.Append(c);
        }
        return kept.ToString();
    }

    static readonly char[] StructuralCharacters = { '&', '=', '\t', '\r', '\n' };

    public void SetWaitTimes(float idle, float busy, float afterError, float afterMismatch, float betweenHits)
    {
        pauseIdle = idle;
        pauseBusy = busy;
        pauseAfterError = afterError;
        pauseAfterMismatch = afterMismatch;
        pauseBetweenHits = betweenHits;
    }

    // Reachable, and (with an offline cache) verified by the monitor.
    public bool IsOnline()
    {
        bool reachable = Application.internetReachability != NetworkReachability.NotReachable;
        if (!cacheEnabled)
            return reachable;
        return reachable && netState == AnalyticsNetState.Verified;
    }

    // Begins a hit; false (and nothing changes) when there is no endpoint, or when offline
    // without a cache.
    public bool StartHit(AnalyticsHitType type)
    {
        if (type < AnalyticsHitType.PageView || type > AnalyticsHitType.None)
            throw new ArgumentOutOfRangeException("type", type, "not an analytics hit type");
        string text = HitTypeTexts[(int)type];
        if (!HasEndpoint())
            return false;
        if (!IsOnline() && !cacheEnabled)
            return false;
        ResetHit();
        currentHitType = type;
        builder.Append(baseParameters);
        AppendPair("t", text);
        return true;
    }

    // Ends the open hit: sends it when online, else caches it (or drops it without a cache).
    public bool TryFlush()
    {
        if (disabled)
        {
            ResetHit();
            return false;
        }
        if (currentHitType == AnalyticsHitType.None)
            return false;
        AppendStandingParameters();
        if (hitTooLong)
        {
            ResetHit();
            return false;
        }
        if (IsOnline())
        {
            Send(false);
            return true;
        }
        if (!cacheEnabled)
        {
            ResetHit();
            return false;
        }
        string text = builder.ToString();
        ResetHit();
        return WriteToCache(text);
    }

    void AppendStandingParameters()
    {
        if (!string.IsNullOrEmpty(appName))
            AppendPair("an", appName);
        if (appId.Length > 0)
            AppendPair("aid", appId);
        if (!string.IsNullOrEmpty(appVersion))
            AppendPair("av", appVersion);
        if (userId.Length > 0)
            AppendPair("uid", userId);
        if (ipOverride.Length > 0)
            AppendPair("uip", ipOverride);
        if (userAgentOverride.Length > 0)
            AppendPair("ua", userAgentOverride);
    }

    // Adds the cache buster and ends the hit: with the cache (and not direct), its sending is
    // left to a verifying task; else the request is returned. Null when the hit was dropped.
    WWW Send(bool direct)
    {
        int buster = VornaEngine.Random.Range(0, int.MaxValue) ^ CacheBusterMask;
        AppendPair("z", buster.ToString(CultureInfo.InvariantCulture));
        if (hitTooLong)
        {
            ResetHit();
            return null;
        }
        string text = builder.ToString();
        ResetHit();
        if (cacheEnabled && !direct)
        {
            StartTask(SendAndVerify(text));
            return null;
        }
        return MakeRequest(text);
    }

    // A POST of the hit to the endpoint of the chosen scheme; null without one.
    WWW MakeRequest(string text)
    {
        string endpoint = secure ? httpsEndpoint : httpEndpoint;
        if (endpoint.Length == 0)
            return null;
        byte[] body = Encoding.UTF8.GetBytes(text);
        return requestHeaders != null ? new WWW(endpoint, body, requestHeaders) : new WWW(endpoint, body);
    }

    void StartTask(IEnumerator task)
    {
        if (host != null)
            host.StartCoroutine(task);
        else if (!warnedNoHost)
        {
            warnedNoHost = true;
            Debug.LogWarning(NoHostText);
        }
    }

    bool warnedNoHost;

    void ResetHit()
    {
        builder.Length = 0;
        currentHitType = AnalyticsHitType.None;
        hitTooLong = false;
    }

    // "&key=value" with the value encoded already; a hit that would grow too long is dropped.
    void AppendPair(string key, string value)
    {
        if (hitTooLong)
            return;
        int length = 2 + key.Length + (value != null ? value.Length : 0);
        if (builder.Length + length > MaxHitLength)
        {
            hitTooLong = true;
            builder.Length = 0;
            Debug.LogWarning(HitTooLongText);
            return;
        }
        builder.Append('&').Append(key).Append('=').Append(value);
    }

    // Parameters reach only an open hit.
    void AppendParameter(string key, string value)
    {
        if (currentHitType != AnalyticsHitType.None)
            AppendPair(key, value);
    }

    // A "key=value" parameter of the caller's, its value escaped; a text without a key is
    // refused (logged), so a caller's text cannot add further parameters to the hit.
    public void AppendParameter(string parameter)
    {
        int equals = parameter != null ? parameter.IndexOf('=') : -1;
        string key = equals > 0 ? parameter.Substring(0, equals) : null;
        if (key == null || key.IndexOfAny(StructuralCharacters) >= 0 || key.IndexOf(' ') >= 0)
        {
            Debug.LogWarning("Analytics: the parameter '" + parameter +
                             "' is not a key=value text; it is left out.");
            return;
        }
        AppendParameter(key, escape(parameter.Substring(equals + 1)));
    }

    // Hit builders ----------------------------------------------------------------------------

    public void SendHitType0(string hostName, string path, string title)
    {
        if (disabled)
            return;
        StartHit(AnalyticsHitType.PageView);
        AddDocumentHostName(hostName);
        AddDocumentPath(path, false);
        AddDocumentTitle(title);
        TryFlush();
    }

    public void SendHitType1(string screenName)
    {
        if (disabled)
            return;
        StartHit(AnalyticsHitType.ScreenView);
        AddScreenName(screenName);
        TryFlush();
    }

    public void SendHitType2(string category, string action, string label, int value)
    {
        if (disabled)
            return;
        StartHit(AnalyticsHitType.Event);
        AddEventCategory(category);
        AddEventAction(action);
        if (label != null)
            AddEventLabel(label);
        if (value >= 0)
            AddEventValue(value);
        TryFlush();
    }

    public void SendHitType3(string transactionId, string affiliation, double revenue, double shipping,
                             double tax, string currencyCode)
    {
        if (disabled)
            return;
        StartHit(AnalyticsHitType.Transaction);
        AddTransactionId(transactionId);
        if (!string.IsNullOrEmpty(affiliation))
            AddTransactionAffiliation(affiliation);
        if (revenue != 0)
            AddTransactionRevenue(revenue);
        if (shipping != 0)
            AddTransactionShipping(shipping);
        if (tax != 0)
            AddTransactionTax(tax);
        if (!string.IsNullOrEmpty(currencyCode))
            AddCurrencyCode(currencyCode);
        TryFlush();
    }

    public void SendHitType4(string transactionId, string itemName, double price, int quantity,
                             string itemCode, string itemCategory, string currencyCode)
    {
        if (disabled)
            return;
        StartHit(AnalyticsHitType.Item);
        AddTransactionId(transactionId);
        AddItemName(itemName);
        if (price != 0)
            AddItemPrice(price);
        if (quantity != 0)
            AddItemQuantity(quantity);
        if (!string.IsNullOrEmpty(itemCode))
            AddItemCode(itemCode);
        if (!string.IsNullOrEmpty(itemCategory))
            AddItemCategory(itemCategory);
        if (!string.IsNullOrEmpty(currencyCode))
            AddCurrencyCode(currencyCode);
        TryFlush();
    }

    public void SendHitType5(string network, string action, string target)
    {
        if (disabled)
            return;
        StartHit(AnalyticsHitType.Social);
        AddSocialNetwork(network);
        AddSocialAction(action);
        AddSocialActionTarget(target, false);
        TryFlush();
    }

    public void SendHitType6(string description, bool fatal)
    {
        if (disabled)
            return;
        StartHit(AnalyticsHitType.Exception);
        if (!string.IsNullOrEmpty(description))
            AddExceptionDescription(description);
        AddExceptionFatal(fatal);
        TryFlush();
    }

    public void SendHitType7(string category, string variableName, int time, string label)
    {
        if (disabled)
            return;
        StartHit(AnalyticsHitType.Timing);
        if (!string.IsNullOrEmpty(category))
            AddUserTimingCategory(category);
        if (!string.IsNullOrEmpty(variableName))
            AddUserTimingVariableName(variableName);
        if (time >= 0)
            AddUserTimingTime(time);
        if (!string.IsNullOrEmpty(label))
            AddUserTimingLabel(label);
        TryFlush();
    }

    public void SendPageTimingHit(int dns, int pageDownload, int redirectResponse, int tcpConnect,
                                  int serverResponse)
    {
        if (disabled)
            return;
        StartHit(AnalyticsHitType.Timing);
        if (dns >= 0)
            AddDnsTime(dns);
        if (pageDownload >= 0)
            AddPageDownloadTime(pageDownload);
        if (redirectResponse >= 0)
            AddRedirectResponseTime(redirectResponse);
        if (tcpConnect >= 0)
            AddTcpConnectTime(tcpConnect);
        if (serverResponse >= 0)
            AddServerResponseTime(serverResponse);
        TryFlush();
    }
}
}
