using VornaEngine;

// A named place on the globe with a value; its marker is set by the binder, hit by strikes.
public class Site : MonoBehaviour
{
    public plkBaseSprite marker;
    public int value;
    public bool hit;
}
