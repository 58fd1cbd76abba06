/*
 * Builds the content tables at start and puts them in TheGameContent. An empty GameContent of the
 * given shape is made first and replaced only when the whole file has been read and parsed, so
 * TheGameContent is set on every path that returns, including a missing, oversized or unreadable
 * file. Lines the parser rejects are reported without dropping the rest.
 */
#include "scenario/content/LoadGameContent.h"

#include <algorithm>
#include <string_view>

#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

namespace {

void Report(const std::string& textUtf8) {
  // The texts are built in UTF-8, while the box is given Shift-JIS.
  platform::ShowMessageBox(platform::Utf8ToSjis(textUtf8), "Error:Content", platform::BoxButtons::Ok,
                           platform::BoxIcon::None);
}

}  // namespace

std::string ContentProblemText(const std::string& fileName, const std::vector<ContentProblem>& problems) {
  std::string text = fileName + ": " + std::to_string(problems.size()) +
                     (problems.size() == 1 ? " line was skipped" : " lines were skipped");
  // With 12 problems the box names the first ten and ends with "and 2 more".
  for (size_t i = 0; i < problems.size() && i < kContentProblemsShown; ++i)
    text += "\nline " + std::to_string(problems[i].Line) + ": " + problems[i].Reason;
  if (problems.size() > kContentProblemsShown)
    text += "\nand " + std::to_string(problems.size() - kContentProblemsShown) + " more";
  return text;
}

void LoadGameContent(const ContentValues& values) {
  auto content = std::make_unique<GameContent>(values.Shape);
  const std::string path = platform::CurrentDirectory() + "\\" + values.FileName;
  if (auto file = platform::OpenForRead(path)) {
    const int64_t size = std::max<int64_t>(file->Size(), 0);
    // The size is checked before the buffer is allocated, so a huge file costs no memory.
    if (size > int64_t(kContentFileBytesMax)) {
      Report(values.FileName + ": larger than " + std::to_string(kContentFileBytesMax >> 20) + " MiB, not read");
    } else {
      std::string text(size_t(size), '\0');
      if (!file->ReadExact(text.data(), text.size())) {
        Report(values.FileName + ": could not be read");
      } else {
        ContentReading reading = ContentReader::Read(text, values.Shape);
        if (!reading.Problems.empty()) Report(ContentProblemText(values.FileName, reading.Problems));
        *content = std::move(reading.Content);
      }
    }
  }
  TheGameContent = std::move(content);
}

void FreeGameContent() { TheGameContent.reset(); }
