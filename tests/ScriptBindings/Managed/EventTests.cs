using System;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class EventTests
{
    [SetUp]
    public void StartGUI()
    {
        IMGUINative.StartGUI();
    }

    [TearDown]
    public void StopGUI()
    {
        Event.current = null;
        IMGUINative.StopGUI();
    }

    struct Description
    {
        public string key;
        public EventModifiers modifiers;
        public KeyCode keyCode;
        public char character;
        public bool logsError;
        public Description(string key, EventModifiers modifiers, KeyCode keyCode, char character,
                           bool logsError = false)
        {
            this.key = key;
            this.modifiers = modifiers;
            this.keyCode = keyCode;
            this.character = character;
            this.logsError = logsError;
        }
    }

    [Test]
    public void KeyboardEventDescriptions()
    {
        const EventModifiers all =
            EventModifiers.Alt | EventModifiers.Control | EventModifiers.Command | EventModifiers.Shift;
        Description[] rows = {
            new Description("a", EventModifiers.None, KeyCode.A, 'a'),
            new Description("A", EventModifiers.None, KeyCode.A, 'a'),
            new Description("#a", EventModifiers.Shift, KeyCode.A, '\0'),
            new Description("#", EventModifiers.Shift, KeyCode.None, '\0', true),
            new Description("&^%#tab", all, KeyCode.Tab, '\0'),
            new Description("up", EventModifiers.FunctionKey, KeyCode.UpArrow, '\0'),
            new Description("^right", EventModifiers.Control | EventModifiers.FunctionKey, KeyCode.RightArrow,
                            '\0'),
            new Description("return", EventModifiers.None, KeyCode.Return, '\n'),
            new Description("[enter]", EventModifiers.None, KeyCode.KeypadEnter, '\n'),
            new Description("[5]", EventModifiers.None, KeyCode.Keypad5, '5'),
            new Description("[equals]", EventModifiers.None, KeyCode.KeypadEquals, '='),
            new Description("page up", EventModifiers.FunctionKey, KeyCode.PageUp, '\0'),
            new Description("pgdown", EventModifiers.FunctionKey, KeyCode.PageDown, '\0'),
            new Description("f15", EventModifiers.FunctionKey, KeyCode.F15, '\0'),
            new Description("backspace", EventModifiers.FunctionKey, KeyCode.Backspace, '\0'),
            new Description("escape", EventModifiers.None, KeyCode.Escape, '\0'),
            new Description("space", EventModifiers.None, KeyCode.Space, ' '),
            // Not in the key table: a KeyCode name, whatever its case.
            new Description("LEFTARROW", EventModifiers.None, KeyCode.LeftArrow, '\0'),
            new Description("nonsense", EventModifiers.None, KeyCode.None, '\0', true),
            new Description("", EventModifiers.None, KeyCode.None, '\0'),
        };
        foreach (Description row in rows)
        {
            Native.BeginLogCapture();
            Event evt = Event.KeyboardEvent(row.key);
            string log = Native.EndLogCapture();
            Assert.AreEqual(EventType.KeyDown, evt.rawType, row.key);
            Assert.AreEqual(row.modifiers, evt.modifiers, row.key);
            Assert.AreEqual(row.keyCode, evt.keyCode, row.key);
            Assert.AreEqual(row.character, evt.character, row.key);
            Assert.AreEqual(row.logsError, log.Contains(row.key + "\""), row.key + ": " + log);
        }
        Assert.AreEqual(EventType.KeyDown, Event.KeyboardEvent(null).type);
    }

    [Test]
    public void ModifierFlagsSetAndClearTheirBitOnly()
    {
        Event evt = new Event();
        evt.shift = true;
        evt.numeric = true;
        Assert.AreEqual(EventModifiers.Shift | EventModifiers.Numeric, evt.modifiers);
        evt.numeric = false;
        Assert.AreEqual(EventModifiers.Shift, evt.modifiers);
        evt.control = evt.alt = evt.command = evt.capsLock = true;
        Assert.IsTrue(evt.shift && evt.control && evt.alt && evt.command && evt.capsLock);
        Assert.IsFalse(evt.functionKey);
        Assert.IsTrue(Event.KeyboardEvent("home").functionKey);
    }

    [Test]
    public void FieldsRoundTrip()
    {
        Event evt = new Event();
        Assert.AreEqual(EventType.Ignore, evt.rawType);
        Assert.AreEqual("", evt.commandName);
        evt.mousePosition = new Vector2(3, 4);
        evt.delta = new Vector2(-1, 2);
        evt.button = 2;
        evt.clickCount = 3;
        evt.pressure = 0.5f;
        evt.character = 'x';
        evt.keyCode = KeyCode.F2;
        evt.commandName = "Copy";
        Assert.AreEqual(new Vector2(3, 4), evt.mousePosition);
        Assert.AreEqual(new Vector2(-1, 2), evt.delta);
        Assert.AreEqual(2, evt.button);
        Assert.AreEqual(3, evt.clickCount);
        Assert.AreEqual(0.5f, evt.pressure);
        Assert.AreEqual('x', evt.character);
        Assert.AreEqual(KeyCode.F2, evt.keyCode);
        Assert.AreEqual("Copy", evt.commandName);
        evt.mouseRay = new Ray(new Vector3(0, 0, 0), new Vector3(0, 0, 1));
        Assert.AreEqual(new Vector3(0, 1, 0), evt.mouseRay.origin);
        Assert.AreEqual(new Vector3(0, 1, 0), evt.mouseRay.direction);

        // A copy has a record of its own, the command name with it.
        Event copy = new Event(evt);
        copy.commandName = "Paste";
        copy.button = 1;
        Assert.AreEqual("Copy", evt.commandName);
        Assert.AreEqual(2, evt.button);
        Assert.Throws<ArgumentException>(() => new Event(null));
    }

    [Test]
    public void UseMarksTheEventUsedThroughEveryFilter()
    {
        Event evt = new Event();
        evt.type = EventType.MouseDown;
        IMGUINative.SetEnabled(false);
        Assert.AreEqual(EventType.Ignore, evt.type);
        Assert.AreEqual(EventType.MouseDown, evt.rawType);
        evt.Use();
        Assert.AreEqual(EventType.Used, evt.rawType);
        Assert.AreEqual(EventType.Used, evt.type);
        IMGUINative.SetEnabled(true);
    }

    [Test]
    public void TheTypeIsFilteredForAControl()
    {
        IMGUINative.MakeMasterEventCurrent();
        IMGUINative.BeginOnGUI(EventType.MouseDown, 5, 5);
        Event evt = Event.current;
        Assert.AreEqual(EventType.MouseDown, evt.type);
        // A clip away from the mouse: the mouse down reaches only the hot control.
        IMGUINative.CallStatic(typeof(GUIClip), "Push", new Rect(100, 100, 10, 10), new Vector2(0, 0),
                               new Vector2(0, 0), false);
        Assert.AreEqual(EventType.Ignore, evt.type);
        Assert.AreEqual(EventType.Ignore, evt.GetTypeForControl(8));
        IMGUINative.SetHotControl(8);
        Assert.AreEqual(EventType.MouseDown, evt.GetTypeForControl(8));
        Assert.AreEqual(EventType.Ignore, evt.GetTypeForControl(9));
        evt.type = EventType.KeyDown;
        IMGUINative.SetKeyboardControl(9);
        Assert.AreEqual(EventType.KeyDown, evt.GetTypeForControl(9));
        Assert.AreEqual(EventType.Ignore, evt.GetTypeForControl(10));
        IMGUINative.SetHotControl(0);
        IMGUINative.CallStatic(typeof(GUIClip), "Pop");
        IMGUINative.EndOnGUI();
    }

    [Test]
    public void EqualityAndHash()
    {
        Event repaint = new Event();
        repaint.type = EventType.Repaint;
        Event other = new Event(repaint);
        Assert.IsTrue(repaint.Equals(repaint));
        Assert.IsFalse(repaint.Equals(other));
        Assert.IsFalse(repaint.Equals(null));
        Assert.IsFalse(repaint.Equals("Repaint"));

        Event a = Event.KeyboardEvent("^a");
        Event b = Event.KeyboardEvent("^a");
        Assert.IsTrue(a.Equals(b));
        Assert.AreEqual(a.GetHashCode(), b.GetHashCode());
        Assert.AreEqual((int)KeyCode.A * 37 | (int)EventModifiers.Control, a.GetHashCode());
        Assert.IsFalse(a.Equals(Event.KeyboardEvent("^b")));
        Assert.IsFalse(a.Equals(Event.KeyboardEvent("a")));

        // Mouse-button events read as themselves only while the mouse lies in the current clip.
        IMGUINative.BeginOnGUI(EventType.Layout, 1, 2);
        Event down = new Event();
        down.type = EventType.MouseDown;
        down.mousePosition = new Vector2(1, 2);
        Event same = new Event(down);
        Assert.IsTrue(down.Equals(same));
        Assert.AreEqual(new Vector2(1, 2).GetHashCode() * 37, down.GetHashCode());
        same.mousePosition = new Vector2(1, 3);
        Assert.IsFalse(down.Equals(same));
        IMGUINative.EndOnGUI();
        Assert.AreEqual(37, repaint.GetHashCode());

        // With the GUI disabled both key events read Ignore: no longer equal.
        IMGUINative.SetEnabled(false);
        Assert.IsFalse(a.Equals(b));
        Assert.AreEqual((int)EventModifiers.Control | 37, a.GetHashCode());
        IMGUINative.SetEnabled(true);
    }

    [Test]
    public void TextForms()
    {
        StringAssert.Contains("KeyDown", Event.KeyboardEvent("#tab").ToString());
        StringAssert.Contains("Tab", Event.KeyboardEvent("#tab").ToString());
        StringAssert.Contains("97", Event.KeyboardEvent("a").ToString());
        IMGUINative.BeginOnGUI(EventType.Layout, 1, 2);
        Event down = new Event();
        down.type = EventType.MouseDown;
        StringAssert.Contains("MouseDown", down.ToString());
        IMGUINative.EndOnGUI();
        Event command = new Event();
        command.type = EventType.CommandRun;
        command.commandName = "Copy";
        StringAssert.Contains("Copy", command.ToString());
        Event repaint = new Event();
        repaint.type = EventType.Repaint;
        StringAssert.EndsWith("Repaint", repaint.ToString());
    }

    [Test]
    public void TheMasterEventCarriesWhatTheGUIDispatches()
    {
        IMGUINative.MakeMasterEventCurrent();
        Event master = Event.current;
        Assert.IsNotNull(master);
        IMGUINative.BeginOnGUI(EventType.KeyDown, 0, 0);
        Assert.AreEqual(EventType.KeyDown, master.type);
        IMGUINative.EndOnGUI();
        // Another event made current receives the next one; null selects the master again.
        Event mine = new Event();
        Event.current = mine;
        IMGUINative.BeginOnGUI(EventType.Repaint, 7, 8);
        Assert.AreEqual(EventType.Repaint, mine.type);
        Assert.AreEqual(new Vector2(7, 8), mine.mousePosition);
        Assert.AreEqual(EventType.KeyDown, master.type);
        IMGUINative.EndOnGUI();
        Event.current = null;
        Assert.AreSame(master, Event.current);
        IMGUINative.MakeMasterEventCurrent();
        Assert.AreSame(master, Event.current);
    }

    [Test]
    public void PopEventTakesTheOldestQueuedEvent()
    {
        Event evt = new Event();
        evt.button = 5;
        Assert.IsFalse(Event.PopEvent(evt));
        Assert.AreEqual(5, evt.button);
        IMGUINative.QueueEvent(EventType.MouseDown, 1, 2, KeyCode.None);
        IMGUINative.QueueEvent(EventType.KeyDown, 0, 0, KeyCode.B);
        Assert.IsTrue(Event.PopEvent(evt));
        Assert.AreEqual(EventType.MouseDown, evt.rawType);
        Assert.AreEqual(new Vector2(1, 2), evt.mousePosition);
        Assert.AreEqual(1, IMGUINative.QueuedEventCount());
        Assert.IsTrue(Event.PopEvent(evt));
        Assert.AreEqual(KeyCode.B, evt.keyCode);
        Assert.IsFalse(Event.PopEvent(evt));
    }

    [Test]
    public void RecordsAreFreedOnlyByTheirOwners()
    {
        // An event on a record it was handed never frees it; dropped events free their own
        // records on the finalizer thread.
        IntPtr record = IMGUINative.NewRecord(EventType.MouseUp);
        MakeGarbage(record);
        GC.Collect();
        GC.WaitForPendingFinalizers();
        GC.Collect();
        Assert.AreEqual(EventType.MouseUp, IMGUINative.RecordType(record));
        IMGUINative.FreeRecord(record);
    }

    static void MakeGarbage(IntPtr record)
    {
        Event borrowed = IMGUINative.EventOnRecord(record);
        Assert.AreEqual(EventType.MouseUp, borrowed.rawType);
        for (int i = 0; i < 200; ++i)
        {
            Event owned = new Event();
            owned.commandName = "Command " + i;
        }
    }
}
}
