#include "ui/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

#include "game/game_screen.h"
#include "game/recognition_state.h"
#include "settings/settings.h"
#include "ui/about_dialog.h"
#include "ui/companion.h"
#include "ui/program_options_dialog.h"

namespace velmora {
namespace {

void AddItems(QMenu* menu, const std::vector<MenuItem>& items, const MenuCommandHandler& handler) {
  for (const MenuItem& item : items) {
    if (item.command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(item.text);
    action->setData(item.command);
    const int command = item.command;
    QObject::connect(action, &QAction::triggered, menu, [handler, command] {
      if (handler) handler(command);
    });
  }
}

void RunOptions(const MenuCommandHooks& hooks) {
  if (!RunProgramOptions(hooks.window)) return;
  LoadSettings();
  if (hooks.applyAlwaysOnTop) hooks.applyAlwaysOnTop(g_settings.AlwaysOnTop);
}

void RunBugReport(const MenuCommandHooks& hooks) {
  const std::string note = BugReportNote(hooks.screen);
  if (!note.empty() && hooks.setBugReportNote) hooks.setBugReportNote(note);
  BugReport(hooks.screen, hooks.window);
  if (hooks.setBugReportNote) hooks.setBugReportNote(" ");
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

QMenuBar* BuildMainMenu(QWidget* parent, const MenuCommandHandler& handler) {
  auto* bar = new QMenuBar(parent);
  for (const MenuPopup& popup : MainMenuLayout()) {
    AddItems(bar->addMenu(popup.title), popup.items, handler);
  }
  return bar;
}

QMenu* BuildTrayMenu(QWidget* parent, const MenuCommandHandler& handler) {
  auto* menu = new QMenu(parent);
  AddItems(menu, TrayMenuLayout(), handler);
  return menu;
}

std::string BugReportNote(const GameScreen* screen) {
  if (g_screenKind == kScreenNone) return std::string();
  const Point origin = screen != nullptr ? screen->GetOrigin() : Point{0, 0};
  char text[64];
  std::snprintf(text, sizeof text, "Screen: %d:%d,%d", g_screenKind, origin.x, origin.y);
  return text;
}

void RunMenuCommand(int command, const MenuCommandHooks& hooks) {
  switch (command) {
    case kCmdProgramOptions:
    case kCmdTrayOptions:
      RunOptions(hooks);
      break;
    case kCmdRequestAFeature:
      RequestAFeature();
      break;
    case kCmdAbout:
      RunAboutBox(hooks.window);
      break;
    case kCmdWebsite:
      Forum();
      break;
    case kCmdInstructions:
      HelpFile();
      break;
    case kCmdRuvo:
      OpenGamePage();
      break;
    case kCmdBugReport:
      RunBugReport(hooks);
      break;
    case kCmdRestore:
      if (hooks.restore) hooks.restore();
      break;
    case kCmdExit:
      if (hooks.exit) hooks.exit();
      break;
    default:
      break;
  }
}

}  // namespace velmora
