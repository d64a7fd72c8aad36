// Reading the nodes of a VS_VERSIONINFO block and the paths of VerQueryValueW.
// A block can come from any file, or be cut short by a small buffer, so a
// node is only trusted as far as its parent reaches.

#include "version.h"
#include "version_p.h"

#include "lasterror.h"

#include <QStringList>

#include <algorithm>

namespace qeltversion {

bool ByteView::readWord(size_t offset, WORD* value) const
{
    if (!contains(offset, 2))
        return false;
    *value = static_cast<WORD>(fData[offset] | fData[offset + 1] << 8);
    return true;
}

bool ByteView::readDword(size_t offset, DWORD* value) const
{
    WORD low = 0;
    WORD high = 0;
    if (!readWord(offset, &low) || !readWord(offset + 2, &high))
        return false;
    *value = static_cast<DWORD>(low) | static_cast<DWORD>(high) << 16;
    return true;
}

bool ByteView::readQword(size_t offset, ULONGLONG* value) const
{
    DWORD low = 0;
    DWORD high = 0;
    if (!readDword(offset, &low) || !readDword(offset + 4, &high))
        return false;
    *value = static_cast<ULONGLONG>(low) | static_cast<ULONGLONG>(high) << 32;
    return true;
}

ByteView ByteView::part(size_t offset, size_t length) const
{
    return contains(offset, length) ? ByteView(fData + offset, length) : ByteView();
}

namespace {

constexpr size_t nodeHeaderSize = 6;

// Every part of a node starts on a 32-bit boundary, counted from the block's start.
size_t aligned(size_t offset)
{
    return (offset + 3) & ~size_t(3);
}

// The null-terminated key at offset, which must end before limit.
bool readKey(const ByteView& block, size_t offset, size_t limit, QString* key, size_t* end)
{
    QString text;
    for (size_t at = offset; at + 2 <= limit; at += 2) {
        WORD unit = 0;
        if (!block.readWord(at, &unit))
            return false;
        if (unit == 0) {
            *key = text;
            *end = at + 2;
            return true;
        }
        text.append(QChar(unit));
    }
    return false;
}

// The child of parent whose key is name, compared without regard to case.
bool findChild(const ByteView& block, const SVersionNode& parent, const QString& name, SVersionNode* child,
               bool* damaged)
{
    size_t at = parent.childrenBegin;
    while (at + nodeHeaderSize <= parent.end) {
        if (!readNode(block, at, parent.end, child)) {
            *damaged = true;
            return false;
        }
        if (child->key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        at = aligned(child->end);
    }
    return false;
}

BOOL fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

} // namespace

bool readNode(const ByteView& block, size_t offset, size_t limit, SVersionNode* node)
{
    WORD length = 0;
    if (limit > block.size() || offset > limit || limit - offset < nodeHeaderSize)
        return false;
    if (!block.readWord(offset, &length) || length < nodeHeaderSize || length > limit - offset)
        return false;
    SVersionNode read{};
    read.begin = offset;
    read.end = offset + length;
    if (!block.readWord(offset + 2, &read.valueLength) || !block.readWord(offset + 4, &read.type))
        return false;
    size_t keyEnd = 0;
    if (!readKey(block, offset + nodeHeaderSize, read.end, &read.key, &keyEnd))
        return false;
    // A value that claims more than its node holds is cut to the node: some
    // tools count a text's value in bytes instead of characters.
    read.valueBegin = std::min(aligned(keyEnd), read.end);
    const size_t claimed = size_t(read.valueLength) * (read.type == 1 ? 2 : 1);
    read.valueBytes = std::min(claimed, read.end - read.valueBegin);
    read.childrenBegin = std::min(aligned(read.valueBegin + read.valueBytes), read.end);
    *node = read;
    return true;
}

bool isVersionBlock(const ByteView& bytes, size_t* rootLength)
{
    SVersionNode root{};
    if (!readNode(bytes, 0, bytes.size(), &root) || root.key != QLatin1String("VS_VERSION_INFO"))
        return false;
    *rootLength = root.end;
    return true;
}

} // namespace qeltversion

BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length)
{
    using namespace qeltversion;
    if (!block || !subBlock || !buffer || !length)
        return fail(ERROR_INVALID_PARAMETER);

    // The root's own length bounds every read; GetFileVersionInfoW keeps it
    // within the buffer it filled.
    WORD rootLength = 0;
    ByteView(static_cast<const BYTE*>(block), nodeHeaderSize).readWord(0, &rootLength);
    const ByteView bytes(static_cast<const BYTE*>(block), rootLength);
    SVersionNode node{};
    if (!readNode(bytes, 0, bytes.size(), &node))
        return fail(ERROR_INVALID_DATA);

    const QStringList names = QString::fromUtf16(subBlock).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        SVersionNode child{};
        bool damaged = false;
        if (!findChild(bytes, node, name, &child, &damaged))
            return fail(damaged ? ERROR_INVALID_DATA : ERROR_RESOURCE_TYPE_NOT_FOUND);
        node = child;
    }
    // A caller casts the fixed part at once, so it must be all there.
    if (names.isEmpty() && node.valueBytes < sizeof(VS_FIXEDFILEINFO))
        return fail(ERROR_RESOURCE_TYPE_NOT_FOUND);

    *buffer = const_cast<BYTE*>(bytes.data() + node.valueBegin);
    *length = static_cast<UINT>(node.type == 1 ? node.valueBytes / 2 : node.valueBytes);
    return TRUE;
}
