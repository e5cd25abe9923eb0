// Labels fitted to their text with one layout must come out as large as the label itself
// would make them.
#include "window/label_size.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "window/form_layout.h"

namespace cave {
namespace {

// The texts run from empty and whitespace through a newline, a tab, an entity-like string, Latin-1
// letters and fifty W's to counter lines of growing digit count.
std::vector<QString> Texts() {
  std::vector<QString> texts = {"",
                                " ",
                                "Start",
                                "Start : 1 _ 1",
                                "End   : 0 _ 0",
                                "Start : 255 _ 128",
                                "Cave NO. in List: 253",
                                "Cave NO. on HDD: 17",
                                "Cave Size in Bytes: 65633",
                                QString::fromLatin1("Caf\xe9 \xdf\xff\xa0\xbf"),
                                QString(50, 'W'),
                                "two\nlines",
                                "tab\tin it",
                                "&amp; not rich"};
  // n takes 0, 7, …, 1197, which is 172 values under four heads each, so 688 texts whose numbers
  // have one to four digits.
  for (int n = 0; n <= 1200; n += 7) {
    for (const char* head : {"Gems:", "Stones:", "Skulls:", "Ghosts:"})
      texts.push_back(head + QString::number(n));
  }
  // Numbers at the step from four to five digits, and either side of 65535.
  for (int n : {9999, 10000, 65535, 65536}) texts.push_back("Stones:" + QString::number(n));
  return texts;
}

TEST(LabelSize, OneLayoutGivesTheSizeTheLabelAsksFor) {
  for (bool bold : {false, true}) {
    QWidget parent;
    // Both labels start from the same text and take the texts in turn, so each fit begins from the
    // previous text's size.
    QLabel fitted("Stones:", &parent);
    fitted.setFont(ControlFont(bold));
    QLabel asked("Stones:", &parent);
    asked.setFont(ControlFont(bold));
    for (const QString& text : Texts()) {
      SetTextAndFit(fitted, text);
      asked.setText(text);
      asked.adjustSize();
      ASSERT_EQ(fitted.size(), asked.size()) << text.toStdString() << (bold ? " bold" : "");
      // The fitted size must also match the label's own size hint, not only what adjustSize gives.
      ASSERT_EQ(fitted.size(), fitted.sizeHint()) << text.toStdString();
    }
  }
}

TEST(LabelSize, LabelsThatAreNotPlainAreAsked) {
  QWidget parent;
  QLabel rich("<b>bold</b>", &parent);
  // Rich text, word wrap and a frame each make PlainLabelSize give no size.
  EXPECT_FALSE(PlainLabelSize(rich));
  QLabel wrapped("some words", &parent);
  wrapped.setWordWrap(true);
  EXPECT_FALSE(PlainLabelSize(wrapped));
  QLabel framed("framed", &parent);
  framed.setFrameStyle(QFrame::Box);
  EXPECT_FALSE(PlainLabelSize(framed));
  // Even so, SetTextAndFit must leave the framed label at its size hint.
  SetTextAndFit(framed, "framed again");
  EXPECT_EQ(framed.size(), framed.sizeHint());
}

}  // namespace
}  // namespace cave
