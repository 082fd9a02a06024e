using System.Collections;
using System.Diagnostics;
using System.Globalization;
using System.Runtime.InteropServices;
using VornaEngine;

namespace GameBench
{
// The radial menu's frame inside the player: the menu opened round a point of the globe and kept
// moving (opened again every 20 frames) with ten auto-drawn world circles that it scales, with the
// camera (its distance reference) orbiting so the zoom and the lines are recomputed every frame,
// and with the camera still; against the same frames with the menu hidden and the circles gone.
// Prints milliseconds and managed bytes per frame of the three (the mean over 300 frames after 30
// of warm-up), then quits.
public class MenuFrameBench : MonoBehaviour
{
    const int kCircles = 10;
    const int kWarmUpFrames = 30;
    const int kFrames = 300;
    const int kReopenEvery = 20;

    RadialMenu m_Menu;
    Transform m_Eye;
    int m_Frame;
    bool m_Orbiting;

    IEnumerator Start()
    {
        m_Eye = Camera.main.transform;
        double[] ms = new double[3];
        long[] bytes = new long[3];
        for (int variant = 0; variant < 3; variant++)
        {
            m_Orbiting = variant == 0;
            GameObject scene = variant < 2 ? MakeMenu() : null;
            for (int f = 0; f < kWarmUpFrames; f++)
                yield return null;
            Stopwatch watch = Stopwatch.StartNew();
            long before = AllocatedBytes();
            for (int f = 0; f < kFrames; f++)
                yield return null;
            bytes[variant] = (AllocatedBytes() - before) / kFrames;
            ms[variant] = watch.Elapsed.TotalMilliseconds / kFrames;
            if (scene != null)
                Destroy(scene);
            m_Menu = null;
            yield return null;
        }
        VornaEngine.Debug.Log(string.Format(
            CultureInfo.InvariantCulture,
            "MenuFrameBench orbiting_ms {0:F4} orbiting_bytes {1} still_ms {2:F4} still_bytes {3} " +
                "hidden_ms {4:F4} hidden_bytes {5}",
            ms[0], bytes[0], ms[1], bytes[1], ms[2], bytes[2]));
        Application.Quit();
    }

    void Update()
    {
        m_Frame++;
        if (m_Orbiting)
            Orbit();
        if (m_Menu != null && m_Frame % kReopenEvery == 0)
            Open();
    }

    void Orbit()
    {
        float angle = m_Frame * 0.01f;
        m_Eye.position = new Vector3(Mathf.Sin(angle) * 160f, 0f, -Mathf.Cos(angle) * 160f) *
                         (1f + 0.05f * Mathf.Sin(m_Frame * 0.1f));
        m_Eye.LookAt(Vector3.Zero);
    }

    void Open()
    {
        m_Menu.Open(true, true, true, true, true, true, true, true, true, true, false, false, false);
    }

    [DllImport("__Internal")]
    static extern System.UIntPtr GC_get_total_bytes();

    static long AllocatedBytes()
    {
        return (long)GC_get_total_bytes().ToUInt64();
    }

    GameObject MakeMenu()
    {
        GameObject root = new GameObject("MenuScene");
        GameObject holder = new GameObject("RadialMenu");
        holder.SetActive(false);
        holder.transform.parent = root.transform;
        holder.transform.position = new Vector3(0f, 0f, -100f);
        m_Menu = holder.AddComponent<RadialMenu>();
        m_Menu.items = new Transform[RadialMenu.ItemCount];
        m_Menu.graphics = new Component[RadialMenu.ItemCount];
        m_Menu.colliders = new Collider[RadialMenu.ItemCount];
        m_Menu.backgrounds = new Transform[RadialMenu.ItemCount];
        m_Menu.distanceReference = m_Eye;
        for (int i = 0; i < RadialMenu.ItemCount; i++)
        {
            GameObject item = new GameObject("Item" + i);
            item.transform.parent = holder.transform;
            m_Menu.items[i] = item.transform;
            m_Menu.graphics[i] = item.AddComponent<MeshRenderer>();
            m_Menu.colliders[i] = item.AddComponent<BoxCollider>();
            GameObject background = new GameObject("Background" + i);
            background.transform.parent = holder.transform;
            m_Menu.backgrounds[i] = background.transform;
        }
        m_Menu.circles = new TransformCircle[kCircles];
        for (int c = 0; c < kCircles; c++)
        {
            GameObject circled = new GameObject("Circle" + c);
            circled.transform.parent = root.transform;
            circled.transform.position = new Vector3(c * 3f - 15f, 0f, -100f);
            m_Menu.circles[c] = circled.AddComponent<TransformCircle>();
        }
        holder.SetActive(true);
        Open();
        return root;
    }
}
}
