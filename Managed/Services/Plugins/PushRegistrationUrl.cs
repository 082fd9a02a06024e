using System.Text;
using VornaEngine;

namespace Services.Ombrel
{
// The push-registration request's URL: a format filled with the application identifier, the
// device's unique identifier and the device token, then the tags. Every value is escaped, so an
// identifier or tag cannot add parameters of its own.
static class PushRegistrationUrl
{
    const string TagsText = "&tags=";
    const string TagSeparator = ",";

    // A format the values do not fit throws FormatException.
    public static string Build(string format, string applicationId, string deviceId, string token,
                               string[] tags)
    {
        StringBuilder url =
            new StringBuilder(string.Format(format, Escape(applicationId), Escape(deviceId), Escape(token)));
        if (tags != null && tags.Length > 0)
        {
            url.Append(TagsText);
            for (int i = 0; i < tags.Length; i++)
            {
                if (i > 0)
                    url.Append(TagSeparator);
                url.Append(Escape(tags[i]));
            }
        }
        return url.ToString();
    }

    static string Escape(string text)
    {
        return WWW.UrlEscape(text ?? "");
    }
}
}
