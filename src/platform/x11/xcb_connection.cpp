#include "platform/x11/xcb_connection.h"

#include <xcb/shm.h>
#include <xcb/xtest.h>

#include <cstdio>

namespace velmora::x11 {
namespace {

const char* CoreErrorName(uint8_t code) {
  static constexpr const char* kNames[] = {
      "Success",   "BadRequest", "BadValue",    "BadWindow",   "BadPixmap", "BadAtom",
      "BadCursor", "BadFont",    "BadMatch",    "BadDrawable", "BadAccess", "BadAlloc",
      "BadColor",  "BadGC",      "BadIDChoice", "BadName",     "BadLength", "BadImplementation"};
  return code < std::size(kNames) ? kNames[code] : nullptr;
}

std::string DescribeError(const xcb_generic_error_t& error) {
  char text[96];
  const char* name = CoreErrorName(error.error_code);
  if (name != nullptr) {
    std::snprintf(text, sizeof text, "%s (resource 0x%x)", name, error.resource_id);
  } else {
    std::snprintf(text, sizeof text, "error %u (resource 0x%x)", error.error_code,
                  error.resource_id);
  }
  return text;
}

std::string DescribeConnectionError(int code) {
  switch (code) {
    case XCB_CONN_ERROR:
      return "the connection failed (no X server answers at that display)";
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
      return "an extension is not supported";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      return "out of memory";
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
      return "request too long";
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "the display name could not be parsed";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "the display has no such screen";
    default:
      return "connection error " + std::to_string(code);
  }
}

}  // namespace

std::unique_ptr<XcbConnection> XcbConnection::Open(const std::string& display_name,
                                                   std::string* error) {
  std::unique_ptr<XcbConnection> connection(new XcbConnection());
  std::string why;
  if (!connection->Init(display_name, &why)) {
    if (error != nullptr) *error = why;
    return nullptr;
  }
  return connection;
}

XcbConnection::~XcbConnection() {
  if (ewmh_ready_) xcb_ewmh_connection_wipe(&ewmh_);
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool XcbConnection::Init(const std::string& display_name, std::string* error) {
  int screen_number = 0;
  connection_ = xcb_connect(display_name.c_str(), &screen_number);
  if (int code = xcb_connection_has_error(connection_); code != 0) {
    *error = DescribeConnectionError(code);
    return false;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screen_number && it.rem > 0; ++i) xcb_screen_next(&it);
  if (it.rem == 0) {
    *error = DescribeConnectionError(XCB_CONN_CLOSED_INVALID_SCREEN);
    return false;
  }
  screen_ = it.data;

  xcb_intern_atom_cookie_t* ewmh_cookies = xcb_ewmh_init_atoms(connection_, &ewmh_);
  xcb_intern_atom_cookie_t wm_state_cookie =
      xcb_intern_atom(connection_, 0, sizeof("WM_STATE") - 1, "WM_STATE");
  xcb_generic_error_t* ewmh_error = nullptr;
  ewmh_ready_ = xcb_ewmh_init_atoms_replies(&ewmh_, ewmh_cookies, &ewmh_error) != 0;
  Accept(ewmh_error, "InternAtom(EWMH)");
  if (auto atom = Reply(wm_state_cookie, xcb_intern_atom_reply, "InternAtom(WM_STATE)")) {
    wm_state_ = atom->atom;
  }
  if (!ewmh_ready_ || Lost()) {
    *error = "the X server did not answer the atom requests";
    return false;
  }
  ProbeExtensions();
  return true;
}

void XcbConnection::ProbeExtensions() {
  // Both are asked for together so that one round trip answers them.
  xcb_shm_query_version_cookie_t shm_cookie = {0};
  xcb_test_get_version_cookie_t test_cookie = {0};
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection_, &xcb_shm_id);
  const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
  if (shm != nullptr && shm->present) shm_cookie = Sent(xcb_shm_query_version(connection_));
  if (test != nullptr && test->present) test_cookie = Sent(xcb_test_get_version(connection_, 2, 2));
  if (shm_cookie.sequence != 0) {
    capabilities_.shared_memory =
        Reply(shm_cookie, xcb_shm_query_version_reply, "ShmQueryVersion") != nullptr;
  }
  if (test_cookie.sequence != 0) {
    capabilities_.test_input =
        Reply(test_cookie, xcb_test_get_version_reply, "XTestGetVersion") != nullptr;
  }
}

bool XcbConnection::Lost() const {
  return xcb_connection_has_error(connection_) != 0;
}

bool XcbConnection::Check(xcb_void_cookie_t cookie, const char* call) {
  NoteWait(cookie.sequence);
  xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
  if (!Accept(error, call)) return false;
  // On a broken connection xcb_request_check reports no error, so the
  // connection itself is asked as well.
  if (Lost()) {
    NoteFailure(call, "connection lost");
    return false;
  }
  return true;
}

void XcbConnection::Flush() {
  xcb_flush(connection_);
}

bool XcbConnection::Accept(xcb_generic_error_t* error, const char* call) {
  if (error == nullptr) return true;
  NoteFailure(call, DescribeError(*error));
  std::free(error);
  return false;
}

void XcbConnection::NoteSent(unsigned int sequence) {
  // Cookies carry the low 32 bits; a later request is at most a few
  // thousand numbers ahead of the last one noted.
  const uint32_t ahead = static_cast<uint32_t>(sequence) - static_cast<uint32_t>(last_sent_);
  if (ahead < 0x80000000u) last_sent_ += ahead;
}

void XcbConnection::NoteWait(unsigned int sequence) {
  NoteSent(sequence);
  const uint32_t behind = static_cast<uint32_t>(last_sent_) - static_cast<uint32_t>(sequence);
  const uint64_t waited = last_sent_ - behind;
  if (waited <= answered_through_) return;
  // The wait sends everything buffered; the server answers in order, so the
  // replies of every request sent so far come back with this one.
  ++round_trips_;
  answered_through_ = last_sent_;
}

void XcbConnection::NoteFailure(const char* call, const std::string& what) {
  ++failures_;
  last_error_ = std::string(call) + ": " + what;
}

}  // namespace velmora::x11
