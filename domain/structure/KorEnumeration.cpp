/*
 * Turns the values of the old enumeration table into records of the newer profession, parent link,
 * student status and regime tables. There are two paths: TraduireEnumeration converts a value when
 * its ident is asked for and remembers the result, while the mono-file reader converts the values
 * as it reads them and remembers nothing. Both create records through CreerCibleEnumeration.
 * InitialiserEnumeration must run first, as it registers the table, its declaration, the reader
 * and the translation hook.
 */
#include "domain/structure/KorEnumeration.h"

#include <map>
#include <vector>

#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/structure/KorEleve.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_ENUMERATION(X) \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Genre, champ::Valeur) X(Inutilise, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampEnumeration, TArticleEnumeration, CHAMPS_ENUMERATION)
#undef CHAMPS_ENUMERATION

namespace {

// LireEnumerationsMonoFichier reads the same 44 bytes per value, so the two sizes must change
// together.
inline constexpr TDispositionFichier DISPOSITIONS_ENUMERATION[] = {{{}, 44}};
inline constexpr TCleTable CLES_ENUMERATION[] = {
    {true, {KORVALE_SEGMENT(TArticleEnumeration, Genre, ComparerZonesMemoire),
            KORVALE_SEGMENT(TArticleEnumeration, Libelle, ComparerChainesSansCasse)}}};
constexpr TDescriptionTable DESCRIPTION_ENUMERATION = {
    .Extension = ".ENU", .Nom = "ENUMERATION", .TailleMemoire = sizeof(TArticleEnumeration),
    .Champs = ChampEnumeration::CHAMPS, .Dispositions = DISPOSITIONS_ENUMERATION, .Cles = CLES_ENUMERATION,
    .Forme = TFormeDeclaration::Classe, .Classe = "TNetEnumeration"};
static_assert(EstDescriptionValide(DESCRIPTION_ENUMERATION));

// Enumeration record number -> record of the newer table, per kind with a newer table.
struct TCorrespondancesEnumeration {
  std::map<uint32_t, uint32_t> professions, liens, statuts;
  // Kinds without a map, the regime among them, give null, and TraduireEnumeration then answers 0
  // without creating anything.
  std::map<uint32_t, uint32_t>* DeGenre(uint8_t genre) {
    switch (genre) {
      case ENUMERATION_PROFESSION: return &professions;
      case ENUMERATION_LIEN_PARENTE: return &liens;
      case ENUMERATION_STATUT: return &statuts;
      default: return nullptr;
    }
  }
  void Vider() {
    professions.clear();
    liens.clear();
    statuts.clear();
  }
};
TCorrespondancesEnumeration& CorrespondancesEnumeration() {
  static TCorrespondancesEnumeration maps;
  return maps;
}

// Creates the newer record of a value; its record number, 0 when refused.
uint32_t CreerCibleEnumeration(uint8_t genre, const std::string& libelle) {
  // The number is taken from the newer table's current record, so a creation must leave its new
  // record current. A regime goes through the hook and answers 0 even when created.
  switch (genre) {
    case ENUMERATION_PROFESSION:
      return CreerProfession(libelle, "") ? TableProfession().NumeroCourant() : 0;
    case ENUMERATION_LIEN_PARENTE:
      return CreerLienParente(libelle) ? TableLienParente().NumeroCourant() : 0;
    case ENUMERATION_STATUT:
      return CreerStatutEleve(libelle) ? TableStatutEleve().NumeroCourant() : 0;
    case ENUMERATION_REGIME: {
      const auto& creer = CreationRegimeEnumeration();
      if (creer) creer(libelle, libelle == Traduire("KorRegimeEleveInterne"));
      return 0;
    }
    default:
      return 0;
  }
}

// The mono-file's 44-byte values are not kept: each becomes a record of its newer table.
void LireEnumerationsMonoFichier(TFlux& flux, int32_t nombre, const TypeVersion&) {
  std::vector<uint8_t> tampon(44);
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), 44) != 44) VerifierLectureFichier(-1);
    // The 44 bytes are consumed before this test, so the stream stays aligned on the next value
    // even when nothing is converted.
    if (EstModeFichierProfesseur()) continue;
    TArticleEnumeration valeur{};
    if (!TableEnumeration().FichierVersArticle(tampon.data(), reinterpret_cast<uint8_t*>(&valeur)))
      VerifierLectureFichier(-1);
    ConvertirValeurEnumeration(valeur);
    VerifierLectureFichier(0);
  }
}

}  // namespace

TCrochetUnique<bool(const std::string&, bool)>& CreationRegimeEnumeration() {
  static TCrochetUnique<bool(const std::string&, bool)> crochet{"CreationRegimeEnumeration"};
  return crochet;
}

void InitialiserEnumeration() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_ENUMERATION);
  EnregistrerDeclarationTableDomaine(".ENU", DeclarerTableEnumeration);
  TTableMonoFichier forme = t.FormeMonoFichier();
  // `forme` is a local copy, so the replaced reader takes effect only through the registration
  // below.
  forme.Lire = LireEnumerationsMonoFichier;
  EnregistrerTableMonoFichier(".ENU", forme);
  ServicesEleve().TraduireEnumeration.Installer("KorEnumeration", TraduireEnumeration);
}

KORVALE_DEFINIR_ALIAS(ALIAS_ENUMERATION, TableEnumeration, DESCRIPTION_ENUMERATION, ChampEnumeration)

void DeclarerTableEnumeration(TKorCustomNetBase& base) {
  // The keys are record numbers of one base and would match unrelated records in another, so the
  // maps are emptied before the version test, whatever its outcome.
  CorrespondancesEnumeration().Vider();
  if (EstVersionAnterieure(base.DonnerVersion(), {10, 0, 0, 0})) TableEnumeration().Declarer(base);
}

// The maps are keyed by record number, not by ident. If ident 7 is record 3, a profession, the
// first call creates, say, record 12 and stores 3 -> 12; later calls answer 12 without creating a
// second one.
uint32_t TraduireEnumeration(uint32_t ident) {
  TTableDomaine& t = TableEnumeration();
  if (t.Xi() == nullptr || ident == 0) return 0;
  TArticleEnumeration valeur{};
  uint32_t numero = 0;
  if (!t.SurIdent(ident, [&] {
        valeur = ArticleDe<TArticleEnumeration>(t);
        numero = t.NumeroCourant();
        return true;
      }))
    return 0;
  std::map<uint32_t, uint32_t>* correspondances = CorrespondancesEnumeration().DeGenre(valeur.Genre);
  if (correspondances == nullptr) return 0;
  if (const auto it = correspondances->find(numero); it != correspondances->end()) return it->second;
  const uint32_t cible = CreerCibleEnumeration(valeur.Genre, valeur.Libelle.Lire());
  // A 0 is not stored, so a refused creation is tried again on the next call.
  if (cible != 0) (*correspondances)[numero] = cible;
  return cible;
}

// The new record's number is dropped, which suits regimes too, since they have none to give.
void ConvertirValeurEnumeration(const TArticleEnumeration& valeur) {
  CreerCibleEnumeration(valeur.Genre, valeur.Libelle.Lire());
}

KORVALE_ATTEINDRE_CROCHETS(KorEnumeration_CreationRegimeEnumeration, CreationRegimeEnumeration())

}  // namespace korvale
