using System.Collections.Generic;
using System.Text;
using VornaEngine;

namespace Services.Social
{
// One entry of a Graph batch request: its method, relative URL and (for posts) a form body whose
// keys and values are escaped, so none of them can add parameters of its own.
public class FacebookBatchRequest
{
    const string RelativeUrlKey = "relative_url";
    const string BodyKey = "body";
    const string PairFormat = "{0}={1}&";

    public Dictionary<string, string> Parameters { get; private set; }
    public Dictionary<string, object> Request { get; private set; }

    public FacebookBatchRequest(string relativeUrl, string method)
    {
        Parameters = new Dictionary<string, string>();
        Request = new Dictionary<string, object>();
        Request[FacebookGraphClient.MethodKey] = (method ?? "").ToUpperInvariant();
        Request[RelativeUrlKey] = relativeUrl;
    }

    public void AddParameter(string key, string value)
    {
        Parameters[key] = value;
    }

    public Dictionary<string, object> ToDictionary()
    {
        if (Parameters.Count > 0)
        {
            StringBuilder body = new StringBuilder();
            foreach (KeyValuePair<string, string> pair in Parameters)
                body.AppendFormat(PairFormat, WWW.UrlEscape(pair.Key ?? ""), WWW.UrlEscape(pair.Value ?? ""));
            body.Length--;
            Request[BodyKey] = body.ToString();
        }
        return Request;
    }
}
}
