#include "server/TransportFtpCurl.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <vector>

#include "foundation/text/Traduction.h"
#include "platform/BaseRegistre.h"

namespace korvale {

namespace {

void InitialiserCurl() {
  static std::once_flag fait;
  std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EstHoteValide(const std::string& hote) {
  if (hote.empty() || hote.size() > 253) return false;
  if (hote.front() == '[') {
    if (hote.size() < 4 || hote.back() != ']') return false;
    for (size_t i = 1; i + 1 < hote.size(); ++i) {
      char c = hote[i];
      bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
      if (!ok) return false;
    }
    return true;
  }
  if (hote.front() == '-' || hote.front() == '.') return false;
  for (char c : hote) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// A folder or file name: no separator, no dot segment, no control character.
bool EstSegmentValide(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  for (char c : s)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

std::string Echapper(const std::string& s) {
  char* e = curl_easy_escape(nullptr, s.data(), static_cast<int>(s.size()));
  if (!e) return {};
  std::string r(e);
  curl_free(e);
  return r;
}

// The line of the exchange without its line ends; the password of a PASS command is masked.
std::string LigneTrace(const char* donnees, size_t taille) {
  std::string l(donnees, taille);
  while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
  if (l.size() >= 4 && (l.compare(0, 4, "PASS") == 0 || l.compare(0, 4, "pass") == 0)) return "PASS ****";
  return l;
}

}  // namespace

// What one request carries through libcurl's callbacks.
struct TTransportFtpCurl::TEchange {
  TTransportFtpCurl* Transport = nullptr;
  int64_t Maximum = 0;
  int64_t Recus = 0;
  bool Depasse = false;
  bool EchecEcriture = false;
  std::string* Memoire = nullptr;  // listing
  int Fd = -1;                     // download
  int FdEnvoi = -1;                // upload
  int64_t TailleEnvoi = 0;
  int64_t Envoyes = 0;             // bytes of the upload sent so far
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> Poignee{nullptr, curl_easy_cleanup};
  char Tampon[CURL_ERROR_SIZE] = {};

  ~TEchange() {
    if (FdEnvoi >= 0) ::close(FdEnvoi);
  }

  static size_t Lire(char* donnees, size_t taille, size_t nombre, void* p) {
    auto* e = static_cast<TEchange*>(p);
    for (;;) {
      const ssize_t r = ::read(e->FdEnvoi, donnees, taille * nombre);
      if (r >= 0) return static_cast<size_t>(r);
      if (errno != EINTR) return CURL_READFUNC_ABORT;
    }
  }

  static size_t Ecrire(char* donnees, size_t taille, size_t nombre, void* p) {
    auto* e = static_cast<TEchange*>(p);
    const size_t n = taille * nombre;
    if (e->Recus + static_cast<int64_t>(n) > e->Maximum) {
      e->Depasse = true;
      return 0;
    }
    e->Recus += static_cast<int64_t>(n);
    if (e->Memoire) {
      e->Memoire->append(donnees, n);
      return n;
    }
    size_t fait = 0;
    while (fait < n) {
      ssize_t w = ::write(e->Fd, donnees + fait, n - fait);
      if (w < 0) {
        if (errno == EINTR) continue;
        e->EchecEcriture = true;
        return 0;
      }
      fait += static_cast<size_t>(w);
    }
    return n;
  }

  static int Progression(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t envoyes) {
    static_cast<TEchange*>(p)->Envoyes = static_cast<int64_t>(envoyes);
    auto* t = static_cast<TEchange*>(p)->Transport;
    if (t->FAnnule.load()) return 1;
    // Nothing may unwind through libcurl: a hook that throws cancels the transfer.
    try {
      if (t->FSurAttente && !t->FSurAttente()) return 1;
    } catch (...) {
      return 1;
    }
    return 0;
  }

  static int Debogage(CURL*, curl_infotype type, char* donnees, size_t taille, void* p) {
    auto* t = static_cast<TEchange*>(p)->Transport;
    if (!t->FTrace) return 0;
    const char* prefixe = nullptr;
    switch (type) {
      case CURLINFO_TEXT: prefixe = "* "; break;
      case CURLINFO_HEADER_IN: prefixe = "< "; break;
      case CURLINFO_HEADER_OUT: prefixe = "> "; break;
      default: return 0;
    }
    try {
      t->FTrace(prefixe + LigneTrace(donnees, taille));
    } catch (...) {
    }
    return 0;
  }
};

TTransportFtpCurl::TTransportFtpCurl() { InitialiserCurl(); }

TTransportFtpCurl::~TTransportFtpCurl() { FinirEnvoi(); }

std::string TTransportFtpCurl::ConstruireAdresse(const TRequeteFtp& r, const std::string& fichierHote) {
  if (!EstHoteValide(r.Hote) || r.Port < 1 || r.Port > 65535) return {};
  std::string adresse = "ftp://" + r.Hote + ":" + std::to_string(r.Port) + "/";
  size_t debut = 0;
  while (debut <= r.DossierHote.size()) {
    size_t fin = r.DossierHote.find('/', debut);
    if (fin == std::string::npos) fin = r.DossierHote.size();
    const std::string segment = r.DossierHote.substr(debut, fin - debut);
    if (!segment.empty()) {
      if (!EstSegmentValide(segment)) return {};
      adresse += Echapper(segment) + "/";
    }
    debut = fin + 1;
  }
  if (!fichierHote.empty()) {
    if (!EstSegmentValide(fichierHote)) return {};
    adresse += Echapper(fichierHote);
  }
  return adresse;
}

void TTransportFtpCurl::Echouer(TStatutFtp statut, const std::string& texte) {
  FStatut = statut;
  FErreur = texte;
  if (FTrace) FTrace("* " + texte);
}

bool TTransportFtpCurl::Executer(const TRequeteFtp& r, const std::string& fichierHote, TEchange& e) {
  if (!Preparer(r, fichierHote, e)) return false;
  return Conclure(curl_easy_perform(e.Poignee.get()), e);
}

bool TTransportFtpCurl::Preparer(const TRequeteFtp& r, const std::string& fichierHote, TEchange& e) {
  FStatut = TStatutFtp::Ok;
  FErreur.clear();
  if (FAnnule.load()) {
    Echouer(TStatutFtp::Annulee, "Transfert annule");
    return false;
  }
  const std::string adresse = ConstruireAdresse(r, fichierHote);
  if (adresse.empty()) {
    Echouer(TStatutFtp::RequeteInvalide, "Serveur, dossier ou fichier refuse");
    return false;
  }
  e.Poignee.reset(curl_easy_init());
  if (!e.Poignee) {
    Echouer(TStatutFtp::Autre, "Client FTP indisponible");
    return false;
  }
  e.Transport = this;
  e.Maximum = r.TailleMaximale;
  const long delai = r.DelaiSecondes > 0 ? r.DelaiSecondes : 15;
  CURL* c = e.Poignee.get();
  curl_easy_setopt(c, CURLOPT_URL, adresse.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(c, CURLOPT_USERNAME, r.Utilisateur.c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, r.MotDePasse.c_str());
  curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(c, CURLOPT_FTP_SKIP_PASV_IP, 1L);
  if (!r.Passif) curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, delai);
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, delai);
  curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, delai * 1000);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, delai);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.TailleMaximale));
  if (e.FdEnvoi >= 0) {
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &TEchange::Lire);
    curl_easy_setopt(c, CURLOPT_READDATA, &e);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(e.TailleEnvoi));
  }
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &TEchange::Ecrire);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &e);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &TEchange::Progression);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &e);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, e.Tampon);
  if (FTrace) {
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &TEchange::Debogage);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &e);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  }
  return true;
}

bool TTransportFtpCurl::Conclure(int resultat, TEchange& e) {
  const CURLcode code = static_cast<CURLcode>(resultat);
  if (code == CURLE_OK) return true;
  TStatutFtp statut = TStatutFtp::Autre;
  std::string libelle;
  switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      statut = TStatutFtp::RequeteInvalide;
      libelle = "Adresse refusee";
      break;
    case CURLE_LOGIN_DENIED:
      statut = TStatutFtp::Identification;
      libelle = "Identification refusee";
      break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED:
      statut = TStatutFtp::FichierAbsent;
      libelle = "Dossier ou fichier absent du serveur";
      break;
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_UPLOAD_FAILED:
    case CURLE_READ_ERROR:
      statut = TStatutFtp::Interrompue;
      libelle = "Transfert interrompu";
      break;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
      statut = TStatutFtp::DelaiDepasse;
      libelle = "Delai depasse";
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      statut = TStatutFtp::Annulee;
      libelle = "Transfert annule";
      break;
    case CURLE_FILESIZE_EXCEEDED:
      statut = TStatutFtp::TropGrand;
      libelle = "Fichier trop grand";
      break;
    case CURLE_WRITE_ERROR:
      statut = e.Depasse ? TStatutFtp::TropGrand : TStatutFtp::FichierLocal;
      libelle = e.Depasse ? "Fichier trop grand" : "Ecriture locale impossible";
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      statut = e.Recus > 0 ? TStatutFtp::Interrompue : TStatutFtp::Connexion;
      libelle = e.Recus > 0 ? "Transfert interrompu" : "Serveur injoignable ou connexion coupee";
      break;
    default:
      libelle = "Echec du transfert";
      break;
  }
  std::string detail = e.Tampon[0] ? std::string(e.Tampon) : std::string(curl_easy_strerror(code));
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r')) detail.pop_back();
  Echouer(statut, libelle + " (" + detail + ")");
  return false;
}

bool TTransportFtpCurl::Lister(const TRequeteFtp& requete, std::string& listing) {
  std::string recu;
  TEchange e;
  e.Memoire = &recu;
  if (!Executer(requete, "", e)) return false;
  listing = std::move(recu);
  return true;
}

bool TTransportFtpCurl::Telecharger(const TRequeteFtp& requete, const std::string& fichierHote,
                                    const std::string& fichierLocal) {
  if (fichierHote.empty() || !EstSegmentValide(fichierHote)) {
    Echouer(TStatutFtp::RequeteInvalide, "Serveur, dossier ou fichier refuse");
    return false;
  }
  TEchange e;
  e.Fd = ::open(fichierLocal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (e.Fd < 0) {
    Echouer(TStatutFtp::FichierLocal, "Ecriture locale impossible : " + fichierLocal);
    return false;
  }
  bool ok = Executer(requete, fichierHote, e);
  if (::close(e.Fd) != 0 && ok) {
    Echouer(TStatutFtp::FichierLocal, "Ecriture locale impossible : " + fichierLocal);
    ok = false;
  }
  if (!ok) std::remove(fichierLocal.c_str());
  return ok;
}

bool TTransportFtpCurl::OuvrirEnvoi(const std::string& fichierHote, const std::string& fichierLocal, TEchange& e) {
  if (fichierHote.empty() || !EstSegmentValide(fichierHote)) {
    Echouer(TStatutFtp::RequeteInvalide, "Serveur, dossier ou fichier refuse");
    return false;
  }
  e.FdEnvoi = ::open(fichierLocal.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat etat {};
  if (e.FdEnvoi < 0 || ::fstat(e.FdEnvoi, &etat) != 0 || !S_ISREG(etat.st_mode)) {
    Echouer(TStatutFtp::FichierLocal, "Lecture locale impossible : " + fichierLocal);
    return false;
  }
  e.TailleEnvoi = etat.st_size;
  return true;
}

bool TTransportFtpCurl::Envoyer(const TRequeteFtp& requete, const std::string& fichierHote,
                               const std::string& fichierLocal) {
  TEchange e;
  return OuvrirEnvoi(fichierHote, fichierLocal, e) && Executer(requete, fichierHote, e);
}

bool TTransportFtpCurl::DemarrerEnvoi(const TRequeteFtp& requete, const std::string& fichierHote,
                                     const std::string& fichierLocal) {
  FEnvoiReussi = false;
  if (FEnvoi) {
    Echouer(TStatutFtp::RequeteInvalide, "Un envoi est deja en cours");
    return false;
  }
  auto e = std::make_unique<TEchange>();
  if (!OuvrirEnvoi(fichierHote, fichierLocal, *e) || !Preparer(requete, fichierHote, *e)) return false;
  CURLM* multi = curl_multi_init();
  if (!multi || curl_multi_add_handle(multi, e->Poignee.get()) != CURLM_OK) {
    if (multi) curl_multi_cleanup(multi);
    Echouer(TStatutFtp::Autre, "Client FTP indisponible");
    return false;
  }
  FMulti = multi;
  FEnvoi = std::move(e);
  return true;
}

bool TTransportFtpCurl::AvancerEnvoi(int64_t& envoye, int64_t& total) {
  if (!FEnvoi) return false;
  CURLM* multi = static_cast<CURLM*>(FMulti);
  int actifs = 0;
  const CURLMcode etat = curl_multi_perform(multi, &actifs);
  envoye = FEnvoi->Envoyes;
  total = FEnvoi->TailleEnvoi;
  if (etat == CURLM_OK && actifs > 0 && !FAnnule.load()) return true;
  // Over: its own result, or cancelled (still running), or the multi handle's failure.
  CURLcode code = etat != CURLM_OK ? CURLE_FAILED_INIT : CURLE_ABORTED_BY_CALLBACK;
  int restants = 0;
  while (CURLMsg* m = curl_multi_info_read(multi, &restants))
    if (m->msg == CURLMSG_DONE) code = m->data.result;
  FEnvoiReussi = Conclure(code, *FEnvoi);
  if (FEnvoiReussi) envoye = total;
  FinirEnvoi();
  return false;
}

void TTransportFtpCurl::FinirEnvoi() {
  if (!FEnvoi) return;
  CURLM* multi = static_cast<CURLM*>(FMulti);
  curl_multi_remove_handle(multi, FEnvoi->Poignee.get());
  curl_multi_cleanup(multi);
  FMulti = nullptr;
  FEnvoi.reset();
}

// ---- TMiseAJourFtp ----

TMiseAJourFtp::TMiseAJourFtp(TBaseRegistre& registre, IDialogueMiseAJour& dialogue, std::string dossierProgramme,
                             std::string nomProgramme)
    : FDialogue(dialogue) {
  FTransport.DefinirTrace([this](const std::string& ligne) { FDialogue.Tracer(ligne); });
  FVerification = std::make_unique<TVerificationMiseAJour>(LireParametresMiseAJour(registre),
                                                           EstConfigurationTest(registre), FTransport, FLanceur,
                                                           FDialogue, std::move(dossierProgramme),
                                                           std::move(nomProgramme));
}

TMiseAJourFtp::~TMiseAJourFtp() = default;

TIssueMiseAJour TMiseAJourFtp::Verifier(const TArgumentsMiseAJour& arguments) {
  FTransport.Reprendre();
  return FVerification->Verifier(arguments);
}

TIssueMiseAJour TMiseAJourFtp::MettreAJourSurDemande(bool sessionOuverte, const std::string& codeProduit) {
  FTransport.Reprendre();
  return korvale::MettreAJourSurDemande(*FVerification, FDialogue, sessionOuverte, codeProduit);
}

namespace {

class TDialogueDemarrage : public IDialogueMiseAJour {
 public:
  explicit TDialogueDemarrage(const std::function<void(const std::string&)>& ecrire) : FEcrire(ecrire) {}
  bool Proposer(TEtatMaj, const TAnalyseListing& analyse) override {
    int32_t majeur = 0, mineur = 0, release = 0, build = 0;
    DecoderNumeroVersion(analyse.Meilleure, majeur, mineur, release, build);
    if (FEcrire)
      FEcrire("Mise \xE0 jour disponible : version " + std::to_string(majeur) + "." + std::to_string(mineur) + "." +
              std::to_string(release) + "." + std::to_string(build) + " du " + analyse.DateTexte);
    return false;
  }
  void InformerAJour() override {}
  void Message(const std::string& cleMessage, const std::string&) override {
    if (FEcrire) FEcrire(Traduire(cleMessage));
  }
  void Tracer(const std::string&) override {}

 private:
  const std::function<void(const std::string&)>& FEcrire;
};

}  // namespace

TIssueMiseAJour VerifierMiseAJourAuDemarrage(TBaseRegistre& registre, const std::string& codeProduit,
                                             const std::string& dossierProgramme,
                                             const std::function<void(const std::string&)>& ecrire) {
  TDialogueDemarrage dialogue(ecrire);
  TMiseAJourFtp maj(registre, dialogue, dossierProgramme, "korvale-server");
  TArgumentsMiseAJour a;
  a.AuDemarrage = true;
  a.CodeProduit = codeProduit;
  return maj.Verifier(a);
}

}  // namespace korvale
