#include "view/menu_commands.h"

#include <cstdio>

#include "game/game_screen.h"
#include "game/recognition_state.h"
#include "settings/settings.h"

namespace velmora {
namespace {

void RunOptions(const MenuCommandActions& actions) {
  if (!actions.runOptions || !actions.runOptions()) return;
  LoadSettings();
  if (actions.applyAlwaysOnTop) actions.applyAlwaysOnTop(g_settings.AlwaysOnTop);
}

void RunBugReport(const MenuCommandActions& actions) {
  const std::string note = BugReportNote(actions.screen);
  if (!note.empty() && actions.setBugReportNote) actions.setBugReportNote(note);
  if (actions.runBugReport) actions.runBugReport();
  if (actions.setBugReportNote) actions.setBugReportNote(" ");
}

void Run(const std::function<void()>& action) {
  if (action) action();
}

void Open(const MenuCommandActions& actions, const CompanionPage& page) {
  if (actions.openPage) actions.openPage(page);
}

}  // namespace

const std::vector<MenuPopup>& MainMenuLayout() {
  static const std::vector<MenuPopup> layout = {
      {"Options",
       {{"Program options", kCmdProgramOptions},
        {"", 0},
        {"Request a feature", kCmdRequestAFeature}}},
      {"Rooms", {{"Ruvo", kCmdRuvo}}},
      {"Help",
       {{"About Velmora", kCmdAbout},
        {"", 0},
        {"Website", kCmdWebsite},
        {"Instructions", kCmdInstructions},
        {"", 0},
        {"&Submit a bug report", kCmdBugReport}}},
  };
  return layout;
}

const std::vector<MenuItem>& TrayMenuLayout() {
  static const std::vector<MenuItem> layout = {
      {"Restore", kCmdRestore}, {"", 0}, {"Options", kCmdTrayOptions}, {"", 0}, {"Exit", kCmdExit}};
  return layout;
}

std::string BugReportNote(const GameScreen* screen) {
  if (g_screenKind == kScreenNone) return std::string();
  const Point origin = screen != nullptr ? screen->GetOrigin() : Point{0, 0};
  char text[64];
  std::snprintf(text, sizeof text, "Screen: %d:%d,%d", g_screenKind, origin.x, origin.y);
  return text;
}

void DispatchMenuCommand(int command, const MenuCommandActions& actions) {
  switch (command) {
    case kCmdProgramOptions:
    case kCmdTrayOptions:
      RunOptions(actions);
      break;
    case kCmdRequestAFeature:
      Open(actions, FeatureRequestPage());
      break;
    case kCmdAbout:
      Run(actions.runAbout);
      break;
    case kCmdWebsite:
      Open(actions, WebsitePage());
      break;
    case kCmdInstructions:
      Open(actions, InstructionsPage());
      break;
    case kCmdRuvo:
      Open(actions, GamePage());
      break;
    case kCmdBugReport:
      RunBugReport(actions);
      break;
    case kCmdRestore:
      Run(actions.restore);
      break;
    case kCmdExit:
      Run(actions.exit);
      break;
    default:
      break;
  }
}

}  // namespace velmora
