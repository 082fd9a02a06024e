using System;
using System.Collections;
using System.Collections.Generic;

namespace VornaEngine
{
// A list over an array whose element count its owner sets in one step, so that native code can
// copy results straight into the array. To scripts it keeps its size: elements can be read,
// overwritten, searched, copied and enumerated, but not added or removed.
public class FixedCountList<T> : IList<T>
    where T : struct
{
    T[] m_Items;
    int m_Count;

    public FixedCountList(int capacity)
    {
        m_Items = new T[Math.Max(0, capacity)];
    }

    // The backing array itself; its first Count elements are the list.
    public T[] Buffer
    {
        get {
            return m_Items;
        }
    }

    public void SetSize(int size)
    {
        SetSize(size, false);
    }

    public void SetSize(int size, bool keepContents)
    {
        EnsureCapacity(size, keepContents);
        m_Count = size;
    }

    // Grows the array by doubling until the size fits; an array of length 0 takes the size at once.
    public void EnsureCapacity(int size, bool keepContents)
    {
        if (size <= m_Items.Length)
            return;
        int capacity = m_Items.Length == 0 ? size : m_Items.Length;
        while (capacity < size)
            capacity *= 2;
        Resize(capacity, keepContents);
    }

    public void Resize(int capacity, bool keepContents)
    {
        if (capacity == m_Items.Length)
            return;
        T[] items = new T[capacity];
        if (keepContents)
            Array.Copy(m_Items, items, Math.Min(m_Items.Length, capacity));
        m_Items = items;
        m_Count = Math.Min(items.Length, m_Count);
    }

    public int Count
    {
        get {
            return m_Count;
        }
    }
    public bool IsReadOnly
    {
        get {
            return true;
        }
    }

    public T this[int index]
    {
        get
        {
            CheckIndex(index);
            return m_Items[index];
        }
        set
        {
            CheckIndex(index);
            m_Items[index] = value;
        }
    }

    void CheckIndex(int index)
    {
        if (index < 0 || index >= m_Count)
            throw new IndexOutOfRangeException(
                string.Format("Index {0} is out of range of {1} elements", index, m_Count));
    }

    public int IndexOf(T item)
    {
        int index = Array.IndexOf(m_Items, item);
        return index < m_Count ? index : -1;
    }

    public bool Contains(T item)
    {
        return IndexOf(item) != -1;
    }

    // Elements from the start position on go to the same positions of the destination.
    public void CopyTo(T[] array, int arrayIndex)
    {
        for (int i = arrayIndex; i < m_Count; i++)
            array[i] = m_Items[i];
    }

    public void Add(T item)
    {
        throw new NotSupportedException();
    }
    public void Clear()
    {
        throw new NotSupportedException();
    }
    public void Insert(int index, T item)
    {
        throw new NotSupportedException();
    }
    public bool Remove(T item)
    {
        throw new NotSupportedException();
    }
    public void RemoveAt(int index)
    {
        throw new NotSupportedException();
    }

    public IEnumerator<T> GetEnumerator()
    {
        return new Enumerator(this);
    }

    IEnumerator IEnumerable.GetEnumerator()
    {
        return new Enumerator(this);
    }

    // Reads the list's count at every step: elements a SetSize adds meanwhile are enumerated too.
    sealed class Enumerator : IEnumerator<T>
    {
        readonly FixedCountList<T> m_List;
        int m_Index;
        int m_State;
        T m_Current;

        internal Enumerator(FixedCountList<T> list)
        {
            m_List = list;
        }

        public T Current
        {
            get {
                return m_Current;
            }
        }
        object IEnumerator.Current
        {
            get {
                return m_Current;
            }
        }

        public bool MoveNext()
        {
            int state = m_State;
            m_State = -1;
            if (state == 0)
                m_Index = 0;
            else if (state == 1)
                m_Index++;
            else
                return false;
            if (m_Index >= m_List.m_Count)
                return false;
            m_Current = m_List.m_Items[m_Index];
            m_State = 1;
            return true;
        }

        public void Reset()
        {
            throw new NotSupportedException();
        }
        public void Dispose()
        {
            m_State = -1;
        }
    }
}
}
