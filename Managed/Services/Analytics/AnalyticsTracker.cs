using System;
using System.Globalization;
using Tavrix;
using VornaEngine;

namespace Services.Analytics
{
// The behaviour of the first scene that sets analytics up: it makes the installation's anonymous
// client ID, configures the one AnalyticsClient (endpoints and tracking ID from the machine's
// service settings), restores the user's opt-out, sends a screen view at every start and, once per
// installation, a report of the device as 30 event hits. It survives level loads and exists once.
public class AnalyticsTracker : MonoBehaviour
{
    // Service settings (environment, or the settings file; see Tavrix.ServiceSettings).
    public const string TrackingIdSetting = "VORNA_ANALYTICS_TRACKING_ID";
    public const string EndpointSetting = "VORNA_ANALYTICS_ENDPOINT";
    public const string SecureEndpointSetting = "VORNA_ANALYTICS_SECURE_ENDPOINT";

    const string ClientIdKey = "TvxAnalyticsClientId";
    const string OptOutKey = "TvxAnalyticsOptOut";
    const string DeviceReportKey = "TvxAnalyticsDeviceReport";
    const string DeviceCategory = "Device";
    const string Yes = "Yes";
    const string No = "No";
    const string ResolutionSeparator = "x";
    static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);

    // Scene settings; the tracking ID of the service settings replaces the one here.
    public string trackingId = "UA-0000000-0";
    public string applicationName = "Vorna";
    public string applicationVersion = "1.0";
    public string screenNamePrefix = "Level/";
    public string cacheFileName = "AnalyticsCache.txt";
    public bool secure = true;
    public bool useOfflineCache = true;

    static AnalyticsTracker instance;
    static AnalyticsClient client;

    public static AnalyticsTracker Instance
    {
        get {
            return instance;
        }
    }

    // The client the tracker set up; none before the first tracker woke.
    public static AnalyticsClient Client
    {
        get {
            return client;
        }
    }

    // Switches hits off or on now (when a client exists) and at every later start.
    public static void SetOptOut(bool optOut)
    {
        if (client != null)
            client.SetDisabled(optOut);
        PlayerPrefs.SetInt(OptOutKey, optOut ? 1 : 0);
        PlayerPrefs.Save();
    }

    public static void SendScreenView(string screenName)
    {
        (client ?? AnalyticsClient.Instance).SendHitType1(screenName);
    }

    public int EpochSeconds()
    {
        return (int)(DateTime.UtcNow - Epoch).TotalSeconds;
    }

    void Awake()
    {
        if (instance != null)
        {
            DestroyImmediate(gameObject);
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject);

        string clientId = PlayerPrefs.HasKey(ClientIdKey) ? PlayerPrefs.GetString(ClientIdKey) : null;
        if (clientId == null || clientId.Length < 8)
        {
            clientId = MakeClientId(EpochSeconds(), VornaEngine.Random.Range(0, int.MaxValue));
            PlayerPrefs.SetString(ClientIdKey, clientId);
            PlayerPrefs.Save();
        }
        string cachePath = "";
        if (useOfflineCache && !string.IsNullOrEmpty(cacheFileName))
            cachePath = Application.persistentDataPath + "/" + cacheFileName;

        if (client == null)
            client = AnalyticsClient.Instance;
        client.SetEndpoints(ServiceSettings.Get(EndpointSetting), ServiceSettings.Get(SecureEndpointSetting));
        client.Initialize(this, ServiceSettings.Get(TrackingIdSetting, trackingId), clientId, applicationName,
                          applicationVersion, secure, cachePath);
        if (!client.HasEndpoint())
            Debug.Log("Analytics: no collection endpoint is set (" +
                      (secure ? SecureEndpointSetting : EndpointSetting) + "), so no hits are sent.");
        if (PlayerPrefs.HasKey(OptOutKey))
            client.SetDisabled(PlayerPrefs.GetInt(OptOutKey, 0) != 0);
        if (client.IsDisabled())
            return;

        client.StartHit(AnalyticsHitType.ScreenView);
        Resolution resolution = Screen.currentResolution;
        client.AddScreenResolution(resolution.width, resolution.height);
        client.AddScreenColors(Handheld.use32BitDisplayBuffer ? 32 : 16);
        client.AddUserLanguage(Application.systemLanguage.ToString());
        client.AddScreenName(screenNamePrefix + Application.loadedLevelName);
        client.TryFlush();

        // Sent when it can reach the endpoint or wait in the cache; its key marks it sent.
        if ((useOfflineCache || client.IsOnline()) && client.HasEndpoint() &&
            !PlayerPrefs.HasKey(DeviceReportKey))
        {
            SendDeviceReport(client);
            PlayerPrefs.SetInt(DeviceReportKey, EpochSeconds());
            PlayerPrefs.Save();
        }
    }

    void OnApplicationQuit()
    {
        Shutdown();
    }

    // Closes the offline cache's files; the duplicate a later scene brought closes nothing.
    public void Shutdown()
    {
        if (instance == this && client != null)
            client.CloseFiles();
    }

    // The seconds and the random number, then the XOR of the device texts' hashes.
    internal static string MakeClientId(int seconds, int random)
    {
        uint hash = TextHash(SystemInfo.graphicsDeviceName) ^ TextHash(SystemInfo.graphicsDeviceVersion) ^
                    TextHash(SystemInfo.operatingSystem) ^ TextHash(SystemInfo.processorType);
        return seconds.ToString("X8", CultureInfo.InvariantCulture) +
               random.ToString("D10", CultureInfo.InvariantCulture) +
               hash.ToString("X8", CultureInfo.InvariantCulture);
    }

    // FNV-1a over the UTF-16 code units: the same on every runtime.
    internal static uint TextHash(string text)
    {
        uint hash = 2166136261;
        if (text != null)
        {
            foreach (char c in text)
            {
                hash ^= c;
                hash *= 16777619;
            }
        }
        return hash;
    }

    internal static void SendDeviceReport(AnalyticsClient client)
    {
        int dpi = (int)Screen.dpi;
        Resolution resolution = Screen.currentResolution;
        int memory = SystemInfo.systemMemorySize;
        int graphicsMemory = SystemInfo.graphicsMemorySize;
        int fillRate = SystemInfo.graphicsPixelFillrate;
        int textureSize = SystemInfo.maxTextureSize;
        Report(client, "ScreenDpi", Number(dpi), dpi);
        Report(client, "CurrentResolution",
               Number(resolution.width) + ResolutionSeparator + Number(resolution.height), -1);
        Report(client, "ScreenSize", Number(Screen.width) + ResolutionSeparator + Number(Screen.height), -1);
        Report(client, "OperatingSystem", SystemInfo.operatingSystem, -1);
        Report(client, "ProcessorType", SystemInfo.processorType, -1);
        Report(client, "ProcessorCount", Number(SystemInfo.processorCount), SystemInfo.processorCount);
        Report(client, "SystemMemory", Number(memory / 128 * 128), memory);
        Report(client, "GraphicsMemory", Number(graphicsMemory / 16 * 16), graphicsMemory);
        Report(client, "GraphicsDeviceName", SystemInfo.graphicsDeviceName, -1);
        Report(client, "GraphicsDeviceVendor", SystemInfo.graphicsDeviceVendor, -1);
        Report(client, "GraphicsDeviceId", Number(SystemInfo.graphicsDeviceID), SystemInfo.graphicsDeviceID);
        Report(client, "GraphicsDeviceVendorId", Number(SystemInfo.graphicsDeviceVendorID),
               SystemInfo.graphicsDeviceVendorID);
        Report(client, "GraphicsDeviceVersion", SystemInfo.graphicsDeviceVersion, -1);
        Report(client, "GraphicsShaderLevel", Number(SystemInfo.graphicsShaderLevel),
               SystemInfo.graphicsShaderLevel);
        int step = FillRateStep(fillRate);
        Report(client, "GraphicsPixelFillrate", Number(fillRate / step * step), fillRate);
        Report(client, "DeviceType", SystemInfo.deviceType.ToString(), -1);
        Report(client, "MaxTextureSize", Number(textureSize / 512 * 512), textureSize);
        Flag(client, "Supports3DTextures", SystemInfo.supports3DTextures);
        Flag(client, "SupportsComputeShaders", SystemInfo.supportsComputeShaders);
        Flag(client, "SupportsInstancing", SystemInfo.supportsInstancing);
        Report(client, "NpotSupport", SystemInfo.npotSupport.ToString(), -1);
        Flag(client, "SupportsShadows", SystemInfo.supportsShadows);
        Flag(client, "SupportsRenderTextures", SystemInfo.supportsRenderTextures);
        Report(client, "SupportedRenderTargetCount", Number(SystemInfo.supportedRenderTargetCount),
               SystemInfo.supportedRenderTargetCount);
        Report(client, "DeviceModel", SystemInfo.deviceModel, -1);
        Flag(client, "SupportsAccelerometer", SystemInfo.supportsAccelerometer);
        Flag(client, "SupportsGyroscope", SystemInfo.supportsGyroscope);
        Flag(client, "SupportsLocationService", SystemInfo.supportsLocationService);
        Flag(client, "SupportsVibration", SystemInfo.supportsVibration);
        Flag(client, "SupportsImageEffects", SystemInfo.supportsImageEffects);
    }

    // The step a fill rate is rounded down to: coarser as the rates grow.
    internal static int FillRateStep(int rate)
    {
        if (rate < 100)
            return 10;
        if (rate < 200)
            return 20;
        if (rate < 1300)
            return 100;
        if (rate < 4000)
            return 500;
        if (rate < 10000)
            return 1000;
        if (rate < 40000)
            return 2000;
        return 5000;
    }

    static void Report(AnalyticsClient client, string action, string label, int value)
    {
        client.SendHitType2(DeviceCategory, action, label, value);
    }

    static void Flag(AnalyticsClient client, string action, bool supported)
    {
        client.SendHitType2(DeviceCategory, action, supported ? Yes : No, supported ? 1 : 0);
    }

    static string Number(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}
}
