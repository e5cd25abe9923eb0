/*
 * Connects the property panel's fields, Apply button and radio buttons to the cave session, and
 * shows the session's current cave back in those controls. Wire must run first: it attaches the
 * validators and sets grid_, which ShowProps uses whenever the selection tool is not active. Each
 * handler makes its session call inside the guard; the name and number fields hand their text over
 * as Latin-1 bytes and then show the value the session settled on. A radio change reaches the
 * session only when it differs from the modes last shown, and setting_modes_ keeps the panel's own
 * checking from counting as a choice of the user's.
 */
#include "window/property_panel.h"

#include <QApplication>
#include <QValidator>
#include <algorithm>

#include "session/panel_rules.h"
#include "window/label_size.h"

namespace cave {

namespace {

// fromLatin1 turns each byte into the character of the same code, 0 to 255, so a name's bytes come
// back unchanged through the fields.
QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The inverse of Latin1 for characters up to 255.
std::string Latin1Bytes(const QString& text) { return text.toLatin1().toStdString(); }

// The name field takes only characters that a stored name keeps.
class NameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // A single unstorable character refuses the whole input, so a paste containing one is refused
  // outright; empty input is Acceptable.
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
  // There is no Intermediate state: the text is either taken or refused, and NumberFieldTakes
  // alone decides which.
  State validate(QString& input, int&) const override {
    return NumberFieldTakes(input.toStdString()) ? Acceptable : Invalid;
  }
};

// A width or height field that reads below 10 shows 10.
void CorrectSizeField(QLineEdit* field) {
  // SizeFieldCorrection gives a replacement text only when one is needed; with none, the field
  // keeps what was typed.
  if (auto text = SizeFieldCorrection(Latin1Bytes(field->text()))) field->setText(Latin1(*text));
}

// Clears every button of a radio group, then checks the one given, if any.
void CheckOnly(QButtonGroup* group, QAbstractButton* checked) {
  // While the group is exclusive, its checked button cannot be unchecked, so exclusivity is lifted
  // while every button is set. A null button leaves the whole group unchecked.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(b == checked);
  group->setExclusive(true);
}

}  // namespace

PropertyPanel::PropertyPanel(HandlerGuard& guard, const FormControls& controls,
                             CaveSession& session, GridEditor& grid_editor)
    : guard_(guard), controls_(controls), session_(session), grid_editor_(grid_editor) {}

void PropertyPanel::Wire(QObject* context, EditView& grid) {
  grid_ = &grid;
  const auto& c = controls_;
  // Parented to its field, so the validator is deleted along with it.
  c.Cname->setValidator(new NameValidator(c.Cname));
  // Every field except the name, width and height included, takes digits only and the number
  // validator.
  for (FieldEdit* field : AllFields()) {
    if (field == c.Cname) continue;
    field->SetNumbersOnly(true);
    field->setValidator(new NumberValidator(field));
  }
  QObject::connect(c.Applybtn, &QPushButton::clicked, context, [this] { ApplybtnClick(); });
  // i is captured by value, so each connection reports its own field's index to NumberFieldExit.
  for (int i = 0; i < static_cast<int>(c.NumberFields.size()); ++i) {
    QObject::connect(c.NumberFields[std::size_t(i)], &FieldEdit::left, context,
                     [this, i] { NumberFieldExit(i); });
  }
  for (QRadioButton* r : {c.countt1, c.Countt2, c.CaveKinds[0], c.CaveKinds[1], c.CaveKinds[2]})
    QObject::connect(r, &QRadioButton::toggled, context, [this](bool on) {
      // Only a button turning on is passed on; the button that the same click turns off also emits
      // toggled, with false.
      if (on) RadioToggled();
    });
  QObject::connect(c.Cname, &FieldEdit::left, context, [this] { CnameExit(); });
  QObject::connect(c.Edit1, &FieldEdit::left, context, [this] { Edit1Exit(); });
  QObject::connect(c.Edit2, &FieldEdit::left, context, [this] { Edit2Exit(); });
  // Enter takes a field's value as leaving it does (in the width or the height it is Apply),
  // then the keyboard goes back to the grid, where the editor's keys are. Escape puts the
  // field's value back as the cave holds it and goes back to the grid too.
  for (int i = 0; i < static_cast<int>(c.NumberFields.size()); ++i) {
    QObject::connect(c.NumberFields[std::size_t(i)], &QLineEdit::returnPressed, context, [this, i] {
      NumberFieldExit(i);
      KeyboardToGrid();
    });
  }
  QObject::connect(c.Cname, &QLineEdit::returnPressed, context, [this] {
    CnameExit();
    KeyboardToGrid();
  });
  QObject::connect(c.Edit1, &QLineEdit::returnPressed, context, [this] {
    // In the width or height field, Enter first corrects the size and then applies the name, width
    // and height together.
    Edit1Exit();
    ApplybtnClick();
    KeyboardToGrid();
  });
  QObject::connect(c.Edit2, &QLineEdit::returnPressed, context, [this] {
    Edit2Exit();
    ApplybtnClick();
    KeyboardToGrid();
  });
  for (FieldEdit* field : AllFields()) {
    QObject::connect(field, &FieldEdit::escaped, context, [this, field] {
      field->setText(FieldValueText(field));
      KeyboardToGrid();
    });
  }
}

std::vector<FieldEdit*> PropertyPanel::AllFields() const {
  // Number fields come first in index order, followed by the name, width and height. Callers match
  // fields by identity, not by position.
  std::vector<FieldEdit*> fields(controls_.NumberFields.begin(), controls_.NumberFields.end());
  fields.insert(fields.end(), {controls_.Cname, controls_.Edit1, controls_.Edit2});
  return fields;
}

// The name, width (MaxX) and height (MaxY) are matched directly; a number field is matched by
// index against ValueFields. A field that matches none keeps its current text.
QString PropertyPanel::FieldValueText(const FieldEdit* field) const {
  const TACave& cave = session_.Set().Cave();
  if (field == controls_.Cname) return Latin1(cave.Name);
  if (field == controls_.Edit1) return QString::number(cave.MaxX);
  if (field == controls_.Edit2) return QString::number(cave.MaxY);
  const auto values = ValueFields(cave);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // ValueFields(cave)[i] belongs to NumberFields[i] and is read through a pointer.
    if (controls_.NumberFields[i] == field) return QString::number(*values[i]);
  }
  return field->text();
}

void PropertyPanel::KeyboardToGrid() { controls_.Editor->setFocus(Qt::OtherFocusReason); }

// Focus moves only when one of the panel's own fields holds it; focus anywhere else is left alone.
void PropertyPanel::LeaveField() {
  const auto fields = AllFields();
  if (std::find(fields.begin(), fields.end(), QApplication::focusWidget()) != fields.end())
    KeyboardToGrid();
}

// ---- the handlers ----------------------------------------------------------------------

void PropertyPanel::NumberFieldExit(int field) {
  guard_.SessionGuarded([&] {
    FieldEdit* edit = controls_.NumberFields[std::size_t(field)];
    // The session gets the field's index and text and returns the number the cave now holds, which
    // replaces what was typed.
    edit->setText(QString::number(session_.NumberFieldLeft(field, Latin1Bytes(edit->text()))));
  });
}

void PropertyPanel::CnameExit() {
  guard_.SessionGuarded([&] {
    // The field shows the name as it will be stored before the session takes it, so the field and
    // the cave agree.
    const std::string name = NameFieldValue(Latin1Bytes(controls_.Cname->text()));
    controls_.Cname->setText(Latin1(name));
    session_.NameLeft(name);
  });
}

void PropertyPanel::Edit1Exit() {
  // This only corrects the text; the width takes effect on Apply.
  guard_.Guarded([&] { CorrectSizeField(controls_.Edit1); });
}

void PropertyPanel::Edit2Exit() {
  guard_.Guarded([&] { CorrectSizeField(controls_.Edit2); });
}

void PropertyPanel::ApplybtnClick() {
  guard_.SessionGuarded([&] {
    // The name, width and height go over as one Apply, as raw field texts.
    session_.Apply(Latin1Bytes(controls_.Cname->text()), Latin1Bytes(controls_.Edit1->text()),
                   Latin1Bytes(controls_.Edit2->text()));
  });
}

// ---- PropertyView --------------------------------------------------------------------

void PropertyPanel::ShowPosAndCounts() {
  const auto texts = PosAndCountTexts(session_.Set().Cave());
  // Label i shows text i.
  for (std::size_t i = 0; i < texts.size(); ++i)
    SetTextAndFit(*controls_.PosAndCountLabels[i], Latin1(texts[i]));
}

void PropertyPanel::ShowProps() {
  const TACave& cave = session_.Set().Cave();
  ShowPosAndCounts();
  controls_.Cname->setText(Latin1(cave.Name));
  controls_.Edit1->setText(QString::number(cave.MaxX));
  controls_.Edit2->setText(QString::number(cave.MaxY));
  const auto values = ValueFields(cave);
  for (std::size_t i = 0; i < values.size(); ++i)
    controls_.NumberFields[i]->setText(QString::number(*values[i]));
  SetCheckedModes(cave.CounterMode, cave.CaveKind);
  // SetCheckedModes runs before the preview is drawn; with the selection tool active, no preview
  // is drawn.
  if (!grid_editor_.SelectionToolActive()) grid_->ShowToolPreview(grid_editor_.CurrentTool());
}

void PropertyPanel::SetCaveEditable(bool editable) {
  grid_editor_.SetEditable(editable);
  // Read-only fields still show and select their text.
  for (FieldEdit* field : controls_.NumberFields) field->setReadOnly(!editable);
  controls_.Cname->setReadOnly(!editable);
  controls_.Edit1->setReadOnly(!editable);
  controls_.Edit2->setReadOnly(!editable);
}

// ---- the radio buttons -----------------------------------------------------------------

std::optional<std::uint8_t> PropertyPanel::CheckedCounterMode() const {
  std::optional<std::uint8_t> mode;
  if (controls_.countt1->isChecked()) mode = 0;
  // Stays empty when neither button is checked, for example after SetCheckedModes was given a
  // counter mode above 1.
  if (controls_.Countt2->isChecked()) mode = 1;
  return mode;
}

std::optional<std::uint8_t> PropertyPanel::CheckedCaveKind() const {
  std::optional<std::uint8_t> kind;
  for (std::uint8_t k = 0; k < 3; ++k) {
    // Kind k is the button CaveKinds[k].
    if (controls_.CaveKinds[k]->isChecked()) kind = k;
  }
  return kind;
}

void PropertyPanel::SetCheckedModes(std::uint8_t counter_mode, std::uint8_t cave_kind) {
  const auto& c = controls_;
  // Each setChecked emits toggled, which would otherwise reach RadioToggled as if the user had
  // clicked.
  setting_modes_ = true;
  CheckOnly(c.CounterGroup, counter_mode == 0   ? c.countt1
                            : counter_mode == 1 ? c.Countt2
                                                : nullptr);
  CheckOnly(c.KindGroup, cave_kind < 3 ? c.CaveKinds[cave_kind] : nullptr);
  setting_modes_ = false;
  // This is read back from the buttons rather than the arguments, so an out-of-range value is
  // recorded as none. For example, counter_mode 5 leaves no counter button checked and no counter
  // mode recorded.
  shown_modes_ = {CheckedCounterMode(), CheckedCaveKind()};
}

void PropertyPanel::RadioToggled() {
  const PanelModes now{CheckedCounterMode(), CheckedCaveKind()};
  // Example: shown {0, 1}; the user checks kind 2, so now is {0, 2}, which differs, and the
  // session gets {0, 2}.
  if (setting_modes_ || now == shown_modes_) return;
  shown_modes_ = now;
  guard_.SessionGuarded([&] { session_.ModesChosen(now); });
}

}  // namespace cave
