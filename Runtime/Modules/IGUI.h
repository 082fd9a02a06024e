#pragma once
// What the engine asks of the GUI module (the immediate-mode GUI manager and its input, the
// cameras' GUI layers). The interface is its null form: no GUI, nothing focused, no mouse use.

class Camera;

class IGUI
{
  public:
    virtual ~IGUI() = default;

    // The GUI manager with its input event, made by engine start-up and destroyed with it.
    virtual void CreateManager() {}
    virtual void DestroyManager() {}
    virtual bool IsTextFieldFocused() { return false; }
    // Replays the frame's queued input events to the GUI.
    virtual void DispatchEvents() {}
    // The GUI's mouse-used byte, for the managed mouse events.
    virtual int GetMouseUsed() { return 0; }
    // Every OnGUI handler, once per rendered frame (twice with stereo output).
    virtual void Repaint() {}
    // The GUI elements of the enabled GUI layer on the camera's game object, after the camera has
    // drawn its scene and image filters.
    virtual void RenderGUILayer(Camera& /*camera*/) {}
    // True while an OnGUI repaint draws: its clip stack has set the GUI's projection, which
    // screen-space texture drawing then uses as it stands.
    virtual bool IsDrawingGUI() { return false; }
};

// The installed GUI module, or the null form while there is none.
IGUI& GetGUI();
// Installs the GUI module (null: the null form again); returns the previous one (null for the
// null form). It must outlive its installation.
IGUI* SetGUI(IGUI* gui);
