// KorAffSaisieStage: an internship of a student as the internship window reads and edits it.
// - `TAffichageStage`, the read side: the internship's record, its detailed subject and its
//   masters (record numbers, sorted, once each).
// - `TSaisieDeStage`, the edit side: the stored values and the edited values side by side, the
//   set of fields whose edited value differs from the stored one (0 start date, 1 end date, 2
//   offer, 3 company, 4 subject, 5 detailed subject, 6 masters, 7 referent teacher, 8 state, 9
//   agreement), and the save: the mandatory references checked, a new internship created, then
//   one order per changed field in the order 0, 1, 2, 3, 4, 5, 7, the masters (each new relation
//   created, the relations gone removed in one order), 8, 9; a field whose order fails stays
//   marked, so that a second save sends it alone.
// - A new internship without a session takes the session of the student's class when the class
//   has one; with several the user chooses among `SessionsProposees` (`DefinirSession`); with
//   none the save is refused for want of a session.
// - A detailed subject retyped in another case or with other accents is no change.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "domain/orientation/internships/KorStage.h"

namespace korvale {

class TAffichageStage {
 public:
  virtual ~TAffichageStage() = default;
  // With an internship: its record, its detailed subject, its masters; without: all empty.
  void Initialiser(uint32_t stage, uint32_t eleve, uint32_t classe);
  std::string DonnerNomEleve() const;

  uint32_t Stage = 0, Eleve = 0, Classe = 0;
  TArticleStage Origine{};
  std::string SujetDetaille;
  std::vector<uint32_t> MaitresDeStage;
};

enum TChampSaisieStage : uint8_t {
  CSS_DateDebut = 0, CSS_DateFin = 1, CSS_Offre = 2, CSS_Entreprise = 3, CSS_Sujet = 4, CSS_SujetDetaille = 5,
  CSS_Maitres = 6, CSS_Professeur = 7, CSS_Etat = 8, CSS_Signature = 9,
};

// Why a save stopped: its message and, one per line, what it lists.
struct TErreurSaisieStage {
  std::string Message;
  std::vector<std::string> Details;
  std::string Texte() const;
};

// What the internship and follow-up entries share: a field's bit set or cleared in the set of
// changed fields; a save refused for what it lacks ("Sauvegarde impossible", then each lack that
// applies on its own line, after " - "); a save that left fields unwritten.
template <class T>
void MarquerChampSaisi(T& modifications, uint8_t champ, bool different) {
  modifications = different ? T(modifications | (1u << champ)) : T(modifications & ~(1u << champ));
}
struct TManqueSaisieStage {
  bool Manque;
  const char* Cle;
  const char* Defaut;  // Windows-1252
};
TErreurSaisieStage ErreurSauvegardeImpossible(std::initializer_list<TManqueSaisieStage> manques);
TErreurSaisieStage ErreurProblemeModification();

// A master's name and first names joined by a space (empty for none).
std::string DonnerNomCompletMaitreDeStage(uint32_t maitre);

// The sessions of a class (record numbers, in the relations' order).
std::vector<uint32_t> DonnerSessionsDeStageDeClasse(uint32_t classe);

class TSaisieDeStage : public TAffichageStage {
 public:
  // Step 1 of the window: the stored and edited values; a new internship starts on the session's
  // dates (already marked as changed). `session` 0 for a new internship: the class's one session.
  void Initialiser(uint32_t stage, uint32_t eleve, uint32_t classe, uint32_t session);

  // A new internship's session among `SessionsProposees`: its type, and its dates as the new
  // internship's; an offer of another session's type is dropped. Nothing for another session or
  // a stored internship.
  void DefinirSession(uint32_t session);
  void DefinirDateDebut(double date);
  void DefinirDateFin(double date);
  // With an offer, its company, subject and detailed subject too.
  void DefinirOffre(uint32_t offre);
  // Empties the edited masters (they belong to a company).
  void DefinirEntreprise(uint32_t entreprise);
  void DefinirSujet(uint32_t sujet);
  void DefinirSujetDetaille(const std::string& texte);
  void AjouterMaitreDeStage(uint32_t maitre);
  void SupprimerMaitreDeStage(int32_t indice);
  void DefinirProfesseurReferent(uint32_t professeur);
  void DefinirEtat(uint8_t etat);
  void DefinirSignatureConvention(bool signee);
  // Recomputes the masters' field; whether any field differs from the base.
  bool EstModifie();
  bool EstChampModifie(TChampSaisieStage champ) const { return (Modifications >> champ) & 1u; }

  std::string DonnerTexteDateDebut() const;
  std::string DonnerTexteDateFin() const;
  std::string DonnerLibelleSession() const;
  std::string DonnerLibelleTypeDeStage() const;
  int32_t DonnerNombreMaitresDeStage() const { return int32_t(MaitresDeStageSaisis.size()); }
  std::string DonnerNomMaitreDeStage(int32_t indice) const;
  // No offer of the internship's type has a free place.
  bool AucuneOffreDisponible() const;

  // Writes the changes; none when everything was written.
  std::optional<TErreurSaisieStage> Enregistrer();

  uint32_t TypeDeStage = 0;
  TArticleStage Saisie{};
  std::string SujetDetailleSaisi;
  std::vector<uint32_t> MaitresDeStageSaisis;
  uint16_t Modifications = 0;
  std::vector<uint32_t> SessionsProposees;  // a new internship without session: its class's sessions

 protected:
  // The order of one changed field (not the masters) on the internship, current in its table.
  virtual bool EcrireChamp(TChampSaisieStage champ);
  // The new master relations created one by one, the relations gone removed in one order.
  virtual bool EcrireMaitresDeStage();

 private:
  void Marquer(TChampSaisieStage champ, bool different) { MarquerChampSaisi(Modifications, champ, different); }
  void PrendreSession(uint32_t session);
};

}  // namespace korvale
