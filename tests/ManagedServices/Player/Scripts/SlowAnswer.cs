using Tavrix;
using VornaEngine;

// One request to the URL of the environment, and the number of frames until its answer reached
// the script. Frames pass as fast as the player draws them (no wall-clock pacing), as a loaded
// machine's would race a slow answer.
public class SlowAnswer : MonoBehaviour
{
    const int FrameLimit = 2000;
    WWW request;
    int madeOn;

    void Start()
    {
        request = new WWW(ServiceSettings.Get("VORNA_TEST_SLOW_URL"));
        madeOn = Time.frameCount;
    }

    void Update()
    {
        if (request == null)
            return;
        int frames = Time.frameCount - madeOn;
        if (!request.isDone && frames < FrameLimit)
            return;
        if (request.isDone)
            Debug.Log("answer [" + (request.error ?? request.text) + "] after " + frames + " frames");
        else
            Debug.Log("no answer after " + frames + " frames");
        request = null;
        Application.Quit();
    }
}
