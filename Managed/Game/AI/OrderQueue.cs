using System;
using System.Collections.Generic;
using AI;

// A decision's orders in three first-in-first-out queues: urgent (priority 0), normal (1) and
// low (every other priority). Each starts with room for three orders and grows past that.
public sealed class OrderQueue
{
    const int kRoom = 3;

    readonly Queue<Order> m_Urgent = new Queue<Order>(kRoom);
    readonly Queue<Order> m_Normal = new Queue<Order>(kRoom);
    readonly Queue<Order> m_Low = new Queue<Order>(kRoom);

    public int Count
    {
        get {
            return m_Urgent.Count + m_Normal.Count + m_Low.Count;
        }
    }

    public void Enqueue(Order order)
    {
        if (order == null)
            throw new ArgumentNullException("order");
        if (order.Priority == Order.Urgent)
            m_Urgent.Enqueue(order);
        else if (order.Priority == Order.Normal)
            m_Normal.Enqueue(order);
        else
            m_Low.Enqueue(order);
    }

    // The oldest order of the most urgent queue that holds one; a new None order (priority 1)
    // when all three are empty.
    public Order Next()
    {
        if (m_Urgent.Count > 0)
            return m_Urgent.Dequeue();
        if (m_Normal.Count > 0)
            return m_Normal.Dequeue();
        if (m_Low.Count > 0)
            return m_Low.Dequeue();
        return new Order(Order.OrderType.None, Order.Normal);
    }
}
