#pragma once

#include "payload.h"
#include "qeltpayloadbuffer.h"
#include "qeltstr.h"

#include <cstdio>
#include <vector>

// One payload archive: reads the archive appended to a program, unpacks,
// measures and cleans up its members, and writes new archives. Operations
// that can fail answer bool and keep the library's code in lastError()
// (0, 1001 not found, 1004 no trailer, 1005 already present, 1006 error
// reported on the standard error stream, 1007 nothing loaded).
class TPayload {
public:
    // An empty handle for archives of this magic (the programs use "pAyLodE").
    explicit TPayload(const TStr& magic);
    TPayload(const TPayload&) = delete;
    TPayload& operator=(const TPayload&) = delete;
    // Forgets the archive; nothing on disk is touched.
    virtual ~TPayload();

    // Installs the notice callback with this object as its user pointer.
    void setCallback(payload_callback callback);

    // Opens the archive file at path and reads its directory.
    [[nodiscard]] bool open(const TStr& path);
    // Opens the archive appended to the running program's own executable
    // file (never the name the program was started by).
    [[nodiscard]] bool openOwnExecutable();
    // Reads the directory from an archive stream that is already open.
    [[nodiscard]] bool readDirectory(FILE* stream);
    bool isLoaded() const;

    // Unpacks a member key, a group's members, or everything for an empty
    // name. A non-empty destination is remembered; an empty one means the
    // last one given, or the library's default destination.
    [[nodiscard]] bool unpack(const TStr& name, const TStr& destination);
    [[nodiscard]] bool unpack(const TStr& name, const TStr& destination, FILE* stream);
    // Removes what unpacking through this object created; always true.
    bool cleanup(const TStr& name, const TStr& destination);

    // The member's bytes; an invalid buffer when the key is absent, the
    // member is empty or it cannot be read whole.
    TPayloadBuffer readFile(const TStr& key);
    // The size of everything (empty name), a member or a group, divided by divisor.
    int size(const TStr& name, int divisor) const;
    int fileCount() const;
    int groupCount() const;
    int groupFileCount(const TStr& group) const;
    int lastError() const;

    // The member keys in the archive's record order, and a member's group
    // and its path relative to the destination it unpacks into.
    std::vector<TStr> memberKeys() const;
    TStr memberGroup(const TStr& key) const;
    TStr memberTarget(const TStr& key) const;

    // Where a group's directory lies as an unpack works it out
    // (payload_check_group): a PAYLOAD_LAYOUT_ kind; when placed, the
    // directory below the destination ("\"-separated), otherwise the group
    // where the chain fails and, for a missing parent, the name it gives.
    struct GroupLayout {
        int kind = PAYLOAD_LAYOUT_NO_GROUP;
        TStr directory;
        TStr culprit;
        TStr parent;
    };
    GroupLayout groupLayout(const TStr& group) const;

    // The custom data as a NUL-terminated ASCII text; empty when there is none.
    TStr customData() const;
    // The stored block and its size, not copied.
    void customData(char** data, int* size) const;
    // Takes ownership of a block from ustr_block_new.
    void setCustomData(char* data, int size);
    // A zero-filled area of max(minSize, the text's length) bytes holding the text as ASCII.
    void setCustomData(const TStr& text, int minSize);
    void clearCustomData();

    [[nodiscard]] bool addFile(const TStr& key, const TStr& source, const TStr& group, int flags);
    [[nodiscard]] bool addGroup(const TStr& name, const TStr& directory, const TStr& parent, int mode, int flags);
    void setGroupValue(const TStr& group, const TStr& value);
    // The ";"-separated directories where sources and the stub are looked up.
    void setSearchPath(const TStr& paths);
    void setStub(const TStr& name);
    // Writes the stub with the archive appended to path.
    [[nodiscard]] bool write(const TStr& path);
    // Rewrites the custom data area of an existing archive; answers the code.
    int writeCustomData(const TStr& path);
    int writeCustomData(FILE* stream);

private:
    bool store(int code);
    // Remembers a destination given; false, with the code stored, when it
    // cannot.
    bool keepDestination(const TStr& destination);

    payload_context* fContext;
    int fLastError;
    TStr fDefaultDestination;
};
