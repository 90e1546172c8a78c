#include "app/tray_activation.h"

namespace velmora {

TrayAction ActionForTrayClick(TrayClick click, TrayKind tray) {
  switch (click) {
    case TrayClick::kDouble:
      return TrayAction::kRestoreToFront;
    case TrayClick::kSingle:
      // Where a double click can come, a single click is its first half.
      return tray == TrayKind::kSingleActivation ? TrayAction::kRestoreToFront : TrayAction::kNone;
    case TrayClick::kMiddle:
    case TrayClick::kContextMenu:
    case TrayClick::kOther:
      return TrayAction::kNone;
  }
  return TrayAction::kNone;
}

}  // namespace velmora
