#include "window/form_layout.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <vector>

#include "window/note_label.h"

namespace cave {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kOlive(128, 128, 0);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kSilver(192, 192, 192);
const QColor kMediumGrey(160, 160, 164);

void SetColor(QWidget* w, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = w->palette();
  palette.setColor(role, color);
  w->setPalette(palette);
}

QPushButton* Button(QWidget* parent, const char* name, QRect place, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(place);
  b->setFocusPolicy(Qt::StrongFocus);
  b->setAutoDefault(false);
  return b;
}

QFrame* Panel(QWidget* parent, const char* name, QRect place, const QColor& color) {
  auto* p = new QFrame(parent);
  p->setObjectName(name);
  p->setGeometry(place);
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Raised);
  p->setLineWidth(1);
  p->setAutoFillBackground(true);
  SetColor(p, QPalette::Window, color);
  return p;
}

// made: a label of a kind of QLabel made by the caller, otherwise a plain one is made.
QLabel* Label(QWidget* parent, const char* name, QPoint place, const char* caption,
              QLabel* made = nullptr) {
  QLabel* l = made != nullptr ? made : new QLabel(parent);
  l->setText(QString::fromLatin1(caption));
  l->setObjectName(name);
  l->setFont(ControlFont());
  SetColor(l, QPalette::WindowText, kYellow);
  l->move(place);
  l->adjustSize();
  return l;
}

FieldEdit* Field(QWidget* parent, const char* name, QRect place, const char* text, int limit) {
  auto* f = new FieldEdit(QString::fromLatin1(text), parent);
  f->setObjectName(name);
  f->setGeometry(place.x(), place.y(), place.width(), 21);
  f->setMaxLength(limit);
  f->setFrame(true);
  // The fields lie partly under each other; text drawn at the top keeps every digit whole
  // and level with its label.
  f->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetColor(f, QPalette::Base, kMediumGrey);
  f->setFocusPolicy(Qt::StrongFocus);
  return f;
}

QRadioButton* Radio(QWidget* parent, const char* name, QRect place, const char* caption,
                    bool checked) {
  auto* r = new QRadioButton(caption, parent);
  r->setObjectName(name);
  r->setGeometry(place);
  r->setChecked(checked);
  SetColor(r, QPalette::WindowText, kLime);
  r->setFocusPolicy(Qt::StrongFocus);
  return r;
}

}  // namespace

void FlatScrollBars(QAbstractScrollArea* area, const QColor& track) {
  const QString sheet = QString(
                            "QScrollBar { background: %1; border: none; }"
                            "QScrollBar:horizontal { height: 16px; }"
                            "QScrollBar:vertical { width: 16px; }"
                            "QScrollBar::handle { background: %2; border: none; min-width: 16px;"
                            " min-height: 16px; }"
                            "QScrollBar::handle:hover { background: %3; }"
                            "QScrollBar::add-line, QScrollBar::sub-line { border: none;"
                            " width: 0px; height: 0px; }"
                            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                            .arg(track.name(), kSilver.name(), QColor(255, 255, 255).name());
  area->horizontalScrollBar()->setStyleSheet(sheet);
  area->verticalScrollBar()->setStyleSheet(sheet);
}

namespace {

void BuildPropertyPanel(QWidget* props, FormControls& c) {
  Label(props, "Label1", {52, 2}, "Player 1");
  Label(props, "Label8", {148, 2}, "Player 2");
  Label(props, "Label9", {220, 2}, "Cave");
  Label(props, "Label2", {4, 18}, "Req. Dias");
  Label(props, "Label7", {100, 18}, "Req. Dias");
  c.PosAndCountLabels[0] = Label(props, "Label3", {4, 34}, "Start");
  c.PosAndCountLabels[1] = Label(props, "Label4", {4, 50}, "end");
  c.PosAndCountLabels[2] = Label(props, "Label6", {100, 34}, "Start");
  c.PosAndCountLabels[3] = Label(props, "Label5", {100, 50}, "end");
  Label(props, "Label10", {204, 18}, "Time");
  Label(props, "Label11", {204, 34}, "Growtime");
  Label(props, "Label12", {204, 50}, "Stoning");
  Label(props, "Label13", {204, 66}, "Delayer");
  Label(props, "Label14", {204, 82}, "Score/gem");
  Label(props, "Label27", {308, 21}, "Lava");
  Label(props, "Label28", {306, 33}, "grow");
  Label(props, "Label29", {310, 67}, "End");
  Label(props, "Label16", {352, 54}, "Cave Type");
  Label(props, "Label15", {4, 103}, "Cave name");
  // It lies behind the two size fields, which are made after it.
  Label(props, "Label17", {279, 119}, "Width          Height");

  auto& n = c.NumberFields;
  n[0] = Field(props, "P1RD", {56, 16, 33, 21}, "0", 3);
  n[1] = Field(props, "P2RD", {152, 16, 33, 21}, "0", 3);
  n[2] = Field(props, "Timedit", {264, 16, 33, 21}, "0", 3);
  n[3] = Field(props, "growing", {264, 32, 33, 21}, "0", 3);
  n[4] = Field(props, "stoning", {264, 48, 33, 21}, "0", 3);
  n[5] = Field(props, "Delay", {264, 64, 33, 21}, "0", 3);
  n[6] = Field(props, "ScPd", {264, 80, 33, 21}, "0", 3);
  n[7] = Field(props, "Edit3", {304, 48, 33, 21}, "0", 3);
  n[8] = Field(props, "Edit4", {304, 80, 33, 21}, "0", 3);
  c.Cname = Field(props, "Cname", {1, 116, 273, 21}, "Cave Name", 50);
  c.Edit1 = Field(props, "Edit1", {308, 116, 26, 21}, "0", 3);
  c.Edit2 = Field(props, "Edit2", {367, 116, 25, 21}, "0", 3);
  c.Applybtn = Button(props, "Applybtn", {397, 117, 33, 17}, "Apply");

  auto* group = new QGroupBox("Counters", props);
  group->setObjectName("GroupBox1");
  group->setGeometry(345, 1, 85, 51);
  group->setFlat(true);
  group->setFont(ControlFont());
  SetColor(group, QPalette::WindowText, kYellow);
  // The frame's top line runs behind the middle of the caption, above the first button.
  group->setStyleSheet(
      "QGroupBox#GroupBox1 { border: 1px solid rgb(160, 160, 164); margin-top: 6px; }"
      "QGroupBox#GroupBox1::title { subcontrol-origin: margin; subcontrol-position: top left;"
      " left: 6px; top: 0px; padding: 0px 1px; color: rgb(255, 255, 0);"
      " background-color: rgb(0, 0, 0); }");
  c.countt1 = Radio(group, "countt1", {3, 12, 81, 17}, "Independent", true);
  c.Countt2 = Radio(group, "Countt2", {3, 28, 81, 20}, "Generic", false);
  c.CaveKinds[0] = Radio(props, "RadioButton1", {348, 66, 81, 17}, "Normal", true);
  c.CaveKinds[1] = Radio(props, "RadioButton2", {348, 82, 81, 17}, "BonusLife", false);
  c.CaveKinds[2] = Radio(props, "RadioButton3", {348, 98, 81, 17}, "Survivor", false);
  c.CounterGroup = new QButtonGroup(props);
  c.CounterGroup->addButton(c.countt1);
  c.CounterGroup->addButton(c.Countt2);
  c.KindGroup = new QButtonGroup(props);
  for (QRadioButton* kind : c.CaveKinds) c.KindGroup->addButton(kind);
}

}  // namespace

QFont ControlFont(bool bold) {
  static const bool has_liberation = QFontDatabase::families().contains("Liberation Sans");
  QFont font = has_liberation ? QFont("Liberation Sans")
                              : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (!has_liberation) font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  font.setBold(bold);
  return font;
}

FormControls BuildFormLayout(QWidget* content, const TileImages& images, const TACave& cave) {
  FormControls c;
  content->setAutoFillBackground(true);
  SetColor(content, QPalette::Window, kBlack);

  c.EXITBTN = Button(content, "EXITBTN", {8, 8, 75, 17}, "Exit");
  c.MINBTN = Button(content, "MINBTN", {88, 8, 67, 17}, "Minimize");

  QFrame* io = Panel(content, "IOpanel", {19, 32, 121, 105}, kNavy);
  c.NewBtn = Button(io, "NewBtn", {8, 8, 105, 17}, "New");
  c.LoadBTN = Button(io, "LoadBTN", {8, 32, 49, 17}, "Load");
  c.SaveBTN = Button(io, "SaveBTN", {64, 32, 49, 17}, "Save");
  c.ImportBTN = Button(io, "ImportBTN", {8, 56, 105, 17}, "Import from QNv1");

  c.CaveList = new CaveListWidget(content);
  c.CaveList->setGeometry(1, 141, 162, 232);
  c.CaveList->setFocusPolicy(Qt::StrongFocus);
  SetColor(c.CaveList, QPalette::Base, kSilver);

  QFrame* list_props = Panel(content, "CaveListProp", {13, 376, 135, 85}, kOlive);
  const char* list_names[] = {"Button1", "Button2", "Button3", "Button4"};
  const char* list_captions[] = {"Add one cave", "Delete selected cave", "Reset selected cave",
                                 "Reload selected cave"};
  for (int i = 0; i < 4; ++i) {
    c.ListButtons[std::size_t(i)] =
        Button(list_props, list_names[i], {8, 6 + 19 * i, 121, 17}, list_captions[i]);
  }

  c.Gauge = new QProgressBar(content);
  c.Gauge->setObjectName("Gauge");
  c.Gauge->setGeometry(0, 464, 161, 5);
  c.Gauge->setOrientation(Qt::Horizontal);
  c.Gauge->setTextVisible(false);
  c.Gauge->setRange(0, 100);
  c.Gauge->setValue(0);
  c.Gauge->setStyleSheet(
      "QProgressBar { background: rgb(0, 0, 128); border: none; }"
      "QProgressBar::chunk { background: rgb(0, 255, 0); }");

  c.Label23 = Label(content, "Label23", {4, 474}, "Cave NO. in List");
  c.Label24 = Label(content, "Label24", {4, 490}, "Cave NO. on HDD:");
  c.Label25 = Label(content, "Label25", {4, 506}, "Cave Size in Bytes:");
  c.Notes = Label(content, "Notes", {4, 524}, "", new NoteLabel(content));
  c.Notes->setGeometry(4, 524, 156, 66);
  c.Notes->setWordWrap(false);  // a line too long is cut with an ellipsis, not wrapped
  c.Notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  c.Image31 = new QLabel(content);
  c.Image31->setObjectName("Image31");
  c.Image31->setGeometry(0, 592, 150, 150);
  c.Image31->setScaledContents(true);

  c.Editor = new GridView(images, cave, content);
  c.Editor->setGeometry(168, 8, 844, 594);

  c.ToolWindow = new ToolPalette(content);
  c.ToolWindow->setGeometry(168, 608, 353, 85);
  c.ToolWindow->setAutoFillBackground(true);
  SetColor(c.ToolWindow, QPalette::Window, kOlive);
  c.ToolWindow->widget()->setAutoFillBackground(true);
  SetColor(c.ToolWindow->widget(), QPalette::Window, kOlive);
  SetColor(c.ToolWindow->viewport(), QPalette::Window, kOlive);
  FlatScrollBars(c.ToolWindow, kGreen);

  QFrame* sellm_panel = Panel(content, "sellmP", {528, 608, 41, 41}, kGreen);
  c.Sellm = new ClickableImage(sellm_panel);
  c.Sellm->setObjectName("Sellm");
  c.Sellm->setGeometry(8, 8, 25, 25);
  c.Sellm->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  c.Sellm->setFocusPolicy(Qt::NoFocus);
  c.Sellm->setToolTip("Selection tool: click, then select with the left button; Copy and Paste");

  c.CopyBtn = Button(content, "CopyBtn", {528, 656, 41, 17}, "Copy");
  c.CopyBtn->setFont(ControlFont(true));
  SetColor(c.CopyBtn, QPalette::ButtonText, kGreen);
  c.Pastebtn = Button(content, "Pastebtn", {528, 674, 41, 17}, "Paste");
  c.Pastebtn->setFont(ControlFont(true));
  SetColor(c.Pastebtn, QPalette::ButtonText, kOlive);

  QFrame* props = Panel(content, "CaveProps", {576, 608, 433, 142}, kBlack);
  BuildPropertyPanel(props, c);

  QFrame* in_cave = Panel(content, "InCavePanel", {168, 696, 401, 54}, kBlack);
  Label(in_cave, "Label18", {3, 2}, "In cave are:");
  c.PosAndCountLabels[4] = Label(in_cave, "Label19", {3, 18}, "Gems:");
  c.PosAndCountLabels[5] = Label(in_cave, "Label20", {3, 34}, "Stones:");
  c.PosAndCountLabels[6] = Label(in_cave, "Label21", {83, 18}, "Skulls:");
  c.PosAndCountLabels[7] = Label(in_cave, "Label22", {83, 34}, "Ghosts:");

  content->setFixedSize(kLayoutWidth, kContentHeight);
  return c;
}

std::vector<QWidget*> KeyboardOrder(const FormControls& c) {
  std::vector<QWidget*> order = {c.CaveList,  c.Editor,  c.EXITBTN, c.MINBTN,
                                 c.ImportBTN, c.LoadBTN, c.SaveBTN, c.NewBtn};
  for (QPushButton* b : c.ListButtons) order.push_back(b);
  const auto& n = c.NumberFields;
  // Within the panel: the fields, the name and size, Apply, then each radio group by its
  // checked button, and the two lava fields last.
  for (QWidget* w :
       {static_cast<QWidget*>(n[0]), static_cast<QWidget*>(n[1]), static_cast<QWidget*>(n[2]),
        static_cast<QWidget*>(n[3]), static_cast<QWidget*>(n[4]), static_cast<QWidget*>(n[5]),
        static_cast<QWidget*>(n[6]), static_cast<QWidget*>(c.Cname), static_cast<QWidget*>(c.Edit1),
        static_cast<QWidget*>(c.Edit2), static_cast<QWidget*>(c.Applybtn)})
    order.push_back(w);
  for (QRadioButton* r : c.CaveKinds) order.push_back(r);
  order.push_back(c.countt1);
  order.push_back(c.Countt2);
  order.push_back(n[7]);
  order.push_back(n[8]);
  order.push_back(c.CopyBtn);
  order.push_back(c.Pastebtn);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  return order;
}

}  // namespace cave
