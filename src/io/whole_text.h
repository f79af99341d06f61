#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"

namespace fiab::io {

// The whole text of a file, held in one buffer.
class WholeText {
 public:
  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  friend Result<WholeText> ReadWholeText(const std::string& name);
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

// The text of the ordinary file `name`, or of standard input for "-"
// (anything but a directory); any other kind of file is refused as one that
// cannot be opened. An ordinary file is read in pieces by several threads at once, straight into
// the buffer; a file that shrinks while it is read is an error.
Result<WholeText> ReadWholeText(const std::string& name);

}  // namespace fiab::io
