#pragma once
#include <string>
#include <vector>

namespace HostSim {

// Failures of the host's workbook writer (CXlntExcelAPI) and the files it
// was asked to open.
class WorkbookControl
{
public:
    static WorkbookControl* Instance();

    // The nth OpenExcel / Save from now fails (1: the next one); 0 clears.
    // A failed save leaves no file, as a real one does.
    void FailOpen(int nth);
    void FailSave(int nth);
    int OpenCount() const;                          // since Reset
    int SaveCount() const;
    std::vector<std::string> OpenedPaths() const;   // UTF-8, in call order
    void Reset();                                   // no failures, counts cleared

private:
    WorkbookControl() = default;
};

} // namespace HostSim
