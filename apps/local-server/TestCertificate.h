#pragma once
// A self-signed certificate for 127.0.0.1 and localhost, made at the first start in the data folder
// (the key readable by its owner only) and reused after.

#include <string>

namespace local_server {

struct CertificateFiles {
    std::string certificate;  // PEM paths
    std::string privateKey;
};

// Throws std::runtime_error when the files can be neither read nor made.
CertificateFiles EnsureTestCertificate(const std::string& dataDir);

}  // namespace local_server
