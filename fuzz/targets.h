// The bodies of the fuzz targets, one function per input reader. The
// libFuzzer entry points call them, and the normal test suite runs them over
// the committed seeds and over every input that once made them fail.
//
// Thread-safety: none; each call resets the process-wide state it uses.
// Failure behaviour: a broken invariant prints what broke and aborts, which
// libFuzzer reports as a crash and the test suite as a dead test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::fuzz {

// DecodeBmp on the bytes; a decoded picture must be well formed and survive
// EncodeBmp and DecodeBmp unchanged.
void RunBmpInput(const uint8_t* data, size_t size);

// The bytes as a settings file: ProfileText lookups and edits in memory, and
// GetProfileInt, GetProfileString and ReadSettings on a file holding them.
void RunProfileInput(const uint8_t* data, size_t size);

// A browser window whose page shows a picture built from the bytes (a game
// screen with damage painted over it, or raw pixels), read several times with
// GameScreen::ReadScreen.
void RunReadScreenInput(const uint8_t* data, size_t size);

// The bytes as the input file of `velmora-cli decide`.
void RunDecideInput(const uint8_t* data, size_t size);

}  // namespace velmora::fuzz
