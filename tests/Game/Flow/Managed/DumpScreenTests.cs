using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using AI;
using NUnit.Framework;
using Toolkit2DTests;
using VornaEngine;

namespace Game.FlowTests
{
// The developers' dump buttons: the files they write in the documents folder, line by line,
// and what they log.
[TestFixture]
public class DumpScreenTests
{
    const int LogType = 3;

    FlowRig rig;
    LogRecorder log;
    string home;
    string documents;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        log = new LogRecorder();
        home = Path.Combine(Path.GetTempPath(), "vorna-dumps-" + Guid.NewGuid().ToString("N"));
        documents = Path.Combine(home, "Documents");
        Directory.CreateDirectory(documents);
        Native.SetUserHome(home);
    }

    [TearDown]
    public void Stop()
    {
        Native.SetUserHome("");
        log.Dispose();
        rig.Dispose();
        Directory.Delete(home, true);
    }

    static string[] PublicFieldNames()
    {
        var names = new List<string>();
        foreach (FieldInfo field in typeof(GameController)
                     .GetFields(BindingFlags.Public | BindingFlags.Instance))
            names.Add(field.Name);
        names.Sort(string.CompareOrdinal);
        return names.ToArray();
    }

    [Test]
    public void TheControllerDumpWritesEveryPublicFieldSortedByNameWithItsMarkers()
    {
        GameObject holder = rig.Make("Controller");
        GameController controller = rig.Add<GameController>(holder);
        ControllerDumpScreen screen = holder.AddComponent<ControllerDumpScreen>();
        controller.currentScreen = 4;
        controller.isPaused = true;
        controller.savedTimeScale = 0.25f;
        controller.codePhrase = "RED SKY";
        controller.weaponTitles = new[] { "Beam", "Swarm" };
        controller.statusIcons = new[] { rig.Make("Icon"), null };
        controller.eventQueue = null;
        controller.newsQueue = new Queue<AllianceNewsEntry>();
        controller.letterTable.Clear();
        controller.letterTable.Add(new KeyValuePair<string, string>("Q", "E"));
        // A dump from before, longer than the new one, is replaced and not added to.
        string expectedPath = Path.Combine(documents, "ControllerDump-Controller");
        File.WriteAllLines(expectedPath, new string[500]);

        Assert.AreEqual(expectedPath, screen.Dump());
        string[] lines = File.ReadAllLines(expectedPath);
        string[] names = PublicFieldNames();
        Assert.AreEqual(names.Length, lines.Length);
        for (int i = 0; i < names.Length; i++)
            StringAssert.StartsWith(names[i] + " : ", lines[i]);

        var expected = new[] {
            "currentScreen : = 4",
            "isPaused : = True",
            "savedTimeScale : = 0.25",
            "codePhrase : = RED SKY",
            "weaponTitles : [] String Beam; Swarm; ",
            "statusIcons : [] GameObject Icon; null; ",
            "eventQueue : {} ",
            "newsQueue : {} ",
            "letterTable : {} [Q, E]; ",
            "titleIntro : ",
        };
        foreach (string line in expected)
            Assert.Contains(line, lines, line);
        Assert.AreEqual(1, log.Count(LogRecorder.WarningType, "the field titleIntro "), log.All);
        Assert.AreEqual(0, log.Count(LogRecorder.WarningType, "the field currentScreen "), log.All);
        Assert.AreEqual(
            1, log.Count(LogType, "ControllerDumpScreen: wrote " + names.Length + " fields of Controller"),
            log.All);
    }

    [Test]
    public void TheControllerDumpStaysInTheDocumentsFolderAndNeedsAController()
    {
        GameObject holder = rig.Make("../up/Ctrl");
        rig.Add<GameController>(holder);
        ControllerDumpScreen screen = holder.AddComponent<ControllerDumpScreen>();
        Assert.AreEqual(Path.Combine(documents, "ControllerDump-.._up_Ctrl"), screen.Dump());
        Assert.IsFalse(Directory.Exists(Path.Combine(home, "up")));

        ControllerDumpScreen alone = rig.Make("Alone").AddComponent<ControllerDumpScreen>();
        Assert.IsNull(alone.Dump());
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "no game controller on Alone"), log.All);

        Native.SetUserHome("");
        Assert.IsNull(screen.Dump());
        Assert.IsNull(rig.Make("Nations").AddComponent<NationDumpScreen>().Dump());
        Assert.AreEqual(2, log.Count(LogRecorder.ErrorType, "no documents folder"), log.All);
    }

    [Test]
    public void TheNationDumpWritesOneLinePerTaggedNation()
    {
        GlobeRig globe = new GlobeRig(rig);
        try
        {
            Nation aland = globe.Nation("Aland", new Vector3(10f, 0f, -2.5f), null);
            Nation borea = globe.Nation("Borea", new Vector3(0f, 100f, 0f), null);
            Nation corin = globe.Nation("Corin", new Vector3(0f, 0f, 0f), null);
            foreach (Nation nation in new[] { aland, borea, corin })
                nation.gameObject.tag = GameNames.NationTag;
            aland.alliance = (Alliance.Name)3;
            aland.SetStateRecord(new TechTree());
            aland.capacity = 1;
            aland.rocketCounts = new[] { 1, 0, 2 };
            aland.neighbours = new[] { borea, corin };
            borea.alliance = (Alliance.Name)11;
            borea.SetStateRecord(new TechTree(new[] { 0, 0, 0, 3 }));
            borea.capacity = 4;
            borea.neighbours = new[] { aland };
            // Corin has no tech tree yet and no neighbours; a tagged object without a nation is
            // no line.
            rig.Make("Marker").tag = GameNames.NationTag;

            string path = rig.Make("Dumper").AddComponent<NationDumpScreen>().Dump();
            Assert.AreEqual(Path.Combine(documents, "NationDump.txt"), path);
            string[] lines = File.ReadAllLines(path);
            Array.Sort(lines, string.CompareOrdinal);
            Assert.AreEqual(
                new[] {
                    "Aland\t3\t10,0,-2.5\t2\t1\t1\t0\t2\tBorea\tCorin",
                    "Borea\t11\t0,100,0\t" + borea.techTree.Capacity + "\t4\t0\t0\t0\tAland",
                    "Corin\t0\t0,0,0\tnull\t0\t0\t0\t0",
                },
                lines);
        }
        finally
        {
            globe.Stop();
        }
    }
}
}
