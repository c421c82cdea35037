#include "platform/orvoaccount/KeychainTokenStore.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// Never a real entry; its lookup only tells whether the store answers.
const QString kProbeKey = QStringLiteral("orvo-account-store-probe");
// A generous bound: an unlock prompt may be waiting for the user, but an
// unanswered one must not freeze the program for good.
constexpr int kJobTimeoutMs = 120000;

struct JobResult
{
    QKeychain::Error error = QKeychain::OtherError;
    QString errorString;
    QString text;
};

// Qt Keychain's jobs are asynchronous; callers of the store expect an answer
// on return, so wait for the job in a local loop. The job lives on the heap
// and deletes itself once done, so giving up on it never leaves the back end
// with a dangling job.
JobResult runJob(QKeychain::Job* job, const QString& key)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    JobResult result;
    bool finished = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        result.error = done->error();
        result.errorString = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            result.text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished)
        result.errorString = QStringLiteral("the secret store did not answer");
    return result;
}

} // namespace

namespace OrvoAccount {

KeychainTokenStore::KeychainTokenStore(const QString& appId) : m_appId(appId)
{ }

std::unique_ptr<KeychainTokenStore> KeychainTokenStore::open(const QString& appId)
{
    const JobResult probe = runJob(new QKeychain::ReadPasswordJob(appId), kProbeKey);
    if (probe.error != QKeychain::NoError && probe.error != QKeychain::EntryNotFound) {
        qWarning().noquote() << "[OrvoAccount] no secret store available:" << probe.errorString;
        return nullptr;
    }
    return std::unique_ptr<KeychainTokenStore>(new KeychainTokenStore(appId));
}

TokenStore::Entry KeychainTokenStore::lookup(const QString& key)
{
    const JobResult result = runJob(new QKeychain::ReadPasswordJob(m_appId), key);
    if (result.error == QKeychain::NoError)
        return { result.text, false };
    if (result.error == QKeychain::EntryNotFound)
        return {};
    qWarning().noquote() << "[OrvoAccount] secret store read failed:" << result.errorString;
    return { std::nullopt, true };
}

bool KeychainTokenStore::write(const QString& key, const QString& value)
{
    auto* job = new QKeychain::WritePasswordJob(m_appId);
    job->setTextData(value);
    const JobResult result = runJob(job, key);
    if (result.error == QKeychain::NoError)
        return true;
    qWarning().noquote() << "[OrvoAccount] secret store write failed:" << result.errorString;
    return false;
}

bool KeychainTokenStore::remove(const QString& key)
{
    const JobResult result = runJob(new QKeychain::DeletePasswordJob(m_appId), key);
    if (result.error == QKeychain::NoError || result.error == QKeychain::EntryNotFound)
        return true;
    qWarning().noquote() << "[OrvoAccount] secret store delete failed:" << result.errorString;
    return false;
}

} // namespace OrvoAccount
