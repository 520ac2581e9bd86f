#pragma once
// The infirmary's two label tables: the medical symptoms a student shows (".SYM",
// "SYMPTOMEMEDICAL", KorSymptomeMedical) and the acts the nurse performs (".ACM",
// "ACTEMEDICAL", KorActeMedical). A visit (KorPassageInfirmerie) names at most one of each.
//
// Both tables are class tables of base files from 10.0.0.0 that number their records
// themselves, with the same record: a label of at most 40 characters, unique whatever its case
// (key 3; key 2 is the file position), 48 bytes on file. They have no request family and
// change through their generated orders only. One description, one order entity and one list of
// routines serve both, given the table's names (`E`):
//   E::Extension, E::Nom, E::Classe, E::Module, the order class names, E::ChampPassage (the
//   visits' field that names a record of the table) and E::TOrdreEffacerDansPassages (the
//   visits' array order that sets that field);
//   optionally E::CreerParDefaut (the default records; none: the default order creates nothing)
//   and E::EstProtege (a record kept from label changes (code 8) and from deletion unless
//   forced (code 38)).
// Deleting a record first clears it from the visits that name it (one array order; a failure
// there refuses the deletion with code 9).
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/orders/OrdresKor_PassageInfirmerie.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleLibelleMedical {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<40> Libelle;
  uint8_t Libre[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleLibelleMedical) == 52 && offsetof(TArticleLibelleMedical, Libelle) == 8);

#define CHAMPS_LIBELLE_MEDICAL(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampLibelleMedical, TArticleLibelleMedical, CHAMPS_LIBELLE_MEDICAL)
#undef CHAMPS_LIBELLE_MEDICAL

namespace libelles_medicaux {

inline constexpr int32_t CLE_LIBELLE = 3;
inline constexpr size_t LONGUEUR_LIBELLE = 40;
inline constexpr TPlaceFichier PLACES[] = {{ChampLibelleMedical::Ident}, {ChampLibelleMedical::Libelle}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS[] = {{.Taille = 48, .Places = PLACES}};
inline constexpr TCleTable CLES[] = {
    {false, {KORVALE_SEGMENT(TArticleLibelleMedical, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(TArticleLibelleMedical, Libelle, ComparerChainesSansCasse)}}};

// A new base's default records: the entity's default order.
template <class E>
void CreerParDefautTable() {
  ExecuterOrdreEntite(Creer<TOrdreCreerParDefautEntite<E>>(uint8_t{0}));
}

template <class E>
inline constexpr TDescriptionTable DESCRIPTION = {.Extension = E::Extension,
                                                  .Nom = E::Nom,
                                                  .TailleMemoire = sizeof(TArticleLibelleMedical),
                                                  .Champs = ChampLibelleMedical::CHAMPS,
                                                  .Dispositions = DISPOSITIONS,
                                                  .Cles = CLES,
                                                  .ClePosition = 2 /* not the last key */,
                                                  .CreerParDefaut = &CreerParDefautTable<E>,
                                                  .Depuis = {10, 0, 0, 0},
                                                  .Forme = TFormeDeclaration::Classe,
                                                  .Classe = E::Classe,
                                                  .NumerotationAutomatique = true};

template <class E>
struct TModifierLibelle {
  using Entite = E;
  static constexpr const char* Nom = E::NomModifierLibelle;
  static constexpr TParametreEntite Parametre = {"Libelle", TTypeParametreEntite::Texte, ChampLibelleMedical::Libelle};
};

// The routines of one table, named by its unit.
template <class E>
struct TTable {
  static TTableDomaine& Moteur() { return ordres_entite::Table(E::Extension); }
  static TArticleLibelleMedical& Courant() { return ArticleDe<TArticleLibelleMedical>(Moteur()); }
  // Exact search on the label cut to 40 characters, whatever its case; the record then current.
  static bool RechercherParLibelle(std::string_view libelle) {
    TArticleLibelleMedical modele{};
    modele.Libelle.Ecrire(libelle.substr(0, LONGUEUR_LIBELLE));
    return Moteur().Rechercher(CLE_LIBELLE, OctetsArticle(modele));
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
  static bool EstUtilise() {
    return !DonnerPassagesInfirmerieParReference(E::ChampPassage, Moteur().NumeroCourant()).empty();
  }
  // The default records, those whose label `RechercherParLibelle` does not find: each through
  // the creation order run here with the default order's genre (genre 1 writes nothing); a
  // failure joins the result with code 7.
  template <size_t N>
  static TResultat* CreerLibellesParDefaut(const char* const (&cles)[N][2], uint8_t genre) {
    TResultat* cumul = nullptr;
    for (const auto& cle : cles) {
      const std::string libelle = TraduireCleOuDefaut(cle[0], cle[1]).substr(0, LONGUEUR_LIBELLE);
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
  // The visits that name the record get none, in one array order with the deletion's genre.
  static void EffacerDansPassages(uint32_t numero, uint8_t genre) {
    ordres_entite::ExecuterDependantsIci<typename E::TOrdreEffacerDansPassages>(
        DonnerPassagesInfirmerieParReference(E::ChampPassage, numero), genre,
        [](TSerializable& ordre) { ordre.EcrireParametreCardinal(2, 0); });
  }
  static TTableDomaine& Initialiser() {
    TTableDomaine& table = EnregistrerTableDomaine(DESCRIPTION<E>);
    EnregistrerClassesOrdres<TOrdreCreerParDefautEntite<E>, TOrdreCreerSurModeleEntite<E>, TOrdreCreerEntite<E>,
                             TOrdreModifierChampEntite<TModifierLibelle<E>>, TOrdreSupprimerEntite<E>,
                             TOrdreSupprimerTableauEntite<E>>();
    return table;
  }
};

}  // namespace libelles_medicaux

// The order entity of one table (in namespace korvale), from its singular and plural
// (SymptomeMedical, SymptomesMedicals), and its orders under their wire names:
// TOrdreCreer<Pluriel>ParDefaut, TOrdreCreer<Entite>SurModele, TOrdreCreer<Entite>,
// TOrdreModifierLibelle<Entite>, TOrdreSupprimer<Entite>, TOrdreSupprimerTableau<Pluriel>. The
// trailing members are the entity's own (its default records, its protection). The classes are
// compiled once, in the table's unit (KORVALE_INSTANCIER_ORDRES_LIBELLE_MEDICAL).
#define KORVALE_ENTITE_LIBELLE_MEDICAL(Entite, Pluriel, extension, nom, module, ...)                       \
  struct TEntite##Entite {                                                                             \
    static constexpr const char* Extension = extension;                                                \
    static constexpr const char* Nom = nom;                                                            \
    static constexpr const char* Classe = "TNet" #Entite;                                              \
    static constexpr uint32_t Module = module;                                                         \
    static constexpr int32_t CleUnique = libelles_medicaux::CLE_LIBELLE;                               \
    static constexpr TParametreEntite ParametresCreation[] = {                                         \
        {"Libelle", TTypeParametreEntite::Texte, ChampLibelleMedical::Libelle}};                       \
    static constexpr uint32_t TArticlePassageInfirmerie::*ChampPassage =                               \
        &TArticlePassageInfirmerie::Numero##Entite;                                                    \
    using TOrdreEffacerDansPassages = TOrdreModifierChampTableauEntite<TModifier##Entite##PassageInfirmerie>; \
    static void MettreAJourDependants(uint32_t numero, uint8_t genre) {                                \
      libelles_medicaux::TTable<TEntite##Entite>::EffacerDansPassages(numero, genre);                  \
    }                                                                                                  \
    __VA_ARGS__                                                                                        \
    static constexpr const char* NomCreerParDefaut = "TOrdreCreer" #Pluriel "ParDefaut";               \
    static constexpr const char* NomCreerSurModele = "TOrdreCreer" #Entite "SurModele";                \
    static constexpr const char* NomCreer = "TOrdreCreer" #Entite;                                     \
    static constexpr const char* NomModifierLibelle = "TOrdreModifierLibelle" #Entite;                 \
    static constexpr const char* NomSupprimer = "TOrdreSupprimer" #Entite;                             \
    static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableau" #Pluriel;              \
  };                                                                                                   \
  using TOrdreCreer##Pluriel##ParDefaut = TOrdreCreerParDefautEntite<TEntite##Entite>;                 \
  using TOrdreCreer##Entite##SurModele = TOrdreCreerSurModeleEntite<TEntite##Entite>;                  \
  using TOrdreCreer##Entite = TOrdreCreerEntite<TEntite##Entite>;                                      \
  using TOrdreModifierLibelle##Entite =                                                                \
      TOrdreModifierChampEntite<libelles_medicaux::TModifierLibelle<TEntite##Entite>>;                 \
  using TOrdreSupprimer##Entite = TOrdreSupprimerEntite<TEntite##Entite>;                              \
  using TOrdreSupprimerTableau##Pluriel = TOrdreSupprimerTableauEntite<TEntite##Entite>;              \
  KORVALE_ORDRES_LIBELLE_MEDICAL(extern template, TEntite##Entite)

#define KORVALE_ORDRES_LIBELLE_MEDICAL(prefixe, E)                                \
  prefixe class TOrdreCreerParDefautEntite<E>;                                     \
  prefixe class TOrdreCreerSurModeleEntite<E>;                                     \
  prefixe class TOrdreCreerEntite<E>;                                              \
  prefixe class TOrdreModifierChampEntite<libelles_medicaux::TModifierLibelle<E>>; \
  prefixe class TOrdreSupprimerEntite<E>;                                          \
  prefixe class TOrdreSupprimerTableauEntite<E>;

// The routines of one table, named after its entity: declared in its header, defined in its unit
// (which also compiles the entity's orders).
#define KORVALE_DECLARER_ROUTINES_LIBELLE_MEDICAL(Entite, Pluriel)                                         \
  void Initialiser##Entite();                                                                          \
  TTableDomaine& Table##Entite();                                                                      \
  TArticleLibelleMedical& Entite##Courant();                                                           \
  bool Rechercher##Entite(uint32_t ident);                                                             \
  bool Rechercher##Entite##ParLibelle(std::string_view libelle);                                       \
  uint32_t DonnerNumero##Entite(uint32_t numero);                                                      \
  uint32_t DonnerReference##Entite(uint32_t ident);                                                    \
  bool Existe##Entite(uint32_t numero);                                                                \
  std::string DonnerLibelle##Entite();                                                                 \
  std::string DonnerLibelle##Entite##DeReference(uint32_t numero);                                     \
  bool Est##Entite##ParDefaut();                                                                       \
  bool Est##Entite##Utilise();                                                                         \
  bool Est##Entite##NonSupprimable();                                                                  \
  bool Creer##Pluriel##ParDefaut(uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);       \
  bool Creer##Entite(std::string_view libelle, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr); \
  bool ModifierLibelle##Entite(std::string_view libelle, uint8_t genre = 0,                            \
                               IPtr<IResultatParCode>* resultat = nullptr);                            \
  bool Supprimer##Entite(bool forcerSiParDefaut, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);

#define KORVALE_DEFINIR_ROUTINES_LIBELLE_MEDICAL(Entite, Pluriel)                                          \
  KORVALE_ORDRES_LIBELLE_MEDICAL(template, TEntite##Entite)                                            \
  namespace {                                                                                          \
  using TTable##Entite = libelles_medicaux::TTable<TEntite##Entite>;                                   \
  }                                                                                                    \
  void Initialiser##Entite() { TTable##Entite::Initialiser(); }                                        \
  TTableDomaine& Table##Entite() {                                                                     \
    return TableDomaineEnregistree(libelles_medicaux::DESCRIPTION<TEntite##Entite>, Initialiser##Entite); \
  }                                                                                                    \
  TArticleLibelleMedical& Entite##Courant() { return ArticleDe<TArticleLibelleMedical>(Table##Entite()); } \
  bool Rechercher##Entite(uint32_t ident) { return Table##Entite().RechercherParIdent(ident); }        \
  bool Rechercher##Entite##ParLibelle(std::string_view libelle) {                                      \
    return TTable##Entite::RechercherParLibelle(libelle);                                              \
  }                                                                                                    \
  uint32_t DonnerNumero##Entite(uint32_t numero) { return Table##Entite().DonnerIdent(numero); }       \
  uint32_t DonnerReference##Entite(uint32_t ident) { return Table##Entite().DonnerReference(ident); }  \
  bool Existe##Entite(uint32_t numero) { return numero != 0 && Table##Entite().Existe(numero); }      \
  std::string DonnerLibelle##Entite() { return Entite##Courant().Libelle.Lire(); }                     \
  std::string DonnerLibelle##Entite##DeReference(uint32_t numero) {                                    \
    return TTable##Entite::DonnerLibelleDeReference(numero);                                           \
  }                                                                                                    \
  bool Est##Entite##ParDefaut() { return TTable##Entite::EstParDefaut(); }                             \
  bool Est##Entite##Utilise() { return TTable##Entite::EstUtilise(); }                                 \
  bool Est##Entite##NonSupprimable() { return Est##Entite##ParDefaut() || Est##Entite##Utilise(); }    \
  bool Creer##Pluriel##ParDefaut(uint8_t genre, IPtr<IResultatParCode>* resultat) {                   \
    return ExecuterOrdreEntite(Creer<TOrdreCreer##Pluriel##ParDefaut>(genre), resultat);               \
  }                                                                                                    \
  bool Creer##Entite(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {      \
    auto* ordre = Creer<TOrdreCreer##Entite>(genre);                                                   \
    ordre->EcrireParametreString(2, std::string(libelle.substr(0, libelles_medicaux::LONGUEUR_LIBELLE))); \
    return ExecuterCreationEntite(ordre, resultat);                                                    \
  }                                                                                                    \
  bool ModifierLibelle##Entite(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) { \
    auto* ordre = Creer<TOrdreModifierLibelle##Entite>(genre);                                         \
    ordre->EcrireParametreString(2, std::string(libelle.substr(0, libelles_medicaux::LONGUEUR_LIBELLE))); \
    return ExecuterOrdreEntite(ordre, resultat);                                                       \
  }                                                                                                    \
  bool Supprimer##Entite(bool forcerSiParDefaut, uint8_t genre, IPtr<IResultatParCode>* resultat) {    \
    return ExecuterOrdreEntite(Creer<TOrdreSupprimer##Entite>(forcerSiParDefaut, genre), resultat);    \
  }

}  // namespace korvale
