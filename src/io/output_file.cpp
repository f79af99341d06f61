/*
 * Writes an output in two steps, so that a caller can have all bytes on disk before any name
 * appears. Staging hands the bytes to a StagedFile and wraps it in a PendingOutput if that went
 * well; committing asks the same StagedFile to take the final name. A failure of either step is
 * put into words by one shared function.
 */
#include "io/output_file.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <utility>

namespace fiab::io {
namespace {

// What a person is told of a system error while writing; one row an error,
// its words. Other errors say only that the file cannot be written.
struct ErrorWords {
  int error_number;
  const char* words;
};

constexpr std::array<ErrorWords, 7> kErrorWords{{
    {ENOSPC, "nu mai este loc pe disc"},
    {EDQUOT, "cota de disc este depasita"},
    {EFBIG, "fisierul ar depasi marimea permisa"},
    {EACCES, "scrierea nu este permisa"},
    {EPERM, "scrierea nu este permisa"},
    {EROFS, "discul este numai pentru citire"},
    {EIO, "eroare de intrare-iesire la scriere"},
}};

// The outcome is judged first, as the two refusals over the name need no error number; the table
// serves the rest. Both callers rule out kDone before they come here.
Refusal RefusalOf(const std::string& name, FileWrite outcome, int error_number) {
  switch (outcome) {
    case FileWrite::kNameTaken:
      return Refusal{name + ": fisierul exista deja (--force il inlocuieste)"};
    case FileWrite::kNotReplaceable:
      return Refusal{name + ": nu este un fisier obisnuit si nu este inlocuit"};
    case FileWrite::kDone:
    case FileWrite::kFailed:
      break;
  }
  for (const ErrorWords& row : kErrorWords) {
    if (row.error_number == error_number) {
      return Refusal{name + ": fisierul nu poate fi scris (" + row.words + ")"};
    }
  }
  return Refusal{name + ": fisierul nu poate fi scris"};
}

FilePlacement PlacementOf(Overwrite overwrite) {
  return overwrite == Overwrite::kReplace ? FilePlacement::kReplace : FilePlacement::kNewName;
}

}  // namespace

PendingOutput::PendingOutput(std::string name, StagedFile staged)
    : name_(std::move(name)), staged_(std::move(staged)) {}

// A name that was free at staging can be taken by now, so a good staging does not promise a good
// commit, and this status must be checked too.
Status PendingOutput::Commit() {
  const FileWrite committed = staged_.Commit();
  if (committed == FileWrite::kDone) return {};
  return RefusalOf(name_, committed, staged_.error_number());
}

Result<PendingOutput> StageOutputFile(const std::string& name, std::string_view bytes,
                                      Overwrite overwrite, FileCalls& calls) {
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  StagedFile staged(AT_FDCWD, name, data, PlacementOf(overwrite), calls);
  if (staged.outcome() != FileWrite::kDone) {
    return RefusalOf(name, staged.outcome(), staged.error_number());
  }
  // The temporary passes to the pending output, which from here on decides whether it is named or
  // dropped.
  return PendingOutput(name, std::move(staged));
}

}  // namespace fiab::io
