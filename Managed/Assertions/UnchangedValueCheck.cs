namespace VornaTest
{
// Holds while the value stays equal to the first non-null value it read; null reads hold while
// nothing else was read.
public class UnchangedValueCheck : ValueCheck
{
    object firstValue;

    public override bool Compare(object value)
    {
        if (firstValue == null)
            firstValue = value;
        if (firstValue == null)
            return true;
        return firstValue.Equals(value);
    }
}
}
