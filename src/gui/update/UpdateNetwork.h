#pragma once

#include <QByteArray>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace tz {

// Starts a GET of `address` for the web update. Certificates are checked as usual; every
// redirection is followed only to an address the update may fetch from (IsAllowedUpdateAddress),
// otherwise the reply is aborted. A transfer that stalls for 30 seconds ends with an error.
// The reply belongs to the caller.
QNetworkReply* GetUpdateAddress(QNetworkAccessManager& network, const std::string& address);

// True when the server answers with an HTTP success status (2xx).
bool SuccessStatus(const QNetworkReply* reply);
// True when the request ended without error with an HTTP success status.
bool Succeeded(const QNetworkReply* reply);

// Why a reply that did not succeed failed, in words for the user: a refused redirection names
// its target, anything else is the network's own description.
QString FailureOf(const QNetworkReply* reply);

// Reads what has arrived onto `body`; false (and the reply aborted) when the body would grow
// beyond `limit` bytes.
bool ReadLimited(QNetworkReply* reply, QByteArray& body, qint64 limit);

}  // namespace tz
