/*
 * Builds one checkable button per tile code, laid out in a grid under a label that states the
 * rule, and keeps the checked set in blocking_, starting from DefaultBlocking. Each click updates
 * that set, picks the rule text by comparing the set with the default, and emits changed, which is
 * how readers of Blocking learn of the new choice.
 */
#include "window/blocking_toggles.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/grid_geometry.h"
#include "window/break_list_model.h"

namespace cave {

namespace {

// Three rows of buttons keep the window narrow enough for the strip beside the grid.
constexpr int kButtonsPerRow = 16;

}  // namespace

const char* const BlockingToggles::kDefaultRule =
    "walls and stones block; every other tile is passed";
const char* const BlockingToggles::kChosenRule =
    "the tiles checked below block; every other tile is passed";

BlockingToggles::BlockingToggles(const TileImages& images, QWidget* parent)
    : QWidget(parent), blocking_(DefaultBlocking()), rule_(new QLabel(this)) {
  rule_->setObjectName("BlockingRule");
  rule_->setWordWrap(true);
  auto* grid = new QGridLayout;
  grid->setSpacing(1);
  for (int code = 0; code < kTileCount; ++code) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("Block%1").arg(code));
    button->setCheckable(true);
    button->setChecked(blocking_.test(static_cast<std::size_t>(code)));
    const QPixmap& picture = images.Tile(code);
    // A tile without a picture shows its code as text instead.
    if (picture.isNull()) {
      button->setText(QString::number(code));
    } else {
      button->setIcon(QIcon(picture));
      button->setIconSize(QSize(kCellSize, kCellSize));
    }
    button->setToolTip(TileNameText(static_cast<TileCode>(code)));
    // Only the user's clicks change the choice.
    connect(button, &QToolButton::clicked, this,
            [this, code](bool checked) { Toggled(code, checked); });
    // There are sixteen buttons to a row, so code 20 goes to row 1, column 4.
    grid->addWidget(button, code / kButtonsPerRow, code % kButtonsPerRow);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(rule_);
  layout->addLayout(grid);
  rule_->setText(kDefaultRule);
}

void BlockingToggles::Toggled(int code, bool checked) {
  blocking_.set(static_cast<std::size_t>(code), checked);
  // Checking back to exactly the default set brings back the default rule text.
  rule_->setText(blocking_ == DefaultBlocking() ? kDefaultRule : kChosenRule);
  emit changed();
}

}  // namespace cave
