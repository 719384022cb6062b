#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <mutex>
#include <string>
#include <vector>

// Failures the simulation asks of the workbook writer, and the files it
// opened. Reached from tests through HostSim::WorkbookControl; the writer
// only asks whether its next open or save is to fail.
class WorkbookFaultPlan
{
public:
    static WorkbookFaultPlan* Instance();

    // The nth OpenExcel / Save from now fails (1: the next one); 0 clears.
    void FailOpen(int nth);
    void FailSave(int nth);
    void Reset();                          // no failures, counts and records cleared

    int OpenCount() const;                 // OpenExcel calls since Reset
    int SaveCount() const;                 // Save calls since Reset
    std::vector<std::string> OpenedPaths() const;   // every OpenExcel path, in order

    // The writer's side: counts the call and answers whether it is to fail.
    bool TakeOpen(const std::string& path);
    bool TakeSave();

private:
    WorkbookFaultPlan() = default;
    mutable std::mutex m_mutex;
    int m_failOpenAt = 0;
    int m_failSaveAt = 0;
    int m_opens = 0;
    int m_saves = 0;
    std::vector<std::string> m_paths;
};
