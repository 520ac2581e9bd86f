#pragma once
// The tables of labelled national codes: the leaving reasons (".MSE", KorMotifDeSortie), the
// provenances (".PRV", KorProvenance), the student statuses (".STE", KorStatutEleve), the kinship
// links (".LPA", KorLienParente), the professions (".PON", KorProfession) and the situations
// (".SIT", KorSituation). Each holds a long label (40, unique whatever its case), a short label
// (10) and a SCONET code (2 or 1 characters); each is a class table that numbers its records
// itself, has no default rows, no protected record and no request family, and is changed
// through its generated orders. One description serves them all, given the table's record and
// its names (`E`):
//   E::TArticle   the 64-byte memory record (Position, Ident, LibelleLong, LibelleCourt,
//                 CodeSconet, Inutilise)
//   E::Extension, E::Nom, E::Classe, E::Module, E::ParametresCreation, and the order class
//   names of OrdresEntite.h; optionally E::Dispositions (older layouts, the current one last)
//   and E::Depuis (the base-file version the table exists from; absent: 10.0.0.0).
// Deleting an entry clears the references that other tables' records hold to it (the students'
// statuses, the guardians' professions ...): its record number goes to a later entry.
// Only the units of these tables include this header. Main thread only.
//
// ---- Tables of labelled national codes ----
// - Leaving reasons, provenances, student statuses, kinship links, professions and situations share one description
//   template (`libelles_sconet::DESCRIPTION<E>`), one order entity macro (`KORVALE_ENTITE_LIBELLES_SCONET[_AVEC]`:
//   the creation's parameters and the entity's own members such as older layouts or dependent deletions) and one
//   list of routines (`KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET` in the header,
//   `KORVALE_DEFINIR_ROUTINES_LIBELLES_SCONET` in the unit). A deleted entry's references are cleared
//   by their fields' deletion rules. The legacy enumeration of older bases (domain/structure/KorEnumeration) turns its values
//   into records of these tables, declared only for bases older than 10 by its own declaration routine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/orders/OrdresEntite.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale::libelles_sconet {

// The fields, in memory order, the same in both tables.
enum : int16_t { Ident, LibelleLong, LibelleCourt, CodeSconet, Inutilise };

#define KORVALE_CHAMP_LIBELLES_SCONET(nom, nature) \
  TChampTable{#nom, uint16_t(offsetof(TArticle, nom)), uint16_t(sizeof(TArticle::nom)), nature}
template <class TArticle>
inline constexpr TChampTable CHAMPS[] = {
    KORVALE_CHAMP_LIBELLES_SCONET(Ident, champ::Valeur), KORVALE_CHAMP_LIBELLES_SCONET(LibelleLong, champ::Texte),
    KORVALE_CHAMP_LIBELLES_SCONET(LibelleCourt, champ::Texte), KORVALE_CHAMP_LIBELLES_SCONET(CodeSconet, champ::Texte),
    KORVALE_CHAMP_LIBELLES_SCONET(Inutilise, champ::Valeur)};
#undef KORVALE_CHAMP_LIBELLES_SCONET

template <class TArticle>
inline constexpr TCleTable CLES[] = {{true, {KORVALE_SEGMENT(TArticle, LibelleLong, ComparerChainesSansCasse)}}};
inline constexpr int32_t CLE_LIBELLE = 2;
// One layout for every file version: the memory record without its position (60 bytes).
inline constexpr TDispositionFichier DISPOSITIONS[] = {{{}, 60}};
template <class E>
constexpr std::span<const TDispositionFichier> DispositionsDe() {
  if constexpr (requires { E::Dispositions; })
    return E::Dispositions;
  else
    return DISPOSITIONS;
}
template <class E>
constexpr uint32_t DepuisDe(size_t i) {
  if constexpr (requires { E::Depuis; })
    return E::Depuis[i];
  else
    return i == 0 ? 10 : 0;
}

// The after-read action: the default-rows order (which creates nothing).
template <class E>
void ApresLecture();

template <class E>
inline constexpr TDescriptionTable DESCRIPTION = {
    .Extension = E::Extension, .Nom = E::Nom, .TailleMemoire = sizeof(typename E::TArticle),
    .Champs = CHAMPS<typename E::TArticle>, .Dispositions = DispositionsDe<E>(), .Cles = CLES<typename E::TArticle>,
    .Depuis = {DepuisDe<E>(0), DepuisDe<E>(1), DepuisDe<E>(2), DepuisDe<E>(3)}, .Forme = TFormeDeclaration::Classe, .Classe = E::Classe,
    .NumerotationAutomatique = true, .ApresLecture = &ApresLecture<E>};

// The field changes of the generated orders.
template <class E>
struct TModifierLibelleLong {
  using Entite = E;
  static constexpr const char* Nom = E::NomModifierLibelleLong;
  static constexpr TParametreEntite Parametre = {"LibelleLong", TTypeParametreEntite::Texte, LibelleLong};
};
template <class E>
struct TModifierLibelleCourt {
  using Entite = E;
  static constexpr const char* Nom = E::NomModifierLibelleCourt;
  static constexpr TParametreEntite Parametre = {"LibelleCourt", TTypeParametreEntite::Texte, LibelleCourt};
};
template <class E>
struct TModifierCodeSconet {
  using Entite = E;
  static constexpr const char* Nom = E::NomModifierCodeSconet;
  static constexpr TParametreEntite Parametre = {"CodeSconet", TTypeParametreEntite::Texte, CodeSconet};
};
inline constexpr TParametreEntite PARAMETRES_CREATION[] = {{"LibelleLong", TTypeParametreEntite::Texte, LibelleLong}};
// The creations that also take the short label, or the code.
inline constexpr TParametreEntite PARAMETRES_CREATION_COURT[] = {
    {"LibelleLong", TTypeParametreEntite::Texte, LibelleLong}, {"LibelleCourt", TTypeParametreEntite::Texte, LibelleCourt}};
inline constexpr TParametreEntite PARAMETRES_CREATION_CODE[] = {
    {"LibelleLong", TTypeParametreEntite::Texte, LibelleLong}, {"CodeSconet", TTypeParametreEntite::Texte, CodeSconet}};

// The table's routines, named by each unit.
template <class E>
struct TTable {
  using TArticle = typename E::TArticle;
  static TTableDomaine& Moteur() { return ordres_entite::Table(E::Extension); }
  static TArticle& Courant() { return ArticleDe<TArticle>(Moteur()); }
  static void InitialiserArticle(uint8_t* article) { Moteur().InitialiserArticle(article); }
  static bool Rechercher(uint32_t ident) { return Moteur().RechercherParIdent(ident); }
  // Positions on the long label cut to 40 characters.
  static bool RechercherParLibelle(std::string_view libelle) {
    TArticle modele{};
    modele.LibelleLong.Ecrire(libelle);
    return Moteur().Rechercher(CLE_LIBELLE, reinterpret_cast<const uint8_t*>(&modele));
  }
  // The first entry at or after the label (cut to 40) in key 2, when it is the same label once
  // both are normalised; 0 otherwise. The cursor is kept.
  static uint32_t RechercherParLibelleNormalise(std::string_view libelle) {
    TTableDomaine::TPosition position(Moteur());
    TArticle modele{};
    modele.LibelleLong.Ecrire(libelle);
    if (!Moteur().RechercherDepuis(CLE_LIBELLE, reinterpret_cast<const uint8_t*>(&modele))) return 0;
    return SontLibellesDifferents(Courant().LibelleLong.Lire(), libelle.substr(0, 40)) ? 0 : Moteur().NumeroCourant();
  }
  static uint32_t DonnerIdentDeLibelle(std::string_view libelle) {
    TTableDomaine::TPosition position(Moteur());
    return RechercherParLibelle(libelle) ? Moteur().IdentCourant() : 0;
  }
  static std::string DonnerLibelle(uint32_t numero) {
    TTableDomaine::TPosition position(Moteur());
    return numero != 0 && LireArticleXi(Moteur().Xi(), numero) ? Courant().LibelleLong.Lire() : std::string();
  }
  static std::string DonnerLibelleCourant() {
    return Moteur().Existe(Moteur().NumeroCourant()) ? Courant().LibelleLong.Lire() : std::string();
  }
  // ---- Through the generated orders (genre, optional result; true when it succeeded) ----
  static bool CreerParDefaut(uint8_t genre, IPtr<IResultatParCode>* resultat) {
    return ExecuterOrdreEntite(Creer<TOrdreCreerParDefautEntite<E>>(genre), resultat);
  }
  static bool CreerSurModele(const uint8_t* modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
    return ExecuterCreationEntite(Creer<TOrdreCreerSurModeleEntite<E>>(modele, genre), resultat);
  }
  // `second`: the second creation parameter (short label or code), when the entity has one.
  static bool CreerDeLibelle(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat,
                             std::string_view second = {}) {
    auto* ordre = Creer<TOrdreCreerEntite<E>>(genre);
    ordre->EcrireParametreString(2, std::string(libelle.substr(0, 40)));
    if constexpr (std::size(E::ParametresCreation) > 1) {
      const size_t capacite = E::ParametresCreation[1].Champ == LibelleCourt ? 10 : sizeof(TArticle::CodeSconet) - 1;
      ordre->EcrireParametreString(3, std::string(second.substr(0, capacite)));
    }
    return ExecuterCreationEntite(ordre, resultat);
  }
  template <class C>
  static bool ModifierTexte(std::string_view texte, size_t capacite, uint8_t genre, IPtr<IResultatParCode>* resultat) {
    auto* ordre = Creer<TOrdreModifierChampEntite<C>>(genre);
    ordre->EcrireParametreString(2, std::string(texte.substr(0, capacite)));
    return ExecuterOrdreEntite(ordre, resultat);
  }
  static bool SupprimerCourant(bool forcer, uint8_t genre, IPtr<IResultatParCode>* resultat) {
    return ExecuterOrdreEntite(Creer<TOrdreSupprimerEntite<E>>(forcer, genre), resultat);
  }
  // Registers the table and the meta-information of its orders, in declaration order.
  static TTableDomaine& Initialiser() {
    TTableDomaine& table = EnregistrerTableDomaine(DESCRIPTION<E>);
    EnregistrerClassesOrdres<TOrdreCreerParDefautEntite<E>, TOrdreCreerSurModeleEntite<E>, TOrdreCreerEntite<E>,
                             TOrdreModifierChampEntite<TModifierLibelleLong<E>>,
                             TOrdreModifierChampEntite<TModifierLibelleCourt<E>>,
                             TOrdreModifierChampEntite<TModifierCodeSconet<E>>, TOrdreSupprimerEntite<E>,
                             TOrdreSupprimerTableauEntite<E>>();
    return table;
  }
};

template <class E>
void ApresLecture() {
  TTable<E>::CreerParDefaut(0, nullptr);
}

}  // namespace korvale::libelles_sconet

// The order entity of one table (in namespace korvale): its record, table, class and module, and
// its orders under their wire names, built from the entity's singular and plural
// (MotifDeSortie, MotifsDeSortie): TOrdreCreer<Pluriel>ParDefaut, TOrdreCreer<Entite>SurModele,
// TOrdreCreer<Entite>, TOrdreModifierLibelleLong<Entite>, TOrdreModifierLibelleCourt<Entite>,
// TOrdreModifierCodeSconet<Entite>, TOrdreSupprimer<Entite>, TOrdreSupprimerTableau<Pluriel>.
// The _AVEC form takes the creation parameters and more members of the entity (its layouts,
// its dependent updates ...). The order classes are declared `extern template`: the table's unit
// compiles them, through KORVALE_DEFINIR_ROUTINES_LIBELLES_SCONET.
#define KORVALE_ENTITE_LIBELLES_SCONET(Entite, Pluriel, TArticleEntite, extension, nom, classe, module)            \
  KORVALE_ENTITE_LIBELLES_SCONET_AVEC(Entite, Pluriel, TArticleEntite, extension, nom, classe, module,              \
                                      libelles_sconet::PARAMETRES_CREATION)
#define KORVALE_ENTITE_LIBELLES_SCONET_AVEC(Entite, Pluriel, TArticleEntite, extension, nom, classe, module,        \
                                            parametres, ...)                                                    \
  struct TEntite##Entite {                                                                                      \
    using TArticle = TArticleEntite;                                                                            \
    static constexpr const char* Extension = extension;                                                         \
    static constexpr const char* Nom = nom;                                                                     \
    static constexpr const char* Classe = classe;                                                               \
    static constexpr uint32_t Module = module;                                                                  \
    static constexpr int32_t CleUnique = libelles_sconet::CLE_LIBELLE;                                          \
    static constexpr const auto& ParametresCreation = parametres;                                               \
    __VA_ARGS__                                                                                                 \
    static constexpr const char* NomCreerParDefaut = "TOrdreCreer" #Pluriel "ParDefaut";                        \
    static constexpr const char* NomCreerSurModele = "TOrdreCreer" #Entite "SurModele";                         \
    static constexpr const char* NomCreer = "TOrdreCreer" #Entite;                                              \
    static constexpr const char* NomModifierLibelleLong = "TOrdreModifierLibelleLong" #Entite;                  \
    static constexpr const char* NomModifierLibelleCourt = "TOrdreModifierLibelleCourt" #Entite;                \
    static constexpr const char* NomModifierCodeSconet = "TOrdreModifierCodeSconet" #Entite;                    \
    static constexpr const char* NomSupprimer = "TOrdreSupprimer" #Entite;                                      \
    static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableau" #Pluriel;                       \
  };                                                                                                            \
  using TOrdreCreer##Pluriel##ParDefaut = TOrdreCreerParDefautEntite<TEntite##Entite>;                          \
  using TOrdreCreer##Entite##SurModele = TOrdreCreerSurModeleEntite<TEntite##Entite>;                           \
  using TOrdreCreer##Entite = TOrdreCreerEntite<TEntite##Entite>;                                               \
  using TOrdreModifierLibelleLong##Entite =                                                                     \
      TOrdreModifierChampEntite<libelles_sconet::TModifierLibelleLong<TEntite##Entite>>;                        \
  using TOrdreModifierLibelleCourt##Entite =                                                                    \
      TOrdreModifierChampEntite<libelles_sconet::TModifierLibelleCourt<TEntite##Entite>>;                       \
  using TOrdreModifierCodeSconet##Entite =                                                                      \
      TOrdreModifierChampEntite<libelles_sconet::TModifierCodeSconet<TEntite##Entite>>;                         \
  using TOrdreSupprimer##Entite = TOrdreSupprimerEntite<TEntite##Entite>;                                       \
  using TOrdreSupprimerTableau##Pluriel = TOrdreSupprimerTableauEntite<TEntite##Entite>;                       \
  KORVALE_ORDRES_LIBELLES_SCONET(extern template, TEntite##Entite)

// The order classes of the entity `E`, after `prefixe`: `extern template` in the entity's header
// (every unit that includes it uses the instances compiled once), `template` in the entity's own
// unit (KORVALE_INSTANCIER_ORDRES_LIBELLES_SCONET), which compiles them.
#define KORVALE_ORDRES_LIBELLES_SCONET(prefixe, E)                                                             \
  prefixe class TOrdreCreerParDefautEntite<E>;                                                                  \
  prefixe class TOrdreCreerSurModeleEntite<E>;                                                                  \
  prefixe class TOrdreCreerEntite<E>;                                                                           \
  prefixe class TOrdreModifierChampEntite<libelles_sconet::TModifierLibelleLong<E>>;                            \
  prefixe class TOrdreModifierChampEntite<libelles_sconet::TModifierLibelleCourt<E>>;                           \
  prefixe class TOrdreModifierChampEntite<libelles_sconet::TModifierCodeSconet<E>>;                             \
  prefixe class TOrdreSupprimerEntite<E>;                                                                       \
  prefixe class TOrdreSupprimerTableauEntite<E>;
#define KORVALE_INSTANCIER_ORDRES_LIBELLES_SCONET(Entite) KORVALE_ORDRES_LIBELLES_SCONET(template, TEntite##Entite)

// The routines of one table, named after its entity (KorStatutEleve.cpp ...): defined from the
// table's TTable over the entity `TEntite##Entite`; declared by
// KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET (RoutinesLibellesSconet.h).
#define KORVALE_DEFINIR_ROUTINES_LIBELLES_SCONET(Entite, Pluriel)                                                   \
  KORVALE_INSTANCIER_ORDRES_LIBELLES_SCONET(Entite)                                                             \
  namespace {                                                                                                   \
  using TTable##Entite = libelles_sconet::TTable<TEntite##Entite>;                                              \
  }                                                                                                             \
  void Initialiser##Entite() { TTable##Entite::Initialiser(); }                                                 \
  TTableDomaine& Table##Entite() { return TableDomaineEnregistree(libelles_sconet::DESCRIPTION<TEntite##Entite>, \
                                                                  Initialiser##Entite); }                       \
  bool Positionner##Entite##SurNumero(uint32_t ident) { return Table##Entite().RechercherParIdent(ident); }     \
  bool Positionner##Entite##SurLibelle(std::string_view libelle) {                                              \
    return TTable##Entite::RechercherParLibelle(libelle);                                                       \
  }                                                                                                             \
  uint32_t DonnerNumero##Entite(uint32_t numero) { return Table##Entite().DonnerIdent(numero); }                \
  uint32_t DonnerReference##Entite(uint32_t ident) { return Table##Entite().DonnerReference(ident); }           \
  uint32_t DonnerNumero##Entite##DeLibelle(std::string_view libelle) {                                          \
    return TTable##Entite::DonnerIdentDeLibelle(libelle);                                                       \
  }                                                                                                             \
  std::string DonnerLibelleLong##Entite(uint32_t numero) { return TTable##Entite::DonnerLibelle(numero); }      \
  std::string DonnerLibelleLong##Entite##Courant() { return TTable##Entite::DonnerLibelleCourant(); }           \
  bool Existe##Entite(uint32_t numero) { return numero != 0 && Table##Entite().Existe(numero); }               \
  uint32_t RechercherParLibelle##Entite(std::string_view libelle) {                                             \
    return TTable##Entite::RechercherParLibelleNormalise(libelle);                                              \
  }                                                                                                             \
  bool Parcourir##Pluriel(const std::function<bool()>& traitement) { return Table##Entite().Parcourir(traitement); } \
  bool Creer##Pluriel##ParDefaut(uint8_t genre, IPtr<IResultatParCode>* resultat) {                            \
    return TTable##Entite::CreerParDefaut(genre, resultat);                                                     \
  }                                                                                                             \
  bool Creer##Entite##SurModele(const TTable##Entite::TArticle& modele, uint8_t genre,                         \
                                IPtr<IResultatParCode>* resultat) {                                             \
    return TTable##Entite::CreerSurModele(reinterpret_cast<const uint8_t*>(&modele), genre, resultat);          \
  }                                                                                                             \
  bool Creer##Entite(std::string_view libelle, std::string_view second, uint8_t genre,                         \
                     IPtr<IResultatParCode>* resultat) {                                                        \
    return TTable##Entite::CreerDeLibelle(libelle, genre, resultat, second);                                    \
  }                                                                                                             \
  bool ModifierLibelleLong##Entite(std::string_view texte, uint8_t genre, IPtr<IResultatParCode>* resultat) {   \
    return TTable##Entite::ModifierTexte<libelles_sconet::TModifierLibelleLong<TEntite##Entite>>(texte, 40, genre, \
                                                                                                 resultat);   \
  }                                                                                                             \
  bool ModifierLibelleCourt##Entite(std::string_view texte, uint8_t genre, IPtr<IResultatParCode>* resultat) {  \
    return TTable##Entite::ModifierTexte<libelles_sconet::TModifierLibelleCourt<TEntite##Entite>>(texte, 10, genre, \
                                                                                                  resultat);  \
  }                                                                                                             \
  bool ModifierCodeSconet##Entite(std::string_view texte, uint8_t genre, IPtr<IResultatParCode>* resultat) {    \
    return TTable##Entite::ModifierTexte<libelles_sconet::TModifierCodeSconet<TEntite##Entite>>(                \
        texte, sizeof(TTable##Entite::TArticle::CodeSconet) - 1, genre, resultat);                              \
  }                                                                                                             \
  bool Supprimer##Entite(bool forcer, uint8_t genre, IPtr<IResultatParCode>* resultat) {                        \
    return TTable##Entite::SupprimerCourant(forcer, genre, resultat);                                           \
  }
