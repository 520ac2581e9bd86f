#pragma once
// A self-signed certificate for the SMTP peer of the mail tests (tests/peers/smtp_peer.py): the
// peer offers STARTTLS with it, the client trusts it through `FichierAutorites`.
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>
#include <utility>

namespace korvale::essai {

// A self-signed certificate for "localhost" and 127.0.0.1, and its key, as PEM files.
inline void CreerCertificat(const std::string& certificat, const std::string& cle) {
  EVP_PKEY* k = EVP_EC_gen("P-256");
  X509* x = X509_new();
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  X509_gmtime_adj(X509_getm_notBefore(x), -60);
  X509_gmtime_adj(X509_getm_notAfter(x), 3600);
  X509_set_pubkey(x, k);
  X509_NAME* nom = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  X509_set_issuer_name(x, nom);
  X509V3_CTX contexte;
  X509V3_set_ctx_nodb(&contexte);
  X509V3_set_ctx(&contexte, x, x, nullptr, nullptr, 0);
  for (const auto& [nid, valeur] : {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                                    std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &contexte, nid, valeur);
    X509_add_ext(x, e, -1);
    X509_EXTENSION_free(e);
  }
  X509_sign(x, k, EVP_sha256());
  FILE* f = std::fopen(certificat.c_str(), "w");
  PEM_write_X509(f, x);
  std::fclose(f);
  f = std::fopen(cle.c_str(), "w");
  PEM_write_PrivateKey(f, k, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  X509_free(x);
  EVP_PKEY_free(k);
}

}  // namespace korvale::essai
