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

#include "settings/settings.h"
#include "ui/program_icon.h"
#include "ui/sound_player.h"
#include "view/resource_ids.h"

namespace velmora {
namespace {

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
  alwaysOnTopBox_ = check("Always on top", kOptAlwaysOnTop, 13, 16, 66, 10);
  alwaysHintBox_ = check("Always hint", kOptAlwaysHint, 13, 27, 66, 10);
  minimizeToTrayBox_ = check("Minimize to tray", kOptMinimizeToTray, 13, 38, 71, 8);
  group("Auto play", 93, 7, 112, 43);
  alwaysPlayAgainBox_ = check("Always play again", kOptAlwaysPlayAgain, 99, 18, 79, 10);
  label("Play Time", 100, 33, 33, 10);
  playTimeList_ = list(kOptPlayTimeList, 139, 31, 57);
  for (const char* item : kPlayTimeItems) playTimeList_->addItem(item);
  group("Sound", 7, 52, 198, 39);
  soundOnStartBox_ = check("Play sound on startup", kOptSoundOnStart, 18, 61, 88, 10);
  soundFileEdit_ = new QLineEdit(this);
  soundFileEdit_->setObjectName(QString::number(kOptSoundFileEdit));
  soundFileEdit_->setGeometry(DialogRect(17, 74, 138, 12));
  playButton_ = button("", kOptPlayButton, 162, 74, 15, 13);
  browseButton_ = button("", kOptBrowseButton, 182, 74, 15, 13);
  speedGroup_ = group("Play Speed", 7, 95, 198, 28);
  speedGroup_->setObjectName(QString::number(kOptSpeedGroup));
  speedSlider_ = new QSlider(Qt::Horizontal, this);
  speedSlider_->setObjectName(QString::number(kOptSpeedSlider));
  speedSlider_->setGeometry(DialogRect(37, 104, 140, 14));
  label("fast", 21, 108, 14, 8);
  label("slow", 177, 108, 14, 8);
  group("Game play options", 7, 132, 198, 44);
  label("Replay levels", 18, 146, 73, 8);
  replayList_ = list(kOptReplayList, 17, 157, 101);
  replayList_->setEditable(true);
  // Typed text is never an item of the list.
  replayList_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : kReplayItems) replayList_->addItem(item);
  okButton_ = button("OK", 1, 23, 185, 50, 14);
  okButton_->setDefault(true);
  defaultButton_ = button("Default", kOptDefaultButton, 83, 185, 50, 14);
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

  flow_.Open();
}

int CProgramOptions::ReplayIndex() const {
  return replayTyped_ ? -1 : replayList_->currentIndex();
}

void CProgramOptions::OnSoundOnStartClicked() {
  flow_.OnSoundOnStartClicked();
}

void CProgramOptions::OnPlayAgainClicked() {
  flow_.OnPlayAgainClicked();
}

void CProgramOptions::OnPlayTimeSelected() {
  flow_.OnPlayTimeSelected();
}

void CProgramOptions::OnSpeedMoved() {
  flow_.OnSpeedMoved();
}

void CProgramOptions::OnBrowse() {
  const QString chosen = chooseFile_ ? chooseFile_(this) : QString();
  if (chosen.isEmpty()) return;
  flow_.OnSoundFileChosen(chosen.toStdString());
}

void CProgramOptions::OnPlay() {
  const std::string sound = flow_.SoundToPlay();
  if (sound.empty() || !playSound_) return;
  playSound_(sound);
}

void CProgramOptions::OnDefault() {
  flow_.OnDefault();
}

void CProgramOptions::accept() {
  std::string failure;
  if (!flow_.OnOk(&failure)) {
    if (warnOfFailedSave_) warnOfFailedSave_(this, QString::fromStdString(failure));
    return;
  }
  QDialog::accept();
}

// --- OptionsControls ---------------------------------------------------------

void CProgramOptions::ReadTicksAndSoundFile(OptionsForm& form) {
  form.always_on_top = alwaysOnTopBox_->isChecked();
  form.always_hint = alwaysHintBox_->isChecked();
  form.minimize_to_tray = minimizeToTrayBox_->isChecked();
  form.always_play_again = alwaysPlayAgainBox_->isChecked();
  form.sound_on_start = soundOnStartBox_->isChecked();
  form.sound_file = soundFileEdit_->text().toStdString();
}

void CProgramOptions::ShowTicksAndSoundFile(const OptionsForm& form) {
  alwaysOnTopBox_->setChecked(form.always_on_top);
  alwaysHintBox_->setChecked(form.always_hint);
  minimizeToTrayBox_->setChecked(form.minimize_to_tray);
  alwaysPlayAgainBox_->setChecked(form.always_play_again);
  soundOnStartBox_->setChecked(form.sound_on_start);
  soundFileEdit_->setText(QString::fromStdString(form.sound_file));
}

int CProgramOptions::PlayTimeIndex() const {
  return playTimeList_->currentIndex();
}

void CProgramOptions::SelectPlayTime(int index) {
  SelectIndex(playTimeList_, index);
}

void CProgramOptions::SelectReplay(int index) {
  SelectIndex(replayList_, index);
  replayTyped_ = false;
}

int CProgramOptions::SpeedPosition() const {
  return speedSlider_->value();
}

void CProgramOptions::SetSpeedPosition(int speed) {
  speedSlider_->setValue(speed);
}

void CProgramOptions::ShowSpeedLabel(const std::string& text) {
  speedGroup_->setTitle(QString::fromStdString(text));
}

void CProgramOptions::EnableSoundControls(bool enabled) {
  soundFileEdit_->setEnabled(enabled);
  playButton_->setEnabled(enabled);
  browseButton_->setEnabled(enabled);
}

void CProgramOptions::EnablePlayTimeList(bool enabled) {
  playTimeList_->setEnabled(enabled);
}

bool RunProgramOptions(QWidget* parent) {
  CProgramOptions dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmora
