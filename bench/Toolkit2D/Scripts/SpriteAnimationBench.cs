using System;
using System.Diagnostics;
using System.Globalization;
using VornaEngine;

// 300 animated sprites advanced at 30 frames a second, timed inside the player, against a plain
// loop that writes the same vertex, texture-coordinate and colour arrays and gives them to as
// many meshes. The clip runs at 30 frames a second too, so every sprite shows a new frame every
// frame. Prints milliseconds (the fastest of 20 rounds of 60 frames) and managed bytes allocated
// per frame of both after a warm-up, then quits.
public class SpriteAnimationBench : MonoBehaviour
{
    const int kSprites = 300;
    const int kFrames = 8;
    const int kWarmUpFrames = 60;
    const int kRounds = 20;
    const int kFramesPerRound = 60;
    const float kFrameSeconds = 1f / 30f;

    plkSpriteCollectionData m_Collection;
    plkAnimationClipLibrary m_Library;

    void Start()
    {
        m_Collection = MakeCollection();
        m_Library = MakeLibrary(m_Collection);
        double spriteMs, plainMs;
        long spriteBytes, plainBytes;
        MeasureSprites(out spriteMs, out spriteBytes);
        MeasurePlainLoop(out plainMs, out plainBytes);
        VornaEngine.Debug.Log(string.Format(
            CultureInfo.InvariantCulture,
            "SpriteBench sprites {0} sprite_ms {1:F4} sprite_bytes {2} plain_ms {3:F4} plain_bytes {4}",
            kSprites, spriteMs, spriteBytes, plainMs, plainBytes));
        Application.Quit();
    }

    // Quads of 32 x 32 pixels at 100 a unit, each showing its own cell of a 256 x 32 atlas.
    static plkSpriteCollectionData MakeCollection()
    {
        plkSpriteCollectionData collection =
            new GameObject("Bench sprites").AddComponent<plkSpriteCollectionData>();
        plkSpriteDefinition[] definitions = new plkSpriteDefinition[kFrames];
        for (int i = 0; i < kFrames; i++)
        {
            plkSpriteDefinition d = new plkSpriteDefinition();
            d.name = "Frame" + i;
            d.positions = new[] { new Vector3(-0.16f, -0.16f, 0f), new Vector3(0.16f, -0.16f, 0f),
                                  new Vector3(-0.16f, 0.16f, 0f), new Vector3(0.16f, 0.16f, 0f) };
            float u0 = i / (float)kFrames, u1 = (i + 1) / (float)kFrames;
            d.uvs =
                new[] { new Vector2(u0, 0f), new Vector2(u1, 0f), new Vector2(u0, 1f), new Vector2(u1, 1f) };
            d.trimmedBounds = new[] { Vector3.Zero, new Vector3(0.32f, 0.32f, 0f) };
            d.fullBounds = new[] { Vector3.Zero, new Vector3(0.32f, 0.32f, 0f) };
            d.texelSize = new Vector2(0.01f, 0.01f);
            definitions[i] = d;
        }
        collection.definitions = definitions;
        return collection;
    }

    static plkAnimationClipLibrary MakeLibrary(plkSpriteCollectionData collection)
    {
        plkSpriteAnimationClip clip = new plkSpriteAnimationClip();
        clip.name = "Spin";
        clip.fps = 30f;
        clip.frames = new plkSpriteAnimationFrame[kFrames];
        for (int i = 0; i < kFrames; i++)
        {
            clip.frames[i] = new plkSpriteAnimationFrame();
            clip.frames[i].collection = collection;
            clip.frames[i].spriteId = i;
        }
        plkAnimationClipLibrary library =
            new GameObject("Bench clips").AddComponent<plkAnimationClipLibrary>();
        library.clips = new[] { clip };
        return library;
    }

    void MeasureSprites(out double msPerFrame, out long bytesPerFrame)
    {
        plkSpriteAnimator[] animators = new plkSpriteAnimator[kSprites];
        for (int i = 0; i < kSprites; i++)
        {
            plkAnimatedSprite sprite =
                plkAnimatedSprite.AddComponent(new GameObject("Sprite" + i), m_Library, 0);
            sprite.transform.position = new Vector3((i % 20) * 0.3f - 3f, (i / 20) * 0.3f - 2f, 0f);
            animators[i] = sprite.EnsureAnimator();
            // The benchmark advances them itself.
            animators[i].enabled = false;
            animators[i].PlayAtFrame(m_Library.clips[0], i % kFrames);
        }
        Action frame = () =>
        {
            for (int i = 0; i < kSprites; i++)
                animators[i].UpdateAnimation(kFrameSeconds);
        };
        Measure(frame, out msPerFrame, out bytesPerFrame);
    }

    // What a sprite's frame change writes, by hand: positions, texture coordinates and colours of
    // its quad, given to its mesh.
    void MeasurePlainLoop(out double msPerFrame, out long bytesPerFrame)
    {
        Mesh[] meshes = new Mesh[kSprites];
        Vector3[][] vertices = new Vector3[kSprites][];
        Vector2[][] uvs = new Vector2[kSprites][];
        Color32[][] colors = new Color32[kSprites][];
        int[] shown = new int[kSprites];
        plkSpriteDefinition[] definitions = m_Collection.definitions;
        for (int i = 0; i < kSprites; i++)
        {
            GameObject holder = new GameObject("Plain" + i);
            holder.AddComponent<MeshRenderer>();
            meshes[i] = new Mesh();
            holder.AddComponent<MeshFilter>().mesh = meshes[i];
            vertices[i] = new Vector3[4];
            uvs[i] = new Vector2[4];
            colors[i] = new Color32[4];
            meshes[i].vertices = vertices[i];
            meshes[i].triangles = definitions[0].indices;
            shown[i] = i % kFrames;
        }
        Color32 white = new Color32(255, 255, 255, 255);
        Action frame = () =>
        {
            for (int i = 0; i < kSprites; i++)
            {
                shown[i] = (shown[i] + 1) % kFrames;
                plkSpriteDefinition d = definitions[shown[i]];
                Vector3[] v = vertices[i];
                Vector2[] uv = uvs[i];
                Color32[] c = colors[i];
                for (int k = 0; k < 4; k++)
                {
                    v[k] = d.positions[k];
                    uv[k] = d.uvs[k];
                    c[k] = white;
                }
                meshes[i].vertices = v;
                meshes[i].uv = uv;
                meshes[i].colors32 = c;
            }
        };
        Measure(frame, out msPerFrame, out bytesPerFrame);
    }

    // The fastest of several rounds, against the machine's other work; bytes over all of them.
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
