#pragma once

#include "platform/folder.h"
#include "platform/graphics_device.h"
#include "platform/host.h"
#include "platform/text_console.h"

namespace fiab {

// Everything the program runs on: the raster screen, the text console with
// its keyboard, speaker and clock, the backend behind both, and the folder
// of documents and data files.
struct Machine {
  Machine(Host& backend, Folder& files) : host(backend), folder(files), console(backend) {
    host.Bind(graphics, console);
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host;
  Folder& folder;
  GraphicsDevice graphics;
  TextConsole console;
};

}  // namespace fiab
