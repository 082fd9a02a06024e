using VornaEngine;

namespace VornaTest
{
// Runs the checks of assertion components on demand. Does nothing outside debug builds.
public static class AssertionChecks
{
    const string NoCheckObject = "An assertion component has no check object to evaluate: ";

    public static void CheckAll()
    {
        Object[] found = Object.FindObjectsOfType(typeof(AssertionComponent));
        AssertionComponent[] components = new AssertionComponent[found.Length];
        for (int i = 0; i < found.Length; i++)
            components[i] = (AssertionComponent)found[i];
        Check(components);
    }

    public static void Check(AssertionComponent component)
    {
        Check(new AssertionComponent[] { component });
    }

    public static void Check(GameObject gameObject)
    {
        Check(gameObject.GetComponents<AssertionComponent>());
    }

    // A failed check is logged by the check and the loop goes on; errors reading the value
    // (a bad member path, a value of the wrong type) leave to the caller.
    public static void Check(AssertionComponent[] components)
    {
        if (!Debug.isDebugBuild)
            return;
        foreach (AssertionComponent component in components)
        {
            ValueCheck check = component.CheckObject;
            // Nothing to evaluate is not a check: it is not counted, so a test waiting for its
            // assertions times out instead of passing.
            if (check == null)
            {
                Debug.LogError(NoCheckObject + component.name);
                continue;
            }
            component.checksPerformed++;
            if (!check.Evaluate())
            {
                component.hasFailed = true;
                check.Fail(component);
            }
        }
    }
}
}
