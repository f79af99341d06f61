// The program in a web page: its folder from the browser's storage, the
// program on the page's canvas and keyboard, then a closing screen.

#include "platform/machine.h"
#include "platform/web/browser_folder.h"
#include "platform/web/web_host.h"
#include "shell/program.h"

int main() {
  fiab::BrowserFolder folder;
  fiab::WebHost host;
  fiab::Machine machine(host, folder);
  const int exit_code = fiab::RunProgram(machine);
  host.ShowProgramEnded(machine.console);
  return exit_code;
}
