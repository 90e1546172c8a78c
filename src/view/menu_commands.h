// The main window's menu bar ("Options", "Rooms", "Help"), the tray icon's
// menu, their command ids, and what each command does, free of any toolkit.
// Each window builds its menus from the layouts and hands the chosen
// command to DispatchMenuCommand with the actions it can perform.
//
// Thread-safety: user-interface thread only (reads the recognition state and
// reloads the settings).
// Failure behaviour: an unknown command does nothing; an action left empty is
// skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "view/companion_pages.h"

namespace velmora {

class GameScreen;

// Command ids of the menu items.
enum MenuCommand : int {
  kCmdProgramOptions = 32771,
  kCmdRequestAFeature = 32772,
  kCmdAbout = 32774,
  kCmdWebsite = 32775,
  kCmdBugReport = 32777,
  kCmdRuvo = 32778,
  kCmdInstructions = 32781,
  kCmdRestore = 32789,
  kCmdTrayOptions = 32791,
  kCmdExit = 57665,
};

// One menu item; command 0 is a separator.
struct MenuItem {
  const char* text;
  int command;
};

struct MenuPopup {
  const char* title;
  std::vector<MenuItem> items;
};

// The menu bar's pop-ups and the tray menu's items, in their order.
const std::vector<MenuPopup>& MainMenuLayout();
const std::vector<MenuItem>& TrayMenuLayout();

// What a window can do for the commands.
struct MenuCommandActions {
  // The game screen reader, for the bug-report note; may be null.
  const GameScreen* screen = nullptr;
  // Runs the options dialog modally; true when it ended with OK (the settings
  // file has then been written).
  std::function<bool()> runOptions;
  // Run the about box and the "Send Bug Report" dialog modally.
  std::function<void()> runAbout;
  std::function<void()> runBugReport;
  // Opens a companion page with the desktop's opener.
  std::function<void(const CompanionPage& page)> openPage;
  // Status text 3, repainted at once: the "Screen: kind:x,y" note while the
  // bug report is open, one blank afterwards.
  std::function<void(const std::string& text)> setBugReportNote;
  // After the options dialog's OK and the reload of the settings: put the
  // window into the topmost band (true) or out of it (false), without moving,
  // resizing or activating it.
  std::function<void(bool always_on_top)> applyAlwaysOnTop;
  // "Restore" and "Exit" of the tray menu.
  std::function<void()> restore;
  std::function<void()> exit;
};

// Runs one command:
// - 32771 / 32791: the options dialog; after OK, LoadSettings and then
//   applyAlwaysOnTop(g_settings.AlwaysOnTop); after Cancel nothing;
// - 32772, 32775, 32781, 32778: the feature-request page, the website, the
//   manual, the game page;
// - 32774: the about box;
// - 32777: the bug report, with the note in status text 3 while it is open
//   when a screen kind is known (BugReportNote);
// - 32789, 57665: restore, exit.
void DispatchMenuCommand(int command, const MenuCommandActions& actions);

// "Screen: %d:%d,%d" with g_screenKind and the game-area origin; empty while
// g_screenKind is 0.
std::string BugReportNote(const GameScreen* screen);

}  // namespace velmora
