/* Guarded block allocator of the payload library. */
#ifndef PAYLOAD_MEMMANAGE_H
#define PAYLOAD_MEMMANAGE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Answers n zeroed bytes (n rounded up to a multiple of 4) between two guard
   words, or none when n is negative or memory runs out. */
void* mem_allocate(int n);

/* The same block without zeroing its data, for blocks that are filled at
   once (a directory read from the file). */
void* mem_allocate_raw(int n);

/* Checks both guard words of a block from mem_allocate, frees it and answers
   its data size (0 for no pointer); a broken guard aborts the program. */
int mem_free(void* pointer);

/* Bytes (data plus guards) and blocks currently handed out. */
long mem_bytes_in_use(void);
int mem_blocks_in_use(void);

/* For tests of what running out of memory does: counting from the next
   allocation as 1, the nth one fails, and with every set each one after it
   as well; nth 0 ends the failures. */
void mem_fail_at(long nth, int every);
/* Allocations that failed because mem_fail_at asked for it, since it was
   last called. */
long mem_injected_failures(void);

#ifdef __cplusplus
}
#endif

#endif
