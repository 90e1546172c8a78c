// One connection to an X server with the atoms and extensions the desktop
// needs, and the one place where X requests are checked.
//
// Ownership: XcbConnection owns the xcb connection and closes it when
// destroyed; replies handed out by Reply() belong to the caller (XcbReply).
// Thread-safety: not thread-safe; every call is made on one thread.
// Counting: every request is either waited for here (Reply, Check) or, when
// its reply is collected later, handed through Sent() first; the counts of
// requests and round trips come from their sequence numbers.
// Failure behaviour: an X error never ends the program. Check() and Reply()
// turn every error into a false or null result and remember which request
// failed; a lost server connection makes every later request fail the same
// way and is reported by Lost().
#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace velmora::x11 {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// An xcb reply, freed with free() as xcb requires.
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// What the server offers, probed once when the connection is opened.
struct XcbCapabilities {
  bool shared_memory = false;  // MIT-SHM
  bool test_input = false;     // XTEST
};

class XcbConnection {
 public:
  // Connects to `display_name` (the DISPLAY form, e.g. ":0"). On failure
  // returns nullptr and says why in `error`.
  static std::unique_ptr<XcbConnection> Open(const std::string& display_name, std::string* error);

  ~XcbConnection();
  XcbConnection(const XcbConnection&) = delete;
  XcbConnection& operator=(const XcbConnection&) = delete;

  xcb_connection_t* get() const { return connection_; }
  xcb_screen_t* screen() const { return screen_; }
  xcb_window_t root() const { return screen_->root; }
  const xcb_ewmh_connection_t& ewmh() const { return ewmh_; }
  xcb_atom_t wm_state_atom() const { return wm_state_; }
  const XcbCapabilities& capabilities() const { return capabilities_; }

  // True once the server has gone away (or the stream broke); nothing can be
  // asked of it any more.
  bool Lost() const;

  // Notes a request whose reply (or outcome) is collected later, so that
  // the wait for the first of a batch is counted as the one round trip it
  // is. Returns the cookie.
  template <typename Cookie>
  Cookie Sent(Cookie cookie) {
    NoteSent(cookie.sequence);
    return cookie;
  }

  // Waits for the outcome of a request sent with its _checked form. `call`
  // names the request for LastError().
  bool Check(xcb_void_cookie_t cookie, const char* call);

  // Waits for the reply of a request; null when the request failed.
  template <typename T, typename Cookie>
  XcbReply<T> Reply(Cookie cookie, T* (*reply_fn)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                    const char* call) {
    NoteWait(cookie.sequence);
    xcb_generic_error_t* error = nullptr;
    XcbReply<T> reply(reply_fn(connection_, cookie, &error));
    if (!Accept(error, call)) return nullptr;
    if (!reply) NoteFailure(call, Lost() ? "connection lost" : "no reply");
    return reply;
  }

  // Sends buffered requests to the server.
  void Flush();

  // The last failed request, e.g. "GetGeometry: BadWindow (resource 0x1234)";
  // empty when none has failed. Kept for diagnostics only.
  const std::string& LastError() const { return last_error_; }
  uint64_t FailureCount() const { return failures_; }

  // Requests sent so far, and round trips: waits for a reply (or an outcome)
  // of a request sent after the previous such wait began. Requests sent
  // together and then collected one by one cost one round trip.
  uint64_t RequestCount() const { return last_sent_; }
  uint64_t RoundTripCount() const { return round_trips_; }

 private:
  XcbConnection() = default;
  bool Init(const std::string& display_name, std::string* error);
  void ProbeExtensions();
  // Records `error` (freeing it) and answers whether the request succeeded.
  bool Accept(xcb_generic_error_t* error, const char* call);
  void NoteFailure(const char* call, const std::string& what);
  // `sequence` is the 32-bit sequence number of a request's cookie.
  void NoteSent(unsigned int sequence);
  void NoteWait(unsigned int sequence);

  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  xcb_ewmh_connection_t ewmh_{};
  bool ewmh_ready_ = false;
  xcb_atom_t wm_state_ = XCB_ATOM_NONE;
  XcbCapabilities capabilities_;
  std::string last_error_;
  uint64_t failures_ = 0;
  // Sequence numbers widened to 64 bits: the last request sent, and the last
  // one whose reply a round trip already waited for.
  uint64_t last_sent_ = 0;
  uint64_t answered_through_ = 0;
  uint64_t round_trips_ = 0;
};

}  // namespace velmora::x11
