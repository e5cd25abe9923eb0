// The note label draws its lines as a plain QLabel draws the same text, pixel for pixel, on
// its first paint and on later ones that take its lines from what it laid out before.
#include "window/note_label.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "window/form_layout.h"

namespace cave {
namespace {

void SetUpLike(QLabel& label, const QString& text) {
  label.setFont(ControlFont());
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
  label.setPalette(palette);
  label.setGeometry(4, 524, 156, 66);
  label.setWordWrap(false);
  label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label.setText(text);
}

QImage Shot(QLabel& label) {
  QImage image(label.size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  label.render(&image);
  return image;
}

bool AnyTextDrawn(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(0, 0, 0)) return true;
    }
  }
  return false;
}

TEST(NoteLabel, DrawsEachTextAsAPlainLabelDoes) {
  const QString texts[] = {
      "Mirror: off\nZoom: 25 px a cell\nUnsaved: new set\nUndone: stroke of 1000 cells",
      QString::fromUtf8("Mirror: left-right\nCell (3, 4): Stone\nSaved: a – b.set\nRedone: fill…"),
      "one line",
      QString::fromUtf8("Ww gg jj\nÄÖ ¿?\n\nafter an empty line\nfifth\nsixth, below the label"),
      "<b>Looks like rich text</b>\nsecond",
      "Save && quit\nthe second line",
  };
  NoteLabel notes;
  QLabel plain;
  // The same texts twice over: the second time every line is drawn from its kept layout.
  for (int round = 0; round < 2; ++round) {
    for (const QString& text : texts) {
      SetUpLike(notes, text);
      SetUpLike(plain, text);
      const QImage expected = Shot(plain);
      ASSERT_TRUE(AnyTextDrawn(expected)) << text.toStdString();
      EXPECT_EQ(Shot(notes), expected) << text.toStdString() << " (round " << round << ")";
    }
  }
}

TEST(NoteLabel, TakesANewFontForLinesItLaidOutBefore) {
  NoteLabel notes;
  QLabel plain;
  SetUpLike(notes, "Mirror: off\nZoom: 25 px a cell");
  SetUpLike(plain, "Mirror: off\nZoom: 25 px a cell");
  (void)Shot(notes);
  QFont bold = ControlFont(true);
  notes.setFont(bold);
  plain.setFont(bold);
  EXPECT_EQ(Shot(notes), Shot(plain));
}

}  // namespace
}  // namespace cave
