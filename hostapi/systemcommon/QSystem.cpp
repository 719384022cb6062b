#include "systemcommon/QSystem.h"

QSystem* QSystem::GetInstance()
{
    static QSystem instance;
    return &instance;
}

void QSystem::Reset()
{
    *this = QSystem();
}
