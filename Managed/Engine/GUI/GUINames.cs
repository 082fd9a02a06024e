using System.Collections.Generic;

namespace VornaEngine
{
// The names and texts of the immediate-mode GUI that are its own: the key names of keyboard-event
// descriptions, the texts of events, the skin's style keys, the toolbar suffixes and the hint tags. Keep the
// key names in the order of the key table of Event.KeyboardEvent: index i of KeyNames is entry i.
internal static class GUINames
{
    internal static readonly string[] KeyNames = {
        "[0]",   "[1]",    "[2]",  "[3]", "[4]",    "[5]",      "[6]",     "[7]",       "[8]",       "[9]",
        "[.]",   "[/]",    "[-]",  "[+]", "[=]",    "[equals]", "[enter]", "up",        "down",      "left",
        "right", "insert", "home", "end", "pgdown", "pgup",     "page up", "page down", "backspace", "delete",
        "tab",   "f1",     "f2",   "f3",  "f4",     "f5",       "f6",      "f7",        "f8",        "f9",
        "f10",   "f11",    "f12",  "f13", "f14",    "f15",      "escape",  "return",    "space",
    };

    // The keys of a skin's twenty fixed styles, in the order a skin registers them; each fixed
    // style carries its key as its name.
    internal static readonly string[] SkinStyleKeys = {
        "box",
        "button",
        "toggle",
        "label",
        "window",
        "textfield",
        "textarea",
        "horizontalslider",
        "horizontalsliderthumb",
        "verticalslider",
        "verticalsliderthumb",
        "horizontalscrollbar",
        "horizontalscrollbarthumb",
        "horizontalscrollbarleftbutton",
        "horizontalscrollbarrightbutton",
        "verticalscrollbar",
        "verticalscrollbarthumb",
        "verticalscrollbarupbutton",
        "verticalscrollbardownbutton",
        "scrollview",
    };

    // Toolbar segment styles: the base style's name followed by one of these (the ends are the key
    // names of the left and right arrow keys).
    internal const string MiddleSegmentSuffix = "mid";
    internal static string LeftSegmentSuffix
    {
        get {
            return KeyNames[19];
        }
    }
    internal static string RightSegmentSuffix
    {
        get {
            return KeyNames[20];
        }
    }

    // Styled scrollbars find their thumb and arrow styles under the trough style's name followed
    // by one of these, the names of the skin's own scrollbar parts.
    internal const string ScrollbarThumbSuffix = "thumb";
    internal const string ScrollbarLeftButtonSuffix = "leftbutton";
    internal const string ScrollbarRightButtonSuffix = "rightbutton";
    internal const string ScrollbarUpButtonSuffix = "upbutton";
    internal const string ScrollbarDownButtonSuffix = "downbutton";

    // The text editor's key descriptions D1 to D52, at their numbers (entry 0 is unused). A
    // number stands for one text in both key-map families.
    internal static readonly string[] KeyDescriptions = {
        null,         "#left",      "#right",  "#up",        "#down",  "#backspace", // 1-5
        "&left",      "&right",     "^left",   "^right",     "&up",    "&down",      // 6-11
        "%left",      "%right",     "%up",     "%down",      "#home",  "#end",       // 12-17
        "#&left",     "#&right",    "#&up",    "#&down",     "#^left", "#^right",    "#^up",
        "#^down", // 18-25
        "#%left",     "#%right",    "#%up",    "#%down",     "%a",     "%x",         "%c",
        "%v", // 26-33
        "^d",         "^h",         "^b",      "^f",         "^a",     "^e",         "&delete",
        "&backspace", "%backspace",                                                        // 34-42
        "^up",        "^down",      "^delete", "^backspace", "^x",     "^c",         "^v", // 43-49
        "#delete",    "^insert",    "#insert",                                             // 50-52
    };

    internal const string NoTextEditOperation = "TextEditor: no operation for ";

    // The tags whose hashes are the control-ID hints of the control kinds.
    internal const string BoxHintTag = "GUI.Box";
    internal const string RepeatButtonHintTag = "GUI.RepeatButton";
    internal const string ToggleHintTag = "GUI.Toggle";
    internal const string ButtonGridHintTag = "GUI.ButtonGrid";
    internal const string SliderHintTag = "GUI.Slider";
    internal const string BeginGroupHintTag = "GUI.BeginGroup";
    internal const string ScrollViewHintTag = "GUI.ScrollView";

    internal const string UnknownKeyDescription = "Unknown key name in the key description \"{0}\"";
    internal const string CopyOfNullEvent = "Cannot copy a null event";

    // Event.ToString: key events with and without a character, mouse events, command events.
    internal const string KeyEventFormat = "Event:{0}   Modifiers:{1}   KeyCode:{2}";
    internal const string CharacterEventFormat = "Event:{0}   Character:{1}   Modifiers:{2}   KeyCode:{3}";
    internal const string MouseEventFormat = "Event:{0}   Position:{1} Modifiers:{2}";
    internal const string CommandEventFormat = "Event:{0}  \"{1}\"";
    internal const string PlainEventFormat = "Event:{0}";

    internal static Dictionary<string, int> BuildKeyNameTable()
    {
        var table = new Dictionary<string, int>(KeyNames.Length);
        for (int i = 0; i < KeyNames.Length; ++i)
            table[KeyNames[i]] = i;
        return table;
    }
}
}
