/* Guarded block allocator: every block of the payload library carries its
 * size and a guard word on either side of the data, so that a write past
 * either end is caught when the block is released. The check runs in every
 * build, not only in debug builds: a broken guard means memory of the
 * process is already corrupted and the only safe reaction is to stop. */
#include "memmanage.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MEM_HEAD_GUARD 0x55AA55AAu
#define MEM_TAIL_GUARD 0xAA55AA55u
#define MEM_HEADER_SIZE 8
#define MEM_OVERHEAD 12
#define MEM_SOURCE "libraries\\payload\\memmanage"

static long g_bytes_in_use;
static int g_blocks_in_use;

static uint32_t read_word(const unsigned char* at)
{
    uint32_t word;
    memcpy(&word, at, sizeof word);
    return word;
}

static void write_word(unsigned char* at, uint32_t word)
{
    memcpy(at, &word, sizeof word);
}

static void guard_failed(const char* expression, int line)
{
    fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, MEM_SOURCE, line);
    fflush(stderr);
    abort();
}

/* Failures that a test asked for: the allocation (counted from 1) at
   which they start, 0 for none, and whether every later one fails too. */
static long g_allocations;
static long g_fail_at;
static int g_fail_every;
static long g_failures;

static int injected_failure(void)
{
    const long number = ++g_allocations;
    if (g_fail_at <= 0 || number < g_fail_at || (number > g_fail_at && !g_fail_every))
        return 0;
    g_failures += 1;
    return 1;
}

void mem_fail_at(long nth, int every)
{
    g_allocations = 0;
    g_failures = 0;
    g_fail_at = nth;
    g_fail_every = every;
}

long mem_injected_failures(void)
{
    return g_failures;
}

static void* allocate(int n, int zeroed)
{
    if (n < 0 || n > INT32_MAX - MEM_OVERHEAD - 3 || injected_failure())
        return NULL;
    const uint32_t size = ((uint32_t)n + 3u) & ~3u;
    unsigned char* block = malloc((size_t)size + MEM_OVERHEAD);
    if (!block)
        return NULL;
    write_word(block, MEM_HEAD_GUARD);
    write_word(block + 4, size);
    if (zeroed)
        memset(block + MEM_HEADER_SIZE, 0, size);
    write_word(block + MEM_HEADER_SIZE + size, MEM_TAIL_GUARD);
    g_bytes_in_use += (long)size + MEM_OVERHEAD;
    g_blocks_in_use += 1;
    return block + MEM_HEADER_SIZE;
}

void* mem_allocate(int n)
{
    return allocate(n, 1);
}

void* mem_allocate_raw(int n)
{
    return allocate(n, 0);
}

int mem_free(void* pointer)
{
    if (!pointer)
        return 0;
    unsigned char* mem = (unsigned char*)pointer - MEM_HEADER_SIZE;
    if (read_word(mem) != MEM_HEAD_GUARD)
        guard_failed("*(long*)mem == 0x55AA55AA", __LINE__);
    const uint32_t bytes = read_word(mem + 4);
    if (read_word(mem + MEM_HEADER_SIZE + bytes) != MEM_TAIL_GUARD)
        guard_failed("*(long*)(mem + sizeof(long) + 4 + bytes) == 0xAA55AA55", __LINE__);
    /* Spoil the head guard so that a second release is caught as well. */
    write_word(mem, 0);
    free(mem);
    g_bytes_in_use -= (long)bytes + MEM_OVERHEAD;
    g_blocks_in_use -= 1;
    return (int)bytes;
}

long mem_bytes_in_use(void)
{
    return g_bytes_in_use;
}

int mem_blocks_in_use(void)
{
    return g_blocks_in_use;
}
