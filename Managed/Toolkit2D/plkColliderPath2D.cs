using System;
using VornaEngine;

// One outline of a 2D collider: closed for polygons, open for edges.
[Serializable]
public class plkColliderPath2D
{
    public Vector2[] points = new Vector2[0];
}
