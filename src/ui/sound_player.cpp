#include "ui/sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>
#include <QPointer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "view/wav_clip.h"

// The samples go to an audio output directly, decoded by ParseWav. The
// toolkit's sound-effect class decodes on a shared loading thread whose
// shutdown at program exit can deadlock with a load still under way, which
// hung the program at exit when a sound had just been started.

namespace velmora {
namespace {

constexpr std::uintmax_t kMaxSoundFileBytes = 16u << 20;

std::optional<std::string> ReadSoundFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file(path);
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxSoundFileBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() > kMaxSoundFileBytes) return std::nullopt;
  return bytes;
}

QAudioFormat::SampleFormat SampleFormatOf(WavClip::SampleKind kind) {
  switch (kind) {
    case WavClip::SampleKind::kUnsigned8:
      return QAudioFormat::UInt8;
    case WavClip::SampleKind::kSigned16:
      return QAudioFormat::Int16;
    case WavClip::SampleKind::kSigned32:
      return QAudioFormat::Int32;
    case WavClip::SampleKind::kFloat32:
      return QAudioFormat::Float;
  }
  return QAudioFormat::Unknown;
}

QPointer<QAudioSink>& CurrentSound() {
  static QPointer<QAudioSink> current;
  return current;
}

// Ends a sound for good; the event loop deletes it.
void Discard(QAudioSink* sink) {
  if (CurrentSound() == sink) CurrentSound() = nullptr;
  sink->disconnect();
  sink->stop();
  sink->deleteLater();
}

class ToolkitAudioOutput final : public AudioOutput {
 public:
  bool Start(const WavClip& clip, QObject* owner) override {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(clip.sample_rate);
    format.setChannelCount(clip.channels);
    format.setSampleFormat(SampleFormatOf(clip.kind));
    if (!device.isFormatSupported(format)) return false;

    auto* sink = new QAudioSink(device, format, owner);
    auto* samples = new QBuffer(sink);
    samples->setData(QByteArray(clip.samples.data(), static_cast<qsizetype>(clip.samples.size())));
    samples->open(QIODevice::ReadOnly);
    // Idle: every sample has been handed to the device; stopped: an error.
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
      if (state == QAudio::IdleState || state == QAudio::StoppedState) Discard(sink);
    });
    CurrentSound() = sink;
    sink->start(samples);
    if (sink->error() != QAudio::NoError && CurrentSound() == sink) {
      Discard(sink);
      return false;
    }
    return true;
  }

  void Stop() override {
    if (CurrentSound()) Discard(CurrentSound());
  }
};

}  // namespace

AudioOutput& DefaultAudioOutput() {
  static ToolkitAudioOutput output;
  return output;
}

SoundOutcome PlaySoundInBackground(const std::string& path, QObject* owner, AudioOutput& output) {
  output.Stop();
  if (path.empty() || owner == nullptr) return SoundOutcome::kNothing;
  const std::optional<std::string> bytes = ReadSoundFile(path);
  if (!bytes) return SoundOutcome::kUnreadable;
  const std::optional<WavClip> clip = ParseWav(*bytes);
  if (!clip) return SoundOutcome::kNotASound;
  return output.Start(*clip, owner) ? SoundOutcome::kPlaying : SoundOutcome::kNoAudioOutput;
}

}  // namespace velmora
