/*
 * Lists, as an X-macro, each PulseAudio function the program calls, and expands that list into
 * TPulseLibrary, which holds one pointer per function, null until set. The same list is expanded
 * again with a resolving macro when the library is loaded, so adding a name to it both declares
 * the field and looks the function up. Callers then write table->name(...) under the library's own
 * names.
 */
#pragma once
// PulseAudio's client library, opened when sound is first needed rather
// than linked (see SharedLibrary.h): the functions the program calls, under
// their own names.
#include <pulse/pulseaudio.h>

namespace platform {

// clang-format off
#define YUKIPOM_PULSE_FUNCTIONS(F)    \
  F(pa_threaded_mainloop_new)         \
  F(pa_threaded_mainloop_set_name)    \
  F(pa_threaded_mainloop_start)       \
  F(pa_threaded_mainloop_lock)        \
  F(pa_threaded_mainloop_unlock)      \
  F(pa_threaded_mainloop_wait)        \
  F(pa_threaded_mainloop_signal)      \
  F(pa_threaded_mainloop_stop)        \
  F(pa_threaded_mainloop_free)        \
  F(pa_threaded_mainloop_get_api)     \
  F(pa_context_new_with_proplist)     \
  F(pa_context_set_state_callback)    \
  F(pa_context_connect)               \
  F(pa_context_get_state)             \
  F(pa_context_disconnect)            \
  F(pa_context_unref)                 \
  F(pa_context_errno)                 \
  F(pa_context_get_sink_info_list)    \
  F(pa_context_rttime_new)            \
  F(pa_proplist_new)                  \
  F(pa_proplist_sets)                 \
  F(pa_proplist_free)                 \
  F(pa_operation_cancel)              \
  F(pa_operation_unref)               \
  F(pa_rtclock_now)                   \
  F(pa_stream_new)                    \
  F(pa_stream_set_state_callback)     \
  F(pa_stream_set_write_callback)     \
  F(pa_stream_connect_playback)       \
  F(pa_stream_get_state)              \
  F(pa_stream_disconnect)             \
  F(pa_stream_unref)                  \
  F(pa_stream_begin_write)            \
  F(pa_stream_cancel_write)           \
  F(pa_stream_write)                  \
  F(pa_stream_writable_size)          \
  F(pa_stream_get_buffer_attr)        \
  F(pa_usec_to_bytes)                 \
  F(pa_sample_spec_valid)             \
  F(pa_channel_map_init_extend)       \
  F(pa_strerror)                      \
  F(pa_sample_format_to_string)
// clang-format on

struct TPulseLibrary {
// decltype(&::name) takes each pointer's type from pulseaudio.h, so a call with the wrong
// arguments fails to compile. The :: makes it name the library's function, not the member of the
// same name.
#define YUKIPOM_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
  YUKIPOM_PULSE_FUNCTIONS(YUKIPOM_LIBRARY_FUNCTION)
#undef YUKIPOM_LIBRARY_FUNCTION
};

// Opened on first use, from any thread; nothing when missing.
const TPulseLibrary* PulseLibrary();

}  // namespace platform
