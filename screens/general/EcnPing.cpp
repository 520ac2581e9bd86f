/*
 * Asks a site for its ports over HTTP, then sends a file chosen by the user to the configured FTP
 * server. EnvoyerFichier runs the stages in order: read and check the answer, choose the file,
 * start the upload. From then on the timer drives the transport one step at a time until it
 * reports the end, and FinirEnvoi passes the outcome to SurFinEnvoi. The flag envoiEnCours_ ties
 * these together: it bars a second upload, lets a late timer tick stop itself and makes cancelling
 * an idle window do nothing. The HTTP read, unlike the upload, blocks until it finishes or times
 * out.
 */
#include "screens/general/EcnPing.h"

#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <climits>

#include "platform/AffichageMessage.h"
#include "platform/BaseRegistre.h"
#include "server/TransportFtpCurl.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

// Made on first use and then kept, so the log and the settings read at construction carry over
// from one call to the next.
TFormPing* FormPing = nullptr;
KORVALE_VARIABLE_SUIVIE(FormPing);

namespace {

const char* const PingCleEnvoi = "Software\\Belcroft\\EnvoiTavisend";
// 1,048,576 bytes, applied to the headers and the body separately while receiving, and again
// before parsing.
constexpr size_t kPingTailleReponse = 1u << 20;  // a longer answer of the site is refused
constexpr size_t kPingLongueurAdresse = 255;
constexpr int kPingLignesMax = 200, kPingLignesRetirees = 50;
constexpr int32_t kPingPasEnvoi = 20;  // ms between two steps of the upload

// The timer starts disabled and the error panel hidden. At the client height of 63, the bar (18)
// and the button panel (35) leave 10 for the log, which is why a failed site answer enlarges the
// window.
const TDescriptionFiche DescriptionPing = {
    {"FormPing", "TForm", "", Bornes(0, 0, 326, 90), {"", "Contr\xC3\xB4le en cours..."}, TPoliceFiche(8, 0, "Arial"),
     clNone, 0, {{"ClientWidth", "318"}, {"ClientHeight", "63"}}, {{"OnClose", "FormClose"}}},
    {"TimerEnvoi", "TTimer", "", {}, {}, {}, clNone, 0, {{"Interval", std::to_string(kPingPasEnvoi)}, {"Enabled", "False"}},
     {{"OnTimer", "TimerEnvoiTimer"}}},
    {"PanelPere", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Progression", "TProgressBar", "PanelPere", Aligner(alTop, 18)},
    {"PanelBoutons", "TPanel", "PanelPere", Aligner(alBottom, 35), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Button1", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0, {},
     {{"OnClick", "Button1Click"}}},
    {"PanelErreurPing", "TPanel", "PanelPere", Aligner(alTop, 30), {}, {}, clNone, 0, {{"Visible", "False"}}},
    {"Label1", "TLabel", "PanelErreurPing", Aligner(alClient), {"", "Probleme de PING"}},
    {"DisplayMemo", "TMemo", "PanelPere", Aligner(alClient), {}, {}, clWhite, 0, {{"ReadOnly", "True"}}},
};

const TGestionnairesFiche& GestionnairesPing() {
  static const TGestionnairesFiche gestionnaires = {{"Button1Click", &TFormPing::Button1Click},
                                                    {"TimerEnvoiTimer", &TFormPing::TimerEnvoiTimer},
                                                    {"FormClose", &TFormPing::FormClose}};
  return gestionnaires;
}

// Accepts the text only if the number fills it entirely: "21" passes, while "21x", " 21", "+21",
// an empty text or a number too large for 32 bits fails. A null text, meaning a missing attribute,
// fails too. `valeur` may have been changed even on failure.
bool PingEntier(const xmlChar* texte, int32_t& valeur) {
  if (!texte) return false;
  const std::string_view t(reinterpret_cast<const char*>(texte));
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), valeur);
  return ec == std::errc{} && p == t.data() + t.size();
}

// The bare name of a chosen file (either separator).
std::string PingNomSeul(const std::string& chemin) {
  // A path ending in a separator gives an empty name.
  const size_t p = chemin.find_last_of("/\\");
  return p == std::string::npos ? chemin : chemin.substr(p + 1);
}

// Joins two independent channels: Lire makes a fresh curl handle for each request, while the
// upload methods pass through to one FTP transport kept for the life of the object.
class TTransportPingCurl : public ITransportPing {
 public:
  TReponseHttpPing Lire(const std::string& adresse) override {
    TReponseHttpPing r;
    // The deleter releases the handle on every return path below.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> h(curl_easy_init(), curl_easy_cleanup);
    if (!h) return r;
    CURL* c = h.get();
    std::string entetes;
    curl_easy_setopt(c, CURLOPT_URL, adresse.c_str());
    // Any other scheme in the address makes the request fail. Redirects are not followed either,
    // so a 302 comes back as it is and the caller's status test refuses it.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    // Upper bound in seconds for the whole request, connection included, and so for how long the
    // caller is held.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Recevoir);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.Corps);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Recevoir);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &entetes);
    // Also taken when Recevoir refuses an oversized answer. Corps may then hold a partial body, so
    // callers must look at Joint first.
    if (curl_easy_perform(c) != CURLE_OK) return r;
    long statut = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &statut);
    r.Joint = statut != 0;
    r.Statut = int32_t(statut);
    // The reason phrase of the last status line ("HTTP/1.1 404 Not Found").
    size_t debut = entetes.rfind("HTTP/");
    if (debut != std::string::npos) {
      // Several status lines can arrive for one request, for instance after an interim 100 answer,
      // hence the search from the end. If no line end follows, the rest of the text is taken.
      const size_t fin = entetes.find_first_of("\r\n", debut);
      const std::string ligne = entetes.substr(debut, fin - debut);
      // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at 13.
      // Without a second space the reason stays empty.
      const size_t e1 = ligne.find(' '), e2 = e1 == std::string::npos ? e1 : ligne.find(' ', e1 + 1);
      if (e2 != std::string::npos) r.Raison = ligne.substr(e2 + 1);
    }
    return r;
  }
  bool DemarrerEnvoi(const TRequeteFtp& requete, const std::string& fichierHote, const std::string& fichierLocal,
                     const std::function<void(const std::string&)>& trace) override {
    // The same FTP object serves one upload after another, so it is made ready again before each
    // start.
    ftp_.Reprendre();
    ftp_.DefinirTrace(trace);
    return ftp_.DemarrerEnvoi(requete, fichierHote, fichierLocal);
  }
  bool AvancerEnvoi(int64_t& envoye, int64_t& total) override { return ftp_.AvancerEnvoi(envoye, total); }
  bool EnvoiReussi() const override { return ftp_.EnvoiReussi(); }
  void AnnulerEnvoi() override { ftp_.Annuler(); }

 private:
  static size_t Recevoir(char* donnees, size_t taille, size_t nombre, void* p) {
    auto* s = static_cast<std::string*>(p);
    const size_t n = taille * nombre;
    // Returning fewer bytes than were given makes libcurl abort the transfer; an answer of exactly
    // the limit still passes.
    if (s->size() + n > kPingTailleReponse) return 0;
    s->append(donnees, n);
    return n;
  }
  TTransportFtpCurl ftp_;
};

}  // namespace

std::optional<TPortsSite> LirePortsSite(std::string_view xml) {
  // The size limit also ensures that the length fits the int that xmlReadMemory takes.
  if (xml.empty() || xml.size() > kPingTailleReponse) return std::nullopt;
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      xmlFreeDoc);
  if (!doc || doc->intSubset || doc->extSubset) return std::nullopt;  // no DTD, no entity
  xmlNode* racine = xmlDocGetRootElement(doc.get());
  if (!racine) return std::nullopt;
  TPortsSite p;
  const std::pair<const char*, int32_t*> attributs[] = {{"PORT_FTP_SFTPN", &p.PortFtpSftpn},
                                                        {"PORT_UDP_SFTPN", &p.PortUdpSftpn},
                                                        {"FTP_SFTPS", &p.FtpSftps},
                                                        {"PORT_UDP_SFTPS", &p.PortUdpSftps}};
  // Each pair points into `p`, so the values are filled in place; one bad attribute drops the
  // whole result, and no partly filled set gets out.
  for (auto [nom, valeur] : attributs) {
    // xmlGetProp returns a copy that the caller must free with xmlFree.
    std::unique_ptr<xmlChar, decltype(xmlFree)> texte(xmlGetProp(racine, reinterpret_cast<const xmlChar*>(nom)), xmlFree);
    if (!PingEntier(texte.get(), *valeur) || *valeur < 0 || *valeur > 65535) return std::nullopt;
  }
  return p;
}

// Each setting is read on its own, and one that cannot be read keeps the default of the structure.
TParametresEnvoiTavisend LireParametresEnvoiTavisend(TBaseRegistre& registre) {
  TParametresEnvoiTavisend p;
  std::string texte;
  // An empty host is ignored as if absent, whereas an empty account, password or folder is
  // accepted as given.
  if (registre.LireChaine(TRuche::Machine, PingCleEnvoi, "Hote", texte) == TStatutRegistre::srOk && !texte.empty())
    p.Hote = texte;
  uint32_t port = 0;
  // A stored port of 0 or 70000 fails the range test and leaves 21.
  if (registre.LireEntier(TRuche::Machine, PingCleEnvoi, "Port", port) == TStatutRegistre::srOk && port >= 1 && port <= 65535)
    p.Port = int32_t(port);
  if (registre.LireChaine(TRuche::Machine, PingCleEnvoi, "Utilisateur", texte) == TStatutRegistre::srOk) p.Utilisateur = texte;
  if (registre.LireChaine(TRuche::Machine, PingCleEnvoi, "MotDePasse", texte) == TStatutRegistre::srOk) p.MotDePasse = texte;
  if (registre.LireChaine(TRuche::Machine, PingCleEnvoi, "Dossier", texte) == TStatutRegistre::srOk) p.Dossier = texte;
  return p;
}

TRequeteFtp RequeteEnvoiTavisend(const TParametresEnvoiTavisend& p) {
  TRequeteFtp r;
  r.Hote = p.Hote;
  r.Port = p.Port;
  r.Utilisateur = p.Utilisateur;
  r.MotDePasse = p.MotDePasse;
  r.DossierHote = p.Dossier;
  for (char& c : r.DossierHote)
    if (c == '\\') c = '/';
  // The cast comes before the shift because 1 << 40 would overflow an int; the limit is
  // 1,099,511,627,776 bytes.
  r.TailleMaximale = int64_t(1) << 40;
  return r;
}

std::unique_ptr<ITransportPing> CreerTransportPingCurl() { return std::make_unique<TTransportPingCurl>(); }

void EnregistrerFormPing() { EnregistrerDescriptionFiche("FormPing", DescriptionPing, GestionnairesPing()); }

TFormPing::TFormPing(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionPing, GestionnairesPing());
  Progression = &ControleFiche<TProgressBar>(*this, "Progression");
  TimerEnvoi = &ControleFiche<TTimer>(*this, "TimerEnvoi");
  PanelPere = &ControleFiche<TPanel>(*this, "PanelPere");
  PanelErreurPing = &ControleFiche<TPanel>(*this, "PanelErreurPing");
  DisplayMemo = &ControleFiche<TMemo>(*this, "DisplayMemo");
  Transport = CreerTransportPingCurl();
  // Read once here, so a later change in the registry does not reach a window already made.
  Parametres = LireParametresEnvoiTavisend(DonnerBaseRegistre());
  // Held as a function so that the dialog can be replaced; a cancelled dialog returns false and
  // leaves `fichier` untouched.
  ChoisirFichier = [this](std::string& fichier) {
    TOpenDialog dialogue(this);
    if (!dialogue.Execute()) return false;
    fichier = dialogue.FileName;
    return true;
  };
}

void TFormPing::Button1Click(TComponent*) { Close(); }

void TFormPing::FormClose(TComponent*, TCloseAction&) { AnnulerEnvoi(); }

void TFormPing::AjouterLigneJournal(const std::string& ligne) {
  std::vector<std::string> lignes = DisplayMemo->Lines();
  // The test precedes the append, so the log can reach 201 lines; the next line then removes 50
  // and leaves 152.
  if (int(lignes.size()) > kPingLignesMax) lignes.erase(lignes.begin(), lignes.begin() + kPingLignesRetirees);
  lignes.push_back(ligne);
  DisplayMemo->SetLines(lignes);
  DisplayMemo->SetSelStart(int32_t(DisplayMemo->Text().size()));
}

// Fails in two ways: a missing or non-2xx answer is logged and shown in a message, while an answer
// that cannot be parsed just returns false. Ports changes only on success.
bool TFormPing::LireParametresRadirir() {
  // Cut again here because AdresseSite is public and can be set without going through
  // EnvoyerFichiersTavisend.
  const TReponseHttpPing r = Transport->Lire(AdresseSite.substr(0, kPingLongueurAdresse));
  if (!r.Joint || r.Statut < 200 || r.Statut >= 300) {
    const std::string echec = "Failed : " + std::to_string(r.Statut) + " " + r.Raison;
    AjouterLigneJournal(echec);
    AfficherMessage(true, echec, "", kmAlerte, bmOk);
    return false;
  }
  const std::optional<TPortsSite> ports = LirePortsSite(r.Corps);
  if (!ports) return false;
  Ports = *ports;
  AjouterLigneJournal("PORT_FTP_SFTPN=" + std::to_string(Ports.PortFtpSftpn) + " PORT_UDP_SFTPN=" +
                      std::to_string(Ports.PortUdpSftpn) + " FTP_SFTPS=" + std::to_string(Ports.FtpSftps) +
                      " PORT_UDP_SFTPS=" + std::to_string(Ports.PortUdpSftps));
  return true;
}

bool TFormPing::ExecuterCommande() {
  AjouterLigneJournal("Executing Requested Command");
  struct stat etat {};
  // A file that cannot be examined counts as empty here; whether it can be sent is left to the
  // transport.
  const int64_t taille = ::stat(FichierLocal.c_str(), &etat) == 0 ? int64_t(etat.st_size) : 0;
  // The bar takes 32-bit values, so its range is capped for files of 2 GiB and more.
  Progression->SetRange(0, int32_t(std::min<int64_t>(taille, INT32_MAX)));
  Progression->SetPosition(0);
  // On refusal the flag and the timer stay off and SurFinEnvoi is not called; the false result is
  // the only sign.
  if (!Transport->DemarrerEnvoi(RequeteEnvoiTavisend(Parametres), PingNomSeul(FichierLocal), FichierLocal,
                                [this](const std::string& l) { AjouterLigneJournal(l); }))
    return false;
  envoiEnCours_ = true;
  TimerEnvoi->SetEnabled(true);
  return true;
}

void TFormPing::TimerEnvoiTimer(TComponent*) {
  if (!envoiEnCours_) {
    TimerEnvoi->SetEnabled(false);
    return;
  }
  int64_t envoye = 0, total = 0;
  const bool enCours = Transport->AvancerEnvoi(envoye, total);
  // Avoids a division by zero while the total is still unknown. With 1,250 of 5,000 bytes sent and
  // a range of 5,000, the position is 1,250.
  if (total > 0)
    Progression->SetPosition(int32_t(std::min<int64_t>(envoye, total) * Progression->Max() / total));
  // EnvoiReussi is meaningful only once the steps are over, so it is asked after AvancerEnvoi
  // answers false.
  if (!enCours) FinirEnvoi(Transport->EnvoiReussi());
}

void TFormPing::AnnulerEnvoi() {
  // Closing an idle window therefore reports no outcome.
  if (!envoiEnCours_) return;
  Transport->AnnulerEnvoi();
  int64_t envoye = 0, total = 0;
  Transport->AvancerEnvoi(envoye, total);  // the cancelled upload ends at this step
  FinirEnvoi(false);
}

// Common end of finished and cancelled uploads. The timer and the flag are cleared before the
// callback, so code called from it already sees the window as idle.
void TFormPing::FinirEnvoi(bool envoye) {
  TimerEnvoi->SetEnabled(false);
  envoiEnCours_ = false;
  if (envoye) Progression->SetPosition(Progression->Max());
  if (SurFinEnvoi) SurFinEnvoi(envoye);
}

bool TFormPing::EnvoyerFichier() {
  if (envoiEnCours_) return false;  // one upload at a time
  // Clears the error left by an earlier attempt.
  PanelErreurPing->SetVisible(false);
  if (!LireParametresRadirir()) {
    PanelErreurPing->SetVisible(true);
    Application().ProcessMessages();
    SetHeight(382);
    return false;
  }
  std::string fichier;
  // Giving up the file choice returns false without showing the error panel or calling
  // SurFinEnvoi.
  if (!ChoisirFichier || !ChoisirFichier(fichier) || fichier.empty()) return false;
  FichierLocal = fichier;
  return ExecuterCommande();
}

bool EnvoyerFichiersTavisend(const std::string& adresse, std::function<void(bool)> surFin) {
  if (!FormPing) FormPing = new TFormPing(&Application());
  FormPing->SurFinEnvoi = std::move(surFin);
  FormPing->AdresseSite = adresse.substr(0, kPingLongueurAdresse);
  // Brings back the small size, which a failed attempt may have enlarged.
  FormPing->SetClientSize(318, 63);
  FormPing->Show();
  return FormPing->EnvoyerFichier();
}

}  // namespace korvale
