namespace CorbelCommon
{
// A custom dimension or metric of the analytics hits: its name and its slot at the service.
public struct CustomDimMet
{
    public string name;
    public int index;

    public CustomDimMet(string name, int index)
    {
        this.name = name;
        this.index = index;
    }
}
}
