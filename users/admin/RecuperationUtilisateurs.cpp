/*
 * Merges the groups, accounts and assignments of a users file into the server's base.
 * RecupererUtilisateurs checks the file, loads it into a private base and runs three passes over
 * it. The first two match records by name or code and note, in a map for each kind, which server
 * identifier replaces which file identifier; the third uses both maps to rebuild the assignments.
 * The counters filled on the way become the summary text. The passes move the server base's
 * current user and group, which the calls that follow each search depend on.
 */
#include "users/admin/RecuperationUtilisateurs.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <unordered_map>

#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "users/BaseUtilisateurs.h"
#include "users/FichierUtilisateurs.h"
#include "users/Utilisateur.h"
#include "users/UtilisateursParDefaut.h"

namespace korvale {

namespace {

using TCarte = std::unordered_map<uint32_t, uint32_t>;

// Returns 0 for an identifier that was not mapped, and RecupererAffectations skips an assignment
// on that value.
uint32_t Trouver(const TCarte& carte, uint32_t ident) {
  const auto it = carte.find(ident);
  return it == carte.end() ? 0 : it->second;
}

void Signaler(const std::string& texte, int32_t genre) { AfficherMessage(true, texte, "", genre, bmOk); }

// Without the add option a missing group comes only when the file puts into it a user whose
// code is already in the users base.
bool EstGroupeARecuperer(uint32_t identGroupeFichier, bool ajouter, const TBaseUtilisateurs& base) {
  if (ajouter) return true;
  const uint32_t n = base.DonnerNombreAffectations();
  for (uint32_t i = 1; i <= n; ++i) {
    const TypeAffectationUtilisateur a = base.DonnerAffectation(i);
    if (a.IdentGroupe != identGroupeFichier) continue;
    const TypeUtilisateur u = base.RechercherUtilisateur(a.IdentUtilisateur);
    // The account comes from the file's base but is searched for in the server's, by code, because
    // identifiers of the two bases are unrelated.
    if (u.Ident != 0 && RechercherUtilisateurParCode(u.Code.Lire())) return true;
  }
  return false;
}

// A group enters the map when it is created here, or when it exists and the update option is on.
// With the add option alone, an existing group stays out of the map, and the file's assignments to
// it are passed over later.
void RecupererGroupes(const TBaseUtilisateurs& base, const TOptionsRecuperation& o, TCarte& carte,
                      TBilanRecuperation& bilan) {
  const uint32_t n = base.DonnerNombreGroupes();
  for (uint32_t i = 1; i <= n; ++i) {
    TypeGroupeUtilisateurs g = base.DonnerGroupe(i);
    const uint32_t identFichier = g.Ident;
    const std::string nom = g.Nom.Lire();
    if (!RechercherGroupeParNom(nom)) {
      if (!EstGroupeARecuperer(identFichier, o.Ajouter, base) || !CreerGroupe(nom)) continue;
      // The file's identifier belongs to another base. It is replaced before ModifierGroupe so
      // that the kind and rights read from the file go to the group just created.
      g.Ident = DonnerGroupeCourant().Ident;
      carte[identFichier] = g.Ident;
      ++bilan.GroupesAjoutes;
      ModifierGroupe(g);
    } else if (o.MettreAJour) {
      g.Ident = DonnerGroupeCourant().Ident;
      carte[identFichier] = g.Ident;
      if (!EstGroupeAdministration() && ModifierGroupe(g)) ++bilan.GroupesModifies;
    }
  }
}

void RecupererComptes(const TBaseUtilisateurs& base, const TOptionsRecuperation& o, TCarte& carte,
                      TBilanRecuperation& bilan) {
  const uint32_t n = base.DonnerNombreUtilisateurs();
  for (uint32_t i = 1; i <= n; ++i) {
    TypeUtilisateur u = base.DonnerUtilisateur(i);
    const uint32_t identFichier = u.Ident;
    const std::string code = u.Code.Lire();
    if (RechercherUtilisateurParCode(code)) {
      if (!o.MettreAJour || EstSuperviseur()) continue;
      // Only the identifier is replaced: the other fields, the coded password among them, are
      // written as the file has them.
      u.Ident = DonnerUtilisateurCourant().Ident;
      carte[identFichier] = u.Ident;
      if (ModifierUtilisateur(u)) ++bilan.UtilisateursModifies;
    } else if (o.Ajouter && CreerUtilisateur(code)) {
      u.Ident = DonnerUtilisateurCourant().Ident;
      carte[identFichier] = u.Ident;
      ++bilan.UtilisateursAjoutes;
      ModifierUtilisateur(u);
    }
  }
}

void RecupererAffectations(const TBaseUtilisateurs& base, const TOptionsRecuperation& o, const TCarte& groupes,
                           const TCarte& comptes) {
  // Restored assignments go to the default profile; the file's own profile identifiers are not
  // used, since nothing maps them.
  const uint32_t profil = DonnerIdentProfilRadirir(NomProfilParDefaut);
  const uint32_t n = base.DonnerNombreAffectations();
  for (uint32_t i = 1; i <= n; ++i) {
    TypeAffectationUtilisateur a = base.DonnerAffectation(i);
    const uint32_t utilisateur = Trouver(comptes, a.IdentUtilisateur);
    const uint32_t groupe = Trouver(groupes, a.IdentGroupe);
    if (utilisateur == 0 || groupe == 0) continue;
    // The user is made current first, and the && keeps the question about the group from being
    // asked of another user when the search fails.
    if (RechercherUtilisateurParIdent(utilisateur) && DonnerGroupeUtilisateurPourProfil(profil)) {
      if (o.MettreAJour) AffecterUtilisateur(utilisateur, groupe, profil);
    } else if (o.Ajouter) {
      a.IdentProfil = profil;
      a.IdentGroupe = groupe;
      a.IdentUtilisateur = utilisateur;
      CreerAffectation(a);
    }
  }
}

// The line break comes before the text, so lines can be chained: 2 added groups and 1 added user
// give the plural group text, a break, then "1" and the singular user text.
void AjouterLigne(std::string& texte, int32_t nombre, const char* cleUn, const char* clePlusieurs) {
  if (nombre == 0) return;
  texte += "\r\n" + std::to_string(nombre) + " " + Traduire(nombre == 1 ? cleUn : clePlusieurs);
}

}  // namespace

bool PeutFermerDialogueRecuperation(const TOptionsRecuperation& options) {
  if (options.Ajouter || options.MettreAJour) return true;
  Signaler(Traduire("EcnAdminOptionsRecuperation"), kmInformationOuConfirmation);
  return false;
}

bool EstFichierEnCoursDUtilisation(const std::string& nomFichier) {
  // Any failure counts, a missing file or a refused permission included. That is why
  // RecupererUtilisateurs tests for existence first, and so shows the message that fits.
  const int fd = ::open(nomFichier.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  ::close(fd);
  return false;
}

std::string DonnerDossierInitialRecuperation(const std::string& dossierDonnees) {
  std::error_code ec;
  const std::filesystem::path racine = std::filesystem::absolute(dossierDonnees, ec).root_path();
  const std::filesystem::path dossier = racine / "KORVALE 8";
  return std::filesystem::is_directory(dossier, ec) ? dossier.string() : racine.string();
}

bool RecupererUtilisateurs(const std::string& nomFichier, const TOptionsRecuperation& options,
                           TBilanRecuperation& bilan) {
  bilan = TBilanRecuperation{};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(nomFichier, ec)) {
    Signaler(TraduireFormat("EcnAdminFichierNonExistant", "Le fichier %s n'existe pas.", {nomFichier}), kmInformationOuConfirmation);
    return false;
  }
  if (EstFichierEnCoursDUtilisation(nomFichier)) {
    Signaler(Traduire("EcnAdminFichierEnCoursDUtilisation"), kmInformationOuConfirmation);
    return false;
  }
  TBaseUtilisateurs base;
  std::string erreur;
  if (!base.Charger(nomFichier, DonnerConversionDroitsFonctionnels(), erreur)) {
    Signaler(erreur, kmInformationOuConfirmation);
    return false;
  }
  TCarte groupes, comptes;
  RecupererGroupes(base, options, groupes, bilan);
  RecupererComptes(base, options, comptes, bilan);
  // Has to come last, as it reads the two maps that the calls above fill.
  RecupererAffectations(base, options, groupes, comptes);
  return true;
}

std::string ComposerBilanRecuperation(const TBilanRecuperation& b) {
  // The default text is split after "\xE9" because a hexadecimal escape takes in all the
  // hexadecimal digits that follow, and the "c" of the next part is one.
  if (b.GroupesAjoutes == 0 && b.GroupesModifies == 0 && b.UtilisateursAjoutes == 0 && b.UtilisateursModifies == 0)
    return TraduireCleOuDefaut("EcnadminGroupeUtilisateursRecupAucun", "Aucun groupe ni utilisateur n'a \xE9t\xE9 r\xE9" "cup\xE9r\xE9.");
  std::string texte;
  if (b.GroupesAjoutes != 0)
    texte = std::to_string(b.GroupesAjoutes) + " " +
            Traduire(b.GroupesAjoutes == 1 ? "EcnadminGroupeUtilisateursRecup1" : "EcnadminGroupeUtilisateursRecup2");
  AjouterLigne(texte, b.GroupesModifies, "EcnadminGroupeUtilisateursModifie1", "EcnadminGroupeUtilisateursModifie2");
  AjouterLigne(texte, b.UtilisateursAjoutes, "EcnadminUtilisateurRecup1", "EcnadminUtilisateurRecup2");
  AjouterLigne(texte, b.UtilisateursModifies, "EcnadminUtilisateurModifie1", "EcnadminUtilisateurModifie2");
  return texte;
}

bool RecupererUtilisateursEtAfficherBilan(const std::string& nomFichier, const TOptionsRecuperation& options) {
  TBilanRecuperation bilan;
  if (!RecupererUtilisateurs(nomFichier, options, bilan)) return false;
  Signaler(ComposerBilanRecuperation(bilan), kmInformation);
  return true;
}

}  // namespace korvale
