using System.Globalization;
using VornaEngine;

namespace Services.Analytics
{
// The protocol's parameters: Add operations append one to the open hit (nothing while no hit is
// open, or when the hit is of a type the parameter does not belong to); Set operations store a
// value that TryFlush adds to every hit. Values are escaped with the client's escape function,
// or, where an operation takes useEscapeFunction, with the engine's URL escaping when it is false.
public partial class AnalyticsClient
{
    const string MoneyFormat = "0.00####";

    string Chosen(string value, bool useEscapeFunction)
    {
        return useEscapeFunction ? escape(value) : WWW.UrlEscape(value);
    }

    static string Integer(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    static string Money(double value)
    {
        return value.ToString(MoneyFormat, CultureInfo.InvariantCulture);
    }

    // Null or empty stores nothing.
    string Standing(string value, System.Func<string, string> encode)
    {
        return string.IsNullOrEmpty(value) ? "" : encode(value) ?? "";
    }

    public void AddAnonymizeIp()
    {
        AppendParameter("aip", "1");
    }

    public void AddQueueTime(int milliseconds)
    {
        if (milliseconds >= 0)
            AppendParameter("qt", Integer(milliseconds));
    }

    public void SetUserId(string value)
    {
        userId = Standing(value, escape);
    }

    public void AddSessionControl(bool start)
    {
        AppendParameter("sc", start ? "start" : "end");
    }

    public void SetIpOverride(string value)
    {
        ipOverride = Standing(value, escape);
    }

    public void SetUserAgentOverride(string value, bool useEscapeFunction)
    {
        userAgentOverride = useEscapeFunction ? Standing(value, escape) : Standing(value, WWW.UrlEscape);
    }

    public void AddScreenResolution(int width, int height)
    {
        AppendParameter("sr", Integer(width) + "x" + Integer(height));
    }

    public void AddViewportSize(int width, int height)
    {
        AppendParameter("vp", Integer(width) + "x" + Integer(height));
    }

    public void AddScreenColors(int bits)
    {
        AppendParameter("sd", Integer(bits) + "-bits");
    }

    public void AddJavaEnabled(bool enabled)
    {
        AppendParameter("je", enabled ? "1" : "0");
    }

    public void AddFlashVersion(int major, int minor, int revision)
    {
        AppendParameter("fl", Integer(major) + "%20" + Integer(minor) + "%20r" + Integer(revision));
    }

    public void AddNonInteraction()
    {
        AppendParameter("ni", "1");
    }

    public void SetAppName(string value)
    {
        appName = Standing(value, escape);
    }

    public void SetAppId(string value)
    {
        appId = Standing(value, escape);
    }

    public void SetAppVersion(string value)
    {
        appVersion = Standing(value, escape);
    }

    public void AddExceptionFatal(bool fatal)
    {
        if (currentHitType == AnalyticsHitType.Exception)
            AppendParameter("exf", fatal ? "1" : "0");
    }

    // Index 1 to 200; any other appends nothing.
    public void AddCustomDimension(int index, string value)
    {
        if (index >= 1 && index <= 200)
            AppendParameter("cd" + Integer(index), escape(value));
    }

    public void AddCustomMetric(int index, long value)
    {
        if (index >= 1 && index <= 200)
            AppendParameter("cm" + Integer(index), value.ToString(CultureInfo.InvariantCulture));
    }

    public void AddCampaignName(string value)
    {
        AppendParameter("cn", escape(value));
    }

    public void AddCampaignSource(string value)
    {
        AppendParameter("cs", escape(value));
    }

    public void AddCampaignMedium(string value)
    {
        AppendParameter("cm", escape(value));
    }

    public void AddCampaignKeyword(string value, bool useEscapeFunction)
    {
        AppendParameter("ck", Chosen(value, useEscapeFunction));
    }

    public void AddCampaignContent(string value, bool useEscapeFunction)
    {
        AppendParameter("cc", Chosen(value, useEscapeFunction));
    }

    public void AddCampaignId(string value)
    {
        AppendParameter("ci", escape(value));
    }

    public void AddAdWordsId(string value)
    {
        AppendParameter("gclid", escape(value));
    }

    public void AddDisplayAdsId(string value)
    {
        AppendParameter("dclid", escape(value));
    }

    public void AddDocumentReferrer(string value, bool useEscapeFunction)
    {
        AppendParameter("dr", Chosen(value, useEscapeFunction));
    }

    public void AddDocumentEncoding(string value)
    {
        AppendParameter("de", escape(value));
    }

    public void AddUserLanguage(string value)
    {
        AppendParameter("ul", escape(value));
    }

    public void AddDocumentLocation(string value, bool useEscapeFunction)
    {
        AppendParameter("dl", Chosen(value, useEscapeFunction));
    }

    public void AddDocumentHostName(string value)
    {
        AppendParameter("dh", escape(value));
    }

    public void AddDocumentPath(string value, bool useEscapeFunction)
    {
        AppendParameter("dp", Chosen(value, useEscapeFunction));
    }

    public void AddDocumentTitle(string value)
    {
        AppendParameter("dt", escape(value));
    }

    public void AddScreenName(string value)
    {
        AppendParameter("cd", escape(value));
    }

    public void AddLinkId(string value)
    {
        AppendParameter("linkid", escape(value));
    }

    public void AddAppInstallerId(string value)
    {
        AppendParameter("aiid", escape(value));
    }

    public void AddEventCategory(string value)
    {
        if (currentHitType == AnalyticsHitType.Event)
            AppendParameter("ec", escape(value));
    }

    public void AddEventAction(string value)
    {
        if (currentHitType == AnalyticsHitType.Event)
            AppendParameter("ea", escape(value));
    }

    public void AddEventLabel(string value)
    {
        if (currentHitType == AnalyticsHitType.Event)
            AppendParameter("el", escape(value));
    }

    public void AddEventValue(int value)
    {
        if (currentHitType == AnalyticsHitType.Event && value >= 0)
            AppendParameter("ev", Integer(value));
    }

    public void AddTransactionId(string value)
    {
        if (currentHitType == AnalyticsHitType.Transaction || currentHitType == AnalyticsHitType.Item)
            AppendParameter("ti", escape(value));
    }

    public void AddTransactionAffiliation(string value)
    {
        if (currentHitType == AnalyticsHitType.Transaction)
            AppendParameter("ta", escape(value));
    }

    public void AddTransactionRevenue(double value)
    {
        if (currentHitType == AnalyticsHitType.Transaction)
            AppendParameter("tr", Money(value));
    }

    public void AddTransactionShipping(double value)
    {
        if (currentHitType == AnalyticsHitType.Transaction)
            AppendParameter("ts", Money(value));
    }

    public void AddTransactionTax(double value)
    {
        if (currentHitType == AnalyticsHitType.Transaction)
            AppendParameter("tt", Money(value));
    }

    public void AddItemName(string value)
    {
        if (currentHitType == AnalyticsHitType.Item)
            AppendParameter("in", escape(value));
    }

    public void AddItemPrice(double value)
    {
        if (currentHitType == AnalyticsHitType.Item)
            AppendParameter("ip", Money(value));
    }

    public void AddItemQuantity(int value)
    {
        if (currentHitType == AnalyticsHitType.Item)
            AppendParameter("iq", Integer(value));
    }

    public void AddItemCode(string value)
    {
        if (currentHitType == AnalyticsHitType.Item)
            AppendParameter("ic", escape(value));
    }

    public void AddItemCategory(string value)
    {
        if (currentHitType == AnalyticsHitType.Item)
            AppendParameter("iv", escape(value));
    }

    public void AddCurrencyCode(string value)
    {
        if (currentHitType == AnalyticsHitType.Transaction || currentHitType == AnalyticsHitType.Item)
            AppendParameter("cu", escape(value));
    }

    public void AddSocialNetwork(string value)
    {
        if (currentHitType == AnalyticsHitType.Social)
            AppendParameter("sn", escape(value));
    }

    public void AddSocialAction(string value)
    {
        if (currentHitType == AnalyticsHitType.Social)
            AppendParameter("sa", escape(value));
    }

    public void AddSocialActionTarget(string value, bool useEscapeFunction)
    {
        if (currentHitType == AnalyticsHitType.Social)
            AppendParameter("st", Chosen(value, useEscapeFunction));
    }

    public void AddUserTimingCategory(string value)
    {
        if (currentHitType == AnalyticsHitType.Timing)
            AppendParameter("utc", escape(value));
    }

    public void AddUserTimingVariableName(string value)
    {
        if (currentHitType == AnalyticsHitType.Timing)
            AppendParameter("utv", escape(value));
    }

    public void AddUserTimingTime(int value)
    {
        if (currentHitType == AnalyticsHitType.Timing)
            AppendParameter("utt", Integer(value));
    }

    public void AddUserTimingLabel(string value)
    {
        if (currentHitType == AnalyticsHitType.Timing)
            AppendParameter("utl", escape(value));
    }

    public void AddPageLoadTime(int value)
    {
        if (currentHitType == AnalyticsHitType.Timing)
            AppendParameter("plt", Integer(value));
    }

    public void AddDnsTime(int value)
    {
        if (currentHitType == AnalyticsHitType.Timing)
            AppendParameter("dns", Integer(value));
    }

    public void AddPageDownloadTime(int value)
    {
        if (currentHitType == AnalyticsHitType.Timing)
            AppendParameter("pdt", Integer(value));
    }

    public void AddRedirectResponseTime(int value)
    {
        if (currentHitType == AnalyticsHitType.Timing)
            AppendParameter("rrt", Integer(value));
    }

    public void AddTcpConnectTime(int value)
    {
        if (currentHitType == AnalyticsHitType.Timing)
            AppendParameter("tcp", Integer(value));
    }

    public void AddServerResponseTime(int value)
    {
        if (currentHitType == AnalyticsHitType.Timing)
            AppendParameter("srt", Integer(value));
    }

    public void AddExceptionDescription(string value)
    {
        if (currentHitType == AnalyticsHitType.Exception)
            AppendParameter("exd", escape(value));
    }

    public void AddExperimentId(string value)
    {
        AppendParameter("xid", escape(value));
    }

    public void AddExperimentVariant(string value)
    {
        AppendParameter("xvr", escape(value));
    }
}
}
