#include "qeltpayload.h"

#include <algorithm>
#include <cstring>
#include <utility>

TPayload::TPayload(const TStr& magic)
    : fContext(payload_create(magic.str()))
    , fLastError(0)
{
}

TPayload::~TPayload()
{
    payload_destroy(fContext);
}

bool TPayload::store(int code)
{
    fLastError = code;
    return code == PAYLOAD_OK;
}

void TPayload::setCallback(payload_callback callback)
{
    payload_set_callback(fContext, callback, this);
}

bool TPayload::open(const TStr& path)
{
    return store(payload_open(fContext, path.str()));
}

bool TPayload::openOwnExecutable()
{
    return store(payload_open_own_executable(fContext));
}

bool TPayload::readDirectory(FILE* stream)
{
    return store(payload_read_directory(fContext, stream));
}

bool TPayload::isLoaded() const
{
    return payload_is_loaded(fContext);
}

bool TPayload::unpack(const TStr& name, const TStr& destination)
{
    return unpack(name, destination, nullptr);
}

bool TPayload::keepDestination(const TStr& destination)
{
    if (destination.isEmpty())
        return true;
    // Copied aside first: a copy that runs out of memory must neither send
    // this call elsewhere nor lose the destination kept before.
    TStr kept(destination);
    if (kept != destination)
        return store(payload_log(PAYLOAD_LOG_ERROR, "Out of memory keeping the destination"));
    fDefaultDestination = std::move(kept);
    return true;
}

bool TPayload::unpack(const TStr& name, const TStr& destination, FILE* stream)
{
    if (!keepDestination(destination))
        return false;
    return store(payload_unpack(fContext, name.str(), fDefaultDestination.str(), stream));
}

bool TPayload::cleanup(const TStr& name, const TStr& destination)
{
    // Cleanup always succeeds: it works on the destination given even when
    // there is no memory to remember it.
    const TStr& target = destination.isEmpty() ? fDefaultDestination : destination;
    keepDestination(destination);
    return store(payload_cleanup(fContext, name.str(), target.str()));
}

TPayloadBuffer TPayload::readFile(const TStr& key)
{
    const int size = payload_read_file(fContext, key.str(), nullptr, 0);
    TPayloadBuffer buffer(size);
    if (!buffer.isValid())
        return buffer;
    // A short read would leave bytes nobody wrote: answer nothing instead.
    if (payload_read_file(fContext, key.str(), buffer.data(), size) != size)
        return TPayloadBuffer();
    return buffer;
}

int TPayload::size(const TStr& name, int divisor) const
{
    return payload_size(fContext, name.str(), divisor);
}

int TPayload::fileCount() const
{
    return payload_file_count(fContext);
}

int TPayload::groupCount() const
{
    return payload_group_count(fContext);
}

int TPayload::groupFileCount(const TStr& group) const
{
    return payload_group_file_count(fContext, group.str());
}

int TPayload::lastError() const
{
    return fLastError;
}

std::vector<TStr> TPayload::memberKeys() const
{
    std::vector<const ustr_t*> found(size_t(payload_member_keys(fContext, nullptr, 0)));
    payload_member_keys(fContext, found.data(), int(found.size()));
    return std::vector<TStr>(found.begin(), found.end());
}

TStr TPayload::memberGroup(const TStr& key) const
{
    ustr_t* group = payload_member_group(fContext, key.str());
    TStr name(group);
    ustr_free(group);
    return name;
}

TStr TPayload::memberTarget(const TStr& key) const
{
    ustr_t* noDestination = ustr_new();
    ustr_t* path = nullptr;
    payload_member_target(fContext, key.str(), noDestination, &path);
    TStr target(path);
    ustr_free(path);
    ustr_free(noDestination);
    return target;
}

TPayload::GroupLayout TPayload::groupLayout(const TStr& group) const
{
    payload_group_layout found;
    GroupLayout layout;
    layout.kind = payload_check_group(fContext, group.str(), &found);
    layout.directory = TStr(found.directory);
    layout.culprit = TStr(found.culprit);
    layout.parent = TStr(found.parent);
    payload_group_layout_free(&found);
    return layout;
}

TStr TPayload::customData() const
{
    char* data = nullptr;
    int size = 0;
    payload_get_custom_data(fContext, &data, &size);
    if (!data || size <= 0)
        return TStr();
    const void* end = std::memchr(data, 0, size_t(size));
    const int length = end ? int(static_cast<const char*>(end) - data) : size;
    return TStr(data, length, USTR_ENC_ASCII);
}

void TPayload::customData(char** data, int* size) const
{
    payload_get_custom_data(fContext, data, size);
}

void TPayload::setCustomData(char* data, int size)
{
    payload_set_custom_data(fContext, data, size);
}

void TPayload::setCustomData(const TStr& text, int minSize)
{
    const int size = std::max(minSize, text.length());
    char* area = static_cast<char*>(ustr_block_new(std::max(size, 0)));
    if (!area)
        return;
    char* ascii = text.newAscii();
    if (ascii)
        std::memcpy(area, ascii, std::min(std::strlen(ascii), size_t(std::max(size, 0))));
    ustr_block_free(ascii);
    payload_set_custom_data(fContext, area, size);
}

void TPayload::clearCustomData()
{
    payload_free_custom_data(fContext);
}

bool TPayload::addFile(const TStr& key, const TStr& source, const TStr& group, int flags)
{
    return store(payload_add_file(fContext, key.str(), source.str(), group.str(), flags));
}

bool TPayload::addGroup(const TStr& name, const TStr& directory, const TStr& parent, int mode, int flags)
{
    return store(payload_add_group(fContext, name.str(), directory.str(), parent.str(), mode, flags));
}

void TPayload::setGroupValue(const TStr& group, const TStr& value)
{
    payload_set_group_value(fContext, group.str(), value.str());
}

void TPayload::setSearchPath(const TStr& paths)
{
    payload_set_search_path(fContext, paths.str());
}

void TPayload::setStub(const TStr& name)
{
    payload_set_stub(fContext, name.str());
}

bool TPayload::write(const TStr& path)
{
    return store(payload_write(fContext, path.str()));
}

int TPayload::writeCustomData(const TStr& path)
{
    return payload_write_custom_data(fContext, path.str());
}

int TPayload::writeCustomData(FILE* stream)
{
    return payload_write_custom_data_stream(fContext, stream);
}
