namespace VornaTest
{
// Texts several classes of the assertions must agree on: the runner finds the test scripts'
// verdicts by these prefixes, and the failure messages and report lines share the separators.
internal static class AssertionTexts
{
    // Separates the parts of a member path and the names of a test's full name.
    public const string MemberSeparator = ".";
    // Separates values in a check's settings text and the parts of a result description.
    public const string ValueSeparator = ", ";
    // Open and close the name a log line or a failure message is about.
    public const string NameOpener = ": ";
    public const string NameCloser = "";
    // Between the messages gathered while a test ran.
    public const string MessageSeparator = "\n";
    // Between a check's game object and its member path in failure messages.
    public const string PathOpener = " at ";

    public const string PassPrefix = "IntegrationTest Pass";
    public const string FailPrefix = "IntegrationTest Fail";
}
}
