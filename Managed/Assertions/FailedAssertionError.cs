using System;

namespace VornaTest
{
// A failed check of an assertion component, logged as an exception with the component as context.
public class FailedAssertionError : Exception
{
    public FailedAssertionError(AssertionComponent component)
        : base(component.CheckObject.GetFailureMessage())
    {
    }
}
}
