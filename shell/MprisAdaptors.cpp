/*
 * Each adaptor is a child of the TMediaControls it is given: property reads ask it for the current
 * values, and method calls become requests to it. Pause sends Stop and PlayPause sends Toggle.
 */
#include "shell/MprisAdaptors.h"

#include "shell/MediaMetadata.h"

TMprisRoot::TMprisRoot(TMediaControls& controls)
    : QDBusAbstractAdaptor(&controls), controls_(controls) {}

QString TMprisRoot::Identity() const {
  return QString::fromUtf8(kProgramName);
}

QString TMprisRoot::DesktopEntry() const {
  return QString::fromLatin1(kDesktopEntryId);
}

void TMprisRoot::Raise() {
  controls_.Raise();
}

void TMprisRoot::Quit() {
  // Like every request, it waits for the next turn of the loop and does nothing while a modal
  // window is open.
  controls_.Ask(TMediaControls::TRequest::Quit);
}

TMprisPlayer::TMprisPlayer(TMediaControls& controls)
    : QDBusAbstractAdaptor(&controls), controls_(controls) {}

void TMprisPlayer::Play() {
  controls_.Ask(TMediaControls::TRequest::Play);
}

void TMprisPlayer::Stop() {
  controls_.Ask(TMediaControls::TRequest::Stop);
}

void TMprisPlayer::Pause() {
  controls_.Ask(TMediaControls::TRequest::Stop);
}

void TMprisPlayer::PlayPause() {
  controls_.Ask(TMediaControls::TRequest::Toggle);
}
