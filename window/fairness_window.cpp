#include "window/fairness_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/cave_check.h"
#include "window/blocking_toggles.h"
#include "window/break_list_model.h"

namespace cave {

namespace {

constexpr MirrorMode kChoices[] = {MirrorMode::kLeftRight, MirrorMode::kTopBottom,
                                   MirrorMode::kPoint};

const char* const kPlayerRowNames[FairnessWindow::kPlayerRows] = {
    "Start",
    "Cells reached",
    "Gems reached",
    "Gems required",
    "Steps to the exit",
    "Steps to the nearest gem",
    "Gems closer to them",
    "Gems only they reach",
    "Gems both reach in equal steps",
};

QString StepsText(const std::optional<int>& steps) {
  return steps ? QString::number(*steps) : QStringLiteral("none");
}

QTableWidgetItem* ReadOnlyItem(const QString& text = {}) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

QLabel* Caption(const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

FairnessWindow::FairnessWindow(const TileImages& images, QWidget* parent)
    : QWidget(parent, Qt::Window),
      images_(images),
      mirror_(new QComboBox(this)),
      warnings_(new QListWidget(this)),
      players_(new QTableWidget(kPlayerRows, 2, this)),
      sides_(new QTableWidget(0, 3, this)),
      sides_alike_(new QLabel("Both sides hold the same tiles", this)),
      break_count_(new QLabel(this)),
      break_model_(new BreakListModel(this)),
      breaks_(new QListView(this)),
      field_breaks_(new QLabel(this)),
      tint_{new QCheckBox("Show player 1's reach", this),
            new QCheckBox("Show player 2's reach", this)},
      blocking_(new BlockingToggles(images, this)) {
  setObjectName("Fairness");
  setWindowTitle("Fairness");

  mirror_->setObjectName("Mirror");
  for (MirrorMode mode : kChoices) mirror_->addItem(MirrorName(mode), static_cast<int>(mode));
  // activated comes only from the user, never from SetMirror or ShowFigures.
  connect(mirror_, &QComboBox::activated, this,
          [this](int index) { emit mirrorChosen(mirror_->itemData(index).toInt()); });

  warnings_->setObjectName("Warnings");
  warnings_->setSelectionMode(QAbstractItemView::NoSelection);
  warnings_->setMaximumHeight(5 * fontMetrics().height());

  players_->setObjectName("Players");
  players_->setHorizontalHeaderLabels({"Player 1", "Player 2"});
  QStringList row_names;
  for (const char* name : kPlayerRowNames) row_names << name;
  players_->setVerticalHeaderLabels(row_names);
  for (int row = 0; row < kPlayerRows; ++row) {
    for (int column = 0; column < 2; ++column) players_->setItem(row, column, ReadOnlyItem());
  }
  players_->setSpan(kEqualGemsRow, 0, 1, 2);
  players_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  players_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  players_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  players_->resizeRowsToContents();
  int table_height = players_->horizontalHeader()->sizeHint().height() + 2 * players_->frameWidth();
  for (int row = 0; row < kPlayerRows; ++row) table_height += players_->rowHeight(row);
  players_->setFixedHeight(table_height);

  sides_->setObjectName("Sides");
  sides_->setHorizontalHeaderLabels({"Tile", "Player 1's side", "Player 2's side"});
  sides_->verticalHeader()->hide();
  sides_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  sides_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  sides_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  sides_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sides_->setIconSize(QSize(16, 16));
  sides_alike_->setObjectName("SidesAlike");

  break_count_->setObjectName("BreakCount");
  breaks_->setObjectName("Breaks");
  breaks_->setModel(break_model_);
  breaks_->setUniformItemSizes(true);
  breaks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  breaks_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(breaks_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
    const QVariant cell = index.data(BreakListModel::kCellRole);
    if (cell.isValid()) emit breakChosen(cell.toPoint().x(), cell.toPoint().y());
  });
  field_breaks_->setObjectName("FieldBreaks");
  field_breaks_->setWordWrap(true);

  tint_[0]->setObjectName("TintPlayer1");
  tint_[1]->setObjectName("TintPlayer2");
  for (QCheckBox* tint : tint_)
    connect(tint, &QCheckBox::toggled, this, [this] { emit tintChanged(); });
  connect(blocking_, &BlockingToggles::changed, this, &FairnessWindow::blockingChanged);

  auto* mirror_row = new QHBoxLayout;
  mirror_row->addWidget(new QLabel("Mirror:", this));
  mirror_row->addWidget(mirror_);
  mirror_row->addStretch();
  auto* tint_row = new QHBoxLayout;
  tint_row->addWidget(tint_[0]);
  tint_row->addWidget(tint_[1]);
  tint_row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(mirror_row);
  layout->addWidget(Caption("Warnings", this));
  layout->addWidget(warnings_);
  layout->addWidget(players_);
  layout->addLayout(tint_row);
  layout->addWidget(Caption("Tiles whose counts differ between the sides", this));
  layout->addWidget(sides_alike_);
  layout->addWidget(sides_, 1);
  layout->addWidget(break_count_);
  layout->addWidget(breaks_, 1);
  layout->addWidget(field_breaks_);
  layout->addWidget(Caption("Tiles that block the players", this));
  layout->addWidget(blocking_);
  resize(480, 780);
  ShowFigures(FairnessFigures{});
}

void FairnessWindow::SetMirror(MirrorMode mode) {
  const int index = mirror_->findData(static_cast<int>(mode));
  if (index < 0) return;
  const QSignalBlocker quiet(mirror_);
  mirror_->setCurrentIndex(index);
}

MirrorMode FairnessWindow::Mirror() const {
  return static_cast<MirrorMode>(mirror_->currentData().toInt());
}

TileSet FairnessWindow::Blocking() const { return blocking_->Blocking(); }

bool FairnessWindow::TintShown(int player) const {
  return (player == 1 || player == 2) && tint_[player - 1]->isChecked();
}

void FairnessWindow::ShowFigures(const FairnessFigures& f) {
  SetMirror(f.mirror);
  warnings_->clear();
  for (const std::string& warning : f.warnings) warnings_->addItem(QString::fromStdString(warning));
  if (f.warnings.empty()) warnings_->addItem("No warnings");
  ShowPlayers(f);
  ShowSides(f);

  const int count = f.BreakCount();
  break_count_->setText(
      QStringLiteral("Cells that break the %1 mirror: %2").arg(MirrorName(f.mirror)).arg(count));
  break_model_->SetBreaks(f.breaks);
  QStringList fields;
  for (FieldBreak field : f.field_breaks) fields << FieldBreakName(field);
  field_breaks_->setText(fields.isEmpty()
                             ? QStringLiteral("No field breaks the mirror")
                             : QStringLiteral("Fields that break it: ") + fields.join(", "));
}

void FairnessWindow::ShowPlayers(const FairnessFigures& f) {
  for (int column = 0; column < 2; ++column) {
    const PlayerFigures& p = f.players[static_cast<std::size_t>(column)];
    const QString texts[] = {
        QString::fromStdString(CellText(p.start_x, p.start_y)),
        QString::number(p.reached_cells),
        QString::number(p.gems_reached),
        QString::number(p.gems_required),
        StepsText(p.exit_steps),
        StepsText(p.nearest_gem_steps),
        QString::number(p.closer_gems),
        QString::number(p.own_gems),
    };
    for (int row = 0; row < kEqualGemsRow; ++row) players_->item(row, column)->setText(texts[row]);
  }
  players_->item(kEqualGemsRow, 0)->setText(QString::number(f.equal_gems));
}

// Player 1's count of a tile against player 2's count of its mirrored tile, so that the
// players' own tiles pair up: player 1's start on one side with player 2's on the other.
void FairnessWindow::ShowSides(const FairnessFigures& f) {
  sides_->setRowCount(0);
  int row = 0;
  for (int code = 0; code < 256; ++code) {
    const auto tile = static_cast<TileCode>(code);
    const TileCode mirrored = MirrorTile(f.mirror, tile);
    const int one = f.sides[0][tile], two = f.sides[1][mirrored];
    if (one == two) continue;
    QString name = TileNameText(tile);
    if (mirrored != tile) name += QStringLiteral(" \u2194 ") + TileNameText(mirrored);
    auto* name_item = ReadOnlyItem(name);
    if (IsTileCode(code)) name_item->setIcon(QIcon(images_.Tile(code)));
    sides_->insertRow(row);
    sides_->setItem(row, 0, name_item);
    sides_->setItem(row, 1, ReadOnlyItem(QString::number(one)));
    sides_->setItem(row, 2, ReadOnlyItem(QString::number(two)));
    ++row;
  }
  sides_alike_->setVisible(row == 0);
  sides_->setVisible(row != 0);
}

}  // namespace cave
