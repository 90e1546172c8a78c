#include "game/window_search.h"

#include <algorithm>
#include <cctype>

#include "platform/window_utils.h"

namespace velmora {

const std::array<std::string_view, 40> kExcludedClassParts = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooBuddyMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

const std::array<std::string_view, 11> kChromiumFamilyClasses = {
    "Chromium",
    "Chromium-browser",
    "Google-chrome",
    "Google-chrome-beta",
    "Google-chrome-unstable",
    "Microsoft-edge",
    "Microsoft-edge-beta",
    "Microsoft-edge-dev",
    "Brave-browser",
    "Vivaldi-stable",
    "Opera",
};

WindowId g_lockedGameWindow = kNoWindow;

namespace {

// Texts are read into fixed buffers of these sizes, the last character being
// the terminator, so longer texts are cut before they are tested.
constexpr size_t kTopLevelTitleChars = 250;
constexpr size_t kClassNameChars = 100;
constexpr size_t kChildTextChars = 16768;

std::string Cut(std::string text, size_t buffer_chars) {
  if (text.size() > buffer_chars - 1) text.resize(buffer_chars - 1);
  return text;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  const auto lower_equal = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), lower_equal) != text.end();
}

bool HasExcludedClass(const std::string& class_name) {
  for (std::string_view part : kExcludedClassParts) {
    if (Contains(class_name, part)) return true;
  }
  return false;
}

bool PassesCandidateFilter(Desktop& desktop, WindowId window) {
  if (!desktop.IsVisible(window)) return false;
  if (desktop.IsMinimized(window)) return false;
  const std::string title = Cut(desktop.Title(window), kTopLevelTitleChars);
  if (title.empty()) return false;
  if (HasExcludedClass(Cut(desktop.ClassName(window), kClassNameChars))) return false;
  if (Contains(title, "Microsoft Store")) return false;
  Rect rect;
  if (!desktop.GetWindowRect(window, &rect)) return false;
  return rect.Width() > 450 && rect.Height() > 400;
}

bool PassesTextFilter(const std::string& text, const std::vector<std::string>& include,
                      const std::vector<std::string>& exclude, bool case_sensitive) {
  const auto holds = [&](const std::string& part) {
    return case_sensitive ? Contains(text, part) : ContainsIgnoringCase(text, part);
  };
  return std::all_of(include.begin(), include.end(), holds) &&
         std::none_of(exclude.begin(), exclude.end(), holds);
}

enum class TextKind { kTitle, kClass };

WindowId FindChildWindow(Desktop& desktop, WindowId parent, TextKind kind,
                         const std::vector<std::string>& include,
                         const std::vector<std::string>& exclude, bool case_sensitive) {
  for (WindowId child : desktop.ChildWindows(parent)) {
    const std::string text =
        Cut(kind == TextKind::kTitle ? desktop.Title(child) : desktop.ClassName(child),
            kChildTextChars);
    if (text.empty()) continue;
    if (PassesTextFilter(text, include, exclude, case_sensitive)) return child;
  }
  return kNoWindow;
}

}  // namespace

size_t ListCandidateWindows(Desktop& desktop, std::vector<WindowId>* candidates) {
  for (WindowId window : desktop.TopLevelWindows()) {
    if (PassesCandidateFilter(desktop, window)) candidates->push_back(window);
  }
  return candidates->size();
}

WindowId FindChildWindowByTitle(Desktop& desktop, WindowId parent,
                                const std::vector<std::string>& include,
                                const std::vector<std::string>& exclude, bool case_sensitive) {
  return FindChildWindow(desktop, parent, TextKind::kTitle, include, exclude, case_sensitive);
}

WindowId FindChildWindowByClass(Desktop& desktop, WindowId parent,
                                const std::vector<std::string>& include,
                                const std::vector<std::string>& exclude, bool case_sensitive) {
  return FindChildWindow(desktop, parent, TextKind::kClass, include, exclude, case_sensitive);
}

bool IsChromiumFamilyClass(const std::string& class_name) {
  std::string_view name = class_name;
  // A raw WM_CLASS value is "instance\0class\0"; only the class part counts.
  if (const size_t nul = name.find('\0'); nul != std::string_view::npos) {
    name.remove_prefix(nul + 1);
    if (const size_t end = name.find('\0'); end != std::string_view::npos) {
      name = name.substr(0, end);
    }
  }
  return std::find(kChromiumFamilyClasses.begin(), kChromiumFamilyClasses.end(), name) !=
         kChromiumFamilyClasses.end();
}

bool IsBrowserWindow(Desktop& desktop, WindowId window) {
  const std::string class_name = Cut(desktop.ClassName(window), kClassNameChars);
  if (Contains(class_name, "Chrome_WidgetWin_1")) return true;
  if (Contains(class_name, "ApplicationFrameWindow")) {
    return FindChildWindowByTitle(desktop, window, {"Microsoft Edge"}, {},
                                  /*case_sensitive=*/false) != kNoWindow;
  }
  return IsChromiumFamilyClass(class_name);
}

bool FindGameWindow(Desktop& desktop, WindowId* hwnd, int originX, int originY) {
  *hwnd = kNoWindow;
  const WindowId locked = g_lockedGameWindow;
  if (locked != kNoWindow && desktop.IsWindow(locked) && desktop.IsVisible(locked) &&
      !desktop.IsMinimized(locked) && locked != desktop.DesktopWindow()) {
    *hwnd = locked;
    return true;
  }

  std::vector<WindowId> candidates;
  ListCandidateWindows(desktop, &candidates);
  const bool origin_known = originX != 0 || originY != 0;
  for (WindowId window : candidates) {
    if (!IsBrowserWindow(desktop, window)) continue;
    *hwnd = window;
    if (origin_known) {
      if (g_lockedGameWindow == kNoWindow) {
        const Point origin = WindowToScreen(desktop, *hwnd, originX, originY);
        if (TopLevelWindow(desktop, desktop.WindowFromPoint(origin)) == *hwnd) {
          g_lockedGameWindow = *hwnd;
        }
      }
      if (g_lockedGameWindow != *hwnd) {
        // The game area is covered by another window, or the lock is stale.
        g_lockedGameWindow = kNoWindow;
        *hwnd = kNoWindow;
        return false;
      }
    }
    // Browser windows further back are never chosen.
    break;
  }
  return *hwnd != kNoWindow;
}

}  // namespace velmora
