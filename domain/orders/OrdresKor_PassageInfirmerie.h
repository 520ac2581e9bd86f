#pragma once
// The generated orders of the infirmary visits (domain/schoollife/KorPassageInfirmerie): the
// entity's description for the order templates (domain/orders/OrdresEntite.h,
// OrdreTexteLongEntite.h) and its classes under their wire names. Coded results carry module
// 167. A visit takes its ident from the base's counter word 149.
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresEntite.h"
#include "domain/schoollife/KorPassageInfirmerie.h"

namespace korvale {

#define CHAMPS_PASSAGE_INFIRMERIE(X)                                                                          \
  X(Ident, champ::Valeur) X(NumeroEleve, champ::Reference(".ELE", "Eleve r\xE9" "f\xE9renc\xE9 inexistant").Effacer())   \
  X(HeureDepart, champ::Valeur) X(HeureRetour, champ::Valeur)                                                 \
  X(NumeroAccompagnateur, champ::Reference(".ELE", "Eleve r\xE9" "f\xE9renc\xE9 inexistant").Effacer())                  \
  X(NumeroCommentaire, champ::Reference(".TLG", "Texte inexistant").Effacer()) X(HorsCours, champ::Valeur)              \
  X(NumeroSymptomeMedical, champ::Reference(".SYM", "Symptome m\xE9" "dical inexistant").Effacer())                      \
  X(NumeroActeMedical, champ::Reference(".ACM", "Acte medical inexistant").Effacer())                                   \
  X(TypeIntervention, champ::Plage(0, 3)) X(IssueIntervention, champ::Plage(0, 3))
KORVALE_CHAMPS_TABLE(ChampPassageInfirmerie, TArticlePassageInfirmerie, CHAMPS_PASSAGE_INFIRMERIE)
#undef CHAMPS_PASSAGE_INFIRMERIE

struct TEntitePassageInfirmerie {
  static constexpr const char* Extension = ".IFI";
  static constexpr uint32_t Module = MODULE_PASSAGE_INFIRMERIE;
  // Two visits of a student at one departure are refused by the table itself (code 5).
  static constexpr int32_t CleUnique = 0;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEleve", TTypeParametreEntite::Reference, ChampPassageInfirmerie::NumeroEleve},
      {"HeureDepart", TTypeParametreEntite::DateHeure, ChampPassageInfirmerie::HeureDepart}};
  static constexpr const char* NomCreerSurModele = "TOrdreCreerPassageInfirmerieSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerPassageInfirmerie";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerPassageInfirmerie";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauPassagesInfirmeries";
  static constexpr const char* NomSupprimerTous = "TOrdreSupprimerTousLesPassagesInfirmeries";
  // In order: the student (44), the accompanying student (44), the symptom (129), the act (130),
  // the comment (126), each with the missing record number.
  static void VerifierReferences(const uint8_t* modele);
  // A visit made while its student has no course at the departure's place is out of course (a
  // failure there joins the result with code 4; the visit stays).
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t numero, uint8_t genre, TResultat* resultat);
  // The comment's chain goes with the visit.
  static void NettoyerAvantSuppression(const uint8_t* article);
};

// One field change of a visit and its array form (`nomTableau`, null: none).
#define KORVALE_MODIFIER_PASSAGE_INFIRMERIE(Verbe, champ, publie, type, nomTableau)                       \
  struct TModifier##Verbe##PassageInfirmerie {                                                            \
    using Entite = TEntitePassageInfirmerie;                                                              \
    static constexpr const char* Nom = "TOrdreModifier" #Verbe "PassageInfirmerie";                       \
    static constexpr const char* NomTableau = nomTableau;                                                 \
    static constexpr TParametreEntite Parametre = {publie, TTypeParametreEntite::type,                    \
                                                   ChampPassageInfirmerie::champ};                        \
  };
KORVALE_MODIFIER_PASSAGE_INFIRMERIE(HeureDepart, HeureDepart, "HeureDepart", DateHeure, nullptr)
KORVALE_MODIFIER_PASSAGE_INFIRMERIE(HeureRetour, HeureRetour, "HeureRetour", DateHeure, nullptr)
KORVALE_MODIFIER_PASSAGE_INFIRMERIE(Accompagnateur, NumeroAccompagnateur, "NumeroAccompagnateur", Reference,
                                    "TOrdreModifierAccompagnateurTableauPassageInfirmerie")
KORVALE_MODIFIER_PASSAGE_INFIRMERIE(HorsCours, HorsCours, "HorsCours", Booleen, nullptr)
KORVALE_MODIFIER_PASSAGE_INFIRMERIE(SymptomeMedical, NumeroSymptomeMedical, "NumeroSymptomeMedical", Reference,
                                    "TOrdreModifierSymptomeMedicalTableauPassagesInfirmeries")
KORVALE_MODIFIER_PASSAGE_INFIRMERIE(ActeMedical, NumeroActeMedical, "NumeroActeMedical", Reference,
                                    "TOrdreModifierActeMedicalTableauPassagesInfirmeries")
KORVALE_MODIFIER_PASSAGE_INFIRMERIE(TypeIntervention, TypeIntervention, "_TypeIntervention", Entier,
                                    "TOrdreModifierTypeInterventionTableauPassagesInfirmeries")
KORVALE_MODIFIER_PASSAGE_INFIRMERIE(IssueIntervention, IssueIntervention, "_IssueIntervention", Entier,
                                    "TOrdreModifierIssueInterventionTableauPassagesInfirmeries")
#undef KORVALE_MODIFIER_PASSAGE_INFIRMERIE
struct TModifierCommentairePassageInfirmerie {
  using Entite = TEntitePassageInfirmerie;
  static constexpr const char* Nom = "TOrdreModifierCommentairePassageInfirmerie";
  static constexpr const char* NomNumero = "NumeroCommentaire";
  static constexpr const char* NomTexte = "Commentaire";
  static constexpr int16_t Champ = ChampPassageInfirmerie::NumeroCommentaire;
};

using TOrdreCreerPassageInfirmerieSurModele = TOrdreCreerSurModeleEntite<TEntitePassageInfirmerie>;
using TOrdreCreerPassageInfirmerie = TOrdreCreerEntite<TEntitePassageInfirmerie>;
using TOrdreModifierHeureDepartPassageInfirmerie = TOrdreModifierChampEntite<TModifierHeureDepartPassageInfirmerie>;
using TOrdreModifierHeureRetourPassageInfirmerie = TOrdreModifierChampEntite<TModifierHeureRetourPassageInfirmerie>;
using TOrdreModifierAccompagnateurPassageInfirmerie =
    TOrdreModifierChampEntite<TModifierAccompagnateurPassageInfirmerie>;
using TOrdreModifierAccompagnateurTableauPassageInfirmerie =
    TOrdreModifierChampTableauEntite<TModifierAccompagnateurPassageInfirmerie>;
using TOrdreModifierCommentairePassageInfirmerie = TOrdreModifierTexteLongEntite<TModifierCommentairePassageInfirmerie>;
using TOrdreModifierHorsCoursPassageInfirmerie = TOrdreModifierChampEntite<TModifierHorsCoursPassageInfirmerie>;
using TOrdreModifierSymptomeMedicalPassageInfirmerie =
    TOrdreModifierChampEntite<TModifierSymptomeMedicalPassageInfirmerie>;
using TOrdreModifierSymptomeMedicalTableauPassagesInfirmeries =
    TOrdreModifierChampTableauEntite<TModifierSymptomeMedicalPassageInfirmerie>;
using TOrdreModifierActeMedicalPassageInfirmerie = TOrdreModifierChampEntite<TModifierActeMedicalPassageInfirmerie>;
using TOrdreModifierActeMedicalTableauPassagesInfirmeries =
    TOrdreModifierChampTableauEntite<TModifierActeMedicalPassageInfirmerie>;
using TOrdreModifierTypeInterventionPassageInfirmerie =
    TOrdreModifierChampEntite<TModifierTypeInterventionPassageInfirmerie>;
using TOrdreModifierTypeInterventionTableauPassagesInfirmeries =
    TOrdreModifierChampTableauEntite<TModifierTypeInterventionPassageInfirmerie>;
using TOrdreModifierIssueInterventionPassageInfirmerie =
    TOrdreModifierChampEntite<TModifierIssueInterventionPassageInfirmerie>;
using TOrdreModifierIssueInterventionTableauPassagesInfirmeries =
    TOrdreModifierChampTableauEntite<TModifierIssueInterventionPassageInfirmerie>;
using TOrdreSupprimerPassageInfirmerie = TOrdreSupprimerEntite<TEntitePassageInfirmerie>;
using TOrdreSupprimerTableauPassagesInfirmeries = TOrdreSupprimerTableauEntite<TEntitePassageInfirmerie>;
using TOrdreSupprimerTousLesPassagesInfirmeries = TOrdreSupprimerTousEntite<TEntitePassageInfirmerie>;

// The order classes above are compiled once, in KorPassageInfirmerie.cpp.
#define KORVALE_ORDRES_PASSAGE_INFIRMERIE(prefixe)                                          \
  prefixe class TOrdreCreerSurModeleEntite<TEntitePassageInfirmerie>;                       \
  prefixe class TOrdreCreerEntite<TEntitePassageInfirmerie>;                                \
  prefixe class TOrdreModifierChampEntite<TModifierHeureDepartPassageInfirmerie>;           \
  prefixe class TOrdreModifierChampEntite<TModifierHeureRetourPassageInfirmerie>;           \
  prefixe class TOrdreModifierChampEntite<TModifierAccompagnateurPassageInfirmerie>;        \
  prefixe class TOrdreModifierChampTableauEntite<TModifierAccompagnateurPassageInfirmerie>; \
  prefixe class TOrdreModifierTexteLongEntite<TModifierCommentairePassageInfirmerie>;       \
  prefixe class TOrdreModifierChampEntite<TModifierHorsCoursPassageInfirmerie>;             \
  prefixe class TOrdreModifierChampEntite<TModifierSymptomeMedicalPassageInfirmerie>;       \
  prefixe class TOrdreModifierChampTableauEntite<TModifierSymptomeMedicalPassageInfirmerie>; \
  prefixe class TOrdreModifierChampEntite<TModifierActeMedicalPassageInfirmerie>;           \
  prefixe class TOrdreModifierChampTableauEntite<TModifierActeMedicalPassageInfirmerie>;    \
  prefixe class TOrdreModifierChampEntite<TModifierTypeInterventionPassageInfirmerie>;      \
  prefixe class TOrdreModifierChampTableauEntite<TModifierTypeInterventionPassageInfirmerie>; \
  prefixe class TOrdreModifierChampEntite<TModifierIssueInterventionPassageInfirmerie>;     \
  prefixe class TOrdreModifierChampTableauEntite<TModifierIssueInterventionPassageInfirmerie>; \
  prefixe class TOrdreSupprimerEntite<TEntitePassageInfirmerie>;                            \
  prefixe class TOrdreSupprimerTableauEntite<TEntitePassageInfirmerie>;                     \
  prefixe class TOrdreSupprimerTousEntite<TEntitePassageInfirmerie>;
KORVALE_ORDRES_PASSAGE_INFIRMERIE(extern template)

}  // namespace korvale
