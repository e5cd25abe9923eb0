#include "window/fill_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QValidator>
#include <algorithm>
#include <string>

#include "editor/cell_edits.h"
#include "editor/cell_writer.h"
#include "editor/overview_rules.h"
#include "window/cave_picture_tip.h"

namespace cave {

namespace {

// The "none" entry of a chance's tile list: the row adds no chance.
constexpr int kNoTile = -1;
constexpr int kTileIconSide = 24;
// The longest seed, 4294967295, has ten digits.
constexpr int kSeedDigits = 10;

// Takes only digits that make a seed, 0 to 4294967295; an empty field is a seed not yet
// typed.
class SeedValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& /*pos*/) const override {
    if (input.isEmpty()) return Intermediate;
    if (input.size() > kSeedDigits) return Invalid;
    for (const QChar c : input) {
      if (c < QChar('0') || c > QChar('9')) return Invalid;
    }
    return input.toULongLong() <= kMaxFillSeed ? Acceptable : Invalid;
  }
};

std::unique_ptr<const TACave> CopyOf(const TACave* cave) {
  return cave != nullptr ? std::make_unique<const TACave>(*cave) : std::make_unique<const TACave>();
}

// The rectangle's cells that a fill writes: those within the inner cells. No width or
// height when none is.
FillRect InnerPart(const TACave& cave, const FillRect& rect) {
  const FillRect inner = InnerRect(cave);
  const long long left = std::max(rect.left, inner.left);
  const long long top = std::max(rect.top, inner.top);
  const long long right = std::min(static_cast<long long>(rect.left) + rect.width,
                                   static_cast<long long>(inner.left) + inner.width);
  const long long bottom = std::min(static_cast<long long>(rect.top) + rect.height,
                                    static_cast<long long>(inner.top) + inner.height);
  return {static_cast<int>(left), static_cast<int>(top),
          static_cast<int>(std::max(0LL, right - left)),
          static_cast<int>(std::max(0LL, bottom - top))};
}

// A problem as the dialog's line shows it: a sentence.
QString Sentence(const std::string& problem) {
  QString text = QString::fromStdString(WithFullStop(problem));
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

QString MirrorWords(MirrorMode mirror) {
  switch (mirror) {
    case MirrorMode::kLeftRight:
      return "left-right";
    case MirrorMode::kTopBottom:
      return "top-bottom";
    case MirrorMode::kPoint:
      return "through the centre";
    case MirrorMode::kOff:
      break;
  }
  return {};
}

}  // namespace

FillDialog::FillDialog(const FillChoice& choice, const TileImages& images, QWidget* parent,
                       SeedSource new_seed)
    : QDialog(parent),
      images_(images),
      cave_(CopyOf(choice.cave)),
      rect_(choice.rect),
      mirror_(choice.mirror),
      new_seed_(new_seed ? std::move(new_seed)
                         : [] { return QRandomGenerator::system()->generate(); }),
      base_(new QComboBox(this)),
      seed_(new QLineEdit(this)),
      new_seed_button_(new QPushButton("&New seed", this)),
      problem_(new QLabel(this)),
      preview_label_(new QLabel(this)) {
  setObjectName("FillDialog");
  setWindowTitle("Fill with chances");
  // Every tile but the players' starts and exits, which a fill never places.
  auto add_tiles = [this](QComboBox* combo) {
    combo->setIconSize(QSize(kTileIconSide, kTileIconSide));
    combo->setMaxVisibleItems(16);
    for (int code = 0; code < kTileCount; ++code) {
      const auto tile = static_cast<TileCode>(code);
      if (IsPlayerTile(tile)) continue;
      const std::string_view hint = TileHint(tile);
      combo->addItem(QIcon(images_.Tile(code)),
                     QString("%1 %2").arg(code).arg(
                         QString::fromLatin1(hint.data(), static_cast<qsizetype>(hint.size()))),
                     code);
    }
  };
  auto* layout = new QGridLayout(this);
  base_->setObjectName("Base");
  add_tiles(base_);
  auto* base_label = new QLabel("&Base tile:", this);
  base_label->setBuddy(base_);
  layout->addWidget(base_label, 0, 0);
  layout->addWidget(base_, 0, 1);
  layout->addWidget(new QLabel("Chance", this), 0, 2);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    ChanceRow& chance = rows_[i];
    chance.tile = new QComboBox(this);
    chance.tile->setObjectName(QString("Tile%1").arg(row));
    chance.tile->addItem("none", kNoTile);
    add_tiles(chance.tile);
    chance.per_mille = new QSpinBox(this);
    chance.per_mille->setObjectName(QString("PerMille%1").arg(row));
    chance.per_mille->setRange(0, kPerMille);
    chance.per_mille->setSuffix(QString(" \u2030"));
    auto* label = new QLabel(QString("Tile &%1:").arg(row), this);
    label->setBuddy(chance.tile);
    layout->addWidget(label, row, 0);
    layout->addWidget(chance.tile, row, 1);
    layout->addWidget(chance.per_mille, row, 2);
  }
  const int seed_row = static_cast<int>(rows_.size()) + 1;
  seed_->setObjectName("Seed");
  seed_->setValidator(new SeedValidator(seed_));
  seed_->setMaxLength(kSeedDigits);
  new_seed_button_->setObjectName("NewSeed");
  // Return in a field presses OK, never this button.
  new_seed_button_->setAutoDefault(false);
  auto* seed_label = new QLabel("&Seed:", this);
  seed_label->setBuddy(seed_);
  layout->addWidget(seed_label, seed_row, 0);
  layout->addWidget(seed_, seed_row, 1);
  layout->addWidget(new_seed_button_, seed_row, 2);
  auto* area = new QLabel(this);
  area->setObjectName("Area");
  layout->addWidget(area, seed_row + 1, 0, 1, 3);
  problem_->setObjectName("Problem");
  problem_->setWordWrap(true);
  problem_->setStyleSheet("color: #a00000;");
  layout->addWidget(problem_, seed_row + 2, 0, 1, 3);
  preview_label_->setObjectName("Preview");
  preview_label_->setAlignment(Qt::AlignCenter);
  preview_label_->setMinimumSize(kOverviewCells, kOverviewCells);
  layout->addWidget(preview_label_, seed_row + 3, 0, 1, 3);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  layout->addWidget(buttons, seed_row + 4, 0, 1, 3);

  Offer(choice.last);
  area->setText(AreaText());
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(new_seed_button_, &QPushButton::clicked, this,
          [this] { seed_->setText(QString::number(new_seed_())); });
  connect(base_, &QComboBox::currentIndexChanged, this, &FillDialog::Refresh);
  for (const ChanceRow& chance : rows_) {
    connect(chance.tile, &QComboBox::currentIndexChanged, this, &FillDialog::Refresh);
    connect(chance.per_mille, &QSpinBox::valueChanged, this, &FillDialog::Refresh);
  }
  connect(seed_, &QLineEdit::textChanged, this, &FillDialog::Refresh);
  Refresh();
}

void FillDialog::Offer(const FillPlan& plan) {
  base_->setCurrentIndex(std::max(0, base_->findData(int{plan.base})));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // A tile the lists do not hold (no plan this dialog made) leaves its row empty.
    const int index =
        i < plan.chances.size() ? rows_[i].tile->findData(int{plan.chances[i].tile}) : -1;
    rows_[i].tile->setCurrentIndex(std::max(0, index));
    rows_[i].per_mille->setValue(index > 0 ? plan.chances[i].per_mille : 0);
  }
  seed_->setText(QString::number(plan.seed));
}

std::optional<FillPlan> FillDialog::Plan() const {
  if (!seed_->hasAcceptableInput()) return std::nullopt;
  FillPlan plan;
  plan.base = static_cast<TileCode>(base_->currentData().toInt());
  for (const ChanceRow& chance : rows_) {
    const int tile = chance.tile->currentData().toInt();
    if (tile == kNoTile) continue;
    plan.chances.push_back({static_cast<TileCode>(tile), chance.per_mille->value()});
  }
  plan.seed = static_cast<std::uint32_t>(seed_->text().toULongLong());
  plan.rect = rect_;
  return plan;
}

QString FillDialog::Problem() const {
  const std::optional<FillPlan> plan = Plan();
  if (!plan) return Sentence("the seed is a whole number from 0 to 4294967295");
  if (std::string problem = FillPlanProblem(*plan); !problem.empty()) return Sentence(problem);
  if (std::string problem = FillRectProblem(*cave_, rect_); !problem.empty())
    return Sentence(problem);
  const FillRect inner = InnerPart(*cave_, rect_);
  if (inner.width < 1 || inner.height < 1)
    return Sentence("the rectangle holds only border cells, which a fill keeps");
  return {};
}

QString FillDialog::AreaText() const {
  const FillRect inner = InnerPart(*cave_, rect_);
  if (inner.width < 1 || inner.height < 1) return "Fills no cells";
  QString text = QString("Fills %1 \u00d7 %2 cells from %3, %4")
                     .arg(inner.width)
                     .arg(inner.height)
                     .arg(inner.left)
                     .arg(inner.top);
  if (inner != rect_) text += " (the border kept)";
  if (mirror_ != MirrorMode::kOff) text += ", and their mirror image " + MirrorWords(mirror_);
  return text;
}

void FillDialog::Refresh() {
  for (const ChanceRow& chance : rows_)
    chance.per_mille->setEnabled(chance.tile->currentData().toInt() != kNoTile);
  const QString problem = Problem();
  problem_->setText(problem);
  ok_->setEnabled(problem.isEmpty());
  // What OK writes, written into a copy: a plan with a problem writes nothing.
  auto filled = std::make_unique<TACave>(*cave_);
  if (const std::optional<FillPlan> plan = Plan()) {
    CellWriter writer(*filled);
    writer.Begin();
    ApplyFill(writer, *plan, mirror_);
  }
  preview_ = CavePicture(*filled, images_.TileColours());
  preview_label_->setPixmap(QPixmap::fromImage(preview_));
}

}  // namespace cave
