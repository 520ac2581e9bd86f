#include "platform/ClientHttp.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace korvale {

namespace {

struct TReception {
  std::string* Corps;
  uint64_t Maximum;
  bool Depasse = false;
};

size_t Recevoir(char* donnees, size_t taille, size_t nombre, void* p) {
  auto* r = static_cast<TReception*>(p);
  const size_t n = taille * nombre;
  if (r->Corps->size() + n > r->Maximum) {
    r->Depasse = true;
    return 0;  // abandons the transfer
  }
  r->Corps->append(donnees, n);
  return n;
}

}  // namespace

TReponseHttp TelechargerHttp(const std::string& adresse, const TOptionsHttp& options) {
  static std::once_flag fait;
  std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  TReponseHttp reponse;
  if (adresse.rfind("http://", 0) != 0 && adresse.rfind("https://", 0) != 0) {
    reponse.Erreur = "Adresse refus\xE9" "e (http ou https seulement) : " + adresse;
    return reponse;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> h(curl_easy_init(), curl_easy_cleanup);
  if (!h) {
    reponse.Erreur = "libcurl indisponible";
    return reponse;
  }
  CURL* c = h.get();
  TReception reception{&reponse.Corps, options.TailleMaximale};
  char erreur[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_URL, adresse.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.DelaiConnexionS);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, options.DelaiTotalS);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.TailleMaximale));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Recevoir);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reception);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erreur);
  if (!options.Agent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, options.Agent.c_str());
  const CURLcode code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reponse.Statut);
  curl_off_t longueur = -1;
  if (curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &longueur) == CURLE_OK) reponse.LongueurAnnoncee = longueur;
  if (reception.Depasse || code == CURLE_FILESIZE_EXCEEDED)
    reponse.Erreur = "R\xE9ponse trop grande (plus de " + std::to_string(options.TailleMaximale) + " octets)";
  else if (code != CURLE_OK)
    reponse.Erreur = *erreur ? std::string(erreur) : std::string(curl_easy_strerror(code));
  if (!reponse.Erreur.empty()) reponse.Corps.clear();
  return reponse;
}

}  // namespace korvale
