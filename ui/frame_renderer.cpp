/*
 * Paints drawings into images away from the interface thread. RenderFrame paints one view onto the
 * background colour in 32 bits. RenderOverview paints the drawing's whole extent into a 16-bit
 * image, one reusable 32-bit band at a time. FrameRenderer keeps at most one waiting frame and one
 * waiting overview under mutex_, and starts its thread on the first Request. Run takes the frame
 * before the overview. abandon_ lets a later Request or Clear overtake a paint in hand; such a
 * result is dropped, or the overview is queued again, and only finished images are posted to the
 * receiver.
 */
#include "frame_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include <QString>

namespace solvane::ui {
namespace {

// The last band may reach past the image's bottom; those extra rows are painted but never copied.
constexpr int kBandRows = 128;  // the overview is painted this many rows at a time

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

QColor BackgroundOf(const preview::DisplayList& list) {
  return QColor(QString::fromStdString(list.background.empty() ? "#FFFFFF" : list.background));
}

std::size_t FrameWork(const IndexedList& drawing, const FrameView& view, QSize size,
                      const std::vector<bool>& visible) {
  const preview::Box area = ViewArea(view, size);
  std::size_t work = 0;
  // Only layers within `visible` are counted, so a layer past its end adds nothing to the
  // estimate.
  for (std::size_t layer = 0; layer < visible.size(); ++layer) {
    if (visible[layer]) work += drawing.index.CountAbout(layer, area);
  }
  return work;
}

RenderedFrame RenderFrame(FramePainter& painter, const IndexedList& drawing, const FrameView& view, QSize size,
                          const std::vector<bool>& visible) {
  const auto start = std::chrono::steady_clock::now();
  // The frame keeps its view and layer choice so that Shows can later tell whether it still
  // matches what is wanted.
  RenderedFrame frame{QImage(size, QImage::Format_RGB32), view, visible};
  frame.image.fill(BackgroundOf(*drawing.list));
  frame.painted = painter.Paint(frame.image, *drawing.list, drawing.index, visible, view);
  // The estimate is taken from the index apart from the paint, so `painted` and `estimate` can
  // differ for the same frame.
  frame.estimate = FrameWork(drawing, view, size, visible);
  frame.ms = MsSince(start);
  return frame;
}

RenderedFrame RenderOverview(FramePainter& painter, const preview::DisplayList& list,
                             const preview::SpatialIndex& index, const std::vector<bool>& visible, int longestSide) {
  const auto start = std::chrono::steady_clock::now();
  const preview::Box extent = index.extent();
  // An empty drawing or a side under one pixel gives a default RenderedFrame, whose image is null.
  if (extent.empty || longestSide < 1) return {};
  // Each side is at least one unit, so an extent that is a single point or a straight line still
  // gives a finite scale.
  const double w = static_cast<double>(std::max<std::int64_t>(extent.Width(), 1));
  const double h = static_cast<double>(std::max<std::int64_t>(extent.Height(), 1));
  // Two pixels are kept back for a one-pixel margin on each side. For example, longestSide 514
  // over a 2048 x 1024 extent gives scale 512 / 2048 = 0.25 and an image of 514 x 258.
  const double scale = (longestSide - 2) / std::max(w, h);
  const QSize size(static_cast<int>(std::ceil(w * scale)) + 2, static_cast<int>(std::ceil(h * scale)) + 2);
  // Shifting back by one pixel's worth of drawing units puts the extent's corner at pixel (1, 1);
  // at scale 0.25 that is 4 units.
  const QPointF origin = QPointF(static_cast<double>(extent.x1), static_cast<double>(extent.y1)) - QPointF(1, 1) / scale;
  RenderedFrame overview{QImage(size, QImage::Format_RGB16), {origin, scale}, visible};
  QImage band(size.width(), kBandRows, QImage::Format_RGB32);
  const QColor background = BackgroundOf(list);
  for (int top = 0; top < size.height(); top += kBandRows) {
    band.fill(background);
    // Each band's origin moves down by `top` pixels in drawing units, so band row 0 falls on
    // overview row `top`.
    const FrameView bandView{origin + QPointF(0, top / scale), scale};
    overview.painted += painter.Paint(band, list, index, visible, bandView);
    // After conversion the band has the same format and width as the overview, so its rows have
    // the same byte length and can be copied whole.
    const QImage rows = band.convertToFormat(QImage::Format_RGB16);
    for (int y = 0; y < kBandRows && top + y < size.height(); ++y) {
      std::memcpy(overview.image.scanLine(top + y), rows.constScanLine(y),
                  static_cast<std::size_t>(overview.image.bytesPerLine()));
    }
  }
  // An overview visits the whole extent, so what it painted is its own estimate.
  overview.estimate = overview.painted;
  overview.ms = MsSince(start);
  return overview;
}

FrameRenderer::FrameRenderer(QObject* receiver, std::function<void(RenderedFrame, bool)> done)
    : receiver_(receiver), done_(std::move(done)) {}

// Setting abandon_ as well as stop_ lets a paint in hand end early before the join waits for the
// thread.
FrameRenderer::~FrameRenderer() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
    abandon_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FrameRenderer::Request(Job job) {
  {
    const std::lock_guard lock(mutex_);
    // A waiting overview is replaced without abandoning the paint in hand; a frame request
    // replaces the waiting frame and also abandons whatever is being painted.
    if (job.overview) {
      overview_ = std::move(job);
    } else {
      frame_ = std::move(job);
      abandon_ = true;
    }
    // The thread starts on the first request, under the lock, so only one thread is ever created.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

// Nothing is woken, because nothing is left to run. The count tells Run not to queue again an
// overview of the drawing that went.
void FrameRenderer::Clear() {
  const std::lock_guard lock(mutex_);
  frame_.reset();
  overview_.reset();
  abandon_ = true;
  ++cleared_;
}

void FrameRenderer::Run() {
  FramePainter painter;
  // The painter is handed the flag itself, so a later Request or Clear is seen while painting.
  painter.SetAbandon(&abandon_);
  for (;;) {
    Job job;
    std::size_t cleared = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || frame_ || overview_; });
      if (stop_) return;
      // A waiting frame goes before a waiting overview.
      std::optional<Job>& next = frame_ ? frame_ : overview_;
      job = std::move(*next);
      next.reset();
      // The flag is cleared under the lock before painting starts, so any Request or Clear made
      // after this point abandons this job.
      abandon_ = false;
      cleared = cleared_;
    }
    RenderedFrame frame = job.overview ? RenderOverview(painter, *job.drawing->list, job.drawing->index, job.visible,
                                                                    job.size.width())
                                       : RenderFrame(painter, *job.drawing, job.view, job.size, job.visible);
    if (abandon_) {
      // Overtaken while painted, so unfinished. An overview is still wanted
      // after the frame that overtook it, unless the drawing went.
      const std::lock_guard lock(mutex_);
      // The overview is queued again only if no newer overview is waiting and no Clear came since
      // it was taken.
      if (job.overview && !overview_ && cleared == cleared_) overview_ = std::move(job);
      continue;
    }
    // The queued call carries its own copy of done_ and the frame, so `done` runs on the
    // receiver's thread after this loop has moved on.
    QMetaObject::invokeMethod(
        receiver_,
        [done = done_, frame = std::move(frame), overview = job.overview]() mutable { done(std::move(frame), overview); },
        Qt::QueuedConnection);
  }
}

}  // namespace solvane::ui
