using System;
using System.Collections;
using System.Collections.Generic;

namespace VornaEngine
{
// A list whose count the engine sets: scripts read and write elements but cannot add or remove.
public class FixedCountList<T> : IList<T>
{
    T[] m_Items;
    int m_Count;

    public FixedCountList(int capacity)
    {
        m_Items = new T[Math.Max(0, capacity)];
    }

    internal T[] buffer { get { return m_Items; } }

    // Grows by doubling until the count fits; old elements are not kept.
    internal void ResizeForResults(int count)
    {
        if (count > m_Items.Length)
        {
            int capacity = m_Items.Length == 0 ? count : m_Items.Length;
            while (capacity < count)
                capacity *= 2;
            m_Items = new T[capacity];
        }
        m_Count = count;
    }

    public int Count { get { return m_Count; } }
    public bool IsReadOnly { get { return false; } }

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
            throw new IndexOutOfRangeException(string.Format("Index {0} is out of range of {1} elements", index, m_Count));
    }

    public int IndexOf(T item)
    {
        return Array.IndexOf(m_Items, item, 0, m_Count);
    }

    public bool Contains(T item)
    {
        return IndexOf(item) >= 0;
    }

    public void CopyTo(T[] array, int arrayIndex)
    {
        Array.Copy(m_Items, 0, array, arrayIndex, m_Count);
    }

    public void Add(T item) { throw new NotSupportedException(); }
    public void Clear() { throw new NotSupportedException(); }
    public void Insert(int index, T item) { throw new NotSupportedException(); }
    public bool Remove(T item) { throw new NotSupportedException(); }
    public void RemoveAt(int index) { throw new NotSupportedException(); }

    public IEnumerator<T> GetEnumerator()
    {
        return new Enumerator(this);
    }

    IEnumerator IEnumerable.GetEnumerator()
    {
        return GetEnumerator();
    }

    sealed class Enumerator : IEnumerator<T>
    {
        readonly FixedCountList<T> m_List;
        int m_Index = -1;

        public Enumerator(FixedCountList<T> list)
        {
            m_List = list;
        }

        public T Current { get { return m_List.m_Items[m_Index]; } }
        object IEnumerator.Current { get { return Current; } }

        public bool MoveNext()
        {
            return ++m_Index < m_List.m_Count;
        }

        public void Reset() { throw new NotSupportedException(); }
        public void Dispose() {}
    }
}
}
