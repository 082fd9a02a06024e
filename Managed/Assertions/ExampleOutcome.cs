namespace VornaTest
{
// What a call-testing example reports.
public enum ExampleOutcome
{
    Pass = 0,
    Fail = 1,
}
}
