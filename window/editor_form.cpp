#include "window/editor_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValidator>

#include "core/file_io.h"
#include "session/panel_rules.h"
#include "window/command_table.h"
#include "window/label_size.h"

namespace cave {

namespace {

QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Latin1Bytes(const QString& text) { return text.toLatin1().toStdString(); }

// The name field takes only characters that a stored name keeps.
class NameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (const QChar c : input) {
      if (!IsStorableNameCharacter(c.unicode())) return Invalid;
    }
    return Acceptable;
  }
};

// A number field takes what can form a number; a letter typed or pasted is refused.
class NumberValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return NumberFieldTakes(input.toStdString()) ? Acceptable : Invalid;
  }
};

void SetLabel(QLabel* label, const std::string& text) { SetTextAndFit(*label, Latin1(text)); }

// A width or height field that reads below 10 shows 10.
void CorrectSizeField(QLineEdit* field) {
  if (auto text = SizeFieldCorrection(Latin1Bytes(field->text()))) field->setText(Latin1(*text));
}

// Clears every button of a radio group, then checks the one given, if any.
void CheckOnly(QButtonGroup* group, QAbstractButton* checked) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(b == checked);
  group->setExclusive(true);
}

}  // namespace

TEditorForm::TEditorForm(Dialogs& dialogs, std::string base_dir, const ButtonState* buttons,
                         FilePort* files, std::string data_dir)
    : dialogs_(dialogs),
      base_dir_(std::move(base_dir)),
      data_dir_(data_dir.empty() ? base_dir_ : std::move(data_dir)),
      live_buttons_(buttons ? nullptr : std::make_unique<LiveButtonState>()),
      buttons_(buttons ? *buttons : *live_buttons_),
      session_(data_dir_, {*this, *this, *this, *this}, dialogs_, files ? *files : SystemFiles()),
      grid_editor_(session_.EditedCave(), *this, buttons_) {
  setObjectName("EditorForm");
  setWindowTitle(kApplicationTitle);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("FormScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setPalette(palette);
  scroll_->viewport()->setPalette(palette);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FlatScrollBars(scroll_, QColor(128, 0, 0));
  content_ = new QWidget;
  content_->setObjectName("FormContent");
  controls_ = BuildFormLayout(content_, images_, session_.Set().Cave());
  scroll_->setWidget(content_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  setFont(ControlFont());
  // A file dropped anywhere on the window is opened.
  setAcceptDrops(true);
  controls_.Cname->setValidator(new NameValidator(controls_.Cname));
  for (FieldEdit* field : AllFields()) {
    if (field == controls_.Cname) continue;
    field->SetNumbersOnly(true);
    field->setValidator(new NumberValidator(field));
  }
  keyboard_order_ = KeyboardOrder(controls_);
  WireEvents();
  autosave_timer_.setSingleShot(true);
  connect(&autosave_timer_, &QTimer::timeout, this, [this] { AutosaveDue(); });
  session_.SetChangeListener([this] {
    autosave_clock_.Changed(AutosaveClock::Clock::now());
    ScheduleAutosave();
    RefreshCheck();
    ScheduleFairness();
  });
}

TEditorForm::~TEditorForm() {
  // The controls and the overview go first, while the state they use is still there.
  delete overview_;
  delete scroll_;
}

void TEditorForm::WireEvents() {
  auto& c = controls_;
  connect(c.EXITBTN, &QPushButton::clicked, this, [this] { EXITBTNClick(); });
  connect(c.MINBTN, &QPushButton::clicked, this, [this] { MINBTNClick(); });
  connect(c.ListButtons[0], &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(c.ListButtons[1], &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(c.ListButtons[2], &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(c.ListButtons[3], &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(c.NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
  connect(c.LoadBTN, &QPushButton::clicked, this, [this] { LoadBTNClick(); });
  connect(c.SaveBTN, &QPushButton::clicked, this, [this] { SaveBTNClick(); });
  connect(c.ImportBTN, &QPushButton::clicked, this, [this] { ImportBTNClick(); });
  connect(c.CopyBtn, &QPushButton::clicked, this, [this] { CopyBtnClick(); });
  connect(c.Pastebtn, &QPushButton::clicked, this, [this] { PastebtnClick(); });
  connect(c.Applybtn, &QPushButton::clicked, this, [this] { ApplybtnClick(); });
  connect(c.CaveList, &CaveListWidget::pressed, this,
          [this](MouseButton b, int entry) { CaveListMouseDown(b, entry); });
  connect(c.CaveList, &CaveListWidget::moved, this,
          [this](int entry) { CaveListMouseMove(entry); });
  connect(c.CaveList, &CaveListWidget::released, this,
          [this](MouseButton b) { CaveListMouseUp(b); });
  connect(c.CaveList, &CaveListWidget::keyboardSelected, this,
          [this](int entry) { CaveListKeySelect(entry); });
  connect(c.CaveList, &CaveListWidget::pictureWanted, this,
          [this](int entry, QPoint global) { CaveListHover(entry, global); });
  connect(c.CaveList, &CaveListWidget::pictureGone, this, [this] {
    if (picture_tip_ != nullptr) picture_tip_->hide();
  });
  connect(c.Editor, &GridView::mousePressed, this,
          [this](MouseButton b, int x, int y, KeyModifiers m) { EditorMouseDown(b, x, y, m); });
  connect(c.Editor, &GridView::mouseMoved, this, [this](int x, int y) { EditorMouseMove(x, y); });
  connect(c.Editor, &GridView::mouseReleased, this,
          [this](MouseButton b, int x, int y) { EditorMouseUp(b, x, y); });
  connect(c.Editor, &GridView::wheelDown, this, [this] { EditorMouseWheelDown(); });
  connect(c.Editor, &GridView::wheelUp, this, [this] { EditorMouseWheelUp(); });
  connect(c.Editor, &GridView::wheelLeft, this, [this] { EditorMouseWheelLeft(); });
  connect(c.Editor, &GridView::wheelRight, this, [this] { EditorMouseWheelRight(); });
  connect(c.Editor, &GridView::topLeftChanged, this, [this] { EditorTopLeftChanged(); });
  connect(c.Editor, &GridView::zoomWheel, this,
          [this](int notches, int x, int y) { ZoomBy(notches, x, y); });
  connect(c.Editor, &GridView::zoomed, this, [this] { EditorZoomed(); });
  connect(c.Editor, &GridView::pointerAt, this, [this](int x, int y) { PointerAt(x, y); });
  connect(c.Editor, &GridView::pointerLeft, this, [this] { PointerLeft(); });
  connect(c.ToolWindow, &ToolPalette::tilePicked, this, [this](int code) { ImageClick(code); });
  connect(c.Sellm, &ClickableImage::clicked, this, [this] { SellmClick(); });
  for (int i = 0; i < static_cast<int>(c.NumberFields.size()); ++i) {
    connect(c.NumberFields[std::size_t(i)], &FieldEdit::left, this,
            [this, i] { NumberFieldExit(i); });
  }
  for (QRadioButton* r : {c.countt1, c.Countt2, c.CaveKinds[0], c.CaveKinds[1], c.CaveKinds[2]})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) RadioToggled();
    });
  grid_editor_.SetEditSink([this](CellPatch patch) { session_.CellsEdited(std::move(patch)); });
  commands_ = MakeCommands();
  BindCommands(this, c.Editor, commands_);
  connect(c.Cname, &FieldEdit::left, this, [this] { CnameExit(); });
  connect(c.Edit1, &FieldEdit::left, this, [this] { Edit1Exit(); });
  connect(c.Edit2, &FieldEdit::left, this, [this] { Edit2Exit(); });
  // Enter takes a field's value as leaving it does (in the width or the height it is Apply),
  // then the keyboard goes back to the grid, where the editor's keys are. Escape puts the
  // field's value back as the cave holds it and goes back to the grid too.
  for (int i = 0; i < static_cast<int>(c.NumberFields.size()); ++i) {
    connect(c.NumberFields[std::size_t(i)], &QLineEdit::returnPressed, this, [this, i] {
      NumberFieldExit(i);
      KeyboardToGrid();
    });
  }
  connect(c.Cname, &QLineEdit::returnPressed, this, [this] {
    CnameExit();
    KeyboardToGrid();
  });
  connect(c.Edit1, &QLineEdit::returnPressed, this, [this] {
    Edit1Exit();
    ApplybtnClick();
    KeyboardToGrid();
  });
  connect(c.Edit2, &QLineEdit::returnPressed, this, [this] {
    Edit2Exit();
    ApplybtnClick();
    KeyboardToGrid();
  });
  for (FieldEdit* field : AllFields()) {
    connect(field, &FieldEdit::escaped, this, [this, field] {
      field->setText(FieldValueText(field));
      KeyboardToGrid();
    });
  }
}

std::vector<FieldEdit*> TEditorForm::AllFields() const {
  std::vector<FieldEdit*> fields(controls_.NumberFields.begin(), controls_.NumberFields.end());
  fields.insert(fields.end(), {controls_.Cname, controls_.Edit1, controls_.Edit2});
  return fields;
}

QString TEditorForm::FieldValueText(const FieldEdit* field) const {
  const TACave& cave = session_.Set().Cave();
  if (field == controls_.Cname) return Latin1(cave.Name);
  if (field == controls_.Edit1) return QString::number(cave.MaxX);
  if (field == controls_.Edit2) return QString::number(cave.MaxY);
  const auto values = ValueFields(cave);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (controls_.NumberFields[i] == field) return QString::number(*values[i]);
  }
  return field->text();
}

void TEditorForm::KeyboardToGrid() { controls_.Editor->setFocus(Qt::OtherFocusReason); }

bool TEditorForm::FormCreate() {
  return RunGuarded(dialogs_, [this] {
    try {
      StartUpSteps();
    } catch (const FileError& e) {
      // At start-up nothing else would say why a file could not be made or read.
      if (e.reason().empty()) throw;
      throw FileError(e.what() + std::string(": ") + e.reason(), e.reason());
    }
  });
}

void TEditorForm::StartUpSteps() {
  // The selection, the copy buffer, the tool and the work buffer start as the grid editor
  // and the store were made.
  dialogs_.SetInitialFolder(data_dir_ + "Output/");
  images_.Load(base_dir_ + "gfx/", session_.Set().Store().Files());
  controls_.ToolWindow->ShowPictures(images_);
  controls_.ToolWindow->horizontalScrollBar()->setValue(ToolPalette::kStartScroll);
  // The window's own pictures are compiled into the program.
  controls_.Image31->setPixmap(QPixmap(QStringLiteral(":/ui/decor.png")));
  setWindowIcon(QIcon(QStringLiteral(":/ui/icon.png")));
  session_.StartUp();
  ShowPointerLines();
  RefreshSetLine();
  RepaintGrid();
}

// ---- the window --------------------------------------------------------------------

void TEditorForm::EXITBTNClick() { close(); }

void TEditorForm::MINBTNClick() { setWindowState(windowState() | Qt::WindowMinimized); }

bool TEditorForm::FormCloseQuery() {
  bool can_close = false;
  AskingGuarded([&] {
    can_close = dialogs_.AskYesNo(kCloseQuestion);
    if (can_close) can_close = session_.Files().KeepForExit();
  });
  if (can_close) autosave_timer_.stop();
  return can_close;
}

void TEditorForm::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool TEditorForm::focusNextPrevChild(bool next) {
  const auto n = static_cast<int>(keyboard_order_.size());
  const auto at = std::find(keyboard_order_.begin(), keyboard_order_.end(), focusWidget());
  int i = at == keyboard_order_.end() ? (next ? -1 : n)
                                      : static_cast<int>(at - keyboard_order_.begin());
  for (int step = 0; step < n; ++step) {
    i = (i + (next ? 1 : -1) + n) % n;
    QWidget* w = keyboard_order_[std::size_t(i)];
    auto* radio = qobject_cast<QRadioButton*>(w);
    if (!w->isVisible() || !w->isEnabled() || (radio && !radio->isChecked())) continue;
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

// ---- the cave list and the set -------------------------------------------------------

void TEditorForm::Button1Click() {
  SessionGuarded([&] { session_.Add(); });
}
void TEditorForm::Button2Click() {
  AskingGuarded([&] { session_.Delete(); });
}
void TEditorForm::Button3Click() {
  AskingGuarded([&] { session_.Reset(); });
}
void TEditorForm::Button4Click() {
  AskingGuarded([&] { session_.Reload(); });
}
void TEditorForm::NewBtnClick() {
  AskingGuarded([&] { session_.NewSet(); });
}
void TEditorForm::LoadBTNClick() {
  AskingGuarded([&] { session_.Files().Load(); });
}
void TEditorForm::SaveBTNClick() { SaveSet(true); }

void TEditorForm::SaveSet(bool ask_name) {
  bool saved = false;
  AskingGuarded(
      [&] { saved = ask_name ? session_.Files().Save() : session_.Files().SaveToSetFile(); });
  // The saved set holds everything: nothing is due until the next change.
  if (saved) {
    autosave_clock_.Settled();
    autosave_timer_.stop();
    ShowNote(NoteLine::kAutosave, {});
    ShowLine(NoteLine::kCheck, QString::fromStdString(SavedNote(session_.Files().SetFile(),
                                                                session_.Files().SavedSetCheck())));
  }
}
void TEditorForm::ImportBTNClick() {
  AskingGuarded([&] { session_.Files().Import(); });
}

void TEditorForm::CaveListMouseDown(MouseButton button, int entry_under_pointer) {
  AskingGuarded([&] { session_.PressList(button, entry_under_pointer); });
}

void TEditorForm::CaveListMouseMove(int entry_under_pointer) {
  Guarded(
      [&] { session_.PointerOverList(buttons_.IsHeld(MouseButton::kLeft), entry_under_pointer); });
}

void TEditorForm::CaveListMouseUp(MouseButton button) {
  Guarded([&] { session_.CaveListMouseUp(button); });
  RefreshCheck();
}

void TEditorForm::CaveListKeySelect(int entry) {
  AskingGuarded([&] { session_.SwitchTo(entry); });
}

// ---- the grid and the tools ------------------------------------------------------------

void TEditorForm::EditorMouseDown(MouseButton button, int x, int y, KeyModifiers modifiers) {
  const ToolChoice tool = grid_editor_.CurrentTool();
  Guarded([&] { grid_editor_.EditorMouseDown(button, x, y, modifiers); });
  // A tile picked in the grid is brought into the palette's view, framed.
  if (grid_editor_.CurrentTool() != tool)
    controls_.ToolWindow->ShowTool(grid_editor_.CurrentTool().tile);
}
void TEditorForm::EditorMouseMove(int x, int y) {
  Guarded([&] { grid_editor_.EditorMouseMove(x, y); });
}
void TEditorForm::EditorMouseUp(MouseButton button, int x, int y) {
  Guarded([&] { grid_editor_.EditorMouseUp(button, x, y); });
  const std::string note = grid_editor_.TakeNote();
  if (!note.empty()) ShowLine(NoteLine::kCopy, QString::fromStdString(note));
}
void TEditorForm::EditorMouseWheelDown() {
  Guarded([&] { grid_editor_.EditorMouseWheelDown(); });
}
void TEditorForm::EditorMouseWheelUp() {
  Guarded([&] { grid_editor_.EditorMouseWheelUp(); });
}
void TEditorForm::EditorMouseWheelLeft() {
  Guarded([&] { grid_editor_.EditorMouseWheelLeft(); });
}
void TEditorForm::EditorMouseWheelRight() {
  Guarded([&] { grid_editor_.EditorMouseWheelRight(); });
}
void TEditorForm::EditorTopLeftChanged() {
  Guarded([&] { grid_editor_.EditorTopLeftChanged(); });
  RefreshOverviewView();
  // The pointer now stands over another cell.
  if (pointer_at_) PointerAt(pointer_at_->x(), pointer_at_->y());
}
void TEditorForm::ImageClick(int code) {
  Guarded([&] { grid_editor_.PickTile(static_cast<TileCode>(code)); });
}
void TEditorForm::SellmClick() {
  Guarded([&] { grid_editor_.SellmClick(); });
}
void TEditorForm::CopyBtnClick() {
  Guarded([&] {
    const std::string note = grid_editor_.CopyToC();
    if (!note.empty()) ShowLine(NoteLine::kCopy, QString::fromStdString(note));
  });
}
void TEditorForm::PastebtnClick() {
  Guarded([&] {
    const std::string note = grid_editor_.PasteFromC();
    if (!note.empty()) ShowLine(NoteLine::kCopy, QString::fromStdString(note));
  });
}

// ---- the property panel ----------------------------------------------------------------

void TEditorForm::NumberFieldExit(int field) {
  SessionGuarded([&] {
    FieldEdit* edit = controls_.NumberFields[std::size_t(field)];
    edit->setText(QString::number(session_.NumberFieldLeft(field, Latin1Bytes(edit->text()))));
  });
}

void TEditorForm::CnameExit() {
  SessionGuarded([&] {
    const std::string name = NameFieldValue(Latin1Bytes(controls_.Cname->text()));
    controls_.Cname->setText(Latin1(name));
    session_.NameLeft(name);
  });
}

void TEditorForm::Edit1Exit() {
  Guarded([&] { CorrectSizeField(controls_.Edit1); });
}

void TEditorForm::Edit2Exit() {
  Guarded([&] { CorrectSizeField(controls_.Edit2); });
}

void TEditorForm::ApplybtnClick() {
  SessionGuarded([&] {
    session_.Apply(Latin1Bytes(controls_.Cname->text()), Latin1Bytes(controls_.Edit1->text()),
                   Latin1Bytes(controls_.Edit2->text()));
  });
}

// ---- EditView ------------------------------------------------------------------------

GridGeometry TEditorForm::Geometry() const { return controls_.Editor->Geometry(); }
void TEditorForm::DrawCell(Cell cell, TileCode code) {
  controls_.Editor->DrawCell(cell, code);
  if (OverviewWindow* overview = ShownOverview())
    overview->RedrawRegion(session_.Set().Cave(), {cell.x, cell.y, cell.x + 1, cell.y + 1});
}
void TEditorForm::RepaintGrid() {
  controls_.Editor->RepaintGrid();
  if (OverviewWindow* overview = ShownOverview()) {
    overview->RedrawAll(session_.Set().Cave());
    RefreshOverviewView();
  }
}
void TEditorForm::RedrawCells(const CellRegion& region) {
  controls_.Editor->RedrawCells(region);
  if (OverviewWindow* overview = ShownOverview())
    overview->RedrawRegion(session_.Set().Cave(), region);
}
void TEditorForm::DrawOutline(const Selection& selection, OutlineColor color) {
  controls_.Editor->DrawOutline(selection, color);
}
void TEditorForm::DrawAnchorMark(int x, int y) { controls_.Editor->DrawAnchorMark(x, y); }
void TEditorForm::ScrollTo(ScrollPosition position) { controls_.Editor->ScrollTo(position); }

void TEditorForm::RefreshPosAndCounts() { ShowPosAndCounts(); }

void TEditorForm::RefreshProps() { ShowProps(); }

void TEditorForm::ShowPreview(const std::vector<PreviewCell>& cells) {
  controls_.Editor->ShowPreview(cells);
}

void TEditorForm::ShowCursor(std::optional<Cell> cell) {
  controls_.Editor->ShowCursor(cell);
  ShowPointerLines();
}

void TEditorForm::ShowToolPreview(ToolChoice tool) {
  controls_.Sellm->setPixmap(images_.ToolPicture(tool));
  controls_.ToolWindow->MarkTool(tool.selection ? -1 : tool.tile);
}

// ---- SessionView ---------------------------------------------------------------------

void TEditorForm::SetGridSize(int columns, int rows) {
  controls_.Editor->SetGridSize(columns, rows);
  RefreshOverviewView();
}

void TEditorForm::SetProgressMax(int max) {
  // A gauge whose maximum equals its minimum would show a busy bar instead of progress.
  controls_.Gauge->setRange(0, std::max(max, 1));
}

void TEditorForm::SetProgressValue(int value) {
  controls_.Gauge->setValue(std::clamp(value, 0, controls_.Gauge->maximum()));
}

void TEditorForm::SetStatusTexts(const std::string& list_text, const std::string& hdd_text,
                                 const std::string& size_text) {
  SetLabel(controls_.Label23, list_text);
  SetLabel(controls_.Label24, hdd_text);
  SetLabel(controls_.Label25, size_text);
}

std::optional<std::uint8_t> TEditorForm::CheckedCounterMode() const {
  std::optional<std::uint8_t> mode;
  if (controls_.countt1->isChecked()) mode = 0;
  if (controls_.Countt2->isChecked()) mode = 1;
  return mode;
}

std::optional<std::uint8_t> TEditorForm::CheckedCaveKind() const {
  std::optional<std::uint8_t> kind;
  for (std::uint8_t k = 0; k < 3; ++k) {
    if (controls_.CaveKinds[k]->isChecked()) kind = k;
  }
  return kind;
}

void TEditorForm::SetCheckedModes(std::uint8_t counter_mode, std::uint8_t cave_kind) {
  const auto& c = controls_;
  setting_modes_ = true;
  CheckOnly(c.CounterGroup, counter_mode == 0   ? c.countt1
                            : counter_mode == 1 ? c.Countt2
                                                : nullptr);
  CheckOnly(c.KindGroup, cave_kind < 3 ? c.CaveKinds[cave_kind] : nullptr);
  setting_modes_ = false;
  shown_modes_ = {CheckedCounterMode(), CheckedCaveKind()};
}

void TEditorForm::ShowPosAndCounts() {
  const auto texts = PosAndCountTexts(session_.Set().Cave());
  for (std::size_t i = 0; i < texts.size(); ++i) SetLabel(controls_.PosAndCountLabels[i], texts[i]);
}

void TEditorForm::ShowProps() {
  const TACave& cave = session_.Set().Cave();
  ShowPosAndCounts();
  controls_.Cname->setText(Latin1(cave.Name));
  controls_.Edit1->setText(QString::number(cave.MaxX));
  controls_.Edit2->setText(QString::number(cave.MaxY));
  const auto values = ValueFields(cave);
  for (std::size_t i = 0; i < values.size(); ++i)
    controls_.NumberFields[i]->setText(QString::number(*values[i]));
  SetCheckedModes(cave.CounterMode, cave.CaveKind);
  if (!grid_editor_.SelectionToolActive()) ShowToolPreview(grid_editor_.CurrentTool());
}

void TEditorForm::ShowList(const std::vector<std::string>& entries, int selected) {
  controls_.CaveList->ShowEntries(entries, selected);
}

void TEditorForm::SetCaveEditable(bool editable) {
  grid_editor_.SetEditable(editable);
  for (FieldEdit* field : controls_.NumberFields) field->setReadOnly(!editable);
  controls_.Cname->setReadOnly(!editable);
  controls_.Edit1->setReadOnly(!editable);
  controls_.Edit2->setReadOnly(!editable);
}

// The check's line spoke of the set that went.
void TEditorForm::SetReplaced() { ShowNote(NoteLine::kCheck, {}); }

}  // namespace cave
