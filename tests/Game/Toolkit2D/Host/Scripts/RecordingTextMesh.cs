using VornaEngine;

namespace Toolkit2DTests
{
// A text mesh that counts its commits.
public class RecordingTextMesh : plkTextMesh
{
    public int commits;

    public override void ApplyPendingUpdates()
    {
        commits++;
        base.ApplyPendingUpdates();
    }
}
}
