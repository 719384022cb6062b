#include "systemcommon/QRecoverSubWndBase.h"

QRecoverSubWndBase::QRecoverSubWndBase(int param, eModuleIndex moduleIndex, const QByteArray& className, bool visible)
    : m_param(param), m_moduleIndex(moduleIndex), m_className(className), m_visible(visible)
{
}

QRecoverSubWndBase::~QRecoverSubWndBase() = default;

RecoverSubWndEvent::RecoverSubWndEvent(int code_, int param_, QRecoverSubWndBase** result_)
    : QEvent(QEvent::Type(EventType)), code(code_), param(param_), result(result_)
{
}
