using VornaEngine;

// An asset stored in the resources folder under a key (the keyed-asset prefix and the key): a
// platform variant of a font or a sprite collection.
public class plkKeyedAsset : ScriptableObject
{
    public Object payload;
}
