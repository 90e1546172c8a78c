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

// The first rule of the candidate filter that the window fails, tested in
// this order, or kChosen when it passes them all. `class_name` receives the
// class name as tested, for the browser test after it.
WindowVerdict CandidateVerdict(const WindowFacts& facts, std::string* class_name) {
  if (!facts.visible) return WindowVerdict::kHidden;
  if (facts.minimized) return WindowVerdict::kMinimized;
  const std::string title = Cut(facts.title, kTopLevelTitleChars);
  if (title.empty()) return WindowVerdict::kUntitled;
  *class_name = Cut(facts.class_name, kClassNameChars);
  if (HasExcludedClass(*class_name)) return WindowVerdict::kExcludedClass;
  if (Contains(title, "Microsoft Store")) return WindowVerdict::kStore;
  // A window that closed during the search reads as zero-sized.
  if (!facts.has_rect) return WindowVerdict::kTooSmall;
  if (facts.rect.Width() > 450 && facts.rect.Height() > 400) return WindowVerdict::kChosen;
  return WindowVerdict::kTooSmall;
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

// IsBrowserWindow with the window's class name already read (cut as there).
bool IsBrowserClass(Desktop& desktop, WindowId window, const std::string& class_name) {
  if (Contains(class_name, "Chrome_WidgetWin_1")) return true;
  if (Contains(class_name, "ApplicationFrameWindow")) {
    return FindChildWindowByTitle(desktop, window, {"Microsoft Edge"}, {},
                                  /*case_sensitive=*/false) != kNoWindow;
  }
  return IsChromiumFamilyClass(class_name);
}

// The verdict on one top-level window, given whether a browser in front of
// it was chosen already.
WindowVerdict JudgeWindow(Desktop& desktop, WindowId window, const WindowFacts& facts,
                          bool chosen_before) {
  std::string class_name;
  const WindowVerdict verdict = CandidateVerdict(facts, &class_name);
  if (verdict != WindowVerdict::kChosen) return verdict;
  if (!IsBrowserClass(desktop, window, class_name)) return WindowVerdict::kNotABrowser;
  // Browser windows further back are never chosen.
  return chosen_before ? WindowVerdict::kBehindChosen : WindowVerdict::kChosen;
}

}  // namespace

size_t ListCandidateWindows(Desktop& desktop, std::vector<WindowId>* candidates) {
  const std::vector<WindowId> windows = desktop.TopLevelWindows();
  const std::vector<WindowFacts> facts = desktop.DescribeWindows(windows);
  for (size_t i = 0; i < windows.size(); ++i) {
    std::string class_name;
    if (CandidateVerdict(facts[i], &class_name) == WindowVerdict::kChosen) {
      candidates->push_back(windows[i]);
    }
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
  return IsBrowserClass(desktop, window, Cut(desktop.ClassName(window), kClassNameChars));
}

const char* WindowVerdictName(WindowVerdict verdict) {
  switch (verdict) {
    case WindowVerdict::kChosen:
      return "chosen";
    case WindowVerdict::kHidden:
      return "hidden";
    case WindowVerdict::kMinimized:
      return "minimised";
    case WindowVerdict::kUntitled:
      return "untitled";
    case WindowVerdict::kExcludedClass:
      return "excluded class";
    case WindowVerdict::kStore:
      return "Microsoft Store";
    case WindowVerdict::kTooSmall:
      return "too small";
    case WindowVerdict::kNotABrowser:
      return "not a browser";
    case WindowVerdict::kBehindChosen:
      return "behind the chosen browser";
  }
  return "unknown";
}

std::vector<WindowJudgement> JudgeTopLevelWindows(Desktop& desktop) {
  std::vector<WindowJudgement> judged;
  bool chosen = false;
  const std::vector<WindowId> windows = desktop.TopLevelWindows();
  const std::vector<WindowFacts> facts = desktop.DescribeWindows(windows);
  for (size_t i = 0; i < windows.size(); ++i) {
    const WindowVerdict verdict = JudgeWindow(desktop, windows[i], facts[i], chosen);
    chosen = chosen || verdict == WindowVerdict::kChosen;
    judged.push_back({windows[i], verdict});
  }
  return judged;
}

bool FindGameWindow(Desktop& desktop, WindowId* hwnd, int originX, int originY) {
  *hwnd = kNoWindow;
  const WindowId locked = g_lockedGameWindow;
  if (locked != kNoWindow && desktop.IsWindow(locked) && desktop.IsVisible(locked) &&
      !desktop.IsMinimized(locked) && locked != desktop.DesktopWindow()) {
    *hwnd = locked;
    return true;
  }

  // Judged as JudgeTopLevelWindows does, up to the chosen window. This runs
  // at every read until the game is locked: the facts of all windows are
  // asked at once, which on X costs a round trip or two whatever the number
  // of windows, where asking window by window cost several per window.
  const std::vector<WindowId> windows = desktop.TopLevelWindows();
  const std::vector<WindowFacts> facts = desktop.DescribeWindows(windows);
  for (size_t i = 0; i < windows.size(); ++i) {
    if (JudgeWindow(desktop, windows[i], facts[i], /*chosen_before=*/false) ==
        WindowVerdict::kChosen) {
      *hwnd = windows[i];
      break;
    }
  }
  // Set: not (0, 0). GameScreen::IsGameAreaKnown asks more (both coordinates
  // non-zero); an origin on the window's left or top edge counts as set here.
  const bool origin_set = originX != 0 || originY != 0;
  if (*hwnd != kNoWindow && origin_set) {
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
  return *hwnd != kNoWindow;
}

}  // namespace velmora
