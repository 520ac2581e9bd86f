#pragma once
// The label tables changed through their generated orders: class tables of base files from
// 10.0.0.0 that number their records themselves, with the same record: an ident and a label,
// unique whatever its case (key 3; key 2 is the file position). They have no request family.
// One description, one order entity and one list of routines serve them all, given the table's
// names (`E`):
//   E::Extension, E::Nom, E::Classe, E::Module, E::Longueur (the label's capacity),
//   E::TailleFichier (the file record: the ident, the label, then filler), the order class
//   names (E::NomCreerParDefaut only for a table with a default order);
//   optionally E::CreerParDefaut (the default records, made in a new base, and after each read
//   of the table when E::ParDefautApresLecture), E::EstProtege (a record kept from label changes
//   (code 8) and from deletion unless forced (code 38)), E::MettreAJourDependants and
//   E::NettoyerAvantSuppression (what a deletion does to the records that name the record).
// Each family wraps KORVALE_ENTITE_LIBELLE with its own members (TableLibelleMedical.h for the
// infirmary, TableLibelleStage.h for the internship data).
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "domain/orders/OrdresEntite.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
template <size_t N>
struct TArticleLibelle {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<N> Libelle;
};
#pragma pack(pop)

namespace libelles {

enum : int16_t { Ident, Libelle };
inline constexpr int32_t CLE_LIBELLE = 3;

template <class E>
using TArticle = TArticleLibelle<E::Longueur>;
template <class E>
inline constexpr TChampTable CHAMPS[] = {
    {"Ident", 4, 4, champ::Valeur},
    {"Libelle", static_cast<uint16_t>(offsetof(TArticle<E>, Libelle)), static_cast<uint16_t>(E::Longueur + 1),
     champ::Texte}};
// The file record: the ident, the label, then the filler up to its size.
template <class E>
inline constexpr uint16_t BOURRAGE = static_cast<uint16_t>(E::TailleFichier - 5 - E::Longueur);
template <class E>
inline constexpr TPlaceFichier PLACES[] = {{Ident}, {Libelle}, Bourrage(BOURRAGE<E>)};
template <class E>
inline constexpr TDispositionFichier DISPOSITIONS[] = {
    {.Taille = E::TailleFichier, .Places = std::span<const TPlaceFichier>(PLACES<E>).first(BOURRAGE<E> > 0 ? 3 : 2)}};
template <class E>
inline constexpr TCleTable CLES[] = {
    {false, {KORVALE_SEGMENT(TArticle<E>, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(TArticle<E>, Libelle, ComparerChainesSansCasse)}}};

// The default records, through the entity's default order.
template <class E>
void CreerParDefautTable() {
  ExecuterOrdreEntite(Creer<TOrdreCreerParDefautEntite<E>>(uint8_t{0}));
}
template <class E>
constexpr TCreationParDefaut ParDefaut() {
  if constexpr (requires { E::NomCreerParDefaut; })
    return &CreerParDefautTable<E>;
  else
    return nullptr;
}
template <class E>
constexpr TCreationParDefaut ParDefautApresLecture() {
  if constexpr (requires { E::ParDefautApresLecture; })
    return E::ParDefautApresLecture ? ParDefaut<E>() : nullptr;
  else
    return nullptr;
}

template <class E>
inline constexpr TDescriptionTable DESCRIPTION = {.Extension = E::Extension,
                                                  .Nom = E::Nom,
                                                  .TailleMemoire = sizeof(TArticle<E>),
                                                  .Champs = CHAMPS<E>,
                                                  .Dispositions = DISPOSITIONS<E>,
                                                  .Cles = CLES<E>,
                                                  .ClePosition = 2 /* not the last key */,
                                                  .CreerParDefaut = ParDefaut<E>(),
                                                  .Depuis = {10, 0, 0, 0},
                                                  .Forme = TFormeDeclaration::Classe,
                                                  .Classe = E::Classe,
                                                  .NumerotationAutomatique = true,
                                                  .ApresLecture = ParDefautApresLecture<E>()};

template <class E>
struct TModifierLibelle {
  using Entite = E;
  static constexpr const char* Nom = E::NomModifierLibelle;
  static constexpr TParametreEntite Parametre = {"Libelle", TTypeParametreEntite::Texte, Libelle};
};

// The routines of one table, named by its unit.
template <class E>
struct TTable {
  static TTableDomaine& Moteur() { return ordres_entite::Table(E::Extension); }
  static TArticle<E>& Courant() { return ArticleDe<TArticle<E>>(Moteur()); }
  // Search on the label cut to its capacity, whatever its case; the record then current.
  static bool RechercherParLibelle(std::string_view libelle) {
    TArticle<E> modele{};
    modele.Libelle.Ecrire(libelle.substr(0, E::Longueur));
    return Moteur().Rechercher(CLE_LIBELLE, OctetsArticle(modele));
  }
  // The record whose label is exactly `libelle` (case included), 0 when none (position kept).
  static uint32_t TrouverParLibelleExact(std::string_view libelle) {
    TTableDomaine::TPosition position(Moteur());
    const std::string_view cherche = libelle.substr(0, E::Longueur);
    return RechercherParLibelle(cherche) && Courant().Libelle.Lire() == cherche ? Moteur().NumeroCourant() : 0;
  }
  static std::string DonnerLibelleDeReference(uint32_t numero) {
    std::string libelle;
    Moteur().SurReference(numero, [&] { return libelle = Courant().Libelle.Lire(), true; });
    return libelle;
  }
  static bool EstParDefaut() {
    if constexpr (requires(const uint8_t* a) { E::EstProtege(a); })
      return E::EstProtege(Moteur().Article());
    else
      return false;
  }
  // The default records whose label `RechercherParLibelle` does not find, each through the
  // creation order run here with the default order's genre (genre 1 writes nothing); a failure
  // joins the result with code 7.
  template <size_t N>
  static TResultat* CreerLibellesParDefaut(const char* const (&cles)[N][2], uint8_t genre) {
    TResultat* cumul = nullptr;
    for (const auto& cle : cles) {
      const std::string libelle = TraduireCleOuDefaut(cle[0], cle[1]).substr(0, E::Longueur);
      {
        TTableDomaine::TPosition position(Moteur());
        if (RechercherParLibelle(libelle)) continue;
      }
      auto* ordre = Creer<TOrdreCreerEntite<E>>(genre);
      ordre->EcrireParametreString(2, libelle);
      TResultat* r = ordres_entite::ExecuterIci(ordre);
      if (r != nullptr && r->EstErreur()) CumulerResultatParCode(r, cumul, {E::Module, 7, 0xFFFFFFFFu});
    }
    return cumul;
  }
  // Whether `libelle` is, case for case, the current text of one of the default keys.
  template <size_t N>
  static bool EstLibelleParDefaut(const char* const (&cles)[N][2], const uint8_t* article) {
    const std::string libelle = ArticleDeOctets<TArticle<E>>(article).Libelle.Lire();
    for (const auto& cle : cles)
      if (TraduireCleOuDefaut(cle[0], cle[1]).substr(0, E::Longueur) == libelle) return true;
    return false;
  }
  static TTableDomaine& Initialiser() {
    TTableDomaine& table = EnregistrerTableDomaine(DESCRIPTION<E>);
    if constexpr (requires { E::NomCreerParDefaut; })
      EnregistrerClassesOrdres<TOrdreCreerParDefautEntite<E>>();
    EnregistrerClassesOrdres<TOrdreCreerSurModeleEntite<E>, TOrdreCreerEntite<E>,
                             TOrdreModifierChampEntite<TModifierLibelle<E>>, TOrdreSupprimerEntite<E>,
                             TOrdreSupprimerTableauEntite<E>>();
    return table;
  }
};

}  // namespace libelles

// The order entity of one table (in namespace korvale), from its singular and the plural its
// array deletion is named with (TypeDeStage, TypesDeStage), and its orders under their wire
// names: TOrdreCreer<Entite>SurModele, TOrdreCreer<Entite>, TOrdreModifierLibelle<Entite>,
// TOrdreSupprimer<Entite>, TOrdreSupprimerTableau<Pluriel>. The trailing members are the
// entity's own (its family's and its table's). The classes are compiled once, in the table's
// unit (KORVALE_DEFINIR_ROUTINES_LIBELLE).
#define KORVALE_ENTITE_LIBELLE(Entite, Pluriel, extension, nom, module, longueur, tailleFichier, ...)       \
  struct TEntite##Entite {                                                                                \
    static constexpr const char* Extension = extension;                                                   \
    static constexpr const char* Nom = nom;                                                               \
    static constexpr const char* Classe = "TNet" #Entite;                                                 \
    static constexpr uint32_t Module = module;                                                            \
    static constexpr size_t Longueur = longueur;                                                          \
    static constexpr uint16_t TailleFichier = tailleFichier;                                              \
    static constexpr int32_t CleUnique = libelles::CLE_LIBELLE;                                           \
    static constexpr TParametreEntite ParametresCreation[] = {                                            \
        {"Libelle", TTypeParametreEntite::Texte, libelles::Libelle}};                                     \
    __VA_ARGS__                                                                                           \
    static constexpr const char* NomCreerSurModele = "TOrdreCreer" #Entite "SurModele";                   \
    static constexpr const char* NomCreer = "TOrdreCreer" #Entite;                                        \
    static constexpr const char* NomModifierLibelle = "TOrdreModifierLibelle" #Entite;                    \
    static constexpr const char* NomSupprimer = "TOrdreSupprimer" #Entite;                                \
    static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableau" #Pluriel;                 \
  };                                                                                                      \
  using TOrdreCreer##Entite##SurModele = TOrdreCreerSurModeleEntite<TEntite##Entite>;                     \
  using TOrdreCreer##Entite = TOrdreCreerEntite<TEntite##Entite>;                                         \
  using TOrdreModifierLibelle##Entite = TOrdreModifierChampEntite<libelles::TModifierLibelle<TEntite##Entite>>; \
  using TOrdreSupprimer##Entite = TOrdreSupprimerEntite<TEntite##Entite>;                                 \
  using TOrdreSupprimerTableau##Pluriel = TOrdreSupprimerTableauEntite<TEntite##Entite>;                  \
  KORVALE_ORDRES_LIBELLE(extern template, TEntite##Entite)

#define KORVALE_ORDRES_LIBELLE(prefixe, E)                                \
  prefixe class TOrdreCreerSurModeleEntite<E>;                             \
  prefixe class TOrdreCreerEntite<E>;                                      \
  prefixe class TOrdreModifierChampEntite<libelles::TModifierLibelle<E>>; \
  prefixe class TOrdreSupprimerEntite<E>;                                  \
  prefixe class TOrdreSupprimerTableauEntite<E>;

// The routines of one table, named after its entity: declared in its header, defined in its
// unit (which also compiles the entity's orders).
#define KORVALE_DECLARER_ROUTINES_LIBELLE(Entite)                                                            \
  void Initialiser##Entite();                                                                             \
  TTableDomaine& Table##Entite();                                                                         \
  bool Rechercher##Entite(uint32_t ident);                                                                \
  bool Rechercher##Entite##ParLibelle(std::string_view libelle);                                          \
  uint32_t DonnerNumero##Entite(uint32_t numero);                                                         \
  uint32_t DonnerReference##Entite(uint32_t ident);                                                       \
  bool Existe##Entite(uint32_t numero);                                                                   \
  std::string DonnerLibelle##Entite();                                                                    \
  std::string DonnerLibelle##Entite##DeReference(uint32_t numero);                                        \
  bool Est##Entite##ParDefaut();                                                                          \
  bool Creer##Entite(std::string_view libelle, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr); \
  bool ModifierLibelle##Entite(std::string_view libelle, uint8_t genre = 0,                               \
                               IPtr<IResultatParCode>* resultat = nullptr);                               \
  bool Supprimer##Entite(bool forcerSiParDefaut, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);

#define KORVALE_DEFINIR_ROUTINES_LIBELLE(Entite)                                                             \
  KORVALE_ORDRES_LIBELLE(template, TEntite##Entite)                                                       \
  namespace {                                                                                             \
  using TTable##Entite = libelles::TTable<TEntite##Entite>;                                               \
  }                                                                                                       \
  static_assert(EstDescriptionValide(libelles::DESCRIPTION<TEntite##Entite>));                            \
  void Initialiser##Entite() { TTable##Entite::Initialiser(); }                                           \
  TTableDomaine& Table##Entite() {                                                                        \
    return TableDomaineEnregistree(libelles::DESCRIPTION<TEntite##Entite>, Initialiser##Entite);          \
  }                                                                                                       \
  bool Rechercher##Entite(uint32_t ident) { return Table##Entite().RechercherParIdent(ident); }           \
  bool Rechercher##Entite##ParLibelle(std::string_view libelle) {                                         \
    return TTable##Entite::RechercherParLibelle(libelle);                                                 \
  }                                                                                                       \
  uint32_t DonnerNumero##Entite(uint32_t numero) { return Table##Entite().DonnerIdent(numero); }          \
  uint32_t DonnerReference##Entite(uint32_t ident) { return Table##Entite().DonnerReference(ident); }     \
  bool Existe##Entite(uint32_t numero) { return numero != 0 && Table##Entite().Existe(numero); }         \
  std::string DonnerLibelle##Entite() { return TTable##Entite::Courant().Libelle.Lire(); }                \
  std::string DonnerLibelle##Entite##DeReference(uint32_t numero) {                                       \
    return TTable##Entite::DonnerLibelleDeReference(numero);                                              \
  }                                                                                                       \
  bool Est##Entite##ParDefaut() { return TTable##Entite::EstParDefaut(); }                                \
  bool Creer##Entite(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {         \
    auto* ordre = Creer<TOrdreCreer##Entite>(genre);                                                      \
    ordre->EcrireParametreString(2, std::string(libelle.substr(0, TEntite##Entite::Longueur)));           \
    return ExecuterCreationEntite(ordre, resultat);                                                       \
  }                                                                                                       \
  bool ModifierLibelle##Entite(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) { \
    auto* ordre = Creer<TOrdreModifierLibelle##Entite>(genre);                                            \
    ordre->EcrireParametreString(2, std::string(libelle.substr(0, TEntite##Entite::Longueur)));           \
    return ExecuterOrdreEntite(ordre, resultat);                                                          \
  }                                                                                                       \
  bool Supprimer##Entite(bool forcerSiParDefaut, uint8_t genre, IPtr<IResultatParCode>* resultat) {       \
    return ExecuterOrdreEntite(Creer<TOrdreSupprimer##Entite>(forcerSiParDefaut, genre), resultat);       \
  }

}  // namespace korvale
