#include "platform/Heap.h"

#include <malloc.h>

namespace platform {

void UseOneHeap() {
  mallopt(M_ARENA_MAX, 1);
}

}  // namespace platform
