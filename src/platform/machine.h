#pragma once

#include "platform/graphics_device.h"
#include "platform/host.h"
#include "platform/text_console.h"

namespace fiab {

// Everything the program runs on: the raster screen, the text console with
// its keyboard, speaker and clock, and the backend behind both.
struct Machine {
  explicit Machine(Host& backend) : host(backend), console(backend) {
    host.Bind(graphics, console);
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host;
  GraphicsDevice graphics;
  TextConsole console;
};

}  // namespace fiab
