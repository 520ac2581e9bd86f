#pragma once
// The connected users page, as engine operations over the running server component: the rows
// (the present clients seen through UDP, then the clients connected through TCP), what each cell
// of a row reads, the hint of a row, the disconnection of a client and the folding of a relay.
// The list, drawn later, only calls these.
//
// Rows: `Actualiser` takes the visible records of both tables in the order of their key 3
// (carrier number, then connection number); rows are numbered from 1, the present clients first.
// The rows are a snapshot: every operation on a row checks the live record again, so a client
// that left meanwhile is left alone.
//
// Disconnection: offered only for a connected client whose access state is below 3, and done
// only for a client whose code is a user of the users base, after the question of its kind is
// answered yes; the connection is then closed with the reason "disconnected by the
// administrator".
//
// Relay folding: a connected relay's expanded flag is inverted and every connection it carries
// takes it as its visible flag; the list is then taken again.
//
// What the page asks of the users base is the name of a user code (`TNomUtilisateur`); none
// given: the users base itself (its tables' positions restored).
// Thread-safety: main thread (the component's loop).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"

namespace korvale {

class TBcRadirir;

// A record of either table, as the page reads it.
struct TClientConnecte {
  bool Present = false;         // from the present clients (UDP); else a connected client (TCP)
  uint32_t Numero = 0;
  uint32_t Parent = 0;          // the carrier: the client itself, or the relay that carries it
  std::string Adresse;          // dotted
  uint16_t Port = 0;
  std::string NomHote;
  uint8_t Genre = 0;            // process kind: 3 user client, 4 web server, 5 relay ...
  bool Identifie = false;
  uint8_t Etat = 6;             // access state (connection phase)
  std::string Code;             // user code, at most 3 characters
  std::string Nom;              // the name the client gave (acting code)
  TDateTime Connexion = 0;
  uint32_t Fait = 0, Total = 0; // the base being sent: bytes done, total
  bool Exclusif = false;
  bool Visible = true;
  bool Deplie = true;
  uint32_t SousConnexions = 0;  // connections carried (relays)
};

// A cell: its text and, when the text is a translation, its key.
struct TCelluleClient {
  std::string Texte;
  std::string Cle;
};

// What the six columns of a row read.
struct TLigneClient {
  TCelluleClient Poste, Code, Utilisateur, Etat, Numero, Duree;
  bool PosteGras = false;        // a top-level row
  bool AvecProgression = false;  // the state is drawn over a progress bar
  double Progression = 0;        // the bar's done part, 0 to 1
};

// The list's columns: identifier, width, title.
struct TColonneUtilisateursConnectes {
  const char* Identifiant;
  int32_t Largeur;
  const char* Titre;
};
inline constexpr TColonneUtilisateursConnectes ColonnesUtilisateursConnectes[6] = {
    {"Poste", 191, "Poste"},  {"CodeUtil", 60, "Code"}, {"NomUtil", 195, "Utilisateur"},
    {"EtatCnx", 190, "Etat de la connexion"}, {"NoCnx", 60, "No"}, {"DureeCnx", 60, "Dur\xE9" "e"}};
inline constexpr const char* TitreUtilisateursConnectes = " Liste des utilisateurs connect\xE9s ";

// The name of the user of a code; none when the code is no user of the users base.
using TNomUtilisateur = std::function<std::optional<std::string>(const std::string& code)>;
std::optional<std::string> NomUtilisateurDeLaBase(const std::string& code);

// The texts of a record (the pure part of the page). `modeExclusif`: some client holds the
// exclusive mode.
TLigneClient DecrireClient(const TClientConnecte& client, bool modeExclusif, TDateTime maintenant,
                           const TNomUtilisateur& noms);
// "Durée": "-" when not identified; below state 3 the whole days ("n jours ", "1 jour ", nothing)
// then the time elapsed as hh:nn:ss; otherwise empty.
std::string TexteDureeConnexion(const TClientConnecte& client, TDateTime maintenant);

// Where the page takes its records and does its changes: the running server component
// (`TSourceClientsRadirir`), or a stand-in in tests.
class ISourceClients {
 public:
  virtual ~ISourceClients() = default;
  // Every record of each table, in any order.
  virtual std::vector<TClientConnecte> ListerPresents() = 0;
  virtual std::vector<TClientConnecte> ListerConnectes() = 0;
  // Some client holds the exclusive mode.
  virtual bool EstModeExclusif() = 0;
  // A connected client as it is now; none when it left.
  virtual std::optional<TClientConnecte> DonnerConnecte(uint32_t numero) = 0;
  // Closes a connection, the administrator's disconnection.
  virtual void Deconnecter(uint32_t numero) = 0;
  // Writes a connection's list flags.
  virtual void DefinirAffichage(uint32_t numero, bool visible, bool deplie) = 0;
};

class TSourceClientsRadirir : public ISourceClients {
 public:
  explicit TSourceClientsRadirir(TBcRadirir& composant) : composant_(composant) {}
  std::vector<TClientConnecte> ListerPresents() override;
  std::vector<TClientConnecte> ListerConnectes() override;
  bool EstModeExclusif() override;
  std::optional<TClientConnecte> DonnerConnecte(uint32_t numero) override;
  void Deconnecter(uint32_t numero) override;
  void DefinirAffichage(uint32_t numero, bool visible, bool deplie) override;

 private:
  TBcRadirir& composant_;
};

class TUtilisateursConnectes {
 public:
  // `source` is borrowed and must outlive the object.
  explicit TUtilisateursConnectes(ISourceClients& source, TNomUtilisateur noms = NomUtilisateurDeLaBase);
  TUtilisateursConnectes(const TUtilisateursConnectes&) = delete;
  TUtilisateursConnectes& operator=(const TUtilisateursConnectes&) = delete;

  // Takes the visible records again; answers the row count.
  int32_t Actualiser();
  int32_t DonnerNombreLignes() const { return static_cast<int32_t>(lignes_.size()); }
  int32_t DonnerNombrePresents() const { return presents_; }
  int32_t DonnerNombreConnectes() const { return DonnerNombreLignes() - presents_; }
  // The record of a row (from 1); none beyond the rows.
  const TClientConnecte* AccederClient(int32_t ligne) const;
  // The texts of a row (an empty row beyond the rows).
  TLigneClient DecrireLigne(int32_t ligne, TDateTime maintenant) const;
  // The hint: "???", or the user's name when the row's code is a user of the users base.
  std::string DonnerInfo(int32_t ligne) const;

  // A connected client below state 3.
  bool PeutDeconnecter(int32_t ligne) const;
  // The question asked before disconnecting; none when nothing may be done.
  std::optional<std::string> DonnerQuestionDeconnexion(int32_t ligne) const;
  // Asks `confirmer` the question and, on yes, disconnects; answers whether it was done.
  bool Deconnecter(int32_t ligne, const std::function<bool(const std::string& question)>& confirmer);
  // Folds or unfolds a connected relay; answers whether the row was one.
  bool BasculerRelais(int32_t ligne);

 private:
  ISourceClients& source_;
  TNomUtilisateur noms_;
  std::vector<TClientConnecte> lignes_;
  int32_t presents_ = 0;
  bool modeExclusif_ = false;
};

}  // namespace korvale
