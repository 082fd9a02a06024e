using System.Collections.Generic;

namespace VornaEngine
{
// The key map shared by all editors: key descriptions bound to editing operations, built once, on
// the first key handled, with the bindings of the running platform's family.
public partial class TextEditor
{
    // A binding's key: compared and hashed on the raw event type, so that a map built while the
    // GUI is disabled (which filters every type to Ignore) still matches later.
    internal struct KeyBinding
    {
        readonly EventType m_Type;
        readonly EventModifiers m_Modifiers;
        readonly KeyCode m_KeyCode;

        internal KeyBinding(Event evt)
        {
            m_Type = evt.rawType;
            m_Modifiers = evt.modifiers;
            bool key = m_Type == EventType.KeyDown || m_Type == EventType.KeyUp;
            m_KeyCode = key ? evt.keyCode : KeyCode.None;
        }

        public override bool Equals(object obj)
        {
            if (!(obj is KeyBinding))
                return false;
            KeyBinding other = (KeyBinding)obj;
            return m_Type == other.m_Type && m_Modifiers == other.m_Modifiers && m_KeyCode == other.m_KeyCode;
        }

        public override int GetHashCode()
        {
            return ((int)m_KeyCode * 37 | (int)m_Modifiers) ^ ((int)m_Type << 24);
        }
    }

    static Dictionary<KeyBinding, TextEditOp> keyMap;

    // True when the event matched a binding and its operation ran.
    public bool HandleKey(Event evt)
    {
        BuildKeyMap();
        EventModifiers modifiers = evt.modifiers;
        evt.modifiers = modifiers & ~EventModifiers.CapsLock;
        TextEditOp operation;
        bool found = keyMap.TryGetValue(new KeyBinding(evt), out operation);
        evt.modifiers = modifiers;
        if (!found)
            return false;
        Perform(operation);
        UpdateScrollOffset();
        return true;
    }

    void BuildKeyMap()
    {
        if (keyMap != null)
            return;
        keyMap = CreateKeyMap((int)Application.platform);
    }

    static void MapKey(Dictionary<KeyBinding, TextEditOp> map, string key, TextEditOp action)
    {
        map[new KeyBinding(Event.KeyboardEvent(key))] = action;
    }

    // The common bindings, then the first family for platform codes 1, 3, 4 and 0, the second for
    // every other.
    internal static Dictionary<KeyBinding, TextEditOp> CreateKeyMap(int platform)
    {
        var map = new Dictionary<KeyBinding, TextEditOp>();
        string[] d = GUINames.KeyDescriptions;
        string[] keys = GUINames.KeyNames;
        MapKey(map, keys[19], TextEditOp.MoveLeft);
        MapKey(map, keys[20], TextEditOp.MoveRight);
        MapKey(map, keys[17], TextEditOp.MoveUp);
        MapKey(map, keys[18], TextEditOp.MoveDown);
        MapKey(map, d[1], TextEditOp.SelectLeft);
        MapKey(map, d[2], TextEditOp.SelectRight);
        MapKey(map, d[3], TextEditOp.SelectUp);
        MapKey(map, d[4], TextEditOp.SelectDown);
        MapKey(map, keys[29], TextEditOp.Delete);
        MapKey(map, keys[28], TextEditOp.Backspace);
        MapKey(map, d[5], TextEditOp.Backspace);
        if (platform == 1 || platform == 3 || platform == 4 || platform == 0)
        {
            MapKey(map, d[6], TextEditOp.MoveVisualLineStart);
            MapKey(map, d[7], TextEditOp.MoveVisualLineEnd);
            MapKey(map, d[8], TextEditOp.MoveWordLeft);
            MapKey(map, d[9], TextEditOp.MoveWordRight);
            MapKey(map, d[10], TextEditOp.MoveParagraphBackward);
            MapKey(map, d[11], TextEditOp.MoveParagraphForward);
            MapKey(map, d[12], TextEditOp.MoveVisualLineStart);
            MapKey(map, d[13], TextEditOp.MoveVisualLineEnd);
            MapKey(map, d[14], TextEditOp.MoveTextStart);
            MapKey(map, d[15], TextEditOp.MoveTextEnd);
            MapKey(map, d[16], TextEditOp.SelectTextStart);
            MapKey(map, d[17], TextEditOp.SelectTextEnd);
            MapKey(map, d[18], TextEditOp.ExpandSelectionToVisualLineStart);
            MapKey(map, d[19], TextEditOp.ExpandSelectionToVisualLineEnd);
            MapKey(map, d[20], TextEditOp.SelectParagraphBackward);
            MapKey(map, d[21], TextEditOp.SelectParagraphForward);
            MapKey(map, d[22], TextEditOp.SelectWordLeft);
            MapKey(map, d[23], TextEditOp.SelectWordRight);
            MapKey(map, d[24], TextEditOp.SelectParagraphBackward);
            MapKey(map, d[25], TextEditOp.SelectParagraphForward);
            MapKey(map, d[26], TextEditOp.ExpandSelectionToVisualLineStart);
            MapKey(map, d[27], TextEditOp.ExpandSelectionToVisualLineEnd);
            MapKey(map, d[28], TextEditOp.SelectTextStart);
            MapKey(map, d[29], TextEditOp.SelectTextEnd);
            MapKey(map, d[30], TextEditOp.SelectAll);
            MapKey(map, d[31], TextEditOp.Cut);
            MapKey(map, d[32], TextEditOp.Copy);
            MapKey(map, d[33], TextEditOp.Paste);
            MapKey(map, d[34], TextEditOp.Delete);
            MapKey(map, d[35], TextEditOp.Backspace);
            MapKey(map, d[36], TextEditOp.MoveLeft);
            MapKey(map, d[37], TextEditOp.MoveRight);
            MapKey(map, d[38], TextEditOp.MoveLineStart);
            MapKey(map, d[39], TextEditOp.MoveLineEnd);
            MapKey(map, d[40], TextEditOp.DeleteWordForward);
            MapKey(map, d[41], TextEditOp.DeleteWordBack);
            MapKey(map, d[42], TextEditOp.DeleteLineBack);
            return map;
        }
        MapKey(map, keys[22], TextEditOp.MoveVisualLineStart);
        MapKey(map, keys[23], TextEditOp.MoveVisualLineEnd);
        MapKey(map, d[12], TextEditOp.MoveWordLeft);
        MapKey(map, d[13], TextEditOp.MoveWordRight);
        MapKey(map, d[14], TextEditOp.MoveParagraphBackward);
        MapKey(map, d[15], TextEditOp.MoveParagraphForward);
        MapKey(map, d[6], TextEditOp.MoveToEndOfPreviousWord);
        MapKey(map, d[7], TextEditOp.MoveToStartOfNextWord);
        MapKey(map, d[43], TextEditOp.MoveParagraphBackward);
        MapKey(map, d[44], TextEditOp.MoveParagraphForward);
        MapKey(map, d[18], TextEditOp.SelectToEndOfPreviousWord);
        MapKey(map, d[19], TextEditOp.SelectToStartOfNextWord);
        MapKey(map, d[20], TextEditOp.SelectParagraphBackward);
        MapKey(map, d[21], TextEditOp.SelectParagraphForward);
        MapKey(map, d[16], TextEditOp.SelectToVisualLineStart);
        MapKey(map, d[17], TextEditOp.SelectToVisualLineEnd);
        MapKey(map, d[45], TextEditOp.DeleteWordForward);
        MapKey(map, d[46], TextEditOp.DeleteWordBack);
        MapKey(map, d[42], TextEditOp.DeleteLineBack);
        MapKey(map, d[38], TextEditOp.SelectAll);
        MapKey(map, d[47], TextEditOp.Cut);
        MapKey(map, d[48], TextEditOp.Copy);
        MapKey(map, d[49], TextEditOp.Paste);
        MapKey(map, d[50], TextEditOp.Cut);
        MapKey(map, d[51], TextEditOp.Copy);
        MapKey(map, d[52], TextEditOp.Paste);
        return map;
    }
}
}
