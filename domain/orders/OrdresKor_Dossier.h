#pragma once
// The generated orders of the dossiers (domain/schoollife/KorDossier) and their elements
// (KorElementDossier): the entities' descriptions for the order templates
// (domain/orders/OrdresEntite.h) and their classes under their wire names. Coded results carry
// module 175 (dossiers) and 174 (elements); own codes: 44 student, 112 subject, 111 staff member,
// 72 place, 121 actor, 115 dossier, 116 absence, 117 lateness, 118 exemption, 109 punishment,
// 119 sanction, 120 communication.
#include "domain/orders/OrdresListe.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"

namespace korvale {

inline constexpr uint32_t MODULE_DOSSIER = 175, MODULE_ELEMENT_DOSSIER = 174;

#define CHAMPS_DOSSIER(X)                                                                                  \
  X(Ident, champ::Valeur) X(GenreCategorieDossier, champ::Valeur)                                          \
  X(NumeroEleve, champ::Reference(".ELE", "Eleve r\xE9" "f\xE9renc\xE9 inexistant").Effacer())                       \
  X(NumeroObjetDossier, champ::Reference(".ODO", "Objet dossier inexistant").Effacer())                              \
  X(NumeroAgent, champ::Reference(".AGE", "Agent inexistant").Effacer())                                             \
  X(NumeroLieuDossier, champ::Reference(".LDO", "Lieu inexistant").Effacer())                                        \
  X(NumeroVictime, champ::Reference(".ADO", "Acteur dossier inexistant").Effacer())                                  \
  X(NumeroTemoin, champ::Reference(".ADO", "Acteur dossier inexistant").Effacer()) X(DateDossier, champ::Valeur)     \
  X(Commentaire, champ::Texte) X(Deploye, champ::Valeur) X(PublicationWeb, champ::Valeur)                  \
  X(Extrait, champ::MemoireSeule)
KORVALE_CHAMPS_TABLE(ChampDossier, TArticleDossier, CHAMPS_DOSSIER)
#undef CHAMPS_DOSSIER

struct TEntiteDossier {
  static constexpr const char* Extension = ".DOS";
  static constexpr uint32_t Module = MODULE_DOSSIER;
  static constexpr int32_t CleUnique = 0;
  // Student (44), subject (112), then agent (111), place (72), victim and witness (121) when given.
  static void VerifierReferences(const uint8_t* modele);
  // Its elements, then the automatic punishments that it alone holds, by their orders.
  static void MettreAJourDependants(uint32_t dossier, uint8_t genre);
};
// TOrdreCreerDossier: category, student, subject and date.
struct TEntiteCreerDossier : TEntiteDossier {
  using Modele = TEntiteDossier;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"_GenreCategorieDossier", TTypeParametreEntite::Entier, ChampDossier::GenreCategorieDossier},
      {"NumeroEleve", TTypeParametreEntite::Reference, ChampDossier::NumeroEleve},
      {"NumeroObjetDossier", TTypeParametreEntite::Reference, ChampDossier::NumeroObjetDossier},
      {"DateDossier", TTypeParametreEntite::DateHeure, ChampDossier::DateDossier}};
};

// TOrdreCreerDossierPourPunition: a dossier of category 0 with the punishment's student, subject
// and date, then its element (kind 3, not published; an error there: code 6).
struct TEntiteCreerDossierPourPunition : TEntiteDossier {
  using Modele = TEntiteDossier;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroPunition", TTypeParametreEntite::Reference, AUCUN_CHAMP, ".PUN"}};
  static void PreparerModele(TSerializable& ordre, uint8_t* modele);
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t dossier, uint8_t genre, TResultat* resultat);
};

// TOrdreCreerDossierPourSanction: a dossier of the given subject's category with the sanction's
// student and date, then its element (kind 4, not published; an error there: code 6).
struct TEntiteCreerDossierPourSanction : TEntiteDossier {
  using Modele = TEntiteDossier;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroSanction", TTypeParametreEntite::Reference, AUCUN_CHAMP, ".SAN"},
      {"NumeroObjetDossier", TTypeParametreEntite::Reference, ChampDossier::NumeroObjetDossier}};
  static void PreparerModele(TSerializable& ordre, uint8_t* modele);
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t dossier, uint8_t genre, TResultat* resultat);
};

// The publication, and with `PublierLesElementsDuDossier` every element's the same.
struct TModifierPublicationWebDossier {
  static constexpr TParametreEntite Parametres[] = {
      {"EstPublie", TTypeParametreEntite::Booleen, ChampDossier::PublicationWeb},
      {"PublierLesElementsDuDossier", TTypeParametreEntite::Booleen}};
  static void ApresModificationOrdre(TSerializable& ordre, uint32_t dossier, uint8_t genre);
};

#define ORDRES_DOSSIER(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                                    \
  ORDRE(t, TOrdreCreerDossierSurModele, TOrdreCreerSurModeleEntite<TEntiteDossier>)                                \
  ORDRE(t, TOrdreCreerDossier, TOrdreCreerEntite<TEntiteCreerDossier>)                                            \
  ORDRE(t, TOrdreCreerDossierPourPunition, TOrdreCreerEntite<TEntiteCreerDossierPourPunition>)                    \
  ORDRE(t, TOrdreCreerDossierPourSanction, TOrdreCreerEntite<TEntiteCreerDossierPourSanction>)                    \
  ORDRE(t, TOrdreModifierDossierSurModele, TOrdreModifierSurModeleEntite<TEntiteDossier>)                          \
  CHAMP(t, TModifierObjetDossierDeDossier, TOrdreModifierObjetDossierDeDossier, "NumeroObjetDossier", Reference,   \
        NumeroObjetDossier, TOrdreModifierObjetDossierTableauDossiers)                                            \
  CHAMP(t, TModifierAgentDeDossier, TOrdreModifierAgentDeDossier, "NumeroAgent", Reference, NumeroAgent)           \
  CHAMP(t, TModifierLieuDossierDeDossier, TOrdreModifierLieuDossierDeDossier, "NumeroLieuDossier", Reference,      \
        NumeroLieuDossier)                                                                                        \
  CHAMP(t, TModifierVictimeDeDossier, TOrdreModifierVictimeDeDossier, "NumeroVictime", Reference, NumeroVictime)   \
  CHAMP(t, TModifierTemoinDeDossier, TOrdreModifierTemoinDeDossier, "NumeroTemoin", Reference, NumeroTemoin)       \
  CHAMP(t, TModifierDeployeDeDossier, TOrdreModifierDeployeDeDossier, "Deploye", Booleen, Deploye)                 \
  PROPRE(t, TModifierPublicationWebDossier, TOrdreModifierPublicationWebDossier)                                  \
  ORDRE(t, TOrdreSupprimerDossier, TOrdreSupprimerEntite<TEntiteDossier>)                                         \
  ORDRE(t, TOrdreSupprimerTousLesDossiers, TOrdreSupprimerTousEntite<TEntiteDossier>)                             \
  ORDRE(t, TOrdreSupprimerTableauDossiers, TOrdreSupprimerTableauEntite<TEntiteDossier>)
KORVALE_DECLARER_ORDRES(ORDRES_DOSSIER, TEntiteDossier, ChampDossier)

#define CHAMPS_ELEMENT_DOSSIER(X)                                                                   \
  X(Ident, champ::Valeur) X(NumeroDossier, champ::Reference(".DOS", "Dossier inexistant").Effacer())          \
  X(GenreElement, champ::Valeur) X(NumeroElement, champ::Valeur) X(PublicationWeb, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampElementDossier, TArticleElementDossier, CHAMPS_ELEMENT_DOSSIER)
#undef CHAMPS_ELEMENT_DOSSIER

struct TEntiteElementDossier {
  static constexpr const char* Extension = ".EDO";
  static constexpr uint32_t Module = MODULE_ELEMENT_DOSSIER;
  static constexpr int32_t CleUnique = 0;
  // The dossier (115), then the filed record in its kind's table (116, 117, 118, 109, 119, 120).
  static void VerifierReferences(const uint8_t* modele);
};
// TOrdreCreerElementDossier: dossier, kind, the filed record (in the table of its kind, none for
// kind 6) and the publication.
struct TEntiteCreerElementDossier : TEntiteElementDossier {
  using Modele = TEntiteElementDossier;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroDossier", TTypeParametreEntite::Reference, ChampElementDossier::NumeroDossier},
      {"_GenreElement", TTypeParametreEntite::Entier, ChampElementDossier::GenreElement},
      {"NumeroElement", TTypeParametreEntite::Reference, ChampElementDossier::NumeroElement, nullptr, 3,
       DonnerExtensionGenreElementDossier},
      {"Publie", TTypeParametreEntite::Booleen, ChampElementDossier::PublicationWeb}};
};
// An element published publishes its dossier (not the dossier's other elements).
struct TModifierPublicationWebElementDossier {
  static constexpr TParametreEntite Parametre = {"EstPublie", TTypeParametreEntite::Booleen,
                                                 ChampElementDossier::PublicationWeb};
  static void ApresModification(uint32_t element);
};

#define ORDRES_ELEMENT_DOSSIER(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                            \
  ORDRE(t, TOrdreCreerElementDossierSurModele, TOrdreCreerSurModeleEntite<TEntiteElementDossier>)                  \
  ORDRE(t, TOrdreCreerElementDossier, TOrdreCreerEntite<TEntiteCreerElementDossier>)                              \
  PROPRE(t, TModifierPublicationWebElementDossier, TOrdreModifierPublicationWebElementDossier,                    \
         TOrdreModifierPublicationWebTableauDElementsDossier)                                                     \
  ORDRE(t, TOrdreSupprimerElementDossier, TOrdreSupprimerEntite<TEntiteElementDossier>)                           \
  ORDRE(t, TOrdreSupprimerTableauDElementsDossier, TOrdreSupprimerTableauEntite<TEntiteElementDossier>)
KORVALE_DECLARER_ORDRES(ORDRES_ELEMENT_DOSSIER, TEntiteElementDossier, ChampElementDossier)

}  // namespace korvale
