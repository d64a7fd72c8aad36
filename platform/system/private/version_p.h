#pragma once

// Internals of the version resources: where a file keeps its version block
// and how the block's nodes are read. Everything read here comes from files
// of unknown origin, so every offset and length is checked against the bytes
// that are really there before it is used.

#include "wintypes.h"

#include <QString>

#include <cstddef>

namespace qeltversion {

// A read-only range of untrusted little-endian bytes. A read past the end
// answers false and leaves the output alone.
class ByteView {
public:
    ByteView() = default;
    ByteView(const BYTE* data, size_t size) : fData(data), fSize(size) {}

    const BYTE* data() const { return fData; }
    size_t size() const { return fSize; }

    // Whether [offset, offset + length) lies inside the range, without overflow.
    bool contains(size_t offset, size_t length) const { return offset <= fSize && length <= fSize - offset; }

    bool readWord(size_t offset, WORD* value) const;
    bool readDword(size_t offset, DWORD* value) const;
    bool readQword(size_t offset, ULONGLONG* value) const;

    // The part [offset, offset + length); empty when it is not inside.
    ByteView part(size_t offset, size_t length) const;

private:
    const BYTE* fData = nullptr;
    size_t fSize = 0;
};

// Where a version block lies in a file's bytes, or why there is none: the
// error is ERROR_SUCCESS when offset and size name the block's bytes.
struct SBlockLocation {
    DWORD error;
    size_t offset;
    size_t size;
};

// The RT_VERSION resource VS_VERSION_INFO of a PE file (the file starts "MZ").
SBlockLocation locatePeVersionBlock(const ByteView& file);

// The section QELT_VERSION_SECTION of an ELF file (the file starts "\x7fELF").
SBlockLocation locateElfVersionBlock(const ByteView& file);

// The version block of a program or library file of either kind.
SBlockLocation locateVersionBlock(const ByteView& file);

// One node of a version block, as offsets into the block.
struct SVersionNode {
    size_t begin;
    size_t end; // begin + the node's length
    WORD valueLength; // as stored: characters for text, bytes for binary
    WORD type;
    QString key;
    size_t valueBegin;
    size_t valueBytes; // cut to the node's end
    size_t childrenBegin;
};

// Reads the node at offset, which must end by limit. False for a node whose
// header, length or key does not fit.
bool readNode(const ByteView& block, size_t offset, size_t limit, SVersionNode* node);

// Whether bytes hold a block whose root node reads and is keyed
// "VS_VERSION_INFO"; answers the root's length in rootLength.
bool isVersionBlock(const ByteView& bytes, size_t* rootLength);

} // namespace qeltversion
