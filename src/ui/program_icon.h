// The program's own icons, carried inside the program (bundled once, in the
// dialogs' library, for every window that shows them).
#pragma once

#include <QIcon>

#include "view/resource_ids.h"

namespace velmora {

// Icon 128 (application), 133 (play triangle) or 134 (open folder); the null
// icon for any other id.
QIcon ProgramIcon(int id);

}  // namespace velmora
