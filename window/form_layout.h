// The controls of the main window at their fixed places, built once; the window wires
// their events. Every control bears its name as its objectName.
#pragma once

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <vector>

#include "window/cave_list_widget.h"
#include "window/clickable_image.h"
#include "window/field_edit.h"
#include "window/grid_view.h"
#include "window/palette.h"

namespace cave {

// The layout was made for 1024 x 746 pixels, but the two lowest panels reach 4 pixels
// further down; the content holds them whole.
inline constexpr int kLayoutWidth = 1024;
inline constexpr int kContentHeight = 750;

struct FormControls {
  QPushButton* EXITBTN = nullptr;
  QPushButton* MINBTN = nullptr;
  QPushButton* NewBtn = nullptr;
  QPushButton* LoadBTN = nullptr;
  QPushButton* SaveBTN = nullptr;
  QPushButton* ImportBTN = nullptr;
  CaveListWidget* CaveList = nullptr;
  std::array<QPushButton*, 4> ListButtons{};  // Button1 to Button4
  QProgressBar* Gauge = nullptr;
  QLabel* Label23 = nullptr;
  QLabel* Label24 = nullptr;
  QLabel* Label25 = nullptr;
  // Lines of the editor's own in the free space under the status labels.
  QLabel* Notes = nullptr;
  QLabel* Image31 = nullptr;
  GridView* Editor = nullptr;
  ToolPalette* ToolWindow = nullptr;
  ClickableImage* Sellm = nullptr;
  QPushButton* CopyBtn = nullptr;
  QPushButton* Pastebtn = nullptr;
  // Label3, Label4, Label6, Label5, Label19, Label20, Label21, Label22
  std::array<QLabel*, 8> PosAndCountLabels{};
  // P1RD, P2RD, Timedit, growing, stoning, Delay, ScPd, Edit3, Edit4
  std::array<FieldEdit*, 9> NumberFields{};
  FieldEdit* Cname = nullptr;
  FieldEdit* Edit1 = nullptr;
  FieldEdit* Edit2 = nullptr;
  QPushButton* Applybtn = nullptr;
  QRadioButton* countt1 = nullptr;
  QRadioButton* Countt2 = nullptr;
  std::array<QRadioButton*, 3> CaveKinds{};  // RadioButton1 to RadioButton3
  // Each radio group's own exclusive group: the cave kinds share their parent with the
  // counters' group box, and buttons grouped by parent alone would all be one group.
  QButtonGroup* CounterGroup = nullptr;
  QButtonGroup* KindGroup = nullptr;
};

// Builds every control into the content widget, which gets the layout's size.
FormControls BuildFormLayout(QWidget* content, const TileImages& images, const TACave& cave);

// The keyboard order of the window's controls. A radio group takes the focus at its
// checked button, so the order names every button and Tab skips the unchecked ones.
std::vector<QWidget*> KeyboardOrder(const FormControls& c);

// Flat scroll bars that light up under the mouse, on a track of the given colour.
void FlatScrollBars(QAbstractScrollArea* area, const QColor& track);

// The font of every control: Liberation Sans at 11 pixels, or the system's sans-serif font
// at the same size when it is missing.
QFont ControlFont(bool bold = false);

}  // namespace cave
