/*
 * Connects the set panel's file buttons, list buttons and cave list events to the session, and
 * carries the session's gauge values, status texts and list entries back into the controls.
 * Handlers that may open a question or file box run through AskingGuarded; the others run through
 * Guarded or SessionGuarded. Wire stores the saved and released callbacks and must run before any
 * event arrives. The picture tip is made on the first hover, parented to the main window, and
 * reused after that.
 */
#include "window/set_panel.h"

#include <algorithm>

#include "window/label_size.h"

namespace cave {

namespace {

void SetLabel(QLabel* label, const std::string& text) {
  // Each byte becomes one character, then the label is resized to fit its text.
  SetTextAndFit(*label, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

// Every reference is held, not owned, and must outlive the panel.
SetPanel::SetPanel(HandlerGuard& guard, const FormControls& controls, CaveSession& session,
                   const TileImages& images, const ButtonState& buttons, NoteLines& notes,
                   QWidget* window)
    : guard_(guard),
      controls_(controls),
      session_(session),
      images_(images),
      buttons_(buttons),
      notes_(notes),
      window_(window) {}

void SetPanel::Wire(QObject* context, std::function<void()> saved, std::function<void()> released) {
  // Either callback may be empty; each is checked before it is called.
  saved_ = std::move(saved);
  released_ = std::move(released);
  const auto& c = controls_;
  QObject::connect(c.ListButtons[0], &QPushButton::clicked, context, [this] { Button1Click(); });
  QObject::connect(c.ListButtons[1], &QPushButton::clicked, context, [this] { Button2Click(); });
  QObject::connect(c.ListButtons[2], &QPushButton::clicked, context, [this] { Button3Click(); });
  QObject::connect(c.ListButtons[3], &QPushButton::clicked, context, [this] { Button4Click(); });
  QObject::connect(c.NewBtn, &QPushButton::clicked, context, [this] { NewBtnClick(); });
  QObject::connect(c.LoadBTN, &QPushButton::clicked, context, [this] { LoadBTNClick(); });
  QObject::connect(c.SaveBTN, &QPushButton::clicked, context, [this] { SaveBTNClick(); });
  QObject::connect(c.ImportBTN, &QPushButton::clicked, context, [this] { ImportBTNClick(); });
  QObject::connect(c.CaveList, &CaveListWidget::pressed, context,
                   [this](MouseButton b, int entry) { CaveListMouseDown(b, entry); });
  QObject::connect(c.CaveList, &CaveListWidget::moved, context,
                   [this](int entry) { CaveListMouseMove(entry); });
  QObject::connect(c.CaveList, &CaveListWidget::released, context,
                   [this](MouseButton b) { CaveListMouseUp(b); });
  QObject::connect(c.CaveList, &CaveListWidget::keyboardSelected, context,
                   [this](int entry) { CaveListKeySelect(entry); });
  QObject::connect(c.CaveList, &CaveListWidget::pictureWanted, context,
                   [this](int entry, QPoint global) { CaveListHover(entry, global); });
  // Before the first hover there is no tip, so there is nothing to hide.
  QObject::connect(c.CaveList, &CaveListWidget::pictureGone, context, [this] {
    if (picture_tip_ != nullptr) picture_tip_->hide();
  });
}

// ---- the cave list and the set -------------------------------------------------------

void SetPanel::Button1Click() {
  // Adding runs under SessionGuarded, while Delete, Reset, Reload and the file buttons can ask
  // first and use AskingGuarded.
  guard_.SessionGuarded([&] { session_.Add(); });
}
void SetPanel::Button2Click() {
  guard_.AskingGuarded([&] { session_.Delete(); });
}
void SetPanel::Button3Click() {
  guard_.AskingGuarded([&] { session_.Reset(); });
}
void SetPanel::Button4Click() {
  guard_.AskingGuarded([&] { session_.Reload(); });
}
void SetPanel::NewBtnClick() {
  guard_.AskingGuarded([&] { session_.NewSet(); });
}
void SetPanel::LoadBTNClick() {
  guard_.AskingGuarded([&] { session_.Files().Load(); });
}
void SetPanel::SaveBTNClick() { SaveSet(true); }

void SetPanel::SaveSet(bool ask_name) {
  // This stays false unless the save ran and reported success, so saved_ is told only after a real
  // save.
  bool saved = false;
  guard_.AskingGuarded(
      [&] { saved = ask_name ? session_.Files().Save() : session_.Files().SaveToSetFile(); });
  if (saved && saved_) saved_();
}
void SetPanel::ImportBTNClick() {
  guard_.AskingGuarded([&] { session_.Files().Import(); });
}

void SetPanel::CaveListMouseDown(MouseButton button, int entry_under_pointer) {
  guard_.AskingGuarded([&] { session_.PressList(button, entry_under_pointer); });
}

void SetPanel::CaveListMouseMove(int entry_under_pointer) {
  // The left button's state is read live, so a drag over the list can be told apart from a plain
  // move.
  guard_.Guarded(
      [&] { session_.PointerOverList(buttons_.IsHeld(MouseButton::kLeft), entry_under_pointer); });
}

void SetPanel::CaveListMouseUp(MouseButton button) {
  guard_.Guarded([&] { session_.CaveListMouseUp(button); });
  // Runs after every release, outside the guard, whatever the session did with it.
  if (released_) released_();
}

void SetPanel::CaveListKeySelect(int entry) {
  guard_.AskingGuarded([&] { session_.SwitchTo(entry); });
}

void SetPanel::CaveListHover(int entry, QPoint global) {
  guard_.Guarded([&] {
    // The tip is made once and draws in the tile colours as they are at that moment.
    if (picture_tip_ == nullptr) picture_tip_ = new CavePictureTip(images_.TileColours(), window_);
    const std::optional<Bytes> record = session_.Set().EntryRecord(entry);
    // An entry with no record hides any tip left over from the previous entry.
    if (!record) {
      picture_tip_->hide();
      return;
    }
    picture_tip_->ShowRecord(*record, global);
  });
}

// ---- SetPanelView --------------------------------------------------------------------

void SetPanel::SetProgressMax(int max) {
  // A gauge whose maximum equals its minimum would show a busy bar instead of progress.
  controls_.Gauge->setRange(0, std::max(max, 1));
}

void SetPanel::SetProgressValue(int value) {
  // For example, after SetProgressMax(0) the maximum is 1, so a value of 5 shows as 1 and -3 shows
  // as 0.
  controls_.Gauge->setValue(std::clamp(value, 0, controls_.Gauge->maximum()));
}

void SetPanel::SetStatusTexts(const std::string& list_text, const std::string& hdd_text,
                              const std::string& size_text) {
  // Label23 takes the list text, Label24 the disk text and Label25 the size text.
  SetLabel(controls_.Label23, list_text);
  SetLabel(controls_.Label24, hdd_text);
  SetLabel(controls_.Label25, size_text);
}

void SetPanel::ShowList(const std::vector<std::string>& entries, int selected) {
  controls_.CaveList->ShowEntries(entries, selected);
}

// The check's line spoke of the set that went.
void SetPanel::SetReplaced() { notes_.ShowNote(NoteLine::kCheck, {}); }

}  // namespace cave
