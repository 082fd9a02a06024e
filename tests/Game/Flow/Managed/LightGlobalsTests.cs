using System;
using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The light manager's push takes its values from one batched engine read: after every change
// below, each of its 17 globals must equal, bit for bit, the value a by-name push works out from
// the engine's single reads (the changes all exceed the manager's change tolerance). Also the
// batched reads themselves against the single reads.
[TestFixture]
public class LightGlobalsTests
{
    FlowRig rig;
    LightGlobalsManager manager;
    Transform view;
    LightProxy main;
    LightProxy point;
    // The manager's vertex list, in its order.
    readonly List<LightProxy> vertex = new List<LightProxy>();
    // The globals as the by-name push leaves them.
    readonly Color[] expected = new Color[LightGlobalsManager.GlobalCount];

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        GameObject camera = rig.Make("Camera");
        camera.AddComponent<Camera>();
        camera.tag = "MainCamera";
        view = camera.transform;
        Light mainLight = MakeLight("Main", new Vector3(0f, 5f, 0f));
        mainLight.transform.rotation = Quaternion.Euler(50f, 30f, 0f);
        Light pointLight = MakeLight("Point", new Vector3(1f, 1f, 1f));
        Light[] vertexLights = new Light[6];
        for (int i = 0; i < vertexLights.Length; ++i)
            vertexLights[i] = MakeLight("Vertex" + i, new Vector3(i, 0f, 2f + i));
        manager = rig.Make("Lights").AddComponent<LightGlobalsManager>();
        manager.pushExtraFloat = true;
        manager.pushExtraColour = true;
        manager.usePointLight = true;
        // From a clean state. A script cannot set a light's type, so the scan takes every light
        // for a point light and the roles are given by hand after it.
        manager.Refresh();
        main = Role(mainLight, LightProxyKind.Main);
        LightGlobalsManager.mainLight = main;
        point = Role(pointLight, LightProxyKind.Point);
        LightGlobalsManager.pointLight = point;
        vertex.Clear();
        foreach (Light light in vertexLights)
            AddVertex(light);
        Array.Copy(LightGlobalsManager.written, expected, expected.Length);
    }

    [TearDown]
    public void Stop()
    {
        LightGlobalsManager.mainLight = null;
        LightGlobalsManager.pointLight = null;
        rig.Dispose();
    }

    Light MakeLight(string name, Vector3 at)
    {
        GameObject o = rig.Make(name);
        o.transform.position = at;
        return o.AddComponent<Light>();
    }

    static LightProxy Role(Light light, LightProxyKind kind)
    {
        LightProxy proxy = light.GetComponent<LightProxy>();
        proxy.kind = kind;
        proxy.active = true;
        return proxy;
    }

    void AddVertex(Light light)
    {
        LightProxy proxy = light.GetComponent<LightProxy>();
        if (proxy == null)
            proxy = light.gameObject.AddComponent<LightProxy>();
        proxy.light = light;
        proxy.lightTransform = light.transform;
        proxy.kind = LightProxyKind.Vertex;
        proxy.active = true;
        LightGlobalsManager.Register(proxy);
        vertex.Add(proxy);
    }

    static Color Colour(LightProxy proxy, float factor)
    {
        if (!proxy.active)
            return Color.Clear;
        Color c = proxy.light.color;
        float k = proxy.light.intensity * factor;
        return new Color(c.r * k, c.g * k, c.b * k, k);
    }

    static Color Normalised(Color v)
    {
        float length = Mathf.Sqrt(v.r * v.r + v.g * v.g + v.b * v.b + v.a * v.a);
        return new Color(v.r / length, v.g / length, v.b / length, v.a / length);
    }

    // What a push by name writes now; globals of a light that is gone keep their last value.
    void ByName()
    {
        if (main != null && main.light != null)
        {
            expected[LightGlobalsManager.MainColour] = Colour(main, manager.mainLightIntensity);
            Vector3 p = main.lightTransform.position;
            expected[LightGlobalsManager.MainPosition] = new Color(p.x, p.y, p.z, 1f);
            Vector3 f = main.lightTransform.forward;
            expected[LightGlobalsManager.MainDirection] = Normalised(new Color(-f.x, -f.y, -f.z, 1f));
            expected[LightGlobalsManager.ExtraFloat] = new Color(manager.extraFloat, 0f, 0f, 0f);
            expected[LightGlobalsManager.ExtraColour] = manager.extraColour;
        }
        if (point != null && point.light != null)
        {
            expected[LightGlobalsManager.PointColour] = Colour(point, manager.pointLightIntensity);
            Vector3 p = point.lightTransform.position;
            expected[LightGlobalsManager.PointPosition] = new Color(p.x, p.y, p.z, 1f);
            expected[LightGlobalsManager.PointRange] = new Color(point.light.range, 0f, 0f, 0f);
        }
        Camera camera = Camera.main;
        if (camera != null && vertex.Count > 0)
            VertexRows(camera.transform);
        Color ambient = RenderSettings.ambientLight * manager.ambientScale;
        expected[LightGlobalsManager.AmbientA] = ambient;
        expected[LightGlobalsManager.AmbientB] = ambient;
    }

    // The four lights nearest the point in front of the camera, by the manager's rule: the first
    // four in list order, then each later light takes the slot of the farthest of those farther
    // than itself (the lowest slot among equals).
    void VertexRows(Transform camera)
    {
        Vector3 focus = camera.position + camera.forward * manager.focusDistance;
        LightProxy[] slots = new LightProxy[4];
        float[] distances = new float[4];
        int used = 0;
        foreach (LightProxy proxy in vertex)
        {
            float d = Vector3.Distance(focus, proxy.lightTransform.position);
            if (used < 4)
            {
                slots[used] = proxy;
                distances[used++] = d;
                continue;
            }
            int farthest = -1;
            float best = 0f;
            for (int s = 0; s < 4; ++s)
                if (distances[s] > d && distances[s] > best)
                {
                    best = distances[s];
                    farthest = s;
                }
            if (farthest >= 0)
            {
                slots[farthest] = proxy;
                distances[farthest] = d;
            }
        }
        float[] rows = new float[28];
        for (int s = 0; s < used; ++s)
        {
            Light light = slots[s].light;
            Color c = light.color;
            float k = light.intensity * manager.vertexLightIntensity;
            Vector3 p = slots[s].lightTransform.position;
            rows[s] = Mathf.Clamp(c.r * k, 0f, 8f);
            rows[4 + s] = Mathf.Clamp(c.g * k, 0f, 8f);
            rows[8 + s] = Mathf.Clamp(c.b * k, 0f, 8f);
            rows[12 + s] = p.x;
            rows[16 + s] = p.y;
            rows[20 + s] = p.z;
            rows[24 + s] = light.range;
        }
        for (int r = 0; r < 7; ++r)
            expected[LightGlobalsManager.VertexRed + r] =
                new Color(rows[r * 4], rows[r * 4 + 1], rows[r * 4 + 2], rows[r * 4 + 3]);
    }

    static bool Same(Color a, Color b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    class Step
    {
        public string name;
        public Action change;
    }

    [Test]
    public void EveryPushWritesWhatTheByNamePushDoes()
    {
        Step[] steps = {
            new Step { name = "the first push", change = () =>
                                                {} },
            new Step { name = "a vertex light moved past the other five",
                       change = () => vertex[0].lightTransform.position = new Vector3(0f, 0f, 20f) },
            new Step { name = "the main light moved and turned", change =
                                                                     () =>
                                                                 {
                                                                     main.lightTransform.position =
                                                                         new Vector3(0.5f, 6f, -1f);
                                                                     main.lightTransform.rotation =
                                                                         Quaternion.Euler(30f, -40f, 10f);
                                                                 } },
            new Step { name = "the main light recoloured",
                       change = () => main.light.SetColor(new Color(0.2f, 0.9f, 0.4f, 1f)) },
            new Step { name = "a chosen vertex light recoloured and brightened",
                       change =
                           () =>
                       {
                           vertex[2].light.SetColor(new Color(0.7f, 0.1f, 0.3f, 1f));
                           vertex[2].light.intensity = 3f;
                       } },
            new Step { name = "the point light moved, its range shortened",
                       change =
                           () =>
                       {
                           point.lightTransform.position = new Vector3(-2f, 1.5f, 0.25f);
                           point.light.range = 4f;
                       } },
            new Step { name = "a vertex light added nearest the camera",
                       change = () => AddVertex(MakeLight("Added", new Vector3(0.1f, 0f, 1.5f))) },
            new Step { name = "a chosen vertex light removed", change =
                                                                   () =>
                                                               {
                                                                   LightProxy gone = vertex[1];
                                                                   vertex.RemoveAt(1);
                                                                   VornaEngine.Object.DestroyImmediate(
                                                                       gone.gameObject);
                                                               } },
            new Step { name = "the camera moved and turned", change =
                                                                 () =>
                                                             {
                                                                 view.position = new Vector3(1f, 0.5f, 3f);
                                                                 view.rotation =
                                                                     Quaternion.Euler(0f, 90f, 0f);
                                                             } },
            new Step { name = "the main light's object switched off",
                       change = () => main.gameObject.SetActive(false) },
            new Step { name = "the point light destroyed",
                       change = () => VornaEngine.Object.DestroyImmediate(point.light) },
        };
        foreach (Step step in steps)
        {
            step.change();
            ByName();
            manager.UpdateGlobals();
            for (int g = 0; g < expected.Length; ++g)
                Assert.IsTrue(Same(LightGlobalsManager.written[g], expected[g]),
                              step.name + ": global " + g + " is " + LightGlobalsManager.written[g] +
                                  ", the by-name push gives " + expected[g]);
        }
    }

    // Each step changes something a push may skip on; the globals must still follow the by-name
    // push.
    void ExpectEveryPushAsByName(Step[] steps)
    {
        foreach (Step step in steps)
        {
            step.change();
            ByName();
            manager.UpdateGlobals();
            for (int g = 0; g < expected.Length; ++g)
                Assert.IsTrue(Same(LightGlobalsManager.written[g], expected[g]),
                              step.name + ": global " + g + " is " + LightGlobalsManager.written[g] +
                                  ", the by-name push gives " + expected[g]);
        }
    }

    LightProxy NewPointLight(Vector3 at)
    {
        Light light = MakeLight("Point2", at);
        LightProxy proxy = light.gameObject.AddComponent<LightProxy>();
        proxy.light = light;
        proxy.lightTransform = light.transform;
        proxy.kind = LightProxyKind.Point;
        proxy.active = true;
        return proxy;
    }

    Transform NewMainCamera(Vector3 at, Quaternion rotation)
    {
        GameObject camera = rig.Make("Camera2");
        camera.AddComponent<Camera>();
        camera.tag = "MainCamera";
        camera.transform.position = at;
        camera.transform.rotation = rotation;
        return camera.transform;
    }

    [Test]
    public void WhatAPushSkipsOnIsFollowedWhenItMoves()
    {
        Transform second = null;
        Step[] steps = {
            new Step { name = "the first push", change = () =>
                                                {} },
            new Step { name = "nothing changed", change = () =>
                                                 {} },
            new Step { name = "the point light recoloured",
                       change = () => point.light.SetColor(new Color(0.9f, 0.3f, 0.2f, 1f)) },
            new Step { name = "the point light's intensity", change = () => point.light.intensity = 2f },
            new Step { name = "the point lights' factor", change = () => manager.pointLightIntensity = 0.5f },
            new Step { name = "the point light's colour cleared elsewhere",
                       change = () => LightGlobalsManager.ClearLightColour(LightProxyKind.Point) },
            new Step { name = "the point light's object switched off",
                       change = () => point.gameObject.SetActive(false) },
            new Step { name = "the point light's object switched on",
                       change = () => point.gameObject.SetActive(true) },
            new Step { name = "the extra colour",
                       change = () => manager.extraColour = new Color(0f, 1f, 0f, 1f) },
            new Step { name = "the extra colour's last push set by hand",
                       change = () => manager.lastExtraColour = Color.Clear },
            new Step { name = "another camera tagged main in place of the first",
                       change =
                           () =>
                       {
                           view.gameObject.tag = "Untagged";
                           second = NewMainCamera(new Vector3(4f, 1f, 6f), Quaternion.Euler(0f, 180f, 0f));
                       } },
            new Step { name = "the main camera destroyed, then a vertex light moved",
                       change =
                           () =>
                       {
                           VornaEngine.Object.DestroyImmediate(second.gameObject);
                           vertex[3].lightTransform.position = new Vector3(3.5f, 0f, 0.5f);
                       } },
            new Step { name = "a main camera again",
                       change = () => NewMainCamera(new Vector3(0f, 0f, -1f), Quaternion.Identity) },
            new Step { name = "the point light destroyed",
                       change = () => VornaEngine.Object.DestroyImmediate(point.light) },
            new Step { name = "a new point light in its place", change =
                                                                    () =>
                                                                {
                                                                    point = NewPointLight(
                                                                        new Vector3(2f, 2f, 2f));
                                                                    LightGlobalsManager.pointLight = point;
                                                                } },
        };
        ExpectEveryPushAsByName(steps);
    }

    // Four of the six vertex lights fill the slots; as the list empties, the last one out turns
    // all four vertex colours black.
    [Test]
    public void TheLastVertexLightOutPushesBlackForEverySlot()
    {
        manager.UpdateGlobals();
        Assert.AreEqual(4, LightGlobalsManager.selectedCount);
        Assert.AreNotEqual(Color.Clear, LightGlobalsManager.written[LightGlobalsManager.VertexRed]);
        foreach (LightProxy proxy in vertex)
            LightGlobalsManager.Unregister(proxy);
        for (int row = LightGlobalsManager.VertexRed; row <= LightGlobalsManager.VertexBlue; ++row)
            Assert.AreEqual(Color.Clear, LightGlobalsManager.written[row], "row " + row);
    }

    // The camera at the origin looks along +z: the focus point is (0, 0, 1). Of lights at 1, 3, 3
    // and 2 from it, a newcomer at 2.5 takes the lower of the two slots at 3; one at 5 is dropped.
    // A light brighter than 8 per channel after the factor is pushed as 8.
    [Test]
    public void TheNearestFourAreChosenAndBrightLightsClamped()
    {
        foreach (LightProxy proxy in vertex)
            LightGlobalsManager.Unregister(proxy);
        vertex.Clear();
        Vector3[] at = {
            new Vector3(0f, 0f, 2f), new Vector3(0f, 0f, 4f),   new Vector3(3f, 0f, 1f),
            new Vector3(0f, 0f, 3f), new Vector3(0f, 0f, 3.5f), new Vector3(0f, 0f, 6f),
        };
        for (int i = 0; i < at.Length; ++i)
        {
            Light light = MakeLight("Near" + i, at[i]);
            light.SetColor(new Color(1f, 0.75f, 0.25f, 1f));
            light.intensity = i == 0 ? 8f : 1f;
            AddVertex(light);
        }
        manager.vertexLightIntensity = 2f;
        manager.UpdateGlobals();
        Assert.AreEqual(4, LightGlobalsManager.selectedCount);
        Assert.AreEqual(new Color(0f, 0f, 3f, 0f), LightGlobalsManager.written[LightGlobalsManager.VertexX]);
        Assert.AreEqual(new Color(2f, 3.5f, 1f, 3f),
                        LightGlobalsManager.written[LightGlobalsManager.VertexZ]);
        // The first light at 8 x 2: red and green past 8 are pushed as 8.
        Assert.AreEqual(new Color(8f, 2f, 2f, 2f),
                        LightGlobalsManager.written[LightGlobalsManager.VertexRed]);
        Assert.AreEqual(new Color(8f, 1.5f, 1.5f, 1.5f),
                        LightGlobalsManager.written[LightGlobalsManager.VertexGreen]);
        Assert.AreEqual(new Color(4f, 0.5f, 0.5f, 0.5f),
                        LightGlobalsManager.written[LightGlobalsManager.VertexBlue]);
    }

    // The main light's direction is (-forward, 1) normalised as a whole.
    [Test]
    public void TheMainDirectionIsNormalisedOverFourComponents()
    {
        main.lightTransform.rotation = Quaternion.Identity;
        manager.UpdateGlobals();
        Color direction = LightGlobalsManager.written[LightGlobalsManager.MainDirection];
        Assert.AreEqual(0f, direction.r, 1e-6f);
        Assert.AreEqual(0f, direction.g, 1e-6f);
        Assert.AreEqual(-0.70710677f, direction.b, 1e-6f);
        Assert.AreEqual(0.70710677f, direction.a, 1e-6f);
    }

    // With none of the three switches on the scan turns lighting off: a new light gets no proxy
    // and a frame pushes nothing.
    [Test]
    public void WithEverySwitchOffTheScanHandlesNoLight()
    {
        Light lamp = MakeLight("Lamp", new Vector3(1f, 2f, 3f));
        manager.useMainLight = false;
        manager.usePointLight = false;
        manager.forceVertexLights = false;
        manager.LateUpdate(); // serves the refresh the manager asked for when it woke
        Assert.IsFalse(manager.Refresh());
        Assert.IsNull(lamp.GetComponent<LightProxy>());
        int writes = LightGlobalsManager.writeCount;
        manager.LateUpdate();
        Assert.AreEqual(writes, LightGlobalsManager.writeCount);
    }

    [Test]
    public void AFrameReadPutsTheMainCameraAndTheAmbientColourInItsSamples()
    {
        Light light = MakeLight("Lamp", new Vector3(1f, 2f, 3f));
        Transform other = rig.Make("Other").transform;
        other.position = new Vector3(-5f, 0f, 0f);
        const int camera = 1, ambient = 2;
        // The ambient entry's objects are not read.
        Light[] lights = { light, null, light };
        Transform[] transforms = { light.transform, other, light.transform };
        LightSample[] samples = new LightSample[4];
        samples[ambient].color = new Color(9f, 9f, 9f, 9f);
        Assert.AreEqual(3, Light.ReadFrame(lights, transforms, 3, samples, camera, ambient));
        Assert.AreSame(view, transforms[camera], "the main camera's transform");
        Assert.IsTrue(SamePose(samples[camera], view));
        Assert.AreEqual(LightSample.TransformRead | LightSample.Changed, samples[camera].read);
        Assert.AreEqual(LightSample.AmbientRead | LightSample.Changed, samples[ambient].read);
        Assert.IsTrue(Same(samples[ambient].color, RenderSettings.ambientLight));
        Assert.AreEqual(LightSample.LightRead | LightSample.TransformRead | LightSample.Changed,
                        samples[0].read);
        Assert.IsTrue(SamePose(samples[0], light.transform) && Same(samples[0].color, light.color));
        Assert.AreEqual(0, samples[3].read, "past the count");
        Assert.AreEqual(0, Light.ReadFrame(lights, transforms, 3, samples, camera, ambient),
                        "nothing changed");
        Assert.AreEqual(LightSample.AmbientRead, samples[ambient].read);
        view.position = new Vector3(0f, 3f, 0f);
        Assert.AreEqual(2, Light.ReadFrame(lights, transforms, 3, samples, camera, ambient),
                        "the camera moved");

        // Without a main camera the entry is read as given: a live transform, then a destroyed one.
        view.gameObject.tag = "Untagged";
        transforms[camera] = other;
        Light.ReadFrame(lights, transforms, 3, samples, camera, ambient);
        Assert.AreSame(other, transforms[camera]);
        Assert.IsTrue(SamePose(samples[camera], other));
        VornaEngine.Object.DestroyImmediate(other.gameObject);
        Light.ReadFrame(lights, transforms, 3, samples, camera, ambient);
        Assert.AreEqual(LightSample.Changed, samples[camera].read, "a destroyed transform is not read");
        VornaEngine.Object.DestroyImmediate(light.gameObject);
        Assert.AreEqual(1, Light.ReadFrame(lights, transforms, 3, samples, camera, ambient),
                        "the lamp destroyed");
        Assert.AreEqual(LightSample.Changed, samples[0].read);

        // Slots past the count are not used; the camera goes in even where the count is short of
        // the ambient slot.
        view.gameObject.tag = "MainCamera";
        transforms[camera] = null;
        samples[ambient].read = 0;
        Light.ReadFrame(lights, transforms, 2, samples, camera, ambient);
        Assert.AreSame(view, transforms[camera]);
        Assert.AreEqual(0, samples[ambient].read, "the ambient slot past the count");
        transforms[camera] = null;
        Light.ReadFrame(lights, transforms, 1, samples, camera, -1);
        Assert.IsNull(transforms[camera], "the camera slot past the count");

        Assert.Throws<ArgumentException>(
            () => Light.ReadFrame(lights, transforms, 4, samples, camera, ambient));
        Assert.Throws<ArgumentException>(
            () => Light.ReadFrame(lights, transforms, 2, new LightSample[1], 0, 1));
        Assert.Throws<ArgumentException>(
            () => Light.ReadFrame(lights, transforms, -1, samples, camera, ambient));
        Assert.Throws<ArgumentException>(() =>
                                             Light.ReadFrame(null, transforms, 1, samples, camera, ambient));
        Assert.Throws<ArgumentException>(() => Light.ReadFrame(lights, null, 1, samples, camera, ambient));
        Assert.Throws<ArgumentException>(() => Light.ReadFrame(lights, transforms, 1, null, camera, ambient));
        Light.ReadFrame(null, null, 0, null, camera, ambient);
    }

    static bool SamePose(LightSample sample, Transform transform)
    {
        Vector3 p = transform.position;
        Quaternion q = transform.rotation;
        return sample.position.x == p.x && sample.position.y == p.y && sample.position.z == p.z &&
               sample.rotation.x == q.x && sample.rotation.y == q.y && sample.rotation.z == q.z &&
               sample.rotation.w == q.w;
    }

    [Test]
    public void ASampleHoldsWhatTheSingleReadsGiveAndMarksWhatIsGone()
    {
        GameObject parent = rig.Make("Parent");
        parent.transform.position = new Vector3(1f, 2f, 3f);
        parent.transform.rotation = Quaternion.Euler(10f, 70f, -20f);
        parent.transform.localScale = new Vector3(2f, 0.5f, 1f);
        Light child = MakeLight("Child", Vector3.Zero);
        child.transform.parent = parent.transform;
        child.transform.localPosition = new Vector3(0.5f, -1f, 2f);
        child.transform.localRotation = Quaternion.Euler(-35f, 5f, 60f);
        child.SetColor(new Color(0.25f, 0.5f, 0.75f, 0.5f));
        child.intensity = 2.5f;
        child.range = 7f;
        Light gone = MakeLight("Gone", Vector3.One);
        Transform goneTransform = gone.transform;
        VornaEngine.Object.DestroyImmediate(gone.gameObject);

        Light[] lights = { child, null, child, gone, null };
        Transform[] transforms = { child.transform, parent.transform, null, goneTransform, null };
        const int both = LightSample.LightRead | LightSample.TransformRead;
        // Every read entry differs from the zeros it held.
        int[] reads = { both | LightSample.Changed, LightSample.TransformRead | LightSample.Changed,
                        LightSample.LightRead | LightSample.Changed, 0, 0 };
        LightSample[] samples = new LightSample[lights.Length + 1];
        Color kept = new Color(9f, 8f, 7f, 6f);
        for (int i = 0; i < samples.Length; ++i)
            samples[i].color = kept;
        samples[samples.Length - 1].read = 99;
        Assert.AreEqual(3, Light.ReadSamples(lights, transforms, lights.Length, samples),
                        "one past the last changed");
        for (int i = 0; i < lights.Length; ++i)
        {
            LightSample s = samples[i];
            Assert.AreEqual(reads[i], s.read, "entry " + i);
            if ((s.read & LightSample.LightRead) != 0)
                Assert.IsTrue(Same(s.color, lights[i].color) && s.intensity == lights[i].intensity &&
                                  s.range == lights[i].range,
                              "entry " + i);
            else
                Assert.IsTrue(Same(s.color, kept), "entry " + i + " keeps its colour");
            if ((s.read & LightSample.TransformRead) != 0)
                Assert.IsTrue(SamePose(s, transforms[i]), "entry " + i);
        }
        Assert.AreEqual(99, samples[samples.Length - 1].read, "past the count");

        // Read again, nothing is marked; then what moved or was recoloured is.
        Assert.AreEqual(0, Light.ReadSamples(lights, transforms, lights.Length, samples), "nothing changed");
        for (int i = 0; i < lights.Length; ++i)
            Assert.AreEqual(reads[i] & ~LightSample.Changed, samples[i].read, "entry " + i + " read again");
        child.transform.localPosition = new Vector3(0.5f, -1f, 2.5f);
        Assert.AreEqual(1, Light.ReadSamples(lights, transforms, lights.Length, samples), "the child moved");
        Assert.AreEqual(both | LightSample.Changed, samples[0].read);
        Assert.AreEqual(LightSample.TransformRead, samples[1].read, "its parent did not move");
        child.range = 3f;
        Assert.AreEqual(3, Light.ReadSamples(lights, transforms, lights.Length, samples),
                        "the light's range");
        Assert.AreEqual(both | LightSample.Changed, samples[0].read);
        Assert.AreEqual(LightSample.LightRead | LightSample.Changed, samples[2].read);

        Assert.Throws<ArgumentException>(() =>
                                             Light.ReadSamples(lights, transforms, samples.Length, samples));
        Assert.Throws<ArgumentException>(() => Light.ReadSamples(lights, transforms, 2, new LightSample[1]));
        Assert.Throws<ArgumentException>(() => Light.ReadSamples(lights, transforms, -1, samples));
        Assert.Throws<ArgumentException>(() => Light.ReadSamples(null, transforms, 1, samples));
        Assert.Throws<ArgumentException>(() => Light.ReadSamples(lights, transforms, 1, null));
        Light.ReadSamples(null, null, 0, null);
    }
}
}
