#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSize>

#include "display_list.h"
#include "preview_frame.h"
#include "spatial_index.h"

namespace solvane::ui {

// A display list with its index; the index reads the list, so the list stays
// where it was made, behind its pointer.
struct IndexedList {
  std::unique_ptr<const preview::DisplayList> list;
  preview::SpatialIndex index;
};

// An image of a drawing at one view with some of its layers, as painted by a
// FramePainter.
struct RenderedFrame {
  QImage image;
  FrameView view;
  std::vector<bool> visible;
  std::size_t painted = 0;   // the primitives the index let through
  std::size_t estimate = 0;  // SpatialIndex::CountAbout over the visible layers
  double ms = 0;             // the time it took to paint

  bool Shows(const FrameView& at, QSize size, const std::vector<bool>& layers) const {
    return !image.isNull() && image.size() == size && view.origin == at.origin && view.scale == at.scale &&
           visible == layers;
  }
};

// The drawing's background colour, white when the list names none.
QColor BackgroundOf(const preview::DisplayList& list);

// About how many primitives a frame of `size` pixels at `view` visits.
std::size_t FrameWork(const IndexedList& drawing, const FrameView& view, QSize size,
                      const std::vector<bool>& visible);

// Paints `size` pixels of the drawing at `view` into a new image (RGB32).
RenderedFrame RenderFrame(FramePainter& painter, const IndexedList& drawing, const FrameView& view, QSize size,
                          const std::vector<bool>& visible);

// The whole drawing in one image whose longer side is `longestSide` pixels,
// kept in 16 bits a pixel: what the view shows, scaled, while a frame too
// costly to paint at once is painted in the background. Painted in bands, so
// that no full-size 32-bit image is ever held beside it.
RenderedFrame RenderOverview(FramePainter& painter, const preview::DisplayList& list,
                             const preview::SpatialIndex& index, const std::vector<bool>& visible, int longestSide);

// Paints frames on a thread of its own, one at a time, the latest request
// first: a request replaces the one waiting and abandons the one in hand.
// Each finished frame is handed to `done` on `receiver`'s thread.
class FrameRenderer {
 public:
  struct Job {
    std::shared_ptr<const IndexedList> drawing;
    FrameView view;
    QSize size;
    std::vector<bool> visible;
    bool overview = false;  // RenderOverview, its longer side size.width(), instead of a frame
  };

  FrameRenderer(QObject* receiver, std::function<void(RenderedFrame, bool overview)> done);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  void Request(Job job);
  // Drops what waits and abandons what is in hand (a new drawing).
  void Clear();

 private:
  void Run();

  QObject* receiver_;
  std::function<void(RenderedFrame, bool)> done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> frame_;     // waiting
  std::optional<Job> overview_;  // waiting
  std::atomic<bool> abandon_ = false;
  std::size_t cleared_ = 0;  // Clear calls so far
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace solvane::ui
