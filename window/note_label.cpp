#include "window/note_label.h"

#include <QEvent>
#include <QPainter>
#include <QTextOption>
#include <climits>
#include <cmath>

namespace cave {

namespace {

// The layouts of texts that went: enough for the lines an undo and a redo swap.
constexpr std::size_t kMostLayouts = 32;

}  // namespace

bool NoteLabel::DrawsItself() const {
  return isEnabled() && buddy() == nullptr && pixmap().isNull() && picture().isNull() &&
         !wordWrap() && margin() == 0 && indent() <= 0 && frameWidth() == 0 &&
         alignment() == (Qt::AlignLeft | Qt::AlignTop) && layoutDirection() == Qt::LeftToRight &&
         textInteractionFlags() == Qt::LinksAccessibleByMouse && !text().contains(u'\t') &&
         !text().contains(u'&') &&
         (textFormat() == Qt::PlainText ||
          (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text())));
}

QTextLayout& NoteLabel::LaidOut(const QString& line) {
  auto it = layouts_.find(line);
  if (it != layouts_.end()) return *it->second;
  if (layouts_.size() >= kMostLayouts) layouts_.clear();
  auto layout = std::make_unique<QTextLayout>(line, font(), this);
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::ManualWrap);
  layout->setTextOption(option);
  // Kept shaped after the layout, to be drawn again without shaping.
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine text_line = layout->createLine();
  text_line.setLineWidth(INT_MAX / 256);
  text_line.setPosition(QPointF(0, 0));
  layout->endLayout();
  return *layouts_.emplace(line, std::move(layout)).first->second;
}

void NoteLabel::paintEvent(QPaintEvent* event) {
  if (!DrawsItself()) {
    QLabel::paintEvent(event);
    return;
  }
  // As the painter lays out text in a rectangle: each line a leading below the one before,
  // on a whole pixel, until a line reaches the bottom.
  QPainter painter(this);
  const QRect r = contentsRect();
  painter.setPen(palette().color(foregroundRole()));
  painter.setClipRect(r, Qt::IntersectClip);
  const qreal leading = QFontMetricsF(font()).leading();
  qreal height = -leading;
  for (const QString& line : text().split(u'\n')) {
    QTextLayout& layout = LaidOut(line);
    height += leading;
    height = std::ceil(height);
    layout.draw(&painter, QPointF(r.x(), r.y() + height));
    const QTextLine laid = layout.lineAt(0);
    height += laid.ascent() + laid.descent();
    if (height >= r.height()) break;
  }
}

void NoteLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) layouts_.clear();
  QLabel::changeEvent(event);
}

}  // namespace cave
