// The toolkit's menu bar and tray menu, built from the shared layouts of
// view/menu_commands.h, and the commands run with the toolkit's dialogs.
//
// Ownership: the built menus belong to the given parent widget.
// Thread-safety: user-interface thread only.
// Failure behaviour: an unknown command does nothing; a hook left empty is
// skipped.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "view/menu_commands.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace velmora {

class GameScreen;

// Called with the command id of the item chosen.
using MenuCommandHandler = std::function<void(int command)>;

// The menu bar, owned by `parent`; each item's QAction carries its command id
// as data().
QMenuBar* BuildMainMenu(QWidget* parent, const MenuCommandHandler& handler);
// The tray icon's menu, owned by `parent`.
QMenu* BuildTrayMenu(QWidget* parent, const MenuCommandHandler& handler);

// What the commands need of the main window.
struct MenuCommandHooks {
  // Owner of the dialogs the commands open (the main window).
  QWidget* window = nullptr;
  // The game screen reader, for the bug report; may be null.
  const GameScreen* screen = nullptr;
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

// Runs one command (see DispatchMenuCommand) with the toolkit's dialogs and
// the desktop's page opener.
void RunMenuCommand(int command, const MenuCommandHooks& hooks);

}  // namespace velmora
