// The size a label takes when it is fitted to its text, found with one layout of the text:
// a label asked for it lays its text out three times, which a freehand stroke that
// rewrites a count at every step can feel.
#pragma once

#include <QLabel>
#include <QSize>
#include <optional>

namespace cave {

// The label's size hint for its text, when the label is a plain one-column text label
// (no picture, frame, margin, indent, word wrap, buddy, rich text, tab or minimum size);
// otherwise nothing, and the label must be asked.
std::optional<QSize> PlainLabelSize(const QLabel& label);

// Sets the text and fits the label to it, as setText and adjustSize do.
void SetTextAndFit(QLabel& label, const QString& text);

}  // namespace cave
