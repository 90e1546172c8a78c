// The "About Velmora" box's texts and links, free of any toolkit. The texts
// and addresses are build settings (view/build_settings.h); a link shows one
// text and opens its own address.
//
// Thread-safety: constants; safe from any thread.
#pragma once

#include "view/build_settings.h"

namespace velmora {

inline constexpr const char* kAboutCaption = "About Velmora";
inline constexpr const char* kAboutProgramLine = build::kProgramTitle;
inline constexpr const char* kAboutOwnershipNotice = build::kOwnershipNotice;
inline constexpr const char* kAboutLegalWarning = build::kLegalWarning;
inline constexpr const char* kAboutTrademarkNotice = build::kTrademarkNotice;

// The captions above the two links.
inline constexpr const char* kAboutContactCaption = "Contact";
inline constexpr const char* kAboutWebsiteCaption = "Website";

struct AboutLink {
  const char* shown;  // drawn in blue
  const char* opens;  // the address a click opens
};
// The website, shown as its own address.
inline constexpr AboutLink kAboutWebsiteLink{build::kWebsiteUrl, build::kWebsiteUrl};
// The support e-mail address, opening the contact-support page.
inline constexpr AboutLink kAboutContactLink{build::kSupportEmail, build::kSupportUrl};

}  // namespace velmora
