// velmora-cli cut: cuts one reference picture out of a screenshot of the real
// game, at the size the program expects for that id, into the pictures
// override folder, so the assistant can be fitted to the game's own pictures:
// `pictures` beside the executable, or the user's data folder when the
// program's own folder cannot be written (an installed program).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/picture_file.h"
#include "cli/verbs.h"
#include "game/picture_ids.h"
#include "imaging/bitmap_ops.h"
#include "imaging/bmp_file.h"
#include "util/data_dirs.h"
#include "util/program_folder.h"
#include "util/utf8_path.h"

namespace velmora::cli {
namespace {

struct CutOptions {
  std::string image;
  std::string out_dir;
  int id = 0;
  Point at{};
  bool has_id = false;
  bool has_at = false;
};

bool ParseInt(std::string_view text, int* value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && ptr == end;
}

bool ParsePoint(const std::string& text, Point* p) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  const std::string_view view(text);
  return ParseInt(view.substr(0, comma), &p->x) && ParseInt(view.substr(comma + 1), &p->y);
}

bool ParseOptions(const Args& args, CutOptions* o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--id" && has_value) {
      if (!ParseInt(args[++i], &o->id)) {
        std::fprintf(stderr, "velmora-cli cut: --id needs a number, not '%s'\n", args[i].c_str());
        return false;
      }
      o->has_id = true;
    } else if (a == "--at" && has_value) {
      if (!ParsePoint(args[++i], &o->at)) {
        std::fprintf(stderr, "velmora-cli cut: --at needs X,Y, not '%s'\n", args[i].c_str());
        return false;
      }
      o->has_at = true;
    } else if (a == "--out" && has_value) {
      o->out_dir = args[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "velmora-cli cut: unknown or incomplete option '%s'\n", a.c_str());
      return false;
    } else if (o->image.empty()) {
      o->image = a;
    } else {
      std::fprintf(stderr, "velmora-cli cut: more than one picture given\n");
      return false;
    }
  }
  if (o->image.empty() || !o->has_id || !o->has_at) {
    std::fprintf(stderr, "velmora-cli cut: a picture, --id and --at are needed\n");
    return false;
  }
  return true;
}

}  // namespace

int RunCutVerb(const Args& args) {
  CutOptions options;
  if (!ParseOptions(args, &options)) {
    std::fprintf(stderr, "usage: velmora-cli cut IMAGE --id N --at X,Y [--out DIR]\n");
    return 2;
  }
  const std::optional<PictureInfo> picture = FindPictureInfo(options.id);
  if (!picture) {
    std::fprintf(stderr, "velmora-cli cut: the program uses no picture with id %d\n", options.id);
    return 2;
  }
  std::string error;
  const Image screenshot = ReadPictureFile(options.image, &error);
  if (screenshot.empty()) {
    std::fprintf(stderr, "velmora-cli cut: %s\n", error.c_str());
    return 2;
  }
  const int l = options.at.x;
  const int t = options.at.y;
  // 64-bit sums: an --at near the int limit must not wrap into the picture.
  const bool fits = l >= 0 && t >= 0 &&
                    static_cast<int64_t>(l) + picture->width <= screenshot.width() &&
                    static_cast<int64_t>(t) + picture->height <= screenshot.height();
  if (!fits) {
    std::fprintf(stderr,
                 "velmora-cli cut: picture %d is %d x %d; at (%d, %d) it does not fit inside "
                 "'%s' (%d x %d)\n",
                 picture->id, picture->width, picture->height, l, t, options.image.c_str(),
                 screenshot.width(), screenshot.height());
    return 2;
  }

  const std::string dir = options.out_dir.empty()
                              ? ChoosePictureWriteFolder(ProgramFolder(), UserDataFolder())
                              : options.out_dir;
  if (dir.empty()) {
    std::fprintf(stderr,
                 "velmora-cli cut: neither the program's folder nor the user's data folder can "
                 "be told; give --out DIR\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(PathFromUtf8(dir), ec);
  const std::string path = dir + "/" + std::to_string(picture->id) + ".bmp";
  Image cut;
  CropBitmap(screenshot, l, t, l + picture->width - 1, t + picture->height - 1, &cut);
  if (!WriteBmpFile(cut, path)) {
    std::fprintf(stderr, "velmora-cli cut: cannot write '%s'\n", path.c_str());
    return 2;
  }
  std::printf("wrote %s (%d x %d from (%d, %d) of %s: %s)\n", path.c_str(), picture->width,
              picture->height, l, t, options.image.c_str(), picture->shows);
  return 0;
}

}  // namespace velmora::cli
