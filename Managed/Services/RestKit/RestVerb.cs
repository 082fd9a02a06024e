namespace Tavrix
{
// Get sends a GET; every other verb a POST with a form (Put and Delete reach a service that
// reads the verb from a method-override parameter).
public enum RestVerb
{
    Get = 0,
    Post = 1,
    Put = 2,
    Delete = 3,
}
}
