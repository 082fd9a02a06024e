using VornaEngine;

// The lines test level's last level, reached by a level load that destroyed one automatically
// drawn line's object: the other lines go on drawing.
public class LinesAfterLoadLevel : MonoBehaviour
{
    public static LinarexLine kept;
    public static LinarexLine lost;

    void Start()
    {
        // The new level's main camera takes the place of the destroyed one.
        LinarexLine.MakeOverlayCamera();
        LinarexLine screen = new LinarexLine("After load", new[] { new Vector2(100, 600), new Vector2(400, 600) },
                                             new Color(1f, 0f, 1f, 1f), null, 12f, 0, 2);
        screen.Draw();
        LinesLog.Line("after the load: kept exists {0}, lost exists {1}, error raised {2}",
                      kept != null && kept.hasLineObject, lost != null && lost.hasLineObject, LinarexLine.errorRaised);
    }

    void Update()
    {
        if (Time.frameCount % 10 == 0)
            LinesLog.Line("auto lines {0}", LinarexUpdater.AutoLineCount);
    }
}
