#pragma once

#include "Runtime/Core/Memory/MemoryManager.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

// The engine's growable array: storage from a memory label, growth by doubling (from 1). It can
// also view storage it does not own (assign_external): such storage is never grown in place nor
// freed; the first growth copies it into an owned block. Writing through the array writes into
// the viewed storage.
template <class T> class dynamic_array
{
  public:
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;
    typedef size_t size_type;

    explicit dynamic_array(MemoryLabel label = MemoryLabel::DynamicArray) : m_Label(label) {}
    dynamic_array(size_t count, MemoryLabel label) : m_Label(label) { resize(count); }
    dynamic_array(std::initializer_list<T> values, MemoryLabel label = MemoryLabel::DynamicArray)
        : m_Label(label)
    {
        assign(values.begin(), values.end());
    }
    dynamic_array(const dynamic_array& other) : m_Label(other.m_Label) { assign(other.begin(), other.end()); }
    dynamic_array(dynamic_array&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity)
    {
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }
    ~dynamic_array() { clear_dealloc(); }

    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            clear_dealloc();
            m_Label = other.m_Label;
            std::swap(m_Data, other.m_Data);
            std::swap(m_Size, other.m_Size);
            std::swap(m_Capacity, other.m_Capacity);
        }
        return *this;
    }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity & ~kNotOwned; }
    bool empty() const { return m_Size == 0; }
    bool owns_data() const { return (m_Capacity & kNotOwned) == 0; }
    MemoryLabel get_label() const { return m_Label; }

    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T& front() { return m_Data[0]; }
    const T& front() const { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }
    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }

    // Nothing when the capacity is already n or more.
    void reserve(size_t n)
    {
        if (n > capacity())
            Reallocate(n);
    }

    void push_back(const T& value)
    {
        if (m_Size + 1 > capacity())
        {
            T copy(value); // value may live in the storage about to move
            Grow();
            new (m_Data + m_Size) T(std::move(copy));
        }
        else
        {
            new (m_Data + m_Size) T(value);
        }
        ++m_Size;
    }

    template <class... Args> T& emplace_back(Args&&... args)
    {
        if (m_Size + 1 > capacity())
        {
            T value(std::forward<Args>(args)...);
            Grow();
            new (m_Data + m_Size) T(std::move(value));
        }
        else
        {
            new (m_Data + m_Size) T(std::forward<Args>(args)...);
        }
        return m_Data[m_Size++];
    }

    // Appends an element left as default-initialised (for plain data: uninitialised).
    T& push_back_uninitialized()
    {
        if (m_Size + 1 > capacity())
            Grow();
        new (m_Data + m_Size) T;
        return m_Data[m_Size++];
    }

    void pop_back()
    {
        DestroyFrom(m_Size - 1);
        --m_Size;
    }

    // New elements are value-initialised.
    void resize(size_t n)
    {
        reserve(n);
        for (size_t i = m_Size; i < n; ++i)
            new (m_Data + i) T();
        DestroyFrom(n);
        m_Size = n;
    }

    void resize(size_t n, const T& value)
    {
        if (n > capacity())
        {
            T copy(value);
            reserve(n);
            for (size_t i = m_Size; i < n; ++i)
                new (m_Data + i) T(copy);
        }
        else
        {
            for (size_t i = m_Size; i < n; ++i)
                new (m_Data + i) T(value);
        }
        DestroyFrom(n);
        m_Size = n;
    }

    // New elements are default-initialised (for plain data: uninitialised).
    void resize_uninitialized(size_t n)
    {
        reserve(n);
        for (size_t i = m_Size; i < n; ++i)
            new (m_Data + i) T;
        DestroyFrom(n);
        m_Size = n;
    }

    // Replaces the contents with a copy of [first, last), which must not lie in this array.
    template <class It> void assign(It first, It last)
    {
        clear();
        const size_t n = (size_t)std::distance(first, last);
        reserve(n);
        for (size_t i = 0; i < n; ++i, ++first)
            new (m_Data + i) T(*first);
        m_Size = n;
    }

    // Views [first, last) without owning it; the array neither grows it in place nor frees it.
    void assign_external(T* first, T* last)
    {
        clear_dealloc();
        m_Data = first;
        m_Size = (size_t)(last - first);
        m_Capacity = m_Size | kNotOwned;
    }

    iterator insert(iterator where, const T& value)
    {
        const size_t index = (size_t)(where - m_Data);
        push_back(value);
        std::rotate(m_Data + index, m_Data + m_Size - 1, m_Data + m_Size);
        return m_Data + index;
    }

    iterator erase(iterator first, iterator last)
    {
        iterator out = std::move(last, end(), first);
        DestroyFrom((size_t)(out - m_Data));
        m_Size = (size_t)(out - m_Data);
        return first;
    }
    iterator erase(iterator where) { return erase(where, where + 1); }

    // Size 0; the storage (owned or viewed) stays.
    void clear()
    {
        DestroyFrom(0);
        m_Size = 0;
    }

    // Size and capacity 0; owned storage is freed, viewed storage left alone.
    void clear_dealloc()
    {
        DestroyFrom(0);
        if (owns_data())
            FreeWithLabel(m_Data, m_Label);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    void swap(dynamic_array& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Label, other.m_Label);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

  private:
    static constexpr size_t kNotOwned = ~(~size_t(0) >> 1);
    static constexpr int kAlignment = alignof(T) > 16 ? (int)alignof(T) : 16;

    void Grow() { Reallocate(capacity() == 0 ? 1 : capacity() * 2); }

    // Elements of viewed storage belong to its owner and are not destroyed.
    void DestroyFrom(size_t n)
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            if (owns_data())
                for (size_t i = n; i < m_Size; ++i)
                    m_Data[i].~T();
    }

    void Reallocate(size_t n)
    {
        if (n > (kNotOwned - 1) / sizeof(T))
            throw std::bad_alloc();
        T* moved;
        if (owns_data() && std::is_trivially_copyable_v<T>)
        {
            moved = (T*)ReallocateWithLabel(m_Data, n * sizeof(T), kAlignment, m_Label);
            if (!moved)
                throw std::bad_alloc();
        }
        else
        {
            moved = (T*)AllocateWithLabel(n * sizeof(T), kAlignment, m_Label);
            if (!moved)
                throw std::bad_alloc();
            // Viewed storage is copied and left as it was; owned storage is moved out.
            for (size_t i = 0; i < m_Size; ++i)
            {
                if (owns_data())
                {
                    new (moved + i) T(std::move_if_noexcept(m_Data[i]));
                    m_Data[i].~T();
                }
                else
                {
                    new (moved + i) T(static_cast<const T&>(m_Data[i]));
                }
            }
            if (owns_data())
                FreeWithLabel(m_Data, m_Label);
        }
        m_Data = moved;
        m_Capacity = n;
    }

    T* m_Data = nullptr;
    MemoryLabel m_Label;
    size_t m_Size = 0;
    size_t m_Capacity = 0; // element count; the top bit set: storage not owned
};
