// A second kind of toggle button, kept apart in scenes; it behaves as the plain one.
public class plkUIToggleButtonAlt : plkUIToggleButton
{
    public int variant;
}
