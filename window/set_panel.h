// The set panel: the file buttons (Import, Load, Save, New), the cave list with its four
// buttons and its pictures, the gauge under it and the three status labels.
#pragma once

#include <QObject>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "editor/edit_view.h"
#include "session/cave_session.h"
#include "session/session_view.h"
#include "window/cave_picture_tip.h"
#include "window/form_layout.h"
#include "window/handler_guard.h"
#include "window/note_lines.h"
#include "window/tile_images.h"

namespace cave {

class SetPanel : public SetPanelView {
 public:
  // window: the main window, the picture tip's parent. buttons: where the live mouse buttons
  // are asked.
  SetPanel(HandlerGuard& guard, const FormControls& controls, CaveSession& session,
           const TileImages& images, const ButtonState& buttons, NoteLines& notes, QWidget* window);

  // Connects the buttons' and the list's events. saved: told after the set was saved to a
  // file. released: told after a button was released over the list.
  void Wire(QObject* context, std::function<void()> saved, std::function<void()> released);

  // Handlers, named after their controls and events.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void NewBtnClick();
  void LoadBTNClick();
  void SaveBTNClick();
  void ImportBTNClick();
  void CaveListMouseDown(MouseButton button, int entry_under_pointer);
  void CaveListMouseMove(int entry_under_pointer);
  void CaveListMouseUp(MouseButton button);
  void CaveListKeySelect(int entry);
  // The pointer rests on a list entry: its cave's picture as a tooltip, made the first time.
  void CaveListHover(int entry, QPoint global);
  CavePictureTip* PictureTip() { return picture_tip_; }
  // Save, with the save dialog (ask_name) or to the open set's file.
  void SaveSet(bool ask_name);

  // SetPanelView: the gauge, the labels and the list.
  void SetProgressMax(int max) override;
  void SetProgressValue(int value) override;
  void SetStatusTexts(const std::string& list_text, const std::string& hdd_text,
                      const std::string& size_text) override;
  void ShowList(const std::vector<std::string>& entries, int selected) override;
  void SetReplaced() override;

 private:
  HandlerGuard& guard_;
  const FormControls& controls_;
  CaveSession& session_;
  const TileImages& images_;
  const ButtonState& buttons_;
  NoteLines& notes_;
  QWidget* window_;
  std::function<void()> saved_;
  std::function<void()> released_;
  CavePictureTip* picture_tip_ = nullptr;
};

}  // namespace cave
