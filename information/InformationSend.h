#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
namespace CorvLogic { class IDeviceManager; }

namespace VIntercomConfigUI {

// The "Message Manager" page. Its content is not built yet.
class InformationSend : public QWidget
{
    Q_OBJECT
public:
    explicit InformationSend(QWidget* parent = nullptr);
    ~InformationSend() override;

private:
};

} // namespace VIntercomConfigUI
