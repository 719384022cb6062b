#pragma once
#include <QString>

#include <cstdint>
#include <vector>

namespace VIntercomConfigUI {

// The devices a message may go to, as the host knows them: those placed in
// the organization that are door stations of sub-type 2 (every message
// type) or indoor monitors (text messages only), in ascending id order.
class MessageDevices
{
public:
    struct Device
    {
        QString name;
        int64_t id = 0;
    };

    static std::vector<Device> Offered(bool textMessage);
};

} // namespace VIntercomConfigUI
