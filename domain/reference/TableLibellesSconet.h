#pragma once
// The twin tables of labelled national codes: the leaving reasons (".MSE", KorMotifDeSortie) and
// the provenances (".PRV", KorProvenance). Both hold a long label (40, unique whatever its
// case), a short label (10) and a SCONET code (2 for the leaving reasons, 1 for the
// provenances); both are class tables that number their records themselves, have no default
// rows, no protected record and no request family, and are changed through their generated
// orders. One description serves both, given the table's record and its names (`E`):
//   E::TArticle   the 64-byte memory record (Position, Ident, LibelleLong, LibelleCourt,
//                 CodeSconet, Inutilise)
//   E::Extension, E::Nom, E::Classe, E::Module, and the order class names of OrdresEntite.h.
// Only the two units include this header. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/orders/OrdresEntite.h"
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
inline constexpr TCleTable CLES[] = {{true, {KORVALE_SEGMENT(TArticle, Ident, ComparerCardinaux)}},
                                     {false, {KORVALE_SEGMENT(TArticle, Position, ComparerEntiers)}},
                                     {true, {KORVALE_SEGMENT(TArticle, LibelleLong, ComparerChainesSansCasse)}}};
inline constexpr int32_t CLE_LIBELLE = 3;
// One layout for every file version: the memory record without its position (60 bytes).
inline constexpr TDispositionFichier DISPOSITIONS[] = {{{}, 60}};

// The after-read action: the default-rows order (which creates nothing).
template <class E>
void ApresLecture();

template <class E>
inline constexpr TDescriptionTable DESCRIPTION = {
    .Extension = E::Extension, .Nom = E::Nom, .TailleMemoire = sizeof(typename E::TArticle),
    .Champs = CHAMPS<typename E::TArticle>, .Dispositions = DISPOSITIONS, .Cles = CLES<typename E::TArticle>,
    .ClePosition = 2, .Depuis = {10, 0, 0, 0}, .Forme = TFormeDeclaration::Classe, .Classe = E::Classe,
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
  static bool CreerDeLibelle(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
    auto* ordre = Creer<TOrdreCreerEntite<E>>(genre);
    ordre->EcrireParametreString(2, std::string(libelle.substr(0, 40)));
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

// The order entity of one twin (in namespace korvale): its record, table, class and module, and
// its orders under their wire names, built from the entity's singular and plural
// (MotifDeSortie, MotifsDeSortie): TOrdreCreer<Pluriel>ParDefaut, TOrdreCreer<Entite>SurModele,
// TOrdreCreer<Entite>, TOrdreModifierLibelleLong<Entite>, TOrdreModifierLibelleCourt<Entite>,
// TOrdreModifierCodeSconet<Entite>, TOrdreSupprimer<Entite>, TOrdreSupprimerTableau<Pluriel>.
#define KORVALE_ENTITE_LIBELLES_SCONET(Entite, Pluriel, TArticleEntite, extension, nom, classe, module)            \
  struct TEntite##Entite {                                                                                      \
    using TArticle = TArticleEntite;                                                                            \
    static constexpr const char* Extension = extension;                                                         \
    static constexpr const char* Nom = nom;                                                                     \
    static constexpr const char* Classe = classe;                                                               \
    static constexpr uint32_t Module = module;                                                                  \
    static constexpr int32_t CleUnique = libelles_sconet::CLE_LIBELLE;                                          \
    static constexpr const TParametreEntite (&ParametresCreation)[1] = libelles_sconet::PARAMETRES_CREATION;    \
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
  using TOrdreSupprimerTableau##Pluriel = TOrdreSupprimerTableauEntite<TEntite##Entite>;
