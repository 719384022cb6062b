#pragma once
#include <string>

namespace Common {

// Host-wide paths. The user configuration directory is local 8-bit text and
// always ends in a separator.
class CGlobalDataCenter
{
public:
    static CGlobalDataCenter* GetInstance();

    std::string GetUserConfDirPath() const;
    void SetUserConfDirPath(const std::string& dir);   // host start-up and tests

private:
    CGlobalDataCenter();
    std::string m_userConfDir;
};

} // namespace Common
