#include "ui/tray_kind.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QString>

namespace velmora {

TrayKind DetectTrayKind() {
  // The toolkit asks the same question when it makes its tray icon; only its
  // Unix desktops know of StatusNotifierItem.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland")) {
    return TrayKind::kReportsDoubleClick;
  }
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr) return TrayKind::kReportsDoubleClick;
  const bool watcher =
      bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
  return watcher ? TrayKind::kSingleActivation : TrayKind::kReportsDoubleClick;
}

}  // namespace velmora
