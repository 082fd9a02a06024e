using VornaEngine;

// Pieces of the probes' scenes: ground, walls, characters and area sticks.
public static class ProbeScene
{
    public static GameObject Box(string name, Vector3 centre, Vector3 size)
    {
        GameObject o = new GameObject(name, typeof(BoxCollider));
        o.transform.position = centre;
        o.GetComponent<BoxCollider>().size = size;
        return o;
    }

    // A flat ground whose top is at y = 0.
    public static GameObject Ground()
    {
        return Box("Ground", new Vector3(0f, -0.5f, 0f), new Vector3(100f, 1f, 100f));
    }

    // A character controller standing on the ground at (x, z), 2 high.
    public static GameObject Character(string name, float x, float z)
    {
        GameObject o = new GameObject(name, typeof(CharacterController));
        o.transform.position = new Vector3(x, 1f, z);
        return o;
    }

    // An area stick covering screen x from left over width, the whole 400 pixels high.
    public static StickPad AreaStick(string name, float left, float width)
    {
        GameObject o = new GameObject(name);
        o.AddComponent<GUITexture>();
        StickPad pad = o.AddComponent<StickPad>();
        pad.areaMode = true;
        pad.area = new Rect(left, 0f, width, 400f);
        return pad;
    }
}
