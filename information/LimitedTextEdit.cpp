#include "LimitedTextEdit.h"

#include <QMimeData>
#include <QTextCursor>

namespace VIntercomConfigUI {

LimitedTextEdit::LimitedTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (m_maxLength < 0 || !source || !source->hasText()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    const QTextCursor cursor = textCursor();
    const int kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    insertPlainText(Cut(source->text(), qMax(0, m_maxLength - kept)));
}

QString LimitedTextEdit::Cut(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace VIntercomConfigUI
