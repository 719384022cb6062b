#pragma once
#include <QTextEdit>

namespace VIntercomConfigUI {

// A plain-text edit that takes pasted or dropped text only up to its limit:
// a huge paste never reaches the document (whose layout would take long
// before any change handler could cut it).
class LimitedTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit LimitedTextEdit(QWidget* parent = nullptr);

    void SetMaxLength(int length) { m_maxLength = length; }
    int MaxLength() const { return m_maxLength; }
    // The first `length` characters of `text`, never half a surrogate pair.
    static QString Cut(const QString& text, int length);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    int m_maxLength = -1;   // no limit
};

} // namespace VIntercomConfigUI
