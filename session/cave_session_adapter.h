// How the store and the set loader reach the list, the panel and the boxes: through the
// session, which keeps the list's entries and selection itself. Seen only by the session's
// own files.
#pragma once

#include "session/cave_session.h"
#include "session/store_texts.h"

namespace cave {

// The store and the set loader speak to the list and the panel through the session, which
// keeps the list's entries and selection itself.
class CaveSession::StoreAdapter : public StorePort, public CaveListPort {
 public:
  explicit StoreAdapter(CaveSession& s) : s_(s) {}
  void SetGridSize(int columns, int rows) override {
    if (!s_.reading_aside_) s_.view_.grid.SetGridSize(columns, rows);
  }
  void RepaintGrid() override { s_.view_.grid.RepaintGrid(); }
  void SetProgressMax(int max) override { s_.view_.set.SetProgressMax(max); }
  void SetProgressValue(int value) override { s_.view_.set.SetProgressValue(value); }
  void ShowStoreStatus(const StoreStatus& status) override {
    const StatusTexts texts = StoreStatusTexts(status);
    s_.view_.set.SetStatusTexts(texts.list, texts.hdd, texts.size);
  }
  int SelectedPosition(int) const override { return s_.selected_; }
  void SetListEntryText(int position, const std::string& text) override {
    if (position >= 0 && position < s_.Count()) s_.entries_[std::size_t(position)] = text;
  }
  std::optional<std::uint8_t> CheckedCounterMode() const override {
    return s_.view_.props.CheckedCounterMode();
  }
  std::optional<std::uint8_t> CheckedCaveKind() const override {
    return s_.view_.props.CheckedCaveKind();
  }
  void RefreshProps() override {
    if (!s_.reading_aside_) s_.RefreshProps();
  }
  bool ReplaceDamagedRecord() override { return s_.dialogs_.AskYesNo(kDamagedQuestion); }
  void ClearList() override { s_.entries_.clear(); }
  void AppendListEntry(const std::string& text) override { s_.entries_.push_back(text); }

 private:
  CaveSession& s_;
};

}  // namespace cave
