#include "ui/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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

}  // namespace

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

void RunMenuCommand(int command, const MenuCommandHooks& hooks) {
  MenuCommandActions actions;
  actions.screen = hooks.screen;
  actions.runOptions = [&hooks] { return RunProgramOptions(hooks.window); };
  actions.runAbout = [&hooks] { RunAboutBox(hooks.window); };
  actions.runBugReport = [&hooks] { BugReport(hooks.screen, hooks.window); };
  actions.openPage = [](const CompanionPage& page) { OpenCompanionPage(page); };
  actions.setBugReportNote = hooks.setBugReportNote;
  actions.applyAlwaysOnTop = hooks.applyAlwaysOnTop;
  actions.restore = hooks.restore;
  actions.exit = hooks.exit;
  DispatchMenuCommand(command, actions);
}

}  // namespace velmora
