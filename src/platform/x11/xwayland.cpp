#include "platform/x11/xwayland.h"

#include <xcb/randr.h>

namespace velmora::x11 {

bool NamesMarkXWayland(const std::vector<std::string>& output_names) {
  for (const std::string& name : output_names) {
    if (name.rfind("XWAYLAND", 0) == 0) return true;
  }
  return false;
}

bool RunsOnXWayland(XcbConnection& x) {
  xcb_connection_t* c = x.get();
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
  if (randr == nullptr || !randr->present) return false;
  auto resources =
      x.Reply(xcb_randr_get_screen_resources_current(c, x.root()),
              xcb_randr_get_screen_resources_current_reply, "RRGetScreenResourcesCurrent");
  if (!resources) return false;
  const xcb_randr_output_t* outputs =
      xcb_randr_get_screen_resources_current_outputs(resources.get());
  const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
  std::vector<xcb_randr_get_output_info_cookie_t> cookies;
  for (int i = 0; i < count; ++i) {
    cookies.push_back(
        x.Sent(xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp)));
  }
  std::vector<std::string> names;
  for (const xcb_randr_get_output_info_cookie_t& cookie : cookies) {
    auto info = x.Reply(cookie, xcb_randr_get_output_info_reply, "RRGetOutputInfo");
    if (!info) continue;
    const auto* name = reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get()));
    names.emplace_back(name,
                       static_cast<size_t>(xcb_randr_get_output_info_name_length(info.get())));
  }
  return NamesMarkXWayland(names);
}

}  // namespace velmora::x11
