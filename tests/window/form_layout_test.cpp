/*
 * Checks the main window against fixed expectations: every control's place, kind and first text,
 * the colours and fonts, the tile palette and the Tab order. The first test builds the window
 * without start-up, so it sees what the constructor alone sets up, while the other tests call
 * Start first. Each table row is found by object name through the fixture's Find, and CaptionOf
 * reads whichever text property fits the widget's kind, so a single table can describe buttons,
 * labels, group boxes and fields alike.
 */
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "tests/window/form_fixture.h"
#include "window/palette.h"

namespace cave {
namespace {

using testing::FormTest;

// One row per control. The parent is compared by object name, and the kind by class name, so a
// widget of a subclass also matches.
struct Placed {
  const char* name;
  const char* parent;
  const char* kind;
  // x and y are compared with pos(), so they are relative to the parent widget. When w is -1, only
  // the width is checked against the size hint and h is not read.
  int x, y, w, h;  // -1: sized by its text
  const char* caption;
  // Compared only for QLineEdit rows; every such row gives 3, except Cname, which gives 50.
  int limit;  // 0: none
};

// Every control of the window: its parent, kind, place and size, first caption or text and
// the most characters it takes.
const Placed kLayout[] = {
    {"EXITBTN", "FormContent", "QPushButton", 8, 8, 75, 17, "Exit", 0},
    {"MINBTN", "FormContent", "QPushButton", 88, 8, 67, 17, "Minimize", 0},
    {"IOpanel", "FormContent", "QFrame", 19, 32, 121, 105, nullptr, 0},
    {"CaveList", "FormContent", "QListWidget", 1, 141, 162, 232, nullptr, 0},
    {"CaveListProp", "FormContent", "QFrame", 13, 376, 135, 85, nullptr, 0},
    {"Gauge", "FormContent", "QProgressBar", 0, 464, 161, 5, nullptr, 0},
    {"Label23", "FormContent", "QLabel", 4, 474, -1, -1, nullptr, 0},
    {"Label24", "FormContent", "QLabel", 4, 490, -1, -1, nullptr, 0},
    {"Label25", "FormContent", "QLabel", 4, 506, -1, -1, nullptr, 0},
    {"Image31", "FormContent", "QLabel", 0, 592, 150, 150, nullptr, 0},
    {"Editor", "FormContent", "QAbstractScrollArea", 168, 8, 844, 594, nullptr, 0},
    {"ToolWindow", "FormContent", "QScrollArea", 168, 608, 353, 85, nullptr, 0},
    {"sellmP", "FormContent", "QFrame", 528, 608, 41, 41, nullptr, 0},
    {"CopyBtn", "FormContent", "QPushButton", 528, 656, 41, 17, "Copy", 0},
    {"Pastebtn", "FormContent", "QPushButton", 528, 674, 41, 17, "Paste", 0},
    {"CaveProps", "FormContent", "QFrame", 576, 608, 433, 142, nullptr, 0},
    {"InCavePanel", "FormContent", "QFrame", 168, 696, 401, 54, nullptr, 0},
    {"NewBtn", "IOpanel", "QPushButton", 8, 8, 105, 17, "New", 0},
    {"LoadBTN", "IOpanel", "QPushButton", 8, 32, 49, 17, "Load", 0},
    {"SaveBTN", "IOpanel", "QPushButton", 64, 32, 49, 17, "Save", 0},
    {"ImportBTN", "IOpanel", "QPushButton", 8, 56, 105, 17, "Import from QNv1", 0},
    {"Button1", "CaveListProp", "QPushButton", 8, 6, 121, 17, "Add one cave", 0},
    {"Button2", "CaveListProp", "QPushButton", 8, 25, 121, 17, "Delete selected cave", 0},
    {"Button3", "CaveListProp", "QPushButton", 8, 44, 121, 17, "Reset selected cave", 0},
    {"Button4", "CaveListProp", "QPushButton", 8, 63, 121, 17, "Reload selected cave", 0},
    {"Sellm", "sellmP", "QLabel", 8, 8, 25, 25, nullptr, 0},
    {"Label18", "InCavePanel", "QLabel", 3, 2, -1, -1, "In cave are:", 0},
    {"Label19", "InCavePanel", "QLabel", 3, 18, -1, -1, nullptr, 0},
    {"Label20", "InCavePanel", "QLabel", 3, 34, -1, -1, nullptr, 0},
    {"Label21", "InCavePanel", "QLabel", 83, 18, -1, -1, nullptr, 0},
    {"Label22", "InCavePanel", "QLabel", 83, 34, -1, -1, nullptr, 0},
    {"Label1", "CaveProps", "QLabel", 52, 2, -1, -1, "Player 1", 0},
    {"Label8", "CaveProps", "QLabel", 148, 2, -1, -1, "Player 2", 0},
    {"Label9", "CaveProps", "QLabel", 220, 2, -1, -1, "Cave", 0},
    {"Label2", "CaveProps", "QLabel", 4, 18, -1, -1, "Req. Dias", 0},
    {"P1RD", "CaveProps", "QLineEdit", 56, 16, 33, 21, nullptr, 3},
    {"Label7", "CaveProps", "QLabel", 100, 18, -1, -1, "Req. Dias", 0},
    {"P2RD", "CaveProps", "QLineEdit", 152, 16, 33, 21, nullptr, 3},
    {"Label3", "CaveProps", "QLabel", 4, 34, -1, -1, nullptr, 0},
    {"Label4", "CaveProps", "QLabel", 4, 50, -1, -1, nullptr, 0},
    {"Label6", "CaveProps", "QLabel", 100, 34, -1, -1, nullptr, 0},
    {"Label5", "CaveProps", "QLabel", 100, 50, -1, -1, nullptr, 0},
    {"Label10", "CaveProps", "QLabel", 204, 18, -1, -1, "Time", 0},
    {"Timedit", "CaveProps", "QLineEdit", 264, 16, 33, 21, nullptr, 3},
    {"Label11", "CaveProps", "QLabel", 204, 34, -1, -1, "Growtime", 0},
    {"growing", "CaveProps", "QLineEdit", 264, 32, 33, 21, nullptr, 3},
    {"Label12", "CaveProps", "QLabel", 204, 50, -1, -1, "Stoning", 0},
    {"stoning", "CaveProps", "QLineEdit", 264, 48, 33, 21, nullptr, 3},
    {"Label13", "CaveProps", "QLabel", 204, 66, -1, -1, "Delayer", 0},
    {"Delay", "CaveProps", "QLineEdit", 264, 64, 33, 21, nullptr, 3},
    {"Label14", "CaveProps", "QLabel", 204, 82, -1, -1, "Score/gem", 0},
    {"ScPd", "CaveProps", "QLineEdit", 264, 80, 33, 21, nullptr, 3},
    {"Label27", "CaveProps", "QLabel", 308, 21, -1, -1, "Lava", 0},
    {"Label28", "CaveProps", "QLabel", 306, 33, -1, -1, "grow", 0},
    {"Edit3", "CaveProps", "QLineEdit", 304, 48, 33, 21, nullptr, 3},
    {"Label29", "CaveProps", "QLabel", 310, 67, -1, -1, "End", 0},
    {"Edit4", "CaveProps", "QLineEdit", 304, 80, 33, 21, nullptr, 3},
    {"GroupBox1", "CaveProps", "QGroupBox", 345, 1, 85, 51, "Counters", 0},
    {"countt1", "GroupBox1", "QRadioButton", 3, 12, 81, 17, "Independent", 0},
    {"Countt2", "GroupBox1", "QRadioButton", 3, 28, 81, 20, "Generic", 0},
    {"Label16", "CaveProps", "QLabel", 352, 54, -1, -1, "Cave Type", 0},
    {"RadioButton1", "CaveProps", "QRadioButton", 348, 66, 81, 17, "Normal", 0},
    {"RadioButton2", "CaveProps", "QRadioButton", 348, 82, 81, 17, "BonusLife", 0},
    {"RadioButton3", "CaveProps", "QRadioButton", 348, 98, 81, 17, "Survivor", 0},
    {"Label15", "CaveProps", "QLabel", 4, 103, -1, -1, "Cave name", 0},
    {"Cname", "CaveProps", "QLineEdit", 1, 116, 273, 21, nullptr, 50},
    {"Label17", "CaveProps", "QLabel", 279, 119, -1, -1, "Width          Height", 0},
    {"Edit1", "CaveProps", "QLineEdit", 308, 116, 26, 21, nullptr, 3},
    {"Edit2", "CaveProps", "QLineEdit", 367, 116, 25, 21, nullptr, 3},
    {"Applybtn", "CaveProps", "QPushButton", 397, 117, 33, 17, "Apply", 0},
};

// QAbstractButton is tried first, so push buttons and radio buttons both give their text. A group
// box gives its title. Kinds with no caption, such as frames and the progress bar, give an empty
// string.
QString CaptionOf(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return {};
}

// Adds nothing to the fixture; it only names these tests.
class FormLayoutTest : public FormTest {};

TEST_F(FormLayoutTest, EveryControlStandsAtItsPlace) {
  // Neither FormCreate nor show is called and no file fake is passed, so every value checked below
  // is the constructor's own.
  form_ = std::make_unique<TEditorForm>(dialogs_, dir_.base());
  for (const Placed& p : kLayout) {
    SCOPED_TRACE(p.name);
    // An ASSERT inside the loop ends the whole test at the first missing or orphaned control,
    // because the checks after it would dereference the widget.
    QWidget* w = Find(p.name);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->inherits(p.kind)) << w->metaObject()->className();
    ASSERT_NE(w->parentWidget(), nullptr);
    EXPECT_EQ(w->parentWidget()->objectName(), p.parent);
    EXPECT_EQ(w->pos(), QPoint(p.x, p.y));
    // With a fixed size, height is compared as well as width.
    if (p.w >= 0) {
      EXPECT_EQ(w->size(), QSize(p.w, p.h));
    } else {
      // A label is as big as its text: it must show all of it.
      EXPECT_GE(w->width(), w->sizeHint().width());
    }
    // The first captions, before start-up writes its own texts.
    if (p.caption != nullptr) {
      // Rows with a null caption skip this check; some of them get their text checked in
      // first_texts below.
      EXPECT_EQ(CaptionOf(w), p.caption);
    }
    // A line edit's maxLength must equal the row's limit exactly.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      EXPECT_EQ(e->maxLength(), p.limit);
    }
    // QLabel, QListWidget and the scroll areas also derive from QFrame, so the comparison with the
    // row's kind string limits the panel style check to the five rows declared as plain QFrame:
    // IOpanel, CaveListProp, sellmP, CaveProps and InCavePanel.
    if (auto* f = qobject_cast<QFrame*>(w); f && QString(p.kind) == "QFrame") {
      EXPECT_EQ(f->frameShape(), QFrame::Panel);
      EXPECT_EQ(f->frameShadow(), QFrame::Raised);
      EXPECT_EQ(f->lineWidth(), 1);
    }
  }
  // These texts are checked separately from the table, against what the constructor writes before
  // start-up replaces them.
  const std::pair<const char*, const char*> first_texts[] = {{"Label23", "Cave NO. in List"},
                                                             {"Label24", "Cave NO. on HDD:"},
                                                             {"Label25", "Cave Size in Bytes:"},
                                                             {"Label3", "Start"},
                                                             {"Label4", "end"},
                                                             {"P1RD", "0"},
                                                             {"Cname", "Cave Name"},
                                                             {"Label19", "Gems:"}};
  for (const auto& [name, text] : first_texts) EXPECT_EQ(CaptionOf(Find(name)), text) << name;
  // The first button of each group starts checked: countt1 among the counters and RadioButton1
  // among the cave types.
  EXPECT_TRUE(Find<QRadioButton>("countt1")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("RadioButton1")->isChecked());
  // The grid has no size of its own until start-up gives it the default cave's.
  EXPECT_EQ(form_->Controls().Editor->ColumnCount(), 250);
}

// Runs start-up first, so the title, the icon and the pictures are already loaded.
TEST_F(FormLayoutTest, ColoursFontsAndTheWindow) {
  Start();
  EXPECT_TRUE(form_->windowFlags().testFlag(Qt::FramelessWindowHint));
  // The title names the open set; the window system adds the application's name after it
  // (the e2e test reads it in X).
  EXPECT_EQ(form_->windowTitle(), "not saved yet");
  EXPECT_FALSE(form_->windowIcon().isNull());
  EXPECT_FALSE(Find<QLabel>("Image31")->pixmap().isNull());
  EXPECT_TRUE(Find<QLabel>("Image31")->hasScaledContents());
  const std::pair<const char*, QColor> panels[] = {{"IOpanel", QColor(0, 0, 128)},
                                                   {"CaveListProp", QColor(128, 128, 0)},
                                                   {"sellmP", QColor(0, 128, 0)},
                                                   {"CaveProps", QColor(0, 0, 0)}};
  for (const auto& [name, color] : panels) {
    EXPECT_EQ(Find(name)->palette().color(QPalette::Window), color) << name;
  }
  for (const char* label : {"Label1", "Label23", "Label19"}) {
    QLabel* l = Find<QLabel>(label);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 255, 0)) << label;
    EXPECT_EQ(l->font().pixelSize(), 11);
  }
  EXPECT_EQ(Find("Timedit")->palette().color(QPalette::Base), QColor(160, 160, 164));
  EXPECT_EQ(Find("countt1")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
  EXPECT_TRUE(Find("CopyBtn")->font().bold());
  EXPECT_EQ(Find("CopyBtn")->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
  EXPECT_EQ(Find("Pastebtn")->palette().color(QPalette::ButtonText), QColor(128, 128, 0));
  EXPECT_EQ(Find("CaveList")->palette().color(QPalette::Base), QColor(192, 192, 192));
  // grab renders the shown window into an image. The sample (60, 120) lies inside IOpanel's table
  // rectangle, x 19 to 139 and y 32 to 136. The sample (40, 380) lies inside CaveListProp's, x 13
  // to 147 and y 376 to 460.
  const QImage shot = form_->grab().toImage();
  EXPECT_EQ(shot.pixelColor(1000, 5), QColor(0, 0, 0));  // the window's own black
  EXPECT_EQ(shot.pixelColor(60, 120), QColor(0, 0, 128));
  EXPECT_EQ(shot.pixelColor(40, 380), QColor(128, 128, 0));
}

// Tiles are laid out in pairs by code: column is code / 2, x is 4 + 32 × column, and even codes
// sit at y 3 while odd codes sit at y 35. For example, code 5 gives column 2 and lands at (68,
// 35), 24 × 24.
TEST_F(FormLayoutTest, ThePaletteHoldsEveryTileInTwoRowsStartingScrolled) {
  Start();
  QScrollArea* box = Find<QScrollArea>("ToolWindow");
  // The palette must open already scrolled to this position rather than at 0.
  EXPECT_EQ(box->horizontalScrollBar()->value(), 234);
  EXPECT_EQ(box->widget()->width(), 732);
  for (int code = 0; code < kTileCount; ++code) {
    SCOPED_TRACE(code);
    QLabel* image = box->widget()->findChild<QLabel*>(ToolPalette::ControlName(code));
    ASSERT_NE(image, nullptr);
    const int column = code / 2;
    // Code 34 is the one exception: it sits one pixel further left, is one pixel wider and is in
    // the top row even though its code is even.
    const QRect expected = code == 34 ? QRect(4 + 32 * column - 1, 3, 25, 24)
                                      : QRect(4 + 32 * column, code % 2 ? 35 : 3, 24, 24);
    EXPECT_EQ(image->geometry(), expected);
    EXPECT_EQ(image->toolTip().toStdString(), TileHint(static_cast<TileCode>(code)));
    EXPECT_FALSE(image->pixmap().isNull());
  }
  // The form itself owns a label named Image31, so palette names jump from Image30 to Image32 and
  // no two controls share a name.
  EXPECT_EQ(ToolPalette::ControlName(29), "Image30");
  EXPECT_EQ(ToolPalette::ControlName(30), "Image32");
  // The tooltip is compared exactly as written, spelling included.
  EXPECT_EQ(box->widget()->findChild<QLabel*>("Image23")->toolTip(), "Player 1 chatacter");
}

// Focus starts on CaveList, and each Tab must land on the next name. From each radio group, only
// its checked button, RadioButton1 or countt1, appears in the sequence.
TEST_F(FormLayoutTest, KeyboardOrder) {
  Start();
  const char* order[] = {"CaveList", "Editor", "EXITBTN", "MINBTN",  "ImportBTN", "LoadBTN",
                         "SaveBTN",  "NewBtn", "Button1", "Button2", "Button3",   "Button4",
                         "P1RD",     "P2RD",   "Timedit", "growing", "stoning",   "Delay",
                         "ScPd",     "Cname",  "Edit1",   "Edit2",   "Applybtn",  "RadioButton1",
                         "countt1",  "Edit3",  "Edit4",   "CopyBtn", "Pastebtn"};
  Find(order[0])->setFocus();
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // If focus leaves the application, the test stops here, before it would dereference null.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), order[i]);
  }
  // A selection tool image, a label, the palette's scroll area and one palette tile must never
  // take focus by any means.
  for (const char* none : {"Sellm", "Label3", "ToolWindow", "Image1"})
    EXPECT_EQ(Find(none)->focusPolicy(), Qt::NoFocus) << none;
}

}  // namespace
}  // namespace cave
