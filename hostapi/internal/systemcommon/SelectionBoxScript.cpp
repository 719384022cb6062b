/*
 * Holds the queued answers and recorded calls of scripted result boxes in one process-wide object.
 * Every access after construction takes the same mutex, so threads may mix calls freely, though
 * two calls in a row are not one atomic step.
 */
#include "systemcommon/SelectionBoxScript.h"

namespace SystemCommon {

SelectionBoxScript* SelectionBoxScript::Instance()
{
    static SelectionBoxScript script;
    return &script;
}

void SelectionBoxScript::SetScriptMode(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_scripted = on;
}

bool SelectionBoxScript::IsScriptMode() const
{
    QMutexLocker lock(&m_mutex);
    return m_scripted;
}

void SelectionBoxScript::EnqueueAnswer(int answer)
{
    QMutexLocker lock(&m_mutex);
    m_answers.enqueue(answer);
}

int SelectionBoxScript::PendingAnswers() const
{
    QMutexLocker lock(&m_mutex);
    return m_answers.size();
}

QList<SelectionBoxCall> SelectionBoxScript::Calls() const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy made under the lock, so later recordings do not alter it.
    return m_calls;
}

void SelectionBoxScript::Record(const SelectionBoxCall& call)
{
    QMutexLocker lock(&m_mutex);
    m_calls.append(call);
}

int SelectionBoxScript::TakeAnswer()
{
    QMutexLocker lock(&m_mutex);
    return m_answers.isEmpty() ? 0 : m_answers.dequeue();
}

void SelectionBoxScript::Reset()
{
    QMutexLocker lock(&m_mutex);
    m_answers.clear();
    m_calls.clear();
}

} // namespace SystemCommon
