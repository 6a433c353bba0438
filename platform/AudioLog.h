#pragma once
// The audio logging category, yukipom.audio, off by default: the driver,
// the format asked for and obtained, and each device's opening and closing.
#include <QLoggingCategory>

namespace platform {
Q_DECLARE_LOGGING_CATEGORY(lcAudio)
}  // namespace platform
