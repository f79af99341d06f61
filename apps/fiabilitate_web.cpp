// The program in a web page: the lot folder from the browser's storage, the
// program on the page's canvas and keyboard, then a closing screen.

#include "platform/machine.h"
#include "platform/web/lot_folder.h"
#include "platform/web/web_host.h"
#include "shell/program.h"

int main() {
  fiab::OpenLotFolder();
  fiab::WebHost host;
  fiab::Machine machine(host);
  const int exit_code = fiab::RunProgram(machine);
  host.ShowProgramEnded(machine.console);
  return exit_code;
}
