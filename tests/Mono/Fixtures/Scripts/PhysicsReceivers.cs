using VornaEngine;

namespace CoroutineScripts
{
// Traces the trigger messages its game object receives: "<name> <message> <other's name>".
public class TriggerReceiver : MonoBehaviour
{
    void OnTriggerEnter(Collider other) { Trace.Add(name + " enter " + other.gameObject.name); }
    void OnTriggerExit(Collider other) { Trace.Add(name + " exit " + other.gameObject.name); }
}
}
