#pragma once
// How the C library's allocator serves the program's threads.

namespace platform {

// Serves every thread from the one main heap. By default each thread that
// allocates gets an arena of its own: the font warm-up, the audio worker
// (which opens the sound libraries), the sound server's loop and Qt's own
// threads would each keep the pages of their start-up allocations for the
// rest of the run (together some 300 KB of a 5.9 MB program). None of
// them allocates on a path where waiting for the heap's lock would matter,
// and each thread's small-block cache serves most allocations without that
// lock anyway. To be called first thing in main, before any thread starts.
void UseOneHeap();

// Gives back to the system the heap's free pages, which the allocator
// otherwise keeps: setting up fonts and windows and decoding the pictures
// frees about 100 KB scattered through the heap, where no later allocation
// of a steady run reuses it. For once start-up is over.
void ReturnFreePages();

}  // namespace platform
