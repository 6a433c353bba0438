#include "platform/Fonts.h"

#include <QFontMetrics>

namespace platform {
namespace {

const QString kProportionalFace = QStringLiteral("ＭＳ Ｐゴシック");
const QString kFixedFace = QStringLiteral("ＭＳ ゴシック");

QFont DesignFont(const QString& family) {
  QFont font(family);
  font.setPixelSize(kDesignFontPixels);
  return font;
}

}  // namespace

void InstallFontSubstitutions() {
  QFont::insertSubstitution(kProportionalFace, QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(kFixedFace, QStringLiteral("IPAGothic"));
}

QFont ProportionalGothic() {
  return DesignFont(kProportionalFace);
}

QFont FixedGothic() {
  return DesignFont(kFixedFace);
}

TFontWarmUp::TFontWarmUp()
    : thread_([] {
        // Latin, hiragana, katakana and kanji: every script the windows show.
        const QString sample = QStringLiteral("Yukipom ぽむ ユキポム 雪野");
        for (const QFont& font : {ProportionalGothic(), FixedGothic()}) {
          // Measuring the text makes Qt load each face and its fallbacks; the rectangle itself is
          // thrown away.
          QFontMetrics(font).boundingRect(sample);
        }
      }) {}

TFontWarmUp::~TFontWarmUp() {
  // Joining here means the std::thread is never destroyed while still joinable, which would call
  // std::terminate.
  thread_.join();
}

}  // namespace platform
