using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using VornaEngine;

namespace GameBench
{
// A heavy missile's strike frame on the generated globe inside the player, drawn by Mesa: its own
// rings and the missile's, 70 probes with their picks, 328 countdown steps and 36 craters. The
// crater painter holding the strike's rows in memory with one upload is measured against painting
// texel by texel with an upload per crater, strikes alternating in one run, at a nation nearest
// the equator and one nearest a pole, at the map's size and again at four times its width and
// height. Then a restart (the level manager's reset: the painted textures copied back, the
// nations and the maps reset) against copying the same texture bytes and uploading them. Each
// figure is the best of its rounds. Prints one line per size and one for the restart, then quits.
public class StrikeFrameBench : MonoBehaviour
{
    const int kRounds = 15;
    const int kRestarts = 40;
    const int kLargeScale = 4;

    // Paints as the plain procedure does: texel by texel, an upload per crater.
    public class TexelByTexelPainter : CraterPainter
    {
        public override bool Paint(Vector3 point)
        {
            Vector2 uv;
            if (!GlobeBrush.HitGlobe(point, out uv))
                return false;
            var texture = (Texture2D)globeRenderer.sharedMaterial.GetMainTexture();
            GlobeBrush.PaintTexels(texture, uv, HalfSize, Rule);
            texture.Apply();
            return true;
        }

        public override void BeginStrike()
        {
        }

        public override void EndStrike()
        {
        }
    }

    GameObject m_Globe;
    NationPicker m_Picker;
    Nation[] m_Nations;
    CraterPainter m_Bulk;
    TexelByTexelPainter m_Texels;
    SiteRegistry m_Sites;
    LevelManager m_Referee;

    IEnumerator Start()
    {
        // A failure quits too: the benchmark reads what was printed.
        try
        {
            // The picker builds its table and the nations take their places when they start.
            yield return null;
            m_Globe = GameObject.Find(GameNames.GlobeObject);
            GameObject picker = GameObject.Find("NationPicker");
            m_Picker = picker.GetComponent<NationPicker>();
            m_Nations = m_Picker.nations;
            // The strikes find the crater painter beside the picker.
            m_Bulk = picker.GetComponent<CraterPainter>();
            m_Texels = picker.AddComponent<TexelByTexelPainter>();
            m_Texels.globeRenderer = m_Bulk.globeRenderer;
            m_Sites = gameObject.AddComponent<SiteRegistry>();
            gameObject.AddComponent<AIManager>().CollectNations();
            m_Referee = gameObject.AddComponent<LevelManager>();
            yield return null;
            m_Referee.pickerA = m_Bulk;
            m_Referee.pickerB = m_Globe.GetComponent<RevealOverlay>();
            Nation equator = Nearest(0.5f), pole = Nearest(0.06f);

            Texture2D map = m_Bulk.workingTexture;
            yield return StartCoroutine(Strikes(map, equator, pole));
            yield return StartCoroutine(Restarts());

            // The same strikes on a map four times as wide and high, its texels copied from the map's.
            Texture2D large = Enlarged(map);
            m_Bulk.globeRenderer.sharedMaterial.SetTexture("_MainTex", large);
            m_Bulk.workingTexture = large;
            m_Bulk.pristineTexture = Enlarged(m_Bulk.pristineTexture);
            m_Picker.BuildColourTable();
            yield return StartCoroutine(Strikes(large, equator, pole));
        }
        finally
        {
            Application.Quit();
        }
    }

    // The nation whose latitude (0 south pole, 1 north) lies nearest the value.
    Nation Nearest(float latitude)
    {
        Nation best = m_Nations[0];
        float bestGap = float.MaxValue;
        foreach (Nation nation in m_Nations)
        {
            Vector3 up = nation.transform.position.normalized;
            float v = (float)(System.Math.Acos(-up.y) / System.Math.PI);
            float gap = System.Math.Min(System.Math.Abs(v - latitude), System.Math.Abs(1f - v - latitude));
            if (gap < bestGap)
            {
                best = nation;
                bestGap = gap;
            }
        }
        return best;
    }

    static Texture2D Enlarged(Texture2D source)
    {
        int width = source.width * kLargeScale, height = source.height * kLargeScale;
        Color32[] from = source.GetPixels32();
        var to = new Color32[width * height];
        for (int y = 0; y < height; y++)
        {
            for (int x = 0; x < width; x++)
                to[y * width + x] = from[(y / kLargeScale) * source.width + x / kLargeScale];
        }
        var large = new Texture2D(width, height, TextureFormat.RGBA32, false);
        large.filterMode = FilterMode.Point;
        large.SetPixels32(to);
        large.Apply();
        return large;
    }

    // One heavy strike of 70 probes over the nation, its craters through the painter (none
    // without), timed from the first probe to the upload. The globe is put back before it, untimed.
    double Strike(CraterPainter painter, Nation target, out int steps)
    {
        m_Bulk.CopyTexture();
        foreach (Nation nation in m_Nations)
        {
            nation.health = 1000;
            nation.state = Nation.Ready;
        }
        Vector3 p = target.transform.position.normalized * 100.5f;
        Quaternion facing = Quaternion.FromToRotation(Vector3.Up, p.normalized);
        var services = new ImpactDamage.Services { picker = m_Picker, sites = m_Sites, painter = painter };
        Stopwatch watch = Stopwatch.StartNew();
        if (painter != null)
            painter.BeginStrike();
        ImpactDamage.Strike(services, p, p, facing, 4f, ImpactDamage.HeavyRings);
        ImpactDamage.Strike(services, p, p, facing, 4f, ImpactDamage.MissileRings);
        if (painter != null)
            painter.EndStrike();
        double ms = watch.Elapsed.TotalMilliseconds;
        steps = 0;
        foreach (Nation nation in m_Nations)
            steps += 1000 - nation.health;
        return ms;
    }

    IEnumerator Strikes(Texture2D map, Nation equator, Nation pole)
    {
        // The best of the rounds: the machine is shared, and a slower round measured others' work.
        var times = new double[2, 3];
        for (int at = 0; at < 2; at++)
        {
            for (int form = 0; form < 3; form++)
                times[at, form] = double.MaxValue;
        }
        var painted = new Color32[2][];
        var steps = new int[2];
        int same = 1;
        for (int round = 0; round <= kRounds; round++)
        {
            for (int at = 0; at < 2; at++)
            {
                for (int form = 0; form < 3; form++)
                {
                    // A probe lives to the end of its frame.
                    yield return null;
                    int counted;
                    CraterPainter painter = form == 0 ? m_Bulk : form == 1 ? m_Texels : null;
                    double ms = Strike(painter, at == 0 ? equator : pole, out counted);
                    if (round > 0)
                        times[at, form] = System.Math.Min(times[at, form], ms);
                    if (round == 0 && form < 2)
                    {
                        steps[form] = counted;
                        painted[form] = map.GetPixels32();
                    }
                }
                if (round == 0)
                    same &= steps[0] == steps[1] && Same(painted[0], painted[1]) ? 1 : 0;
            }
        }
        VornaEngine.Debug.Log(string.Format(
            CultureInfo.InvariantCulture,
            "StrikeFrameBench size {0}x{1} bulk_equator_ms {2:F3} texels_equator_ms {3:F3} bulk_pole_ms {4:F3} texels_pole_ms {5:F3} steps {6} same {7} uncratered_equator_ms {8:F3} uncratered_pole_ms {9:F3}",
            map.width, map.height, times[0, 0], times[0, 1], times[1, 0], times[1, 1], steps[0], same,
            times[0, 2], times[1, 2]));
    }

    static bool Same(Color32[] a, Color32[] b)
    {
        if (a.Length != b.Length)
            return false;
        for (int i = 0; i < a.Length; i++)
        {
            if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a)
                return false;
        }
        return true;
    }

    // The level manager's restart against copying the two painted textures' bytes from byte
    // arrays of their pristine copies and uploading both. Each form runs first in its own frame,
    // after the same crater: the first upload after a drawn frame waits for the frame's drawing,
    // so a form timed right after another would find the textures' memory warm and the GL idle.
    IEnumerator Restarts()
    {
        var textures =
            new List<Texture2D> { m_Referee.pickerA.workingTexture, m_Referee.pickerB.workingTexture };
        var pristine = new List<byte[]>();
        var working = new List<byte[]>();
        long bytes = 0;
        foreach (Texture2D texture in textures)
        {
            int size = texture.width * texture.height * 4;
            pristine.Add(new byte[size]);
            working.Add(new byte[size]);
            bytes += size;
        }
        // The restart, the peer, and the restart's two largest parts on their own: the painters'
        // copies and the nations.
        const int kForms = 4;
        var best = new double[kForms];
        for (int form = 0; form < kForms; form++)
            best[form] = double.MaxValue;
        for (int round = 0; round <= kRestarts; round++)
        {
            for (int step = 0; step < kForms; step++)
            {
                int form = (step + round) % kForms;
                yield return null;
                m_Bulk.Paint(m_Nations[round % m_Nations.Length].transform.position);
                Stopwatch watch = Stopwatch.StartNew();
                switch (form)
                {
                case 0:
                    m_Referee.ResetForRestart();
                    break;
                case 1:
                    for (int i = 0; i < textures.Count; i++)
                    {
                        System.Buffer.BlockCopy(pristine[i], 0, working[i], 0, working[i].Length);
                        textures[i].Apply();
                    }
                    break;
                case 2:
                    m_Referee.pickerB.CopyTexture();
                    m_Referee.pickerA.CopyTexture();
                    break;
                default:
                    foreach (Nation nation in m_Nations)
                        nation.ResetNation(true);
                    break;
                }
                double ms = watch.Elapsed.TotalMilliseconds;
                if (round > 0)
                    best[form] = System.Math.Min(best[form], ms);
            }
        }
        VornaEngine.Debug.Log(string.Format(
            CultureInfo.InvariantCulture,
            "StrikeFrameBench restart_ms {0:F3} copy_upload_ms {1:F3} bytes {2} nations {3} painters_ms {4:F3} nations_ms {5:F3}",
            best[0], best[1], bytes, m_Nations.Length, best[2], best[3]));
    }
}
}
