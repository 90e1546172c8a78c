// Choosing the browser window that shows the game: the filtered list of
// top-level windows that could show it, the search for a child window by a
// part of its title or class name, the browser test, and FindGameWindow with
// its lock on the window in which the game area was last confirmed.
//
// Ownership: nothing is kept but g_lockedGameWindow, a window id (no window
// is owned).
// Thread-safety: user-interface thread only; g_lockedGameWindow is not locked.
// Failure behaviour: no errors are reported; a window that closes during a
// search reads as untitled, classless and zero-sized and is skipped.
//
// Recognised browser windows:
// - Windows: class containing "Chrome_WidgetWin_1" (Chrome, Chromium, Edge,
//   Brave, Opera, Vivaldi), or an "ApplicationFrameWindow" (the Edge app)
//   with a child titled "Microsoft Edge" in any letter case.
// - X11: WM_CLASS class "Chromium", "Chromium-browser", "Google-chrome",
//   "Google-chrome-beta", "Google-chrome-unstable", "Microsoft-edge",
//   "Microsoft-edge-beta", "Microsoft-edge-dev", "Brave-browser",
//   "Vivaldi-stable" or "Opera".
// Other browsers (Internet Explorer, Firefox) are not chosen.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace velmora {

// Substrings of class names of windows that never show the game (shell,
// task bar, tool and dialog windows), tested case-sensitively in this order.
extern const std::array<std::string_view, 40> kExcludedClassParts;

// The X11 WM_CLASS class names of the Chromium family.
extern const std::array<std::string_view, 11> kChromiumFamilyClasses;

// The window id of the game window in which the game area was last
// confirmed; kNoWindow at start and whenever the lock is dropped.
extern WindowId g_lockedGameWindow;

// Appends every top-level window (front to back) that is visible, not
// minimised, titled, of no excluded class, not the "Microsoft Store" and
// larger than 450 x 400 pixels; returns the size of the list afterwards.
size_t ListCandidateWindows(Desktop& desktop, std::vector<WindowId>* candidates);

// The first descendant of `parent` (parents before their children) whose
// title holds every include string and no exclude string, or kNoWindow.
// Untitled windows are skipped. Without case_sensitive, letters compare
// without regard to case.
WindowId FindChildWindowByTitle(Desktop& desktop, WindowId parent,
                                const std::vector<std::string>& include,
                                const std::vector<std::string>& exclude, bool case_sensitive);
// The same, testing the class name instead of the title.
WindowId FindChildWindowByClass(Desktop& desktop, WindowId parent,
                                const std::vector<std::string>& include,
                                const std::vector<std::string>& exclude, bool case_sensitive);

// True when `class_name` is one of kChromiumFamilyClasses exactly (the class
// part of a raw "instance\0class" WM_CLASS value is accepted as well).
bool IsChromiumFamilyClass(const std::string& class_name);

// Whether a top-level window is a browser window the game may be shown in.
bool IsBrowserWindow(Desktop& desktop, WindowId window);

// The window search's verdict on one top-level window: chosen, or the first
// of its rules that passed the window over.
enum class WindowVerdict {
  kChosen,         // the front-most browser candidate: the game window
  kHidden,         // not visible
  kMinimized,      // minimised
  kUntitled,       // no title
  kExcludedClass,  // a class of shell, tool or dialog windows
  kStore,          // the "Microsoft Store"
  kTooSmall,       // not larger than 450 x 400 pixels
  kNotABrowser,    // a candidate, but not a browser the game is shown in
  kBehindChosen,   // a browser candidate behind the chosen one
};

// A short name for people ("chosen", "hidden", "minimised", "untitled",
// "excluded class", "Microsoft Store", "too small", "not a browser",
// "behind the chosen browser").
const char* WindowVerdictName(WindowVerdict verdict);

struct WindowJudgement {
  WindowId window = kNoWindow;
  WindowVerdict verdict = WindowVerdict::kHidden;
};

// Every top-level window, front to back, with the verdict of the window
// search as FindGameWindow makes it while no lock is held: at most one is
// kChosen. FindGameWindow judges by the same rules, stopping at the chosen
// window, so the two never disagree.
std::vector<WindowJudgement> JudgeTopLevelWindows(Desktop& desktop);

// Chooses the game window into *hwnd (kNoWindow on false). While the lock
// holds an existing, visible, unminimised window, that window is taken with
// no further work. Otherwise the front-most browser candidate is taken; when
// the game-area origin (window-relative) is set, i.e. not (0, 0) (a weaker
// test than GameScreen::IsGameAreaKnown, which needs both non-zero), the lock
// is taken if the point at the origin belongs to that window, and a call in
// which the choice differs from the lock (the origin is covered, or a stale
// lock is held) drops the lock and returns false.
bool FindGameWindow(Desktop& desktop, WindowId* hwnd, int originX, int originY);

}  // namespace velmora
