#pragma once

#include "platform/OrvoUpdate.h"

#include <QDialog>

class QPushButton;

namespace OrvoUpdate {

// Tells the user about a newer release and can open its download page in the
// web browser; it downloads and installs nothing itself.
class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    UpdateDialog(const Artifact& artifact, const QString& currentVersion,
        const QString& applicationName, QWidget* parent = nullptr);

    QPushButton* downloadButton() const { return m_download; }

private:
    QPushButton* m_download = nullptr;
};

} // namespace OrvoUpdate
