using System.Diagnostics;
using System.Globalization;
using VornaEngine;

namespace GameBench
{
// The nation set-up on the generated globe of 112 nations inside the player: the set-up's grid of
// vertices against comparing every vertex pair of every two shapes (the lists of both checked
// equal), once each after a warm-up round. Prints milliseconds of both.
public class NationSetupBench : MonoBehaviour
{
    const int kRounds = 3;

    void Start()
    {
        NationSetup setup = GameObject.Find("NationSetup").GetComponent<NationSetup>();
        GameObject[] tagged = GameObject.FindGameObjectsWithTag(GameNames.NationTag);
        setup.BuildNeighbours();
        Stopwatch watch = Stopwatch.StartNew();
        for (int r = 0; r < kRounds; r++)
            setup.BuildNeighbours();
        double gridMs = watch.Elapsed.TotalMilliseconds / kRounds;

        watch = Stopwatch.StartNew();
        var shapes = new Vector3[tagged.Length][];
        for (int i = 0; i < tagged.Length; i++)
            shapes[i] = GameObject.Find(tagged[i].name + GameNames.NationShapeSuffix)
                            .GetComponent<MeshFilter>()
                            .sharedMesh.vertices;
        int same = 0;
        for (int a = 0; a < tagged.Length; a++)
        {
            Nation[] found = tagged[a].GetComponent<Nation>().neighbours;
            int k = 0;
            bool equal = true;
            for (int b = 0; b < tagged.Length; b++)
            {
                if (b == a || !NationSetup.ShareVertex(shapes[a], shapes[b]))
                    continue;
                equal = equal && k < found.Length && found[k].gameObject == tagged[b];
                k++;
            }
            if (equal && k == found.Length)
                same++;
        }
        double pairwiseMs = watch.Elapsed.TotalMilliseconds;
        VornaEngine.Debug.Log(
            string.Format(CultureInfo.InvariantCulture,
                          "NationSetupBench nations {0} grid_ms {1:F3} pairwise_ms {2:F3} same {3}",
                          tagged.Length, gridMs, pairwiseMs, same));
    }
}
}
