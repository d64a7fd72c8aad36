#pragma once

struct TPayloadBufferPrivate;

// The bytes of one payload member in memory. Copies share one block, so a
// write through data() of one copy is seen through every other; the last
// copy frees it. A buffer of size 0 is invalid.
class TPayloadBuffer {
public:
    // A new block of size uninitialised bytes (invalid for a size of 0 or
    // below, or when memory runs out).
    explicit TPayloadBuffer(int size = 0);
    TPayloadBuffer(const TPayloadBuffer& other);
    TPayloadBuffer& operator=(const TPayloadBuffer& other);
    ~TPayloadBuffer();

    // The bytes (writable), none for an invalid buffer.
    char* data() const;
    int size() const;
    bool isValid() const;

private:
    void release();

    TPayloadBufferPrivate* d;
};
