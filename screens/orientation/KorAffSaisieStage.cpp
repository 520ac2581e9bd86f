/*
 * Loads an internship, keeps its stored values beside the edited ones, and writes back only what
 * differs. The read side fills Origine, SujetDetaille and MaitresDeStage, and the edit side starts
 * from copies of them. Setters store the new value and, except for the masters, set or clear the
 * field's bit by comparing it with the stored value. The save refuses missing references, creates
 * the record if there is none, then walks the set bits and clears each one whose order succeeds.
 * Initialiser has to run before the setters, since their comparisons rest on what it loads.
 */
#include "screens/orientation/KorAffSaisieStage.h"

#include <algorithm>

#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorOffreDeStage.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"

namespace korvale {

// ---------------------------------------------------------------- the read side

void TAffichageStage::Initialiser(uint32_t stage, uint32_t eleve, uint32_t classe) {
  // A number with no record behind it becomes 0, so the rest of the class handles it as a new
  // internship.
  Stage = stage != 0 && ExisteStage(stage) ? stage : 0;
  Eleve = eleve;
  Classe = classe;
  Origine = TArticleStage{};
  SujetDetaille.clear();
  MaitresDeStage.clear();
  if (Stage == 0) return;
  Origine = CopieArticle<TArticleStage>(TableStage(), Stage);
  if (Origine.NumeroSujetDetaille != 0) LireTexteLong(Origine.NumeroSujetDetaille, SujetDetaille);
  MaitresDeStage = DonnerMaitresDeStageDuStage(Stage);
  // Sorted and without duplicates, because EcrireMaitresDeStage looks masters up by binary search
  // and EstModifie compares the two lists element by element.
  std::sort(MaitresDeStage.begin(), MaitresDeStage.end());
  MaitresDeStage.erase(std::unique(MaitresDeStage.begin(), MaitresDeStage.end()), MaitresDeStage.end());
}

std::string TAffichageStage::DonnerNomEleve() const { return DonnerNomEleveDeReference(Eleve, 2); }

std::string TErreurSaisieStage::Texte() const {
  std::string t = Message;
  for (const std::string& d : Details) t += "\n" + d;
  return t;
}

TErreurSaisieStage ErreurSauvegardeImpossible(std::initializer_list<TManqueSaisieStage> manques) {
  TErreurSaisieStage e{TraduireCleOuDefaut("KorGestionDeStageSauvegardeImpossible", "Sauvegarde impossible :"), {}};
  // The caller passes every possible lack with its condition already worked out; only those that
  // hold become lines, in the order given.
  for (const TManqueSaisieStage& m : manques)
    if (m.Manque) e.Details.push_back(" - " + TraduireCleOuDefaut(m.Cle, m.Defaut));
  return e;
}

TErreurSaisieStage ErreurProblemeModification() {
  return {TraduireCleOuDefaut("KorGestionDeStageProblemeModification", "Un probl\xE8me est survenu lors de la modification."),
          {}};
}

std::vector<uint32_t> DonnerSessionsDeStageDeClasse(uint32_t classe) {
  std::vector<uint32_t> sessions;
  if (classe == 0 || !TableRelationSessionDeStageClasse().Xi()) return sessions;
  ParcourirRelationsDeClasse(classe, [&] {
    const uint32_t s = RelationSessionDeStageClasseCourante().NumeroSessionDeStage;
    // A session linked to the class more than once is kept once. The linear search leaves the
    // order of the relations as it is, which a sort would not.
    if (std::find(sessions.begin(), sessions.end(), s) == sessions.end()) sessions.push_back(s);
    return false;
  });
  return sessions;
}

// ---------------------------------------------------------------- the edit side

void TSaisieDeStage::Initialiser(uint32_t stage, uint32_t eleve, uint32_t classe, uint32_t session) {
  // The base part comes first: it settles Stage and fills the stored values that are copied or
  // compared below.
  TAffichageStage::Initialiser(stage, eleve, classe);
  Modifications = 0;
  SessionsProposees.clear();
  // For a stored internship the session argument is ignored; the type comes from the session in
  // its record, and no field starts out marked.
  if (Stage != 0) {
    Saisie = Origine;
    SujetDetailleSaisi = SujetDetaille;
    TypeDeStage = DonnerTypeDeStageSessionDeStageDeReference(Saisie.NumeroSessionDeStage);
    MaitresDeStageSaisis = MaitresDeStage;
    return;
  }
  // One candidate is taken at once. With none or several, session stays 0 and PrendreSession
  // leaves both dates at 0 until DefinirSession is called.
  if (session == 0) {
    SessionsProposees = DonnerSessionsDeStageDeClasse(classe);
    if (SessionsProposees.size() == 1) session = SessionsProposees.front();
  }
  Saisie = TArticleStage{};
  Saisie.NumeroEleve = eleve;
  SujetDetailleSaisi.clear();
  MaitresDeStageSaisis.clear();
  PrendreSession(session);
}

void TSaisieDeStage::PrendreSession(uint32_t session) {
  Saisie.NumeroSessionDeStage = session;
  TypeDeStage = DonnerTypeDeStageSessionDeStageDeReference(session);
  // The dates go through their setters so that they are marked: against the blank Origine of a new
  // internship a real date counts as changed, and Enregistrer then writes it after the creation.
  DefinirDateDebut(session != 0 ? DonnerDateDebutSessionDeStageDeReference(session, true) : 0);
  DefinirDateFin(session != 0 ? DonnerDateFinSessionDeStageDeReference(session, true) : 0);
}

void TSaisieDeStage::DefinirSession(uint32_t session) {
  // SessionsProposees is filled only when Initialiser was given no session, so an internship
  // opened on a given session cannot change it here.
  if (Stage != 0 || std::find(SessionsProposees.begin(), SessionsProposees.end(), session) == SessionsProposees.end())
    return;
  // Read before PrendreSession overwrites it. When the type changes, DefinirOffre(0) drops the
  // offer alone; the company, subject and masters already entered stay.
  const uint32_t typeAvant = TypeDeStage;
  PrendreSession(session);
  if (TypeDeStage != typeAvant && Saisie.NumeroOffreDeStage != 0) DefinirOffre(0);
}

void TSaisieDeStage::DefinirDateDebut(double date) {
  Saisie.DateDebut = date;
  // Compared with the stored value, not the previous entry, so typing the original date again
  // clears the mark.
  Marquer(CSS_DateDebut, date != Origine.DateDebut);
}
void TSaisieDeStage::DefinirDateFin(double date) {
  Saisie.DateFin = date;
  Marquer(CSS_DateFin, date != Origine.DateFin);
}

void TSaisieDeStage::DefinirOffre(uint32_t offre) {
  Saisie.NumeroOffreDeStage = offre;
  Marquer(CSS_Offre, offre != Origine.NumeroOffreDeStage);
  // Without an offer, or with one that cannot be read, only the offer number changes and the other
  // fields keep their values.
  if (offre == 0 || !LireArticleXi(TableOffreDeStage().Xi(), offre)) return;
  const TArticleOffreDeStage o = OffreDeStageCourante();
  const std::string detaille = DonnerSujetDetailleOffreDeStage(false);
  // This empties the edited masters even when the offer's company is the one already entered, so
  // masters are to be added after the offer is chosen.
  DefinirEntreprise(o.NumeroEntreprise);
  DefinirSujet(o.NumeroSujetDeStage);
  DefinirSujetDetaille(detaille);
}

void TSaisieDeStage::DefinirEntreprise(uint32_t entreprise) {
  Saisie.NumeroEntreprise = entreprise;
  Marquer(CSS_Entreprise, entreprise != Origine.NumeroEntreprise);
  MaitresDeStageSaisis.clear();
}

void TSaisieDeStage::DefinirSujet(uint32_t sujet) {
  Saisie.NumeroSujetDeStage = sujet;
  Marquer(CSS_Sujet, sujet != Origine.NumeroSujetDeStage);
}

void TSaisieDeStage::DefinirSujetDetaille(const std::string& texte) {
  SujetDetailleSaisi = texte;
  // The new text is kept for display in any case, but when the comparison finds no difference the
  // bit is clear and the save does not write it.
  Marquer(CSS_SujetDetaille, SontLibellesDifferents(texte, SujetDetaille));
}

void TSaisieDeStage::AjouterMaitreDeStage(uint32_t maitre) {
  // Inserted at its sorted place, and only if absent: adding 25 to 12, 40 gives 12, 25, 40, and
  // adding 40 again changes nothing.
  const auto it = std::lower_bound(MaitresDeStageSaisis.begin(), MaitresDeStageSaisis.end(), maitre);
  if (it == MaitresDeStageSaisis.end() || *it != maitre) MaitresDeStageSaisis.insert(it, maitre);
}

// The index is the one DonnerNomMaitreDeStage takes, a place in the sorted edited list. It shifts
// after an addition or a removal.
void TSaisieDeStage::SupprimerMaitreDeStage(int32_t indice) {
  if (indice >= 0 && indice < int32_t(MaitresDeStageSaisis.size()))
    MaitresDeStageSaisis.erase(MaitresDeStageSaisis.begin() + indice);
}

void TSaisieDeStage::DefinirProfesseurReferent(uint32_t professeur) {
  Saisie.NumeroProfesseur = professeur;
  Marquer(CSS_Professeur, professeur != Origine.NumeroProfesseur);
}
void TSaisieDeStage::DefinirEtat(uint8_t etat) {
  Saisie.Etat = etat;
  Marquer(CSS_Etat, etat != Origine.Etat);
}
void TSaisieDeStage::DefinirSignatureConvention(bool signee) {
  Saisie.SignatureConvention = signee ? 1 : 0;
  Marquer(CSS_Signature, Saisie.SignatureConvention != Origine.SignatureConvention);
}

bool TSaisieDeStage::EstModifie() {
  // Adding or removing a master does not touch the bit, so EstChampModifie(CSS_Maitres) is up to
  // date only after this call.
  Marquer(CSS_Maitres, MaitresDeStageSaisis != MaitresDeStage);
  return Modifications != 0;
}

namespace {
std::string TexteDate(double date) {
  // Written as a negation so that a NaN gives an empty text too, like zero and negative dates.
  if (!(date > 0)) return {};
  const std::string t = DateCourteVersTexte(date);
  // Shortens the year by dropping characters 6 and 7: 12/03/2024 becomes 12/03/24. A text under
  // ten characters keeps its first six at most.
  return t.substr(0, 6) + (t.size() >= 10 ? t.substr(8, 2) : std::string());
}
}  // namespace

std::string TSaisieDeStage::DonnerTexteDateDebut() const { return TexteDate(Saisie.DateDebut); }
std::string TSaisieDeStage::DonnerTexteDateFin() const { return TexteDate(Saisie.DateFin); }
std::string TSaisieDeStage::DonnerLibelleSession() const {
  return DonnerLibelleSessionDeStageDeReference(Saisie.NumeroSessionDeStage);
}
std::string TSaisieDeStage::DonnerLibelleTypeDeStage() const {
  return DonnerLibelleTypeDeStageSessionDeStageDeReference(Saisie.NumeroSessionDeStage);
}

std::string DonnerNomCompletMaitreDeStage(uint32_t maitre) {
  return maitre != 0 ? DonnerNomMaitreDeStageDeReference(maitre) + " " + DonnerPrenomsMaitreDeStageDeReference(maitre)
                     : std::string();
}

std::string TSaisieDeStage::DonnerNomMaitreDeStage(int32_t indice) const {
  if (indice < 0 || indice >= int32_t(MaitresDeStageSaisis.size())) return {};
  return DonnerNomCompletMaitreDeStage(MaitresDeStageSaisis[size_t(indice)]);
}

bool TSaisieDeStage::AucuneOffreDisponible() const { return !ExisteOffreDeStageDisponibleDuTypeDeStage(TypeDeStage); }

// ---------------------------------------------------------------- the save

bool TSaisieDeStage::EcrireChamp(TChampSaisieStage champ) {
  // The orders act on the internship current in its table, which Enregistrer reads again before
  // each call.
  switch (champ) {
    case CSS_DateDebut: return ModifierDateDebutStage(Saisie.DateDebut);
    case CSS_DateFin: return ModifierDateFinStage(Saisie.DateFin);
    case CSS_Offre: return ModifierReferenceStage(ChampStage::NumeroOffreDeStage, Saisie.NumeroOffreDeStage);
    case CSS_Entreprise: return ModifierReferenceStage(ChampStage::NumeroEntreprise, Saisie.NumeroEntreprise);
    case CSS_Sujet: return ModifierReferenceStage(ChampStage::NumeroSujetDeStage, Saisie.NumeroSujetDeStage);
    case CSS_SujetDetaille:
      return ModifierSujetDetailleStage(StageCourant().NumeroSujetDetaille, SujetDetailleSaisi);
    case CSS_Professeur: return ModifierReferenceStage(ChampStage::NumeroProfesseur, Saisie.NumeroProfesseur);
    case CSS_Etat: return ModifierEtatStage(Saisie.Etat);
    case CSS_Signature: return ModifierSignatureConventionStage(Saisie.SignatureConvention == 1);
    case CSS_Maitres: return EcrireMaitresDeStage();
  }
  // A value outside the enumeration writes nothing and counts as a failure, so its bit is not
  // cleared.
  return false;
}

bool TSaisieDeStage::EcrireMaitresDeStage() {
  bool ok = true;
  // The creation is called before ok is tested, so one failure does not keep the remaining masters
  // from being tried.
  for (uint32_t m : MaitresDeStageSaisis)
    if (!std::binary_search(MaitresDeStage.begin(), MaitresDeStage.end(), m))
      ok = CreerRelationStageMaitreDeStage(Stage, m) && ok;
  std::vector<uint32_t> partis;
  // A master whose relation number comes back as 0 is left out, as there is nothing to remove.
  for (uint32_t m : MaitresDeStage)
    if (!std::binary_search(MaitresDeStageSaisis.begin(), MaitresDeStageSaisis.end(), m))
      if (const uint32_t relation = DonnerRelationStageMaitreDeStage(Stage, m)) partis.push_back(relation);
  if (!partis.empty()) ok = SupprimerRelationsStageMaitreDeStage(partis) && ok;
  MaitresDeStage = DonnerMaitresDeStageDuStage(Stage);
  std::sort(MaitresDeStage.begin(), MaitresDeStage.end());
  MaitresDeStageSaisis = MaitresDeStage;
  return ok;
}

std::optional<TErreurSaisieStage> TSaisieDeStage::Enregistrer() {
  const bool sansEleve = Saisie.NumeroEleve == 0, sansSession = Saisie.NumeroSessionDeStage == 0,
             sansEntreprise = Saisie.NumeroEntreprise == 0, sansSujet = Saisie.NumeroSujetDeStage == 0;
  // The four references alone decide the refusal; a missing date is listed beside them but does
  // not stop the save by itself. The start date's literal is cut after its escaped accent because
  // the hexadecimal escape would otherwise take in the following b.
  if (sansEleve || sansSession || sansEntreprise || sansSujet)
    return ErreurSauvegardeImpossible({
        {sansEleve, "KorGestionDeStageSauvegardeImpossibleEleve", "\xE9l\xE8ve absent"},
        {sansSession, "KorAffSaisieStageSauvegardeImpossibleSession", "session de stage absente"},
        {sansEntreprise, "KorAffSaisieStageSauvegardeImpossibleEntreprise", "entreprise absente"},
        {sansSujet, "KorAffSaisieStageSauvegardeImpossibleSujet", "sujet de stage absent"},
        {!(Saisie.DateDebut > 0), "KorAffSaisieStageSauvegardeImpossibleDateDebut", "date de d\xE9" "but absente"},
        {!(Saisie.DateFin > 0), "KorAffSaisieStageSauvegardeImpossibleDateFin", "date de fin absente"},
    });
  // Called for its effect: it brings the masters' bit up to date, without which the loop below
  // would pass over masters added or removed.
  EstModifie();
  if (Stage == 0) {
    if (!CreerStage(Saisie.NumeroSessionDeStage, Saisie.NumeroEleve))
      return TErreurSaisieStage{TraduireCleOuDefaut("KorAffSaisieStageStageNonCree", "Le stage n'a pas pu \xEAtre cr\xE9\xE9."),
                                {}};
    // Once Stage is set, another save after a partial failure updates this record instead of
    // creating a second one.
    Stage = TableStage().NumeroCourant();
    Origine = StageCourant();
  }
  constexpr TChampSaisieStage ordre[] = {CSS_DateDebut, CSS_DateFin, CSS_Offre,  CSS_Entreprise, CSS_Sujet,
                                         CSS_SujetDetaille, CSS_Professeur, CSS_Maitres, CSS_Etat, CSS_Signature};
  for (TChampSaisieStage champ : ordre) {
    if (!EstChampModifie(champ)) continue;
    // Read again for each field, since the previous order may have changed the record or moved the
    // table. If the record cannot be read the loop ends, and the bits left set lead to the error
    // below.
    if (!LireArticleXi(TableStage().Xi(), Stage)) break;
    if (EcrireChamp(champ)) Marquer(champ, false);
  }
  if (LireArticleXi(TableStage().Xi(), Stage)) {
    Origine = StageCourant();
    // The stored text is reloaded only when its field is no longer marked. After a failed order
    // the former text stays as the reference for the next comparison.
    if (Origine.NumeroSujetDetaille != 0 && !EstChampModifie(CSS_SujetDetaille)) {
      SujetDetaille.clear();
      LireTexteLong(Origine.NumeroSujetDetaille, SujetDetaille);
    }
  }
  if (EstModifie()) return ErreurProblemeModification();
  return std::nullopt;
}

}  // namespace korvale
