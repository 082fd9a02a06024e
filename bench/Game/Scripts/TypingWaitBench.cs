using System.Collections;
using System.Diagnostics;
using System.Globalization;
using System.Runtime.InteropServices;
using VornaEngine;

namespace GameBench
{
// The game's per-frame waits inside the player: 20 text meshes typed at once by the controller's
// typewriter (a letter a frame), alone, then with 500 coroutines waiting for the end of every
// frame on a new WaitForEndOfFrame per resume, then on the controller's one cached instance.
// Prints milliseconds and managed bytes per frame of the three (the mean over 300 frames after
// 30 of warm-up), then quits.
public class TypingWaitBench : MonoBehaviour
{
    const int kTexts = 20;
    const int kWaiters = 500;
    const int kWarmUpFrames = 30;
    const int kFrames = 300;
    const int kTextLength = 400;

    plkTextMesh[] m_Texts;
    GameController m_Controller;
    BenchCoroutineHost m_Host;
    string m_Text;
    bool m_Waiting;

    IEnumerator Start()
    {
        plkFontData font = MakeFont();
        m_Texts = new plkTextMesh[kTexts];
        for (int i = 0; i < kTexts; i++)
        {
            m_Texts[i] = new GameObject("Typed" + i).AddComponent<plkTextMesh>();
            m_Texts[i].font = font;
            m_Texts[i].capacity = kTextLength + 1;
        }
        // The typewriter is the controller's; the controller stays asleep on an inactive object.
        GameObject asleep = new GameObject("Controller");
        asleep.SetActive(false);
        m_Controller = asleep.AddComponent<GameController>();
        char[] letters = new char[kTextLength];
        for (int k = 0; k < letters.Length; k++)
            letters[k] = (char)(33 + k * 7 % 94);
        m_Text = new string(letters);

        // Typing alone, with waits on new instances, with waits on the cached one.
        double[] ms = new double[3];
        long[] bytes = new long[3];
        for (int variant = 0; variant < 3; variant++)
        {
            m_Host = new GameObject("Coroutines").AddComponent<BenchCoroutineHost>();
            for (int i = 0; i < kTexts; i++)
                m_Host.StartCoroutine(m_Controller.TypeText(m_Text, m_Texts[i], 0f));
            m_Waiting = true;
            for (int i = 0; variant > 0 && i < kWaiters; i++)
                m_Host.StartCoroutine(variant == 1 ? WaitOnNew() : WaitOnCached());
            for (int f = 0; f < kWarmUpFrames; f++)
                yield return null;
            Stopwatch watch = Stopwatch.StartNew();
            long before = AllocatedBytes();
            for (int f = 0; f < kFrames; f++)
                yield return null;
            bytes[variant] = (AllocatedBytes() - before) / kFrames;
            ms[variant] = watch.Elapsed.TotalMilliseconds / kFrames;
            m_Waiting = false;
            Destroy(m_Host.gameObject);
            yield return null;
        }
        VornaEngine.Debug.Log(
            string.Format(CultureInfo.InvariantCulture,
                          "TypingBench typing_ms {0:F4} typing_bytes {1} new_ms {2:F4} new_bytes {3} " +
                              "cached_ms {4:F4} cached_bytes {5}",
                          ms[0], bytes[0], ms[1], bytes[1], ms[2], bytes[2]));
        Application.Quit();
    }

    // The collector's count of the bytes allocated since the process started: the runtime's
    // per-thread count is always 0 under the conservative collector the player embeds.
    [DllImport("__Internal")]
    static extern System.UIntPtr GC_get_total_bytes();

    static long AllocatedBytes()
    {
        return (long)GC_get_total_bytes().ToUInt64();
    }

    IEnumerator WaitOnNew()
    {
        while (m_Waiting)
            yield return new WaitForEndOfFrame();
    }

    IEnumerator WaitOnCached()
    {
        while (m_Waiting)
            yield return GameController.EndOfFrame;
    }

    // Printable ASCII, 8 units wide and 10 high, advancing 10 on lines of 12.
    static plkFontData MakeFont()
    {
        plkFontData font = new GameObject("Bench font").AddComponent<plkFontData>();
        font.glyphs = new plkFontChar[128];
        for (int c = 0; c < 128; c++)
        {
            plkFontChar glyph = new plkFontChar();
            glyph.corner0 = new Vector3(0f, 10f, 0f);
            glyph.corner1 = new Vector3(8f, 0f, 0f);
            glyph.uvCorner0 = new Vector3(c / 128f, 1f, 0f);
            glyph.uvCorner1 = new Vector3((c + 1) / 128f, 0f, 0f);
            glyph.penAdvance = 10f;
            font.glyphs[c] = glyph;
        }
        font.lineAdvance = 12f;
        font.texelSize = new Vector2(1f, 1f);
        font.dataVersion = 2;
        return font;
    }
}
}
