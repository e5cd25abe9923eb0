// The free space's lines: the three lines that stay, one note line that the newest passing
// note, the autosave's failure or the damaged-cave warning holds, and a cave switch that
// takes the notes about the cave before away.
#include "window/note_lines.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <utility>
#include <vector>

namespace cave {
namespace {

class NoteLinesTest : public ::testing::Test {
 protected:
  NoteLinesTest() {
    label_.resize(400, 80);
    lines_.SetLabel(&label_);
  }
  QString Shown() const { return label_.text(); }

  QLabel label_;
  NoteLines lines_;
};

TEST_F(NoteLinesTest, TheNoteLineHoldsTheWarningsWhileTheyLastAndElseTheNewestPassingNote) {
  struct Step {
    NoteLine line;
    std::string text;
    const char* shown;
  };
  const std::vector<Step> steps = {
      {NoteLine::kSet, "Unsaved: new set", "Unsaved: new set"},
      {NoteLine::kMirror, "Mirror: off", "Mirror: off\nUnsaved: new set"},
      {NoteLine::kCell, "Zoom: 25 px a cell", "Mirror: off\nZoom: 25 px a cell\nUnsaved: new set"},
      {NoteLine::kStep, "Undone: a stroke",
       "Mirror: off\nZoom: 25 px a cell\nUnsaved: new set\nUndone: a stroke"},
      // A newer passing note replaces the older one on the line.
      {NoteLine::kCopy, "Copied 3 x 2",
       "Mirror: off\nZoom: 25 px a cell\nUnsaved: new set\nCopied 3 x 2"},
      // The autosave's failure takes the line over until it is cleared.
      {NoteLine::kAutosave, "Autosave failed: disk full",
       "Mirror: off\nZoom: 25 px a cell\nUnsaved: new set\nAutosave failed: disk full"},
      {NoteLine::kFlip, "Flipped",
       "Mirror: off\nZoom: 25 px a cell\nUnsaved: new set\nAutosave failed: disk full"},
      {NoteLine::kUnownedCave, kUnownedCaveNote,
       "Mirror: off\nZoom: 25 px a cell\nUnsaved: new set\nThis cave is damaged: Reset it or "
       "choose another cave."},
      {NoteLine::kUnownedCave, "",
       "Mirror: off\nZoom: 25 px a cell\nUnsaved: new set\nAutosave failed: disk full"},
      // Cleared: the newest passing note shows again.
      {NoteLine::kAutosave, "", "Mirror: off\nZoom: 25 px a cell\nUnsaved: new set\nFlipped"},
      {NoteLine::kCell, "", "Mirror: off\nUnsaved: new set\nFlipped"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    lines_.ShowNote(steps[i].line, steps[i].text);
    EXPECT_EQ(Shown().toStdString(), steps[i].shown) << i;
  }
}

TEST_F(NoteLinesTest, AnotherCaveTakesTheNotesAboutTheCaveBeforeAndKeepsTheWarnings) {
  lines_.CaveShown(3);
  lines_.ShowNote(NoteLine::kStep, "Undone: a stroke");
  lines_.CaveShown(3);  // the same cave: the note stays
  EXPECT_EQ(Shown(), "Undone: a stroke");
  for (NoteLine passing : {NoteLine::kStep, NoteLine::kFlip, NoteLine::kCopy}) {
    lines_.ShowNote(passing, "about cave 3");
    lines_.CaveShown(4);
    EXPECT_EQ(Shown(), "") << static_cast<int>(passing);
    lines_.CaveShown(3);
  }
  // The check after a Save speaks of the set, and the warnings of what is still true.
  const std::pair<NoteLine, const char*> kept[] = {
      {NoteLine::kCheck, "Saved: no warnings"},
      {NoteLine::kAutosave, "Autosave failed: disk full"},
      {NoteLine::kUnownedCave, kUnownedCaveNote},
  };
  for (const auto& [line, text] : kept) {
    lines_.ShowNote(line, text);
    lines_.CaveShown(4);
    EXPECT_EQ(Shown().toStdString(), text);
    lines_.ShowNote(line, "");
    lines_.CaveShown(3);
  }
}

TEST_F(NoteLinesTest, ALineTooLongEndsInAnEllipsisAndTheTooltipShowsEveryNoteWhole) {
  const QString long_line(200, 'W');
  lines_.ShowLine(NoteLine::kSet, "Unsaved: new set");
  EXPECT_EQ(label_.toolTip(), "");
  lines_.ShowLine(NoteLine::kStep, long_line);
  const QStringList shown = Shown().split('\n');
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], "Unsaved: new set");
  EXPECT_TRUE(shown[1].endsWith(QChar(0x2026))) << shown[1].toStdString();
  EXPECT_LT(shown[1].size(), long_line.size());
  EXPECT_EQ(label_.toolTip(), "Unsaved: new set\n" + long_line);
  // A note hidden under a warning is in the tooltip too.
  lines_.ShowLine(NoteLine::kStep, "Undone: a stroke");
  lines_.ShowLine(NoteLine::kAutosave, "Autosave failed: disk full");
  EXPECT_EQ(Shown(), "Unsaved: new set\nAutosave failed: disk full");
  EXPECT_TRUE(label_.toolTip().contains("Undone: a stroke")) << label_.toolTip().toStdString();
}

}  // namespace
}  // namespace cave
