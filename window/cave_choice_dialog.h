// "Add caves from a set": the caves of a set file listed with their names, sizes and small
// pictures, every one ticked; OK adds the ticked ones.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

#include "session/dialogs.h"

class QListWidget;

namespace cave {

class CaveChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  // colours: the colour of each tile code for the pictures; none draws no pictures.
  // file_name names the set in the title; room is how many caves the open set can take:
  // when fewer than the set holds, the first that many are ticked and a line says so.
  CaveChoiceDialog(const std::vector<CaveChoice>& caves,
                   const std::array<std::uint32_t, 256>* colours, QWidget* parent = nullptr,
                   const std::string& file_name = {}, int room = 254);

  // The positions ticked, in the set's order.
  std::vector<int> Ticked() const;

 private:
  QListWidget* list_;
};

}  // namespace cave
