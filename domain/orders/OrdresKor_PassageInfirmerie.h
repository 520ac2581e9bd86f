#pragma once
// The generated orders of the infirmary visits (domain/schoollife/KorPassageInfirmerie): the
// entity's description for the order templates (domain/orders/OrdresEntite.h,
// OrdreTexteLongEntite.h) and its classes under their wire names. Coded results carry module
// 167. A visit takes its ident from the base's counter word 149.
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresListe.h"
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
  // In order: the student (44), the accompanying student (44), the symptom (129), the act (130),
  // the comment (126), each with the missing record number.
  static void VerifierReferences(const uint8_t* modele);
  // A visit made while its student has no course at the departure's place is out of course (a
  // failure there joins the result with code 4; the visit stays).
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t numero, uint8_t genre, TResultat* resultat);
  // The comment's chain goes with the visit.
  static void NettoyerAvantSuppression(const uint8_t* article);
};


#define ORDRES_PASSAGE_INFIRMERIE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                       \
  ORDRE(t, TOrdreCreerPassageInfirmerieSurModele, TOrdreCreerSurModeleEntite<TEntitePassageInfirmerie>)        \
  ORDRE(t, TOrdreCreerPassageInfirmerie, TOrdreCreerEntite<TEntitePassageInfirmerie>)                          \
  CHAMP(t, TModifierHeureDepartPassageInfirmerie, TOrdreModifierHeureDepartPassageInfirmerie, "HeureDepart",   \
        DateHeure, HeureDepart)                                                                                \
  CHAMP(t, TModifierHeureRetourPassageInfirmerie, TOrdreModifierHeureRetourPassageInfirmerie, "HeureRetour",   \
        DateHeure, HeureRetour)                                                                                \
  CHAMP(t, TModifierAccompagnateurPassageInfirmerie, TOrdreModifierAccompagnateurPassageInfirmerie,            \
        "NumeroAccompagnateur", Reference, NumeroAccompagnateur,                                               \
        TOrdreModifierAccompagnateurTableauPassageInfirmerie)                                                  \
  TEXTE(t, TModifierCommentairePassageInfirmerie, TOrdreModifierCommentairePassageInfirmerie,                  \
        "NumeroCommentaire", "Commentaire", NumeroCommentaire)                                                 \
  CHAMP(t, TModifierHorsCoursPassageInfirmerie, TOrdreModifierHorsCoursPassageInfirmerie, "HorsCours",         \
        Booleen, HorsCours)                                                                                    \
  CHAMP(t, TModifierSymptomeMedicalPassageInfirmerie, TOrdreModifierSymptomeMedicalPassageInfirmerie,          \
        "NumeroSymptomeMedical", Reference, NumeroSymptomeMedical,                                             \
        TOrdreModifierSymptomeMedicalTableauPassagesInfirmeries)                                               \
  CHAMP(t, TModifierActeMedicalPassageInfirmerie, TOrdreModifierActeMedicalPassageInfirmerie,                  \
        "NumeroActeMedical", Reference, NumeroActeMedical, TOrdreModifierActeMedicalTableauPassagesInfirmeries) \
  CHAMP(t, TModifierTypeInterventionPassageInfirmerie, TOrdreModifierTypeInterventionPassageInfirmerie,        \
        "_TypeIntervention", Entier, TypeIntervention, TOrdreModifierTypeInterventionTableauPassagesInfirmeries) \
  CHAMP(t, TModifierIssueInterventionPassageInfirmerie, TOrdreModifierIssueInterventionPassageInfirmerie,      \
        "_IssueIntervention", Entier, IssueIntervention,                                                       \
        TOrdreModifierIssueInterventionTableauPassagesInfirmeries)                                             \
  ORDRE(t, TOrdreSupprimerPassageInfirmerie, TOrdreSupprimerEntite<TEntitePassageInfirmerie>)                  \
  ORDRE(t, TOrdreSupprimerTableauPassagesInfirmeries, TOrdreSupprimerTableauEntite<TEntitePassageInfirmerie>)  \
  ORDRE(t, TOrdreSupprimerTousLesPassagesInfirmeries, TOrdreSupprimerTousEntite<TEntitePassageInfirmerie>)
KORVALE_DECLARER_ORDRES(ORDRES_PASSAGE_INFIRMERIE, TEntitePassageInfirmerie, ChampPassageInfirmerie)

}  // namespace korvale
