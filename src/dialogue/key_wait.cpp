/*
 * Shows the key notice, then holds the program until a key comes.
 */
#include "dialogue/key_wait.h"

#include "platform/text_console.h"

namespace fiab {

void WaitForKeyWithNotice(TextConsole& console) {
  console.Write(kPressAnyKey);
  console.EndLine();
  console.WaitForAnyKey();
}

}  // namespace fiab
