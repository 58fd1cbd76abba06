/*
 * Builds one path per folder kind from a directory, a separator if needed and the kind's folder
 * name. The table is static, so all instances share it and destroying one empties it.
 * GetFolderPath fills an empty entry on demand; an entry already set stays put when the current
 * directory changes.
 */
#include "engine/files/DataFolders.h"

#include "platform/Files.h"
#include "platform/ShiftJis.h"

std::array<std::string, 8> DataFolders::paths_;
std::unique_ptr<DataFolders> TheDataFolders;

DataFolders::DataFolders(const DataFolderNames& names) : names_(names) {}

DataFolders::~DataFolders() {
  for (std::string& p : paths_) p.clear();
}

int DataFolders::IndexOf(uint32_t kind) {
  // 8 gives index 3; 0, 64 or a combination such as 3 gives -1.
  for (int i = 0; i < 6; ++i)
    if (kind == (1u << i)) return i;
  return -1;
}

void DataFolders::ResolveAll() {
  for (int i = 0; i < 6; ++i) SetFolderPath(1u << i, platform::CurrentDirectory());
}

void DataFolders::SetFolderPath(uint32_t kind, const std::string& dir) {
  int index = IndexOf(kind);
  if (index < 0) return;
  std::string entry = dir;
  if (!entry.empty() && entry[0] == '"') entry.erase(0, 1);
  if (!platform::EndsWithPathSeparator(entry)) entry.push_back('\\');
  entry += names_[index];
  paths_[index] = entry;
}

void DataFolders::GetFolderPath(std::string* out, uint32_t kind) {
  int index = IndexOf(kind);
  if (index < 0) {
    out->clear();
    return;
  }
  if (paths_[index].empty()) SetFolderPath(kind, platform::CurrentDirectory());
  *out = paths_[index];
}
