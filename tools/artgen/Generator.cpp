/*
 * Builds every art file. It draws all pictures, fits one shared palette to the weighted colours of
 * the 8-bit non-mask pictures, quantises each 8-bit picture to it and writes BMPs; other pictures
 * are written as 24-bit. The icons each get their own fitted palette, and the cursor is encoded
 * separately. If a sheet path is given, the encoded bytes are decoded back and laid out, so the
 * sheet shows what the files hold. A failed write stops the run with a message on stderr and a
 * false result.
 */
#include "tools/artgen/Generator.h"

#include <QDir>
#include <QFile>
#include <cstdio>

#include "tools/artgen/ArtSet.h"
#include "tools/artgen/BitmapWriter.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/Icons.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/SmallFaces.h"

namespace artgen {
namespace {

// Sprite colours count for more than the scene's: the sprites are small but
// they are what the eye follows.
constexpr double kSceneWeight = 1.0;
constexpr double kSpriteWeight = 3.0;

void Count(THistogram& histogram, const QImage& image, double weight) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Alpha is forced to opaque so equal colours share one key; pure black is left out of the
      // count.
      const QRgb c = image.pixel(x, y) | 0xff000000u;
      if (c != qRgb(0, 0, 0)) histogram[c] += weight;
    }
  }
}

THistogram ColoursToServe(const std::vector<TArtPicture>& pictures) {
  THistogram histogram;
  for (const TArtPicture& picture : pictures) {
    if (picture.Depth != 8 || picture.IsMask) continue;
    // One sprite pixel weighs as much as three scene pixels.
    const double weight = picture.Name == QLatin1String("imgBack") ? kSceneWeight : kSpriteWeight;
    Count(histogram, picture.Colours, weight);
  }
  return histogram;
}

// Indices run row by row from the top, one per pixel.
TIndexedImage Quantise(const QImage& image, bool isMask, TNearestColour& nearest) {
  TIndexedImage out{image.width(), image.height(), {}};
  out.Indices.reserve(static_cast<size_t>(image.width() * image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) | 0xff000000u;
      // Masks hold exactly the two fixed ends of the palette.
      if (isMask)
        out.Indices.push_back(c == qRgb(0, 0, 0) ? kBlackIndex : kWhiteIndex);
      else
        out.Indices.push_back(nearest.IndexOf(c));
    }
  }
  return out;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Success needs both the open and a full write; a short write counts as failure.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
    return true;
  std::fprintf(stderr, "yukipom_artgen: cannot write %s: %s\n", qPrintable(path),
               qPrintable(file.errorString()));
  return false;
}

}  // namespace

// An icon has a palette of its own, fitted to its colours alone.
QByteArray EncodeIcon(const QImage& icon) {
  THistogram histogram;
  Count(histogram, icon, 1.0);
  const TPalette palette = FitPalette(histogram);
  TNearestColour nearest(palette);
  return EncodeIco8(Quantise(icon, false, nearest), palette);
}

// Reads every written sprite back and lays it out on the proof sheet.
bool WriteContactSheet(const QString& path, const std::vector<TArtPicture>& pictures,
                       const std::vector<QByteArray>& files, const std::vector<QImage>& icons) {
  std::vector<TSheetSprite> sprites;
  // Relies on DrawAllPictures' order and on files being index-aligned with pictures: the scene at
  // 0, then each picture followed by its mask. Starting at 1 and stepping by two takes one pair
  // per sprite, and i + 1 < size stops before an unpaired last file.
  for (size_t i = 1; i + 1 < files.size(); i += 2) {
    sprites.push_back({pictures[i].Name, QImage::fromData(files[i], "BMP"),
                       QImage::fromData(files[i + 1], "BMP")});
  }
  // files[0] is the scene, decoded from the bytes that were written.
  const QImage globe = QImage::fromData(files[0], "BMP");
  if (DrawContactSheet(globe, sprites, icons).save(path, "PNG")) return true;
  std::fprintf(stderr, "yukipom_artgen: cannot write %s\n", qPrintable(path));
  return false;
}

bool GenerateAssets(const QString& folder, const QString& contactSheet) {
  const QDir dir(folder);
  const std::vector<TArtPicture> pictures = DrawAllPictures();
  const TPalette palette = FitPalette(ColoursToServe(pictures));
  TNearestColour nearest(palette);

  std::vector<QByteArray> files;
  for (const TArtPicture& picture : pictures) {
    // Depth 8 goes through the shared palette; any other depth is written as 24-bit.
    files.push_back(picture.Depth == 8
                        ? EncodeBmp8(Quantise(picture.Colours, picture.IsMask, nearest), palette)
                        : EncodeBmp24(picture.Colours));
    // Stops at the first failure; files already written stay on disk.
    if (!WriteFile(dir.filePath(picture.Name + QStringLiteral(".bmp")), files.back())) return false;
  }

  const QImage mainIcon = DrawMainIcon();
  const QImage wreath = DrawWreathIcon();
  const QImage hand = DrawHandCursor();
  // The || chain short-circuits, so after one failure the later icon files are not written.
  if (!WriteFile(dir.filePath(QStringLiteral("MAINICON.ico")), EncodeIcon(mainIcon)) ||
      !WriteFile(dir.filePath(QStringLiteral("imgIcon1.ico")), EncodeIcon(wreath)) ||
      !WriteFile(dir.filePath(QStringLiteral("CURSOR_1.cur")), EncodeCur1(hand, kCursorHotSpot)))
    return false;
  if (contactSheet.isEmpty()) return true;
  // The wreath must stay second, because the sheet puts icons[1] on the About panel.
  std::vector<QImage> icons{mainIcon, wreath, hand};
  for (const int size : {16, 22, 24}) icons.push_back(DrawSmallFace(size));
  return WriteContactSheet(contactSheet, pictures, files, icons);
}

}  // namespace artgen
