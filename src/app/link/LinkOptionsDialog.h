#pragma once
// "Flight Simulator Link Options" (dialog 149): the link and Fly-To times,
// the autopilot switches Fly-To sets, network sharing, AI traffic, the
// callsign, and which simulator the link reaches with its host and port.
// OK refuses a time outside 0..3600 s or a port outside 1..65535.

#include "link/LinkSettings.h"
#include "link/SimEndpoint.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

namespace kiv {

class LinkOptionsDialog : public QDialog {
    Q_OBJECT
public:
    LinkOptionsDialog(const LinkSettings& settings, const SimEndpoint& endpoint,
                      QWidget* parent = nullptr);

    // After OK: what was chosen (Link as it was given).
    LinkSettings settings() const { return settings_; }
    SimEndpoint endpoint() const { return endpoint_; }

    void accept() override;

private:
    QCheckBox* AddBox(const char* name, const char* text, bool checked);

    LinkSettings settings_;
    SimEndpoint endpoint_;
    QLineEdit* updateTime_;
    QLineEdit* flyUpdateTime_;
    QCheckBox* flyMaster_;
    QCheckBox* flySetMode_;
    QCheckBox* flySetValue_;
    QCheckBox* flyAltMode_;
    QCheckBox* flyAltValue_;
    QCheckBox* network_;
    QCheckBox* aiTraffic_;
    QLineEdit* callsign_;
    QComboBox* simulator_;
    QLineEdit* host_;
    QLineEdit* port_;
    QFormLayout* form_;
};

} // namespace kiv
