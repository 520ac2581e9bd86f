/*
 * Describes the track table to the domain engine as constant data (fields, file layout, key,
 * requests), registers it at start-up, then works on whichever record the engine holds as current.
 * A caller therefore positions first, by RechercherFiliere or a record number, and only then
 * tests, reads or deletes. Requests and direct callers end in the same CreerFiliere and
 * SupprimerFiliere. Protection is not tested inside SupprimerFiliere: the deletion request tests
 * use by a class, while the confirmation routine and SupprimerFilieresNonProtegees apply the full
 * FiliereProtegee test beforehand. SupprimerListeFilieres deletes whatever list it is given.
 */
#include "domain/reference/KorFiliere.h"

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/SuppressionAvecConfirmation.h"
#include "foundation/text/Traduction.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_FILIERE(X)                                                             \
  X(Ident, champ::Valeur) X(Genre, champ::Plage(0, 2)) X(Libelle, champ::Texte) X(Texte, champ::Texte) \
  X(Creee, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampFiliere, TArticleFiliere, CHAMPS_FILIERE)
#undef CHAMPS_FILIERE

namespace {
constexpr int32_t CLE_LIBELLE_FILIERE = 2;
constexpr uint16_t OP_SUPPRIMER_LISTE_FILIERES = 0x0301;

// The national tracks, in their order of creation (Windows-1252).
struct TFiliereNationale {
  uint8_t Genre;
  const char* Libelle;
};
// Must keep exactly 40 rows: a missing one would be zero-filled, leaving a null Libelle for the
// string comparisons below. A literal is split after an escape when the next letter is a
// hexadecimal digit, as in "sp\xE9" "cifique", since the escape would otherwise swallow the "c";
// "6\xE8me" needs no split because "m" is not one.
constexpr TFiliereNationale FILIERES_NATIONALES[NOMBRE_FILIERES_NATIONALES] = {
    {0, "6\xE8me"},
    {0, "5\xE8me"},
    {0, "4\xE8me (y.c. technologiques)"},
    {0, "3\xE8me (y.c. technologiques et projet professionnel)"},
    {0, "Autres niveaux de coll\xE8ge (CLIPA, CPA, UPI, CLR, alternance)"},
    {0, "Total des SEGPA"},
    {1, "Seconde de d\xE9termination"},
    {1, "Autres secondes (techno sp\xE9" "cifique, BT et sp\xE9" "ciale)"},
    {1, "1\xE8re S"},
    {1, "1\xE8re L"},
    {1, "1\xE8re ES"},
    {1, "1\xE8re STI"},
    {1, "1\xE8re STL"},
    {1, "1\xE8re SMS"},
    {1, "1\xE8re STT"},
    {1, "Autres 1\xE8re technologiques"},
    {1, "1\xE8re d'adaptation"},
    {1, "Terminale S"},
    {1, "Terminale L"},
    {1, "Terminale ES"},
    {1, "Terminale STI"},
    {1, "Terminale STL"},
    {1, "Terminale SMS"},
    {1, "Terminale STT"},
    {1, "Autres terminales technologiques"},
    {2, "1\xE8re ann\xE9" "e de CAP (en 2 ans) production"},
    {2, "1\xE8re ann\xE9" "e de CAP (en 2 ans) services"},
    {2, "2\xE8me ann\xE9" "e de CAP (en 2 ans) production"},
    {2, "2\xE8me ann\xE9" "e de CAP (en 2 ans) services"},
    {2, "2nde professionnelle (BEP en 2 ans) production"},
    {2, "2nde professionnelle (BEP en 2 ans) services"},
    {2, "Terminale professionnelle (BEP en 2 ans) production"},
    {2, "Terminale professionnelle (BEP en 2 ans) services"},
    {2, "1\xE8re professionnelle (BAC PRO en 2 ans) production"},
    {2, "1\xE8re professionnelle (BAC PRO en 2 ans) services"},
    {2, "Terminale professionnelle (BAC PRO en 2 ans) production"},
    {2, "Terminale professionnelle (BAC PRO en 2 ans) services"},
    {2, "4\xE8me technologique"},
    {2, "3\xE8me technologique et \xE0 voie professionnelle"},
    {2, "Autres niveaux de second cycle professionnel"}};
// An older spelling of the third label that is national too.
constexpr const char* FILIERE_NATIONALE_ANCIENNE = "4\xE8me (y.c. technologiques";

}  // namespace

// The file record is the 172 bytes of TArticleFiliere less the 4 of Position, which the field list
// omits: 4 + 1 + 81 + 81 + 1 = 168. A new field changes this sum.
inline constexpr TDispositionFichier DISPOSITIONS_FILIERE[] = {{.Taille = 168}};
// Kind is compared before label, so a label may recur under another kind, but "Terminale S" and
// "TERMINALE S" collide within kind 1.
inline constexpr TCleTable CLES_FILIERE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleFiliere, Genre, ComparerOctets),
      KORVALE_SEGMENT(TArticleFiliere, Libelle, ComparerChainesSansCasse)}}};
// Creation: [kind][label, 81 bytes length-prefixed][second text, 81]. Deletion of the
// parameter's ident: a track a class designates stays; the list form is not served.
inline constexpr TChampRequete LU_CREATION_FILIERE[] = {lu::Octet, lu::Texte(80), lu::Texte(80)};
// The deletion handler reads nothing from its context: both calls act on the current track. The
// class test comes first, so a designated track never reaches SupprimerFiliere. A national track
// that no class designates can be deleted this way; CreerFilieresParDefaut puts it back the next
// time it runs.
inline constexpr TRequeteTable REQUETES_FILIERE[] = {
    {OP_CREER, LU_CREATION_FILIERE, [](TContexteRequete& r) { return CreerFiliere(r.U8(0), r.Texte(1), r.Texte(2)); }},
    {OP_SUPPRIMER, {}, [](TContexteRequete&) { return !FiliereUtiliseeParUneClasse() && SupprimerFiliere(); },
     TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
inline constexpr TDescriptionTable DESCRIPTION_FILIERE = {.Extension = ".FIL",
                                                          .Code = 5,
                                                          .Compteur = 3,
                                                          .Famille = 0x6B,
                                                          .TailleMemoire = sizeof(TArticleFiliere),
                                                          .Champs = ChampFiliere::CHAMPS,
                                                          .Dispositions = DISPOSITIONS_FILIERE,
                                                          .Cles = CLES_FILIERE,
                                                          .CreerParDefaut = CreerFilieresParDefaut,
                                                          .Requetes = REQUETES_FILIERE};
static_assert(EstDescriptionValide(DESCRIPTION_FILIERE));

void InitialiserFiliere() { EnregistrerTableDomaine(DESCRIPTION_FILIERE); }
// The by-number forms used below, FiliereProtegeeDeNumero and SupprimerFiliereDeNumeroArticle,
// have no written body: the alias list in the header builds them from FiliereProtegee and
// SupprimerFiliere.
KORVALE_DEFINIR_ALIAS(ALIAS_FILIERE, TableFiliere, DESCRIPTION_FILIERE, ChampFiliere)


bool RechercherFiliere(uint8_t genre, std::string_view libelle) {
  // Only the two fields of key 2 are filled, as the search compares nothing else. Libelle cuts the
  // text just as it does in CreerFiliere, so a label of 90 characters still finds the track
  // created from it.
  TArticleFiliere modele{};
  modele.Genre = genre;
  modele.Libelle.Ecrire(libelle);
  return TableFiliere().Rechercher(CLE_LIBELLE_FILIERE, reinterpret_cast<const uint8_t*>(&modele));
}

// Compares the label exactly, case included, unlike key 2, and ignores the kind: "Terminale S" is
// national even under kind 2, "terminale s" is not.
bool EstFiliereNationale() {
  if (!FiliereCouranteExiste()) return false;
  const std::string libelle = FiliereCourante().Libelle.Lire();
  // This spelling lacks the closing parenthesis and stands outside the table, so it is recognised
  // here but never created by default.
  if (libelle == FILIERE_NATIONALE_ANCIENNE) return true;
  for (const TFiliereNationale& f : FILIERES_NATIONALES)
    if (libelle == f.Libelle) return true;
  return false;
}

bool FiliereUtiliseeParUneClasse() {
  // Classes hold the record number of their track, not its Ident. It is read before the walk and
  // captured by value.
  const uint32_t filiere = TableFiliere().NumeroCourant();
  // Registration of the class table is checked before TableClasse() is called; without that table,
  // or without its Xi, no class can designate the track.
  if (!FiliereCouranteExiste() || DonnerTableDomaine(".CLA") == nullptr || TableClasse().Xi() == nullptr) return false;
  return TableClasse().Parcourir([filiere] { return ClasseCourante().Filiere == filiere; });
}

// The label test comes first because it is cheap; the walk through the classes runs only for
// tracks that are not national.
bool FiliereProtegee() { return EstFiliereNationale() || FiliereUtiliseeParUneClasse(); }

std::string DonnerLibelleTypeFiliere(uint8_t genre) {
  switch (genre) {
    case 0: return TraduireCleOuDefaut("KorFiliereCollege", "Coll\xE8ge");
    case 1: return TraduireCleOuDefaut("KorFiliereLycee", "Lyc\xE9" "e");
    case 2: return TraduireCleOuDefaut("KorFiliereLyceeProfessionnel", "Lyc\xE9" "e professionnel");
    // A kind outside 0 to 2 gives an empty text.
    default: return {};
  }
}
std::string DonnerLibelleTypeFiliereCourante() {
  return FiliereCouranteExiste() ? DonnerLibelleTypeFiliere(FiliereCourante().Genre) : std::string();
}
std::string DonnerTexteFiliere(bool libelle) {
  if (!FiliereCouranteExiste()) return {};
  return libelle ? FiliereCourante().Libelle.Lire() : FiliereCourante().Texte.Lire();
}

// Runs inside the bracket of request 0x806B0000 (the engine's default rows, also after a read).
void CreerFilieresParDefaut() {
  for (const TFiliereNationale& f : FILIERES_NATIONALES) {
    // The search and the creation both move the current record; this guard, made afresh for each
    // row, restores it.
    TTableDomaine::TPosition position(TableFiliere());
    // Searching first makes the routine repeatable: after a read, only the absent tracks are
    // added.
    if (!RechercherFiliere(f.Genre, f.Libelle)) CreerFiliere(f.Genre, f.Libelle, "");
  }
}

bool CreerFiliere(uint8_t genre, std::string_view libelle, std::string_view texte) {
  TArticleFiliere a{};
  a.Genre = genre;
  a.Libelle.Ecrire(libelle);
  a.Texte.Ecrire(texte);
  // Set on national tracks too, since CreerFilieresParDefaut creates them through this function.
  a.Creee = 1;
  return TableFiliere().Creer(reinterpret_cast<const uint8_t*>(&a));
}

bool ModifierFiliere(const TArticleFiliere& article) {
  return TableFiliere().ModifierArticle(reinterpret_cast<const uint8_t*>(&article), OP_MODIFIER_ARTICLE, false);
}

bool SupprimerFiliere() {
  if (!FiliereCouranteExiste()) return false;
  // The engine's result is not looked at, so true means that a current track existed, not that it
  // is gone. SupprimerListeFilieres checks that separately.
  TableFiliere().Supprimer();
  return true;
}

// Applies no protection test; callers filter the list. The processing bracket opens before the
// modification and both stay open until after the reply, closing in reverse order.
void SupprimerListeFilieres(TListeNumeros& liste) {
  TTableDomaine& t = TableFiliere();
  TTraitementEnCours traitement(t.CodeRequete(OP_SUPPRIMER_LISTE_FILIERES));
  TModificationBase modification;
  // Failures go to a second list so that the one being walked keeps its length and its positions,
  // which count from 1.
  TListeNumerosLocale restes;
  for (uint32_t i = 1; i <= liste.nombre; ++i) {
    const uint32_t numero = DonnerElementListeNumeros(liste, i);
    // The second test catches a deletion that returned true but left the record. For 4, 9 and 12,
    // if only 9 still exists afterwards, the caller gets back a list holding just 9.
    if (!SupprimerFiliereDeNumeroArticle(numero) || t.Existe(numero)) AjouterEnFinDeListeNumeros(numero, restes.liste);
  }
  LibererListeNumeros(liste);  // the copy takes a released list
  CopierListeNumeros(restes.liste, liste);
  // Sent after the copy, so the reply carries the tracks that remain, not those deleted.
  t.RepondreIdents(t.CodeRequete(OP_SUPPRIMER_LISTE_FILIERES), liste);
}

// Numbers are gathered completely before the first deletion, so the walk never runs over a table
// that is changing. The filter takes no argument: it judges the record current at that moment.
void SupprimerFilieresNonProtegees() {
  TListeNumerosLocale liste;
  for (uint32_t filiere : TableFiliere().Numeros(1, [] { return !FiliereProtegee(); }))
    AjouterEnFinDeListeNumeros(filiere, liste.liste);
  SupprimerListeFilieres(liste.liste);
}

// The shared routine sorts the selection with FiliereProtegeeDeNumero and handles the dialogue;
// the lambda receives only deletable tracks. The last argument makes the list end with the
// protected ones.
bool SupprimerFilieresAvecConfirmation(TListeNumeros& liste) {
  static constexpr TTextesSuppressionAvecConfirmation TEXTES = {
      {"KorFilierePasSupprimeeCarUtilisee", "Cette fili\xE8re est prot\xE9g\xE9" "e : elle ne sera pas supprim\xE9" "e."},
      {"KorFilierePasSupprimeesCarUtilisees",
       "Ces fili\xE8res sont prot\xE9g\xE9" "es : elles ne seront pas supprim\xE9" "es."},
      {"KorFiliere", "fili\xE8re(s)"},
      {"KorFiliereNeSeraPasSupprimee", "ne sera pas supprim\xE9" "e."},
      {"KorFilieresNeSerontPasSupprimees", " ne seront pas supprim\xE9" "es."},
      {"KorFiliereVoulezVousSupprimerLeReste", "Voulez-vous supprimer les autres fili\xE8res ?"},
      {"KorFiliereVoulezVousSupprimer", "Voulez-vous supprimer les fili\xE8res s\xE9lectionn\xE9" "es ?"}};
  const bool supprime = SupprimerSelectionAvecConfirmation(
      liste, FiliereProtegeeDeNumero,
      [](TListeNumeros& supprimables) {
        // One modification spans the whole loop, so the selection counts as a single change to the
        // base.
        TModificationBase modification;
        for (uint32_t i = 1; i <= supprimables.nombre; ++i)
          SupprimerFiliereDeNumeroArticle(DonnerElementListeNumeros(supprimables, i));
        SignalerBaseModifiee();
      },
      TEXTES, TListeApresSuppression::Proteges);
  return supprime;
}

}  // namespace korvale
