#include "window/label_size.h"

#include <QTextDocument>

namespace cave {

std::optional<QSize> PlainLabelSize(const QLabel& label) {
  const bool plain =
      label.pixmap().isNull() && label.picture().isNull() && label.margin() == 0 &&
      label.indent() <= 0 && label.frameWidth() == 0 && !label.wordWrap() &&
      label.buddy() == nullptr && label.contentsMargins().isNull() &&
      label.minimumSize().isNull() &&
      !(label.textInteractionFlags() &
        (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) &&
      label.layoutDirection() == Qt::LeftToRight && !label.text().contains(u'\t') &&
      (label.textFormat() == Qt::PlainText ||
       (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text())));
  if (!plain) return std::nullopt;
  // The label measures its text in a box 2000 pixels wide, aligned horizontally only.
  const int flags = label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter);
  return label.fontMetrics().boundingRect(0, 0, 2000, 2000, flags, label.text()).size();
}

void SetTextAndFit(QLabel& label, const QString& text) {
  if (label.text() == text) {
    // Nothing to lay out again: the label keeps its size hint. A label of one line that
    // already has it is left as it is (most of the labels, after most changes).
    if (label.wordWrap() || label.size() != label.sizeHint()) label.adjustSize();
    return;
  }
  label.setText(text);
  label.ensurePolished();
  if (const std::optional<QSize> size = PlainLabelSize(label)) {
    label.resize(*size);
  } else {
    label.adjustSize();
  }
}

}  // namespace cave
