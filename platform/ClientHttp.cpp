/*
 * Runs one HTTP exchange per call on its own libcurl handle and returns the outcome as a value,
 * errors included. Both public functions end in the same routine, where a null body pointer
 * selects a GET. All options are set first; the transfer then blocks, while libcurl calls back
 * with each piece of the body and, when the caller supplied a cancel test, at regular moments to
 * ask it. Status, lengths and error text are read from the handle once the transfer ends. Calls
 * share nothing but the once-only set-up of libcurl.
 */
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
  // The cap is tested before appending, so `Corps` stays within it. With a cap of 10 and 8 bytes
  // held, a piece of 2 is kept and a piece of 4 stops the transfer.
  if (r->Corps->size() + n > r->Maximum) {
    r->Depasse = true;
    return 0;  // abandons the transfer
  }
  r->Corps->append(donnees, n);
  return n;
}

// libcurl goes on when this returns 0; any other value used here ends the transfer with
// CURLE_ABORTED_BY_CALLBACK, which becomes `Interrompu`.
int Progression(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* options = static_cast<const TOptionsHttp*>(p);
  return options->Interrompre() ? 1 : 0;
}

using TListeEnTetes = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// The GET (`corps` null) or the POST of `corps`.
TReponseHttp Executer(const std::string& adresse, const std::string* corps, const TOptionsHttp& options) {
  static std::once_flag fait;
  std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  TReponseHttp reponse;
  if (adresse.rfind("http://", 0) != 0 && adresse.rfind("https://", 0) != 0) {
    // The literal is cut after \xE9 because the next letter, e, is itself a hexadecimal digit and
    // would be read as part of the escape.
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
  // Redirections are followed for a GET only, at most five in a row.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, options.SuivreRedirections && corps == nullptr ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its time limits, which would not suit a program with
  // several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.DelaiConnexionS);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, options.DelaiTotalS);
  // Stops early when the announced length is over the cap; `Recevoir` covers bodies whose length
  // is not announced.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.TailleMaximale));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Recevoir);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reception);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erreur);
  if (!options.Agent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, options.Agent.c_str());
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (options.Http10) curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  curl_slist* liste = nullptr;
  // A failed append returns null and leaves the old list valid, so `liste` changes only on
  // success. The list must live until the transfer ends, since libcurl does not copy it.
  for (const std::string& ligne : options.EnTetes)
    if (curl_slist* suite = curl_slist_append(liste, ligne.c_str()); suite != nullptr) liste = suite;
  const TListeEnTetes enTetes(liste, curl_slist_free_all);
  if (enTetes) curl_easy_setopt(c, CURLOPT_HTTPHEADER, enTetes.get());
  // A caller that gives its proxy (none included) does not take the environment's.
  if (options.ProxyDonne) curl_easy_setopt(c, CURLOPT_PROXY, options.Proxy.c_str());
  if (!options.Proxy.empty() && !options.IdentifiantProxy.empty()) {
    curl_easy_setopt(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, options.IdentifiantProxy.c_str());
    curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, options.MotDePasseProxy.c_str());
  }
  if (corps != nullptr) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so `corps` must outlive the transfer. The
    // explicit size lets the body hold zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, corps->data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corps->size()));
  }
  // Installed only when set, since calling an empty std::function throws. libcurl ignores the
  // callback unless NOPROGRESS is turned off.
  if (options.Interrompre) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progression);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &options);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  const CURLcode code = curl_easy_perform(c);
  reponse.SansReponse = code == CURLE_GOT_NOTHING;
  reponse.Interrompu = code == CURLE_ABORTED_BY_CALLBACK;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reponse.Statut);
  curl_off_t envoye = 0;
  reponse.RequeteEnvoyee = corps != nullptr && curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &envoye) == CURLE_OK &&
                           envoye >= static_cast<curl_off_t>(corps->size());
  curl_off_t longueur = -1;
  if (curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &longueur) == CURLE_OK) reponse.LongueurAnnoncee = longueur;
  // Tested before the general case: a refusal by `Recevoir` reaches here as a mere write error,
  // which would hide the real reason.
  if (reception.Depasse || code == CURLE_FILESIZE_EXCEEDED)
    reponse.Erreur = "R\xE9ponse trop grande (plus de " + std::to_string(options.TailleMaximale) + " octets)";
  else if (code != CURLE_OK)
    reponse.Erreur = *erreur ? std::string(erreur) : std::string(curl_easy_strerror(code));
  // A failed transfer may have left part of a body, which must not pass for a whole one.
  if (!reponse.Erreur.empty()) reponse.Corps.clear();
  return reponse;
}

}  // namespace

TReponseHttp TelechargerHttp(const std::string& adresse, const TOptionsHttp& options) {
  return Executer(adresse, nullptr, options);
}
TReponseHttp EnvoyerHttp(const std::string& adresse, const std::string& corps, const TOptionsHttp& options) {
  return Executer(adresse, &corps, options);
}

}  // namespace korvale
