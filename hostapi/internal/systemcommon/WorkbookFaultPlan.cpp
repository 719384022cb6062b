/*
 * Counts the workbook writer's opens and saves and tells it which one is to fail. The controlling
 * side stores a target count, the writer's side advances the count and compares, and one mutex
 * guards both because they share a single process-wide object.
 */
#include "systemcommon/WorkbookFaultPlan.h"

WorkbookFaultPlan* WorkbookFaultPlan::Instance()
{
    static WorkbookFaultPlan plan;
    return &plan;
}

void WorkbookFaultPlan::FailOpen(int nth)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With 3 opens counted, FailOpen(2) stores 5. A target of 0 matches nothing, as TakeOpen
    // counts before it compares.
    m_failOpenAt = nth > 0 ? m_opens + nth : 0;
}

void WorkbookFaultPlan::FailSave(int nth)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failSaveAt = nth > 0 ? m_saves + nth : 0;
}

void WorkbookFaultPlan::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failOpenAt = m_failSaveAt = 0;
    m_opens = m_saves = 0;
    m_paths.clear();
}

int WorkbookFaultPlan::OpenCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opens;
}

int WorkbookFaultPlan::SaveCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_saves;
}

std::vector<std::string> WorkbookFaultPlan::OpenedPaths() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paths;
}

bool WorkbookFaultPlan::TakeOpen(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paths.push_back(path);
    return ++m_opens == m_failOpenAt;
}

bool WorkbookFaultPlan::TakeSave()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return ++m_saves == m_failSaveAt;
}
