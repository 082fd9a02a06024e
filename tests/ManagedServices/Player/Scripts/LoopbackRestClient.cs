using Tavrix;

// The REST client of a loopback JSON service, its base URL a service setting.
public class LoopbackRestClient : RestClient
{
    public LoopbackRestClient(bool forceJson)
    {
        BaseUrl = ServiceSettings.Get("VORNA_TEST_REST_BASE");
        DebugRequests = true;
        ForceJson = forceJson;
    }
}
