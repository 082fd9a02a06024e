using System.Collections.Generic;
using VornaEngine;

namespace Toolkit2DTests
{
// A plain sprite that notes which rebuild each change takes.
public class RecordingSprite : plkSprite
{
    public readonly List<string> calls = new List<string>();
    public int spriteChangedCount;

    // The id as a scene would store it, without the setter's checks.
    public int StoredSpriteId
    {
        set {
            m_SpriteId = value;
        }
    }

    public void CountSpriteChanges()
    {
        SpriteChanged += sprite => spriteChangedCount++;
    }

    protected override void UpdateGeometry()
    {
        calls.Add("UpdateGeometry");
        base.UpdateGeometry();
    }

    protected override void UpdateVertices()
    {
        calls.Add("UpdateVertices");
        base.UpdateVertices();
    }

    protected override void UpdateColors()
    {
        calls.Add("UpdateColors");
        base.UpdateColors();
    }

    protected override void UpdateMaterial()
    {
        calls.Add("UpdateMaterial");
        base.UpdateMaterial();
    }

    public override void UpdateCollider()
    {
        calls.Add("UpdateCollider");
        base.UpdateCollider();
    }

    public override void Build()
    {
        calls.Add("Build");
        base.Build();
    }
}
}
