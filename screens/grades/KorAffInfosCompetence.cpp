#include "screens/grades/KorAffInfosCompetence.h"

#include <algorithm>

#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorElementPilierDeCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

using P = TParametragePilierDeCompetence;
constexpr int FINALE = NOMBRE_COLONNES_EVALUATION_COMPETENCE - 1;
constexpr double DATES_DIFFERENTES = 1.0;

// The evaluation columns of one student's relations with a competence; an acquisition shows in
// every later column.
std::array<uint8_t, NOMBRE_COLONNES_EVALUATION_COMPETENCE> EvaluationsEleve(uint32_t eleve, uint32_t competence,
                                                                          bool& aucune) {
  std::array<uint8_t, NOMBRE_COLONNES_EVALUATION_COMPETENCE> valeurs{};
  aucune = true;
  TArticleRelationEleveCompetence a;
  for (uint32_t r : TRelationEleveCompetence::DonnerEvaluationsEleveCompetence(eleve, competence)) {
    if (!TRelationEleveCompetence::Lire(r, a)) continue;
    const int colonne = ColonneDePeriodeCompetence(a.Periode);
    if (colonne < 0) continue;
    valeurs[size_t(colonne)] = a.Evaluation;
    aucune = false;
  }
  for (int c = 0; c < FINALE; ++c)
    if (valeurs[size_t(c)] == TEC_Acquis) std::fill(valeurs.begin() + c + 1, valeurs.end(), uint8_t(TEC_Acquis));
  return valeurs;
}

std::string DateCourte(double date) {
  const std::string t = DateCourteVersTexte(date);  // dd/mm/yyyy
  return t.size() == 10 ? t.substr(0, 6) + t.substr(8) : t;
}

}  // namespace

uint32_t ClasseAnnuelleEleveCompetence(uint32_t eleve) {
  const auto& classe = ServicesEleve().DerniereClasseSurAnnee;
  return classe ? classe(eleve) : 0;
}

int ColonneDePeriodeCompetence(uint32_t periode) {
  switch (periode) {
    case 1: case 4: return 0;
    case 2: case 5: return 1;
    case 3: return 2;
    case 0: return FINALE;
    default: return -1;
  }
}

TGestionAffichageInfosCompetence::TGestionAffichageInfosCompetence()
    : TGestionAffichageEnMemoire({"Competence", "ValiderPar", "DateValidation", "Periode1", "Periode2", "Periode3",
                                  "Acquis"}),
      TexteMultiple(TraduireCleOuDefaut("KorConstMultiple", "Multiple")) {}

void TGestionAffichageInfosCompetence::ChoisirPilierManager(bool college, bool lycee) {
  Pilier = college ? P::DonnerPilierB2ICollege() : lycee ? P::DonnerPilierB2ILycee() : P::DonnerPilierLVEA2();
  Seuil = P::DonnerLargeurPilier(Pilier);
}

bool TGestionAffichageInfosCompetence::EstPilierB2IAffiche() const { return Pilier != 0 && P::EstPilierB2I(Pilier); }
bool TGestionAffichageInfosCompetence::EstPilierB2ICollegeAffiche() const {
  return Pilier != 0 && P::EstPilierB2ICollege(Pilier);
}
bool TGestionAffichageInfosCompetence::EstPilierLVEA2Affiche() const { return Pilier != 0 && P::EstPilierLVEA2(Pilier); }

void TGestionAffichageInfosCompetence::DefinirClasseEtElevesCompetence(const std::vector<uint32_t>& classes,
                                                                       const std::vector<uint32_t>& eleves) {
  Classe = classes.size() == 1 ? classes.front() : 0;
  NombreColonnesEvaluation = P::DonnerNombreColonnesEvaluation(Pilier, Classe ? scolarite::TClasse::DonnerNotation(Classe) : 0);
  Mode = MODE_COMPETENCE_CLASSE;
  Eleves.clear();
  const bool b2i = EstPilierB2IAffiche();
  // The other pillars are shown for one selected student only.
  for (uint32_t eleve : b2i || eleves.size() == 1 ? eleves : std::vector<uint32_t>{}) {
    if (eleve == 0) continue;
    const uint32_t classe = ClasseAnnuelleEleveCompetence(eleve);
    if (b2i && !Eleves.empty() && classe != ClasseAnnuelleEleveCompetence(Eleves.front())) {
      Eleves.clear();  // a student of another class: nobody
      break;
    }
    Eleves.push_back(eleve);
    if (Classe == 0) Classe = classe;
    Mode = b2i ? MODE_COMPETENCE_B2I
               : scolarite::TClasse::EstEnTrimestres(Classe) ? MODE_COMPETENCE_TRIMESTRES
               : scolarite::TClasse::EstEnSemestres(Classe)  ? MODE_COMPETENCE_SEMESTRES
                                                             : MODE_COMPETENCE_B2I;
  }
  EvaluationsPilier.assign(Eleves.size(), 0);
}

bool TGestionAffichageInfosCompetence::EstSelectionCompetenceValide(const std::vector<uint32_t>& classes,
                                                                    const std::vector<uint32_t>& eleves) {
  if (eleves.empty()) return classes.size() == 1;
  const uint32_t classe = ClasseAnnuelleEleveCompetence(eleves.front());
  return classe != 0 && std::all_of(eleves.begin(), eleves.end(), [&](uint32_t e) { return ClasseAnnuelleEleveCompetence(e) == classe; });
}

void TGestionAffichageInfosCompetence::RemplirTable() {
  lignes_.clear();
  Acquisitions = {};
  NombreCompetences = 0;
  ServiceA2 = 0;
  Observation = 0;
  TexteObservation.clear();
  // The students' pillar relations: their evaluation, the language service, one observation.
  bool premiere = true;
  for (size_t i = 0; i < Eleves.size(); ++i) {
    const uint32_t relation = TRelationElevePilierDeCompetence::Rechercher(Eleves[i], Pilier);
    TArticleRelationElevePilierDeCompetence a;
    if (!relation || !TRelationElevePilierDeCompetence::Lire(relation, a)) continue;
    EvaluationsPilier[i] = a.Evaluation;
    ServiceA2 = a.Service;
    const std::string texte = TRelationElevePilierDeCompetence::DonnerObservation(relation, false);
    if (premiere) {
      Observation = a.Observation;
      TexteObservation = texte;
      premiere = false;
    } else if (Observation != -1 && texte != TexteObservation) {
      Observation = -1;
    }
  }
  const std::vector<uint32_t> elevesClasse = EstModeClasse() ? ListerElevesDontDerniereClasseEst(Classe)
                                                             : std::vector<uint32_t>{};
  int32_t numero = 0;
  for (uint32_t element : TElementPilierDeCompetence::DonnerElementsPilier(Pilier)) {
    TArticleReferentielCompetence e;
    if (!TElementPilierDeCompetence::Lire(element, e)) continue;
    TLigneInfosCompetence ligneElement;
    ligneElement.OrdreElement = e.Ordre;
    ligneElement.NumeroElement = ++numero;
    ligneElement.Element = element;
    ligneElement.Texte = TElementPilierDeCompetence::DonnerLibelle(element, true);
    lignes_.push_back(ligneElement);
    const std::vector<uint32_t> competences = TCompetence::DonnerCompetencesElement(element);
    NombreCompetences += int32_t(competences.size());
    for (uint32_t competence : competences) {
      TArticleReferentielCompetence c;
      TCompetence::Lire(competence, c);
      TLigneInfosCompetence l = ligneElement;
      l.OrdreCompetence = c.Ordre;
      l.Competence = competence;
      l.Texte = TCompetence::DonnerLibelle(competence, true);
      if (EstModeClasse())
        RemplirClasse(l, elevesClasse);
      else if (EstPilierB2IAffiche())
        RemplirValidations(l);
      else
        RemplirEleve(l);
      lignes_.push_back(std::move(l));
    }
  }
  NombreLignes = int32_t(lignes_.size());
  CompterElevesSeuilCompetence(Seuil);
}

void TGestionAffichageInfosCompetence::RemplirEleve(TLigneInfosCompetence& l) {
  if (Eleves.empty()) return;
  bool aucune = true;
  l.Evaluations = EvaluationsEleve(Eleves.front(), l.Competence, aucune);
  for (int c = 0; c < NOMBRE_COLONNES_EVALUATION_COMPETENCE; ++c)
    if (l.Evaluations[size_t(c)] == TEC_Acquis) ++Acquisitions[size_t(c)];
}

void TGestionAffichageInfosCompetence::RemplirClasse(TLigneInfosCompetence& l, const std::vector<uint32_t>& elevesClasse) {
  const bool b2i = EstPilierB2IAffiche();
  for (uint32_t eleve : elevesClasse) {
    bool aucune = true;
    const auto valeurs = EvaluationsEleve(eleve, l.Competence, aucune);
    if (aucune) {
      ++l.Comptes[FINALE][b2i ? 1 : 2];
      continue;
    }
    for (int c = 0; c < NOMBRE_COLONNES_EVALUATION_COMPETENCE; ++c) {
      const uint8_t v = valeurs[size_t(c)];
      if (v == TEC_NonRempli) continue;
      ++l.Comptes[size_t(c)][v == TEC_Acquis ? 0 : v == TEC_NonAcquis ? 1 : 2];
    }
  }
}

void TGestionAffichageInfosCompetence::RemplirValidations(TLigneInfosCompetence& l) {
  TArticleRelationEleveCompetence a;
  for (size_t i = 0; i < Eleves.size(); ++i) {
    const uint32_t r = TRelationEleveCompetence::Rechercher(Eleves[i], l.Competence, 0);
    const bool lue = r != 0 && TRelationEleveCompetence::Lire(r, a);
    const int64_t professeur = lue ? a.Professeur : 0;
    const double date = lue ? a.DateEvaluation : 0;
    if (i == 0) {
      l.Professeur = professeur;
      l.DateValidation = date;
    } else {
      if (l.DateValidation != date) l.DateValidation = DATES_DIFFERENTES;
      if (l.Professeur != professeur) l.Professeur = -1;
    }
    if (professeur != 0) ++Acquisitions[FINALE];
  }
}

void TGestionAffichageInfosCompetence::CompterElevesSeuilCompetence(int32_t seuil) {
  Seuil = seuil;
  NombreAuSeuil = NombreSousSeuil = 0;
  if (Classe == 0) return;
  const int32_t requis = seuil * NombreCompetences / 100;
  for (uint32_t eleve : ListerElevesDontDerniereClasseEst(Classe)) {
    if (TRelationElevePilierDeCompetence::DonnerNombreCompetencesEvalueesEleve(eleve, Pilier, TEC_Acquis) < requis)
      ++NombreSousSeuil;
    else
      ++NombreAuSeuil;
  }
}

std::string TGestionAffichageInfosCompetence::DonnerTexteTauxItems() const {
  return TraduireFormat("KorAffInfosCompetenceTauxItems", "%d items sur %d",
                        {NombreCompetences * Seuil / 100, NombreCompetences});
}

bool TGestionAffichageInfosCompetence::EstColonneCompetenceVisible(const std::string& colonne) const {
  const bool b2i = EstPilierB2IAffiche(), classe = EstModeClasse();
  const bool periodes = Classe != 0 && scolarite::TClasse::EstEnTrimestresOuSemestres(Classe);
  const bool trimestres = Classe != 0 && scolarite::TClasse::EstEnTrimestres(Classe);
  if (colonne == "Competence") return true;
  if (colonne == "ValiderPar" || colonne == "DateValidation") return b2i;
  if (colonne == "Acquis") return !b2i;
  if (colonne == "Periode1") return !b2i && !classe && periodes;
  if (colonne == "Periode2") return !b2i && (classe || periodes);
  if (colonne == "Periode3") return !b2i && (classe || trimestres);
  if (colonne == "Total1" || colonne == "Total2") return !b2i && periodes;
  if (colonne == "Total3") return classe || (!b2i && trimestres);
  return colonne == "Total4";
}

uint32_t TGestionAffichageInfosCompetence::DonnerPeriodeColonneCompetence(const std::string& colonne) const {
  if (Classe == 0) return 0;
  if (scolarite::TClasse::EstEnTrimestres(Classe))
    return colonne == "Periode1" ? 1 : colonne == "Periode2" ? 2 : colonne == "Periode3" ? 3 : 0;
  if (scolarite::TClasse::EstEnSemestres(Classe)) return colonne == "Periode1" ? 4 : colonne == "Periode2" ? 5 : 0;
  return 0;
}

const TLigneInfosCompetence* TGestionAffichageInfosCompetence::Ligne(uint32_t position) const {
  return position >= 1 && position <= lignes_.size() ? &lignes_[position - 1] : nullptr;
}
bool TGestionAffichageInfosCompetence::EstLigneElement(uint32_t position) const {
  const TLigneInfosCompetence* l = Ligne(position);
  return l && l->Competence == 0;
}
uint32_t TGestionAffichageInfosCompetence::DonnerCompetenceLigne(uint32_t position) const {
  const TLigneInfosCompetence* l = Ligne(position);
  return l ? l->Competence : 0;
}

bool TGestionAffichageInfosCompetence::PeutValiderCompetence(uint32_t professeur, uint32_t competence) const {
  TArticleRelationEleveCompetence a;
  for (uint32_t eleve : Eleves) {
    const uint32_t r = TRelationEleveCompetence::Rechercher(eleve, competence, 0);
    if (r == 0 || !TRelationEleveCompetence::Lire(r, a) || a.Professeur == 0 || a.Professeur == professeur) return true;
  }
  return false;
}

bool TGestionAffichageInfosCompetence::EstCelluleCompetenceModifiable(const std::string& colonne, uint32_t position) const {
  const TLigneInfosCompetence* l = Ligne(position);
  if (!l || l->Competence == 0 || colonne == "Competence" || EstSaisieA2Impossible() || EstModeClasse()) return false;
  if (const uint32_t periode = DonnerPeriodeColonneCompetence(colonne);
      periode != 0 && DonnerIndicateur2PeriodeDeClasse(periode, Classe) != 0)
    return false;
  const uint32_t professeur = DonnerProfesseurConnecte();
  if (colonne == "ValiderPar")
    return professeur == 0 || l->Professeur == 0 || PeutValiderCompetence(professeur, l->Competence);
  if (colonne == "DateValidation")
    return l->Professeur != 0 && (professeur == 0 || PeutValiderCompetence(professeur, l->Competence));
  const auto acquis = [&](int c) { return l->Evaluations[size_t(c)] == TEC_Acquis; };
  if (colonne == "Periode1") return true;
  if (colonne == "Periode2") return !acquis(0);
  if (colonne == "Periode3") return !acquis(1);
  if (colonne == "Acquis")
    return !(scolarite::TClasse::EstEnTrimestres(Classe) ? acquis(2)
             : scolarite::TClasse::EstEnSemestres(Classe) ? acquis(1)
                                                          : false);
  return false;
}

std::vector<uint32_t> TGestionAffichageInfosCompetence::ListerCompetencesModifiables(
    const std::string& colonne, const std::vector<uint32_t>& positions) const {
  std::vector<uint32_t> competences;
  for (uint32_t p : positions)
    if (EstCelluleCompetenceModifiable(colonne, p)) competences.push_back(DonnerCompetenceLigne(p));
  return competences;
}

void TGestionAffichageInfosCompetence::DonnerTitreColonne(const std::string& nom, std::string& texte) {
  const bool classe = EstModeClasse();
  const bool semestres = Classe != 0 && scolarite::TClasse::EstEnSemestres(Classe);
  if (nom == "Competence")
    texte = TraduireCleOuDefaut("KorAffInfosCompetenceCompetences", "Comp\xE9tences");
  else if (nom == "ValiderPar")
    texte = classe ? TraduireCleOuDefaut("KorAffInfosCompetenceValidee", "Valid\xE9" "e") : TraduireCleOuDefaut("KorAffInfosCompetenceValideePar", "Valid\xE9" "e par");
  else if (nom == "DateValidation")
    texte = classe ? TraduireCleOuDefaut("KorAffInfosCompetenceNonValidee", "Non valid\xE9" "e") : TraduireCleOuDefaut("KorConstLeMAJ", "Le");
  else if (nom == "Periode1")
    texte = semestres ? TraduireCleOuDefaut("KorAffInfosCompetenceS1", "S1") : TraduireCleOuDefaut("KorAffInfosCompetenceT1", "T1");
  else if (nom == "Periode2")
    texte = classe ? TraduireCleOuDefaut("KorAffInfosCompetenceAcquis", "Acquis")
            : semestres ? TraduireCleOuDefaut("KorAffInfosCompetenceS2", "S2") : TraduireCleOuDefaut("KorAffInfosCompetenceT2", "T2");
  else if (nom == "Periode3")
    texte = classe ? TraduireCleOuDefaut("KorAffInfosCompetenceNonAcquis", "Non acquis") : TraduireCleOuDefaut("KorAffInfosCompetenceT3", "T3");
  else if (nom == "Acquis")
    texte = classe ? TraduireCleOuDefaut("KorAffInfosCompetenceEnCours", "En cours") : TraduireCleOuDefaut("KorAffInfosCompetenceAcquis", "Acquis");
  else
    texte.clear();
}

std::string TGestionAffichageInfosCompetence::TexteCellule(const std::string& nom, const TLigneInfosCompetence& l) const {
  const bool classe = EstModeClasse();
  const auto nombre = [](int32_t n) { return std::to_string(n); };
  const auto evaluation = [&](int c) {
    return l.Competence ? P::DonnerLibelleEvaluation(l.Evaluations[size_t(c)], true) : std::string();
  };
  const auto compte = [&](int sorte) { return l.Competence ? nombre(l.Comptes[FINALE][size_t(sorte)]) : std::string(); };
  if (nom == "Competence") return l.Texte;
  if (nom == "ValiderPar") {
    if (classe) return compte(0);
    if (l.Professeur == -1) return TexteMultiple;
    return l.Professeur > 0 ? DonnerNomProfesseurDeReference(uint32_t(l.Professeur), false, 5) : std::string();
  }
  if (nom == "DateValidation") {
    if (classe) return compte(1);
    if (l.DateValidation == 0) return {};
    return l.DateValidation == DATES_DIFFERENTES ? TexteMultiple : DateCourte(l.DateValidation);
  }
  if (nom == "Periode1") return evaluation(0);
  if (nom == "Periode2") return classe ? compte(0) : evaluation(1);
  if (nom == "Periode3") return classe ? compte(1) : evaluation(2);
  if (nom == "Acquis") return classe ? compte(2) : evaluation(FINALE);
  if (nom.size() == 6 && nom.compare(0, 5, "Total") == 0 && nom[5] >= '1' && nom[5] <= '4')
    return nombre(Acquisitions[size_t(nom[5] - '1')]);
  return {};
}

void TGestionAffichageInfosCompetence::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                                   std::string& texte) {
  if (nom.compare(0, 5, "Total") == 0) {
    texte = TexteCellule(nom, TLigneInfosCompetence{});
    return;
  }
  const TLigneInfosCompetence* l = Ligne(position);
  texte = l ? TexteCellule(nom, *l) : std::string();
}

std::string TGestionAffichageInfosCompetence::DonnerIndicationCellule(const std::string& nom, uint32_t position) {
  std::string texte;
  DonnerTexteCelluleAPosition(nom, position, texte);
  if (texte == TexteMultiple && nom == "ValiderPar")
    return TraduireCleOuDefaut("KorAffInfosCompetenceValideeParDiffProfs", "Valid\xE9" "e par diff\xE9rents professeurs");
  if (texte == TexteMultiple && nom == "DateValidation")
    return TraduireCleOuDefaut("KorAffInfosCompetenceValideeADiffDates", "Valid\xE9" "e \xE0 diff\xE9rentes dates");
  return texte;
}

std::string TGestionAffichageInfosCompetence::DonnerTitreInfosCompetence(int32_t nombreEleves, bool listeVisible) const {
  const std::string pilier = TPilierDeCompetence::DonnerNom(Pilier);
  if (nombreEleves < 2) {
    if (Eleves.empty()) return DonnerNomClasseDeReference(Classe) + " - " + pilier;
    std::string titre = DonnerNomEleveDeReference(Eleves.front(), 3) + " - " + pilier;
    if (EstPilierLVEA2Affiche())
      titre += " : " + (ServiceA2 == 0 ? TraduireCleOuDefaut("KorAffInfosCompetenceAuncunServiceDeLangue", "aucun service de langue")
                                       : DonnerLibelleMatiereService(ServiceA2));
    return titre;
  }
  if (!EstPilierLVEA2Affiche() && listeVisible)
    return std::to_string(nombreEleves) + " \xE9l\xE8ves s\xE9lectionn\xE9s - " + pilier;
  return TraduireFormat("KorAffInfosCompetenceSelectionnesPourImpression",
                        "%d \xE9l\xE8ves s\xE9lectionn\xE9s pour l'impression - %s",
                        {nombreEleves, TPilierDeCompetence::DonnerLibelle(Pilier)});
}

std::string TGestionAffichageInfosCompetence::DonnerTitreTotauxCompetence() const {
  std::string titre;
  if (EstModeClasse())
    titre = TraduireCleOuDefaut("KorConstTotaux", "Totaux");
  else if (EstPilierB2IAffiche())
    titre = TraduireFormat("KorAffInfosCompetenceNombreCompetenceValidee", "Comp\xE9tences valid\xE9" "es sur %d",
                           {NombreCompetences});
  else
    titre = TraduireFormat("KorAffInfosCompetenceNombreCompetenceAcquise", "Comp\xE9tences acquises sur %d",
                           {NombreCompetences});
  return titre + " :  ";
}

std::vector<TElementMenuEvaluation> TGestionAffichageInfosCompetence::DonnerMenuEvaluations() const {
  std::vector<TElementMenuEvaluation> menu;
  const uint8_t masque = P::DonnerMasqueEvaluationsPermises(Pilier);
  for (uint8_t v = 0; v <= 7; ++v) {
    if (!(masque & (1u << v))) continue;
    const int32_t rang = int32_t(menu.size());
    menu.push_back({v, P::DonnerLibelleEvaluation(v, true), v == 0 ? -1 : rang});
  }
  std::stable_sort(menu.begin(), menu.end(), [](const auto& a, const auto& b) {
    return P::DonnerOrdreEvaluation(a.Valeur) < P::DonnerOrdreEvaluation(b.Valeur);
  });
  return menu;
}

}  // namespace korvale
