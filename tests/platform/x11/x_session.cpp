#include "platform/x11/x_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace velmora::x11::testing {

std::string TestDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display == nullptr ? std::string() : std::string(display);
}

DisplayLock::DisplayLock(const std::string& display) {
  std::string name = "/tmp/velmora-x11-test";
  for (char c : display) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  name += ".lock";
  fd_ = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ >= 0) flock(fd_, LOCK_EX);
}

DisplayLock::~DisplayLock() {
  if (fd_ >= 0) close(fd_);  // closing releases the lock
}

uint32_t XPixelOf(ColorRef color) {
  return uint32_t{RedOf(color)} << 16 | uint32_t{GreenOf(color)} << 8 | BlueOf(color);
}

bool RoundTrip(xcb_connection_t* c) {
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  return xcb_connection_has_error(c) == 0;
}

bool Listed(Desktop& desktop, WindowId window) {
  const std::vector<WindowId> windows = desktop.TopLevelWindows();
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

bool ListedInFrontOf(Desktop& desktop, WindowId front, WindowId back) {
  const std::vector<WindowId> windows = desktop.TopLevelWindows();
  const auto front_at = std::find(windows.begin(), windows.end(), front);
  const auto back_at = std::find(windows.begin(), windows.end(), back);
  return front_at != windows.end() && back_at != windows.end() && front_at < back_at;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

namespace {

// A pixmap of the screen's depth holding `picture`.
xcb_pixmap_t PicturePixmap(xcb_connection_t* c, xcb_screen_t* screen, const Image& picture) {
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  const int width = picture.width();
  const int height = picture.height();
  xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height));
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, pixmap, 0, nullptr);
  // In strips that keep each request well under the server's request limit.
  constexpr int kStripRows = 32;
  std::vector<uint32_t> words;
  for (int top = 0; top < height; top += kStripRows) {
    const int rows = std::min(kStripRows, height - top);
    words.assign(static_cast<size_t>(width) * rows, 0);
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < width; ++x) {
        words[static_cast<size_t>(y) * width + x] = XPixelOf(picture.GetPixel(x, top + y));
      }
    }
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<uint16_t>(width),
                  static_cast<uint16_t>(rows), 0, static_cast<int16_t>(top), 0, screen->root_depth,
                  static_cast<uint32_t>(words.size() * sizeof(uint32_t)),
                  reinterpret_cast<const uint8_t*>(words.data()));
  }
  xcb_free_gc(c, gc);
  return pixmap;
}

}  // namespace

std::unique_ptr<PlainWindow> PlainWindow::Create(const std::string& display,
                                                 const PlainWindowOptions& options,
                                                 std::string* error) {
  std::unique_ptr<PlainWindow> w(new PlainWindow());
  w->connection_ = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(w->connection_) != 0) {
    *error = "cannot connect to " + display;
    return nullptr;
  }
  xcb_connection_t* c = w->connection_;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  w->root_ = screen->root;
  w->window_ = xcb_generate_id(c);
  const bool has_picture = !options.picture.empty();
  const uint32_t background =
      has_picture ? PicturePixmap(c, screen, options.picture) : options.background;
  const uint32_t values[] = {background, options.override_redirect ? 1u : 0u};
  xcb_create_window(
      c, XCB_COPY_FROM_PARENT, w->window_, screen->root,
      static_cast<int16_t>(options.frame_hint.left), static_cast<int16_t>(options.frame_hint.top),
      static_cast<uint16_t>(options.frame_hint.Width()),
      static_cast<uint16_t>(options.frame_hint.Height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
      screen->root_visual,
      (has_picture ? XCB_CW_BACK_PIXMAP : XCB_CW_BACK_PIXEL) | XCB_CW_OVERRIDE_REDIRECT, values);
  // The window holds its own reference to the background.
  if (has_picture) xcb_free_pixmap(c, background);
  xcb_icccm_set_wm_name(c, w->window_, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(options.title.size()), options.title.data());
  const std::string wm_class = options.class_name + '\0' + options.class_name + '\0';
  xcb_icccm_set_wm_class(c, w->window_, static_cast<uint32_t>(wm_class.size()), wm_class.data());
  // Ask for the position as given, as a user-placed window does.
  xcb_size_hints_t hints{};
  xcb_icccm_size_hints_set_position(&hints, 1, options.frame_hint.left, options.frame_hint.top);
  xcb_icccm_set_wm_normal_hints(c, w->window_, &hints);
  xcb_map_window(c, w->window_);
  RoundTrip(c);
  return w;
}

PlainWindow::~PlainWindow() {
  Destroy();
  xcb_disconnect(connection_);
}

xcb_window_t PlainWindow::AddChild(xcb_window_t parent, const Rect& rect, uint32_t background) {
  xcb_connection_t* c = connection_;
  const xcb_window_t child = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, child, parent, static_cast<int16_t>(rect.left),
                    static_cast<int16_t>(rect.top), static_cast<uint16_t>(rect.Width()),
                    static_cast<uint16_t>(rect.Height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &background);
  xcb_map_window(c, child);
  RoundTrip(c);
  return child;
}

void PlainWindow::Destroy() {
  if (window_ == 0) return;
  xcb_destroy_window(connection_, window_);
  // A round trip, so the window is gone on the server when this returns.
  RoundTrip(connection_);
  window_ = 0;
}

void PlainWindow::Minimize() {
  xcb_connection_t* c = connection_;
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 15, "WM_CHANGE_STATE"), nullptr);
  if (atom == nullptr) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window_;
  message.type = atom->atom;
  message.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
  free(atom);
  xcb_send_event(c, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  RoundTrip(c);
}

void PlainWindow::Move(Point to) {
  const uint32_t position[] = {static_cast<uint32_t>(to.x), static_cast<uint32_t>(to.y)};
  xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
  RoundTrip(connection_);
}

void PlainWindow::Raise() {
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  RoundTrip(connection_);
}

}  // namespace velmora::x11::testing
