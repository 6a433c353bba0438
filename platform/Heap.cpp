/*
 * Wraps glibc's arena limit and page trimming for the program's heap.
 */
#include "platform/Heap.h"

#include <malloc.h>

namespace platform {

void UseOneHeap() {
  mallopt(M_ARENA_MAX, 1);
}

void ReturnFreePages() {
  malloc_trim(0);
}

}  // namespace platform
