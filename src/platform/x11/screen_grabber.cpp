#include "platform/x11/screen_grabber.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include "platform/x11/bgrx_conversion.h"

namespace velmora::x11 {
namespace {

constexpr size_t kSegmentGranule = size_t{1} << 20;

const xcb_visualtype_t* FindVisual(const xcb_screen_t* screen, xcb_visualid_t id) {
  for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0;
       xcb_depth_next(&depths)) {
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
         xcb_visualtype_next(&visuals)) {
      if (visuals.data->visual_id == id) return visuals.data;
    }
  }
  return nullptr;
}

}  // namespace

ScreenGrabber::ScreenGrabber(XcbConnection* connection, bool use_shared_memory)
    : connection_(connection),
      use_shared_memory_(use_shared_memory && connection->capabilities().shared_memory),
      format_supported_(ReadPixelFormat()) {}

ScreenGrabber::~ScreenGrabber() {
  for (Segment& segment : segments_) ReleaseSegment(segment);
}

bool ScreenGrabber::ReadPixelFormat() const {
  const xcb_setup_t* setup = xcb_get_setup(connection_->get());
  const xcb_screen_t* screen = connection_->screen();
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool thirty_two_bits = false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
       xcb_format_next(&formats)) {
    if (formats.data->depth == screen->root_depth) {
      thirty_two_bits = formats.data->bits_per_pixel == 32;
    }
  }
  const xcb_visualtype_t* visual = FindVisual(screen, screen->root_visual);
  return thirty_two_bits && visual != nullptr && visual->red_mask == 0xFF0000 &&
         visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
}

bool ScreenGrabber::Grab(int x, int y, int width, int height, Image* dest, int dest_x, int dest_y) {
  return GrabFrom(connection_->root(), x, y, width, height, dest, dest_x, dest_y);
}

bool ScreenGrabber::GrabFrom(xcb_drawable_t source, int x, int y, int width, int height,
                             Image* dest, int dest_x, int dest_y) {
  if (!format_supported_ || width <= 0 || height <= 0 || connection_->Lost()) return false;
  if (use_shared_memory_ && GrabShared(source, x, y, width, height, dest, dest_x, dest_y)) {
    return true;
  }
  return GrabPlain(source, x, y, width, height, dest, dest_x, dest_y);
}

bool ScreenGrabber::GrabShared(xcb_drawable_t source, int x, int y, int width, int height,
                               Image* dest, int dest_x, int dest_y) {
  const int index = FreeSegment();
  if (!FillSegment(index, source, x, y, width, height)) return false;
  CopyBgrxIntoImage(segments_[index].bytes, width * 4, width, height, dest, dest_x, dest_y);
  return true;
}

const uint8_t* ScreenGrabber::GrabRaw(xcb_drawable_t source, int x, int y, int width, int height,
                                      const uint8_t** previous) {
  *previous = nullptr;
  const std::optional<PendingRaw> pending = SendRaw(source, x, y, width, height);
  return pending ? CollectRaw(*pending, previous) : nullptr;
}

std::optional<ScreenGrabber::PendingRaw> ScreenGrabber::SendRaw(xcb_drawable_t source, int x, int y,
                                                                int width, int height) {
  if (!format_supported_ || !use_shared_memory_ || width <= 0 || height <= 0 ||
      connection_->Lost()) {
    return std::nullopt;
  }
  const int index = FreeSegment();
  const std::optional<unsigned int> sequence = SendToSegment(index, source, x, y, width, height);
  if (!sequence) return std::nullopt;
  return PendingRaw{Block{source, x, y, width, height}, index, *sequence};
}

const uint8_t* ScreenGrabber::CollectRaw(const PendingRaw& pending, const uint8_t** previous) {
  *previous = nullptr;
  const Block& block = pending.block;
  const int before = last_raw_;
  // Whatever came, the segment written is no longer a last grab's.
  if (!SegmentFilled(pending.sequence, block.width, block.height)) {
    last_raw_ = -1;
    return nullptr;
  }
  if (before >= 0 && last_raw_block_ == block) *previous = segments_[before].bytes;
  last_raw_ = pending.segment;
  last_raw_block_ = block;
  return segments_[pending.segment].bytes;
}

void ScreenGrabber::DropRaw(const PendingRaw& pending) {
  // The server still writes the segment, before anything sent later reads
  // or writes it; the rows of the last grab, in the other one, stay.
  xcb_discard_reply(connection_->get(), pending.sequence);
}

bool ScreenGrabber::FillSegment(int index, xcb_drawable_t source, int x, int y, int width,
                                int height) {
  const std::optional<unsigned int> sequence = SendToSegment(index, source, x, y, width, height);
  return sequence && SegmentFilled(*sequence, width, height);
}

std::optional<unsigned int> ScreenGrabber::SendToSegment(int index, xcb_drawable_t source, int x,
                                                         int y, int width, int height) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  Segment& segment = segments_[index];
  if (!EnsureSegment(segment, bytes)) return std::nullopt;
  return connection_
      ->Sent(xcb_shm_get_image(connection_->get(), source, static_cast<int16_t>(x),
                               static_cast<int16_t>(y), static_cast<uint16_t>(width),
                               static_cast<uint16_t>(height), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
                               segment.id, 0))
      .sequence;
}

bool ScreenGrabber::SegmentFilled(unsigned int sequence, int width, int height) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  auto reply = connection_->Reply(xcb_shm_get_image_cookie_t{sequence}, xcb_shm_get_image_reply,
                                  "ShmGetImage");
  return reply && reply->size >= bytes;
}

bool ScreenGrabber::GrabPlain(xcb_drawable_t source, int x, int y, int width, int height,
                              Image* dest, int dest_x, int dest_y) {
  xcb_connection_t* c = connection_->get();
  auto reply = connection_->Reply(
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, source, static_cast<int16_t>(x),
                    static_cast<int16_t>(y), static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height), ~0u),
      xcb_get_image_reply, "GetImage");
  if (!reply) return false;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (static_cast<size_t>(xcb_get_image_data_length(reply.get())) < bytes) return false;
  CopyBgrxIntoImage(xcb_get_image_data(reply.get()), width * 4, width, height, dest, dest_x,
                    dest_y);
  return true;
}

bool ScreenGrabber::EnsureSegment(Segment& segment, size_t bytes) {
  if (segment.bytes != nullptr && segment.size >= bytes) return true;
  ReleaseSegment(segment);
  const size_t size = (bytes + kSegmentGranule - 1) / kSegmentGranule * kSegmentGranule;
  const int shm_id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
  if (shm_id < 0) return false;
  void* address = shmat(shm_id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(shm_id, IPC_RMID, nullptr);
    return false;
  }
  const uint32_t segment_id = xcb_generate_id(connection_->get());
  const bool attached = connection_->Check(
      xcb_shm_attach_checked(connection_->get(), segment_id, static_cast<uint32_t>(shm_id), 0),
      "ShmAttach");
  // Marked for removal at once: the segment then disappears with the last
  // process that has it attached, even if this one is killed.
  shmctl(shm_id, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(address);
    // A server that cannot reach our memory (another host, another IPC
    // namespace) will never be able to; copy through the connection from now on.
    if (!connection_->Lost()) use_shared_memory_ = false;
    return false;
  }
  segment.id = segment_id;
  segment.bytes = static_cast<uint8_t*>(address);
  segment.size = size;
  return true;
}

void ScreenGrabber::ReleaseSegment(Segment& segment) {
  if (segment.bytes == nullptr) return;
  if (!connection_->Lost()) {
    connection_->Check(xcb_shm_detach_checked(connection_->get(), segment.id), "ShmDetach");
  }
  shmdt(segment.bytes);
  segment = Segment{};
}

}  // namespace velmora::x11
