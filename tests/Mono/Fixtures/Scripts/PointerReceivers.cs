using System.Collections.Generic;
using VornaEngine;

namespace CoroutineScripts
{
// Logs the pointer messages its game object receives: "<name> <message>".
public class PointerReceiver : MonoBehaviour
{
    public static readonly List<string> log = new List<string>();

    public static string[] Take()
    {
        string[] lines = log.ToArray();
        log.Clear();
        return lines;
    }

    void OnMouseEnter()
    {
        log.Add(name + " enter");
    }
    void OnMouseStay()
    {
        log.Add(name + " stay");
    }
    void OnMouseExit()
    {
        log.Add(name + " exit");
    }
    void OnMouseDown()
    {
        log.Add(name + " down");
    }
    void OnMouseDrag()
    {
        log.Add(name + " drag");
    }
    void OnMouseClick()
    {
        log.Add(name + " click");
    }
    void OnMouseUp()
    {
        log.Add(name + " up");
    }
}

// Takes its own game object away as soon as it is clicked.
public class VanishingPointerReceiver : PointerReceiver
{
    void OnMouseClick()
    {
        log.Add(name + " click");
        DestroyImmediate(gameObject);
    }
}
}
