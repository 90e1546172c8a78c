// velmora-painter: paints the project's pictures, icons and start-up sound.
//
//   velmora-painter <source-dir> [--sheet <file.png> [--scale <n>] [--only <id,id...>]]
//
// Writes <source-dir>/res/pictures/<id>.bmp, res/icons/{128,133,134}.png,
// res/icons/{128,133,134}.ico, res/icons/hicolor/<n>x<n>/apps/velmora.png and res/Tarnwick.wav;
// --sheet also writes an enlarged overview of the pictures and icons (icons on their key colour).
// Exit status 0 when every file was written, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "game/reader_colours.h"
#include "imaging/bmp_file.h"
#include "imaging/matching.h"
#include "painter/chime.h"
#include "painter/contact_sheet.h"
#include "painter/ico_file.h"
#include "painter/icons.h"
#include "painter/picture_table.h"
#include "painter/png_file.h"

namespace {

// A colour the board's readers count that `picture` holds, or null. The
// readers would count such a picture's pixels as a dish mark.
const velmora::ReaderColour* ReaderColourHeld(const velmora::Image& picture) {
  for (const velmora::ReaderColour& c : velmora::kMarkColours) {
    if (velmora::CountColorPixels(picture, c.colour, c.tolerance) > 0) return &c;
  }
  if (velmora::CountColorPixels(picture, velmora::kProgressColour.colour,
                                velmora::kProgressColour.tolerance) > 0) {
    return &velmora::kProgressColour;
  }
  return nullptr;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: velmora-painter <source-dir> [--sheet <file.png> [--scale <n>] [--only <id,...>]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace velmora::painter;
  if (argc < 2) return Usage();
  const fs::path root = argv[1];
  std::string sheet_path;
  int scale = 4;
  std::set<int> only;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sheet" && i + 1 < argc) {
      sheet_path = argv[++i];
    } else if (arg == "--only" && i + 1 < argc) {
      std::stringstream ids(argv[++i]);
      for (std::string id; std::getline(ids, id, ',');) only.insert(std::atoi(id.c_str()));
    } else if (arg == "--scale" && i + 1 < argc) {
      scale = std::max(1, std::atoi(argv[++i]));
    } else {
      return Usage();
    }
  }

  bool ok = true;
  auto report = [&ok](bool written, const fs::path& path) {
    if (!written) {
      std::fprintf(stderr, "velmora-painter: cannot write %s\n", path.c_str());
      ok = false;
    }
  };
  std::error_code ec;
  fs::create_directories(root / "res" / "pictures", ec);
  fs::create_directories(root / "res" / "icons", ec);

  const std::vector<PaintedPicture> pictures = PaintAllPictures();
  for (const PaintedPicture& p : pictures) {
    const fs::path path = root / "res" / "pictures" / (std::to_string(p.id) + ".bmp");
    if (const velmora::ReaderColour* held = ReaderColourHeld(p.image)) {
      std::fprintf(stderr, "velmora-painter: picture %d holds the %s colour the readers count\n",
                   p.id, held->what);
      ok = false;
      continue;
    }
    report(velmora::WriteBmpFile(p.image, path.string()), path);
  }
  const fs::path icons = root / "res" / "icons";
  report(WriteRgbaPngFile(PaintAppIcon(), (icons / "128.png").string(), kIconClear),
         icons / "128.png");
  report(WriteRgbaPngFile(PaintPlayIcon(), (icons / "133.png").string(), kIconClear),
         icons / "133.png");
  report(WriteRgbaPngFile(PaintFolderIcon(), (icons / "134.png").string(), kIconClear),
         icons / "134.png");
  // The Windows program's icon 128, at the sizes Windows shows it: the
  // caption and tray (16), the taskbar (32) and the desktop (48).
  std::vector<velmora::Image> windows_icon;
  for (const int size : {16, 24, 32, 48}) windows_icon.push_back(PaintAppIcon(size));
  report(WriteIcoFile(windows_icon, (icons / "128.ico").string(), kIconClear), icons / "128.ico");
  // The options dialog's play and browse buttons show these on Windows.
  report(WriteIcoFile({PaintPlayIcon()}, (icons / "133.ico").string(), kIconClear),
         icons / "133.ico");
  report(WriteIcoFile({PaintFolderIcon()}, (icons / "134.ico").string(), kIconClear),
         icons / "134.ico");
  // The desktop's menus and launchers take the icon from the icon theme.
  for (const int size : kAppIconThemeSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path dir = icons / "hicolor" / folder / "apps";
    fs::create_directories(dir, ec);
    report(WriteRgbaPngFile(PaintAppIcon(size), (dir / "velmora.png").string(), kIconClear),
           dir / "velmora.png");
  }
  constexpr int kSampleRate = 22050;
  const fs::path sound = root / "res" / "Tarnwick.wav";
  report(WriteWavFile(SynthesiseChime(kSampleRate), kSampleRate, sound.string()), sound);

  if (!sheet_path.empty()) {
    std::vector<PaintedPicture> shown = pictures;
    shown.push_back({128, PaintAppIcon()});
    shown.push_back({133, PaintPlayIcon()});
    shown.push_back({134, PaintFolderIcon()});
    if (!only.empty()) {
      std::erase_if(shown, [&only](const PaintedPicture& p) { return !only.contains(p.id); });
    }
    report(WriteRgbaPngFile(MakeContactSheet(shown, scale), sheet_path), sheet_path);
  }
  std::printf("velmora-painter: %zu pictures, 3 icons, the icon theme and a sound in %s\n",
              pictures.size(), (root / "res").c_str());
  return ok ? 0 : 1;
}
