// Where the companion commands of the Help, Options and Rooms menus lead:
// the manual, the website, the feature-request page and the game page. Each
// window opens what this names with its desktop's own opener.
//
// Thread-safety: reads the file system and build constants; any thread.
// Failure behaviour: a document that cannot be found gives an empty target,
// which the windows open as nothing.
#pragma once

#include <string>

namespace velmora {

// A web address, or the path of a local file to open with its usual
// application.
struct CompanionPage {
  bool local_file = false;
  std::string target;
  friend bool operator==(const CompanionPage&, const CompanionPage&) = default;
};

// The user manual (docs/manual.md, installed as <docdir>/manual.md; see
// util/data_dirs.h); empty when it cannot be found.
std::string ManualPath();

// "Help" > "Instructions": the manual.
CompanionPage InstructionsPage();
// "Help" > "Website".
CompanionPage WebsitePage();
// "Options" > "Request a feature".
CompanionPage FeatureRequestPage();
// "Rooms" > "Ruvo": the build setting when one was given, else the practice
// game that ships with the program (empty when it is missing).
CompanionPage GamePage();

}  // namespace velmora
