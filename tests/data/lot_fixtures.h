#pragma once

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/lot_record.h"
#include "platform/text_console.h"
#include "support/file_times.h"

namespace fiab::testing {

// Writes `bytes` as the whole content of a file.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> BytesOf(const LotRecord& record) {
  return {record.begin(), record.end()};
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A sample lot shipped in workspace/, as its file holds it; nothing when the
// file is not one whole record.
inline std::optional<TestLot> WorkspaceLot(const std::string& name) {
  const std::vector<std::uint8_t> bytes =
      ReadBytes(std::filesystem::path(FIAB_SOURCE_DIR) / "workspace" / name);
  if (bytes.size() != kLotRecordSize) return std::nullopt;
  LotRecord record{};
  std::copy(bytes.begin(), bytes.end(), record.begin());
  return DecodeLotRecord(record);
}

// A long line as the console shows it: 80 columns a row.
inline std::vector<std::string> WrappedRows(const std::string& line) {
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < line.size() || rows.empty(); at += TextConsole::kColumns) {
    rows.push_back(line.substr(at, TextConsole::kColumns));
  }
  return rows;
}

// The listing's heading rows for a directory (not the root).
inline std::vector<std::string> ListingHeading(const std::filesystem::path& dir) {
  std::vector<std::string> rows = WrappedRows("Directorul " + dir.string() + "/>");
  rows.push_back("Contine urmatoarele fisiere (de forma *.)");
  rows.push_back("");
  return rows;
}

}  // namespace fiab::testing
