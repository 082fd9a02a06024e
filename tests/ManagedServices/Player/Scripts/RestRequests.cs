using System;
using System.Collections.Generic;
using System.Text;
using Tavrix;
using VornaEngine;

// REST requests against the loopback web server, their answers logged by kind; the secrets in
// the parameters and answers come from the environment and must never reach the log.
public class RestRequests : ScenarioScript
{
    int waiting;

    void Start()
    {
        string token = Setting("VORNA_TEST_ACCESS_TOKEN");
        string secret = Setting("VORNA_TEST_CLIENT_SECRET");
        LoopbackRestClient client = new LoopbackRestClient(false);
        LoopbackRestClient forced = new LoopbackRestClient(true);

        Request(client, "get-query", RestVerb.Get, "/echo",
                new Dictionary<string, object> { { "q", "a b&c" }, { "access_token", token }, { "n", 5L } });
        Request(client, "get-more", RestVerb.Get, "echo?x=1",
                new Dictionary<string, object> { { "y", "2" } });
        Request(client, "get-nontext", RestVerb.Get, "echo",
                new Dictionary<string, object> { { "n", 5L }, { "b", true } });
        Request(client, "post-form", RestVerb.Post, "/echo",
                new Dictionary<string, object> { { "name", "Ada" },
                                                 { "client_secret", secret },
                                                 { "skipped", 1.5 } });
        Request(client, "post-bytes", RestVerb.Post, "echo",
                new Dictionary<string, object> { { "name", "Ada" }, { "picture", new byte[] { 1, 2, 3 } } });
        Request(client, "post-empty", RestVerb.Post, "echo", null);
        Request(client, "json-list", RestVerb.Get, Content("application/json", "[1,2]"), null);
        Request(client, "json-true", RestVerb.Get, Content("application/json; charset=utf-8", "true"), null);
        Request(client, "script-object", RestVerb.Get, Content("text/javascript", "{\"a\":{\"b\":[true]}}"),
                null);
        Request(client, "plain-list", RestVerb.Get, Content("text/plain", "[1,2]"), null);
        Request(forced, "forced-list", RestVerb.Get, Content("text/plain", "[1,2]"), null);
        Request(client, "json-secret", RestVerb.Get,
                Content("application/json", "{\"access_token\":\"" + token + "\"}"), null);
        Request(client, "json-broken", RestVerb.Get,
                Content("application/json", "{\"client_secret\":\"" + secret + "\""), null);
        Request(client, "error", RestVerb.Get, "status/500", null);
    }

    static string Content(string type, string body)
    {
        StringBuilder hex = new StringBuilder();
        foreach (byte b in Encoding.UTF8.GetBytes(body))
            hex.Append(b.ToString("x2"));
        return "content?type=" + WWW.UrlEscape(type) + "&hex=" + hex;
    }

    void Request(RestClient client, string name, RestVerb verb, string path,
                 IDictionary<string, object> parameters)
    {
        waiting++;
        Action<string, object> answered = (error, result) =>
        {
            Log("rest " + name + ": " + Describe(error, result));
            if (--waiting == 0)
                Finish("rest answered");
        };
        if (verb == RestVerb.Get)
            client.Get(path, parameters, answered);
        else
            client.Post(path, parameters, answered);
    }

    // What came back, without the texts themselves (the echo holds the secrets).
    static string Describe(string error, object result)
    {
        if (error != null)
            return "error " + error + (result == null ? "" : " and a result");
        if (result is string)
        {
            string text = (string)result;
            if (text.StartsWith("GET ") || text.StartsWith("POST "))
                return "text " + text.Substring(0, text.IndexOf(' '));
            return "text " + (text.Length <= 8 ? text : text.Length + " characters");
        }
        IList<object> list = result as IList<object>;
        if (list != null)
            return "list " + JsonFacade.Encode(list);
        IDictionary<string, object> table = result as IDictionary<string, object>;
        if (table != null)
            return "object of " + table.Count + " members " +
                   string.Join(",", new List<string>(table.Keys).ToArray());
        return "result " + (result == null ? "null" : result.GetType().Name);
    }
}
