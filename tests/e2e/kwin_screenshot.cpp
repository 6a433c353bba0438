// Saves what a KWin session shows as a PNG, through KWin's own screenshot
// interface (the compositor writes the raw picture into a pipe it is given).
// usage: kwin_screenshot <out.png>   (on $DBUS_SESSION_BUS_ADDRESS)
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc != 2) return 2;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return 1;
  QDBusInterface shooter(QStringLiteral("org.kde.KWin"),
                         QStringLiteral("/org/kde/KWin/ScreenShot2"),
                         QStringLiteral("org.kde.KWin.ScreenShot2"));
  const QDBusReply<QVariantMap> reply =
      shooter.call(QStringLiteral("CaptureWorkspace"), QVariantMap(),
                   QVariant::fromValue(QDBusUnixFileDescriptor(pipeEnds[1])));
  close(pipeEnds[1]);
  if (!reply.isValid()) {
    std::fprintf(stderr, "%s\n", qPrintable(reply.error().message()));
    return 1;
  }
  const QVariantMap about = reply.value();
  const int width = about.value(QStringLiteral("width")).toInt();
  const int height = about.value(QStringLiteral("height")).toInt();
  const int stride = about.value(QStringLiteral("stride")).toInt();
  const auto format = QImage::Format(about.value(QStringLiteral("format")).toInt());
  // KWin writes the picture after it has answered; the pipe blocks until then.
  QByteArray pixels(qsizetype(stride) * height, Qt::Uninitialized);
  qsizetype got = 0;
  while (got < pixels.size()) {
    const ssize_t more = read(pipeEnds[0], pixels.data() + got, size_t(pixels.size() - got));
    if (more <= 0) break;
    got += more;
  }
  close(pipeEnds[0]);
  if (got < pixels.size()) return 1;
  const QImage picture(reinterpret_cast<const uchar*>(pixels.constData()), width, height, stride,
                       format);
  return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
