using VornaEngine;

// One data row of the virtual list demo.
public class plkUIDemoListEntry
{
    public string name = "";
    public int first = 10;
    public int second = 200;
    public Color color = Color.White;
}
