#include "platform/DirectPresenter.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

template <typename Reply>
using TReply = std::unique_ptr<Reply, decltype(&std::free)>;

// A request carries at most this many pixels (unless one row holds more):
// a tick's parts go in a request each, a whole frame in about 14, and the
// chunk buffer stays at 32 KiB.
constexpr int kChunkPixels = 8 * 1024;

const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
  for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
    for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
         xcb_depth_next(&depth)) {
      for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
           xcb_visualtype_next(&visual)) {
        if (visual.data->visual_id == id) return visual.data;
      }
    }
  }
  return nullptr;
}

bool HoldsWholeWords(const xcb_setup_t* setup, std::uint8_t depth) {
  for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
       xcb_format_next(&format)) {
    if (format.data->depth == depth) {
      return format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
    }
  }
  return false;
}

// Whether the server reads `window`'s pixels as QImage::Format_RGB32 lays
// them out in this machine's memory: 32 bits each, red, green and blue in
// the low three bytes of a little-endian word. Sets `depth` to the window's.
bool TakesRgb32(xcb_connection_t* connection, xcb_window_t window, std::uint8_t& depth) {
  const TReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
      &std::free);
  const TReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                      nullptr),
      &std::free);
  if (!geometry || !attributes) return false;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual);
  depth = geometry->depth;
  return QSysInfo::ByteOrder == QSysInfo::LittleEndian &&
         setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST && (depth == 24 || depth == 32) &&
         HoldsWholeWords(setup, depth) && visual != nullptr &&
         visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xFF0000 &&
         visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
}

// The first device pixel whose centre lies past logical `position`; a
// centre on the edge belongs to the pixel before, as in Qt's raster fills.
int DeviceEdge(int position, qreal scale) {
  return static_cast<int>(std::floor(position * scale + 0.5));
}

// The logical pixel that device pixel `device` shows: the one whose device
// pixels, bounded as above, include it.
int LogicalUnder(int device, qreal scale) {
  return static_cast<int>(std::ceil((device + 0.5) / scale)) - 1;
}

}  // namespace

std::unique_ptr<TDirectPresenter> TDirectPresenter::For(const QWidget& view) {
  // Other platforms may offer the X11 interface too, without a connection.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11) return nullptr;
  xcb_connection_t* connection = x11->connection();
  if (connection == nullptr || xcb_connection_has_error(connection)) return nullptr;
  std::unique_ptr<TDirectPresenter> presenter(new TDirectPresenter(connection, view));
  if (!presenter->Target(presenter->Host().internalWinId())) return nullptr;
  return presenter;
}

TDirectPresenter::TDirectPresenter(xcb_connection_t* connection, const QWidget& view)
    : connection_(connection), view_(view), rows_(kChunkPixels) {}

TDirectPresenter::~TDirectPresenter() {
  if (gc_ != XCB_NONE) xcb_free_gc(connection_, gc_);
}

// The view's pixels land in its own native window if it has one, otherwise
// in that of its nearest ancestor with one (the main window's).
const QWidget& TDirectPresenter::Host() const {
  if (view_.internalWinId() != 0) return view_;
  const QWidget* parent = view_.nativeParentWidget();
  return parent != nullptr ? *parent : view_;
}

bool TDirectPresenter::Target(WId id) {
  const auto window = static_cast<xcb_window_t>(id);
  if (window == XCB_NONE) return false;
  if (window == window_) return gc_ != XCB_NONE;
  if (gc_ != XCB_NONE) xcb_free_gc(connection_, gc_);
  window_ = window;
  gc_ = XCB_NONE;
  if (!TakesRgb32(connection_, window, depth_)) return false;
  gc_ = xcb_generate_id(connection_);
  const std::uint32_t noExposures = 0;
  xcb_create_gc(connection_, gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  return true;
}

bool TDirectPresenter::Put(const QImage& picture, std::span<const QRect> parts) {
  const QWidget& host = Host();
  if (!Target(host.internalWinId())) return false;
  offset_ = view_.mapTo(&host, QPoint());
  scale_ = view_.devicePixelRatioF();
  if (picture.format() == QImage::Format_Indexed8) table_ = ColourTable(picture);
  for (const QRect& part : parts) PutPart(picture, part & picture.rect());
  xcb_flush(connection_);
  return true;
}

void TDirectPresenter::PutPart(const QImage& picture, const QRect& part) {
  if (part.isEmpty()) return;
  const int left = DeviceEdge(offset_.x() + part.left(), scale_);
  const int right = DeviceEdge(offset_.x() + part.right() + 1, scale_);
  const int top = DeviceEdge(offset_.y() + part.top(), scale_);
  const int bottom = DeviceEdge(offset_.y() + part.bottom() + 1, scale_);
  const int width = right - left;
  if (width <= 0 || bottom <= top) return;
  columns_.resize(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) columns_[x] = LogicalUnder(left + x, scale_) - offset_.x();
  const int chunkRows = std::max(1, kChunkPixels / width);
  if (rows_.size() < static_cast<std::size_t>(width)) {
    rows_.reserve(static_cast<std::size_t>(width));  // exactly: no room to grow into
    rows_.resize(static_cast<std::size_t>(width));
  }
  for (int y = top; y < bottom; y += chunkRows) {
    const int rows = std::min(chunkRows, bottom - y);
    for (int row = 0; row < rows; ++row) {
      ReadRow(picture, LogicalUnder(y + row, scale_) - offset_.y(),
              rows_.data() + static_cast<std::size_t>(row) * width);
    }
    PutRows(left, y, width, rows);
  }
}

void TDirectPresenter::ReadRow(const QImage& picture, int y, std::uint32_t* target) {
  const uchar* line = picture.constScanLine(y);
  if (picture.format() == QImage::Format_Indexed8) {
    for (std::size_t x = 0; x < columns_.size(); ++x) target[x] = table_[line[columns_[x]]];
    return;
  }
  const auto* source = reinterpret_cast<const std::uint32_t*>(line);
  if (scale_ == 1) {
    std::memcpy(target, source + columns_.front(), columns_.size() * 4);
    return;
  }
  for (std::size_t x = 0; x < columns_.size(); ++x) target[x] = source[columns_[x]];
}

void TDirectPresenter::PutRows(int x, int y, int width, int rows) {
  xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_,
                static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows),
                static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0, depth_,
                static_cast<std::uint32_t>(width) * rows * 4,
                reinterpret_cast<const std::uint8_t*>(rows_.data()));
}

}  // namespace platform
