#include "util/portable/utf8_main.h"

// The arguments are bytes as the user's locale wrote them, which on every
// system the program supports is UTF-8.
int main(int argc, char** argv) {
  return velmora::Utf8Main(argc, argv);
}
