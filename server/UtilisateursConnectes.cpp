/*
 * Gathers the server's UDP peers and TCP connections into one record type, keeps the visible ones
 * as a sorted snapshot and turns each into the texts of a row. Records go from the source through
 * `Actualiser` into `lignes_`; the other operations reach them by row number. Texts are built from
 * the snapshot, while disconnecting and folding first fetch the live connection by its number. A
 * row number or record pointer therefore holds only until the next `Actualiser`.
 */
#include "server/UtilisateursConnectes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "database/xi/Xi.h"
#include "foundation/text/Traduction.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/VclCommIp.h"
#include "network/transport/VclCommTcp.h"
#include "network/transport/VclCommUdp.h"
#include "users/BaseUtilisateurs.h"
#include "users/Utilisateur.h"

namespace korvale {

namespace {

constexpr uint8_t EtatConsultation = 3;  // the first access state that is no direct work on the base
constexpr size_t LongueurNomQuestion = 80;

TCelluleClient Traduit(const std::string& cle) { return {Traduire(cle), cle}; }
TCelluleClient Fixe(std::string texte) { return {std::move(texte), std::string()}; }

bool EstRelais(const TClientConnecte& c) { return c.Genre == GP_Relais; }
// A UDP peer is made its own carrier by `LirePair`, so it passes this test as an uncarried TCP
// connection does.
bool EstHaut(const TClientConnecte& c) { return c.Numero == c.Parent; }

// What a connection record and a UDP peer record describe alike, under the same names.
template <class Enregistrement>
TClientConnecte LireCommun(const Enregistrement& e) {
  TClientConnecte r;
  r.Numero = e.numero;
  r.Adresse = e.adresseIp;
  r.Port = e.pair.port;
  r.NomHote = e.nomHote;
  r.Genre = e.genreProcess;
  r.Etat = e.phase;
  r.Visible = e.visible != 0;
  return r;
}

TClientConnecte LireConnexion(const TConnexionTcp& c) {
  TClientConnecte r = LireCommun(c);
  r.Parent = c.porteur;
  r.Identifie = c.identifie;
  r.Code = c.codeUtilisateur;
  r.Nom = c.codeActeur;
  r.Connexion = c.heureConnexion;
  // Without a stream both counters stay 0, so `DecrireClient` finds nothing left to send and shows
  // no progress.
  if (c.fluxBase.flux) {  // a base being sent: its total, then how far it went
    r.Total = c.fluxBase.valeur1;
    r.Fait = c.fluxBase.valeur2;
  }
  r.Exclusif = c.exclusif != 0;
  r.Deplie = c.deplie != 0;
  return r;
}

// `Identifie` keeps its default of false, so a peer's row reads "-" for code and duration and
// "Choix d'une base" for its state.
TClientConnecte LirePair(const TPairUdp& p) {
  TClientConnecte r = LireCommun(p);
  r.Present = true;
  r.Parent = p.numero;
  r.Connexion = p.heureCreation;
  return r;
}

// Key 3 without its first segment: the visible records by carrier, then by number.
void TrierVisibles(std::vector<TClientConnecte>& v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](const TClientConnecte& c) { return !c.Visible; }), v.end());
  // Grouping by carrier keeps a relay's connections together: relay 4 carrying 6 and 9, beside a
  // client 5, gives 4, 6, 9, 5.
  std::sort(v.begin(), v.end(), [](const TClientConnecte& a, const TClientConnecte& b) {
    return a.Parent != b.Parent ? a.Parent < b.Parent : a.Numero < b.Numero;
  });
}

// `cle` receives the key of the form chosen (none, one or several), so that the cell can keep it
// beside the text.
std::string TexteRelais(uint32_t n, std::string& cle) {
  if (n == 0) {
    cle = "EcnUtilisateursConnectesRelaisSansConnexion";
    return TraduireCleOuDefaut(cle, "Aucune connexion");
  }
  if (n == 1) {
    cle = "EcnUtilisateursConnectesRelaisUneConnexion";
    return TraduireCleOuDefaut(cle, "1 connexion");
  }
  cle = "EcnUtilisateursConnectesFormatRelaisPlusieursConnexions";
  return TraduireFormat(cle, "%d connexions", {n});
}

}  // namespace

std::optional<std::string> NomUtilisateurDeLaBase(const std::string& code) {
  PXi h = DonnerTablesUtilisateurs().Utilisateurs;
  if (!h || code.empty()) return std::nullopt;
  // The search moves the table's current record. The guard puts the position back on leaving,
  // after the name has been read into the result.
  TGardePositionXi position(h);
  if (RechercherUtilisateurParCode(code)) return DonnerUtilisateurCourant().Nom.Lire();
  return std::nullopt;
}

std::string TexteDureeConnexion(const TClientConnecte& c, TDateTime maintenant) {
  if (!c.Identifie) return "-";
  if (c.Etat >= EtatConsultation) return std::string();
  // A clock set back after the connection would give a negative time; it counts as zero.
  const double ecart = std::max(0.0, maintenant - c.Connexion);
  // Times are in days. Rounding to whole milliseconds first keeps a fraction stored slightly too
  // small from losing a second. 1.5 days gives 129600000 ms, so one day and 43200 s: "1 jour
  // 12:00:00".
  const auto ms = static_cast<int64_t>(std::llround(ecart * 86400000.0));
  const int64_t jours = ms / 86400000;
  const int64_t secondes = (ms % 86400000) / 1000;
  std::string t;
  if (jours >= 2)
    t = std::to_string(jours) + " jours ";
  else if (jours == 1)
    t = "1 jour ";
  char heure[16];
  std::snprintf(heure, sizeof heure, "%02d:%02d:%02d", static_cast<int>(secondes / 3600),
                static_cast<int>(secondes / 60 % 60), static_cast<int>(secondes % 60));
  return t + heure;
}

TLigneClient DecrireClient(const TClientConnecte& c, bool modeExclusif, TDateTime maintenant,
                           const TNomUtilisateur& noms) {
  TLigneClient l;
  // "Poste": the host (or the address) and the port; a carried connection indented, without it.
  std::string poste = (c.NomHote.empty() ? c.Adresse : c.NomHote) + " : " + std::to_string(c.Port);
  l.PosteGras = EstHaut(c);
  // The cut at the colon drops the port but keeps the space before it: "PC1 : 1200" becomes "  PC1
  // ".
  if (!l.PosteGras) poste = "  " + poste.substr(0, poste.find(':'));
  l.Poste = Fixe(poste);

  const bool sansCode = !c.Identifie || c.Code.empty() || c.Code == CodeInvite;
  l.Code = Fixe(sansCode ? "-" : c.Code);

  // An empty `noms` is tested before the call, since calling an empty `std::function` throws. A
  // client not yet identified has no code worth looking up.
  const std::optional<std::string> nom = c.Identifie && noms ? noms(c.Code) : std::nullopt;
  if (EstRelais(c)) {
    std::string cle;
    std::string texte = TexteRelais(c.SousConnexions, cle);
    l.Utilisateur = {std::move(texte), cle};
  } else if (nom) {
    // The guest code is shared, so the row shows the name the client gave, or a translated text
    // for an HTTP client. This is reached only when the lookup knows the guest code.
    if (c.Code == CodeInvite)
      l.Utilisateur = c.Genre == GP_RadirirHttp ? Traduit("KorConstKorvaleNet") : Fixe(c.Nom);
    else
      l.Utilisateur = Fixe(*nom);
  } else {
    l.Utilisateur = Fixe("-");
  }

  // The order of the tests matters: each branch relies on the earlier ones having failed.
  if (!c.Identifie) {
    l.Etat = Fixe("Choix d'une base");
  } else if (c.Genre == GP_RadirirHttp || EstRelais(c)) {
    l.Etat = Traduit("KorConstConnecte");
  } else if (c.Etat < EtatConsultation && c.Fait < c.Total) {
    l.Etat = Fixe("Chargement base en cours ...");
    l.AvecProgression = true;
    // `Fait < Total` implies a total above zero, so the division is valid and the result stays
    // below 1: 25 of 100 gives 0.25.
    l.Progression = static_cast<double>(c.Fait) / c.Total;
  } else if (c.Exclusif) {
    // Tested before the general exclusive mode, so that the holder is not described as a temporary
    // reader.
    l.Etat = Fixe("Connect\xE9 en mode exclusif");
  } else if (modeExclusif && c.Etat < 2) {
    l.Etat = Fixe("En consultation temporaire");
  } else {
    l.Etat = Traduit(DonnerNomCleAutorisation(c.Etat));
  }
  l.Numero = Fixe(std::to_string(c.Numero));
  l.Duree = Fixe(TexteDureeConnexion(c, maintenant));
  return l;
}

std::vector<TClientConnecte> TSourceClientsRadirir::ListerPresents() {
  std::vector<TClientConnecte> v;
  const TCommunicationUdpRadirir& udp = composant_.UdpServeur();
  for (uint32_t n : udp.ListerPairs())
    if (const TPairUdp* p = udp.TrouverPairNumero(n)) v.push_back(LirePair(*p));
  return v;
}

std::vector<TClientConnecte> TSourceClientsRadirir::ListerConnectes() {
  std::vector<TClientConnecte> v;
  TCommunicationTcpRadirir& tcp = composant_.TcpServeur();
  // Each number is looked up again and skipped when it no longer leads to a record. The result
  // holds copies, so later changes to the table do not reach it.
  for (uint32_t n : tcp.ListerConnexions())
    if (const TConnexionTcp* c = tcp.TrouverConnexion(n)) v.push_back(LireConnexion(*c));
  return v;
}

bool TSourceClientsRadirir::EstModeExclusif() { return composant_.TcpServeur().EtatExclusif != 0; }

std::optional<TClientConnecte> TSourceClientsRadirir::DonnerConnecte(uint32_t numero) {
  const TConnexionTcp* c = composant_.TcpServeur().TrouverConnexion(numero);
  if (!c) return std::nullopt;
  return LireConnexion(*c);
}

void TSourceClientsRadirir::Deconnecter(uint32_t numero) {
  composant_.DeconnecterClient(numero, MDA_DeconnexionParAdministrateur);
}

void TSourceClientsRadirir::DefinirAffichage(uint32_t numero, bool visible, bool deplie) {
  TCommunicationTcpRadirir& tcp = composant_.TcpServeur();
  // A connection that has left is ignored without an error.
  if (TConnexionTcp* c = tcp.TrouverConnexion(numero)) {
    c->visible = visible ? 1 : 0;
    c->deplie = deplie ? 1 : 0;
    tcp.EnregistrerConnexion(*c, false);
  }
}

TUtilisateursConnectes::TUtilisateursConnectes(ISourceClients& source, TNomUtilisateur noms)
    : source_(source), noms_(std::move(noms)) {
  // The first rows are taken here, so the source must be ready to answer before this object is
  // built.
  Actualiser();
}

int32_t TUtilisateursConnectes::Actualiser() {
  std::vector<TClientConnecte> presents = source_.ListerPresents(), connectes = source_.ListerConnectes();
  // Counted before the hidden records are removed: a folded relay still reads "2 connexions"
  // although its two rows are gone. The relay itself, when it is its own carrier, is not counted.
  for (TClientConnecte& r : connectes) {
    r.SousConnexions = 0;
    for (const TClientConnecte& s : connectes)
      if (s.Parent == r.Numero && s.Numero != r.Numero) ++r.SousConnexions;
  }
  TrierVisibles(presents);
  TrierVisibles(connectes);
  // Taken before the vector is moved from. It marks where the peers end and the connected clients
  // begin in `lignes_`.
  presents_ = static_cast<int32_t>(presents.size());
  lignes_ = std::move(presents);
  lignes_.insert(lignes_.end(), connectes.begin(), connectes.end());
  modeExclusif_ = source_.EstModeExclusif();
  return DonnerNombreLignes();
}

// Row 1 is index 0. The pointer leads into `lignes_`, so it must not be kept across `Actualiser`.
const TClientConnecte* TUtilisateursConnectes::AccederClient(int32_t ligne) const {
  if (ligne < 1 || ligne > DonnerNombreLignes()) return nullptr;
  return &lignes_[static_cast<size_t>(ligne - 1)];
}

TLigneClient TUtilisateursConnectes::DecrireLigne(int32_t ligne, TDateTime maintenant) const {
  const TClientConnecte* c = AccederClient(ligne);
  return c ? DecrireClient(*c, modeExclusif_, maintenant, noms_) : TLigneClient{};
}

std::string TUtilisateursConnectes::DonnerInfo(int32_t ligne) const {
  const TClientConnecte* c = AccederClient(ligne);
  std::optional<std::string> nom = c && noms_ ? noms_(c->Code) : std::nullopt;
  return nom ? *nom : "???";
}

bool TUtilisateursConnectes::PeutDeconnecter(int32_t ligne) const {
  const TClientConnecte* c = AccederClient(ligne);
  // A peer's number belongs to the UDP table; looking it up among the TCP connections could find
  // an unrelated client.
  if (!c || c->Present) return false;
  const std::optional<TClientConnecte> vivant = source_.DonnerConnecte(c->Numero);
  return vivant && vivant->Etat < EtatConsultation;
}

std::optional<std::string> TUtilisateursConnectes::DonnerQuestionDeconnexion(int32_t ligne) const {
  if (!PeutDeconnecter(ligne)) return std::nullopt;
  // `PeutDeconnecter` has just accepted the row, so the pointer is not null here.
  const TClientConnecte& c = *AccederClient(ligne);
  const std::optional<std::string> nom = noms_ ? noms_(c.Code) : std::nullopt;
  // The name is required for HTTP clients and relays too, although their questions do not show it.
  if (!nom) return std::nullopt;
  // The literal is split because a hex escape takes every hex digit that follows it, and the "c"
  // of "connecter" is one.
  if (c.Genre == GP_RadirirHttp) return "Voulez-vous vraiment d\xE9" "connecter le Radirir HTTP ?";
  if (c.Genre == GP_Relais) return "Voulez-vous vraiment d\xE9" "connecter le Relais ?";
  return "Voulez-vous vraiment d\xE9" "connecter l'utilisateur '" + nom->substr(0, LongueurNomQuestion) + "' ?";
}

// Every refusal, from a bad row to an answer of no, gives false. After a success the rows are not
// taken again here: the client's row stays until the next `Actualiser`.
bool TUtilisateursConnectes::Deconnecter(int32_t ligne,
                                         const std::function<bool(const std::string& question)>& confirmer) {
  const std::optional<std::string> question = DonnerQuestionDeconnexion(ligne);
  if (!question || !confirmer) return false;
  const uint32_t numero = AccederClient(ligne)->Numero;  // the rows may be taken again meanwhile
  if (!confirmer(*question)) return false;
  const std::optional<TClientConnecte> vivant = source_.DonnerConnecte(numero);
  if (!vivant || vivant->Etat >= EtatConsultation) return false;  // it left or changed meanwhile
  source_.Deconnecter(numero);
  return true;
}

bool TUtilisateursConnectes::BasculerRelais(int32_t ligne) {
  const TClientConnecte* c = AccederClient(ligne);
  if (!c || c->Present || !EstRelais(*c)) return false;
  const std::optional<TClientConnecte> relais = source_.DonnerConnecte(c->Numero);
  if (!relais) return false;
  // Inverted from the live flag, as the snapshot may be older than the last folding.
  const bool deplie = !relais->Deplie;
  source_.DefinirAffichage(relais->Numero, relais->Visible, deplie);
  // The relay's new expanded flag becomes the visible flag of the connections it carries directly,
  // and their own expanded flags are kept. The loop runs over a copied list, so the writes do not
  // disturb it.
  for (const TClientConnecte& s : source_.ListerConnectes())
    if (s.Parent == relais->Numero && s.Numero != relais->Numero) source_.DefinirAffichage(s.Numero, deplie, s.Deplie);
  Actualiser();
  return true;
}

}  // namespace korvale
