/*
 * Holds the six credit lines once and joins them two ways: line feeds for the label, lone carriage
 * returns for tests.
 */
#include "windows/Credits.h"

#include <QStringList>

namespace {

const QStringList& CreditLines() {
  // The empty entries become blank lines once joined.
  static const QStringList lines = {
      QStringLiteral("presented by Yukipom Works"),
      QString(),
      QStringLiteral("https://www.example.org/yukipom/"),
      QStringLiteral("他にもいろんな楽しいソフト、ダウンロードはここから..."),
      QString(),
      QStringLiteral("E-Mail : yukipom@example.org 雪野ぽむ太"),
  };
  return lines;
}

}  // namespace

QString CreditsForDisplay() {
  return CreditLines().join(u'\n');
}

QString CreditsTextForTesting() {
  return CreditLines().join(u'\r');
}
