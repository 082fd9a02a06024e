using VornaEngine;

// The lowest index of each byte colour (alpha left out) in a nation colour table, so that a pick
// looks its colour up instead of passing over the table. Open addressing over the packed colours:
// a slot holds the colour plus 1 << 24 (0 when free), and at most a quarter of the slots are used.
public class NationColourIndex
{
    const int kUsed = 1 << 24;

    int[] m_Keys = new int[0];
    int[] m_Firsts = new int[0];
    int m_Shift;
    Color32[] m_Table;
    int m_Count;

    // Whether the index was made from these entries of this table (not from a copy or another
    // length); entries written into the table since are not seen.
    public bool Covers(Color32[] table, int count)
    {
        return ReferenceEquals(table, m_Table) && count == m_Count;
    }

    public void Forget()
    {
        m_Table = null;
    }

    public void Build(Color32[] table, int count)
    {
        int bits = 4;
        while ((1 << bits) < count * 4)
            bits++;
        if (m_Keys.Length != 1 << bits)
        {
            m_Keys = new int[1 << bits];
            m_Firsts = new int[1 << bits];
        }
        else
        {
            System.Array.Clear(m_Keys, 0, m_Keys.Length);
        }
        m_Shift = 32 - bits;
        int mask = m_Keys.Length - 1;
        for (int i = 0; i < count; i++)
        {
            int key = Key(table[i].r, table[i].g, table[i].b);
            int slot = Slot(key);
            while (m_Keys[slot] != 0 && m_Keys[slot] != key)
                slot = (slot + 1) & mask;
            if (m_Keys[slot] == 0)
            {
                m_Keys[slot] = key;
                m_Firsts[slot] = i;
            }
        }
        m_Table = table;
        m_Count = count;
    }

    // The lowest index with these bytes, or -1.
    public int Find(byte r, byte g, byte b)
    {
        int key = Key(r, g, b);
        int mask = m_Keys.Length - 1;
        for (int slot = Slot(key);; slot = (slot + 1) & mask)
        {
            int held = m_Keys[slot];
            if (held == key)
                return m_Firsts[slot];
            if (held == 0)
                return -1;
        }
    }

    static int Key(byte r, byte g, byte b)
    {
        return kUsed | r << 16 | g << 8 | b;
    }

    // Fibonacci hashing: the top bits of the key times 2^32 over the golden ratio.
    int Slot(int key)
    {
        return (int)(((uint)key * 2654435769u) >> m_Shift);
    }
}
