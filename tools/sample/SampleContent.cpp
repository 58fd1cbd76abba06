/*
 * Builds the content file as one string, table by table: a heading, a comment on the row format,
 * then rows supplied by the sample part that owns the data. Most tables are common to both
 * programs, while a middle section depends on which program is asked for. The text stays in UTF-8
 * and is returned, not written to disk.
 */
#include "tools/sample/SampleContent.h"

#include "scenario/content/ContentShape.h"
#include "tools/sample/SampleChoices.h"
#include "tools/sample/SampleHistory.h"
#include "tools/sample/SampleMuseum.h"
#include "tools/sample/SampleGallery.h"
#include "tools/sample/SampleEpilogue.h"
#include "tools/sample/SampleStage.h"

std::string SampleContentFileName(Program program) { return ContentValuesOf(program).FileName; }

std::string SampleContentText(Program program) {
  const bool second = program == Program::Second;
  // Row suppliers must end their last row with a newline, since the one that opens the next piece
  // is meant as the blank line between tables.
  std::string text =
      "# The sample game's content: one table row a line, in the [table] above it.\n"
      "# Lines starting with # are comments; the README tells every table's rows.\n"
      "\n"
      "[faces]\n"
      "# character picture, its face sheet (both in the chara folder), face rectangle row\n" +
      SampleFaceRows() +
      "\n"
      "[choices]\n"
      "# list, option, then the twelve points it adds to the route counters\n";
  text += SampleChoicePoints();
  text +=
      "\n"
      "[cg]\n"
      "# group, CG, the names of its variants (picture folder)\n" +
      SampleCgRows();
  // Only the second program gets day plates and an epilogue; the day plate table is a heading
  // without rows.
  if (second) {
    text +=
        "\n"
        "[dayplate]\n"
        "# plate NAME, parts NAME (system folder)\n"
        "\n"
        "[epilogue]\n"
        "# line (0 to 53), voice or -, the text\n" +
        SampleEpilogueRows(program);
  } else {
    // Only the first program gets these two tables, so SampleGalleryRows can work from the first
    // program's layout without being told the program.
    text +=
        "\n"
        "[gallery]\n"
        "# group, page, page picture, thumbnail sheet, page-button sheet (system folder)\n" +
        SampleGalleryRows() +
        "\n"
        "[replay]\n"
        "# scene (1 to 5), script\n" +
        SampleReplayRows();
  }
  text +=
      "\n"
      "[museum]\n"
      "# group, scene, script\n" +
      SampleMuseumRows() +
      "\n"
      "[exitvoices]\n"
      "# side button (1 to 4), one voice for each heroine\n" +
      SampleExitVoiceRows() +
      "\n"
      "[staff]\n"
      "# entry (1 to 11), picture (system folder), voice or - (entries 9 to 11), name\n" +
      SampleStaffRows() +
      "\n"
      "[backlog]\n"
      "# heroine H NAME; icons H VOICE...; exclude VOICE...\n";
  // Last piece: the text ends exactly as these rows end.
  text += SampleBacklogHeroines();
  return text;
}
