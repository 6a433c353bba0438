#pragma once
// Puts parts of a widget's pictures straight on its X11 window, past Qt's
// backing store. A repaint through Qt copies the parts into the backing
// store, copies them again into a flush buffer as large as the largest area
// it ever flushed (the whole window, at the first exposure), and with Qt's
// shared-memory transport also waits for the server before every paint. Put
// sends each part through the connection from the picture itself, one
// bounded chunk of rows at a time, and waits for nothing; the server handles
// the requests in order, so a part is shown whole or not yet.
#include <xcb/xcb.h>

#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/ColourTable.h"

namespace platform {

class TDirectPresenter {
 public:
  // The presenter for `view`, or none where its window's pixels can only go
  // through Qt: not X11, or a window whose pixels are not 32-bit xRGB in
  // this machine's byte order. `view` must outlive the presenter.
  static std::unique_ptr<TDirectPresenter> For(const QWidget& view);
  ~TDirectPresenter();
  TDirectPresenter(const TDirectPresenter&) = delete;
  TDirectPresenter& operator=(const TDirectPresenter&) = delete;

  // Puts the `parts` of `picture` (Format_RGB32 or Format_Indexed8, the
  // view's size in logical pixels) on the window and sends them now. On a
  // scaled screen each device pixel shows the logical pixel whose area holds
  // its centre, as in Qt's raster paint of the view. False, with nothing
  // sent, when the view has moved to a window that takes other pixels.
  bool Put(const QImage& picture, std::span<const QRect> parts);

 private:
  TDirectPresenter(xcb_connection_t* connection, const QWidget& view);
  const QWidget& Host() const;
  // Follows the view to a new native window (Qt may recreate it).
  bool Target(WId id);
  void PutPart(const QImage& picture, const QRect& part);
  // Reads the device pixels of logical row `y` into `target`.
  void ReadRow(const QImage& picture, int y, std::uint32_t* target);
  void PutRows(int x, int y, int width, int rows);

  xcb_connection_t* const connection_;
  const QWidget& view_;
  xcb_window_t window_ = XCB_NONE;
  xcb_gcontext_t gc_ = XCB_NONE;
  std::uint8_t depth_ = 0;
  // The view's place in the window and the window's scale, as of this Put.
  QPoint offset_;
  qreal scale_ = 1;
  TColourTable table_{};             // an 8-bit picture's colours
  std::vector<std::uint32_t> rows_;  // one chunk of device pixels
  std::vector<int> columns_;         // the logical column of each device column
};

}  // namespace platform
