#pragma once
// Users and groups on the wire (binary formatter: 32-bit numbers little-endian, texts as a
// 32-bit length then the bytes, a coder as one text holding its coded value).
//
//  - TSerializationTypeUtilisateur: the plain form of a user (identifier, name, code, login,
//    password coder, change flag, label, administrator flag), used to announce a changed user.
//  - TSerializationTypeUtilisateurCrypte / TSerializationTypeGroupeUtilisateursCrypte: the coded
//    forms, where names, codes and logins travel coded as logins (coded anew at each sending),
//    used to send one user or group to a client and to read one from a client's request.
//
// Passwords: the stored coded value travels only when the writer is told to (the peer that
// administers users needs it); otherwise the password field is an empty text. An empty password
// read from a peer means "unchanged": the conversion keeps the record's own password.
// Reads raise EReadError on a short stream. Main thread only (the coder's generator).
#include <cstdint>
#include <memory>
#include <string>

#include "users/BaseUtilisateurs.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

class TBinaryFormatter;
class TFluxMemoire;

// The coded form of a user; it owns its coders.
struct TypeUtilisateurCrypte {
  uint32_t Ident = 0;
  TLogin Nom, Code, Login;
  TMotDePasse MotDePasse;
  uint8_t ModifMotDePasse = 0;
  std::string Libelle;  // at most 20 characters
  uint8_t Administrateur = 0;
};

// The coded form of a group.
struct TypeGroupeUtilisateursCrypte {
  uint32_t Ident = 0;
  TLogin Nom;
  uint8_t Genre = 0;
  TypeDroitsGroupe Droits{};
  uint8_t OctetTransmis = 0;
  uint32_t NombreTransmis = 0;
};

// Names, codes and logins coded anew; the stored password copied as it is when `avecMotDePasse`,
// else left empty.
void UtilisateurVersCrypte(const TypeUtilisateur& u, TypeUtilisateurCrypte& c, bool avecMotDePasse);
// Decoded texts cut to their widths; an empty password keeps the record's own.
void CrypteVersUtilisateur(const TypeUtilisateurCrypte& c, TypeUtilisateur& u);
void GroupeVersCrypte(const TypeGroupeUtilisateurs& g, TypeGroupeUtilisateursCrypte& c);
void CrypteVersGroupe(const TypeGroupeUtilisateursCrypte& c, TypeGroupeUtilisateurs& g);

class TSerializationTypeUtilisateur {
 public:
  TSerializationTypeUtilisateur();
  ~TSerializationTypeUtilisateur();
  // Appends the plain form of the user.
  void Ecrire(const TypeUtilisateur& u, bool avecMotDePasse);
  std::string DonnerOctets() const;

 private:
  TFluxMemoire* Flux;
  TBinaryFormatter* Formatter;
};

class TSerializationTypeUtilisateurCrypte {
 public:
  TSerializationTypeUtilisateurCrypte();
  ~TSerializationTypeUtilisateurCrypte();
  void Ecrire(const TypeUtilisateurCrypte& c);
  std::string DonnerOctets() const;
  // Reads one coded user from the bytes (EReadError when they end too early).
  void Lire(const std::string& octets);
  void Copier(TypeUtilisateurCrypte& c) const;

 private:
  TypeUtilisateurCrypte Valeur;
  TFluxMemoire* Flux;
  TBinaryFormatter* Formatter;
};

class TSerializationTypeGroupeUtilisateursCrypte {
 public:
  TSerializationTypeGroupeUtilisateursCrypte();
  ~TSerializationTypeGroupeUtilisateursCrypte();
  void Ecrire(const TypeGroupeUtilisateursCrypte& c);
  std::string DonnerOctets() const;
  void Lire(const std::string& octets);
  void Copier(TypeGroupeUtilisateursCrypte& c) const;

 private:
  TypeGroupeUtilisateursCrypte Valeur;
  TFluxMemoire* Flux;
  TBinaryFormatter* Formatter;
};

// The wire records, written field by field at their offsets (no byte left to chance):
//  - a group, 80 bytes: the stored 76-byte layout (FichierUtilisateurs.h), the in-memory byte at
//    76, zeros to 80;
//  - a server profile, 664 bytes: the stored 456-byte layout with the two status bytes at 452
//    and 453, then reserved zeros;
//  - an assignment, 20 bytes: ident 0, profile 4, group 8, user 12, the in-memory byte at 16,
//    zeros to 20.
inline constexpr size_t TailleGroupeReseau = 80;
inline constexpr size_t TailleProfilReseau = 664;
inline constexpr size_t TailleAffectationReseau = 20;
std::string GroupeVersReseau(const TypeGroupeUtilisateurs& g);
std::string ProfilVersReseau(const TypeProfilRadirir& p);
std::string AffectationVersReseau(const TypeAffectationUtilisateur& a);

// Users-base changes broadcast (message 0x90003) through the running server component
// (`IEnvoiServeurDonnees::DiffuserChangementUtilisateurs`): a server profile to every connected
// client, a user, group or assignment to the logged ones; no data for a deletion. A user's
// plain form goes out without its password; only the client whose request made the change
// gets it with the stored coded password, and only when the changed user is its own or its
// user may administer the users base (AdministrationUtilisateurs.h). Subscribed by the users base's start-up (again after a
// finalisation, never twice).
void AbonnerDiffusionChangementsUtilisateurs();

}  // namespace korvale
