#pragma once
// Reading the program's read-me: the file next to the program, read whole,
// decoded and with its line ends made uniform.
#include <sys/types.h>

#include <QString>
#include <chrono>
#include <functional>

// The largest read-me, in bytes, that the viewer accepts. Larger files are
// refused before they are read. The limit is set by the files that are
// slowest for the viewer, not by the usual read-me (under 4 KB): a file of
// nothing but line ends, each a line of the text control's own, and a single
// line of tabs. At this size even those show, and the jump to their end is
// made, well within 200 ms with under 16 MB of extra memory on a busy
// machine (bench_readme measures them); at 512 KB the empty lines took
// 1.8 s and 220 MB.
inline constexpr qint64 kReadMeSizeLimit = 32 * 1024;

// How long the window waits for the file's bytes. A read that takes longer
// (a stalled network mount, a file system that never answers) is given up
// as a file that cannot be opened; a local read of the largest read-me
// takes well under a millisecond.
inline constexpr std::chrono::milliseconds kReadMeReadTimeout{1000};

// The full path of "ReadMe.txt" in the program folder.
QString ReadMePath();

// CR LF, a lone CR and a lone LF each end a line; the result uses LF alone.
QString UnifyLineEnds(const QString& text);

// Reads, decodes and unifies the file at `path`. Raises EPlatformError with
// "ﾌｧｲﾙ <path> は開けません" when the file is not a regular file, cannot be
// opened or read, keeps changing while it is read, or does not finish
// reading within `timeout`; and with the size-limit text when it holds more
// than `limit` bytes. A file that changes while it is read is read again, so
// what comes back is the file as it stood before or after the change; one
// unlinked or replaced while it is read gives its old text.
// The reading runs on a thread of its own, which a read that never returns
// leaves behind, blocked; the caller waits for at most `timeout`, then
// decodes the bytes itself.
QString LoadTextFile(const QString& path, qint64 limit = kReadMeSizeLimit,
                     std::chrono::milliseconds timeout = kReadMeReadTimeout);

// The call that reads bytes from an open file, as read(2) does. Tests put
// in one that stalls or changes the file between two pieces; an empty
// function restores read(2). Returns the one set before.
using TReadBytes = std::function<ssize_t(int file, char* buffer, size_t size)>;
TReadBytes SetReadBytesForTesting(TReadBytes read);
