#pragma once
// The generated orders of the competence referential: pillars (module 187), pillar elements
// (188) and competences (189), as entity descriptions for the order templates
// (domain/orders/OrdresEntite.h) and their classes under their wire names.
//
// Departures from the family: a model's parent that does not exist answers 131 (pillar) or 132
// (element), a label that does not exist 126, both before the conversion error (11); a record
// under a special pillar may not be changed (8) nor deleted unless forced (38). Deletions cascade
// through the sub-orders run here with the same genre: a pillar's class-pillar relations, then
// its elements; an element's competences; a record's label text goes with it. A competence's
// default creation imports the referential file (KorImportCompetence).
// Included by the referential's units and by code that builds these orders itself.
#include <cstdint>

#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorElementPilierDeCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresListe.h"
#include "foundation/objects/Crochets.h"

namespace korvale {

#define CHAMPS_PILIER(X) X(Ident, champ::Valeur) X(Nom, champ::Texte) X(Libelle, champ::Texte) X(Inutilise, champ::Valeur)
KORVALE_CHAMPS_TABLE(champ_pilier, TArticlePilierDeCompetence, CHAMPS_PILIER)
#undef CHAMPS_PILIER

// ------------------------------------------------------------------ pillars

struct TEntitePilierDeCompetence {
  static constexpr const char* Extension = ".PIL";
  static constexpr uint32_t Module = MODULE_PILIER_DE_COMPETENCE;
  static constexpr int32_t CleUnique = 3;  // the name, without case
  static constexpr TParametreEntite ParametresCreation[] = {{"Libelle", TTypeParametreEntite::Texte, champ_pilier::Libelle},
                                                           {"Code", TTypeParametreEntite::Texte, champ_pilier::Nom}};
  static bool EstModificationInterdite(const uint8_t* article);
  static bool EstProtege(const uint8_t* article) { return EstModificationInterdite(article); }
  // The pillar's class-pillar relations, then its elements.
  static void MettreAJourDependants(uint32_t pilier, uint8_t genre);
};
#define ORDRES_PILIER_DE_COMPETENCE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                     \
  ORDRE(t, TOrdreCreerPilierDeCompetenceParDefaut, TOrdreCreerParDefautEntite<TEntitePilierDeCompetence>)      \
  ORDRE(t, TOrdreCreerPilierDeCompetenceSurModele, TOrdreCreerSurModeleEntite<TEntitePilierDeCompetence>)      \
  ORDRE(t, TOrdreCreerPilierDeCompetence, TOrdreCreerEntite<TEntitePilierDeCompetence>)                        \
  CHAMP(t, TModifierCodePilierDeCompetence, TOrdreModifierCodePilierDeCompetence, "Code", Texte, Nom)          \
  CHAMP(t, TModifierLibellePilierDeCompetence, TOrdreModifierLibellePilierDeCompetence, "Libelle", Texte,      \
        Libelle)                                                                                               \
  ORDRE(t, TOrdreSupprimerPilierDeCompetence, TOrdreSupprimerEntite<TEntitePilierDeCompetence>)                \
  ORDRE(t, TOrdreSupprimerTableauPiliersDeCompetence, TOrdreSupprimerTableauEntite<TEntitePilierDeCompetence>)
KORVALE_DECLARER_ORDRES(ORDRES_PILIER_DE_COMPETENCE, TEntitePilierDeCompetence, champ_pilier)

// ------------------------------------------------------------------ elements and competences

// The orders' description of one lower level, from its table traits `T` and its order traits:
//   T::Module, T::CodeParentAbsent and T::NomParametreParent (the wire names are the list's).
template <class T>
struct TEntiteNiveauReferentiel : T {
  static constexpr int32_t CleUnique = referentiel_competence::CLE_PARENT_ORDRE;
  static constexpr TParametreEntite ParametresCreation[] = {
      {T::NomParametreParent, TTypeParametreEntite::Reference, referentiel_competence::Parent},
      {"Ordre", TTypeParametreEntite::Cardinal, referentiel_competence::Ordre},
      {"Libelle", TTypeParametreEntite::Texte, AUCUN_CHAMP}};
  static TArticleReferentielCompetence De(const uint8_t* a) {
    return ArticleDeOctets<TArticleReferentielCompetence>(a);
  }
  static void VerifierReferences(const uint8_t* modele) {
    const TArticleReferentielCompetence a = De(modele);
    if (a.Parent == 0 || !ExisteDansTableDomaine(T::ExtensionParent, a.Parent))
      LeverExceptionResultatParCode(T::CodeParentAbsent, a.Parent);
    if (a.Libelle != 0 && !ExisteTexteLong(a.Libelle)) LeverExceptionResultatParCode(126, a.Libelle);
  }
  static bool EstModificationInterdite(const uint8_t* article) { return T::EstParentParticulier(De(article).Parent); }
  static bool EstProtege(const uint8_t* article) { return EstModificationInterdite(article); }
  static void NettoyerAvantSuppression(const uint8_t* article) {
    if (const uint32_t libelle = De(article).Libelle; libelle != 0) SupprimerTexteLong(libelle);
  }
  // The label of a record created from its fields, through the label order run here.
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t numero, uint8_t genre, TResultat* resultat);
};

template <class E>
struct TModifierCodeReferentiel {
  using Entite = E;
  static constexpr TParametreEntite Parametre = {"Code", TTypeParametreEntite::Texte, referentiel_competence::Code};
};
template <class E>
struct TModifierLibelleReferentiel {
  using Entite = E;
  static constexpr const char* NomNumero = "NumeroLibelle";
  static constexpr const char* NomTexte = "Libelle";
  static constexpr int16_t Champ = referentiel_competence::Libelle;
};

template <class T>
TResultat* TEntiteNiveauReferentiel<T>::ApresCreation(TSerializable& ordre, uint32_t numero, uint8_t genre,
                                                      TResultat* resultat) {
  const std::string libelle = ordre.LireParametreString(4);
  if (numero == 0 || libelle.empty()) return resultat;
  auto* modification =
      Creer<TOrdreModifierTexteLongEntite<TModifierLibelleReferentiel<TEntiteNiveauReferentiel<T>>>>(0u, libelle, genre);
  modification->DefinirArticle(numero);
  TResultat* erreur = ordres_entite::ExecuterIci(modification);
  CumulerResultatParCode(erreur, resultat, {T::Module, 4, numero});
  return resultat;
}

struct TOrdresElementPilierDeCompetence : TTableElementPilierDeCompetence {
  static constexpr uint32_t Module = MODULE_ELEMENT_PILIER_DE_COMPETENCE;
  static constexpr uint32_t CodeParentAbsent = 131;
  static constexpr const char* NomParametreParent = "NumeroPilierDeCompetence";
  // The element's competences.
  static void MettreAJourDependants(uint32_t element, uint8_t genre);
};
using TEntiteElementPilierDeCompetence = TEntiteNiveauReferentiel<TOrdresElementPilierDeCompetence>;

struct TOrdresCompetence : TTableCompetence {
  static constexpr uint32_t Module = MODULE_COMPETENCE;
  static constexpr uint32_t CodeParentAbsent = 132;
  static constexpr const char* NomParametreParent = "NumeroElementPilierDeCompetence";
  // The import of the referential file (nothing in genre 1); always a success.
  static TResultat* CreerParDefaut(uint8_t genre);
};
using TEntiteCompetence = TEntiteNiveauReferentiel<TOrdresCompetence>;

// The two lower levels' orders (their code and label changes from the shared templates above).
#define ORDRES_NIVEAU_REFERENTIEL(E, Creer, CreerSurModele, ModifierCode, ModifierLibelle, Supprimer, SupprimerTableau, \
                                  ORDRE, t)                                                                       \
  ORDRE(t, CreerSurModele, TOrdreCreerSurModeleEntite<E>)                                                         \
  ORDRE(t, Creer, TOrdreCreerEntite<E>)                                                                           \
  ORDRE(t, ModifierCode, TOrdreModifierChampEntite<TModifierCodeReferentiel<E>>)                                  \
  ORDRE(t, ModifierLibelle, TOrdreModifierTexteLongEntite<TModifierLibelleReferentiel<E>>)                        \
  ORDRE(t, Supprimer, TOrdreSupprimerEntite<E>)                                                                   \
  ORDRE(t, SupprimerTableau, TOrdreSupprimerTableauEntite<E>)
#define ORDRES_ELEMENT_PILIER_DE_COMPETENCE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                               \
  ORDRES_NIVEAU_REFERENTIEL(TEntiteElementPilierDeCompetence, TOrdreCreerElementPilierDeCompetence,             \
                            TOrdreCreerElementPilierDeCompetenceSurModele, TOrdreModifierCodeElementPilierDeCompetence, \
                            TOrdreModifierLibelleElementPilierDeCompetence, TOrdreSupprimerElementPilierDeCompetence, \
                            TOrdreSupprimerTableauElementsPilierDeCompetence, ORDRE, t)
#define ORDRES_COMPETENCE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                                 \
  ORDRE(t, TOrdreCreerCompetenceParDefaut, TOrdreCreerParDefautEntite<TEntiteCompetence>)                       \
  ORDRES_NIVEAU_REFERENTIEL(TEntiteCompetence, TOrdreCreerCompetence, TOrdreCreerCompetenceSurModele,           \
                            TOrdreModifierCodeCompetence, TOrdreModifierLibelleCompetence, TOrdreSupprimerCompetence, \
                            TOrdreSupprimerTableauCompetences, ORDRE, t)
KORVALE_DECLARER_ORDRES(ORDRES_ELEMENT_PILIER_DE_COMPETENCE, TEntiteElementPilierDeCompetence, referentiel_competence)
KORVALE_DECLARER_ORDRES(ORDRES_COMPETENCE, TEntiteCompetence, referentiel_competence)

// ------------------------------------------------------------------ wrappers
// Each runs its order (genre 0 execute, 1 check only) and answers true when it succeeded (a
// creation: and the new record can be read; it is then current). The optional result by code
// gives the failure.
bool CreerPilierDeCompetence(const std::string& libelle, const std::string& code, uint8_t genre = 0,
                             IPtr<IResultatParCode>* resultat = nullptr);
bool CreerElementPilierDeCompetenceSurModele(const TArticleElementPilierDeCompetence& modele, uint8_t genre = 0,
                                            IPtr<IResultatParCode>* resultat = nullptr);
bool CreerCompetenceParDefaut(uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool CreerCompetenceSurModele(const TArticleCompetence& modele, uint8_t genre = 0,
                              IPtr<IResultatParCode>* resultat = nullptr);

// Hook of the class-pillar relations (their unit fills it): deletes the relations of a pillar
// through their array order run here with `genre`; answers the order's result (nil: success).
TCrochetUnique<TResultat*(uint32_t pilier, uint8_t genre)>& SuppressionRelationsClassesPilier();

}  // namespace korvale
