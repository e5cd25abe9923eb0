// The property panel: the cave's number fields, its name, width and height with Apply, the
// radio buttons of the counter mode and the cave kind, and the position and count labels.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "editor/edit_step.h"
#include "editor/edit_view.h"
#include "editor/grid_editor.h"
#include "session/cave_session.h"
#include "session/session_view.h"
#include "window/form_layout.h"
#include "window/handler_guard.h"

namespace cave {

class PropertyPanel : public PropertyView {
 public:
  PropertyPanel(HandlerGuard& guard, const FormControls& controls, CaveSession& session,
                GridEditor& grid_editor);

  // Gives the fields what they take and connects the fields', Apply's and the radio
  // buttons' events. grid: where the chosen tool's preview is shown.
  void Wire(QObject* context, EditView& grid);

  // Handlers, named after their controls and events.
  void NumberFieldExit(int field);
  void CnameExit();
  void Edit1Exit();
  void Edit2Exit();
  void ApplybtnClick();
  // A field being typed in is left, so the cave takes its value.
  void LeaveField();

  // The checked button of each radio group; none when no button of the group is checked.
  // A click on one is handed to the session, which writes the choice into the cave.
  std::optional<std::uint8_t> CheckedCounterMode() const;
  std::optional<std::uint8_t> CheckedCaveKind() const;

  // PropertyView: the fields, the labels and the radio buttons.
  void SetCheckedModes(std::uint8_t counter_mode, std::uint8_t cave_kind) override;
  void ShowProps() override;
  void ShowPosAndCounts() override;
  void SetCaveEditable(bool editable) override;

 private:
  std::vector<FieldEdit*> AllFields() const;
  // What a field shows for the cave as it is now.
  QString FieldValueText(const FieldEdit* field) const;
  void KeyboardToGrid();
  // A radio button was checked: a change of the user's is a step of the cave.
  void RadioToggled();

  HandlerGuard& guard_;
  const FormControls& controls_;
  CaveSession& session_;
  GridEditor& grid_editor_;
  EditView* grid_ = nullptr;
  // The radio buttons as the user last left them, to tell a change of theirs.
  PanelModes shown_modes_;
  bool setting_modes_ = false;
};

}  // namespace cave
