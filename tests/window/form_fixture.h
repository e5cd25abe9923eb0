// A main window on the offscreen platform, in a fresh program folder of its own whose gfx/
// holds the tile pictures the build drew; its boxes and file dialogs are scripted.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>

#include "core/file_io.h"
#include "tests/session/fakes.h"
#include "tests/support/failing_files.h"
#include "tests/support/temp_dir.h"
#include "window/editor_form.h"

namespace cave::testing {

class FormTest : public ::testing::Test {
 protected:
  FormTest() {
    namespace fs = std::filesystem;
    fs::create_directory_symlink(fs::path(CAVE_BIN_DIR) / "gfx", dir_.path() / "gfx");
    fs::create_directory(dir_.path() / "Temporary");
    fs::create_directory(dir_.path() / "Output");
  }

  // Creates the window, runs start-up and shows it.
  void Start() {
    form_ = std::make_unique<TEditorForm>(dialogs_, dir_.base(), nullptr, &files_);
    ASSERT_TRUE(form_->FormCreate()) << (dialogs_.errors.empty() ? "" : dialogs_.errors[0]);
    form_->resize(1024, 768);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    QApplication::setActiveWindow(form_.get());
  }

  void TearDown() override {
    // A button a failed test left down must not leak into the next one.
    if (form_) {
      for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseRelease(form_->Controls().Editor->viewport(), b, {}, QPoint(1, 1));
      form_->hide();
    }
  }

  QWidget* Grid() { return form_->Controls().Editor->viewport(); }
  // Clicks a tile of the palette.
  void PickTile(int code) {
    QWidget* image = Find(ToolPalette::ControlName(code).toStdString().c_str());
    ASSERT_NE(image, nullptr);
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));
  }
  // The pixel in the middle of a cell while the grid is not scrolled.
  static QPoint CellPoint(int x, int y) { return {x * 25 + 12, y * 25 + 12}; }
  TACave& Cave() { return form_->Session().EditedCave(); }
  Bytes SlotFile(int slot) {
    return ReadWholeFile(
        form_->Session().Set().Store().SlotFilePath(static_cast<std::uint8_t>(slot)));
  }
  template <typename T = QWidget>
  T* Find(const char* name) {
    return form_->findChild<T*>(name);
  }

  TempDir dir_;
  ScriptedDialogs dialogs_;
  FailingFiles files_;
  std::unique_ptr<TEditorForm> form_;
};

}  // namespace cave::testing
