/* The archive library used from plain C, linked without the toolkit: a
 * member written into an archive below a fresh temporary directory unpacks
 * into its group's directory with its bytes. Exit code 0 when it does. */
#define _XOPEN_SOURCE 700
#include "payload.h"

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const char content[] = "plain C";

static int write_file(const char* path, const char* bytes, size_t size)
{
    FILE* file = fopen(path, "wb");
    int ok = file && fwrite(bytes, 1, size, file) == size;
    if (file && fclose(file) != 0)
        ok = 0;
    return ok;
}

static int read_matches(const char* path)
{
    char bytes[sizeof content] = { 0 };
    FILE* file = fopen(path, "rb");
    const size_t got = file ? fread(bytes, 1, sizeof bytes, file) : 0;
    if (file)
        fclose(file);
    return got == sizeof content - 1 && memcmp(bytes, content, got) == 0;
}

static int round_trip(const char* work)
{
    char source[4096], stub[4096], archive[4096], destination[4096], unpacked[4096];
    snprintf(source, sizeof source, "%s/member.txt", work);
    snprintf(stub, sizeof stub, "%s/stub", work);
    snprintf(archive, sizeof archive, "%s/archive.bin", work);
    snprintf(destination, sizeof destination, "%s/out", work);
    snprintf(unpacked, sizeof unpacked, "%s/out/docs/member.txt", work);
    if (!write_file(source, content, sizeof content - 1) || !write_file(stub, "stub", 4))
        return 0;

    ustr_t* magic = ustr_new_ascii("pAyLodE");
    ustr_t* key = ustr_new_ascii("member");
    ustr_t* group = ustr_new_ascii("docs");
    ustr_t* texts[] = { ustr_new_utf8(source), ustr_new_utf8(stub), ustr_new_utf8(archive),
                        ustr_new_utf8(destination) };
    payload_context* writer = payload_create(magic);
    payload_context* reader = payload_create(magic);
    int ok = writer && reader && payload_add_group(writer, group, group, NULL, 0, 0) == PAYLOAD_OK
        && payload_add_file(writer, key, texts[0], group, 0) == PAYLOAD_OK;
    if (ok) {
        payload_set_search_path(writer, NULL);
        payload_set_stub(writer, texts[1]);
        ok = payload_write(writer, texts[2]) == PAYLOAD_OK && payload_open(reader, texts[2]) == PAYLOAD_OK
            && payload_file_count(reader) == 1 && payload_unpack(reader, NULL, texts[3], NULL) == PAYLOAD_OK
            && read_matches(unpacked);
    }
    payload_destroy(writer);
    payload_destroy(reader);
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i)
        ustr_free(texts[i]);
    ustr_free(group);
    ustr_free(key);
    ustr_free(magic);
    return ok;
}

static int remove_entry(const char* path, const struct stat* status, int kind, struct FTW* where)
{
    (void)status;
    (void)kind;
    (void)where;
    return remove(path);
}

int main(void)
{
    const char* base = getenv("TMPDIR");
    char work[4096];
    snprintf(work, sizeof work, "%s/qelt-payload-c-XXXXXX", base && *base ? base : "/tmp");
    if (!mkdtemp(work))
        return 2;
    const int ok = round_trip(work);
    if (nftw(work, remove_entry, 16, FTW_DEPTH | FTW_PHYS) != 0)
        return 3;
    return ok ? 0 : 1;
}
