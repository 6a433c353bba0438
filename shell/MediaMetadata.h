#pragma once
// What the desktop's media controls are told about the show: its playback
// status, and the checked song as the one track, in the MPRIS terms.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <optional>

#include "shell/DesktopEntry.h"


// "Playing" while the show runs, "Stopped" otherwise: the globe has no pause.
QString PlaybackStatus(bool showRunning);

struct TTrackFacts {
  int Song;                                // the checked song, 1 or 2
  std::optional<std::int64_t> LengthInMs;  // only while a song is open
  QString ArtUrl;                          // empty when there is no icon to show
};

// The track's metadata: its id, the song's Japanese name as the title with
// its English name as the comment, the program as artist and album, the art
// and the length where they are known.
QVariantMap TrackMetadata(const TTrackFacts& facts);

// A file URL to the program's 256-pixel theme icon in the first of
// `dataFolders` (folders like /usr/share) that holds it; empty if none does.
QString ThemeIconUrl(const QStringList& dataFolders);

// The data folders the icon is looked for in: the one beside the program's
// own installation prefix first, then the desktop's (XDG_DATA_HOME,
// XDG_DATA_DIRS).
QStringList IconDataFolders();
