using System.Runtime.InteropServices;
using VornaEngine;
using VornaEngine.SocialPlatforms;
using VornaEngine.SocialPlatforms.GameCenter;

// Reports what reaches scripts from the device services: a plug-in answer, Game Center, the
// on-screen keyboard and the accelerometer.
public class DeviceReporter : MonoBehaviour
{
    [DllImport("__Internal")]
    static extern void QueueManagedMessage(string objectName, string methodName, string text);

    TouchScreenKeyboard m_Keyboard;
    string m_LastText = "";
    bool m_ReportedDone;
    GameCenterPlatform m_Platform = new GameCenterPlatform();

    void Start()
    {
        QueueManagedMessage(gameObject.name, "OnPluginAnswer", "dialog closed");
        QueueManagedMessage("Nobody", "OnPluginAnswer", "lost");
        m_Platform.Authenticate(
            m_Platform.localUser,
            success =>
            {
                Debug.Log("DeviceReporter authenticated " + success + " as " + m_Platform.localUser.userName);
                m_Platform.ReportScore(42, "high",
                                       reported => Debug.Log("DeviceReporter score reported " + reported));
            });
        m_Keyboard = TouchScreenKeyboard.Open("", TouchScreenKeyboardType.Default, false, false, false);
    }

    void OnPluginAnswer(string text)
    {
        Debug.Log("DeviceReporter plug-in answer " + text);
    }

    void Update()
    {
        if (m_Keyboard.text != m_LastText)
        {
            m_LastText = m_Keyboard.text;
            Debug.Log("DeviceReporter keyboard text " + m_LastText);
        }
        if (m_Keyboard.done && !m_ReportedDone)
        {
            m_ReportedDone = true;
            Debug.Log("DeviceReporter keyboard done with " + m_Keyboard.text);
        }
        Vector3 acceleration = Input.acceleration;
        if (acceleration.x != 0.0f || acceleration.y != 0.0f)
            Debug.Log("DeviceReporter acceleration " + acceleration.x.ToString("F1") + " " +
                      acceleration.y.ToString("F1"));
    }
}
