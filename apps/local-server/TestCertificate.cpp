/*
 * Provides a self-signed certificate and its key for local HTTPS, made with OpenSSL on first use
 * and kept in the data directory. Later calls return the same pair as long as both files exist,
 * without opening them. New files are written under temporary names and renamed only once both are
 * complete; a failure throws.
 */
#include "apps/local-server/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace local_server {
namespace {

// Makes the OpenSSL free function part of the pointer's type, so no deleter has to be passed when
// one is created.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is given as both issuer and subject, as it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    Owned<X509_EXTENSION, X509_EXTENSION_free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    if (!ext || !X509_add_ext(cert, ext.get(), -1)) throw std::runtime_error("cannot add certificate extension");
}

}  // namespace

CertificateFiles EnsureTestCertificate(const std::string& dataDir) {
    std::filesystem::create_directories(dataDir);
    CertificateFiles files{dataDir + "/test-cert.pem", dataDir + "/test-key.pem"};
    if (std::filesystem::exists(files.certificate) && std::filesystem::exists(files.privateKey)) return files;

    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    Owned<X509, X509_free> cert(X509_new());
    if (!key || !cert) throw std::runtime_error("cannot make a test key");
    // X.509 counts versions from zero, so 2 means version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(std::time(nullptr)));
    // Starting an hour back tolerates a client whose clock runs a little behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600L * 24 * 365);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    if (!X509_sign(cert.get(), key.get(), EVP_sha256())) throw std::runtime_error("cannot sign the test certificate");

    // The key file is made with owner-only rights before anything is written into it.
    std::string keyTemp = files.privateKey + ".tmp";
    // The umask belongs to the whole process, so it is put back right after the file is created.
    mode_t old = umask(077);
    FILE* kf = std::fopen(keyTemp.c_str(), "wb");
    umask(old);
    if (!kf) throw std::runtime_error("cannot write " + keyTemp);
    bool ok = PEM_write_PrivateKey(kf, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    // fclose comes first in the expression so that the file is closed even after a failed write,
    // and its result catches errors in flushing.
    ok = std::fclose(kf) == 0 && ok;
    FILE* cf = std::fopen((files.certificate + ".tmp").c_str(), "wb");
    if (!cf) throw std::runtime_error("cannot write " + files.certificate);
    ok = PEM_write_X509(cf, cert.get()) && ok;
    ok = std::fclose(cf) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write the test certificate");
    // The key goes first: if the run stops between the two renames on first use, the certificate
    // is missing and the next call makes a new pair.
    std::filesystem::rename(keyTemp, files.privateKey);
    std::filesystem::rename(files.certificate + ".tmp", files.certificate);
    return files;
}

}  // namespace local_server
