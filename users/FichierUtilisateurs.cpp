/*
 * Turns the four tables of the users base (profiles, users, groups, assignments) into one byte
 * string and back, and keeps the file that holds it. A load first checks the content in a
 * `TContenu`, then inserts it in the tables, then completes the special accounts and the
 * administration group. `LireFichierUtilisateurs` opens the file and loads it, and only then
 * allows saves and installs the save hook. The open file and its state are shared through `F()`.
 * `TBaseUtilisateurs` loads another file with the same functions, by putting its own tables in
 * place of the global ones for that time.
 */
#include "users/FichierUtilisateurs.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/BCFile.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/FichierReseau.h"
#include "network/transport/VclCommIp.h"
#include "users/MotDePasse.h"

namespace korvale {

// `r` must have room for `TailleProfilStocke` bytes. The positions are those `ConvertirProfil`
// reads for version 4, so a change here must be made there too and needs a new section version.
void EcrireProfilStocke(const TypeProfilRadirir& p, uint8_t* r) {
  // Bytes that no field covers, such as 452 and 453 between the second reserve and the transmitted
  // bytes, are thus written as 0 and not as leftovers of the buffer.
  std::memset(r, 0, TailleProfilStocke);
  octets_le::EcrireU32(r, p.Ident);
  EcrireTexteCourt(r + 4, LongueurNomProfil, p.Nom.Lire());
  EcrireTexteCourt(r + 37, LongueurNomCourtProfil, p.NomCourt.Lire());
  EcrireTexteCourt(r + 68, 255, p.Description.Lire());
  EcrireTexteCourt(r + 324, 30, p.Texte.Lire());
  for (int i = 0; i < 4; ++i) octets_le::EcrireU32(r + 356 + 4 * i, p.Nombres[i]);
  for (int i = 0; i < 10; ++i) octets_le::EcrireU32(r + 372 + 4 * i, p.Reserve1[i]);
  for (int i = 0; i < 10; ++i) octets_le::EcrireU32(r + 412 + 4 * i, p.Reserve2[i]);
  r[454] = p.OctetsTransmis[0];
  r[455] = p.OctetsTransmis[1];
}

// Identifier at 0, name at 4, kind at 37, the 32 bytes of rights at 38 to 69, then the two
// transmitted values at 70 and 72. Byte 71 stays 0, so that the last number starts on a multiple
// of four.
void EcrireGroupeStocke(const TypeGroupeUtilisateurs& g, uint8_t* r) {
  std::memset(r, 0, TailleGroupeStocke);
  octets_le::EcrireU32(r, g.Ident);
  EcrireTexteCourt(r + 4, LongueurNomGroupe, g.Nom.Lire());
  r[37] = g.Genre;
  std::memcpy(r + 38, g.Droits.data(), 32);
  r[70] = g.OctetTransmis;
  octets_le::EcrireU32(r + 72, g.NombreTransmis);
}

namespace {

using octets_le::EcrireU32;
using octets_le::LireU16;
using octets_le::LireU32;

constexpr uint32_t MarqueProfilsAffectations = 555;
constexpr uint32_t MarqueUtilisateursGroupes = 666;

struct TEtatFichier {
  std::string Nom = NomFichierUtilisateursDefaut;
  TFichierReseau* Fichier = nullptr;  // held open: other processes may only read it
  bool Lu = false;                    // saves are allowed once the file was read
  // Why the last attempted save failed; a successful save clears it. Failures to open or read the
  // file go to the caller's `erreur`, and a save refused because nothing was read leaves this text
  // as it was.
  std::string Erreur;
};


TEtatFichier& F() {
  static TEtatFichier etat;
  return etat;
}

// Lets the file go but keeps `Lu` and the save hook, since a save releases the file only to
// replace it. `FermerFichierUtilisateurs` is the full stop.
void LibererFichier() {
  if (F().Fichier) F().Fichier->Free();
  F().Fichier = nullptr;
}

// Cut to 32 characters because the stored name has 33 bytes of room, from 4 to the code at 37, and
// a translation may be longer.
std::string NomSuperviseur() { return TraduireCleOuDefaut("UtilisateurSupConstSuperviseur", "Superviseur").substr(0, 32); }
std::string NomInvite() { return TraduireCleOuDefaut("UtilisateurIn", "Invit\xE9").substr(0, 32); }

// --- Writing -----------------------------------------------------------------------------------

template <class R>
std::vector<R> Enregistrements(PXi h) {
  // Copies the records out in the order of the walk. `R` must be the record type of table `h`: the
  // bytes are copied with no check of the type.
  std::vector<R> r;
  TParcoursXi p;
  CommencerParcoursXi(p, h, 0);
  const uint8_t* adresse = nullptr;
  while (ParcoursSuivantAdresseXi(p, adresse)) {
    R e;
    std::memcpy(&e, adresse, sizeof e);
    r.push_back(e);
  }
  return r;
}

// Twelve bytes, in the order `LireSection` takes them: version, number of records, identifier
// counter.
void EnTete(std::string& sortie, uint32_t version, uint32_t nombre, uint32_t compteur) {
  TEcrivainOctets e(sortie);
  e.U32(version);
  e.U32(nombre);
  e.U32(compteur);
}

// Closes a section with four bytes. `LireSection` counts them when it checks the length, then
// skips them without comparing the value.
void Marque(std::string& sortie, uint32_t marque) { TEcrivainOctets(sortie).U32(marque); }

template <size_t N>
void Texte(uint8_t* champ, const TTexteCourt<N>& t) {
  EcrireTexteCourt(champ, N, t.Lire());
}

void EcrireProfils(std::string& s, const TTablesUtilisateurs& t) {
  const auto profils = Enregistrements<TypeProfilRadirir>(t.Profils);
  EnTete(s, VersionSectionProfils, static_cast<uint32_t>(profils.size()), t.CompteurProfils);
  for (const TypeProfilRadirir& p : profils) {
    uint8_t r[TailleProfilStocke];
    EcrireProfilStocke(p, r);
    s.append(reinterpret_cast<const char*>(r), sizeof r);
  }
  Marque(s, MarqueProfilsAffectations);
}

void EcrireUtilisateurs(std::string& s, const TTablesUtilisateurs& t) {
  const auto utilisateurs = Enregistrements<TypeUtilisateur>(t.Utilisateurs);
  EnTete(s, VersionSectionUtilisateurs, static_cast<uint32_t>(utilisateurs.size()), t.CompteurUtilisateurs);
  for (const TypeUtilisateur& u : utilisateurs) {
    // The login takes 41 to 71 and the coded password 72 to 87. The array starts at zero, so byte
    // 111, which no field uses, is written as 0.
    uint8_t r[112] = {};
    EcrireU32(r, u.Ident);
    Texte(r + 4, u.Nom);
    Texte(r + 37, u.Code);
    Texte(r + 41, u.Login);
    std::memcpy(r + 72, u.MotDePasse, 16);
    r[88] = u.ModifMotDePasse;
    Texte(r + 89, u.Libelle);
    r[110] = u.Administrateur;
    s.append(reinterpret_cast<const char*>(r), sizeof r);
  }
  Marque(s, MarqueUtilisateursGroupes);
}

void EcrireGroupes(std::string& s, const TTablesUtilisateurs& t) {
  const auto groupes = Enregistrements<TypeGroupeUtilisateurs>(t.Groupes);
  EnTete(s, VersionSectionGroupes, static_cast<uint32_t>(groupes.size()), t.CompteurGroupes);
  for (const TypeGroupeUtilisateurs& g : groupes) {
    uint8_t r[TailleGroupeStocke];
    EcrireGroupeStocke(g, r);
    s.append(reinterpret_cast<const char*>(r), sizeof r);
  }
  Marque(s, MarqueUtilisateursGroupes);
}

void EcrireAffectations(std::string& s, const TTablesUtilisateurs& t) {
  const auto affectations = Enregistrements<TypeAffectationUtilisateur>(t.Affectations);
  EnTete(s, VersionSectionAffectations, static_cast<uint32_t>(affectations.size()), t.CompteurAffectations);
  for (const TypeAffectationUtilisateur& a : affectations) {
    // Not cleared first because the four numbers fill all 16 bytes. `EnMemoire` is not stored; the
    // reader sets it to 1.
    uint8_t r[16];
    EcrireU32(r, a.Ident);
    EcrireU32(r + 4, a.IdentProfil);
    EcrireU32(r + 8, a.IdentGroupe);
    EcrireU32(r + 12, a.IdentUtilisateur);
    s.append(reinterpret_cast<const char*>(r), sizeof r);
  }
  Marque(s, MarqueProfilsAffectations);
}

// --- Reading -----------------------------------------------------------------------------------

// The content, checked before anything is loaded.
struct TContenu {
  // Each flag is set once its section was read whole. It tells a missing section, whose table and
  // counter `Appliquer` leaves alone, from a present section without records, whose counter still
  // counts.
  bool AvecProfils = false, AvecUtilisateurs = false, AvecGroupes = false, AvecAffectations = false;
  uint32_t CompteurProfils = 0, CompteurUtilisateurs = 0, CompteurGroupes = 0, CompteurAffectations = 0;
  std::vector<TypeProfilRadirir> Profils;
  std::vector<TypeUtilisateur> Utilisateurs;
  std::vector<TypeGroupeUtilisateurs> Groupes;
  std::vector<TypeAffectationUtilisateur> Affectations;
};

template <size_t N>
void LireTexte(TTexteCourt<N>& t, const uint8_t* champ) {
  t.Ecrire(LireTexteCourt(champ, N));
}

// Bytes of one stored profile for each section version; 0 marks an unknown version, which
// `LireSection` refuses.
uint32_t TailleProfil(uint32_t version) {
  switch (version) {
    case 1: return 372;
    case 2: return 420;
    case 3: return 448;
    case 4: return 456;
    default: return 0;
  }
}

uint32_t TailleUtilisateur(uint32_t version) {
  switch (version) {
    case 1: return 80;
    case 2:
    case 7: return 112;
    default: return 0;
  }
}

// Up to version 6 the record ends after the rights (38 + 32 = 70, filled to 72); the four bytes
// more hold the transmitted number at 72.
uint32_t TailleGroupe(uint32_t version) { return version >= 1 && version <= 6 ? 72 : 76; }

// Reads a stored profile of an older or the current layout into today's record. The record is
// initialised first, so what an old layout lacks, such as the reserves before version 4, keeps its
// initial value.
TypeProfilRadirir ConvertirProfil(uint32_t version, const uint8_t* r) {
  TypeProfilRadirir p;
  InitialiserProfilRadirir(p);
  p.Ident = LireU32(r);
  LireTexte(p.Nom, r + 4);
  auto nombres = [&](size_t offset) {
    for (int i = 0; i < 4; ++i) p.Nombres[i] = LireU32(r + offset + 4 * i);
  };
  if (version <= 2) {
    // Versions 1 and 2 kept a 16-bit number here, not a text; it becomes its decimal digits, so 12
    // gives "12".
    p.NomCourt.Ecrire(std::to_string(LireU16(r + 38)));
    LireTexte(p.Description, r + 40);
    LireTexte(p.Texte, r + 296);
    nombres(328);
    const size_t transmis = version == 1 ? 368 : 418;
    p.OctetsTransmis[0] = r[transmis];
    p.OctetsTransmis[1] = r[transmis + 1];
  } else {
    LireTexte(p.NomCourt, r + 37);
    LireTexte(p.Description, r + 68);
    LireTexte(p.Texte, r + 324);
    nombres(356);
    if (version == 4) {
      for (int i = 0; i < 10; ++i) p.Reserve1[i] = LireU32(r + 372 + 4 * i);
      for (int i = 0; i < 10; ++i) p.Reserve2[i] = LireU32(r + 412 + 4 * i);
    }
    const size_t transmis = version == 3 ? 446 : 454;
    p.OctetsTransmis[0] = r[transmis];
    p.OctetsTransmis[1] = r[transmis + 1];
  }
  return p;
}

// Version 1 has no login field. The later layouts put 31 bytes for it after the code, which moves
// all that follows: the password from 41 to 72, its flag from 57 to 88, the label from 58 to 89,
// the administrator flag from 79 to 110.
TypeUtilisateur ConvertirUtilisateur(uint32_t version, const uint8_t* r) {
  TypeUtilisateur u;
  InitialiserUtilisateur(u);
  u.Ident = LireU32(r);
  LireTexte(u.Nom, r + 4);
  LireTexte(u.Code, r + 37);
  u.Login.Ecrire(u.Code.Lire());
  if (version == 1) {
    std::memcpy(u.MotDePasse, r + 41, 16);
    u.ModifMotDePasse = r[57];
    LireTexte(u.Libelle, r + 58);
    u.Administrateur = r[79];
  } else {
    std::memcpy(u.MotDePasse, r + 72, 16);
    u.ModifMotDePasse = r[88];
    LireTexte(u.Libelle, r + 89);
    u.Administrateur = r[110];
  }
  // Whatever the file says, the supervisor takes the name of the current language and remains an
  // administrator.
  if (u.Code.Lire() == CodeSuperviseur) {
    u.Nom.Ecrire(NomSuperviseur());
    u.Administrateur = 1;
  }
  return u;
}

TypeGroupeUtilisateurs ConvertirGroupe(uint32_t version, const uint8_t* r, const TConversionDroits& conversion) {
  TypeGroupeUtilisateurs g;
  InitialiserGroupe(g);
  g.Ident = LireU32(r);
  LireTexte(g.Nom, r + 4);
  // Before version 3 the kind had another numbering: 0 and 1 become administration, 2
  // modification, and 3 or more consultation.
  const uint8_t genre = r[37];
  if (version >= 3)
    g.Genre = genre;
  else
    g.Genre = genre <= 1 ? GG_Administration : genre == 2 ? GG_Modification : GG_Consultation;
  std::memcpy(g.Droits.data(), r + 38, 32);
  if (TailleGroupe(version) == 76) {
    g.OctetTransmis = r[70];
    g.NombreTransmis = LireU32(r + 72);
  }
  // Version 7 already uses today's element numbers, so its rights must not be renumbered. With an
  // empty `conversion` the rights of older versions stay as stored too.
  if (version != 7 && conversion) conversion(version, g.Droits);
  return g;
}

uint32_t TailleAffectation(uint32_t version) { return version == 1 ? 16 : 0; }

// Reads one section: its head, then checks that its records and end mark are all there before
// handing each record over. False with `erreur` otherwise.
template <class Lire>
bool LireSection(TLecteurOctets& l, const char* nom, uint32_t (*taille)(uint32_t), uint32_t& version, uint32_t& compteur,
                 Lire&& lire, std::string& erreur) {
  version = l.U32();
  if (!l.Ok()) {
    erreur = std::string("section des ") + nom + " tronqu\xE9" "e";
    return false;
  }
  const uint32_t t = taille(version);
  if (t == 0) {
    erreur = std::string("section des ") + nom + " : version " + std::to_string(version) + " inconnue";
    return false;
  }
  const uint32_t nombre = l.U32();
  compteur = l.U32();
  // The product is taken in 64 bits: a count of 268435456 records of 16 bytes would wrap to 0 in
  // 32 bits and pass as short enough. The 4 added is the end mark.
  if (!l.Ok() || static_cast<uint64_t>(nombre) * t + 4 > l.Reste()) {
    erreur = std::string("section des ") + nom + " tronqu\xE9" "e";
    return false;
  }
  // The check above covers every record, so each `Prendre` stays inside the content and `lire`
  // gets `t` whole bytes.
  for (uint32_t i = 0; i < nombre; ++i) lire(version, l.Prendre(t));
  l.Sauter(4);  // the end mark is not checked
  return true;
}

// A file that stops after a section written in the current version was cut short (the writer
// always writes the four sections); older files may lack the later sections.
bool FinPermise(const TLecteurOctets& l, uint32_t version, uint32_t versionCourante, const char* suivante,
                std::string& erreur) {
  // There are three outcomes: false with `erreur` empty means more bytes follow and reading goes
  // on; false with a text means the file is refused; true means an older file ends here. The
  // caller must therefore pass an empty `erreur` and look at it after a false.
  if (l.Reste() != 0) return false;
  if (version == versionCourante) {
    erreur = std::string("fichier tronqu\xE9 avant la section des ") + suivante;
    return false;
  }
  return true;
}

// Reads the sections in the order they are written and touches no table, so a refused content
// changes nothing in the base. On false, `c` may be partly filled and is to be thrown away.
bool Analyser(const std::string& octets, const TConversionDroits& conversion, TContenu& c, std::string& erreur) {
  TLecteurOctets l(octets);
  // `FinPermise` reports through this text, so one left by an earlier call would look like a
  // refusal.
  erreur.clear();
  if (l.Reste() == 0) return true;  // a new file
  uint32_t version = 0;
  if (!LireSection(l, "profils", TailleProfil, version, c.CompteurProfils,
                   [&](uint32_t v, const uint8_t* r) { c.Profils.push_back(ConvertirProfil(v, r)); }, erreur))
    return false;
  c.AvecProfils = true;
  if (FinPermise(l, version, VersionSectionProfils, "utilisateurs", erreur)) return true;
  if (!erreur.empty()) return false;
  if (!LireSection(l, "utilisateurs", TailleUtilisateur, version, c.CompteurUtilisateurs,
                   [&](uint32_t v, const uint8_t* r) { c.Utilisateurs.push_back(ConvertirUtilisateur(v, r)); }, erreur))
    return false;
  c.AvecUtilisateurs = true;
  if (FinPermise(l, version, VersionSectionUtilisateurs, "groupes", erreur)) return true;
  if (!erreur.empty()) return false;
  if (!LireSection(l, "groupes", TailleGroupe, version, c.CompteurGroupes,
                   [&](uint32_t v, const uint8_t* r) { c.Groupes.push_back(ConvertirGroupe(v, r, conversion)); }, erreur))
    return false;
  c.AvecGroupes = true;
  if (FinPermise(l, version, VersionSectionGroupes, "affectations", erreur)) return true;
  if (!erreur.empty()) return false;
  if (!LireSection(l, "affectations", TailleAffectation, version, c.CompteurAffectations,
                   [&](uint32_t, const uint8_t* r) {
                     TypeAffectationUtilisateur a{};
                     a.Ident = LireU32(r);
                     a.IdentProfil = LireU32(r + 4);
                     a.IdentGroupe = LireU32(r + 8);
                     a.IdentUtilisateur = LireU32(r + 12);
                     a.EnMemoire = 1;
                     c.Affectations.push_back(a);
                   },
                   erreur))
    return false;
  c.AvecAffectations = true;
  return true;
}

// The counter of a section is raised to the highest identifier found in it: a stored 5 with
// records 3 and 9 gives 9. Records that `Appliquer` drops afterwards count too.
template <class R>
uint32_t Compteur(uint32_t lu, const std::vector<R>& enregistrements) {
  uint32_t m = lu;
  for (const R& r : enregistrements) m = std::max(m, r.Ident);
  return m;
}

// The table handle also points to the table's record buffer: the record is copied there, then
// added. `R` must be the table's own record type. After a refusal the buffer is cleared, so the
// dropped record does not remain as the current one.
template <class R>
void Inserer(PXi h, const R& r) {
  std::memcpy(h, &r, sizeof r);
  if (!AjouterXi(h)) std::memset(h, 0, sizeof r);  // a duplicate is dropped
}

// Assignments come last because each is checked against the three other tables. Records with
// identifier 0, or without a name (for users, without a code), are skipped. The tables are not
// emptied here: the records join those already present.
void Appliquer(const TContenu& c) {
  TTablesUtilisateurs& t = DonnerTablesUtilisateurs();
  if (c.AvecProfils) {
    t.CompteurProfils = Compteur(c.CompteurProfils, c.Profils);
    for (const auto& p : c.Profils)
      if (p.Ident != 0 && !p.Nom.EstVide()) Inserer(t.Profils, p);
  }
  if (c.AvecUtilisateurs) {
    t.CompteurUtilisateurs = Compteur(c.CompteurUtilisateurs, c.Utilisateurs);
    for (const auto& u : c.Utilisateurs)
      if (u.Ident != 0 && !u.Code.EstVide()) Inserer(t.Utilisateurs, u);
  }
  if (c.AvecGroupes) {
    t.CompteurGroupes = Compteur(c.CompteurGroupes, c.Groupes);
    for (const auto& g : c.Groupes)
      if (g.Ident != 0 && !g.Nom.EstVide()) Inserer(t.Groupes, g);
  }
  // With no user or no group, no assignment could be valid; the section is then skipped whole and
  // its counter is not taken over.
  if (c.AvecAffectations && DonnerNombreArticlesXi(t.Utilisateurs) > 0 && DonnerNombreArticlesXi(t.Groupes) > 0) {
    t.CompteurAffectations = Compteur(c.CompteurAffectations, c.Affectations);
    for (const auto& a : c.Affectations) {
      if (a.Ident == 0) continue;
      bool existe = false;
      {
        // The profile, the group and the user must exist; positions are kept.
        TGardePositionXi positions{t.Profils, t.Groupes, t.Utilisateurs};
        existe = RechercherProfilRadirirParIdent(a.IdentProfil) && RechercherGroupeParIdent(a.IdentGroupe) &&
                 RechercherUtilisateurParIdent(a.IdentUtilisateur);
      }
      // An assignment that points to a dropped or missing record is left out without refusing the
      // file.
      if (!existe) continue;
      Inserer(t.Affectations, a);
    }
  }
}

}  // namespace

// The startup password is set first. `CompleterUtilisateursSpeciaux` gives it to the accounts it
// creates, so it has to be known before a load.
void InitialiserBaseUtilisateurs(const std::string& motDePasse) {
  DefinirMotDePasseDemarrage(motDePasse);
  RecreerTableGroupes();
  RecreerTableUtilisateurs();
}

// All four sections are written even when empty, because the reader takes a file that stops after
// a section of the current version as cut short. An empty section is 16 bytes (12 of head, 4 of
// mark), so an empty base gives 64.
std::string EcrireSectionsUtilisateurs() {
  const TTablesUtilisateurs& t = DonnerTablesUtilisateurs();
  std::string s;
  EcrireProfils(s, t);
  EcrireUtilisateurs(s, t);
  EcrireGroupes(s, t);
  EcrireAffectations(s, t);
  return s;
}

// Gives the supervisor and the guest their starting values only when `CreerUtilisateur` has just
// created them; when it answers false the account is left as it is, password included. The code
// relies on the new user being the current one right after the creation.
void CompleterUtilisateursSpeciaux(bool vide) {
  if (CreerUtilisateur(std::string(CodeSuperviseur))) {
    TypeUtilisateur u = DonnerUtilisateurCourant();
    u.Nom.Ecrire(NomSuperviseur());
    std::memcpy(u.MotDePasse, TMotDePasse(DonnerMotDePasseDemarrage()).DonnerValeurCodee().data(), 16);
    u.Administrateur = 1;
    ModifierUtilisateur(u);
  }
  if (CreerUtilisateur(std::string(CodeInvite))) {
    TypeUtilisateur u = DonnerUtilisateurCourant();
    u.Nom.Ecrire(NomInvite());
    std::memcpy(u.MotDePasse, TMotDePasse(DonnerMotDePasseDemarrage()).DonnerValeurCodee().data(), 16);
    ModifierUtilisateur(u);
  }
  if (DonnerCrochetsBaseUtilisateurs().CompleterUtilisateurs) DonnerCrochetsBaseUtilisateurs().CompleterUtilisateurs(vide);
}

void CompleterGroupes(bool vide) {
  // The search comes first, so a group is created only when none is found. Either way the
  // administration group is then the current one, and its kind is set again at each load, whatever
  // the file held.
  if (RechercherGroupeAdministration() || CreerGroupe(DonnerNomGroupeAdministration())) {
    TypeGroupeUtilisateurs g = DonnerGroupeCourant();
    g.Genre = GG_Administration;
    ModifierGroupe(g);
  }
  if (DonnerCrochetsBaseUtilisateurs().CompleterGroupes) DonnerCrochetsBaseUtilisateurs().CompleterGroupes(vide);
}

// Counterpart of `EcrireProfilStocke`; `r` must hold a whole profile in the current layout.
TypeProfilRadirir LireProfilStocke(const uint8_t* r) { return ConvertirProfil(VersionSectionProfils, r); }

bool ChargerBaseUtilisateurs(const std::string& octets, const TConversionDroits& conversion, std::string& erreur) {
  TContenu contenu;
  // Checked whole before the loading state or any table changes, so a refusal leaves the base as
  // it was.
  if (!Analyser(octets, conversion, contenu, erreur)) return false;
  const bool avant = EstChargementUtilisateurs();
  DefinirChargementUtilisateurs(true);
  // Puts the loading state back on every way out, exceptions included. The earlier value is
  // restored, not false, so a load started inside another does not end the outer one's state.
  struct TFin {
    bool avant;
    ~TFin() { DefinirChargementUtilisateurs(avant); }
  } fin{avant};
  Appliquer(contenu);
  const TTablesUtilisateurs& t = DonnerTablesUtilisateurs();
  const TCrochetsBaseUtilisateurs& crochets = DonnerCrochetsBaseUtilisateurs();
  // The steps follow the links between the tables: profiles, users and groups are complete before
  // the assignments that join them. Each count is taken just before its step, so it tells whether
  // the table is empty at that moment, with the additions of the steps before.
  if (crochets.CompleterProfils) crochets.CompleterProfils(DonnerNombreArticlesXi(t.Profils) == 0);
  CompleterUtilisateursSpeciaux(DonnerNombreArticlesXi(t.Utilisateurs) == 0);
  CompleterGroupes(DonnerNombreArticlesXi(t.Groupes) == 0);
  if (crochets.CompleterAffectations) crochets.CompleterAffectations(DonnerNombreArticlesXi(t.Affectations) == 0);
  return true;
}

bool ChargerBaseUtilisateurs(TFlux& flux, const TConversionDroits& conversion, std::string& erreur) {
  // Loads from the current position to the end, not from the start. The limit comes from `Lire`,
  // which takes a 32-bit length.
  const int64_t taille = flux.Taille() - flux.Position();
  if (taille < 0 || taille > INT32_MAX) {
    erreur = "flux illisible";
    return false;
  }
  std::string octets(static_cast<size_t>(taille), '\0');
  const int32_t lus = flux.Lire(octets.data(), static_cast<int32_t>(taille));
  // After a short read only the bytes received are kept; the zeros that filled the string would
  // otherwise be read as content.
  octets.resize(static_cast<size_t>(std::max<int32_t>(lus, 0)));
  return ChargerBaseUtilisateurs(octets, conversion, erreur);
}

// Counts from the next opening or save. A file already held under the earlier name stays held
// until it is released.
void DefinirNomFichierUtilisateurs(const std::string& nom) { F().Nom = nom; }
std::string DonnerNomFichierUtilisateurs() { return F().Nom; }

bool OuvrirFichierUtilisateurs(std::string& erreur) {
  if (F().Fichier) return true;
  // A new users file is readable by its owner only.
  if (!TFile::Existe(F().Nom)) {
    // Without `O_TRUNC`, a file that another process creates in the meantime keeps its content. A
    // failure here is not reported at once: the opening below fails in its turn and gives the
    // message.
    const int fd = ::open(F().Nom.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  // A file held by another process is tried again for a moment (the shared file's bounded
  // retries), then reported: never forever.
  try {
    F().Fichier = new TFichierReseau(F().Nom, true, false, true, &FabriqueFormatter<TBinaryFormatter>,
                                     GOF_LectureEcriture);
  } catch (const Exception& e) {
    erreur = "Impossible d'ouvrir le fichier des utilisateurs " + F().Nom + " : " + e.Message();
    return false;
  }
  return true;
}

// Clearing `Lu` matters as much as releasing the file: a save started later would otherwise write
// the file and open it again.
void FermerFichierUtilisateurs() {
  F().Lu = false;
  SauvegardeBaseUtilisateurs().Retirer("FichierUtilisateurs");
  LibererFichier();
}

bool LireFichierUtilisateurs(const TConversionDroits& conversion, std::string& erreur) {
  // Drops the permission to save and the hook of an earlier read, so that changes made while
  // loading cannot write a half-filled base over the file.
  FermerFichierUtilisateurs();
  if (!OuvrirFichierUtilisateurs(erreur)) return false;
  TFlux* flux = F().Fichier->DonnerFlux();
  // A missing stream gives -1 and so takes the same way out as an unreadable size.
  const int64_t taille = flux ? flux->Taille() : -1;
  std::string octets;
  if (taille < 0 || taille > INT32_MAX) {
    erreur = "Impossible de lire le fichier des utilisateurs " + F().Nom;
    FermerFichierUtilisateurs();
    return false;
  }
  octets.resize(static_cast<size_t>(taille));
  flux->DefinirPosition(0);
  if (taille > 0 && flux->Lire(octets.data(), static_cast<int32_t>(taille)) != taille) {
    erreur = "Impossible de lire le fichier des utilisateurs " + F().Nom;
    FermerFichierUtilisateurs();
    return false;
  }
  std::string detail;
  if (!ChargerBaseUtilisateurs(octets, conversion, detail)) {
    erreur = "Fichier des utilisateurs " + F().Nom + " refus\xE9 (" + detail + ") ; il est laiss\xE9 tel quel.";
    FermerFichierUtilisateurs();
    return false;
  }
  // Set only after an accepted load. A refused file can therefore not be overwritten, since
  // `EnregistrerBaseUtilisateurs` does nothing while this is false.
  F().Lu = true;
  // The name must match the one `FermerFichierUtilisateurs` removes. The hook drops the result of
  // the save; a failure is then found only through `DonnerErreurFichierUtilisateurs`.
  SauvegardeBaseUtilisateurs().Installer("FichierUtilisateurs", [] { EnregistrerBaseUtilisateurs(); });
  // Saved at once, so the file takes the current versions and the accounts and groups just
  // completed. If this fails the answer is false, but the base is loaded and `Lu` and the hook
  // remain, so a later save can still succeed.
  if (!EnregistrerBaseUtilisateurs()) {
    erreur = F().Erreur;
    return false;
  }
  return true;
}

bool EnregistrerBaseUtilisateurs() {
  if (!F().Lu) return false;
  // The file is let go, replaced whole (temporary file, rename), then held again.
  LibererFichier();
  const std::string contenu = EcrireSectionsUtilisateurs();
  std::string detail;
  const bool ecrit = TFile::EcrireEntier(F().Nom, contenu.data(), contenu.size(), &detail, 0600);
  std::string ouverture;
  // Tried even when the write failed, so that the file is held again in both cases. When both
  // fail, the write error is the one reported.
  const bool rouvert = OuvrirFichierUtilisateurs(ouverture);
  if (!ecrit) {
    F().Erreur = "Impossible d'enregistrer le fichier des utilisateurs " + F().Nom + " : " + detail;
    return false;
  }
  if (!rouvert) {
    F().Erreur = ouverture;
    return false;
  }
  F().Erreur.clear();
  return true;
}

std::string DonnerErreurFichierUtilisateurs() { return F().Erreur; }

// Adapts the renumbering to the loader's function type. `ConvertirGroupe` calls it for versions
// other than 7 only.
TConversionDroits DonnerConversionDroitsFonctionnels() {
  return [](uint32_t version, TypeDroitsGroupe& droits) {
    ConvertirDroitsAnciensFichiers(static_cast<int32_t>(version), droits);
  };
}

// --- TBaseUtilisateurs ---

TBaseUtilisateurs::~TBaseUtilisateurs() { DetruireTablesUtilisateurs(Tables); }

// Reads a file into this object's own tables without changing the program's base. The loading
// functions and the completion hooks work on the global tables, so the new tables take their place
// during the load and are swapped out afterwards.
bool TBaseUtilisateurs::Charger(const std::string& nomFichier, const TConversionDroits& conversion, std::string& erreur) {
  std::string octets;
  if (!TFile::LireContenu(nomFichier, octets)) {
    erreur = "Impossible d'ouvrir le fichier " + nomFichier + " : " + std::strerror(errno);
    return false;
  }
  // Done only once the file has been read, so an unreadable file keeps the tables loaded before. A
  // content refused later does not: the earlier ones are gone by then.
  DetruireTablesUtilisateurs(Tables);
  TTablesUtilisateurs& globales = DonnerTablesUtilisateurs();
  TTablesUtilisateurs propres;
  CreerTablesUtilisateurs(propres);
  std::swap(globales, propres);
  // The changes that follow concern the tables of this object, not the base the program runs on,
  // so they are not announced.
  DefinirNotificationsSuspendues(true);
  bool ok = false;
  try {
    ok = ChargerBaseUtilisateurs(octets, conversion, erreur);
  } catch (...) {
    DefinirNotificationsSuspendues(false);
    // The swap back must come before the destruction: `propres` holds the program's tables until
    // then, and destroying it first would destroy the running base.
    std::swap(globales, propres);
    DetruireTablesUtilisateurs(propres);
    throw;
  }
  DefinirNotificationsSuspendues(false);
  std::swap(globales, propres);
  // On success `Tables` takes over the handles and the destructor destroys them, so `propres` must
  // not be destroyed here as well.
  if (ok)
    Tables = propres;
  else
    DetruireTablesUtilisateurs(propres);
  return ok;
}

namespace {

template <class R>
R CopieALaPosition(PXi h, uint32_t position) {
  // Positions start at 1. Position 0, one past the end, or a table not yet created gives this
  // value-initialised record. Each call walks from the start, so reading a whole table by position
  // costs more and more as it grows.
  R r{};
  if (!h || position == 0) return r;
  TParcoursXi p;
  CommencerParcoursXi(p, h, 0);
  const uint8_t* adresse = nullptr;
  for (uint32_t i = 1; ParcoursSuivantAdresseXi(p, adresse); ++i)
    if (i == position) {
      std::memcpy(&r, adresse, sizeof r);
      break;
    }
  return r;
}

}  // namespace

// Without a loaded file there is no table, and the count is 0.
uint32_t TBaseUtilisateurs::DonnerNombreUtilisateurs() const { return Tables.Utilisateurs ? DonnerNombreArticlesXi(Tables.Utilisateurs) : 0; }
TypeUtilisateur TBaseUtilisateurs::DonnerUtilisateur(uint32_t position) const {
  return CopieALaPosition<TypeUtilisateur>(Tables.Utilisateurs, position);
}
TypeUtilisateur TBaseUtilisateurs::RechercherUtilisateur(uint32_t ident) const {
  TypeUtilisateur r{};
  // Identifier 0 is never searched for: it stands for no user, and `Appliquer` does not insert
  // such records.
  if (!Tables.Utilisateurs || ident == 0) return r;
  for (const TypeUtilisateur& u : Enregistrements<TypeUtilisateur>(Tables.Utilisateurs))
    if (u.Ident == ident) return u;
  return r;
}
uint32_t TBaseUtilisateurs::DonnerNombreGroupes() const { return Tables.Groupes ? DonnerNombreArticlesXi(Tables.Groupes) : 0; }
TypeGroupeUtilisateurs TBaseUtilisateurs::DonnerGroupe(uint32_t position) const {
  return CopieALaPosition<TypeGroupeUtilisateurs>(Tables.Groupes, position);
}
uint32_t TBaseUtilisateurs::DonnerNombreAffectations() const {
  return Tables.Affectations ? DonnerNombreArticlesXi(Tables.Affectations) : 0;
}
TypeAffectationUtilisateur TBaseUtilisateurs::DonnerAffectation(uint32_t position) const {
  return CopieALaPosition<TypeAffectationUtilisateur>(Tables.Affectations, position);
}

}  // namespace korvale
