using System;
using System.Diagnostics;
using System.Globalization;
using VornaEngine;

// Text commits timed inside the player: 100 labels of 32 characters re-set every frame and one
// paragraph of 256, committed once a frame through the update manager, against a plain loop that
// lays out the same glyph quads from the glyph table and gives them to as many meshes. Texts
// alternate between two prepared sets, so only the commits allocate. Prints milliseconds (the
// fastest of 20 rounds of 30 frames) and managed bytes per commit of both, then quits.
public class TextCommitBench : MonoBehaviour
{
    const int kLabels = 100;
    const int kLabelLength = 32;
    const int kParagraphLength = 256;
    const int kWarmUpFrames = 30;
    const int kRounds = 20;
    const int kFramesPerRound = 30;

    plkFontData m_Font;

    void Start()
    {
        m_Font = MakeFont();
        string[][] labels = { Texts(kLabels, kLabelLength, 0), Texts(kLabels, kLabelLength, 1) };
        string[][] paragraph = { Texts(1, kParagraphLength, 2), Texts(1, kParagraphLength, 3) };
        double labelMs, labelPlainMs, paragraphMs, paragraphPlainMs;
        long labelBytes, labelPlainBytes, paragraphBytes, paragraphPlainBytes;
        MeasureMeshes(labels, kLabelLength, out labelMs, out labelBytes);
        MeasurePlain(labels, kLabelLength, out labelPlainMs, out labelPlainBytes);
        MeasureMeshes(paragraph, kParagraphLength, out paragraphMs, out paragraphBytes);
        MeasurePlain(paragraph, kParagraphLength, out paragraphPlainMs, out paragraphPlainBytes);
        VornaEngine.Debug.Log(
            string.Format(CultureInfo.InvariantCulture,
                          "TextBench labels_ms {0:F4} labels_bytes {1} labels_plain_ms {2:F4} " +
                              "labels_plain_bytes {3} paragraph_ms {4:F4} paragraph_bytes {5} " +
                              "paragraph_plain_ms {6:F4} paragraph_plain_bytes {7}",
                          labelMs, labelBytes / kLabels, labelPlainMs, labelPlainBytes / kLabels, paragraphMs,
                          paragraphBytes, paragraphPlainMs, paragraphPlainBytes));
        Application.Quit();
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

    static string[] Texts(int count, int length, int seed)
    {
        string[] texts = new string[count];
        for (int i = 0; i < count; i++)
        {
            char[] chars = new char[length];
            for (int k = 0; k < length; k++)
                chars[k] = (char)(33 + (i * 7 + k * 3 + seed * 11) % 94);
            texts[i] = new string(chars);
        }
        return texts;
    }

    void MeasureMeshes(string[][] sets, int capacity, out double msPerFrame, out long bytesPerFrame)
    {
        int count = sets[0].Length;
        plkTextMesh[] meshes = new plkTextMesh[count];
        for (int i = 0; i < count; i++)
        {
            meshes[i] = new GameObject("Label" + i).AddComponent<plkTextMesh>();
            meshes[i].font = m_Font;
            meshes[i].capacity = capacity;
            meshes[i].text = sets[0][i];
        }
        plkUpdateManager.FlushQueue();
        int frameNumber = 0;
        Action frame = () =>
        {
            string[] texts = sets[++frameNumber & 1];
            for (int i = 0; i < count; i++)
                meshes[i].text = texts[i];
            plkUpdateManager.FlushQueue();
        };
        Measure(frame, out msPerFrame, out bytesPerFrame);
    }

    // The same quads by hand: positions from the pen and atlas corners, given to a mesh whose
    // colours stay white, as a text change leaves an untinted text's colours.
    void MeasurePlain(string[][] sets, int capacity, out double msPerFrame, out long bytesPerFrame)
    {
        int count = sets[0].Length;
        Mesh[] meshes = new Mesh[count];
        Vector3[][] vertices = new Vector3[count][];
        Vector2[][] uvs = new Vector2[count][];
        Color32[][] colors = new Color32[count][];
        int[] indices = new int[6 * capacity];
        for (int k = 0; k < capacity; k++)
        {
            int b = 4 * k;
            indices[6 * k] = b;
            indices[6 * k + 1] = b + 1;
            indices[6 * k + 2] = b + 3;
            indices[6 * k + 3] = b + 2;
            indices[6 * k + 4] = b;
            indices[6 * k + 5] = b + 3;
        }
        for (int i = 0; i < count; i++)
        {
            GameObject holder = new GameObject("Plain" + i);
            holder.AddComponent<MeshRenderer>();
            meshes[i] = new Mesh();
            holder.AddComponent<MeshFilter>().mesh = meshes[i];
            vertices[i] = new Vector3[4 * capacity];
            uvs[i] = new Vector2[4 * capacity];
            colors[i] = new Color32[4 * capacity];
            for (int k = 0; k < colors[i].Length; k++)
                colors[i][k] = new Color32(255, 255, 255, 255);
            meshes[i].vertices = vertices[i];
            meshes[i].triangles = indices;
            meshes[i].colors32 = colors[i];
        }
        plkFontChar[] glyphs = m_Font.glyphs;
        int frameNumber = 0;
        Action frame = () =>
        {
            string[] texts = sets[++frameNumber & 1];
            for (int i = 0; i < count; i++)
            {
                string text = texts[i];
                Vector3[] v = vertices[i];
                Vector2[] uv = uvs[i];
                float x = 0f, y = -12f;
                for (int n = 0; n < text.Length && n < capacity; n++)
                {
                    plkFontChar g = glyphs[text[n] < glyphs.Length ? text[n] : 0];
                    int at = 4 * n;
                    v[at] = new Vector3(x + g.corner0.x, y + g.corner0.y, 0f);
                    v[at + 1] = new Vector3(x + g.corner1.x, y + g.corner0.y, 0f);
                    v[at + 2] = new Vector3(x + g.corner0.x, y + g.corner1.y, 0f);
                    v[at + 3] = new Vector3(x + g.corner1.x, y + g.corner1.y, 0f);
                    uv[at] = new Vector2(g.uvCorner0.x, g.uvCorner0.y);
                    uv[at + 1] = new Vector2(g.uvCorner1.x, g.uvCorner0.y);
                    uv[at + 2] = new Vector2(g.uvCorner0.x, g.uvCorner1.y);
                    uv[at + 3] = new Vector2(g.uvCorner1.x, g.uvCorner1.y);
                    x += g.penAdvance;
                }
                meshes[i].vertices = v;
                meshes[i].uv = uv;
                meshes[i].RecalculateBounds();
            }
        };
        Measure(frame, out msPerFrame, out bytesPerFrame);
    }

    static void Measure(Action frame, out double msPerFrame, out long bytesPerFrame)
    {
        for (int i = 0; i < kWarmUpFrames; i++)
            frame();
        long before = GC.GetAllocatedBytesForCurrentThread();
        msPerFrame = double.MaxValue;
        for (int round = 0; round < kRounds; round++)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kFramesPerRound; i++)
                frame();
            watch.Stop();
            msPerFrame = Math.Min(msPerFrame, watch.Elapsed.TotalMilliseconds / kFramesPerRound);
        }
        bytesPerFrame = (GC.GetAllocatedBytesForCurrentThread() - before) / (kRounds * kFramesPerRound);
    }
}
