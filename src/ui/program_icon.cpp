#include "ui/program_icon.h"

#include <QString>

namespace velmora {

QIcon ProgramIcon(int id) {
  switch (id) {
    case kApplicationIconId:
    case kPlayIconId:
    case kOpenFolderIconId:
      return QIcon(QString(":/velmora/icons/%1.png").arg(id));
    default:
      return QIcon();
  }
}

}  // namespace velmora
