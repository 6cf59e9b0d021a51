/*
 * Provides test-only HTTPS fixtures on the loopback address: a self-signed P-256 certificate built
 * with OpenSSL, an Ed25519 key that exports its raw public key as hex and signs byte arrays, and a
 * QSslServer that maps request paths to canned Responses. A test makes a Certificate, hands it to
 * Server, registers paths with Serve, calls Listen and then points its client at Address. Each
 * connection gathers bytes until the blank line that ends the headers, counts the path, and writes
 * a response that either closes the connection or deliberately stalls it.
 */
#pragma once

// Test-only: an HTTPS server on 127.0.0.1 with a certificate made by the test, answering GET
// requests with canned responses, and Ed25519 signing for update files. Nothing leaves the machine.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QByteArray>
#include <QMap>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <memory>

namespace testing_https {

// The certificate and its private key in Qt form, as installed into Server's TLS configuration.
struct Certificate {
    QSslCertificate Cert;
    QSslKey Key;
};

// BIO_get_mem_data only points into the BIO's own buffer, so the bytes are copied into the
// QByteArray before the BIO is freed.
inline QByteArray ReadBio(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

// A self-signed certificate for the address 127.0.0.1 with a P-256 key.
inline Certificate MakeCertificate() {
    // The unique_ptr deleters free the key and the certificate on every return path, after the PEM
    // copies have been taken.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    // Version value 2 means X.509 v3, which the subjectAltName extension added below requires.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from one hour ago to one day ahead, so small clock differences do not make the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject because the certificate is signed with its own key.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is both issuer and subject in the extension context, as a self-signed
    // extension needs.
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    X509_EXTENSION* altName =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert.get(), altName, -1);
    // X509_add_ext keeps its own copy, so the local extension is freed here.
    X509_EXTENSION_free(altName);
    X509_sign(cert.get(), key.get(), EVP_sha256());

    std::unique_ptr<BIO, decltype(&BIO_free)> certPem(BIO_new(BIO_s_mem()), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyPem(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(certPem.get(), cert.get());
    // The key is written with no cipher and no passphrase, so QSslKey can read it without a
    // password.
    PEM_write_bio_PrivateKey(keyPem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return {QSslCertificate(ReadBio(certPem.get()), QSsl::Pem),
            QSslKey(ReadBio(keyPem.get()), QSsl::Ec, QSsl::Pem)};
}

// An Ed25519 key pair: the public key in hexadecimal (the UpdatePublicKey setting) and signing.
class SigningKey {
  public:
    // key_ starts empty with its deleter attached; if key generation or its initialisation fails,
    // it stays null.
    SigningKey() : key_(nullptr, EVP_PKEY_free) {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
        EVP_PKEY* key = nullptr;
        if (EVP_PKEY_keygen_init(context.get()) == 1) EVP_PKEY_keygen(context.get(), &key);
        key_.reset(key);
    }
    QByteArray PublicKeyHex() const {
        // Ed25519 public keys are 32 raw bytes, and length is updated to the count actually
        // written; 32 bytes become 64 hex characters.
        unsigned char raw[32];
        size_t length = sizeof raw;
        EVP_PKEY_get_raw_public_key(key_.get(), raw, &length);
        return QByteArray(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(length))
            .toHex();
    }
    QByteArray Sign(const QByteArray& data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        EVP_MD_CTX_free);
        // Ed25519 signatures are 64 bytes. No digest is passed to EVP_DigestSignInit because
        // Ed25519 signs the whole message in one pass, which is why the one-shot EVP_DigestSign is
        // used instead of update calls.
        unsigned char signature[64];
        size_t length = sizeof signature;
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get());
        EVP_DigestSign(context.get(), signature, &length,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<size_t>(data.size()));
        return QByteArray(reinterpret_cast<const char*>(signature), static_cast<qsizetype>(length));
    }

  private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

struct Response {
    // The defaults give an empty 200 answer with no redirection that sends its whole body; any
    // negative stallAfter means no stalling.
    Response(int status = 200, QByteArray body = {}, QByteArray location = {},
             qint64 stallAfter = -1)
        : Status(status),
          Body(std::move(body)),
          Location(std::move(location)),
          StallAfter(stallAfter) {}
    int Status;
    QByteArray Body;
    QByteArray Location;  // for a redirection
    qint64 StallAfter;    // send only this many body bytes, then keep the connection open
};

// Answers GET requests by path; unknown paths get 404.
class Server : public QObject {
  public:
    // The default configuration is copied, so only the local certificate and key change. The loop
    // drains every queued socket, because one signal can stand for several pending connections.
    explicit Server(const Certificate& certificate) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate.Cert);
        configuration.setPrivateKey(certificate.Key);
        server_.setSslConfiguration(configuration);
        connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                Accept(socket);
        });
    }
    // No port is given, so the system picks a free one; Address reads it back after a successful
    // Listen.
    bool Listen() { return server_.listen(QHostAddress::LocalHost); }
    QByteArray Address() const {
        return "https://127.0.0.1:" + QByteArray::number(server_.serverPort());
    }
    // A later call for the same path replaces the earlier response.
    void Serve(const QByteArray& path, Response response) {
        responses_[path] = std::move(response);
    }
    // Gives zero for a path that was never requested.
    int Requests(const QByteArray& path) const { return requests_.value(path); }

  private:
    void Accept(QTcpSocket* socket) {
        // The socket deletes itself once it disconnects, whether the peer closes or SendPaced
        // does.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // One shared buffer per connection, kept alive by the lambda's copy, so a request split
        // over several readyRead calls is joined up.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n")) return;
            // The path is the second space-separated token of the request line, so "GET /a
            // HTTP/1.1" gives "/a", and a line without a space gives an empty path. The buffer is
            // cleared so a further request on the same socket starts fresh.
            const QByteArray path = request->split(' ').value(1);
            request->clear();
            ++requests_[path];
            Answer(socket, responses_.value(path, Response(404, "not here")));
        });
    }
    static void Answer(QTcpSocket* socket, const Response& response) {
        // The reason phrase is a fixed placeholder. Content-Length is always the full body size,
        // even when StallAfter sends fewer bytes, so the client keeps waiting for the rest.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.Status) + " X\r\n";
        head += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\n";
        if (!response.Location.isEmpty()) head += "Location: " + response.Location + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        // A stalled answer never calls disconnectFromHost, which leaves the client to time out on
        // its own.
        if (response.StallAfter >= 0) {
            socket->write(response.Body.left(response.StallAfter));
            return;
        }
        SendPaced(socket, response.Body, 0);
    }
    // The body in parts a few milliseconds apart, as a real network delivers it.
    static void SendPaced(QTcpSocket* socket, const QByteArray& body, qsizetype from) {
        // A 150 KiB body goes out as parts of 64, 64 and 22 KiB, 5 ms apart. A body of 64 KiB or
        // less, including an empty one, is written whole and the disconnect is requested at once;
        // Qt flushes the written bytes before closing.
        constexpr qsizetype kPart = 64 * 1024;
        socket->write(body.mid(from, kPart));
        if (from + kPart >= body.size()) {
            socket->disconnectFromHost();
            return;
        }
        // The socket is the timer's context, so pending parts are dropped if the socket is
        // deleted. The body is captured by value and shares Qt's implicitly shared data.
        QTimer::singleShot(5, socket,
                           [socket, body, from] { SendPaced(socket, body, from + kPart); });
    }

    QSslServer server_;
    QMap<QByteArray, Response> responses_;
    // Counts every completed request, including those answered with 404.
    QMap<QByteArray, int> requests_;
};

}  // namespace testing_https
