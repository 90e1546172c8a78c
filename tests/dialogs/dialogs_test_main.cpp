// Runs every dialog suite, or only the one named by the first argument; the
// remaining arguments go to QTest.
#include <QApplication>
#include <QTest>
#include <cstring>

#include "dialogs/dialog_test_support.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  QStringList qtest_args{QString::fromLocal8Bit(argv[0])};
  for (int i = only != nullptr ? 2 : 1; i < argc; ++i)
    qtest_args << QString::fromLocal8Bit(argv[i]);
  int failures = 0;
  bool ran = false;
  for (const auto& suite : velmora::testing::DialogSuites()) {
    if (only != nullptr && std::strcmp(only, suite.name) != 0) continue;
    ran = true;
    auto object = suite.make();
    failures += QTest::qExec(object.get(), qtest_args);
  }
  return ran ? failures : 1;
}
