/*
 * A rectangle of four floats with derived far edges, field-by-field serialization and exact
 * comparison.
 */
#pragma once

// Rectangle as origin and size. 16 bytes, plain value.
struct Rectf
{
    float x, y, width, height;

    constexpr Rectf() : x(0.0f), y(0.0f), width(0.0f), height(0.0f) {}
    constexpr Rectf(float inX, float inY, float inWidth, float inHeight)
        : x(inX), y(inY), width(inWidth), height(inHeight)
    {
    }

    // Nothing forces width or height to be positive; with x = 5 and width = -2 the maximum is 3,
    // below x.
    float GetXMax() const { return x + width; }
    float GetYMax() const { return y + height; }

    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }

    // Exact comparison without tolerance, so a rectangle holding a NaN differs even from itself.
    bool operator==(const Rectf& r) const
    {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    bool operator!=(const Rectf& r) const { return !(*this == r); }
};

static_assert(sizeof(Rectf) == 16);
