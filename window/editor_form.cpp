#include "window/editor_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/file_io.h"
#include "session/set_check.h"
#include "session/set_title.h"

namespace cave {

namespace {

// The one local file a drag carries, when it carries exactly one; its name as the file
// system spells it.
std::optional<std::string> DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  return QFile::encodeName(urls.front().toLocalFile()).toStdString();
}

}  // namespace

TEditorForm::TEditorForm(Dialogs& dialogs, std::string base_dir, const ButtonState* buttons,
                         FilePort* files, std::string data_dir)
    : dialogs_(dialogs),
      base_dir_(std::move(base_dir)),
      data_dir_(data_dir.empty() ? base_dir_ : std::move(data_dir)),
      live_buttons_(buttons ? nullptr : std::make_unique<LiveButtonState>()),
      buttons_(buttons ? *buttons : *live_buttons_),
      property_panel_(*this, controls_, session_, grid_editor_),
      grid_panel_(*this, controls_, session_, grid_editor_, images_, property_panel_, note_lines_),
      set_panel_(*this, controls_, session_, images_, buttons_, note_lines_, this),
      session_(data_dir_, {grid_panel_, set_panel_, property_panel_, note_lines_}, dialogs_,
               files ? *files : SystemFiles()),
      grid_editor_(session_.EditedCave(), grid_panel_, buttons_),
      tool_windows_(*this, this, session_, grid_editor_, grid_panel_, images_, buttons_),
      autosave_(session_, note_lines_) {
  setObjectName("EditorForm");
  setWindowTitle(kApplicationTitle);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  LayOut();
  // A file dropped anywhere on the window is opened.
  setAcceptDrops(true);
  keyboard_order_ = KeyboardOrder(controls_);
  WireEvents();
  session_.SetChangeListener([this] {
    autosave_.Changed();
    tool_windows_.RefreshCheck();
    tool_windows_.ScheduleFairness();
  });
}

TEditorForm::~TEditorForm() {
  // The controls go first, while the state they use is still there.
  delete scroll_;
}

void TEditorForm::LayOut() {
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
  note_lines_.SetLabel(controls_.Notes);
  tool_windows_.SetLayout(content_);
}

void TEditorForm::WireEvents() {
  connect(controls_.EXITBTN, &QPushButton::clicked, this, [this] { EXITBTNClick(); });
  connect(controls_.MINBTN, &QPushButton::clicked, this, [this] { MINBTNClick(); });
  set_panel_.Wire(
      this, [this] { SetSaved(); }, [this] { tool_windows_.RefreshCheck(); });
  grid_panel_.Wire(this);
  // Every edit the grid's tools finish becomes a step of the session.
  grid_editor_.SetEditSink([this](CellPatch patch) { session_.CellsEdited(std::move(patch)); });
  grid_panel_.SetFollower(&tool_windows_);
  property_panel_.Wire(this, grid_panel_);
  commands_ = MakeCommands(*this, grid_panel_, tool_windows_);
  BindCommands(this, controls_.Editor, commands_);
}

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
  // and the store were made. Only what the first paint shows is made here; the tool
  // windows, the picture tip and the fill dialog wait until they are first asked for.
  dialogs_.SetInitialFolder(data_dir_ + "Output/");
  images_.Load(base_dir_ + "gfx/", session_.Set().Store().Files());
  grid_panel_.ShowPictures();
  setWindowIcon(QIcon(QStringLiteral(":/ui/icon.png")));
  session_.StartUp();
  grid_panel_.ShowPointerLines();
  RefreshSetLine();
  grid_panel_.RepaintGrid();
}

// ---- the guard -------------------------------------------------------------------------

void TEditorForm::Guarded(const std::function<void()>& handler) {
  RunGuarded(dialogs_, handler);
  RefreshSetLine();
  note_lines_.CaveShown(CurrentSlot());
  tool_windows_.ScheduleFairness();
  // What the handler did may have changed the cell under the pointer.
  grid_panel_.ShowPointerLines();
}

void TEditorForm::SessionGuarded(const std::function<void()>& handler) {
  // A stroke still under the right button is one step of the cave it was drawn in, finished
  // before anything stores, switches, edits or records.
  Guarded([this] { grid_editor_.EndStroke(); });
  Guarded(handler);
}

void TEditorForm::AskingGuarded(const std::function<void()>& handler) {
  Guarded([this] { grid_editor_.EndStroke(); });
  // A question asked in the middle of an operation writes nothing: an autosave still
  // pending is written before the handler changes anything, so a crash while the box is
  // open loses nothing.
  autosave_.WritePending();
  Guarded(handler);
}

int TEditorForm::CurrentSlot() {
  const int position = session_.Set().CurrentIndex();
  return position >= 0 && position < static_cast<int>(session_.Set().Entries().size())
             ? int{session_.Set().Store().Slots()[position]}
             : -1;
}

void TEditorForm::RefreshSetLine() {
  const bool unsaved = session_.HasUnsavedChanges();
  note_lines_.ShowLine(NoteLine::kSet,
                       QString::fromStdString(SetLine(session_.Files().SetFile(), unsaved)));
  const QString title = QString::fromStdString(SetTitle(session_.Files().SetFile(), unsaved));
  if (windowTitle() != title) setWindowTitle(title);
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
  if (can_close) autosave_.Stop();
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

void TEditorForm::OpenFile(const std::string& path) {
  AskingGuarded([&] { session_.Files().Open(path); });
}

void TEditorForm::dragEnterEvent(QDragEnterEvent* event) {
  if (DraggedFile(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TEditorForm::dragMoveEvent(QDragMoveEvent* event) {
  if (DraggedFile(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TEditorForm::dropEvent(QDropEvent* event) {
  const std::optional<std::string> path = DraggedFile(event->mimeData());
  if (!path) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The program the file came from waits until the drop is answered: the file is opened,
  // with any question it asks, once the drop is over.
  QTimer::singleShot(0, this, [this, file = *path] { OpenFile(file); });
}

// ---- the keys over the set and the session ---------------------------------------------

void TEditorForm::UndoKey() {
  // Nothing is taken back while a stroke is still under the mouse.
  Guarded([&] {
    if (!grid_editor_.StrokeOpen()) session_.Undo();
  });
}

void TEditorForm::RedoKey() {
  Guarded([&] {
    if (!grid_editor_.StrokeOpen()) session_.Redo();
  });
}

void TEditorForm::AddFromSetKey() {
  AskingGuarded([&] { session_.Files().AddFromSet(); });
}

void TEditorForm::DuplicateKey() {
  // A field being typed in is left first, so the cave takes its value before it is copied.
  property_panel_.LeaveField();
  SessionGuarded([&] { session_.Duplicate(); });
}

void TEditorForm::SaveKey() {
  // A field being typed in is left first, so the cave takes its value before it is saved.
  property_panel_.LeaveField();
  set_panel_.SaveSet(session_.Files().SetFile().empty());
}

void TEditorForm::FillKey() {
  AskingGuarded([&] {
    // A cave that takes no edits is not filled, as it is not painted.
    if (!grid_editor_.Editable()) return;
    if (!last_fill_) {
      // The first fill of the run offers a seed of its own, shown before it is used.
      last_fill_.emplace();
      last_fill_->seed = QRandomGenerator::system()->generate();
    }
    const FillChoice choice{&session_.Set().Cave(), grid_editor_.FillArea(), grid_editor_.Mirror(),
                            *last_fill_};
    const std::optional<FillPlan> plan = dialogs_.ChooseFill(choice);
    if (!plan) return;
    last_fill_ = *plan;
    grid_editor_.FillWithChances(*plan);
  });
}

// ---- the saved set and recovery --------------------------------------------------------

void TEditorForm::SetSaved() {
  autosave_.Settled();
  note_lines_.ShowLine(NoteLine::kCheck,
                       QString::fromStdString(SavedNote(session_.Files().SetFile(),
                                                        session_.Files().SavedSetCheck())));
}

void TEditorForm::OfferRecovery() {
  Guarded([&] { session_.Files().OfferRecovery(); });
}

}  // namespace cave
