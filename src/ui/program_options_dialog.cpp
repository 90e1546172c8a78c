#include "ui/program_options_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <iterator>

#include "engine/engine_state.h"
#include "settings/config.h"
#include "settings/settings.h"
#include "settings/sound_path.h"
#include "ui/program_icon.h"
#include "ui/sound_player.h"

namespace velmora {
namespace {

constexpr const char* kPlayTimeItems[] = {"1 hour",  "2 hour",  "4 hour",    "8 hour",
                                          "16 hour", "24 hour", "Never Stop"};
// One item per limit, then "Never Stop" at index kPlayTimeNeverStop.
static_assert(std::size(kPlayTimeItems) == kPlayTimeLimitHours.size() + 1);
static_assert(kPlayTimeNeverStop == static_cast<int>(kPlayTimeLimitHours.size()));
constexpr const char* kReplayItems[] = {"Replay after losses", "Replay until 3 stars",
                                        "Replay always"};
constexpr const char* kDefaultSoundFile = "Tarnwick.wav";
constexpr int kIconSide = 16;

QString AskForSoundFile(QWidget* parent) {
  // Like the classic open dialog given "*.wav" as its file name: wave files
  // are listed, any name may be typed, and a name without an extension gets
  // ".wav".
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("wav");
  dialog.setNameFilter("*.wav");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

void WarnOfFailedSave(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, kProgramOptionsCaption, text);
}

// Selects `index` when the list has it, nothing otherwise (a stored value out
// of range shows no selection).
void SelectIndex(QComboBox* list, int index) {
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

}  // namespace

QString SaveFailureText(const std::string& path, const std::string& why) {
  return QString(
             "The options could not be saved: the settings file\n%1\ncould not be written "
             "(%2).\n\nThe settings in use stay as they were.")
      .arg(QString::fromStdString(path), QString::fromStdString(why));
}

QString SpeedLabel(int speed) {
  return QString("Play Speed        %1  ").arg(speed);
}

SoundOutcome PlaySoundFileInBackground(const std::string& path) {
  // The sound belongs to the application so that it goes on after the dialog
  // has closed.
  return PlaySoundInBackground(path, QCoreApplication::instance());
}

CProgramOptions::CProgramOptions(QWidget* parent)
    : QDialog(parent),
      chooseFile_(AskForSoundFile),
      playSound_(PlaySoundFileInBackground),
      warnOfFailedSave_(WarnOfFailedSave) {
  // A fixed frame without a help or system menu, as the template asks.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(kProgramOptionsCaption);
  setModal(true);
  const QFontMetrics metrics(font());
  const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  baseUnitX_ = std::max(1, (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2);
  baseUnitY_ = std::max(1, metrics.height());
  BuildControls();
  InitDialog();
}

CProgramOptions::~CProgramOptions() = default;

QRect CProgramOptions::DialogRect(int x, int y, int width, int height) const {
  return QRect(x * baseUnitX_ / 4, y * baseUnitY_ / 8, width * baseUnitX_ / 4,
               height * baseUnitY_ / 8);
}

void CProgramOptions::BuildControls() {
  // Built in the template's order, which is also the tab order.
  const auto place = [this](QWidget* w, int x, int y, int width, int height) {
    QRect r = DialogRect(x, y, width, height);
    // Texts are measured in this font, not in the template's; never cut one.
    r.setWidth(std::max(r.width(), w->sizeHint().width()));
    w->setGeometry(r);
  };
  const auto group = [&](const char* title, int x, int y, int width, int height) {
    auto* g = new QGroupBox(title, this);
    g->setGeometry(DialogRect(x, y, width, height));
    return g;
  };
  const auto check = [&](const char* text, int id, int x, int y, int width, int height) {
    auto* c = new QCheckBox(text, this);
    c->setObjectName(QString::number(id));
    place(c, x, y, width, height);
    return c;
  };
  const auto label = [&](const char* text, int x, int y, int width, int height) {
    auto* l = new QLabel(text, this);
    place(l, x, y, width, height);
    return l;
  };
  const auto button = [&](const char* text, int id, int x, int y, int width, int height) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    b->setGeometry(DialogRect(x, y, width, height));
    return b;
  };
  const auto list = [&](int id, int x, int y, int width) {
    auto* l = new QComboBox(this);
    l->setObjectName(QString::number(id));
    QRect r = DialogRect(x, y, width, 12);
    r.setHeight(l->sizeHint().height());
    l->setGeometry(r);
    return l;
  };

  group("General", 7, 7, 83, 43);
  alwaysOnTopBox_ = check("Always on top", 1043, 13, 16, 66, 10);
  alwaysHintBox_ = check("Always hint", 1044, 13, 27, 66, 10);
  minimizeToTrayBox_ = check("Minimize to tray", 1263, 13, 38, 71, 8);
  group("Auto play", 93, 7, 112, 43);
  alwaysPlayAgainBox_ = check("Always play again", 1042, 99, 18, 79, 10);
  label("Play Time", 100, 33, 33, 10);
  playTimeList_ = list(1041, 139, 31, 57);
  for (const char* item : kPlayTimeItems) playTimeList_->addItem(item);
  group("Sound", 7, 52, 198, 39);
  soundOnStartBox_ = check("Play sound on startup", 1047, 18, 61, 88, 10);
  soundFileEdit_ = new QLineEdit(this);
  soundFileEdit_->setObjectName("1040");
  soundFileEdit_->setGeometry(DialogRect(17, 74, 138, 12));
  playButton_ = button("", 1036, 162, 74, 15, 13);
  browseButton_ = button("", 1037, 182, 74, 15, 13);
  speedGroup_ = group("Play Speed", 7, 95, 198, 28);
  speedGroup_->setObjectName("1001");
  speedSlider_ = new QSlider(Qt::Horizontal, this);
  speedSlider_->setObjectName("1045");
  speedSlider_->setGeometry(DialogRect(37, 104, 140, 14));
  label("fast", 21, 108, 14, 8);
  label("slow", 177, 108, 14, 8);
  group("Game play options", 7, 132, 198, 44);
  label("Replay levels", 18, 146, 73, 8);
  replayList_ = list(1012, 17, 157, 101);
  replayList_->setEditable(true);
  // Typed text is never an item of the list.
  replayList_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : kReplayItems) replayList_->addItem(item);
  okButton_ = button("OK", 1, 23, 185, 50, 14);
  okButton_->setDefault(true);
  defaultButton_ = button("Default", 1161, 83, 185, 50, 14);
  cancelButton_ = button("Cancel", 2, 143, 185, 50, 14);
  setFixedSize(DialogRect(0, 0, 214, 206).size());

  connect(soundOnStartBox_, &QCheckBox::clicked, this, &CProgramOptions::OnSoundOnStartClicked);
  connect(alwaysPlayAgainBox_, &QCheckBox::clicked, this, &CProgramOptions::OnPlayAgainClicked);
  connect(playTimeList_, &QComboBox::activated, this, &CProgramOptions::OnPlayTimeSelected);
  connect(speedSlider_, &QSlider::valueChanged, this, &CProgramOptions::OnSpeedMoved);
  connect(browseButton_, &QPushButton::clicked, this, &CProgramOptions::OnBrowse);
  connect(playButton_, &QPushButton::clicked, this, &CProgramOptions::OnPlay);
  connect(defaultButton_, &QPushButton::clicked, this, &CProgramOptions::OnDefault);
  connect(okButton_, &QPushButton::clicked, this, &CProgramOptions::accept);
  connect(cancelButton_, &QPushButton::clicked, this, &CProgramOptions::reject);
  // A list reports no selection once the user types into its field.
  connect(replayList_->lineEdit(), &QLineEdit::textEdited, this, [this] { replayTyped_ = true; });
  connect(replayList_, &QComboBox::activated, this, [this] { replayTyped_ = false; });
}

void CProgramOptions::InitDialog() {
  speedSlider_->setRange(kFastestPlaySpeed, kSlowestPlaySpeed);
  speedSlider_->setTickInterval(1);
  speedSlider_->setSingleStep(1);
  speedSlider_->setPageStep(1);
  speedSlider_->setTickPosition(QSlider::TicksBothSides);

  browseButton_->setIcon(ProgramIcon(kOpenFolderIconId));
  playButton_->setIcon(ProgramIcon(kPlayIconId));
  browseButton_->setIconSize(QSize(kIconSide, kIconSide));
  playButton_->setIconSize(QSize(kIconSide, kIconSide));

  alwaysHint_ = g_settings.AlwaysHint ? 1 : 0;
  minimizeToTray_ = g_settings.MinimizeToTray ? 1 : 0;
  alwaysOnTop_ = g_settings.AlwaysOnTop ? 1 : 0;
  alwaysPlayAgain_ = g_settings.AlwaysPlayAgain ? 1 : 0;
  SelectIndex(playTimeList_, g_settings.PlayTime);
  soundOnStart_ = g_settings.PlaySoundOnStart ? 1 : 0;
  soundFile_ = g_settings.SoundFile;
  SelectIndex(replayList_, g_settings.ReplayLevels);
  replayTyped_ = false;

  if (g_settings.PlaySpeed < 1 || g_settings.PlaySpeed > kSlowestPlaySpeed) {
    g_settings.PlaySpeed = kFastestPlaySpeed;
  }
  speedSlider_->setValue(g_settings.PlaySpeed);
  SetSpeedLabel();

  UpdateToControls();
  OnSoundOnStartClicked();
  OnPlayAgainClicked();
}

void CProgramOptions::UpdateFromControls() {
  alwaysOnTop_ = alwaysOnTopBox_->isChecked() ? 1 : 0;
  alwaysHint_ = alwaysHintBox_->isChecked() ? 1 : 0;
  minimizeToTray_ = minimizeToTrayBox_->isChecked() ? 1 : 0;
  alwaysPlayAgain_ = alwaysPlayAgainBox_->isChecked() ? 1 : 0;
  soundOnStart_ = soundOnStartBox_->isChecked() ? 1 : 0;
  soundFile_ = soundFileEdit_->text().toStdString();
}

void CProgramOptions::UpdateToControls() {
  alwaysOnTopBox_->setChecked(alwaysOnTop_ != 0);
  alwaysHintBox_->setChecked(alwaysHint_ != 0);
  minimizeToTrayBox_->setChecked(minimizeToTray_ != 0);
  alwaysPlayAgainBox_->setChecked(alwaysPlayAgain_ != 0);
  soundOnStartBox_->setChecked(soundOnStart_ != 0);
  soundFileEdit_->setText(QString::fromStdString(soundFile_));
}

void CProgramOptions::SetSpeedLabel() {
  speedGroup_->setTitle(SpeedLabel(speedSlider_->value()));
}

int CProgramOptions::ReplayIndex() const {
  return replayTyped_ ? -1 : replayList_->currentIndex();
}

void CProgramOptions::OnSoundOnStartClicked() {
  UpdateFromControls();
  const bool on = soundOnStart_ != 0;
  soundFileEdit_->setEnabled(on);
  playButton_->setEnabled(on);
  browseButton_->setEnabled(on);
}

void CProgramOptions::OnPlayAgainClicked() {
  const int before = alwaysPlayAgain_;
  UpdateFromControls();
  playTimeList_->setEnabled(alwaysPlayAgain_ != 0);
  if (before != 0 && alwaysPlayAgain_ == 0) playTimeList_->setCurrentIndex(kPlayTimeNeverStop);
}

void CProgramOptions::OnPlayTimeSelected() {
  UpdateFromControls();
  alwaysPlayAgain_ = 1;
  UpdateToControls();
}

void CProgramOptions::OnSpeedMoved() {
  SetSpeedLabel();
}

void CProgramOptions::OnBrowse() {
  const QString chosen = chooseFile_ ? chooseFile_(this) : QString();
  if (chosen.isEmpty()) return;
  soundFile_ = chosen.toStdString();
  soundFileEdit_->setText(chosen);
}

void CProgramOptions::OnPlay() {
  UpdateFromControls();
  if (soundFile_.empty() || !playSound_) return;
  playSound_(FindSoundFile(soundFile_));
}

void CProgramOptions::OnDefault() {
  alwaysHint_ = 1;
  minimizeToTray_ = 0;
  alwaysOnTop_ = 1;
  alwaysPlayAgain_ = 1;
  soundOnStart_ = 0;
  soundFile_ = kDefaultSoundFile;
  playTimeList_->setCurrentIndex(kPlayTimeNeverStop);
  replayList_->setCurrentIndex(0);
  replayTyped_ = false;
  speedSlider_->setValue(kFastestPlaySpeed);
  SetSpeedLabel();
  UpdateToControls();
  OnSoundOnStartClicked();
  OnPlayAgainClicked();
}

void CProgramOptions::accept() {
  UpdateFromControls();
  Settings values;
  values.PlaySpeed = speedSlider_->value();
  values.AlwaysHint = alwaysHint_ != 0;
  values.MinimizeToTray = minimizeToTray_ != 0;
  values.AlwaysOnTop = alwaysOnTop_ != 0;
  values.AlwaysPlayAgain = alwaysPlayAgain_ != 0;
  values.PlayTime = playTimeList_->currentIndex();
  values.PlaySoundOnStart = soundOnStart_ != 0;
  values.SoundFile = soundFile_;
  values.ReplayLevels = ReplayIndex();
  CConfig config;
  std::string why;
  if (!SaveSettings(values, config, &why)) {
    // Closing now would let the user believe the new options were kept; the
    // dialog stays so they can free the folder or the disk and press OK
    // again, or cancel.
    if (warnOfFailedSave_) warnOfFailedSave_(this, SaveFailureText(config.path(), why));
    return;
  }
  g_settingsChanged = true;
  QDialog::accept();
}

bool RunProgramOptions(QWidget* parent) {
  CProgramOptions dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmora
