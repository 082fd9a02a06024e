using System;
using VornaEngine;

// Follows the touch that pressed its item, keeping the distance to the finger it had at the press.
public class plkUIDraggable : plkUIControl
{
    [NonSerialized]
    Vector3 grabOffset;
    [NonSerialized]
    bool isDragging;
    [NonSerialized]
    Action m_FrameUpdate;

    public bool IsDragging
    {
        get {
            return isDragging;
        }
    }

    void OnEnable()
    {
        if (uiItem)
        {
            uiItem.Pressed += HandlePressed;
            uiItem.Released += HandleReleased;
        }
    }

    void OnDisable()
    {
        if (uiItem)
        {
            uiItem.Pressed -= HandlePressed;
            uiItem.Released -= HandleReleased;
        }
        if (isDragging)
        {
            plkUIManager manager = plkUIManager.InstanceIfExists;
            if (manager != null)
                manager.InputPolled -= FrameUpdate;
            isDragging = false;
        }
    }

    Action FrameUpdate
    {
        get {
            if (m_FrameUpdate == null)
                m_FrameUpdate = HandleFrameUpdate;
            return m_FrameUpdate;
        }
    }

    Vector3 TouchWorldPosition()
    {
        Camera view = plkUIManager.Instance.GetCameraForObject(gameObject);
        if (view == null)
            return transform.position;
        Vector2 touch = uiItem.CurrentTouch.position;
        Vector3 world = view.ScreenToWorldPoint(
            new Vector3(touch.x, touch.y, transform.position.z - view.transform.position.z));
        world.z = transform.position.z;
        return world + grabOffset;
    }

    void HandlePressed()
    {
        if (!isDragging)
            plkUIManager.Instance.InputPolled += FrameUpdate;
        isDragging = true;
        grabOffset = Vector3.Zero;
        grabOffset = transform.position - TouchWorldPosition();
    }

    void HandleFrameUpdate()
    {
        transform.position = TouchWorldPosition();
    }

    void HandleReleased()
    {
        if (!isDragging)
            return;
        plkUIManager.Instance.InputPolled -= FrameUpdate;
        isDragging = false;
    }
}
