#include "window/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

#include "window/cave_choice_dialog.h"

namespace cave {

namespace {

// A line break in a message is one carriage return.
QString Shown(const std::string& text) {
  return QString::fromStdString(text).replace(QChar('\r'), QChar('\n'));
}

// A box is only as wide as its text and buttons; the window frame would cut a longer title.
// The box's grid gets a row as wide as the title needs.
void ShowWholeTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont title_font = QApplication::font("QMdiSubWindowTitleBar");
  title_font.setBold(true);
  // Room beside the title for the frame's icon and buttons.
  constexpr int kFrameButtons = 120;
  const int width = QFontMetrics(title_font).horizontalAdvance(box.windowTitle()) + kFrameButtons;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// Runs a box or dialog; when it closes, the window it came from takes the keyboard back,
// which a window manager does not always hand back after a dialog that opened another box.
int RunModal(QDialog& dialog, QWidget* parent) {
  const int result = dialog.exec();
  if (parent != nullptr) parent->window()->activateWindow();
  return result;
}

std::optional<std::string> Chosen(QFileDialog& dialog, QWidget* parent) {
  if (RunModal(dialog, parent) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace

bool QtDialogs::AskYesNo(const std::string& question) { return Ask(question, QMessageBox::Yes); }

bool QtDialogs::AskYesNoDefaultNo(const std::string& question) {
  return Ask(question, QMessageBox::No);
}

bool QtDialogs::Ask(const std::string& question, int default_button) {
  QMessageBox box(QMessageBox::Warning, kApplicationTitle, Shown(question),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.setDefaultButton(static_cast<QMessageBox::StandardButton>(default_button));
  ShowWholeTitle(box);
  return RunModal(box, parent_) == QMessageBox::Yes;
}

void QtDialogs::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, Shown(text), QMessageBox::Ok, parent_);
  ShowWholeTitle(box);
  RunModal(box, parent_);
}

void QtDialogs::ShowError(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, kApplicationTitle, Shown(text), QMessageBox::Ok, parent_);
  ShowWholeTitle(box);
  RunModal(box, parent_);
}

std::optional<std::vector<int>> QtDialogs::ChooseCaves(const std::vector<CaveChoice>& caves) {
  CaveChoiceDialog dialog(caves, colours_, parent_);
  if (RunModal(dialog, parent_) != QDialog::Accepted) return std::nullopt;
  return dialog.Ticked();
}

void QtDialogs::SetInitialFolder(const std::string& folder) {
  folder_ = QString::fromStdString(folder);
}

std::optional<std::string> QtDialogs::OpenFileName() {
  QFileDialog dialog(parent_, QString(), folder_, "Quarrion caves (*.cav)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A name of a file that does not exist is taken too; its users check.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("cav");
  return Chosen(dialog, parent_);
}

std::optional<std::string> QtDialogs::SaveFileName() {
  QFileDialog dialog(parent_, QString(), folder_, "Quarrion Caves (*.cav)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("cav");
  // Replacing an existing set asks first.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  return Chosen(dialog, parent_);
}

}  // namespace cave
