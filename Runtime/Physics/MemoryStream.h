#pragma once

// The kit stream that cooking writes and mesh creation reads, held in memory. Made without data
// it owns a buffer that grows as it is written; made over caller memory it only reads that
// memory, and writes to it are refused (it must never free or outgrow what it does not own).

#include "Platform/PhysicsKit/PkStream.h"

#include <cstdint>

class MemoryStream final : public PkStream
{
  public:
    // data null: an owned, empty buffer of length bytes of capacity.
    MemoryStream(const void* data, uint32_t length);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint8_t readByte() override;
    uint16_t readWord() override;
    uint32_t readDword() override;
    float readFloat() override;
    double readDouble() override;
    // Past the readable end: zeros, the read position unchanged.
    void readBuffer(void* buffer, uint32_t size) override;
    uint64_t getReadableBytes() const override;

    PkStream& storeByte(uint8_t value) override;
    PkStream& storeWord(uint16_t value) override;
    PkStream& storeDword(uint32_t value) override;
    PkStream& storeFloat(float value) override;
    PkStream& storeDouble(double value) override;
    PkStream& storeBuffer(const void* buffer, uint32_t size) override;

    bool OwnsData() const { return m_OwnsData; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }
    uint32_t GetWritePosition() const { return m_WritePosition; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetData() const { return m_Data; }

  private:
    bool m_OwnsData;
    uint32_t m_ReadPosition = 0;
    uint32_t m_WritePosition = 0;
    uint32_t m_Capacity;
    uint8_t* m_Data;
};
