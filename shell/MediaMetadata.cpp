/*
 * Turns the show's state into the values an MPRIS player reports: a status string, a metadata map
 * for the checked song, and a file URL for the program's theme icon. The song number picks its row
 * in kSongNames, and the length is given only when the caller knows it. IconDataFolders lists the
 * folders to search and ThemeIconUrl walks them in that order, taking the first that holds the
 * icon.
 */
#include "shell/MediaMetadata.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <array>

#include "platform/ProgramFolder.h"

namespace {

struct TSongName {
  const char* Japanese;  // the song item's caption without its accelerator
  const char* English;   // the README's English key
};
constexpr std::array<TSongName, 2> kSongNames{{{"アカペラ", "A cappella"}, {"ジングル", "Jingle"}}};

// 256 pixels is the largest size the theme icons come in.
constexpr char kIconInDataFolder[] = "icons/hicolor/256x256/apps/%1.png";

}  // namespace

QString PlaybackStatus(bool showRunning) {
  return showRunning ? QStringLiteral("Playing") : QStringLiteral("Stopped");
}

QVariantMap TrackMetadata(const TTrackFacts& facts) {
  Q_ASSERT(facts.Song == 1 || facts.Song == 2);
  // Song numbers start at 1, so song 2 reads row 1, the jingle.
  const TSongName& name = kSongNames[static_cast<std::size_t>(facts.Song - 1)];
  QVariantMap metadata{
      {QStringLiteral("mpris:trackid"),
       QVariant::fromValue(
           QDBusObjectPath(QStringLiteral("/org/example/yukipom/song/%1").arg(facts.Song)))},
      {QStringLiteral("xesam:title"), QString::fromUtf8(name.Japanese)},
      {QStringLiteral("xesam:comment"), QStringList{QString::fromUtf8(name.English)}},
      {QStringLiteral("xesam:artist"), QStringList{QString::fromUtf8(kProgramName)}},
      {QStringLiteral("xesam:album"), QString::fromUtf8(kProgramName)},
  };
  if (facts.LengthInMs) {
    // MPRIS gives lengths in microseconds: 2500 ms becomes 2 500 000.
    metadata.insert(QStringLiteral("mpris:length"), qlonglong{*facts.LengthInMs * 1000});
  }
  if (!facts.ArtUrl.isEmpty()) metadata.insert(QStringLiteral("mpris:artUrl"), facts.ArtUrl);
  return metadata;
}

QString ThemeIconUrl(const QStringList& dataFolders) {
  const QString relative =
      QString::fromLatin1(kIconInDataFolder).arg(QLatin1String(kThemeIconName));
  for (const QString& folder : dataFolders) {
    const QString path = QDir(folder).filePath(relative);
    // cleanPath folds the "../.." of the program-relative folder, so the URL names the icon's real
    // location.
    if (platform::FileExists(path)) return QUrl::fromLocalFile(QDir::cleanPath(path)).toString();
  }
  return {};
}

QStringList IconDataFolders() {
  // Installed, the program lives in <prefix>/lib/yukipom/.
  QStringList folders{platform::ProgramFolder() + QStringLiteral("../../share")};
  folders += QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  return folders;
}
