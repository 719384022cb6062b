#include "systemcommon/VariableOptionsSelectionBox.h"

#include "systemcommon/SelectionBoxScript.h"
#include "ui_VariableOptionsSelectionBox.h"

#include <QPushButton>

namespace SystemCommon {

namespace {
constexpr int kTipLines = 3;
constexpr int kBoxWidth = 460;
constexpr int kBoxHeight = 380;
const char* const kEllipsis = "\xE2\x80\xA6";   // U+2026
}

VariableOptionsSelectionBox::VariableOptionsSelectionBox(QWidget* parent)
    : KxGUI::KxDialog(parent, 1)
    , m_ui(new Ui::VariableOptionsSelectionBox)
{
    m_ui->setupUi(GetCentralWidget());
    resize(kBoxWidth, kBoxHeight);
    m_ui->textFullTip->hide();
    m_ui->btnSecond->hide();
    connect(m_ui->btnFirst, &QPushButton::clicked, this, [this] { done(FirstButton); });
    connect(m_ui->btnSecond, &QPushButton::clicked, this, [this] { done(SecondButton); });
}

VariableOptionsSelectionBox::~VariableOptionsSelectionBox() = default;

void VariableOptionsSelectionBox::SetTipText(const QString& text)
{
    m_tipText = text;
    QStringList lines = text.split(QRegExp(QStringLiteral("\r\n|\n|\r")));
    const bool more = lines.size() > kTipLines;
    lines = lines.mid(0, kTipLines);
    m_ui->labelTip->setText(lines.join(QLatin1Char('\n')) + (more ? QString::fromUtf8(kEllipsis) : QString()));
}

void VariableOptionsSelectionBox::SetFullTip(const QString& text)
{
    m_fullTip = text;
    m_ui->textFullTip->setPlainText(text);
    m_ui->textFullTip->setVisible(!text.isEmpty());
}

void VariableOptionsSelectionBox::SetButtonText(const QString& first, const QString& second)
{
    m_first = first;
    m_second = second;
    m_ui->btnFirst->setText(first);
    m_ui->btnSecond->setText(second);
    m_ui->btnSecond->setVisible(!second.isEmpty());
}

int VariableOptionsSelectionBox::exec()
{
    SelectionBoxCall call;
    call.parent = parentWidget();
    call.parentAtCall = parentWidget();
    call.title = GetTitle();
    call.tipText = m_tipText;
    call.fullTip = m_fullTip;
    call.firstButton = m_first;
    call.secondButton = m_second;
    SelectionBoxScript* script = SelectionBoxScript::Instance();
    call.answer = script->IsScriptMode() ? script->TakeAnswer() : KxGUI::KxDialog::exec();
    script->Record(call);
    return call.answer;
}

} // namespace SystemCommon
