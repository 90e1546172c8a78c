// The requests to end the program that arrive as signals (SIGTERM, SIGINT,
// SIGHUP) turned into a toolkit signal on the event loop, so that the program
// ends between two handlers of its window and never inside one: a click that
// has pressed the primary button always releases it first.
//
// Ownership: the handlers and their pipe belong to the process; they are
// installed once and kept to its end. A relay owns only its notifier.
// Thread-safety: InstallEndSignalHandlers and relays on the user-interface
// thread; the handlers themselves may run on any thread and only write one
// byte to the pipe.
// Failure behaviour: when the pipe or a handler cannot be set up,
// InstallEndSignalHandlers says why and the signals keep their default
// action (the program ends at once, as it did without handlers).
#pragma once

#include <QObject>
#include <string>

class QSocketNotifier;

namespace velmora {

// Installs the handlers; later calls only report how the first one went.
// Signals that arrive before a relay exists wait in the pipe and are relayed
// by the first relay once its event loop runs.
bool InstallEndSignalHandlers(std::string* error);

class EndSignalRelay final : public QObject {
  Q_OBJECT

 public:
  // Needs the handlers installed; without them it never fires.
  explicit EndSignalRelay(QObject* parent = nullptr);

 signals:
  // Once per signal received, with its number.
  void endRequested(int signal_number);

 private:
  void Drain();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velmora
