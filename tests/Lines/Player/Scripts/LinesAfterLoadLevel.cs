using Linarex;
using VornaEngine;

// The lines test level's last level, reached by a level load that destroyed one automatically
// drawn line's object: the other lines go on drawing.
public class LinesAfterLoadLevel : MonoBehaviour
{
    public static LinarexLine kept;
    public static LinarexLine lost;

    int m_StartedAt;

    // The level's main camera is tracked two frames after the load: until then the updater draws
    // nothing and keeps the auto lines whose objects the load destroyed.
    void Start()
    {
        m_StartedAt = Time.frameCount;
        LinesLog.Line("after the load, untracked: has tracked camera {0}, auto lines {1}",
                      LinarexLine.HasTrackedCamera(), LinarexUpdater.AutoLineCount);
    }

    void TrackTheNewCamera()
    {
        LinesLog.Line("untracked two frames on: auto lines {0}", LinarexUpdater.AutoLineCount);
        // The new level's main camera takes the place of the destroyed one.
        LinarexLine.MakeOverlayCamera();
        LinarexLine screen =
            new LinarexLine("After load", new[] { new Vector2(100, 600), new Vector2(400, 600) },
                            new Color(1f, 0f, 1f, 1f), null, 12f, 0, 2);
        screen.Draw();
        LinesLog.Line("after the load: kept exists {0}, lost exists {1}, error raised {2}",
                      kept != null && kept.hasLineObject, lost != null && lost.hasLineObject,
                      LinarexLine.errorRaised);
    }

    // Last of all, a construction error stops every later draw.
    const int kConstructionErrorAt = 145;

    void Update()
    {
        if (Time.frameCount == m_StartedAt + 2)
            TrackTheNewCamera();
        if (Time.frameCount % 10 == 0)
            LinesLog.Line("auto lines {0}", LinarexUpdater.AutoLineCount);
        if (Time.frameCount != kConstructionErrorAt)
            return;
        new LinarexLine("Odd", new Vector3[3], Color.White, null, 1f);
        LinarexLine after =
            new LinarexLine("After the error", new[] { new Vector2(100, 100), new Vector2(200, 100) },
                            Color.White, null, 4f, 0, 2);
        after.Draw();
        LinesLog.Line("after a construction error: error raised {0}, new line drawn {1}",
                      LinarexLine.errorRaised, after.vertices[0] != Vector3.Zero);
    }
}
