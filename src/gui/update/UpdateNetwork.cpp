/*
 * Wraps the network calls the web update makes: a GET whose every redirection is checked against
 * IsAllowedUpdateAddress, tests for a successful reply, a failure text for the user, and a
 * size-capped read of a reply body. A refused redirection is stored as a property on the reply
 * before it is aborted, so FailureOf can name the target instead of the abort's generic text.
 */
#include "gui/update/UpdateNetwork.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "update/UpdateAddress.h"

namespace tz {
namespace {
constexpr int kMaxRedirects = 5;
constexpr int kStallTimeoutMs = 30000;
constexpr const char* kRefusedRedirect = "tzRefusedRedirect";
}  // namespace

QNetworkReply* GetUpdateAddress(QNetworkAccessManager& network, const std::string& address) {
    QNetworkRequest request(QUrl(QString::fromStdString(address)));
    // With the user-verified policy Qt pauses at each redirection until redirectAllowed is
    // emitted; the handler below makes that choice.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(kStallTimeoutMs);
    QNetworkReply* reply = network.get(request);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (IsAllowedUpdateAddress(target.toString(QUrl::FullyEncoded).toStdString()))
            emit reply->redirectAllowed();
        else {
            reply->setProperty(kRefusedRedirect, target);
            reply->abort();
        }
    });
    return reply;
}

bool SuccessStatus(const QNetworkReply* reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

bool Succeeded(const QNetworkReply* reply) {
    return reply->error() == QNetworkReply::NoError && SuccessStatus(reply);
}

QString FailureOf(const QNetworkReply* reply) {
    const QVariant refused = reply->property(kRefusedRedirect);
    if (refused.isValid())
        return "redirected to an address the update may not use: " + refused.toUrl().toString();
    return reply->errorString();
}

bool ReadLimited(QNetworkReply* reply, QByteArray& body, qint64 limit) {
    // Checked before reading, so nothing past the limit is ever appended: 1000 bytes held plus 100
    // available against a limit of 1024 fails and aborts.
    if (body.size() + reply->bytesAvailable() > limit) {
        reply->abort();
        return false;
    }
    body += reply->readAll();
    return true;
}

}  // namespace tz
