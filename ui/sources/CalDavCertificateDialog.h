#pragma once

#include "sync/caldav/CalDavClient.h"

#include <QDialog>

// Shows a server certificate that failed verification and asks whether to
// trust it. Accepted only by "Trust certificate"; Enter cancels. Everything
// shown comes from the certificate and is shown as plain text.
class CalDavCertificateDialog : public QDialog
{
    Q_OBJECT

public:
    CalDavCertificateDialog(const CalDavClient::UntrustedCertInfo& info, QWidget* parent);
};
