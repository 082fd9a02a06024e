using System;
using System.Collections.Generic;
using VornaEngine;

namespace Gestures
{
public partial class Touchwise
{
    // One trackable finger: its phase, positions and timings, advanced once per frame.
    public class Finger
    {
        // The text form's fixed word; the finger's node has the same name.
        public const string NameWord = "Finger";

        // How long a finger that stopped still counts as moving, in seconds.
        public const float MovingHoldTime = 0.05f;

        readonly List<GestureRecognizer> m_Recognizers = new List<GestureRecognizer>();
        readonly int m_Index;
        FingerPhase m_Phase = FingerPhase.NotTouching;
        FingerPhase m_PreviousPhase = FingerPhase.NotTouching;
        Vector2 m_Position;
        Vector2 m_StartPosition;
        Vector2 m_PreviousPosition;
        Vector2 m_DeltaPosition;
        float m_StartTime;
        float m_LastMoveTime;
        float m_DistanceFromStart;
        bool m_HasMoved;
        bool m_IsFiltered = true;
        float m_StationaryTime;

        public Finger(int index)
        {
            m_Index = index;
        }

        // The recognizers using this finger; they add and remove themselves.
        public List<GestureRecognizer> Recognizers
        {
            get {
                return m_Recognizers;
            }
        }
        public int Index
        {
            get {
                return m_Index;
            }
        }
        public FingerPhase Phase
        {
            get {
                return m_Phase;
            }
        }
        public FingerPhase PreviousPhase
        {
            get {
                return m_PreviousPhase;
            }
        }
        public Vector2 Position
        {
            get {
                return m_Position;
            }
        }
        public Vector2 StartPosition
        {
            get {
                return m_StartPosition;
            }
        }
        public Vector2 PreviousPosition
        {
            get {
                return m_PreviousPosition;
            }
        }
        public Vector2 DeltaPosition
        {
            get {
                return m_DeltaPosition;
            }
        }
        public float StartTime
        {
            get {
                return m_StartTime;
            }
        }
        public float LastMoveTime
        {
            get {
                return m_LastMoveTime;
            }
        }
        public float DistanceFromStart
        {
            get {
                return m_DistanceFromStart;
            }
        }
        public bool HasMoved
        {
            get {
                return m_HasMoved;
            }
        }
        public bool IsFiltered
        {
            get {
                return m_IsFiltered;
            }
        }
        public float StationaryTime
        {
            get {
                return m_StationaryTime;
            }
        }

        public bool IsDown
        {
            get {
                return m_Phase != FingerPhase.NotTouching;
            }
        }
        public bool WasDown
        {
            get {
                return m_PreviousPhase != FingerPhase.NotTouching;
            }
        }
        public bool IsMoving
        {
            get {
                return m_Phase == FingerPhase.Moving;
            }
        }
        public bool WasMoving
        {
            get {
                return m_PreviousPhase == FingerPhase.Moving;
            }
        }
        public bool IsStationary
        {
            get {
                return m_Phase == FingerPhase.Stationary;
            }
        }
        public bool WasStationary
        {
            get {
                return m_PreviousPhase == FingerPhase.Stationary;
            }
        }

        // The frame's state from the input source, on the engine's clock and the driver's filter.
        public void Update(bool down, Vector2 position)
        {
            Touchwise driver = Touchwise.Instance;
            Update(down, position, Time.time, Time.deltaTime,
                   driver != null ? driver.globalTouchFilter : null);
        }

        // The same with the clock and the filter given (a null filter accepts every touch).
        public void Update(bool down, Vector2 position, float now, float deltaTime, TouchFilter filter)
        {
            if (m_IsFiltered && !down)
                m_IsFiltered = false;
            if (m_Phase == FingerPhase.NotTouching && down && filter != null && !filter(m_Index, position))
            {
                m_IsFiltered = true;
                down = false;
            }

            m_PreviousPhase = m_Phase;
            if (!down)
            {
                m_Phase = FingerPhase.NotTouching;
                return;
            }

            if (m_PreviousPhase == FingerPhase.NotTouching)
            {
                m_Phase = FingerPhase.Began;
                m_Position = position;
                m_StartPosition = position;
                m_PreviousPosition = position;
                m_DeltaPosition = Vector2.Zero;
                m_DistanceFromStart = 0f;
                m_HasMoved = false;
                m_LastMoveTime = 0f;
                m_StartTime = now;
                m_StationaryTime = 0f;
                return;
            }

            // The distance, delta and its square as the vector operators work them out, spelled
            // out: this runs for every finger down every frame.
            m_PreviousPosition = m_Position;
            m_Position = position;
            float startX = m_StartPosition.x - position.x;
            float startY = m_StartPosition.y - position.y;
            m_DistanceFromStart =
                (float)Math.Sqrt((float)((double)startX * startX + (double)startY * startY));
            float deltaX = position.x - m_PreviousPosition.x;
            float deltaY = position.y - m_PreviousPosition.y;
            m_DeltaPosition = new Vector2(deltaX, deltaY);

            if ((float)((double)deltaX * deltaX + (double)deltaY * deltaY) > 0f)
            {
                m_LastMoveTime = now;
                m_Phase = FingerPhase.Moving;
            }
            else if (m_PreviousPhase == FingerPhase.Moving && now - m_LastMoveTime <= MovingHoldTime)
                m_Phase = FingerPhase.Moving;
            else
                m_Phase = FingerPhase.Stationary;

            if (m_Phase == FingerPhase.Moving)
                m_HasMoved = true;
            else if (m_Phase == FingerPhase.Stationary)
            {
                if (m_PreviousPhase != FingerPhase.Stationary)
                    m_StationaryTime = 0f;
                else
                    m_StationaryTime += deltaTime;
            }
        }

        public override string ToString()
        {
            return NameWord + m_Index;
        }
    }
}
}
