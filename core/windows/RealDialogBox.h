#pragma once

#include "services/DialogService.h"

struct DeploySettings;

// The client's real message box as the program installs it: its membership
// button opens the page of the deployment's settings, which it keeps by
// reference (the state's, set once they are read).
class RealDialogBox : public DialogService
{
public:
    explicit RealDialogBox(const DeploySettings& deploy) : m_deploy(deploy) {}

    bool ShowMessageDialog(int kind, const QString& msg, int buttons, int left, int top,
                           int timeoutSec) override;
    bool ShowRoomMessageDialog(int kind, const QString& msg, int buttons, int rightX, int top,
                               int timeoutSec) override;

private:
    const DeploySettings& m_deploy;
};
