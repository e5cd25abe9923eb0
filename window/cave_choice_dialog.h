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
  CaveChoiceDialog(const std::vector<CaveChoice>& caves,
                   const std::array<std::uint32_t, 256>* colours, QWidget* parent = nullptr);

  // The positions ticked, in the set's order.
  std::vector<int> Ticked() const;

 private:
  QListWidget* list_;
};

}  // namespace cave
