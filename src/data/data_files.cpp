#include "data/data_files.h"

#include <string>
#include <string_view>

#include "data/lot_file.h"
#include "data/lot_record.h"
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

LoadOutcome AskAndLoad(TextConsole& console, TestLot& lot) {
  for (;;) {
    const std::string name = AskFileName(console, "Nume fisier de incarcat :");
    console.EndLine();
    if (name.empty()) {
      // No name stands for the keyboard: the record would be read from it,
      // and the one line typed is always shorter than a record.
      console.ReadLine();
      return LoadOutcome::kStartOver;
    }
    const LotFileContent file = ReadLotFile(name);
    switch (file.status) {
      case LotFileRead::kIncomplete:
        return LoadOutcome::kStartOver;
      case LotFileRead::kNotOpened:
        WriteLoadRefusal(console,
                         "Fisierul " + name + " nu exista pe disc ! Introduceti alt nune !");
        break;
      case LotFileRead::kRead:
        if (const auto loaded = DecodeLotRecord(file.record)) {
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

void SaveTestLot(TextConsole& console, const TestLot& lot) {
  ListDataFiles(console);
  const LotRecord record = EncodeLotRecord(lot);
  for (;;) {
    const std::string name = AskFileName(console, "Nume fisier de salvat :");
    // No name stands for the console, which is always there: it exists.
    const LotFileWrite outcome =
        name.empty() ? LotFileWrite::kExists : WriteNewLotFile(name, record);
    switch (outcome) {
      case LotFileWrite::kWritten:
        return;
      case LotFileWrite::kExists:
        WriteLine(console, "Fisierul " + name + " deja exista pe disc. Dati alt nume !");
        break;
      case LotFileWrite::kNotWritable:
        WriteLine(console, "Fisierul " + name + " nu poate fi scris pe disc. Dati alt nume !");
        break;
    }
  }
}

void LoadTestLot(TextConsole& console, TestLot& lot) {
  for (;;) {
    ListDataFiles(console);
    if (AskAndLoad(console, lot) == LoadOutcome::kLoaded) return;
    console.ClearScreen();
  }
}

}  // namespace fiab
