// The options dialog: its controls, its rules, Default, OK and Cancel.
#include <QAudioDevice>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <memory>
#include <optional>

#include "dialogs/dialog_test_support.h"
#include "engine/engine_state.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "settings/sound_path.h"
#include "ui/program_options_dialog.h"
#include "util/program_folder.h"

namespace velmora::testing {
namespace {

QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

template <typename T>
QStringList TextsInOrder(const QWidget& parent) {
  QStringList texts;
  for (const T* w : parent.findChildren<T*>(Qt::FindDirectChildrenOnly)) {
    if constexpr (std::is_same_v<T, QGroupBox>) {
      texts << w->title();
    } else {
      texts << w->text();
    }
  }
  return texts;
}

// The file as lines, without the line ends.
QStringList FileLines(const std::string& path) {
  QString text = QString::fromStdString(ReadFileBytes(path));
  text.replace("\r\n", "\n");
  QStringList lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

class ProgramOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { sandbox_ = std::make_unique<SettingsSandbox>(); }
  void cleanup() { sandbox_.reset(); }

  void controlsCarryTheirTextsAndItemsInOrder() {
    CProgramOptions dialog;
    QCOMPARE(dialog.windowTitle(), QString("Program options"));
    QCOMPARE(TextsInOrder<QGroupBox>(dialog),
             (QStringList{"General", "Auto play", "Sound", "Play Speed        5  ",
                          "Game play options"}));
    QCOMPARE(TextsInOrder<QCheckBox>(dialog),
             (QStringList{"Always on top", "Always hint", "Minimize to tray", "Always play again",
                          "Play sound on startup"}));
    QCOMPARE(TextsInOrder<QLabel>(dialog),
             (QStringList{"Play Time", "fast", "slow", "Replay levels"}));
    QCOMPARE(TextsInOrder<QPushButton>(dialog), (QStringList{"", "", "OK", "Default", "Cancel"}));
    QCOMPARE(Items(dialog.playTimeList()), (QStringList{"1 hour", "2 hour", "4 hour", "8 hour",
                                                        "16 hour", "24 hour", "Never Stop"}));
    QVERIFY(!dialog.playTimeList()->isEditable());
    QCOMPARE(Items(dialog.replayList()),
             (QStringList{"Replay after losses", "Replay until 3 stars", "Replay always"}));
    QVERIFY(dialog.replayList()->isEditable());
    QCOMPARE(dialog.speedSlider()->minimum(), 5);
    QCOMPARE(dialog.speedSlider()->maximum(), 10);
    QCOMPARE(dialog.speedSlider()->tickInterval(), 1);
    QCOMPARE(dialog.speedSlider()->tickPosition(), QSlider::TicksBothSides);
    QVERIFY(!dialog.playButton()->icon().isNull());
    QVERIFY(!dialog.browseButton()->icon().isNull());
    QVERIFY(dialog.okButton()->isDefault());
  }

  void showsTheSettingsInUse() {
    g_settings.PlaySpeed = 8;
    g_settings.AlwaysHint = false;
    g_settings.MinimizeToTray = true;
    g_settings.AlwaysOnTop = false;
    g_settings.PlayTime = 2;
    g_settings.PlaySoundOnStart = true;
    g_settings.SoundFile = "sounds/ding.wav";
    g_settings.ReplayLevels = 1;
    CProgramOptions dialog;
    QCOMPARE(dialog.speedSlider()->value(), 8);
    QCOMPARE(dialog.speedGroup()->title(), QString("Play Speed        8  "));
    QVERIFY(!dialog.alwaysHintBox()->isChecked());
    QVERIFY(dialog.minimizeToTrayBox()->isChecked());
    QVERIFY(!dialog.alwaysOnTopBox()->isChecked());
    QCOMPARE(dialog.playTimeList()->currentIndex(), 2);
    QVERIFY(dialog.soundOnStartBox()->isChecked());
    QCOMPARE(dialog.soundFileEdit()->text(), QString("sounds/ding.wav"));
    QCOMPARE(dialog.replayList()->currentIndex(), 1);
    QCOMPARE(dialog.ReplayIndex(), 1);
  }

  void storedValuesOutOfRangeShowNoSelection() {
    g_settings.PlayTime = 9;
    g_settings.ReplayLevels = 3;
    CProgramOptions dialog;
    QCOMPARE(dialog.playTimeList()->currentIndex(), -1);
    QCOMPARE(dialog.ReplayIndex(), -1);
  }

  void untickingPlayAgainSelectsNeverStopAndTickingKeepsIt() {
    g_settings.PlayTime = 2;
    CProgramOptions dialog;
    QVERIFY(dialog.alwaysPlayAgainBox()->isChecked());
    QVERIFY(dialog.playTimeList()->isEnabled());

    dialog.alwaysPlayAgainBox()->click();
    QVERIFY(!dialog.alwaysPlayAgainBox()->isChecked());
    QVERIFY(!dialog.playTimeList()->isEnabled());
    QCOMPARE(dialog.playTimeList()->currentText(), QString("Never Stop"));

    dialog.alwaysPlayAgainBox()->click();
    QVERIFY(dialog.playTimeList()->isEnabled());
    QCOMPARE(dialog.playTimeList()->currentText(), QString("Never Stop"));
  }

  void reachedLimitShowsTheListDisabledAndOkWritesBothAsShown() {
    // The play cycle clears AlwaysPlayAgain in memory when the limit fires.
    g_settings.AlwaysPlayAgain = false;
    g_settings.PlayTime = 3;
    CProgramOptions dialog;
    QVERIFY(!dialog.alwaysPlayAgainBox()->isChecked());
    QVERIFY(!dialog.playTimeList()->isEnabled());
    QCOMPARE(dialog.playTimeList()->currentIndex(), 3);
    dialog.okButton()->click();
    const QStringList lines = FileLines(sandbox_->SettingsFile());
    QVERIFY(lines.contains("AlwaysPlayAgain:=0"));
    QVERIFY(lines.contains("PlayTime:=3"));
  }

  void choosingAPlayTimeTicksPlayAgain() {
    g_settings.AlwaysPlayAgain = true;
    CProgramOptions dialog;
    dialog.playTimeList()->setCurrentIndex(1);
    emit dialog.playTimeList()->activated(1);
    QVERIFY(dialog.alwaysPlayAgainBox()->isChecked());
    QVERIFY(dialog.playTimeList()->isEnabled());
  }

  void untickingSoundDisablesFieldAndButtonsAndKeepsTheText() {
    g_settings.PlaySoundOnStart = true;
    g_settings.SoundFile = "ding.wav";
    CProgramOptions dialog;
    QVERIFY(dialog.soundFileEdit()->isEnabled());
    dialog.soundOnStartBox()->click();
    QVERIFY(!dialog.soundFileEdit()->isEnabled());
    QVERIFY(!dialog.playButton()->isEnabled());
    QVERIFY(!dialog.browseButton()->isEnabled());
    QCOMPARE(dialog.soundFileEdit()->text(), QString("ding.wav"));
    dialog.okButton()->click();
    const QStringList lines = FileLines(sandbox_->SettingsFile());
    QVERIFY(lines.contains("PlaySoundOnStart2:=0"));
    QVERIFY(lines.contains("SoundFile:=ding.wav"));

    g_settings.PlaySoundOnStart = false;
    CProgramOptions off;
    QVERIFY(!off.soundFileEdit()->isEnabled());
    off.soundOnStartBox()->click();
    QVERIFY(off.soundFileEdit()->isEnabled());
    QVERIFY(off.playButton()->isEnabled());
    QVERIFY(off.browseButton()->isEnabled());
  }

  void sliderShowsItsPositionInTheLabel_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("label");
    QTest::newRow("left end") << int(Qt::Key_Home) << "Play Speed        5  ";
    QTest::newRow("right end") << int(Qt::Key_End) << "Play Speed        10  ";
  }
  void sliderShowsItsPositionInTheLabel() {
    QFETCH(int, key);
    QFETCH(QString, label);
    g_settings.PlaySpeed = 7;
    CProgramOptions dialog;
    QTest::keyClick(dialog.speedSlider(), static_cast<Qt::Key>(key));
    QCOMPARE(dialog.speedGroup()->title(), label);
  }

  void defaultFillsTheDefaults() {
    g_settings = Settings{8, false, true, false, false, 2, true, "x.wav", 2};
    CProgramOptions dialog;
    dialog.defaultButton()->click();
    QCOMPARE(dialog.speedSlider()->value(), 5);
    QCOMPARE(dialog.speedGroup()->title(), QString("Play Speed        5  "));
    QVERIFY(dialog.alwaysHintBox()->isChecked());
    QVERIFY(!dialog.minimizeToTrayBox()->isChecked());
    QVERIFY(dialog.alwaysOnTopBox()->isChecked());
    QVERIFY(dialog.alwaysPlayAgainBox()->isChecked());
    QVERIFY(dialog.playTimeList()->isEnabled());
    QCOMPARE(dialog.playTimeList()->currentIndex(), 6);
    QVERIFY(!dialog.soundOnStartBox()->isChecked());
    QVERIFY(!dialog.soundFileEdit()->isEnabled());
    QCOMPARE(dialog.soundFileEdit()->text(), QString("Tarnwick.wav"));
    QCOMPARE(dialog.ReplayIndex(), 0);
    QCOMPARE(dialog.replayList()->currentText(), QString("Replay after losses"));
  }

  void defaultReplacesTypedReplayText() {
    CProgramOptions dialog;
    QTest::keyClicks(dialog.replayList()->lineEdit(), "xyz");
    dialog.defaultButton()->click();
    QCOMPARE(dialog.ReplayIndex(), 0);
    QCOMPARE(dialog.replayList()->currentText(), QString("Replay after losses"));
  }

  void defaultThenCancelWritesNothing_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("no settings file") << false;
    QTest::newRow("existing settings file") << true;
  }
  void defaultThenCancelWritesNothing() {
    QFETCH(bool, fileExists);
    const std::string before = "; mine\r\n[SOUND]\r\nSoundFile:=x.wav\r\nOther=1\r\n";
    if (fileExists) WriteFileBytes(sandbox_->SettingsFile(), before);
    g_settings = Settings{8, false, true, false, false, 2, true, "x.wav", 2};
    const Settings in_use = g_settings;
    CProgramOptions dialog;
    dialog.defaultButton()->click();
    dialog.cancelButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    if (fileExists) {
      QCOMPARE(ReadFileBytes(sandbox_->SettingsFile()), before);
    } else {
      QVERIFY(!FileExists(sandbox_->SettingsFile()));
    }
    QVERIFY(g_settings == in_use);
    QVERIFY(!g_settingsChanged);
  }

  void defaultThenOkWritesTheDefaultFileAndRaisesSettingsChanged() {
    g_settings = Settings{8, false, true, false, false, 2, true, "x.wav", 2};
    CProgramOptions dialog;
    dialog.defaultButton()->click();
    dialog.okButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(g_settingsChanged);
    QCOMPARE(FileLines(sandbox_->SettingsFile()),
             (QStringList{"[SPEED]", "PlaySpeed:=5", "[GENERAL]", "AlwaysHint:=1",
                          "MinimizeToTray:=0", "AlwaysOnTop:=1", "[AUTO-PLAY]",
                          "AlwaysPlayAgain:=1", "PlayTime:=6", "[SOUND]", "PlaySoundOnStart2:=0",
                          "SoundFile:=Tarnwick.wav", "[GAME]", "replaylevels=0"}));
  }

  // Run as root, permission bits stop nothing: the failures are made with
  // paths that nobody can write.
  void okThatCannotSaveWarnsAndStaysOpen_data() {
    QTest::addColumn<QString>("blocker");  // "file": the file's folder is a file; "folder"
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder is a plain file") << "file"
                                            << "Not a directory";
    QTest::newRow("settings file is a folder") << "folder"
                                               << "not a regular file";
  }
  void okThatCannotSaveWarnsAndStaysOpen() {
    QFETCH(QString, blocker);
    QFETCH(QString, reason);
    const std::string in_the_way = sandbox_->Folder().toStdString() + "/program";
    std::string file;
    if (blocker == "file") {
      WriteFileBytes(in_the_way, "a file where the folder should be");
      file = in_the_way + "/Tarnwick.ini";
    } else {
      QVERIFY(QDir().mkpath(QString::fromStdString(in_the_way)));
      file = in_the_way;
    }
    SetSettingsFilePathForProcess(file);
    CProgramOptions dialog;
    QStringList warnings;
    dialog.SetSaveFailureWarning([&](QWidget*, const QString& text) { warnings << text; });
    dialog.show();
    dialog.defaultButton()->click();
    dialog.okButton()->click();

    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains(QString::fromStdString(file)), qPrintable(warnings[0]));
    QVERIFY2(warnings[0].contains(reason), qPrintable(warnings[0]));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != QDialog::Accepted);
    QVERIFY(!g_settingsChanged);

    // Once the way is clear, OK saves and closes as usual.
    SetSettingsFilePathForProcess(sandbox_->SettingsFile());
    dialog.okButton()->click();
    QCOMPARE(warnings.size(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(g_settingsChanged);
    QVERIFY(FileLines(sandbox_->SettingsFile()).contains("PlaySpeed:=5"));
  }

  void okWritesExactlyTheTypedSoundFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("plain name") << "ding.wav";
    QTest::newRow("folder and blanks") << "my sounds/a ding.wav";
    QTest::newRow("windows path") << "sounds\\ding.wav";
  }
  void okWritesExactlyTheTypedSoundFile() {
    QFETCH(QString, typed);
    g_settings.PlaySoundOnStart = true;
    CProgramOptions dialog;
    dialog.soundFileEdit()->clear();
    QTest::keyClicks(dialog.soundFileEdit(), typed);
    dialog.okButton()->click();
    QVERIFY(FileLines(sandbox_->SettingsFile()).contains("SoundFile:=" + typed));
    LoadSettings();
    QCOMPARE(QString::fromStdString(g_settings.SoundFile), typed);
  }

  void typedReplayTextWritesMinusOne() {
    g_settings.ReplayLevels = 2;
    CProgramOptions dialog;
    QLineEdit* field = dialog.replayList()->lineEdit();
    field->selectAll();
    QTest::keyClicks(field, "Replay forever");
    QCOMPARE(dialog.ReplayIndex(), -1);
    QCOMPARE(dialog.replayList()->count(), 3);
    dialog.okButton()->click();
    const QStringList lines = FileLines(sandbox_->SettingsFile());
    QVERIFY(lines.contains("replaylevels=-1"));
    QVERIFY(!QString::fromStdString(ReadFileBytes(sandbox_->SettingsFile()))
                 .contains("Replay forever"));
  }

  void choosingAnItemAfterTypingSelectsIt() {
    CProgramOptions dialog;
    QTest::keyClicks(dialog.replayList()->lineEdit(), "xyz");
    QCOMPARE(dialog.ReplayIndex(), -1);
    dialog.replayList()->setCurrentIndex(1);
    emit dialog.replayList()->activated(1);
    QCOMPARE(dialog.ReplayIndex(), 1);
  }

  void playButtonPlaysTheResolvedFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("plays");
    // Relative to the program's folder (empty: the absolute path itself).
    QTest::addColumn<QString>("expected");
    QTest::newRow("name in the program folder") << "ding.wav" << true << "/ding.wav";
    QTest::newRow("relative path, Windows separators")
        << "sounds\\ding.wav" << true << "/sounds/ding.wav";
    QTest::newRow("absolute path") << "/tmp/ding.wav" << true << "";
    QTest::newRow("empty field") << "" << false << "";
  }
  void playButtonPlaysTheResolvedFile() {
    QFETCH(QString, typed);
    QFETCH(bool, plays);
    QFETCH(QString, expected);
    g_settings.PlaySoundOnStart = true;
    CProgramOptions dialog;
    std::optional<std::string> played;
    dialog.SetSoundPlayer([&played](const std::string& path) { played = path; });
    dialog.soundFileEdit()->setText(typed);
    dialog.playButton()->click();
    QCOMPARE(played.has_value(), plays);
    if (plays) {
      const std::string want =
          expected.isEmpty() ? typed.toStdString() : ProgramFolder() + expected.toStdString();
      QCOMPARE(*played, want);
    }
  }

  void playingTellsAnUnplayableFileFromAMissingDevice_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("outcome");
    // The shipped sound plays where the machine has an audio output.
    const SoundOutcome shipped = QMediaDevices::defaultAudioOutput().isNull()
                                     ? SoundOutcome::kNoAudioOutput
                                     : SoundOutcome::kPlaying;
    QTest::newRow("the shipped sound")
        << VELMORA_SOURCE_DIR "/res/Tarnwick.wav" << static_cast<int>(shipped);
    QTest::newRow("not a sound") << VELMORA_SOURCE_DIR "/res/icons/128.png"
                                 << static_cast<int>(SoundOutcome::kNotASound);
    QTest::newRow("missing file") << VELMORA_SOURCE_DIR "/res/no-such.wav"
                                  << static_cast<int>(SoundOutcome::kUnreadable);
  }
  void playingTellsAnUnplayableFileFromAMissingDevice() {
    QFETCH(QString, path);
    QFETCH(int, outcome);
    QCOMPARE(static_cast<int>(PlaySoundFileInBackground(path.toStdString())), outcome);
    // A second one replaces the first, with the same outcome.
    QCOMPARE(static_cast<int>(PlaySoundFileInBackground(path.toStdString())), outcome);
    QCOMPARE(static_cast<int>(PlaySoundFileInBackground("")),
             static_cast<int>(SoundOutcome::kNothing));
    QCoreApplication::processEvents();
  }

  void browseShowsTheChosenFileAndCancelKeepsTheField() {
    g_settings.PlaySoundOnStart = true;
    g_settings.SoundFile = "old.wav";
    CProgramOptions dialog;
    dialog.SetFileChooser([](QWidget*) { return QString(); });
    dialog.browseButton()->click();
    QCOMPARE(dialog.soundFileEdit()->text(), QString("old.wav"));
    dialog.SetFileChooser([](QWidget*) { return QString("/home/u/new.wav"); });
    dialog.browseButton()->click();
    QCOMPARE(dialog.soundFileEdit()->text(), QString("/home/u/new.wav"));
  }

 private:
  std::unique_ptr<SettingsSandbox> sandbox_;
};

namespace {
const RegisterDialogSuite kRegister("ProgramOptionsTest",
                                    [] { return std::make_unique<ProgramOptionsTest>(); });
}  // namespace

}  // namespace velmora::testing

#include "program_options_test.moc"
