// The label of the note lines: a QLabel that draws its lines of plain text from layouts kept
// per line, so a line that stays the same is not shaped again on every paint (an undo changes
// one or two of its four lines). The pixels are the QLabel's own; anything but plain text on
// the top left, enabled, without a buddy, is drawn by QLabel itself.
#pragma once

#include <QLabel>
#include <QString>
#include <QTextLayout>
#include <map>
#include <memory>

namespace cave {

class NoteLabel : public QLabel {
 public:
  explicit NoteLabel(QWidget* parent = nullptr) : QLabel(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool DrawsItself() const;
  // One line laid out, from the cache when it was laid out before.
  QTextLayout& LaidOut(const QString& line);

  std::map<QString, std::unique_ptr<QTextLayout>> layouts_;
};

}  // namespace cave
