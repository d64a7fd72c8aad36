#include "qeltpayloadbuffer.h"

#include <cstdlib>

struct TPayloadBufferPrivate {
    char* data;
    int size;
    int references;
};

TPayloadBuffer::TPayloadBuffer(int size)
    : d(new TPayloadBufferPrivate{nullptr, 0, 1})
{
    if (size > 0) {
        d->data = static_cast<char*>(std::malloc(size_t(size)));
        d->size = d->data ? size : 0;
    }
}

TPayloadBuffer::TPayloadBuffer(const TPayloadBuffer& other)
    : d(other.d)
{
    ++d->references;
}

TPayloadBuffer& TPayloadBuffer::operator=(const TPayloadBuffer& other)
{
    // Taking the new reference first makes self-assignment harmless.
    ++other.d->references;
    release();
    d = other.d;
    return *this;
}

TPayloadBuffer::~TPayloadBuffer()
{
    release();
}

void TPayloadBuffer::release()
{
    if (--d->references == 0) {
        std::free(d->data);
        delete d;
    }
}

char* TPayloadBuffer::data() const
{
    return d->data;
}

int TPayloadBuffer::size() const
{
    return d->size;
}

bool TPayloadBuffer::isValid() const
{
    return d->size > 0;
}
