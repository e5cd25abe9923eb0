// The real boxes and file dialogs: QMessageBox and QFileDialog.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "session/dialogs.h"
#include "window/tile_images.h"

namespace cave {

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  bool AskYesNo(const std::string& question) override;
  bool AskYesNoDefaultNo(const std::string& question) override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> OpenFileName() override;
  std::optional<std::string> SaveFileName() override;
  void SetInitialFolder(const std::string& folder) override;
  std::optional<std::vector<int>> ChooseCaves(const std::vector<CaveChoice>& caves,
                                              const std::string& file_name, int room) override;
  // The tile colours the pictures of ChooseCaves are drawn in.
  void SetTileColours(const std::array<std::uint32_t, 256>* colours) { colours_ = colours; }
  // The fill dialog: the tiles offered with their pictures, the preview in their colours.
  std::optional<FillPlan> ChooseFill(const FillChoice& choice) override;
  // The pictures ChooseFill offers the tiles with; none offers them without.
  void SetTileImages(const TileImages* images) { images_ = images; }

 private:
  // A Yes/No warning whose default button (QMessageBox's Yes or No) Return presses.
  bool Ask(const std::string& question, int default_button);

  QWidget* parent_;
  QString folder_;
  const std::array<std::uint32_t, 256>* colours_ = nullptr;
  const TileImages* images_ = nullptr;
};

}  // namespace cave
