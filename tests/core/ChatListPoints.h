#pragma once

#include "windows/ChatListView.h"

#include <QPoint>
#include <QRect>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

// The point of the view's viewport over a character of a line, where a
// member's click on that character lands.
inline QPoint pointOfCharacter(const ChatListView& view, int index, int position)
{
    const QTextDocument* document = view.LineDocument(index);
    const QTextBlock block = document->findBlock(position);
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    const qreal left = line.cursorToX(position - block.position());
    const qreal right = line.cursorToX(position - block.position() + 1);
    const QPointF inBlock((left + right) / 2, line.y() + line.height() / 2);
    const QPointF inDocument = inBlock + layout->position();
    const QRect rect = view.LineRect(index);
    const int documentTop = (rect.height() - int(std::ceil(document->size().height()))) / 2;
    return QPoint(int(inDocument.x()), rect.top() + documentTop + int(inDocument.y()));
}
