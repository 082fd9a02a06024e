#pragma once

// The byte stream the kit's cooking writes and its mesh creation reads; the engine supplies it.
// Reads past the readable end give zeros and leave the position as it is.

#include <cstdint>

class PkStream
{
  public:
    virtual ~PkStream() = default;

    virtual uint8_t readByte() = 0;
    virtual uint16_t readWord() = 0;
    virtual uint32_t readDword() = 0;
    virtual float readFloat() = 0;
    virtual double readDouble() = 0;
    virtual void readBuffer(void* buffer, uint32_t size) = 0;
    // The bytes a reader may still take: readers check their counts against it before they
    // allocate.
    virtual uint64_t getReadableBytes() const = 0;

    virtual PkStream& storeByte(uint8_t value) = 0;
    virtual PkStream& storeWord(uint16_t value) = 0;
    virtual PkStream& storeDword(uint32_t value) = 0;
    virtual PkStream& storeFloat(float value) = 0;
    virtual PkStream& storeDouble(double value) = 0;
    virtual PkStream& storeBuffer(const void* buffer, uint32_t size) = 0;
};
