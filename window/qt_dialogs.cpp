#include "window/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

#include "window/cave_choice_dialog.h"
#include "window/fill_dialog.h"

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

// Where a box or dialog opens: centred on the window it belongs to. A window that is being
// maximised may not have its place yet (a question right after start-up): it is then taken
// to fill the screen's free area, as it will. Without a window, the screen's centre.
void PlaceCentred(QDialog& dialog, QWidget* parent) {
  QWidget* window = parent != nullptr ? parent->window() : nullptr;
  QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect free_area = screen->availableGeometry();
  QRect over = free_area;
  if (window != nullptr && window->isVisible() &&
      (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0)
    over = window->frameGeometry();
  dialog.adjustSize();
  QRect placed(QPoint(), dialog.frameGeometry().size().expandedTo(dialog.size()));
  placed.moveCenter(over.center());
  // Never off the screen, even for a window moved partly off it.
  placed.moveLeft(std::clamp(placed.left(), free_area.left(),
                             std::max(free_area.left(), free_area.right() - placed.width() + 1)));
  placed.moveTop(std::clamp(placed.top(), free_area.top(),
                            std::max(free_area.top(), free_area.bottom() - placed.height() + 1)));
  dialog.move(placed.topLeft());
}

// Runs a box or dialog; when it closes, the window it came from takes the keyboard back,
// which a window manager does not always hand back after a dialog that opened another box.
int RunModal(QDialog& dialog, QWidget* parent) {
  PlaceCentred(dialog, parent);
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

std::optional<std::vector<int>> QtDialogs::ChooseCaves(const std::vector<CaveChoice>& caves,
                                                       const std::string& file_name, int room) {
  CaveChoiceDialog dialog(caves, colours_, parent_, file_name, room);
  if (RunModal(dialog, parent_) != QDialog::Accepted) return std::nullopt;
  return dialog.Ticked();
}

std::optional<FillPlan> QtDialogs::ChooseFill(const FillChoice& choice) {
  // Without the pictures the tiles are listed by name and previewed in black.
  const TileImages none;
  FillDialog dialog(choice, images_ != nullptr ? *images_ : none, parent_);
  if (RunModal(dialog, parent_) != QDialog::Accepted) return std::nullopt;
  return dialog.Plan();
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
