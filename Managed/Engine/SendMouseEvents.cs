namespace VornaEngine
{
// Pointer messages to the objects under the mouse (on the device, the mouse follows the touches).
// Once a frame the player finds, over all cameras, what lies under the pointer and tells the
// game objects when the pointer enters, stays over or leaves them, and when button 0 is pressed,
// dragged, released and clicked on them.
internal class SendMouseEvents
{
    // Hit kind 0 is a GUI element, kind 1 a collider.
    const int kGuiKind = 0;
    const int kPhysicsKind = 1;
    // Layer 2 never takes pointer events.
    const int kIgnoreRaycastMask = unchecked((int)0xFFFFFFFB);

    struct MouseHit
    {
        public GameObject target;
        public Camera camera;

        public MouseHit(GameObject target, Camera camera)
        {
            this.target = target;
            this.camera = camera;
        }

        // A destroyed target or camera leaves the hit empty.
        public static implicit operator bool(MouseHit hit)
        {
            return hit.target != null && hit.camera != null;
        }

        public static bool SameHit(MouseHit a, MouseHit b)
        {
            return a.target == b.target && a.camera == b.camera;
        }

        // An earlier message of the same call may have destroyed the target or the camera: what
        // is gone is told nothing.
        public void Send(string message)
        {
            if (this)
                target.SendMessage(message, null, SendMessageOptions.DontRequireReceiver);
        }
    }

    static readonly MouseHit[] LastHits = new MouseHit[2];
    static readonly MouseHit[] PressedHits = new MouseHit[2];
    static readonly MouseHit[] CurrentHits = new MouseHit[2];
    static readonly RaycastHit2D[] RaycastBuffer2D = new RaycastHit2D[1];
    static Camera[] CameraBuffer;

    // Called by the player loop once a frame. mouseUsed: the GUI took the mouse this frame.
    static void DoSendMouseEvents(int mouseUsed, int skipRenderTextureCameras)
    {
        Vector3 mousePosition = Input.mousePosition;
        int cameraCount = Camera.allCamerasCount;
        if (CameraBuffer == null || CameraBuffer.Length != cameraCount)
            CameraBuffer = new Camera[cameraCount];
        // Entries of destroyed cameras are left out: the rest of the buffer holds no camera.
        int written = Camera.GetAllCameras(CameraBuffer);
        for (int i = written; i < cameraCount; i++)
            CameraBuffer[i] = null;

        CurrentHits[kGuiKind] = new MouseHit();
        CurrentHits[kPhysicsKind] = new MouseHit();
        if (mouseUsed == 0)
        {
            foreach (Camera camera in CameraBuffer)
                FindHits(camera, mousePosition, skipRenderTextureCameras != 0);
        }
        SendEvents(kGuiKind, CurrentHits[kGuiKind]);
        SendEvents(kPhysicsKind, CurrentHits[kPhysicsKind]);
    }

    // Later cameras override what earlier ones found.
    static void FindHits(Camera camera, Vector3 mousePosition, bool skipRenderTextureCameras)
    {
        if (camera == null)
            return;
        if (skipRenderTextureCameras && camera.targetTexture != null)
            return;
        if (!camera.pixelRect.Contains(mousePosition))
            return;
        GUILayer layer = camera.GetComponent<GUILayer>();
        if (layer != null)
        {
            GUIElement element = layer.HitTest(mousePosition);
            CurrentHits[kGuiKind] =
                element != null ? new MouseHit(element.gameObject, camera) : new MouseHit();
        }
        int eventMask = camera.eventMask;
        if (eventMask == 0)
            return;
        int layerMask = camera.cullingMask & eventMask & kIgnoreRaycastMask;
        float distance = camera.farClipPlane;
        if (distance > 0)
        {
            RaycastHit hit;
            if (Physics.Raycast(camera.ScreenPointToRay(mousePosition), out hit, distance, layerMask))
            {
                Rigidbody body = hit.rigidbody;
                GameObject target = body != null ? body.gameObject : hit.collider.gameObject;
                CurrentHits[kPhysicsKind] = new MouseHit(target, camera);
                return;
            }
            if (Physics2D.GetRayIntersectionNonAlloc(camera.ScreenPointToRay(mousePosition), RaycastBuffer2D,
                                                     distance, layerMask) == 1)
            {
                Rigidbody2D body2D = RaycastBuffer2D[0].rigidbody;
                GameObject target =
                    body2D != null ? body2D.gameObject : RaycastBuffer2D[0].collider.gameObject;
                CurrentHits[kPhysicsKind] = new MouseHit(target, camera);
                return;
            }
        }
        CameraClearFlags clear = camera.clearFlags;
        if (clear == CameraClearFlags.Skybox || clear == CameraClearFlags.SolidColor)
            CurrentHits[kPhysicsKind] = new MouseHit();
    }

    static void SendEvents(int kind, MouseHit hit)
    {
        bool down = Input.GetMouseButtonDown(0);
        bool held = Input.GetMouseButton(0);
        if (down)
        {
            if (hit)
            {
                PressedHits[kind] = hit;
                PressedHits[kind].Send("OnMouseDown");
            }
        }
        else if (!held)
        {
            if (PressedHits[kind])
            {
                if (MouseHit.SameHit(hit, PressedHits[kind]))
                    PressedHits[kind].Send("OnMouseClick");
                PressedHits[kind].Send("OnMouseUp");
                PressedHits[kind] = new MouseHit();
            }
        }
        else if (PressedHits[kind])
        {
            PressedHits[kind].Send("OnMouseDrag");
        }

        if (MouseHit.SameHit(hit, LastHits[kind]))
        {
            if (hit)
                hit.Send("OnMouseStay");
        }
        else
        {
            if (LastHits[kind])
                LastHits[kind].Send("OnMouseExit");
            if (hit)
            {
                hit.Send("OnMouseEnter");
                hit.Send("OnMouseStay");
            }
        }
        LastHits[kind] = hit;
    }
}
}
