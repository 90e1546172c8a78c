// The menu bar, the tray menu and what each command does.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "dialogs/dialog_test_support.h"
#include "game/game_screen.h"
#include "game/recognition_state.h"
#include "platform/sim/sim_desktop.h"
#include "settings/settings.h"
#include "ui/about_dialog.h"
#include "ui/bug_report_dialog.h"
#include "ui/companion.h"
#include "ui/main_menu.h"
#include "ui/program_options_dialog.h"
#include "view/build_settings.h"

namespace velmora::testing {
namespace {

// "text=command" for items, "-" for separators.
QStringList Describe(const QMenu* menu) {
  QStringList items;
  for (const QAction* a : menu->actions()) {
    items << (a->isSeparator() ? QString("-")
                               : a->text() + "=" + QString::number(a->data().toInt()));
  }
  return items;
}

}  // namespace

class MenuCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    sandbox_ = std::make_unique<SettingsSandbox>();
    ResetRecognitionState();
  }
  void cleanup() {
    ResetRecognitionState();
    sandbox_.reset();
  }

  void menuBarHasItsPopupsItemsAndCommandsInOrder() {
    QWidget window;
    std::vector<int> chosen;
    QMenuBar* bar = BuildMainMenu(&window, [&chosen](int command) { chosen.push_back(command); });
    QStringList titles;
    std::vector<QMenu*> menus;
    for (QAction* a : bar->actions()) {
      titles << a->text();
      menus.push_back(a->menu());
    }
    QCOMPARE(titles, (QStringList{"Options", "Rooms", "Help"}));
    QCOMPARE(Describe(menus[0]),
             (QStringList{"Program options=32771", "-", "Request a feature=32772"}));
    QCOMPARE(Describe(menus[1]), (QStringList{"Ruvo=32778"}));
    QCOMPARE(Describe(menus[2]),
             (QStringList{"About Velmora=32774", "-", "Website=32775", "Instructions=32781", "-",
                          "&Submit a bug report=32777"}));
    menus[2]->actions().last()->trigger();
    menus[1]->actions().first()->trigger();
    QCOMPARE(chosen, (std::vector<int>{32777, 32778}));
  }

  void trayMenuHasRestoreOptionsExit() {
    QWidget window;
    std::vector<int> chosen;
    QMenu* menu = BuildTrayMenu(&window, [&chosen](int command) { chosen.push_back(command); });
    QCOMPARE(Describe(menu),
             (QStringList{"Restore=32789", "-", "Options=32791", "-", "Exit=57665"}));
    for (QAction* a : menu->actions()) a->trigger();
    QCOMPARE(chosen, (std::vector<int>{32789, 32791, 57665}));
  }

  void pageCommandsOpenTheirAddresses_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("Website") << int(kCmdWebsite) << QUrl(build::kWebsiteUrl);
    QTest::newRow("Request a feature")
        << int(kCmdRequestAFeature) << QUrl(build::kFeatureRequestUrl);
    QTest::newRow("Instructions") << int(kCmdInstructions)
                                  << QUrl::fromLocalFile(QString::fromStdString(ManualPath()));
    QTest::newRow("Ruvo") << int(kCmdRuvo) << QUrl(QString::fromStdString(GamePageAddress()));
  }
  void pageCommandsOpenTheirAddresses() {
    QFETCH(int, command);
    QFETCH(QUrl, expected);
    OpenedPages opened;
    RunMenuCommand(command, MenuCommandHooks{});
    QCOMPARE(opened.urls().size(), size_t{1});
    QCOMPARE(opened.urls()[0], expected);
  }

  // A program installed in a folder with a space in its name still opens its
  // practice game and manual.
  void companionPagesOpenLocalFilesAndAddresses_data() {
    QTest::addColumn<bool>("localFile");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("file with a space") << true << "/opt/my games/practice/index.html"
                                       << QUrl::fromLocalFile("/opt/my games/practice/index.html");
    QTest::newRow("file with non-ASCII letters")
        << true << QString::fromUtf8("/opt/sp\xC3\xA9l/manual.md")
        << QUrl::fromLocalFile(QString::fromUtf8("/opt/sp\xC3\xA9l/manual.md"));
    QTest::newRow("address") << false << "https://example.org/a?b=1"
                             << QUrl("https://example.org/a?b=1");
  }
  void companionPagesOpenLocalFilesAndAddresses() {
    QFETCH(bool, localFile);
    QFETCH(QString, target);
    QFETCH(QUrl, expected);
    OpenedPages opened;
    QVERIFY(OpenCompanionPage(CompanionPage{localFile, target.toStdString()}));
    QCOMPARE(opened.urls().size(), size_t{1});
    QCOMPARE(opened.urls()[0], expected);
  }

  void theManualAndThePracticeGameAreFound() {
    QVERIFY(QFileInfo(QString::fromStdString(ManualPath())).fileName() == "manual.md");
    if (std::string(build::kGamePageUrl).empty()) {
      const QUrl page(QString::fromStdString(GamePageAddress()));
      QVERIFY(page.isLocalFile());
      QVERIFY(page.toLocalFile().endsWith("/practice/index.html"));
      QVERIFY(QFileInfo(page.toLocalFile()).isFile());
    }
  }

  void bugReportNoteNamesKindAndOrigin_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("note");
    QTest::newRow("nothing recognised yet") << 0 << 0 << 0 << "";
    QTest::newRow("play board") << 5 << 120 << 45 << "Screen: 5:120,45";
    QTest::newRow("lost level") << 1 << 7 << 300 << "Screen: 1:7,300";
  }
  void bugReportNoteNamesKindAndOrigin() {
    QFETCH(int, kind);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, note);
    SimDesktop desktop;
    GameScreen screen(desktop);
    screen.originX = x;
    screen.originY = y;
    g_screenKind = kind;
    QCOMPARE(QString::fromStdString(BugReportNote(&screen)), note);
  }

  void bugReportShowsTheNoteWhileOpenAndABlankAfter_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("screen kind 0") << 0 << QStringList{" "};
    QTest::newRow("screen kind 5") << 5 << QStringList{"Screen: 5:120,45", " "};
  }
  void bugReportShowsTheNoteWhileOpenAndABlankAfter() {
    QFETCH(int, kind);
    QFETCH(QStringList, notes);
    SimDesktop desktop;
    GameScreen screen(desktop);
    screen.originX = 120;
    screen.originY = 45;
    g_screenKind = kind;
    QWidget window;
    QStringList shown;
    MenuCommandHooks hooks;
    hooks.window = &window;
    hooks.screen = &screen;
    hooks.setBugReportNote = [&shown](const std::string& text) {
      shown << QString::fromStdString(text);
    };
    bool open_while_shown = false;
    QString title;
    QStringList shown_while_open;
    WhenModalShown([&](QWidget* dialog) {
      open_while_shown = IsBugReportDialogOpen();
      title = dialog->windowTitle();
      shown_while_open = shown;
      dialog->close();
    });
    QVERIFY(!IsBugReportDialogOpen());
    RunMenuCommand(kCmdBugReport, hooks);
    QVERIFY(open_while_shown);
    QCOMPARE(title, QString("Send Bug Report"));
    QCOMPARE(shown_while_open, notes.mid(0, notes.size() - 1));
    QCOMPARE(shown, notes);
    QVERIFY(!IsBugReportDialogOpen());
  }

  void optionsOkReloadsAndAppliesAlwaysOnTop_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("menu") << int(kCmdProgramOptions);
    QTest::newRow("tray") << int(kCmdTrayOptions);
  }
  void optionsOkReloadsAndAppliesAlwaysOnTop() {
    QFETCH(int, command);
    QWidget window;
    std::vector<bool> applied;
    MenuCommandHooks hooks;
    hooks.window = &window;
    hooks.applyAlwaysOnTop = [&applied](bool on) { applied.push_back(on); };
    WhenModalShown([](QWidget* dialog) {
      auto* options = qobject_cast<CProgramOptions*>(dialog);
      QVERIFY(options != nullptr);
      options->alwaysOnTopBox()->click();  // on by default: now off
      options->minimizeToTrayBox()->click();
      options->okButton()->click();
    });
    RunMenuCommand(command, hooks);
    QCOMPARE(applied, std::vector<bool>{false});
    QVERIFY(!g_settings.AlwaysOnTop);
    QVERIFY(g_settings.MinimizeToTray);
  }

  void optionsCancelChangesNothing() {
    QWidget window;
    bool applied = false;
    MenuCommandHooks hooks;
    hooks.window = &window;
    hooks.applyAlwaysOnTop = [&applied](bool) { applied = true; };
    WhenModalShown([](QWidget* dialog) {
      auto* options = qobject_cast<CProgramOptions*>(dialog);
      QVERIFY(options != nullptr);
      options->alwaysOnTopBox()->click();
      options->cancelButton()->click();
    });
    RunMenuCommand(kCmdProgramOptions, hooks);
    QVERIFY(!applied);
    QVERIFY(g_settings.AlwaysOnTop);
    QVERIFY(!FileExists(sandbox_->SettingsFile()));
  }

  void aboutCommandRunsTheAboutBox() {
    QWidget window;
    MenuCommandHooks hooks;
    hooks.window = &window;
    QString title;
    WhenModalShown([&title](QWidget* dialog) {
      title = dialog->windowTitle();
      dialog->close();
    });
    RunMenuCommand(kCmdAbout, hooks);
    QCOMPARE(title, QString("About Velmora"));
  }

  void restoreAndExitGoToTheWindow() {
    QStringList calls;
    MenuCommandHooks hooks;
    hooks.restore = [&calls] { calls << "restore"; };
    hooks.exit = [&calls] { calls << "exit"; };
    RunMenuCommand(kCmdRestore, hooks);
    RunMenuCommand(kCmdExit, hooks);
    RunMenuCommand(12345, hooks);
    QCOMPARE(calls, (QStringList{"restore", "exit"}));
  }

 private:
  std::unique_ptr<SettingsSandbox> sandbox_;
};

namespace {
const RegisterDialogSuite kRegister("MenuCommandsTest",
                                    [] { return std::make_unique<MenuCommandsTest>(); });
}  // namespace

}  // namespace velmora::testing

#include "menu_commands_test.moc"
