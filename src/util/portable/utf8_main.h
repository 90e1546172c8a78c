// The entry point of a command-line program whose arguments are UTF-8 text
// on every platform. The program defines velmora::Utf8Main instead of main
// and links velmora_utf8_main, which holds the real entry point: on Windows
// that is wmain, because the narrow command line is in the ANSI code page
// and loses every letter outside it (a picture in a folder named in Greek,
// say); elsewhere the arguments are passed on as they are.
//
// Failure behaviour: on Windows, ill-formed UTF-16 in an argument becomes
// U+FFFD replacement characters; nothing throws.
#pragma once

namespace velmora {

int Utf8Main(int argc, char** argv);

}  // namespace velmora
