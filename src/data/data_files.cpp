#include "data/data_files.h"

#include <string>
#include <string_view>

#include "data/lot_record.h"
#include "platform/folder.h"
#include "platform/text_console.h"

namespace fiab {
namespace {

// Longer names are cut to this many characters.
constexpr std::size_t kMaxNameLength = 79;

// Whether the load dialogue got a lot, or starts over with a fresh listing.
enum class LoadOutcome { kLoaded, kStartOver };

// An empty line, the prompt, and the name typed behind it.
std::string AskFileName(TextConsole& console, std::string_view prompt) {
  console.EndLine();
  console.Write(prompt);
  std::string name = console.ReadLine();
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return name;
}

void WriteLine(TextConsole& console, const std::string& text) {
  console.Write(text);
  console.EndLine();
}

// The message on a refused load, after an empty line.
void WriteLoadRefusal(TextConsole& console, const std::string& text) {
  console.EndLine();
  WriteLine(console, text);
}

LoadOutcome AskAndLoad(TextConsole& console, const Folder& folder, TestLot& lot) {
  for (;;) {
    const std::string name = AskFileName(console, "Nume fisier de incarcat :");
    console.EndLine();
    if (name.empty()) {
      // No name stands for the keyboard: the record would be read from it,
      // and the one line typed is always shorter than a record.
      console.ReadLine();
      return LoadOutcome::kStartOver;
    }
    LotRecord record{};
    switch (folder.ReadRecord(name, record)) {
      case RecordRead::kIncomplete:
        return LoadOutcome::kStartOver;
      case RecordRead::kNotOpened:
        WriteLoadRefusal(console,
                         "Fisierul " + name + " nu exista pe disc ! Introduceti alt nune !");
        break;
      case RecordRead::kRead:
        if (const auto loaded = DecodeLotRecord(record)) {
          lot = *loaded;
          return LoadOutcome::kLoaded;
        }
        WriteLoadRefusal(console,
                         "Fisierul " + name + " nu contine un lot valid ! Introduceti alt nume !");
        WriteLine(console, "(numarul de defecte sau de intervale este mai mare de 200)");
        break;
    }
  }
}

}  // namespace

void SaveTestLot(TextConsole& console, Folder& folder, const TestLot& lot) {
  ListDataFiles(console, folder);
  const LotRecord record = EncodeLotRecord(lot);
  for (;;) {
    const std::string name = AskFileName(console, "Nume fisier de salvat :");
    // No name stands for the console, which is always there: it exists.
    const RecordWrite outcome =
        name.empty() ? RecordWrite::kExists : folder.WriteNewRecord(name, record);
    switch (outcome) {
      case RecordWrite::kWritten:
        return;
      case RecordWrite::kExists:
        WriteLine(console, "Fisierul " + name + " deja exista pe disc. Dati alt nume !");
        break;
      case RecordWrite::kNotWritable:
        WriteLine(console, "Fisierul " + name + " nu poate fi scris pe disc. Dati alt nume !");
        break;
    }
  }
}

void LoadTestLot(TextConsole& console, const Folder& folder, TestLot& lot) {
  for (;;) {
    ListDataFiles(console, folder);
    if (AskAndLoad(console, folder, lot) == LoadOutcome::kLoaded) return;
    console.ClearScreen();
  }
}

}  // namespace fiab
