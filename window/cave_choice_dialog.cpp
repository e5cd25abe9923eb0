/*
 * Lists a set's caves as checkable items, each with a small picture icon and "name\ncolumns ×
 * rows" text. Only as many caves as room allows start ticked. Icons come from reading each record
 * into a TACave and drawing it with CavePicture. Without colours, or when the record does not
 * read, the item gets an empty icon but keeps its text. After the dialog closes, Ticked turns the
 * check states back into row numbers.
 */
#include "window/cave_choice_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/cave_record.h"
#include "window/cave_picture_tip.h"

namespace cave {

namespace {

// Icon edge in pixels; pictures are scaled to fit inside it with their aspect ratio kept, so a
// 128×64 picture becomes 64×32.
constexpr int kIconSide = 64;

QIcon PictureIcon(const Bytes& record, const std::array<std::uint32_t, 256>* colours) {
  if (colours == nullptr) return {};
  TACave cave;
  ProgressPort no_progress;
  // Any result other than kRead, including a partly read cave, gives no icon rather than a wrong
  // picture.
  if (ReadCaveRecord(record, cave, no_progress) != RecordRead::kRead) return {};
  return QIcon(QPixmap::fromImage(
      CavePicture(cave, *colours)
          .scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::FastTransformation)));
}

}  // namespace

CaveChoiceDialog::CaveChoiceDialog(const std::vector<CaveChoice>& caves,
                                   const std::array<std::uint32_t, 256>* colours, QWidget* parent,
                                   const std::string& file_name, int room)
    : QDialog(parent), list_(new QListWidget(this)) {
  setObjectName("CaveChoice");
  setWindowTitle(file_name.empty() ? QString("Add caves from a set")
                                   : "Add caves from " + QString::fromStdString(file_name));
  list_->setObjectName("Caves");
  list_->setIconSize(QSize(kIconSide, kIconSide));
  for (const CaveChoice& cave : caves) {
    // Names are bytes: one Latin-1 character each.
    const QString name =
        QString::fromLatin1(cave.name.data(), static_cast<qsizetype>(cave.name.size()));
    auto* item = new QListWidgetItem(
        PictureIcon(cave.record, colours),
        QString("%1\n%2 \u00d7 %3").arg(name).arg(cave.columns).arg(cave.rows), list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // count() already includes the item just made, so the first cave sees 1. With room 2, caves
    // one and two are ticked and the third (count 3) is not.
    item->setCheckState(list_->count() <= room ? Qt::Checked : Qt::Unchecked);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Tick the caves to add after the selected entry:", this));
  // The room line appears only when the set holds more caves than the open set can take, matching
  // the unticked tail above.
  if (room < static_cast<int>(caves.size())) {
    auto* room_line = new QLabel(QString::fromStdString(RoomText(room)), this);
    room_line->setObjectName("Room");
    layout->addWidget(room_line);
  }
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(420, 480);
}

// Rows are added in the order of caves and never sorted, so each row number is the cave's position
// in the set.
std::vector<int> CaveChoiceDialog::Ticked() const {
  std::vector<int> ticked;
  for (int i = 0; i < list_->count(); ++i) {
    if (list_->item(i)->checkState() == Qt::Checked) ticked.push_back(i);
  }
  return ticked;
}

}  // namespace cave
