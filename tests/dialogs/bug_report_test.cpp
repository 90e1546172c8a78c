// The bug-report dialog and the diagnostic bundle it saves.
#include <sys/stat.h>

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "dialogs/dialog_test_support.h"
#include "game/game_screen.h"
#include "game/objects.h"
#include "game/recognition_state.h"
#include "imaging/bitmap_ops.h"
#include "imaging/color.h"
#include "imaging/png_file.h"
#include "platform/sim/sim_desktop.h"
#include "settings/settings.h"
#include "ui/bug_report_dialog.h"
#include "view/build_settings.h"
#include "view/diagnostic_bundle.h"

namespace velmora::testing {
namespace {

constexpr ColorRef kSnapshotFill = MakeColor(10, 120, 200);
constexpr ColorRef kMarkedPixel = MakeColor(250, 5, 5);

// The files of a folder, sorted.
QStringList FilesIn(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  return names;
}

QStringList SubfoldersIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class BugReportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    sandbox_ = std::make_unique<SettingsSandbox>();
    ResetRecognitionState();
    desktop_ = std::make_unique<SimDesktop>();
    screen_ = std::make_unique<GameScreen>(*desktop_);
  }
  void cleanup() {
    screen_.reset();
    desktop_.reset();
    ResetRecognitionState();
    sandbox_.reset();
  }

  void openWhileTheDialogExists() {
    QVERIFY(!IsBugReportDialogOpen());
    {
      CBugReportDlg dialog(screen_.get());
      QCOMPARE(dialog.windowTitle(), QString("Send Bug Report"));
      QVERIFY(IsBugReportDialogOpen());
    }
    QVERIFY(!IsBugReportDialogOpen());
  }

  void savedBundleHoldsEverythingTheAssistantLastSaw() {
    // A located play board with one object of each list kind and a snapshot.
    Settings saved;
    saved.PlaySpeed = 7;
    saved.SoundFile = "ding.wav";
    QVERIFY(SaveSettings(saved));
    const std::string settings_bytes = ReadFileBytes(sandbox_->SettingsFile());
    g_screenKind = 5;
    g_areaFound = true;
    g_readerState = ".........X";
    g_plankObjects = {{300, 200}};
    g_knobs = {{10, 20}, {30, 40}};
    g_slotTiles = {mainType(false, 2, 3, 41, 100, 110)};
    g_plates = {PlateRecord{50, 60, 4, 17, kPlainPlate}};
    g_windowSnapshot = Image(160, 120, kSnapshotFill);
    g_windowSnapshot.SetPixel(3, 4, kMarkedPixel);
    screen_->originX = 120;
    screen_->originY = 45;
    screen_->BuildRegionTable();

    QTemporaryDir target;
    CBugReportDlg dialog(screen_.get());
    dialog.SetFolderChooser([&target](QWidget*) { return target.path(); });
    dialog.descriptionEdit()->setPlainText("It clicked the wrong dish.");
    dialog.saveButton()->click();

    const QStringList folders = SubfoldersIn(target.path());
    QCOMPARE(folders.size(), 1);
    QVERIFY(folders[0].startsWith("velmora-report-"));
    const QString bundle = target.path() + "/" + folders[0];
    QCOMPARE(dialog.lastBundleFolder(), bundle);
    QVERIFY(dialog.resultLabel()->text().contains(bundle));
    QCOMPARE(FilesIn(bundle),
             (QStringList{"Tarnwick.ini", "description.txt", "recognition.json", "report.txt",
                          "snapshot-annotated.png", "snapshot.png"}));
    const std::string dir = bundle.toStdString() + "/";
    QCOMPARE(ReadFileBytes(dir + "Tarnwick.ini"), settings_bytes);
    QCOMPARE(ReadFileBytes(dir + "description.txt"), std::string("It clicked the wrong dish.\n"));

    const QString report = QString::fromStdString(ReadFileBytes(dir + "report.txt"));
    QVERIFY(report.contains(QString("Version: ") + build::kVersion + "\n"));
    QVERIFY(report.contains("Last state: .........X\n"));
    QVERIFY(report.contains("Screen kind: 5\n"));
    QVERIFY(report.contains("Origin: 120,45\n"));
    QVERIFY(report.contains("Snapshot: 160 x 120\n"));

    const auto json = nlohmann::json::parse(ReadFileBytes(dir + "recognition.json"));
    QStringList keys;
    for (const auto& item : json.items()) keys << QString::fromStdString(item.key());
    keys.sort();
    QCOMPARE(keys, (QStringList{"alertPlates", "baseTiles", "flavourTiles", "itemTiles", "knobs",
                                "levelWon", "located", "origin", "plankObjects", "plates",
                                "regions", "screenKind", "slotTiles", "stars", "state"}));
    QCOMPARE(json["screenKind"].get<int>(), 5);
    QVERIFY(json["located"].get<bool>());
    QVERIFY(json["origin"] == nlohmann::json::array({120, 45}));
    QCOMPARE(json["state"].get<std::string>(), std::string(".........X"));
    QCOMPARE(json["regions"].size(), size_t{10});
    // Region 1 (the continue button of the portal page) of origin (120, 45).
    QVERIFY(json["regions"][1] ==
            nlohmann::json::array({120 - 553, 45 + 290, 120 - 235, 45 + 511}));
    QVERIFY(json["plankObjects"] == nlohmann::json::parse("[[300,200]]"));
    QVERIFY(json["knobs"] == nlohmann::json::parse("[[10,20],[30,40]]"));
    QVERIFY(json["slotTiles"] ==
            nlohmann::json::parse(
                R"([{"marker":false,"row":2,"column":3,"count":41,"x":100,"y":110}])"));
    QVERIFY(json["plates"] ==
            nlohmann::json::parse(R"([{"x":50,"y":60,"colourClass":4,"markPixels":17,"kind":0}])"));

    const Image snapshot = ReadPngFile(dir + "snapshot.png");
    QCOMPARE(snapshot.width(), 160);
    QCOMPARE(snapshot.height(), 120);
    QCOMPARE(snapshot.GetPixel(3, 4), kMarkedPixel);
    QCOMPARE(snapshot.GetPixel(150, 110), kSnapshotFill);
    const Image annotated = ReadPngFile(dir + "snapshot-annotated.png");
    QCOMPARE(annotated.width(), 160);
    QCOMPARE(annotated.height(), 120);
    QVERIFY(!(annotated == snapshot));
  }

  void withoutSettingsFileOrSnapshotTheReportSaysSo() {
    QTemporaryDir target;
    const DiagnosticBundleResult result =
        WriteDiagnosticBundle(target.path().toStdString(), nullptr, "");
    QVERIFY(result.ok());
    const QString bundle = QString::fromStdString(result.folder);
    QCOMPARE(FilesIn(bundle), (QStringList{"recognition.json", "report.txt"}));
    const QString report = QString::fromStdString(ReadFileBytes(result.folder + "/report.txt"));
    QVERIFY(report.contains("Last state: (none)\n"));
    QVERIFY(report.contains("Screen kind: 0\n"));
    QVERIFY(report.contains("not present"));
    QVERIFY(report.contains("Snapshot: none\n"));
    QVERIFY(report.contains("Game window: none\n"));
  }

  void settingsFileIsCopiedOnlyWhenRegularAndWithinTheReadersLimit() {
    enum class Kind { kFile, kPipe, kFolder };
    const struct {
      const char* name;
      Kind kind;
      size_t size;  // kFile
      bool copied;
      const char* note;
    } kCases[] = {
        {"at the limit", Kind::kFile, size_t{1} << 20, true, " (copied)\n"},
        {"one byte over", Kind::kFile, (size_t{1} << 20) + 1, false,
         " (not copied: larger than 1 MiB)\n"},
        {"a pipe", Kind::kPipe, 0, false, " (not copied: not a regular file)\n"},
        {"a folder", Kind::kFolder, 0, false, " (not copied: not a regular file)\n"},
    };
    const std::string path = sandbox_->SettingsFile();
    for (const auto& c : kCases) {
      // Lines of a settings file, so that a cut copy would still look whole.
      std::string bytes;
      for (size_t i = 0; bytes.size() < c.size; ++i) bytes += "[S" + std::to_string(i) + "]\n";
      bytes.resize(c.size);
      switch (c.kind) {
        case Kind::kFile:
          WriteFileBytes(path, bytes);
          break;
        case Kind::kPipe:
          QCOMPARE(::mkfifo(path.c_str(), 0600), 0);  // nobody writes: a read would block
          break;
        case Kind::kFolder:
          QVERIFY(QDir().mkpath(QString::fromStdString(path)));
          break;
      }
      QTemporaryDir target;
      const DiagnosticBundleResult result =
          WriteDiagnosticBundle(target.path().toStdString(), nullptr, "");
      QVERIFY2(result.ok(), c.name);
      const QString bundle = QString::fromStdString(result.folder);
      QCOMPARE(FilesIn(bundle).contains("Tarnwick.ini"), c.copied);
      if (c.copied) QVERIFY2(ReadFileBytes(result.folder + "/Tarnwick.ini") == bytes, c.name);
      const std::string report = ReadFileBytes(result.folder + "/report.txt");
      QVERIFY2(report.find("Settings file: " + path + c.note) != std::string::npos,
               (std::string(c.name) + ": " + report).c_str());
      QVERIFY(std::filesystem::remove(path));
    }
  }

  void cancelledFolderChoiceSavesNothing() {
    QTemporaryDir target;
    CBugReportDlg dialog(screen_.get());
    dialog.SetFolderChooser([](QWidget*) { return QString(); });
    dialog.saveButton()->click();
    QVERIFY(SubfoldersIn(target.path()).isEmpty());
    QVERIFY(FilesIn(target.path()).isEmpty());
    QVERIFY(dialog.lastBundleFolder().isEmpty());
  }

  void everySaveMakesANewFolderAndOverwritesNothing() {
    g_windowSnapshot = Image(8, 8, kSnapshotFill);
    QTemporaryDir target;
    WriteFileBytes(target.path().toStdString() + "/snapshot.png", "mine");
    const DiagnosticBundleResult first =
        WriteDiagnosticBundle(target.path().toStdString(), nullptr, "");
    const DiagnosticBundleResult second =
        WriteDiagnosticBundle(target.path().toStdString(), nullptr, "");
    QVERIFY(first.ok());
    QVERIFY(second.ok());
    QVERIFY(first.folder != second.folder);
    QCOMPARE(SubfoldersIn(target.path()).size(), 2);
    QCOMPARE(ReadFileBytes(target.path().toStdString() + "/snapshot.png"), std::string("mine"));
  }

  void aFolderThatIsNotThereSavesNothing() {
    QTemporaryDir target;
    CBugReportDlg dialog(screen_.get());
    const QString missing = target.path() + "/not-there";
    dialog.SetFolderChooser([missing](QWidget*) { return missing; });
    dialog.saveButton()->click();
    QVERIFY(dialog.lastBundleFolder().isEmpty());
    QVERIFY(dialog.resultLabel()->text().contains("could not be saved"));
    QVERIFY(!QDir(missing).exists());
  }

 private:
  std::unique_ptr<SettingsSandbox> sandbox_;
  std::unique_ptr<SimDesktop> desktop_;
  std::unique_ptr<GameScreen> screen_;
};

namespace {
const RegisterDialogSuite kRegister("BugReportTest",
                                    [] { return std::make_unique<BugReportTest>(); });
}  // namespace

}  // namespace velmora::testing

#include "bug_report_test.moc"
